// What the mixer costs the GUI thread while a dense piece plays: 16 tracks of 32nd notes at 300
// crotchets a minute with varied velocities (1280 note messages a second), played through the
// whole engine (document, play thread, output ring, the real 5 ms timer) into the recording
// back-end, with the GUI thread running its event loop as the program does. Once without the
// mixer and once with it open, all 16 strips shown. Reported per second of playback: the GUI
// thread's CPU time in milliseconds (CLOCK_THREAD_CPUTIME_ID), and with the mixer the paints of
// the strips' meters; the difference between the two runs is the mixer's cost. A third run has the
// channel map open instead, its 16 rows unlocked, each following the note-ons read from the file:
// its difference from the first is the map's cost.
//
//   build-rel/bench/bench_mixer_gui [--play_seconds=30] [benchmark flags]
//
// Run it on an idle machine.
#include "TimerWatch.h"
#include "app/VKTVeltrinoApp.h"
#include "dialogs/VKT_ChannelMap_Dialog.h"
#include "dialogs/VKT_MixerView_Dialog.h"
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

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kTracks = 16;
// The play lasts 30 s unless --play_seconds says otherwise.
using timerwatch::g_playSeconds;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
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

enum class Window { None, Mixer, ChannelMap };

void BM_MixerGui(benchmark::State& state, Window Open) {
    const bool WithMixer = Open == Window::Mixer;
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
    double paintsPerSecond = 0;
    double messagesPerSecond = 0;
    for (auto _ : state) {
        auto doc = std::make_unique<VKTVeltrinoDoc>();
        doc->SetAutoDelete(false);
        if (!doc->OnOpenDocument(path)) {
            state.SkipWithError("the fixture did not open");
            break;
        }
        VKT_GenericModelessDialog* slot = nullptr;
        PaintCounter counter;
        if (WithMixer) {
            auto* mixer = new VKT_MixerView_Dialog(&slot, doc.get(), nullptr);
            if (mixer->VKTGetLayout().RowsShown != kTracks) {
                state.SkipWithError("not every strip is shown");
                break;
            }
            for (int k = 0; k < kTracks; ++k) {
                mixer->VKTGetStrip(k)->VKTGetMeter()->GetWidget()->installEventFilter(&counter);
            }
        } else if (Open == Window::ChannelMap) {
            // As the play dialog opens it: no track remapped.
            const int NDocTracks = doc->VKTGetNDocTracks__int16();
            std::vector<int> FileChannels(static_cast<std::size_t>(NDocTracks), 16);
            auto* map = new VKT_ChannelMap_Dialog(&slot, doc.get(), FileChannels.data(), NDocTracks, nullptr);
            if (map->VKTGetNRows() != kTracks) {
                state.SkipWithError("not every track has a row");
                break;
            }
        }
        QEventLoop settle;
        QTimer::singleShot(200, &settle, &QEventLoop::quit);
        settle.exec();
        recording.Clear();
        counter.paints = 0;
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
        if (slot != nullptr) {
            slot->DestroyWindow();
        }
        plat::ProcessPostedMessages();
        if (!played) {
            state.SkipWithError("the play ended before its time");
            break;
        }
        cpuPerSecond = cpu * 1000.0 / g_playSeconds;
        paintsPerSecond = static_cast<double>(counter.paints) / g_playSeconds;
        messagesPerSecond = static_cast<double>(messages) / g_playSeconds;
    }
    VKT_MidiInOut::VKTExitMidiOutDevices();
    plat::SetWorkAreaForTesting(nullptr);
    state.counters["gui_cpu_ms_per_s"] = cpuPerSecond;
    state.counters["meter_paints_per_s"] = paintsPerSecond;
    state.counters["messages_per_s"] = messagesPerSecond;
    state.SetLabel(WithMixer                    ? "mixer open, 16 strips"
                   : Open == Window::ChannelMap ? "channel map open, 16 unlocked rows"
                                                : "no window");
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
        Window open;
    } runs[] = {{"BM_MixerGui/without_mixer", Window::None},
                {"BM_MixerGui/with_mixer", Window::Mixer},
                {"BM_MixerGui/with_channel_map", Window::ChannelMap}};
    for (const auto& run : runs) {
        benchmark::RegisterBenchmark(run.name, BM_MixerGui, run.open)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kSecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
