// Every page of a generated score laid out and painted as the page score view paints it: 16
// tracks of 500 bars (quavers and crotchets, chords of three in half the tracks, treble and bass
// staves, a key and a time change every 50 bars). A full score at music size 96 on 1920 x 2400
// pages and a short score on 1920 x 1080, each page painted into a bitmap of its size; and the
// short score printed to a PDF file at 150 dpi (A4: sixteen staves at the printer's scale would not
// fit one page). Goal: a median under 30 ms a page, none over 60 ms.
//
//     cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel
//     build-rel/bench/bench_score_pages
#include "app/VKTVeltrinoApp.h"
#include "document/VKTVeltrinoDoc.h"
#include "document/VKT_arrange_track_info.h"
#include "platform/drawing/DC.h"
#include "platform/drawing/GdiObjects.h"
#include "platform/drawing/Printing.h"
#include "resources/VKTBinaryResources.h"
#include "resources/VKTStringTable.h"
#include "score/VKTMusicFont.h"
#include "score/VKTScoreViewPaintInfo.h"
#include "score/VKTscorepntForScoreView.h"
#include "support/SmfBuilder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kTracks = 16;
constexpr int kBars = 500;
constexpr int kDivision = 480;

VKTVeltrinoDoc* g_doc = nullptr;

// Bars of 4/4 and 3/4 by turns, 50 bars each, with keys from three flats to three sharps.
vkt_test::Bytes BuildPiece() {
    vkt_test::SmfBuilder file(1, kDivision);
    vkt_test::TrackBuilder conductor;
    conductor.Tempo(0, 500000);
    std::vector<int> barTicks;
    int last = 0;
    int now = 0;
    for (int bar = 0; bar < kBars; ++bar) {
        const int beats = (bar / 50) % 2 == 0 ? 4 : 3;
        if (bar % 50 == 0) {
            conductor.TimeSignature(static_cast<std::uint32_t>(now - last), beats, 2);
            conductor.KeySignature(0, (bar / 50) % 7 - 3, false);
            last = now;
        }
        barTicks.push_back(beats * kDivision);
        now += beats * kDivision;
    }
    conductor.EndOfTrack(0);
    file.Track(conductor);
    for (int t = 0; t < kTracks; ++t) {
        vkt_test::TrackBuilder track;
        const bool bass = t % 4 >= 2;
        track.TrackName(0, std::string(bass ? "Bassoon " : "Flute ") + std::to_string(t + 1));
        const int voices = t % 2 == 0 ? 3 : 1;
        for (int bar = 0; bar < kBars; ++bar) {
            int inBar = 0;
            int k = 0;
            while (inBar < barTicks[static_cast<std::size_t>(bar)]) {
                // A crotchet, then two quavers.
                const int length = k % 3 == 0 ? kDivision : kDivision / 2;
                const int root = (bass ? 41 : 65) + (bar * 5 + k * 2 + t) % 12;
                for (int v = 0; v < voices; ++v) {
                    track.NoteOn(0, t % 9, root + 4 * v, 80);
                }
                for (int v = 0; v < voices; ++v) {
                    track.NoteOff(v == 0 ? static_cast<std::uint32_t>(length) : 0, t % 9, root + 4 * v);
                }
                inBar += length;
                ++k;
            }
        }
        track.EndOfTrack(0);
        file.Track(track);
    }
    return file.Build();
}

struct Shown {
    std::vector<int> docTracks;
    std::vector<int> doc2view;
    VKTScoreViewPaintInfo view;
};

std::unique_ptr<Shown> MakeShown() {
    auto shown = std::make_unique<Shown>();
    const int NDocTracks = g_doc->VKTGetNDocTracks__int16();
    shown->doc2view.assign(static_cast<std::size_t>(NDocTracks), -1);
    for (int t = 1; t < NDocTracks; ++t) {
        shown->doc2view[static_cast<std::size_t>(t)] = static_cast<int>(shown->docTracks.size());
        shown->docTracks.push_back(t);
    }
    const int n = static_cast<int>(shown->docTracks.size());
    shown->view.build_sorted_Gmark_array(g_doc, n, shown->docTracks.data());
    shown->view.build_sorted_key_signature_array(g_doc, n, shown->docTracks.data());
    return shown;
}

// One page from StartingBarN, as the view paints it; the first bar not shown.
int PaintPage(Shown& shown, plat::DC* dc, int StartingBarN, int width, int height, bool full, bool printing) {
    const int n = static_cast<int>(shown.docTracks.size());
    VKTscorepntForScoreView painter;
    painter.VKTDoIt(&shown.view, dc, StartingBarN, g_doc, height, width, g_doc->VKTGetNDocTracks__int16(),
                    shown.doc2view.data(), full ? n : 1, n, shown.docTracks.data(), full, printing, false,
                    false, false, false, false, false);
    return shown.view.VKTFirstBarNNotShown;
}

void BM_ScorePages(benchmark::State& state, bool full, int width, int height) {
    std::unique_ptr<Shown> shown = MakeShown();
    plat::MemoryDC dc;
    dc.CreateCompatibleDC();
    plat::Bitmap bitmap;
    bitmap.CreateCompatibleBitmap(width, height);
    dc.SelectObject(&bitmap);
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        for (int bar = 1; bar <= g_doc->GetVKTDocLengthInBars();) {
            dc.FillSolidRect(plat::Rect{0, 0, width, height}, plat::RGB(255, 255, 255));
            QElapsedTimer t;
            t.start();
            const int next = PaintPage(*shown, &dc, bar, width, height, full, false);
            ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
            bar = std::max(next, bar + 1);
        }
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    state.counters["pages"] = static_cast<double>(ms.size());
    state.counters["median_ms"] = sorted.empty() ? 0 : sorted[sorted.size() / 2];
    state.counters["max_ms"] = sorted.empty() ? 0 : sorted.back();
}

// The view's printing in short: the printer fonts made when printing begins, then each page from
// where the last one stopped until the end of the piece.
class PagesToPdf : public plat::PrintClient {
public:
    explicit PagesToPdf(Shown* shown) : shown_(shown) {}
    bool OnPreparePrinting(plat::PrintInfo& info) override { return plat::DoPreparePrinting(info); }
    void OnBeginPrinting(plat::DC& dc, plat::PrintInfo&) override { VKT_make_scaled_music_printer_font(&dc); }
    void OnPrepareDC(plat::DC&, plat::PrintInfo* info) override {
        info->bContinuePrinting = next_ <= g_doc->GetVKTDocLengthInBars();
    }
    void OnPrint(plat::DC& dc, plat::PrintInfo& info) override {
        shown_->view.VKTpCPrintInfoWhilePrinting = &info;
        const int next = PaintPage(*shown_, &dc, next_, dc.GetDeviceCaps(plat::HORZRES),
                                   dc.GetDeviceCaps(plat::VERTRES), false, true);
        shown_->view.VKTpCPrintInfoWhilePrinting = nullptr;
        next_ = std::max(next, next_ + 1);
    }
    void OnEndPrinting(plat::DC&, plat::PrintInfo&) override { VKT_delete_scaled_music_printer_fonts(); }

private:
    Shown* shown_;
    int next_ = 1;
};

void BM_ScorePagesToPdf(benchmark::State& state) {
    std::unique_ptr<Shown> shown = MakeShown();
    QTemporaryDir dir;
    int pages = 0;
    double seconds = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("score.pdf"));
        printer.setResolution(150);
        PagesToPdf client(shown.get());
        QElapsedTimer t;
        t.start();
        pages = plat::RunPrintJob(client, plat::PrintJobOptions{.printer = &printer}).pagesPrinted;
        seconds = static_cast<double>(t.nsecsElapsed()) / 1e9;
        bytes = QFileInfo(dir.filePath("score.pdf")).size();
    }
    state.counters["pages"] = pages;
    // The file's size shows whether the music font is embedded or every glyph written as a path.
    state.counters["pdf_kB"] = static_cast<double>(bytes) / 1024.0;
    state.counters["pages_per_s"] = seconds > 0 ? pages / seconds : 0;
}

} // namespace

BENCHMARK_CAPTURE(BM_ScorePages, FullScore1920x2400, true, 1920, 2400)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ScorePages, ShortScore1920x1080, false, 1920, 1080)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ScorePagesToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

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
    for (int t = 0; t < doc->VKTGetNDocTracks__int16(); ++t) {
        doc->VKTGetAarrange_track_info(t)->AnalyseForScoreViewOrAnalysedTrackView(t, doc.get());
    }
    g_doc = doc.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
