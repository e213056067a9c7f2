// Opening and analysing a generated Standard MIDI File of about 50 MB: 64 tracks of notes (running
// status), controllers, program changes and text events, and a conductor track with a tempo change
// on every beat and a time signature change every 8 bars (each on a bar line; the file of
// support/ConductedPerformance.h, which the event reader's benchmark walks too). Reported as MiB/s of
// file. Beside it, as context, the same file through `midicsv` with its output thrown away, and
// the ratio of the two rates. The document lives on the GUI thread, so the program makes the
// application object first.
//
//   cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel
//   build-rel/bench/bench_document_open
//   build-rel/bench/bench_document_open --benchmark_min_time=0   (one pass each: the smoke run)
#include "document/VKTVeltrinoDoc.h"
#include "support/ConductedPerformance.h"
#include "support/SmfBuilder.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <string>

namespace {

constexpr int kTracks = 64;
constexpr int kNotesPerTrack = 108000; // about 50 MB in all
constexpr int kDivision = 480;

std::string g_path;
double g_documentMiBps = 0;
// Set by a benchmark that fails, so that the program's exit status shows it.
bool g_failed = false;

void Fail(benchmark::State& state, const char* why) {
    g_failed = true;
    state.SkipWithError(why);
}

void BM_DocumentOpenAndAnalyse(benchmark::State& state) {
    for (auto _ : state) {
        VKTVeltrinoDoc doc;
        doc.SetAutoDelete(false);
        if (!doc.OnOpenDocument(g_path)) {
            Fail(state, "the generated file did not open");
            return;
        }
        benchmark::DoNotOptimize(doc.VKT_GetDocLengthInTicks());
    }
    const std::int64_t bytes = static_cast<std::int64_t>(vkt_test::ReadFile(g_path).size());
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_MidicsvSameFile(benchmark::State& state) {
    const std::string command = "midicsv '" + g_path + "' > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            Fail(state, "midicsv failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<std::int64_t>(vkt_test::ReadFile(g_path).size()));
}

} // namespace

BENCHMARK(BM_DocumentOpenAndAnalyse)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MidicsvSameFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reports the rate of each benchmark and, at the end, the document's rate over midicsv's.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto it = run.counters.find("bytes_per_second");
            if (it == run.counters.end()) {
                continue;
            }
            const double mibps = it->second.value / (1024.0 * 1024.0);
            if (run.benchmark_name().find("DocumentOpen") != std::string::npos) {
                g_documentMiBps = mibps;
            } else if (run.benchmark_name().find("Midicsv") != std::string::npos) {
                midicsvMiBps_ = mibps;
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (g_documentMiBps > 0 && midicsvMiBps_ > 0) {
            std::printf("open and analyse: %.1f MiB/s; midicsv: %.1f MiB/s; ratio %.1f\n", g_documentMiBps,
                        midicsvMiBps_, g_documentMiBps / midicsvMiBps_);
        }
    }

private:
    double midicsvMiBps_ = 0;
};

int main(int argc, char** argv) {
    // The document's GUI-thread functions check that they run on the application's thread.
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    g_path = dir.path().toStdString() + "/large.MID";
    if (!vkt_test::WriteFile(g_path,
                             vkt_test::MakeConductedPerformance(kTracks, kNotesPerTrack, kDivision).bytes)) {
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return g_failed ? 1 : 0;
}
