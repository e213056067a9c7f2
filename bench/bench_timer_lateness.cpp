// The real 5 ms timer under a dense piece: 16 channels of 32nd notes at 300 crotchets a minute
// (1280 messages a second), played through the whole engine (document, play thread, output ring,
// plat::MultimediaTimer, timer callback), once into the recording back-end and once into the
// software synthesizer rendering through ALSA's null PCM. Reported per run, in microseconds:
// the timer's lateness (the time a callback starts minus its deadline) and the callback's duration,
// each as median, 99th percentile and maximum, with the ring's underflows and the dropped posts.
// A first run gives the machine's floor: the same timer with an empty callback and no engine.
// TimerWatch.h says how the timer's sleeps are watched without changing the engine.
//
//   build-rel/bench/bench_timer_lateness [--play_seconds=60] [benchmark flags]
//
// Run it on an idle machine. Without the right to SCHED_FIFO the timer runs at normal priority
// (counter "realtime" 0). When ALSA's null PCM cannot be opened, the synthesizer's run falls back
// to FluidSynth's "file" driver writing into /dev/null and says so in its label.
#include "TimerWatch.h"

#include "app/VKTVeltrinoApp.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/messages/MultimediaTimer.h"
#include "platform/sound/SoftwareSynth.h"
#include "platform/sound/TestMidiOut.h"
#include "playback/MidiInOut.h"
#include "resources/VKTStringTable.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

using namespace timerwatch;

namespace {

enum class Output { Recording, Synth };

void Nothing(void* /*user*/) {}

// The floor the machine gives: the same timer with a callback that does nothing, no engine.
void BM_TimerAlone(benchmark::State& state) {
    for (auto _ : state) {
        plat::MultimediaTimer timer;
        StartWatching();
        if (!timer.Start(5, &Nothing, nullptr)) {
            StopWatching();
            state.SkipWithError("the timer did not start");
            return;
        }
        std::this_thread::sleep_for(std::chrono::seconds(g_playSeconds));
        timer.Kill();
        StopWatching();
    }
    state.SetLabel("empty callback, no engine");
    SetFigures(state);
}

// Whether the synthesizer (device 1, selected) opens with the current settings.
bool SynthOpens() {
    VKT_MidiInOut::SelectSingleMidiOutDevice(1);
    VKT_UserOf_MidiInOut user;
    return VKT_MidiInOut::IsMidiOutDeviceOpen(1);
}

void BM_TimerLateness(benchmark::State& state, Output output) {
    plat::TestProfileFolder profile;
    plat::ScriptedMessageBoxes boxes;
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/dense.MID";
    if (!vkt_test::WriteFile(path, DenseFixture(g_playSeconds + 1))) {
        state.SkipWithError("the fixture could not be written");
        return;
    }
    std::optional<plat::RecordingMidiOut> recording;
    if (output == Output::Recording) {
        recording.emplace();
        state.SetLabel("recording back-end");
    } else {
        if (plat::FindSoundFont().empty()) {
            state.SkipWithError("no General MIDI SoundFont");
            return;
        }
        plat::SoftwareSynthSettings settings = plat::SoftwareSynthSettingsFromEnvironment();
        settings.audioDriver = "alsa"; // the default PCM is the null PCM (see main)
        plat::ConfigureSoftwareSynth(settings);
        VKT_MidiInOut::init(plat::NullHWND);
        if (SynthOpens()) {
            state.SetLabel("FluidSynth, ALSA null PCM");
        } else {
            std::fprintf(stderr,
                         "ALSA's null PCM could not be opened; FluidSynth's file driver into /dev/null\n");
            settings.audioDriver = "file";
            settings.audioFile = "/dev/null";
            plat::ConfigureSoftwareSynth(settings);
            if (!SynthOpens()) {
                VKT_MidiInOut::VKTExitMidiOutDevices();
                state.SkipWithError("the software synthesizer does not open");
                return;
            }
            state.SetLabel("FluidSynth, file driver into /dev/null");
        }
        VKT_MidiInOut::VKTExitMidiOutDevices();
    }
    VKT_MidiInOut::init(plat::NullHWND);

    PlayOutcome outcome;
    for (auto _ : state) {
        outcome = PlayWatched(path, recording ? &*recording : nullptr);
        if (outcome.error != nullptr) {
            break;
        }
    }
    VKT_MidiInOut::VKTExitMidiOutDevices();
    if (outcome.error != nullptr) {
        state.SkipWithError(outcome.error);
        return;
    }
    SetFigures(state);
    state.counters["underflows"] = outcome.underflows;
    state.counters["dropped_posts"] = outcome.droppedPosts;
    if (recording) {
        state.counters["messages"] = static_cast<double>(outcome.messages);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (!TakePlaySeconds(&argc, argv)) {
        std::fprintf(stderr, "--play_seconds takes a whole number of seconds from 1 to 3600\n");
        return 2;
    }
    // ALSA's default PCM becomes the null PCM: ALSA reads ~/.asoundrc at its first use, and HOME
    // points at a folder of this run before anything uses ALSA.
    QTemporaryDir home;
    { std::ofstream(home.path().toStdString() + "/.asoundrc") << "pcm.!default { type null }\n"; }
    setenv("HOME", home.path().toLocal8Bit().constData(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    QApplication qt(qtArgc, argv);
    VKT_FillStringTable();
    VKTVeltrinoApp app;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    benchmark::RegisterBenchmark("BM_TimerLateness/timer_alone", BM_TimerAlone)
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kSecond);
    for (const auto& [name, output] : {std::pair{"BM_TimerLateness/recording", Output::Recording},
                                       std::pair{"BM_TimerLateness/synth_null_pcm", Output::Synth}}) {
        benchmark::RegisterBenchmark(name, BM_TimerLateness, output)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kSecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
