// The MIDI text form both ways over a generated file of about 2 MB: 16 tracks of notes with
// running status and a tempo every 100 events. "Dump" writes every track's section as the text
// dump's simple listing writes it (the event lines of the dump, without the windows that show them);
// "Read" turns the whole dump back into the file image through the text-form reader. Both are
// reported as MB of text a second; the goal is 20 MB/s each way.
//
//   cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel
//   build-rel/bench/bench_text_form
//   build-rel/bench/bench_text_form --benchmark_min_time=0   (one pass each: the smoke run)
#include "document/VKTVeltrinoDoc.h"
#include "midi/MidiInfo.h"
#include "midi/VKT_FileDotMidDotTxt.h"
#include "platform/core/File.h"
#include "platform/core/TestMessageBoxes.h"
#include "resources/VKTStringTable.h"
#include "support/SmfBuilder.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <string>
#include <vector>

namespace {

constexpr int kTracks = 16;
constexpr int kNotesPerTrack = 16000; // about 2 MB in all

vkt_test::Bytes GeneratedFile() {
    vkt_test::SmfBuilder file(1, 480);
    for (int t = 0; t < kTracks; ++t) {
        vkt_test::TrackBuilder track;
        track.TrackName(0, "Track " + std::to_string(t + 1));
        const int channel = t % 16;
        int events = 0;
        for (int n = 0; n < kNotesPerTrack; ++n) {
            const int key = 36 + (n * 7 + t) % 60;
            track.Event(120, {0x90 | channel, key, 80});
            track.Event(120, {key, 0}); // running status
            events += 2;
            if (events % 100 == 0) {
                track.Tempo(0, 400000 + static_cast<std::uint32_t>(n % 200) * 1000);
            }
        }
        track.EndOfTrack(0);
        file.Track(track);
    }
    return file.Build();
}

// The dump's event lines of one track: "v0x%08X (dt %9i)" and the event's text in the dump's form.
std::string TrackLines(VKTVeltrinoDoc& doc, int DocTrackN) {
    const VKT_arrange_track_info* info = doc.VKTGetAarrange_track_info(DocTrackN);
    VKTData cursor;
    cursor.VKT_InitIn_VKTData(doc.VKTGetAData(), static_cast<int>(doc.VKTGetNBytes()));
    cursor.VKT_SetOffset(info->OffsetInFileOfTrackChunk + 8);
    VKTMidiInfoView_VKTG state;
    state.VKTTextForm = true;
    std::string text;
    while (!state.VKTEndOfTrack) {
        unsigned int dt = 0;
        VKT_ReadVarLenNumber(&cursor, &dt);
        plat::String line;
        line.Format("v0x%08X (dt %9i)", dt, static_cast<int>(dt));
        VKTProcessMIDIFileEventForMidiInfoView(true, &line, &cursor, &state);
        text += line;
        text += '\n';
    }
    return text;
}

std::string Dump(VKTVeltrinoDoc& doc) {
    std::string text =
        "/bench.MID\n--------\nFile header and other info:\nformat__int16 is 1\nNtracks__int16 is " +
        std::to_string(kTracks) + "\ndivision__int16 is 480 dt/qn\n--------\n";
    for (int t = 0; t < doc.VKTGetNDocTracks__int16(); ++t) {
        text += "Track " + std::to_string(t + 1) + ":\n" + TrackLines(doc, t) + "--------\n";
    }
    return text;
}

VKTVeltrinoDoc* g_doc = nullptr;
std::string g_text;
vkt_test::Bytes g_file;

void BM_DumpTracks(benchmark::State& state) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = Dump(*g_doc);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
    state.counters["text_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_ReadBack(benchmark::State& state) {
    for (auto _ : state) {
        plat::MemFile file("bench.MID.TXT", std::vector<plat::BYTE>(g_text.begin(), g_text.end()));
        plat::Archive archive(file, plat::Archive::load);
        VKT_FileDotMidDotTxt reader;
        VKTVArray_VKT_CharForData bytes;
        if (!reader.VKT_ProcessFile(&archive, &bytes) ||
            vkt_test::Bytes(bytes.GetAt(0), bytes.GetAt(0) + bytes.GetNUsed()) != g_file) {
            state.SkipWithError("the dump did not read back into the file");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(g_text.size()));
    state.counters["file_MB"] = static_cast<double>(g_file.size()) / 1e6;
}

} // namespace

BENCHMARK(BM_DumpTracks)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadBack)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    VKT_FillStringTable();
    plat::ScriptedMessageBoxes boxes;
    g_file = GeneratedFile();
    plat::MemFile file("bench.MID", g_file);
    plat::Archive archive(file, plat::Archive::load);
    VKTVeltrinoDoc doc;
    doc.SetAutoDelete(false);
    doc.Serialize(archive);
    g_doc = &doc;
    g_text = Dump(doc);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
