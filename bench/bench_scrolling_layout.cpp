// The scrolling score's idle-time layout: every idle call of a scrolling view of a generated piece
// timed, one bar each. The piece is bench_score_pages' (16 tracks of 500 bars: quavers and
// crotchets, chords of three in half the tracks, treble and bass staves, a key and a time change
// every 50 bars), and 4 of its tracks repeated to 4000 bars. Music size 96. Goals: no call over
// 5 ms, and the median of the last 100 bars within twice that of the first 100 (the layout of a
// bar does not grow with the line). Reported: median, p99 and maximum of a call in ms, the total
// in s, and the display list's bytes a bar. Then the replay of a window of the laid-out piece.
//
//     cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel
//     build-rel/bench/bench_scrolling_layout
#include "ScrollingScorePiece.h"
#include "app/VKTVeltrinoApp.h"
#include "document/VKTVeltrinoDoc.h"
#include "platform/drawing/DC.h"
#include "platform/drawing/GdiObjects.h"
#include "resources/VKTBinaryResources.h"
#include "resources/VKTStringTable.h"
#include "score/VKTInfoOnTracksRequiringProcessingForScrollingScoreView.h"
#include "score/VKTMusicFont.h"
#include "score/VKTScoreViewScrolling.h"
#include "score/VKTTrackProcessingForScrollingScoreView.h"
#include "score/VKTscorepntForScoreView.h"
#include "support/SmfBuilder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using scrollingpiece::BuildPiece;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_IdleLayout(benchmark::State& state, int tracks, int bars) {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/piece.MID";
    if (!vkt_test::WriteFile(path, BuildPiece(tracks, bars))) {
        state.SkipWithError("cannot write the piece");
        return;
    }
    auto doc = std::make_unique<VKTVeltrinoDoc>();
    doc->SetAutoDelete(false);
    if (!doc->OnOpenDocument(path)) {
        state.SkipWithError("cannot open the piece");
        return;
    }
    const int NDocTracks = doc->VKTGetNDocTracks__int16();
    std::vector<int> view2doc;
    std::vector<int> doc2view(static_cast<std::size_t>(NDocTracks), -1);
    for (int t = 1; t < NDocTracks; ++t) {
        doc2view[static_cast<std::size_t>(t)] = static_cast<int>(view2doc.size());
        view2doc.push_back(t);
    }
    std::vector<double> ms;
    double listBytesPerBar = 0;
    for (auto _ : state) {
        VKTScoreViewScrolling view;
        view.VKTMoreInitInVKTScoreView(doc.get(), NDocTracks, doc2view.data(),
                                       static_cast<int>(view2doc.size()), view2doc.data(), 1, nullptr, true,
                                       false, true);
        ms.clear();
        for (;;) {
            QElapsedTimer t;
            t.start();
            const bool did = VKTTrackProcessingForScrollingScoreView::VKTDoIdleProcessing();
            if (!did) {
                break;
            }
            ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        }
        const auto* r = view.VKTGetpInfoOnTracksRequiringProcessing();
        listBytesPerBar = 4.0 * r->VKTVArray_ProcessedInfo.GetNUsed() / std::max(1, r->NBarsProcessed);
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    double total = 0;
    for (double v : ms) {
        total += v;
    }
    const std::size_t edge = std::min<std::size_t>(100, n);
    state.counters["bars"] = static_cast<double>(n);
    state.counters["median_ms"] = n ? sorted[n / 2] : 0;
    state.counters["p99_ms"] = n ? sorted[std::min(n - 1, n * 99 / 100)] : 0;
    state.counters["max_ms"] = n ? sorted.back() : 0;
    // Which call took longest (1: the first bar, with the line's start).
    state.counters["max_call"] =
        n ? static_cast<double>(std::max_element(ms.begin(), ms.end()) - ms.begin() + 1) : 0;
    state.counters["calls_over_5ms"] =
        static_cast<double>(std::count_if(ms.begin(), ms.end(), [](double v) { return v > 5.0; }));
    state.counters["total_s"] = total / 1000.0;
    state.counters["first100_median_ms"] =
        Median(std::vector<double>(ms.begin(), ms.begin() + static_cast<long>(edge)));
    state.counters["last100_median_ms"] =
        Median(std::vector<double>(ms.end() - static_cast<long>(edge), ms.end()));
    state.counters["list_bytes_per_bar"] = listBytesPerBar;
}

// Replays of the laid-out 16-track piece into a 1920 x 1080 bitmap at a scroll position in the
// middle of the line: the whole window, and the one column a one-pixel scroll uncovers. Goals:
// under 16 ms and under 2 ms.
void BM_Replay(benchmark::State& state, bool oneColumn) {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/piece.MID";
    if (!vkt_test::WriteFile(path, BuildPiece(16, 500))) {
        state.SkipWithError("cannot write the piece");
        return;
    }
    auto doc = std::make_unique<VKTVeltrinoDoc>();
    doc->SetAutoDelete(false);
    if (!doc->OnOpenDocument(path)) {
        state.SkipWithError("cannot open the piece");
        return;
    }
    const int NDocTracks = doc->VKTGetNDocTracks__int16();
    std::vector<int> view2doc;
    std::vector<int> doc2view(static_cast<std::size_t>(NDocTracks), -1);
    for (int t = 1; t < NDocTracks; ++t) {
        doc2view[static_cast<std::size_t>(t)] = static_cast<int>(view2doc.size());
        view2doc.push_back(t);
    }
    VKTScoreViewScrolling view;
    view.VKTMoreInitInVKTScoreView(doc.get(), NDocTracks, doc2view.data(), static_cast<int>(view2doc.size()),
                                   view2doc.data(), 1, nullptr, true, false, true);
    while (VKTTrackProcessingForScrollingScoreView::VKTDoIdleProcessing()) {
    }
    plat::Bitmap bitmap;
    bitmap.CreateCompatibleBitmap(1920, 1080);
    plat::MemoryDC dc;
    dc.CreateCompatibleDC();
    dc.SelectObject(&bitmap);
    const int scrollX = view.VKTGetTotalWidth() / 2;
    const plat::Rect update = oneColumn ? plat::Rect{1919, 0, 1920, 1080} : plat::Rect{0, 0, 1920, 1080};
    for (auto _ : state) {
        dc.SelectClipRgn(nullptr);
        dc.IntersectClipRect(update.left, update.top, update.right, update.bottom);
        dc.FillSolidRect(update, plat::RGB(255, 255, 255));
        VKTscorepntForScoreView painter;
        painter.VKTDrawScrollingScoreView(
            &view, &dc, doc.get(), view.VKTGetpInfoOnTracksRequiringProcessing(), view.VKTpStaffYs.get(),
            static_cast<int>(view2doc.size()), static_cast<int>(view2doc.size()),
            view.VKTGetpScoreViewTrackN2DocTrackNs(), true, false, false, false, scrollX, 1920, nullptr,
            update);
    }
}

} // namespace

BENCHMARK_CAPTURE(BM_Replay, Full1920x1080, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Replay, OneColumn, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_IdleLayout, Tracks16Bars500, 16, 500)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_IdleLayout, Tracks4Bars4000, 4, 4000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication qapp(argc, argv);
    VKT_FillStringTable();
    VKTVeltrinoApp app{std::vector<plat::String>{}};
    app.VKTMemoryDC.CreateCompatibleDC();
    VKTRegisterBinaryResources();
    if (!VKTIsFontReadyToUse()) {
        return 1;
    }
    VKT_note_size = 96;
    VKT_make_scaled_music_screen_font();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
