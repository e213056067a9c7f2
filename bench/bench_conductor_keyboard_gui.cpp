// What the conductor and the keyboard window cost the GUI thread while a dense piece plays: the
// live mixer's fixture (16 tracks of 32nd notes at 300 crotchets a minute, 1280 note messages a
// second), played through the whole engine (document, play thread, output ring, the real 5 ms
// timer) into the recording back-end, with the GUI thread running its event loop as the program
// does. Once with neither window and once with both open: the conductor redraws its hand at every
// play position (200 a second) and the keyboard paints a key for every note sent. Reported per
// second of playback: the GUI thread's CPU time in milliseconds (getrusage of the thread) and the
// paints of the conductor's drawing area and of the keyboard; the difference between the two runs
// is the windows' cost (the goal: under 120 ms a second added).
//
//   build-rel/bench/bench_conductor_keyboard_gui [--play_seconds=30] [benchmark flags]
//
// Run it on an idle machine.
#include "TimerWatch.h"
#include "app/VKTVeltrinoApp.h"
#include "dialogs/VKTConductorDialog.h"
#include "dialogs/VKT_Keyboard_Dialog.h"
#include "document/VKTVeltrinoDoc.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/drawing/SystemMetrics.h"
#include "platform/messages/Messages.h"
#include "platform/sound/TestMidiOut.h"
#include "playback/MidiInOut.h"
#include "resources/VKTBitmaps.h"
#include "resources/VKTDialogTemplates.h"
#include "resources/VKTIcons.h"
#include "resources/VKTStringTable.h"
#include "support/MixerFixtures.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kTracks = 16;
// The play lasts 30 s unless --play_seconds says otherwise.
using timerwatch::g_playSeconds;

// The calling thread's CPU time, user and system.
double ThreadCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Counts the paints of the widgets it watches.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    long paints = 0;
};

void BM_ConductorKeyboardGui(benchmark::State& state, bool WithWindows) {
    plat::TestProfileFolder profile;
    plat::ScriptedMessageBoxes boxes;
    plat::RecordingMidiOut recording;
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/dense.MID";
    if (!vkt_test::WriteFile(path, vkt_test::DenseMixerPiece(kTracks, g_playSeconds + 2))) {
        state.SkipWithError("the fixture could not be written");
        return;
    }
    const plat::Rect area{0, 0, 1920, 1080};
    plat::SetWorkAreaForTesting(&area);
    VKT_MidiInOut::init(plat::NullHWND);
    VKT_MidiInOut::SelectSingleMidiOutDevice(1);
    double cpuPerSecond = 0;
    double areaPaintsPerSecond = 0;
    double keyboardPaintsPerSecond = 0;
    double messagesPerSecond = 0;
    for (auto _ : state) {
        auto doc = std::make_unique<VKTVeltrinoDoc>();
        doc->SetAutoDelete(false);
        if (!doc->OnOpenDocument(path)) {
            state.SkipWithError("the fixture did not open");
            break;
        }
        VKT_GenericModelessDialog* conductorSlot = nullptr;
        VKT_GenericModelessDialog* keyboardSlot = nullptr;
        PaintCounter areaPaints;
        PaintCounter keyboardPaints;
        if (WithWindows) {
            auto* conductor = new VKTConductorDialog(&conductorSlot, doc.get(), nullptr);
            conductor->VKTGetDrawingArea()->GetWidget()->installEventFilter(&areaPaints);
            auto* keyboard = new VKT_Keyboard_Dialog(&keyboardSlot, nullptr);
            keyboard->VKT_GetKeyboard()->GetWidget()->installEventFilter(&keyboardPaints);
        }
        QEventLoop settle;
        QTimer::singleShot(200, &settle, &QEventLoop::quit);
        settle.exec();
        recording.Clear();
        areaPaints.paints = 0;
        keyboardPaints.paints = 0;
        long messages = 0;
        QTimer drain;
        QObject::connect(&drain, &QTimer::timeout,
                         [&] { messages += static_cast<long>(recording.Take().size()); });
        drain.start(100);
        const double cpuBefore = ThreadCpuSeconds();
        if (!doc->VKT_StartPlaying()) {
            state.SkipWithError("the play did not start");
            break;
        }
        QEventLoop play;
        QTimer::singleShot(g_playSeconds * 1000, &play, &QEventLoop::quit);
        play.exec();
        const bool played = doc->VKT_IsDocumentBeingPlayedNow();
        const double cpu = ThreadCpuSeconds() - cpuBefore;
        doc->VKT_StopPlaying(false);
        drain.stop();
        messages += static_cast<long>(recording.Take().size());
        delete conductorSlot;
        delete keyboardSlot;
        plat::ProcessPostedMessages();
        if (!played) {
            state.SkipWithError("the play ended before its time");
            break;
        }
        cpuPerSecond = cpu * 1000.0 / g_playSeconds;
        areaPaintsPerSecond = static_cast<double>(areaPaints.paints) / g_playSeconds;
        keyboardPaintsPerSecond = static_cast<double>(keyboardPaints.paints) / g_playSeconds;
        messagesPerSecond = static_cast<double>(messages) / g_playSeconds;
    }
    VKT_MidiInOut::VKTExitMidiOutDevices();
    plat::SetWorkAreaForTesting(nullptr);
    state.counters["gui_cpu_ms_per_s"] = cpuPerSecond;
    state.counters["hand_paints_per_s"] = areaPaintsPerSecond;
    state.counters["keyboard_paints_per_s"] = keyboardPaintsPerSecond;
    state.counters["messages_per_s"] = messagesPerSecond;
    state.SetLabel(WithWindows ? "conductor and keyboard open" : "no window");
}

} // namespace

int main(int argc, char** argv) {
    g_playSeconds = 30;
    if (!timerwatch::TakePlaySeconds(&argc, argv)) {
        std::fprintf(stderr, "--play_seconds takes a whole number of seconds from 1 to 3600\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    QApplication qt(qtArgc, argv);
    VKT_FillStringTable();
    VKTRegisterDialogTemplates();
    VKTRegisterBitmaps();
    VKTRegisterIcons();
    VKTVeltrinoApp app;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    const struct {
        const char* name;
        bool withWindows;
    } runs[] = {{"BM_ConductorKeyboardGui/without_windows", false},
                {"BM_ConductorKeyboardGui/with_conductor_and_keyboard", true}};
    for (const auto& run : runs) {
        benchmark::RegisterBenchmark(run.name, BM_ConductorKeyboardGui, run.withWindows)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kSecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
