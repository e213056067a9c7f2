// The scrolling score following a play: bench_score_pages' 16-track, 500-bar piece played through
// the whole engine (document, play thread, the real 5 ms timer, the recording back-end), its
// scrolling full score of all 16 tracks laid out and shown 1280 x 800, following, while the GUI
// thread runs its event loop as the program does. Reported per second of playback: the GUI
// thread's CPU time in ms (CLOCK_THREAD_CPUTIME_ID; goal under 250) and the play positions
// published; checked every 100 ms, how far the stamp the view last followed lags behind the one
// the document published (goal: never over 4). Once with the engine's own reports, once with 200
// positions a second posted as the play thread posts its requests. Then a one-pixel scroll of
// that view and its paint of the uncovered column, through the window (goal: under 2 ms).
//
//   cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release && cmake --build build-rel --target
//   bench_scrolling_follow && build-rel/bench/bench_scrolling_follow [--play_seconds=60]
//
// Run it on an idle machine.
#include "ScrollingScorePiece.h"
#include "app/VKTArrangeView.h"
#include "app/VKTCChildFrame.h"
#include "app/VKTCMainFrame.h"
#include "app/VKTVeltrinoApp.h"
#include "document/VKTVeltrinoDoc.h"
#include "document/VKT_PlayPositionInfo.h"
#include "foundation/VKTMessageNumbers.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/drawing/DC.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/Frame.h"
#include "platform/messages/Messages.h"
#include "platform/sound/TestMidiOut.h"
#include "playback/MidiInOut.h"
#include "resources/VKTAccelerators.h"
#include "resources/VKTBinaryResources.h"
#include "resources/VKTDialogTemplates.h"
#include "resources/VKTIcons.h"
#include "resources/VKTMenus.h"
#include "resources/VKTStringTable.h"
#include "resources/VKTToolBar.h"
#include "score/VKTMusicFont.h"
#include "score/VKTScoreViewScrolling.h"
#include "score/VKTTrackProcessingForScrollingScoreView.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <time.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kTracks = 16;
constexpr int kBars = 500;
constexpr int kViewWidth = 1280;
constexpr int kViewHeight = 800;
// TakePlaySeconds may overwrite this before the benchmarks run; both following benchmarks divide
// by it, so it has to stay at 1 or more.
int g_playSeconds = 60;

// Counts the calling thread alone, so both readings of a difference must come from the GUI thread.
// Time spent in the play thread or in the posting thread does not enter the result.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs the event loop for ms milliseconds.
void RunFor(int ms) {
    // A nested event loop rather than a sleep: timers, posted messages and paints have to be
    // handled on this very thread while the time passes, or the view would not follow and there
    // would be nothing to measure.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The program's frames as start-up makes them, the piece open and its scrolling score shown.
struct Program {
    // A step that fails returns early and leaves view null, which Ready() then reports, as a
    // constructor has no result of its own. The strings, menus and other resources are registered
    // before LoadFrame builds the main window.
    Program() {
        VKT_FillStringTable();
        VKTRegisterMenus();
        VKTRegisterAccelerators();
        VKTRegisterToolBar();
        VKTRegisterIcon();
        VKTRegisterDialogTemplates();
        VKTRegisterBinaryResources();
        app.AddDocTemplate(new plat::DocTemplate(
            171, [] { return new VKTVeltrinoDoc; }, [] { return new VKTCChildFrame; },
            [] { return new VKTArrangeView; }));
        app.VKTMakeDocTemplateForVKTScoreView();
        app.VKTMemoryDC.CreateCompatibleDC();
        app.VKTSetFeaturesEnabled(true);
        main = new VKTCMainFrame;
        if (!main->LoadFrame(128, plat::FWS_ADDTOTITLE)) {
            return;
        }
        app.SetMainWnd(main);
        // Needs the main window's handle, so it comes after LoadFrame. The recording member is
        // already constructed by the time this body runs.
        VKT_MidiInOut::init(main->GetSafeHwnd());
        VKTVeltrinoApp::VKTSetMidiInOutAppServices();
        VKT_MidiInOut::SelectSingleMidiOutDevice(1);
        main->GetWidget()->resize(kViewWidth + 400, kViewHeight + 300);
        main->ShowWindow(plat::SW_SHOW);
        if (!VKTIsFontReadyToUse()) {
            return;
        }
        VKT_note_size = 96;
        VKT_make_scaled_music_screen_font();
        const std::string path = dir.filePath("piece.MID").toStdString();
        if (!vkt_test::WriteFile(path, scrollingpiece::BuildPiece(kTracks, kBars))) {
            return;
        }
        doc = dynamic_cast<VKTVeltrinoDoc*>(app.OpenDocumentFile(path));
        plat::ProcessPostedMessages();
        if (doc == nullptr) {
            return;
        }
        std::vector<int> tracks;
        // Document track 0 is left out of the view: with 17 document tracks, the list holds 1 to
        // 16.
        for (int t = 1; t < doc->VKTGetNDocTracks__int16(); ++t) {
            tracks.push_back(t);
        }
        view = dynamic_cast<VKTScoreViewScrolling*>(doc->VKTNewScoreViewForDocTrackNs(
            static_cast<int>(tracks.size()), tracks.data(), true, false, true));
        if (view == nullptr) {
            return;
        }
        QWidget* frame = view->GetParentFrame()->GetWidget();
        frame->resize(kViewWidth + 300, kViewHeight + 100);
        frame->show();
        // The event loop has to run between the two resizes so that the client rectangle read next
        // is that of the frame as shown.
        RunFor(50);
        const plat::Rect client = view->GetClientRect();
        // Corrects the first, rough size by what the client area is off. If a frame 1580 wide gave
        // a client 1270 wide, the new width is 1580 + 1280 - 1270 = 1590.
        frame->resize(frame->width() + kViewWidth - client.Width(),
                      frame->height() + kViewHeight - client.Height());
        RunFor(50);
        // Lays out the whole line now, until an idle call reports nothing left to do, so that no
        // layout work falls into the measured CPU time.
        while (VKTTrackProcessingForScrollingScoreView::VKTDoIdleProcessing()) {
        }
        RunFor(50);
    }
    // Also runs after a constructor that stopped half way, hence the null checks. A running play
    // is stopped before its document closes, and the MIDI devices are shut down last, while the
    // recording and app members still exist: members are destroyed after this body.
    ~Program() {
        if (doc != nullptr && doc->VKT_IsDocumentBeingPlayedNow()) {
            doc->VKT_StopPlaying(false);
        }
        app.CloseAllDocuments();
        if (app.GetMainWnd() != nullptr) {
            app.GetMainWnd()->DestroyWindow();
        }
        plat::ProcessPostedMessages();
        VKT_MidiInOut::VKTExitMidiOutDevices();
    }
    bool Ready() const {
        // The size must match exactly, since the cost of a paint depends on the area shown and
        // figures from another size could not be compared.
        return view != nullptr && view->VKTIsProcessingFinished() &&
               view->GetClientRect().Width() == kViewWidth && view->GetClientRect().Height() == kViewHeight;
    }

    // The order of the members matters: the profile folder, message boxes and recording are
    // constructed before app and destroyed after it.
    plat::TestProfileFolder profile;
    plat::ScriptedMessageBoxes boxes;
    plat::RecordingMidiOut recording;
    QTemporaryDir dir;
    VKTVeltrinoApp app{std::vector<plat::String>{}};
    // Plain pointers that are not deleted here; the destructor takes documents and windows down
    // through the application instead.
    VKTCMainFrame* main = nullptr;
    VKTVeltrinoDoc* doc = nullptr;
    VKTScoreViewScrolling* view = nullptr;
};

// Lets the benchmark functions, which receive just their state, reach the one Program in main. It
// is set for as long as that object is in use.
Program* g_program = nullptr;

std::int32_t PublishedStamp(const VKTVeltrinoDoc* doc) {
    VKT_PlayPositionInfo p;
    // Without a consistent copy the result is 0. In a lag check that gives, say, 0 - 120 = -120,
    // which leaves the maximum as it was.
    return doc->VKTGetPublishedPlayPosition()->VKTGetConsistentCopy(&p) ? p.Stamp : 0;
}

void BM_FollowWhilePlaying(benchmark::State& state) {
    Program& p = *g_program;
    if (!p.Ready()) {
        state.SkipWithError("the scrolling score is not laid out at 1280 x 800");
        return;
    }
    double cpuPerSecond = 0;
    double positionsPerSecond = 0;
    int maxLag = 0;
    int checks = 0;
    int moved = 0;
    for (auto _ : state) {
        p.doc->VKT_SetPlayPosition(VKT_PlayPositionSource_BarN, 1);
        // Gives the view time to go back to bar 1 before its scroll position is taken as the
        // starting point.
        RunFor(100);
        p.recording.Clear();
        const int startX = p.view->VKTGetScrollX();
        QTimer check;
        // Fires inside RunFor on this same thread, so the counters it changes need no lock. Its
        // own small cost is part of the CPU time reported.
        QObject::connect(&check, &QTimer::timeout, [&] {
            const std::int32_t published = PublishedStamp(p.doc);
            const std::int32_t applied = p.view->VKTGetLastPlayPositionStamp();
            maxLag = std::max(maxLag, static_cast<int>(published - applied));
            ++checks;
            p.recording.Take();
        });
        const std::int32_t firstStamp = PublishedStamp(p.doc);
        check.start(100);
        // Read before the play starts, so the GUI thread's share of starting it is included;
        // stopping it comes after the second reading and is not.
        const double cpuBefore = ThreadCpuSeconds();
        if (!p.doc->VKT_StartPlaying()) {
            state.SkipWithError("the play did not start");
            break;
        }
        RunFor(g_playSeconds * 1000);
        // Has to be asked before VKT_StopPlaying. A play that ended early would have its cost
        // spread over the full time and look too cheap, so such a run is reported as an error.
        const bool played = p.doc->VKT_IsDocumentBeingPlayedNow();
        const double cpu = ThreadCpuSeconds() - cpuBefore;
        check.stop();
        const std::int32_t lastStamp = PublishedStamp(p.doc);
        p.doc->VKT_StopPlaying(false);
        plat::ProcessPostedMessages();
        if (!played) {
            state.SkipWithError("the play ended before its time");
            break;
        }
        // CPU seconds to milliseconds per second of playback: 6 s used over 60 s gives 6 * 1000 /
        // 60 = 100.
        cpuPerSecond = cpu * 1000.0 / g_playSeconds;
        positionsPerSecond = static_cast<double>(lastStamp - firstStamp) / g_playSeconds;
        moved = p.view->VKTGetScrollX() - startX;
    }
    state.counters["gui_cpu_ms_per_s"] = cpuPerSecond;
    state.counters["positions_per_s"] = positionsPerSecond;
    state.counters["max_stamp_lag"] = maxLag;
    state.counters["lag_checks"] = checks;
    state.counters["scrolled_px"] = moved;
}

// The same view following 200 play positions a second: the play thread reports on its own beat
// (about 50 a second), so a thread of the benchmark posts a position request every 5 ms instead,
// advancing a timer tick each time, as the reports would at the timer's rate. No sound.
void BM_FollowAt200PositionsASecond(benchmark::State& state) {
    Program& p = *g_program;
    if (!p.Ready()) {
        state.SkipWithError("the scrolling score is not laid out at 1280 x 800");
        return;
    }
    double cpuPerSecond = 0;
    double positionsPerSecond = 0;
    int maxLag = 0;
    int checks = 0;
    int moved = 0;
    for (auto _ : state) {
        p.doc->VKT_SetPlayPosition(VKT_PlayPositionSource_BarN, 1);
        RunFor(100);
        const int startX = p.view->VKTGetScrollX();
        const plat::HWND router = p.doc->VKT_GetMessageRouterSafeHwnd();
        std::atomic<bool> stop{false};
        // One post every 5 ms makes 200 a second, so 60 s need 12000 posts.
        const int ticks = g_playSeconds * 200;
        std::thread poster([&] {
            timespec next{};
            clock_gettime(CLOCK_MONOTONIC, &next);
            for (int k = 1; k <= ticks && !stop.load(); ++k) {
                // Each deadline is computed from the one before, not from the current time, so a
                // late wake-up does not shift those that follow. The nanoseconds must stay below
                // one second: 998000000 + 5000000 becomes 3000000 with one second carried.
                next.tv_nsec += 5000000;
                if (next.tv_nsec >= 1000000000) {
                    next.tv_nsec -= 1000000000;
                    ++next.tv_sec;
                }
                // The deadline is absolute; when it has already passed the call returns at once
                // and the thread catches up.
                clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
                plat::PostMessage(router, VKT_SETPLAYPOSITION_UP,
                                  VKT_MakeSetPlayPositionWParam(VKT_PlayPositionSource_TimerTicks,
                                                                static_cast<std::uint32_t>(k)),
                                  static_cast<plat::LPARAM>(1000000 + k));
            }
        });
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, [&] {
            const std::int32_t published = PublishedStamp(p.doc);
            const std::int32_t applied = p.view->VKTGetLastPlayPositionStamp();
            maxLag = std::max(maxLag, static_cast<int>(published - applied));
            ++checks;
        });
        const std::int32_t firstStamp = PublishedStamp(p.doc);
        check.start(100);
        const double cpuBefore = ThreadCpuSeconds();
        RunFor(g_playSeconds * 1000);
        const double cpu = ThreadCpuSeconds() - cpuBefore;
        check.stop();
        const std::int32_t lastStamp = PublishedStamp(p.doc);
        // The thread uses locals of this iteration by reference and must be joined before they go.
        // If it is asleep when the flag is set, it still posts once more.
        stop.store(true);
        poster.join();
        // Handles the requests still queued, so that they do not move the view during a later
        // benchmark. The last stamp was read before this and does not count them.
        plat::ProcessPostedMessages();
        cpuPerSecond = cpu * 1000.0 / g_playSeconds;
        positionsPerSecond = static_cast<double>(lastStamp - firstStamp) / g_playSeconds;
        moved = p.view->VKTGetScrollX() - startX;
    }
    state.counters["gui_cpu_ms_per_s"] = cpuPerSecond;
    state.counters["positions_per_s"] = positionsPerSecond;
    state.counters["max_stamp_lag"] = maxLag;
    state.counters["lag_checks"] = checks;
    state.counters["scrolled_px"] = moved;
}

// One pixel right, and the paint of the column it uncovers, as the window does it.
void BM_OnePixelScrollPaint(benchmark::State& state) {
    Program& p = *g_program;
    if (!p.Ready()) {
        state.SkipWithError("the scrolling score is not laid out at 1280 x 800");
        return;
    }
    // Switched back on at the end, because the view is shared with the other benchmarks.
    p.view->VKTSynchroniseScore = false;
    QWidget* client = p.view->GetClientWidget();
    p.view->VKTScrollTo(p.view->VKTGetTotalWidth() / 3);
    // Paints the jump to the new position before timing starts, and before the paint count is
    // read, so that the first timed scroll has just its own column to paint.
    client->repaint();
    const int paintsBefore = plat::WindowContentPaintCount(client);
    long scrolls = 0;
    for (auto _ : state) {
        p.view->VKTScrollTo(p.view->VKTGetScrollX() + 1);
        // Qt gathers pending updates into an UpdateRequest event for the top-level window. Sending
        // it here makes the paint happen within the timed iteration, without an event loop.
        QCoreApplication::sendPostedEvents(client->window(), QEvent::UpdateRequest);
        QCoreApplication::sendPostedEvents();
        ++scrolls;
    }
    // Shows that the timing covers real paints: 500 paints in 500 scrolls give 1, while 0 would
    // mean that nothing was painted.
    state.counters["paints_per_scroll"] =
        scrolls > 0 ? static_cast<double>(plat::WindowContentPaintCount(client) - paintsBefore) / scrolls : 0;
    p.view->VKTSynchroniseScore = true;
}

// --play_seconds=N (1 to 3600) out of the arguments; false for a bad value.
bool TakePlaySeconds(int* argc, char** argv) {
    constexpr const char* kFlag = "--play_seconds=";
    // The program name in argv[0] stays, and the other arguments close up in place. "prog
    // --play_seconds=30 --benchmark_filter=x" leaves two arguments, and the play time becomes 30.
    int kept = 1;
    for (int i = 1; i < *argc; ++i) {
        if (std::strncmp(argv[i], kFlag, std::strlen(kFlag)) == 0) {
            char* end = nullptr;
            const long v = std::strtol(argv[i] + std::strlen(kFlag), &end, 10);
            // "60s" fails at the leftover letter, an empty value reads as 0 and fails the lower
            // bound, and a number too big for long is clamped by strtol and fails the upper one.
            if (*end != '\0' || v < 1 || v > 3600) {
                return false;
            }
            g_playSeconds = static_cast<int>(v);
        } else {
            argv[kept++] = argv[i];
        }
    }
    *argc = kept;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Comes before the benchmark library sees the arguments, as it would reject this flag as
    // unrecognized.
    if (!TakePlaySeconds(&argc, argv)) {
        std::fprintf(stderr, "--play_seconds takes a whole number of seconds from 1 to 3600\n");
        return 2;
    }
    // Qt chooses its platform plugin when the QApplication is constructed, so this has to be set
    // first. It replaces a value already in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt is shown the program name alone and leaves the benchmark flags untouched. It keeps a
    // reference to this count, which must therefore live as long as the QApplication.
    int qtArgc = 1;
    QApplication qt(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    int status = 0;
    {
        // The inner block ends the Program, with its windows and devices, while the QApplication
        // still exists.
        Program program;
        g_program = &program;
        if (!program.Ready()) {
            std::fprintf(stderr, "the scrolling score could not be opened and laid out at 1280 x 800\n");
            status = 1;
        } else {
            // Registered here rather than by macro, so nothing is registered unless the score is
            // ready. One iteration already lasts the whole play time, so the library must not
            // choose the count itself.
            benchmark::RegisterBenchmark("BM_FollowWhilePlaying", BM_FollowWhilePlaying)
                ->Iterations(1)
                ->UseRealTime()
                ->Unit(benchmark::kSecond);
            benchmark::RegisterBenchmark("BM_FollowAt200PositionsASecond", BM_FollowAt200PositionsASecond)
                ->Iterations(1)
                ->UseRealTime()
                ->Unit(benchmark::kSecond);
            // No fixed count here: a scroll is short, and the library repeats it until the timing
            // is steady enough.
            benchmark::RegisterBenchmark("BM_OnePixelScrollPaint", BM_OnePixelScrollPaint)
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
            benchmark::RunSpecifiedBenchmarks();
        }
        g_program = nullptr;
    }
    benchmark::Shutdown();
    return status;
}
