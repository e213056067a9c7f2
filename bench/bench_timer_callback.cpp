// One real tick of the timer callback with 32 entries due (16 channels, a note on and a note off
// each), sent through the recording back-end to one open device: nanoseconds per callback. The
// ring is refilled, and the recording emptied, outside the timed part.
#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/sound/TestMidiOut.h"
#include "playback/MidiInOut.h"
#include "playback/OutBuff.h"
#include "playback/TimerCallback.h"
#include "playback/VKTVeltrinoThread.h"
#include "playback/VKT_AllowedMidiEvents.h"

#include <benchmark/benchmark.h>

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
        VKTTimerCallback::VKT_Lock(&lockId);
        VKTCircularBufferInfo ring;
        ring.VKTAllocCircularBuffer();
        VKT_AllowedMidiEvents allowed;
        VKT_OneTickInfo info;
        VKTTimerCallback::Init(lockId, nullptr, 1000, &ring, &allowed, &info);
        VKTTimerCallback::Set_File_qn_per_minute(lockId, 120); // 10 dt a tick
        VKTTimerCallback::Set_RelativeTempo(lockId, 100);
        VKTTimerCallback::PlayAtAndLockToThisTempoUsPerQn(500000);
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
}
BENCHMARK(BM_TimerCallbackTick);

} // namespace

BENCHMARK_MAIN();
