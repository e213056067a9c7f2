// Walks every event of a generated 50 MB Standard MIDI File through ProcessMIDIFileEvent with hooks
// that take every default (each event skipped whole), and reports the bytes walked per second.
//
//     cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel
//     build-rel/bench/bench_event_reader
#include "foundation/VKTData.h"
#include "midi/MidiFile.h"
#include "midi/ProcessMIDIFileEvent.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::size_t kFileBytes = 50u * 1024 * 1024;
constexpr std::size_t kTrackBytes = 5u * 1024 * 1024; // ten tracks

void PutVarLen(std::vector<std::uint8_t>& out, std::uint32_t v) {
    unsigned char b[5];
    const int n = VKT_WriteVarLen(static_cast<int>(v), b);
    out.insert(out.end(), b, b + n);
}

// A mix like that of a dense performance: notes with and without running status, controllers,
// program changes, pitch wheel, aftertouch, and now and then a text meta event or a sysex.
std::vector<std::uint8_t> MakeTrackData(std::size_t bytes, std::uint32_t seed) {
    std::vector<std::uint8_t> t;
    t.reserve(bytes + 64);
    std::uint32_t x = seed;
    auto next = [&x] {
        x = x * 1664525u + 1013904223u;
        return x >> 8;
    };
    while (t.size() < bytes) {
        const std::uint32_t r = next();
        PutVarLen(t, (r & 7) == 0 ? (r >> 3) % 1000 : (r >> 3) % 100); // mostly one-byte deltas
        const std::uint8_t channel = static_cast<std::uint8_t>((r >> 12) & 0x0F);
        switch ((r >> 16) % 16) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
            t.insert(t.end(),
                     {static_cast<std::uint8_t>(0x90 | channel), static_cast<std::uint8_t>(r & 0x7F), 0x40});
            break;
        case 6:
        case 7:
        case 8:
        case 9: // running status
            t.insert(t.end(), {static_cast<std::uint8_t>((r >> 1) & 0x7F),
                               static_cast<std::uint8_t>((r >> 2) & 0x7F)});
            break;
        case 10:
        case 11:
            t.insert(t.end(),
                     {static_cast<std::uint8_t>(0xB0 | channel), static_cast<std::uint8_t>(r & 0x7F), 0x10});
            break;
        case 12:
            t.insert(t.end(),
                     {static_cast<std::uint8_t>(0xC0 | channel), static_cast<std::uint8_t>(r & 0x7F)});
            break;
        case 13:
            t.insert(t.end(),
                     {static_cast<std::uint8_t>(0xE0 | channel), 0x00, static_cast<std::uint8_t>(r & 0x7F)});
            break;
        case 14:
            t.insert(t.end(),
                     {static_cast<std::uint8_t>(0xD0 | channel), static_cast<std::uint8_t>(r & 0x7F)});
            break;
        default:
            if (r & 1) {
                t.insert(t.end(), {0xFF, 0x01, 0x08, 'b', 'e', 'n', 'c', 'h', 'm', 'r', 'k'});
            } else {
                t.insert(t.end(), {0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7});
            }
            break;
        }
        // Running status must follow a channel status: start each chunk of events with one.
        if (t.size() < 16) {
            t.insert(t.end(), {0x00, 0x90, 0x3C, 0x40});
        }
    }
    t.insert(t.end(), {0x00, 0xFF, 0x2F, 0x00});
    return t;
}

std::vector<std::uint8_t> MakeFile() {
    std::vector<std::uint8_t> file;
    file.reserve(kFileBytes + 1024);
    const int nTracks = static_cast<int>(kFileBytes / kTrackBytes);
    VKTInMidiFile_FileHeader header;
    header.VKT_InitIn_VKTInMidiFile_FileHeader(1, static_cast<short>(nTracks), 480);
    const auto* h = reinterpret_cast<const std::uint8_t*>(&header);
    file.insert(file.end(), h, h + sizeof header);
    for (int i = 0; i < nTracks; ++i) {
        std::vector<std::uint8_t> data =
            MakeTrackData(kTrackBytes - 8 - 16, 12345u + static_cast<std::uint32_t>(i));
        // The first event carries its status, so running status is always in force.
        data.insert(data.begin(), {0x00, 0x90, 0x3C, 0x40});
        VKTInMidiFile_TrackHeader th;
        th.VKT_SetLength(static_cast<std::uint32_t>(data.size()));
        const auto* p = reinterpret_cast<const std::uint8_t*>(&th);
        file.insert(file.end(), p, p + sizeof th);
        file.insert(file.end(), data.begin(), data.end());
    }
    return file;
}

const std::vector<std::uint8_t>& File() {
    static const std::vector<std::uint8_t> file = MakeFile();
    return file;
}

void BM_WalkEveryEvent(benchmark::State& state) {
    const std::vector<std::uint8_t>& file = File();
    std::int64_t events = 0;
    // Summed from every event and kept once per pass, so that the walk is not optimised away
    // (a DoNotOptimize per event would force the cursor through memory at each event).
    std::uint64_t checksum = 0;
    for (auto _ : state) {
        VKTData d;
        d.VKT_InitIn_VKTData(file.data(), static_cast<int>(file.size()));
        unsigned short format = 0, nTracks = 0, division = 0;
        if (!VKT_read_MIDI_file_header(&d, &format, &nTracks, &division)) {
            state.SkipWithError("bad header");
            return;
        }
        for (int t = 0; t < nTracks; ++t) {
            int end = 0, length = 0;
            if (!VKT_read_track_header(&d, &end, &length)) {
                state.SkipWithError("bad track header");
                return;
            }
            VKTSkipEventHooks hooks;
            unsigned char runningStatus = 0;
            while (d.VKT_GetOffset() < end) {
                unsigned int dt = 0;
                VKT_ReadVarLen(&d, &dt);
                const VKTMidiEvent e = ProcessMIDIFileEvent(&d, runningStatus, hooks);
                checksum += e.Status + dt;
                ++events;
            }
        }
        benchmark::DoNotOptimize(checksum);
        if (d.VKT_GetOffset() != static_cast<int>(file.size())) {
            state.SkipWithError("walk did not end at the end of the file");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(file.size()));
    state.counters["MB/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(file.size()) / 1.0e6,
                           benchmark::Counter::kIsRate);
    state.counters["events/s"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kIsRate);
    state.counters["file MB"] = static_cast<double>(file.size()) / 1.0e6;
}
BENCHMARK(BM_WalkEveryEvent)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
