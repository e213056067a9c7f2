// Converting every track of a generated piece into notation marks: 16 tracks of 500 bars of 4/4,
// eight quavers a bar in each track, chords of three in half the tracks (128,000 notes in all).
// Goal: under 150 ms in a Release build.
//
//     cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel
//     build-rel/bench/bench_score_marks
#include "document/VKTVeltrinoDoc.h"
#include "document/VKT_arrange_track_info.h"
#include "resources/VKTStringTable.h"
#include "support/SmfBuilder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kTracks = 16;
constexpr int kBars = 500;
constexpr int kDivision = 480;
constexpr int kQuaver = kDivision / 2;

VKTVeltrinoDoc* g_doc = nullptr;

vkt_test::Bytes BuildPiece() {
    vkt_test::SmfBuilder file(1, kDivision);
    for (int t = 0; t < kTracks; ++t) {
        vkt_test::TrackBuilder track;
        track.TrackName(0, "Flute " + std::to_string(t + 1));
        const int voices = t % 2 == 0 ? 3 : 1;
        for (int q = 0; q < kBars * 8; ++q) {
            const int root = 48 + (q * 5 + t * 3) % 24;
            for (int v = 0; v < voices; ++v) {
                track.NoteOn(0, t % 9, root + 4 * v, 80);
            }
            for (int v = 0; v < voices; ++v) {
                track.NoteOff(v == 0 ? kQuaver : 0, t % 9, root + 4 * v);
            }
        }
        track.EndOfTrack(0);
        file.Track(track);
    }
    return file.Build();
}

void BM_ScoreMarksAllTracks(benchmark::State& state) {
    int marks = 0;
    for (auto _ : state) {
        marks = 0;
        for (int t = 0; t < kTracks; ++t) {
            VKT_arrange_track_info* info = g_doc->VKTGetAarrange_track_info(t);
            info->AnalysedForScore = false;
            info->AnalyseForScoreViewOrAnalysedTrackView(t, g_doc);
            marks += info->vVKTVArray_NoteOrRest_mark_info.GetNUsed();
        }
        benchmark::DoNotOptimize(marks);
    }
    state.counters["marks"] = marks;
}

} // namespace

BENCHMARK(BM_ScoreMarksAllTracks)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv); // the conversion shows the wait cursor
    VKT_FillStringTable();
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/piece.MID";
    if (!vkt_test::WriteFile(path, BuildPiece())) {
        return 1;
    }
    auto doc = std::make_unique<VKTVeltrinoDoc>();
    doc->SetAutoDelete(false);
    if (!doc->OnOpenDocument(path)) {
        return 1;
    }
    g_doc = doc.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
