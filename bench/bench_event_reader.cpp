// Walks every event of a generated 50 MB Standard MIDI File (a valid one: the generator's test
// walks it strictly) through ProcessMIDIFileEvent with hooks that take every default (each event
// skipped whole), checks that the walk meets exactly the events the generator wrote, and reports
// the bytes walked per second.
//
//     cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel
//     build-rel/bench/bench_event_reader
//     build-rel/bench/bench_event_reader --benchmark_min_time=0   (one pass: the smoke run)
#include "foundation/VKTData.h"
#include "midi/MidiFile.h"
#include "midi/ProcessMIDIFileEvent.h"
#include "support/DensePerformance.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kTracks = 10;
constexpr std::size_t kTrackBytes = 5u * 1024 * 1024; // 50 MB in all

// Set by a pass that fails its checks, so that the program's exit status shows it.
bool g_failed = false;

void Fail(benchmark::State& state, const char* why) {
    g_failed = true;
    state.SkipWithError(why);
}

const vkt_test::DensePerformance& File() {
    static const vkt_test::DensePerformance file = vkt_test::MakeDensePerformance(kTracks, kTrackBytes);
    return file;
}

void BM_WalkEveryEvent(benchmark::State& state) {
    const vkt_test::Bytes& file = File().bytes;
    std::int64_t events = 0;
    // Summed from every event and kept once per pass, so that the walk is not optimised away
    // (a DoNotOptimize per event would force the cursor through memory at each event).
    std::uint64_t checksum = 0;
    for (auto _ : state) {
        std::int64_t passEvents = 0;
        VKTData d;
        d.VKT_InitIn_VKTData(file.data(), static_cast<int>(file.size()));
        unsigned short format = 0, nTracks = 0, division = 0;
        if (!VKT_read_MIDI_file_header(&d, &format, &nTracks, &division)) {
            Fail(state, "bad header");
            return;
        }
        for (int t = 0; t < nTracks; ++t) {
            int end = 0, length = 0;
            if (!VKT_read_track_header(&d, &end, &length)) {
                Fail(state, "bad track header");
                return;
            }
            VKTSkipEventHooks hooks;
            unsigned char runningStatus = 0;
            while (d.VKT_GetOffset() < end) {
                unsigned int dt = 0;
                VKT_ReadVarLen(&d, &dt);
                const VKTMidiEvent e = ProcessMIDIFileEvent(&d, runningStatus, hooks);
                checksum += e.Status + dt;
                ++passEvents;
            }
        }
        benchmark::DoNotOptimize(checksum);
        if (d.VKT_GetOffset() != static_cast<int>(file.size())) {
            Fail(state, "walk did not end at the end of the file");
            return;
        }
        // Another count than the generator's means the walk drifted from the events written.
        if (passEvents != File().events) {
            Fail(state, "the walk met other events than the generator wrote");
            return;
        }
        events += passEvents;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(file.size()));
    state.counters["MB/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(file.size()) / 1.0e6,
                           benchmark::Counter::kIsRate);
    state.counters["events/s"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kIsRate);
    state.counters["file MB"] = static_cast<double>(file.size()) / 1.0e6;
}
BENCHMARK(BM_WalkEveryEvent)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return g_failed ? 1 : 0;
}
