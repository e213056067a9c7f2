// Shared set-up for the timer-callback tests: the recording back-end with device 1 (recorded as
// system device 0) open for playing, a play thread object that is never started (the callback
// only calls its routines), the callback's lock, a 500-entry ring, the manual timer, and a
// stepping loop that tops the ring up from a list of entries as the play thread would.
#pragma once

#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/messages/MultimediaTimer.h"
#include "platform/messages/TestMultimediaTimer.h"
#include "platform/sound/TestMidiOut.h"
#include "playback/MidiInOut.h"
#include "playback/OutBuff.h"
#include "playback/TimerCallback.h"
#include "playback/VKTVeltrinoThread.h"
#include "playback/VKT_AllowedMidiEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace playbacktest {

using Rec = plat::RecordedMidiOut;

inline VKTMidiOutEvent Short(std::int32_t dt, std::uint32_t value, std::int32_t track = 0) {
    return {dt, value & 0x00FFFFFF, track, 0, 0};
}
inline VKTMidiOutEvent Tempo(std::int32_t dt, std::uint32_t usPerQn) {
    return {dt, (VKTMIDIOUTEVENT_TEMPO << 24) | (usPerQn & 0x00FFFFFF), 0, 0, 0};
}
inline VKTMidiOutEvent End(std::int32_t dt) {
    VKTMidiOutEvent e = VKTEndOfPieceMidiOutEvent();
    e.dtFromStart = dt;
    return e;
}
inline VKTMidiOutEvent Sysex(std::int32_t dt, std::uint32_t offset, std::uint32_t length) {
    return {dt, VKTMIDIOUTEVENT_SYSEX << 24, 0, offset, length};
}

// One message a device got, with the tick (1 = the first callback) that sent it.
struct Sent {
    int tick;
    Rec message;
    bool operator==(const Sent&) const = default;
};
inline void PrintTo(const Sent& s, std::ostream* out) {
    *out << "tick " << s.tick << ": ";
    plat::PrintTo(s.message, out);
}
inline Sent At(int tick, std::uint32_t shortMessage) {
    return {tick, Rec::Short(0, shortMessage)};
}

class CallbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        VKT_MidiInOut::init(plat::NullHWND);
        VKT_MidiInOut::SetMidiOutDeviceSelectedForUse(1, true);
        user_ = std::make_unique<VKT_UserOf_MidiInOut>();
        ASSERT_TRUE(VKT_MidiInOut::VKT_AreSelectedMidiOutDevicesOpenForPlaying());
        recording_.Clear();
        bool used[16];
        for (bool& u : used) {
            u = true;
        }
        thread_.VKT_InitPlaySettings(2, plat::NullHWND, plat::NullHWND, used);
        ASSERT_TRUE(VKTTimerCallback::VKT_Lock(&lockId_));
        ASSERT_EQ(ring_.VKTAllocCircularBuffer(), VKT_CIRCULARBUFFER_NENTRIES);
        VKTTimerCallback::VKTSetVeltrinoThread(&thread_);
    }
    void TearDown() override {
        timer_.Kill();
        if (VKTTimerCallback::VKTGetVeltrinoThread() != nullptr) {
            VKTTimerCallback::VKTSetVeltrinoThread(nullptr);
        }
        if (lockId_ != 0) {
            VKTTimerCallback::VKT_Unlock(&lockId_);
        }
        user_.reset();
        VKT_MidiInOut::VKTExitMidiOutDevices();
    }

    // The start sequence's calls: the file at 120 qpm, played locked at `playUsPerQn`, then the
    // relative tempo and the lock as given. division in dt per quarter note.
    void Start(std::int16_t division, int relativeTempo, int playUsPerQn = 500000, bool tempoLocked = false,
               plat::Thread* postTarget = nullptr) {
        VKTTimerCallback::Init(lockId_, postTarget, division, &ring_, &allowed_, &oneTick_);
        VKTTimerCallback::Set_File_qn_per_minute(lockId_, 120);
        VKTTimerCallback::Set_RelativeTempo(lockId_, 100);
        VKTTimerCallback::PlayAtAndLockToThisTempoUsPerQn(playUsPerQn);
        VKTTimerCallback::SetTranspose(lockId_, 0);
        VKTTimerCallback::Set_RelativeTempo(lockId_, relativeTempo);
        VKTTimerCallback::Set_TempoLocked(tempoLocked);
    }

    // The producer's side: puts entries until the ring is full or the list is done.
    void TopUp() {
        while (next_ < entries_.size() && !ring_.VKTIsFull()) {
            ring_.VKTPutEntry(entries_[next_++]);
        }
    }

    // Fills the ring from `entries`, starts the manual timer and fires it nTicks times; after
    // each tick takes what the devices got and, when the callback asked, tops the ring up.
    std::vector<Sent> Play(std::vector<VKTMidiOutEvent> entries, int nTicks) {
        entries_ = std::move(entries);
        next_ = 0;
        TopUp();
        EXPECT_TRUE(timer_.Start(5, VKTTimerCallback::MultimediaTimerEntry, nullptr));
        std::vector<Sent> sent;
        for (int tick = 1; tick <= nTicks; ++tick) {
            manual_->Fire(1);
            for (auto& m : recording_.Take()) {
                sent.push_back({tick, m});
            }
            if (VKTTimerCallback::VKTTakeTopUpRequest()) {
                TopUp();
            }
        }
        return sent;
    }

    plat::TestProfileFolder profile_;
    // Death tests drop it, so that the failed check's box text reaches stderr.
    std::unique_ptr<plat::ScriptedMessageBoxes> boxes_ = std::make_unique<plat::ScriptedMessageBoxes>();
    plat::RecordingMidiOut recording_;
    // A real-timer test resets it in its constructor: the timer then runs on its own thread.
    std::unique_ptr<plat::ManualMultimediaTimers> manual_ = std::make_unique<plat::ManualMultimediaTimers>();
    plat::MultimediaTimer timer_;
    std::unique_ptr<VKT_UserOf_MidiInOut> user_;
    VKTVeltrinoThread thread_;
    std::int32_t lockId_ = 0;
    VKTCircularBufferInfo ring_;
    VKT_AllowedMidiEvents allowed_;
    VKT_OneTickInfo oneTick_;
    std::vector<VKTMidiOutEvent> entries_;
    std::size_t next_ = 0;
};

} // namespace playbacktest
