// The timer callback's cost, two ways.
//
// BM_TimerCallbackTick: one real tick of the callback with 32 entries due (16 channels, a note on
// and a note off each), sent through the recording back-end to one open device, ticks back to back
// with warm caches and no play thread (every post is dropped): nanoseconds per callback. The ring
// is refilled, and the recording emptied, outside the timed part.
//
// BM_TimerCallbackAtRealDeadlines: the callback as a play meets it. A dense piece (16 channels of
// 32nd notes at 300 crotchets a minute: 6.4 messages a tick, so about 13 posts a tick with the
// notes' reports and the progress report) plays through the whole engine into the recording
// back-end: the document, the real play thread taking the posts and relaying them to the
// document, the real 5 ms timer. Its figures are the callback's duration at those deadlines
// (median, 99th percentile, maximum, in microseconds), watched as TimerWatch.h says. Twice: into
// the recording back-end, and into the software synthesizer rendering through ALSA's null PCM (or,
// when that cannot be opened, through FluidSynth's file driver into /dev/null; the label says
// which).
//
//   build-rel/bench/bench_timer_callback [--play_seconds=10] [benchmark flags]
#include "TimerWatch.h"

#include "app/VKTVeltrinoApp.h"
#include "midi/MidiConstants.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/sound/SoftwareSynth.h"
#include "platform/sound/TestMidiOut.h"
#include "playback/MidiInOut.h"
#include "playback/OutBuff.h"
#include "playback/TimerCallback.h"
#include "playback/VKTVeltrinoThread.h"
#include "playback/VKT_AllowedMidiEvents.h"
#include "resources/VKTStringTable.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

using namespace timerwatch;

namespace {

constexpr int kDuePerTick = 32;

void BM_TimerCallbackTick(benchmark::State& state) {
    plat::TestProfileFolder profile;
    plat::ScriptedMessageBoxes boxes;
    plat::RecordingMidiOut recording;
    VKT_MidiInOut::init(plat::NullHWND);
    VKT_MidiInOut::SetMidiOutDeviceSelectedForUse(1, true);
    {
        VKT_UserOf_MidiInOut user;
        VKTVeltrinoThread thread;
        bool used[16];
        for (bool& u : used) {
            u = true;
        }
        thread.VKT_InitPlaySettings(16, plat::NullHWND, plat::NullHWND, used);
        std::int32_t lockId = 0;
        if (!VKTTimerCallback::VKT_Lock(&lockId)) {
            state.SkipWithError("the callback's state is taken");
            return;
        }
        VKTCircularBufferInfo ring;
        ring.VKTAllocCircularBuffer();
        VKT_AllowedMidiEvents allowed;
        VKT_OneTickInfo info;
        VKTTimerCallback::Init(lockId, nullptr, 1000, &ring, &allowed, &info);
        VKTTimerCallback::Set_File_qn_per_minute(lockId, 120); // 10 dt a tick
        VKTTimerCallback::Set_RelativeTempo(lockId, 100);
        VKTTimerCallback::PlayAtAndLockToThisTempoUsPerQn(kDefaultUsPerQn);
        VKTTimerCallback::VKTSetVeltrinoThread(&thread);
        std::int64_t tick = 0;
        auto fill = [&] {
            while (ring.VKTGetNFreeEntries() >= kDuePerTick) {
                ++tick;
                for (int ch = 0; ch < 16; ++ch) {
                    const auto status = static_cast<std::uint32_t>(ch);
                    ring.VKTPutEntry({static_cast<std::int32_t>(tick * 10), 0x003C80u | status, ch, 0, 0});
                    ring.VKTPutEntry({static_cast<std::int32_t>(tick * 10), 0x403C90u | status, ch, 0, 0});
                }
            }
        };
        fill();
        for (auto _ : state) {
            VKTTimerCallback::TimerCallback(0, 0, 1, 0, 0);
            if (ring.VKTGetNUsedEntries() < 2 * kDuePerTick) {
                state.PauseTiming();
                fill();
                recording.Clear();
                state.ResumeTiming();
            }
        }
        state.counters["underflows"] = VKTTimerCallback::VKTGetNUnderflows();
        VKTTimerCallback::VKTSetVeltrinoThread(nullptr);
        VKTTimerCallback::VKT_Unlock(&lockId);
    }
    VKT_MidiInOut::VKTExitMidiOutDevices();
    state.SetLabel("back to back, no play thread");
}
BENCHMARK(BM_TimerCallbackTick);

enum class Output { Recording, Synth };

// Whether the synthesizer (device 1, selected) opens with the current settings.
bool SynthOpens() {
    VKT_MidiInOut::SelectSingleMidiOutDevice(1);
    VKT_UserOf_MidiInOut user;
    return VKT_MidiInOut::IsMidiOutDeviceOpen(1);
}

// Sets the synthesizer up on ALSA's null PCM, else on the file driver into /dev/null; the label
// says which. False when neither opens.
bool SetUpSynth(benchmark::State& state) {
    plat::SoftwareSynthSettings settings = plat::SoftwareSynthSettingsFromEnvironment();
    settings.audioDriver = "alsa"; // the default PCM is the null PCM (see main)
    plat::ConfigureSoftwareSynth(settings);
    VKT_MidiInOut::init(plat::NullHWND);
    if (SynthOpens()) {
        state.SetLabel("FluidSynth on ALSA's null PCM, real play thread, real 5 ms timer");
    } else {
        std::fprintf(stderr,
                     "ALSA's null PCM could not be opened; FluidSynth's file driver into /dev/null\n");
        settings.audioDriver = "file";
        settings.audioFile = "/dev/null";
        plat::ConfigureSoftwareSynth(settings);
        if (!SynthOpens()) {
            VKT_MidiInOut::VKTExitMidiOutDevices();
            return false;
        }
        state.SetLabel("FluidSynth's file driver into /dev/null, real play thread, real 5 ms timer");
    }
    VKT_MidiInOut::VKTExitMidiOutDevices();
    return true;
}

void BM_TimerCallbackAtRealDeadlines(benchmark::State& state, Output output) {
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
        state.SetLabel("recording back-end, real play thread, real 5 ms timer");
    } else {
        if (plat::FindSoundFont().empty()) {
            state.SkipWithError("no General MIDI SoundFont");
            return;
        }
        if (!SetUpSynth(state)) {
            state.SkipWithError("the software synthesizer does not open");
            return;
        }
    }
    VKT_MidiInOut::init(plat::NullHWND);
    const std::uint64_t refusedBefore = plat::SoftwareSynthRefusedMessages();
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
    // Messages the synthesizer's ring had no room for, counted like the output ring's underflows.
    state.counters["synth_refused"] =
        static_cast<double>(plat::SoftwareSynthRefusedMessages() - refusedBefore);
    if (recording) {
        const double callbacks = state.counters["callbacks"];
        state.counters["messages_per_tick"] =
            callbacks > 0 ? static_cast<double>(outcome.messages) / callbacks : 0;
    }
}

} // namespace

int main(int argc, char** argv) {
    g_playSeconds = 10;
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
    for (const auto& [name, output] :
         {std::pair{"BM_TimerCallbackAtRealDeadlines/recording", Output::Recording},
          std::pair{"BM_TimerCallbackAtRealDeadlines/synth", Output::Synth}}) {
        benchmark::RegisterBenchmark(name, BM_TimerCallbackAtRealDeadlines, output)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kSecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
