// The three listings of one track of 100,000 events (notes in running status, a tempo every 100
// events), each in its window:
//   - one 60-line screen's lines produced again at line 0 and at line 50,000 (the goals: at line
//     50,000 at most 1.5 times the cost at line 0, and under 1 ms);
//   - the first screen at line 50,000 after a VKT_REINITIALISE, which drops the walk's
//     checkpoints (the goal: under 10 ms);
//   - a whole paint of a 1024 x 60-line client area at line 50,000 into a memory device context.
//
//   cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel --target
//   bench_info_views && QT_QPA_PLATFORM=offscreen build-rel/bench/bench_info_views
//   build-rel/bench/bench_info_views --benchmark_min_time=0   (one pass each: the smoke run)
#include "app/VKTArrangeView.h"
#include "app/VKTMidiInfoView.h"
#include "app/VKTSimpleTrackMidiInfoView.h"
#include "app/VKTVeltrinoApp.h"
#include "app/VKT_TrackHexEventsView.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTMessageNumbers.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/drawing/DC.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/Frame.h"
#include "platform/messages/Messages.h"
#include "platform/sound/TestMidiOut.h"
#include "playback/MidiInOut.h"
#include "resources/VKTMenus.h"
#include "resources/VKTStringTable.h"
#include "support/SmfBuilder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kEvents = 100000;
constexpr int kScreenLines = 60;
constexpr int kClientWidth = 1024;

bool g_failed = false;

void Fail(benchmark::State& state, const char* why) {
    g_failed = true;
    state.SkipWithError(why);
}

// 100,000 events and the end of track: a tempo every 100th, the notes between in running status
// (each run after a tempo starts with its status byte).
vkt_test::Bytes LongTrack() {
    vkt_test::TrackBuilder track;
    bool status = true;
    for (int i = 0; i < kEvents; ++i) {
        if (i % 100 == 99) {
            track.Tempo(0, 400000 + i);
            status = true;
        } else if (status) {
            track.Raw({0x05, 0x90, 0x3C, 0x64});
            status = false;
        } else {
            track.Raw({0x05, 0x3C, i % 2 == 0 ? 0x64 : 0x00});
        }
    }
    track.EndOfTrack(0);
    return vkt_test::SmfBuilder(0, 96).Track(track).Build();
}

struct Program {
    Program() {
        VKT_FillStringTable();
        VKTRegisterMenus();
        app.VKTCreateDocTemplatesForHexAndTrackListings();
        auto* docTemplate = new plat::DocTemplate(
            171, [] { return new VKTVeltrinoDoc; }, [] { return new plat::MDIChildWnd; },
            [] { return new VKTArrangeView; });
        app.AddDocTemplate(docTemplate);
        main = new plat::MDIFrameWnd;
        if (!main->LoadFrame(128)) {
            return;
        }
        app.SetMainWnd(main);
        VKT_MidiInOut::init(main->GetSafeHwnd());
        main->GetWidget()->resize(kClientWidth + 200, 1200);
        main->ShowWindow(plat::SW_SHOW);
        const QString path = dir.filePath("long.MID");
        QFile file(path);
        const vkt_test::Bytes bytes = LongTrack();
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
                static_cast<qint64>(bytes.size())) {
            return;
        }
        file.close();
        doc = dynamic_cast<VKTVeltrinoDoc*>(app.OpenDocumentFile(path.toStdString()));
        plat::ProcessPostedMessages();
    }
    // The listing of kind 0 (track event list), 1 (simple) or 2 (hex), made once.
    VKTTextScrollView* View(int kind) {
        if (views[kind] == nullptr && doc != nullptr) {
            views[kind] = kind == 0 ? static_cast<VKTTextScrollView*>(doc->VKTCreateVKTMidiInfoView(0))
                          : kind == 1
                              ? static_cast<VKTTextScrollView*>(doc->VKTCreateVKTSimpleTrackMidiInfoView(0))
                              : static_cast<VKTTextScrollView*>(doc->VKTCreateVKT_TrackHexEventsView(0));
        }
        return views[kind];
    }

    plat::RecordingMidiOut recording;
    VKTVeltrinoApp app;
    QTemporaryDir dir;
    plat::MDIFrameWnd* main = nullptr;
    VKTVeltrinoDoc* doc = nullptr;
    VKTTextScrollView* views[3] = {};
};

Program* g_program = nullptr;

// Room for the copy routine's lines up to first + kScreenLines.
struct ScreenLines {
    explicit ScreenLines(int first) {
        for (int n = 0; n < first + kScreenLines; ++n) {
            *list.AppendNew() = new plat::String;
        }
    }
    ~ScreenLines() {
        for (int n = 0; n < list.GetNUsed(); ++n) {
            delete *list.GetAt(n);
        }
    }
    void Produce(VKTTextScrollView* view, int first) {
        view->VKTProcessLines(&VKTTextScrollView::VKTCopySelectionActionRoutine, &list, first,
                              first + kScreenLines - 1);
    }
    bool Filled(int first) { return !(*list.GetAt(first + kScreenLines - 1))->empty(); }
    VKTVArray<plat::String*> list;
};

VKTTextScrollView* ViewOrFail(benchmark::State& state) {
    VKTTextScrollView* view = g_program->View(static_cast<int>(state.range(0)));
    if (view == nullptr || view->VKTGetNLines() != kEvents + 1) {
        Fail(state, "the file or the view did not open");
        return nullptr;
    }
    return view;
}

void BM_InfoView_ScreenAgain(benchmark::State& state) {
    VKTTextScrollView* view = ViewOrFail(state);
    if (view == nullptr) {
        return;
    }
    const int first = static_cast<int>(state.range(1));
    ScreenLines lines(first);
    lines.Produce(view, first);
    for (auto _ : state) {
        lines.Produce(view, first);
    }
    if (!lines.Filled(first)) {
        Fail(state, "the screen's last line is missing");
    }
}

void BM_InfoView_FirstScreenAfterReinitialise(benchmark::State& state) {
    VKTTextScrollView* view = ViewOrFail(state);
    if (view == nullptr) {
        return;
    }
    const int first = static_cast<int>(state.range(1));
    ScreenLines lines(first);
    for (auto _ : state) {
        view->SendMessage(VKT_REINITIALISE);
        QElapsedTimer timer;
        timer.start();
        lines.Produce(view, first);
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) * 1e-9);
    }
    if (!lines.Filled(first)) {
        Fail(state, "the screen's last line is missing");
    }
}

void BM_InfoView_WholePaintIntoMemoryDC(benchmark::State& state) {
    VKTTextScrollView* view = ViewOrFail(state);
    if (view == nullptr) {
        return;
    }
    const int first = static_cast<int>(state.range(1));
    const int h = view->VKTGetLineHeightForScreen();
    view->GetParentFrame()->GetWidget()->resize(kClientWidth + 40, kScreenLines * h + 60);
    QCoreApplication::processEvents();
    view->ScrollToPosition(plat::Point{0, first * h});
    plat::MemoryDC dc;
    dc.CreateCompatibleDC();
    plat::Bitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(kClientWidth, kScreenLines * h)) {
        Fail(state, "no bitmap");
        return;
    }
    dc.SelectObject(&bitmap);
    const plat::Point scroll = view->GetDeviceScrollPosition();
    dc.SetViewportOrg(-scroll.x, -scroll.y);
    view->OnDraw(&dc);
    for (auto _ : state) {
        view->OnDraw(&dc);
    }
}

void Args(benchmark::internal::Benchmark* b) {
    for (int kind = 0; kind < 3; ++kind) {
        b->Args({kind, 0})->Args({kind, 50000});
    }
    b->ArgNames({"view", "line"})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_InfoView_ScreenAgain)->Apply(Args);
BENCHMARK(BM_InfoView_FirstScreenAfterReinitialise)->Apply(Args)->UseManualTime();
BENCHMARK(BM_InfoView_WholePaintIntoMemoryDC)->Apply(Args);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication qapp(argc, argv);
    // A box the program shows goes nowhere; none is expected.
    plat::ScriptedMessageBoxes boxes;
    auto program = std::make_unique<Program>();
    g_program = program.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (boxes.Count() != 0) {
        g_failed = true;
    }
    program->app.CloseAllDocuments();
    if (program->app.GetMainWnd() != nullptr) {
        program->app.GetMainWnd()->DestroyWindow();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VKT_MidiInOut::VKTExitMidiOutDevices();
    return g_failed ? EXIT_FAILURE : EXIT_SUCCESS;
}
