// Walks every event of two generated, valid Standard MIDI Files of about 50 MB through
// ProcessMIDIFileEvent with hooks that take every default (each event skipped whole), checks that
// the walk meets exactly the events the generator wrote, and reports the bytes walked per second.
// The files: a dense performance of 10 tracks (every kind of channel message, running status mixed
// in at random) and the document-open benchmark's file (64 tracks of notes under a conductor track).
//
// Beside each walk, as its ceiling, a bare walker of the benchmark's own: plain pointers over bytes
// taken on trust (no check of any length or offset), each delta time and status decoded, the
// running status kept, the rest of every event skipped. At the end, each walk's rate over its
// ceiling's.
//
//     cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel
//     build-rel/bench/bench_event_reader
//     build-rel/bench/bench_event_reader --benchmark_repetitions=5
//     --benchmark_enable_random_interleaving=true build-rel/bench/bench_event_reader --benchmark_min_time=0
//     (one pass each: the smoke run)
#include "foundation/VKTData.h"
#include "midi/MidiFile.h"
#include "midi/ProcessMIDIFileEvent.h"
#include "support/ConductedPerformance.h"
#include "support/DensePerformance.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Set by a pass that fails its checks, so that the program's exit status shows it.
bool g_failed = false;

void Fail(benchmark::State& state, const char* why) {
    g_failed = true;
    state.SkipWithError(why);
}

struct WalkedFile {
    vkt_test::Bytes bytes;
    std::int64_t events = 0;
};

const WalkedFile& Dense() {
    static const WalkedFile file = [] {
        vkt_test::DensePerformance f = vkt_test::MakeDensePerformance(10, 5u * 1024 * 1024);
        return WalkedFile{std::move(f.bytes), f.events};
    }();
    return file;
}

// The file of bench_document_open.
const WalkedFile& Conducted() {
    static const WalkedFile file = [] {
        vkt_test::ConductedPerformance f = vkt_test::MakeConductedPerformance(64, 108000, 480);
        return WalkedFile{std::move(f.bytes), f.events};
    }();
    return file;
}

struct WalkResult {
    // Every event's status and delta time summed: kept once per pass, so that the walk is not
    // optimised away (a DoNotOptimize per event would force the walk's state through memory).
    std::uint64_t checksum = 0;
    std::int64_t events = 0;
    bool ok = false; // the headers were read and the walk ended at the end of the file
};

// Both walkers out of line, so that neither gains from being inlined into the benchmark loop.
[[gnu::noinline]] WalkResult Walk(const vkt_test::Bytes& file) {
    WalkResult r;
    VKTData d;
    d.VKT_InitIn_VKTData(file.data(), static_cast<int>(file.size()));
    unsigned short format = 0, nTracks = 0, division = 0;
    if (!VKT_read_MIDI_file_header(&d, &format, &nTracks, &division)) {
        return r;
    }
    for (int t = 0; t < nTracks; ++t) {
        int end = 0, length = 0;
        if (!VKT_read_track_header(&d, &end, &length)) {
            return r;
        }
        VKTSkipEventHooks hooks;
        unsigned char runningStatus = 0;
        VKTEventByteReader in(&d);
        while (in.Offset() < end) {
            const std::uint32_t dt = in.VarLen();
            const VKTMidiEvent e = ProcessMIDIFileEvent(in, runningStatus, hooks);
            r.checksum += e.Status + dt;
            ++r.events;
        }
        in.Sync();
    }
    r.ok = d.VKT_GetOffset() == static_cast<int>(file.size());
    return r;
}

// The ceiling: the least a walk can do. Valid bytes only.
[[gnu::noinline]] WalkResult BareWalk(const vkt_test::Bytes& file) {
    WalkResult r;
    const std::uint8_t* p = file.data() + 14; // "MThd", 6, format, track count, division
    const std::uint8_t* const fileEnd = file.data() + file.size();
    while (p < fileEnd) {
        const std::uint32_t length = static_cast<std::uint32_t>(p[4]) << 24 |
                                     static_cast<std::uint32_t>(p[5]) << 16 |
                                     static_cast<std::uint32_t>(p[6]) << 8 | p[7];
        p += 8;
        const std::uint8_t* const trackEnd = p + length;
        unsigned status = 0;
        while (p < trackEnd) {
            std::uint32_t dt = 0;
            std::uint8_t b = 0;
            do {
                b = *p++;
                dt = dt << 7 | (b & 0x7Fu);
            } while (b & 0x80u);
            b = *p++;
            if (b < 0xF0) {
                if (b & 0x80u) {
                    status = b;
                    ++p; // d1
                }
                p += (status & 0xE0u) != 0xC0u; // d2, but after Cn and Dn
                r.checksum += status + dt;
            } else {
                if (b == 0xFF) {
                    ++p; // the type
                }
                if (b == 0xFF || b == 0xF0 || b == 0xF7) {
                    std::uint32_t n = 0;
                    std::uint8_t c = 0;
                    do {
                        c = *p++;
                        n = n << 7 | (c & 0x7Fu);
                    } while (c & 0x80u);
                    p += n;
                }
                r.checksum += b + dt;
            }
            ++r.events;
        }
    }
    r.ok = p == fileEnd;
    return r;
}

template <WalkResult (*Walker)(const vkt_test::Bytes&)>
void BM_Walk(benchmark::State& state, const WalkedFile& (*file)()) {
    const WalkedFile& f = file();
    // The reader's walk gives the reference sum; the ceiling must meet the same events.
    static std::map<const WalkedFile*, std::uint64_t> referenceChecksum;
    const std::uint64_t reference = referenceChecksum.try_emplace(&f, Walk(f.bytes).checksum).first->second;
    for (auto _ : state) {
        const WalkResult r = Walker(f.bytes);
        benchmark::DoNotOptimize(r.checksum);
        if (!r.ok) {
            Fail(state, "the walk did not end at the end of the file");
            return;
        }
        // Another count than the generator's means the walk drifted from the events written.
        if (r.events != f.events || r.checksum != reference) {
            Fail(state, "the walk met other events than the generator wrote");
            return;
        }
    }
    const double bytes = static_cast<double>(f.bytes.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(f.bytes.size()));
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * bytes / 1.0e6,
                                                benchmark::Counter::kIsRate);
    state.counters["events/s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(f.events), benchmark::Counter::kIsRate);
    state.counters["file MB"] = bytes / 1.0e6;
}

void BM_WalkEveryEvent_Dense(benchmark::State& state) {
    BM_Walk<Walk>(state, Dense);
}
void BM_BareWalk_Dense(benchmark::State& state) {
    BM_Walk<BareWalk>(state, Dense);
}
void BM_WalkEveryEvent_Conducted(benchmark::State& state) {
    BM_Walk<Walk>(state, Conducted);
}
void BM_BareWalk_Conducted(benchmark::State& state) {
    BM_Walk<BareWalk>(state, Conducted);
}
BENCHMARK(BM_WalkEveryEvent_Dense)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWalk_Dense)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkEveryEvent_Conducted)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWalk_Conducted)->Unit(benchmark::kMillisecond);

// Reports each benchmark and, at the end, each walk's rate over its ceiling's: from the best
// repetition of each (--benchmark_repetitions, best with --benchmark_enable_random_interleaving),
// since other work on the machine only ever slows a repetition down, and from their medians.
class CeilingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto it = run.counters.find("bytes_per_second");
            if (it == run.counters.end() || run.error_occurred) {
                continue;
            }
            const double rate = it->second.value / 1.0e6;
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") {
                    medians_[run.run_name.function_name] = rate;
                }
            } else {
                double& best = best_[run.run_name.function_name];
                best = std::max(best, rate);
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* file : {"Dense", "Conducted"}) {
            const std::string walk = std::string("BM_WalkEveryEvent_") + file;
            const std::string bare = std::string("BM_BareWalk_") + file;
            if (best_.count(walk) == 0 || best_.count(bare) == 0) {
                continue;
            }
            std::printf("%s: walk %.0f MB/s; bare walker %.0f MB/s; walk/ceiling %.2f", file, best_[walk],
                        best_[bare], best_[walk] / best_[bare]);
            if (medians_.count(walk) != 0 && medians_.count(bare) != 0) {
                std::printf(" (best repetitions); medians %.0f and %.0f MB/s, %.2f", medians_[walk],
                            medians_[bare], medians_[walk] / medians_[bare]);
            }
            std::printf("\n");
        }
    }

private:
    std::map<std::string, double> best_;
    std::map<std::string, double> medians_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    CeilingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return g_failed ? 1 : 0;
}
