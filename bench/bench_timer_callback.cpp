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
// (median, 99th percentile, maximum, in microseconds), watched as TimerWatch.h says.
//
//   build-rel/bench/bench_timer_callback [--play_seconds=10] [benchmark flags]
#include "TimerWatch.h"

#include "app/VKTVeltrinoApp.h"
#include "midi/MidiConstants.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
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

#include <cstdio>
#include <cstdlib>
#include <string>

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

void BM_TimerCallbackAtRealDeadlines(benchmark::State& state) {
    plat::TestProfileFolder profile;
    plat::ScriptedMessageBoxes boxes;
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/dense.MID";
    if (!vkt_test::WriteFile(path, DenseFixture(g_playSeconds + 1))) {
        state.SkipWithError("the fixture could not be written");
        return;
    }
    plat::RecordingMidiOut recording;
    VKT_MidiInOut::init(plat::NullHWND);
    PlayOutcome outcome;
    for (auto _ : state) {
        outcome = PlayWatched(path, &recording);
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
    const double callbacks = state.counters["callbacks"];
    state.counters["messages_per_tick"] =
        callbacks > 0 ? static_cast<double>(outcome.messages) / callbacks : 0;
    state.counters["underflows"] = outcome.underflows;
    state.counters["dropped_posts"] = outcome.droppedPosts;
    state.SetLabel("recording back-end, real play thread, real 5 ms timer");
}

} // namespace

int main(int argc, char** argv) {
    g_playSeconds = 10;
    if (!TakePlaySeconds(&argc, argv)) {
        std::fprintf(stderr, "--play_seconds takes a whole number of seconds from 1 to 3600\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    QApplication qt(qtArgc, argv);
    VKT_FillStringTable();
    VKTVeltrinoApp app;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    benchmark::RegisterBenchmark("BM_TimerCallbackAtRealDeadlines", BM_TimerCallbackAtRealDeadlines)
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kSecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
