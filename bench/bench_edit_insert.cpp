// Inserting notes into a generated file of about 10 MB (16 tracks of about 650 KB, notes under
// running status). An insert may cost one copy of the image and one walk of its track, no more:
//   - Inserts/InOneChange: 10,000 notes inserted one by one inside one outer change scope (one
//     analysis at its end); the mean per insert is compared with a bare copy of the image plus a
//     bare walk of one track, measured in the same run (goal: within 3 times);
//   - Inserts/EachAnalysed: 100 inserts, each its own change with its analysis; compared with
//     opening the same file (goal: within 1.5 times).
//
//   cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel --target
//   bench_edit_insert build-rel/bench/bench_edit_insert
#include "document/VKTVeltrinoDoc.h"
#include "platform/messages/Messages.h"
#include "resources/VKTStringTable.h"
#include "support/SmfBuilder.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kTracks = 16;
constexpr int kNotesPerTrack = 108000; // about 650 KB a track
constexpr int kDivision = 480;

std::string g_path;
double g_copyPlusWalkSeconds = 0;
double g_openSeconds = 0;
bool g_failed = false;

vkt_test::Bytes BuildFile() {
    vkt_test::SmfBuilder file(1, kDivision);
    for (int t = 0; t < kTracks; ++t) {
        vkt_test::TrackBuilder track;
        track.Event(0, {0x90 + t % 16, 60, 64});
        for (int n = 1; n < kNotesPerTrack; ++n) {
            // Under running status: a note off as a note on of velocity 0.
            track.Event(60, {60 + n % 12, n % 2 == 0 ? 64 : 0});
        }
        track.EndOfTrack(60);
        file.Track(track);
    }
    return file.Build();
}

std::unique_ptr<VKTVeltrinoDoc> Open() {
    auto doc = std::make_unique<VKTVeltrinoDoc>();
    doc->SetAutoDelete(false);
    if (!doc->OnOpenDocument(g_path)) {
        g_failed = true;
    }
    plat::ProcessPostedMessages();
    return doc;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The yardsticks: opening the file, and a bare copy of the image plus a bare walk of one track.
void Baselines(benchmark::State& state) {
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        auto doc = Open();
        const auto t1 = std::chrono::steady_clock::now();
        std::vector<unsigned char> copy(doc->VKTGetNBytes());
        std::memcpy(copy.data(), doc->VKTGetAData(), copy.size());
        benchmark::DoNotOptimize(copy.data());
        int events = 0;
        VKTWalkAlongTrackInfo walk(kTracks / 2, nullptr);
        doc->VKTWalkAlongTrackBy(&walk, [&events](VKTWalkAlongTrackInfo*) {
            ++events;
            return false;
        });
        benchmark::DoNotOptimize(events);
        const auto t2 = std::chrono::steady_clock::now();
        g_openSeconds = Seconds(t1 - t0);
        g_copyPlusWalkSeconds = Seconds(t2 - t1);
        state.SetIterationTime(Seconds(t2 - t0));
    }
    state.counters["open_ms"] = g_openSeconds * 1e3;
    state.counters["copy_plus_walk_ms"] = g_copyPlusWalkSeconds * 1e3;
}

void Inserts(benchmark::State& state, int NInserts, bool EachAnalysed) {
    std::mt19937 rng(12);
    double perInsert = 0;
    for (auto _ : state) {
        auto doc = Open();
        const int length = doc->GetVKTDocLengthIn_dt_from_start();
        const auto t0 = std::chrono::steady_clock::now();
        {
            std::unique_ptr<VKT_ChangesInfo> outer;
            if (!EachAnalysed) {
                outer = std::make_unique<VKT_ChangesInfo>(doc.get(), VKTCHANGETYPE_None);
            }
            for (int i = 0; i < NInserts; ++i) {
                const int track = static_cast<int>(rng() % kTracks);
                const int time = static_cast<int>(rng() % static_cast<unsigned>(length));
                if (!doc->VKTInsertNoteOnOffEvent(72, 0x90, 80, time, track)) {
                    g_failed = true;
                }
            }
        }
        const auto t1 = std::chrono::steady_clock::now();
        perInsert = Seconds(t1 - t0) / NInserts;
        state.SetIterationTime(Seconds(t1 - t0));
    }
    state.counters["per_insert_ms"] = perInsert * 1e3;
    if (EachAnalysed) {
        state.counters["ratio_to_open"] = g_openSeconds > 0 ? perInsert / g_openSeconds : 0;
        state.counters["goal"] = 1.5;
    } else {
        state.counters["ratio_to_copy_plus_walk"] =
            g_copyPlusWalkSeconds > 0 ? perInsert / g_copyPlusWalkSeconds : 0;
        state.counters["goal"] = 3;
    }
}

} // namespace

BENCHMARK(Baselines)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Inserts, InOneChange, 10000, false)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Inserts, EachAnalysed, 100, true)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    VKT_FillStringTable();
    QTemporaryDir dir;
    g_path = dir.path().toStdString() + "/large.MID";
    if (!vkt_test::WriteFile(g_path, BuildFile())) {
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return g_failed ? 1 : 0;
}
