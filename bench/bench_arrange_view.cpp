// The arrange view of a file of many tracks, each with a note, in a 1024 x 720 client area:
//   - a new window on the open document: the view's set-up with one Play button per track and its
//     first paint;
//   - scrolling by one line, with the paint of the uncovered line.
// Each for 2000 tracks (the goals: under 300 ms and under 10 ms) and for 32767, the most a file holds.
//
//   cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel --target
//   bench_arrange_view QT_QPA_PLATFORM=offscreen build-rel/bench/bench_arrange_view
//   build-rel/bench/bench_arrange_view --benchmark_min_time=0   (one pass each: the smoke run)
#include "app/VKTArrangeView.h"
#include "app/VKTVeltrinoApp.h"
#include "document/VKTVeltrinoDoc.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/Frame.h"
#include "platform/messages/Messages.h"
#include "platform/messages/WindowMessages.h"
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
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kClientWidth = 1024;
constexpr int kClientHeight = 720;

bool g_failed = false;

void Fail(benchmark::State& state, const char* why) {
    g_failed = true;
    state.SkipWithError(why);
}

vkt_test::Bytes ManyTracks(int n) {
    vkt_test::SmfBuilder smf(1, 96);
    for (int t = 0; t < n; ++t) {
        vkt_test::TrackBuilder track;
        track.TrackName(0, "Track " + std::to_string(t));
        track.NoteOn(0, t % 16, 60, 90).NoteOff(96, t % 16, 60).EndOfTrack(0);
        smf.Track(track);
    }
    return smf.Build();
}

// The program's pieces that the view stands on: the application, a main frame and the ".MID"
// template, and one open document per track count.
struct Program {
    Program() {
        VKT_FillStringTable();
        VKTRegisterMenus();
        docTemplate = new plat::DocTemplate(
            171, [] { return new VKTVeltrinoDoc; }, [] { return new plat::MDIChildWnd; },
            [] { return new VKTArrangeView; });
        app.AddDocTemplate(docTemplate);
        main = new plat::MDIFrameWnd;
        if (main->LoadFrame(128)) {
            app.SetMainWnd(main);
            main->GetWidget()->resize(kClientWidth + 200, kClientHeight + 200);
            main->ShowWindow(plat::SW_SHOW);
        }
    }
    VKTVeltrinoDoc* Document(int tracks) {
        auto found = docs.find(tracks);
        if (found != docs.end()) {
            return found->second;
        }
        const QString path = dir.filePath(QString("tracks%1.MID").arg(tracks));
        QFile file(path);
        const vkt_test::Bytes bytes = ManyTracks(tracks);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
                static_cast<qint64>(bytes.size())) {
            return nullptr;
        }
        file.close();
        auto* doc = dynamic_cast<VKTVeltrinoDoc*>(app.OpenDocumentFile(path.toStdString()));
        plat::ProcessPostedMessages();
        docs[tracks] = doc;
        return doc;
    }
    // A new window on the document, sized to the client area, and its view.
    VKTArrangeView* NewWindow(VKTVeltrinoDoc* doc) {
        plat::MDIChildWnd* frame = docTemplate->CreateNewFrame(doc, nullptr);
        if (frame == nullptr) {
            return nullptr;
        }
        frame->GetWidget()->resize(kClientWidth + 40, kClientHeight + 60);
        docTemplate->InitialUpdateFrame(frame, doc);
        auto* view = dynamic_cast<VKTArrangeView*>(frame->GetActiveView());
        return view;
    }
    static void FitClient(plat::View* view) {
        QWidget* frame = view->GetParentFrame()->GetWidget();
        const QSize client = view->GetClientWidget()->size();
        frame->resize(frame->width() + kClientWidth - client.width(),
                      frame->height() + kClientHeight - client.height());
        QCoreApplication::processEvents();
    }
    static void Close(plat::View* view) {
        view->GetParentFrame()->OnClose();
        plat::ProcessPostedMessages();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    VKTVeltrinoApp app;
    QTemporaryDir dir;
    plat::DocTemplate* docTemplate = nullptr;
    plat::MDIFrameWnd* main = nullptr;
    std::map<int, VKTVeltrinoDoc*> docs;
};

Program* g_program = nullptr;

void BM_ArrangeView_SetUpWithButtonsAndFirstPaint(benchmark::State& state) {
    const int tracks = static_cast<int>(state.range(0));
    VKTVeltrinoDoc* doc = g_program->Document(tracks);
    if (doc == nullptr || doc->VKTGetNDocTracks__int16() != tracks) {
        Fail(state, "the file did not open");
        return;
    }
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        VKTArrangeView* view = g_program->NewWindow(doc);
        if (view == nullptr || view->VKTGetNPlayButtons() != tracks) {
            Fail(state, "no view or not one button per track");
            return;
        }
        view->GetClientWidget()->repaint();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) * 1e-9);
        Program::Close(view);
    }
}

void BM_ArrangeView_ScrollOneLine(benchmark::State& state) {
    const int tracks = static_cast<int>(state.range(0));
    VKTVeltrinoDoc* doc = g_program->Document(tracks);
    VKTArrangeView* view = doc != nullptr ? g_program->NewWindow(doc) : nullptr;
    if (view == nullptr) {
        Fail(state, "no view");
        return;
    }
    Program::FitClient(view);
    const int h = view->VKTGetLineHeightForScreen();
    view->ScrollToPosition(plat::Point{0, 100 * h});
    view->GetClientWidget()->repaint();
    int step = h;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        view->ScrollToPosition(plat::Point{0, view->GetDeviceScrollPosition().y + step});
        // The paint that the scroll leaves pending: the uncovered line.
        view->UpdateWindow();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) * 1e-9);
        step = -step;
    }
    Program::Close(view);
}

BENCHMARK(BM_ArrangeView_SetUpWithButtonsAndFirstPaint)
    ->Arg(2000)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_ArrangeView_ScrollOneLine)
    ->Arg(2000)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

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
    return g_failed ? EXIT_FAILURE : EXIT_SUCCESS;
}
