// What the output-buffer monitor and the messages window cost the GUI thread while a dense piece
// plays: the live mixer's fixture (16 tracks of 32nd notes at 300 crotchets a minute, 1280 note
// messages a second) played through the whole engine (document, play thread, output ring, the real
// 5 ms timer) into the recording back-end, with the GUI thread running its event loop as the
// program does. Once with neither window and once with both open, as "Output buffer info..." and
// "Messages..." open them before the play. Reported per second of playback: the GUI thread's CPU
// time in milliseconds (CLOCK_THREAD_CPUTIME_ID); with the windows, the ticks the monitor showed
// and the messages the messages window counted as sent. The difference of the CPU figures is the
// two windows' cost.
//
//   build-rel/bench/bench_diagnostics_windows_gui [--play_seconds=30] [benchmark flags]
//
// Run it on an idle machine.
#include "TimerWatch.h"
#include "app/VKTVeltrinoApp.h"
#include "dialogs/VKT_Messages_Dialog.h"
#include "dialogs/VKT_MidiEventOutputBuffer_Dialog.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_MessageRouter.h"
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
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kTracks = 16;
// The play lasts 30 s unless --play_seconds says otherwise.
using timerwatch::g_playSeconds;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Counts the ticks the document broadcasts and reports each receipt, as the document's windows do;
// in both runs, so that the runs differ by the two windows only.
class TickCounter : public VKT_MessageRouter {
public:
    explicit TickCounter(VKTVeltrinoDoc* doc) : doc_(doc) {
        doc->VKT_RegisterForMessage(VKT_TIMERCALLBACK_ONETICK_DN, this);
    }
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM, plat::LPARAM) override {
        doc_->VKT_NoteMessageReceived(message);
        ++ticks;
        return 0;
    }
    long ticks = 0;

private:
    VKTVeltrinoDoc* doc_;
};

void BM_DiagnosticsWindowsGui(benchmark::State& state, bool WithWindows) {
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
    double ticksPerSecond = 0;
    double countedPerSecond = 0;
    double notesPerSecond = 0;
    for (auto _ : state) {
        auto doc = std::make_unique<VKTVeltrinoDoc>();
        doc->SetAutoDelete(false);
        if (!doc->OnOpenDocument(path)) {
            state.SkipWithError("the fixture did not open");
            break;
        }
        TickCounter ticks(doc.get());
        VKT_GenericModelessDialog* monitorSlot = nullptr;
        if (WithWindows) {
            new VKT_MidiEventOutputBuffer_Dialog(&monitorSlot, doc.get(), nullptr);
            doc->VKT_OpenMessagesDialogBox();
            if (monitorSlot == nullptr || doc->VKTGetMessagesDialog() == nullptr) {
                state.SkipWithError("the windows did not open");
                break;
            }
        }
        QEventLoop settle;
        QTimer::singleShot(200, &settle, &QEventLoop::quit);
        settle.exec();
        recording.Clear();
        long notes = 0;
        QTimer drain;
        QObject::connect(&drain, &QTimer::timeout,
                         [&] { notes += static_cast<long>(recording.Take().size()); });
        drain.start(100);
        if (WithWindows) {
            doc->VKTGetMessagesDialog()->VKT_Reset();
        }
        ticks.ticks = 0;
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
        const long counted = WithWindows ? doc->VKTGetMessagesDialog()->VKTGetNSent() : 0;
        const long ticked = ticks.ticks;
        doc->VKT_StopPlaying(false);
        drain.stop();
        notes += static_cast<long>(recording.Take().size());
        if (monitorSlot != nullptr) {
            monitorSlot->DestroyWindow();
        }
        if (VKT_Messages_Dialog* messages = doc->VKTGetMessagesDialog()) {
            messages->DestroyWindow();
        }
        plat::ProcessPostedMessages();
        if (!played) {
            state.SkipWithError("the play ended before its time");
            break;
        }
        cpuPerSecond = cpu * 1000.0 / g_playSeconds;
        ticksPerSecond = static_cast<double>(ticked) / g_playSeconds;
        countedPerSecond = static_cast<double>(counted) / g_playSeconds;
        notesPerSecond = static_cast<double>(notes) / g_playSeconds;
    }
    VKT_MidiInOut::VKTExitMidiOutDevices();
    plat::SetWorkAreaForTesting(nullptr);
    state.counters["gui_cpu_ms_per_s"] = cpuPerSecond;
    state.counters["ticks_per_s"] = ticksPerSecond;
    state.counters["messages_counted_per_s"] = countedPerSecond;
    state.counters["messages_per_s"] = notesPerSecond;
    state.SetLabel(WithWindows ? "output-buffer monitor and messages window open" : "no window");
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
    } runs[] = {{"BM_DiagnosticsWindowsGui/without_windows", false},
                {"BM_DiagnosticsWindowsGui/with_monitor_and_messages", true}};
    for (const auto& run : runs) {
        benchmark::RegisterBenchmark(run.name, BM_DiagnosticsWindowsGui, run.withWindows)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kSecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
