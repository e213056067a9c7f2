// A tick whose entries outnumber the ring, stepped through the recording back-end with the manual
// timer, while the producer tops the ring up inside the tick as soon as the callback asks (the
// play thread waking during the call): the ring runs dry in a call that has already had its top-up.
// The empty ring asks again, the tick keeps its position until all its entries are out, and the
// notes after it go on the ticks their times give.
#include "PlaybackHarness.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace playbacktest;

namespace {

constexpr int kTracks = 20;
constexpr int kControllersPerTrack = 60;
constexpr int kNotesPerTrack = 3;

struct Fixture {
    std::vector<VKTMidiOutEvent> entries; // in the merge's order
    std::vector<Sent> noteOns;            // each with its tick
    int endTick = 0;
};

// 20 tracks with 60 controllers each at dt 0 (1200 entries, the ring holds 499), then notes.
// Division 100 at 500000 us per quarter note: 1 dt a tick, so dt d is due on tick d + 1.
Fixture TwentyTracksOfControllers() {
    Fixture f;
    std::vector<VKTMidiOutEvent> events;
    for (int t = 0; t < kTracks; ++t) {
        const auto channel = static_cast<std::uint32_t>(t % 16);
        for (int c = 0; c < kControllersPerTrack; ++c) {
            // Controllers 16 to 75: none the engine takes over or the reader skips.
            events.push_back(
                Short(0, (0xB0u | channel) | (static_cast<std::uint32_t>(16 + c) << 8) | (64u << 16), t));
        }
        for (int n = 0; n < kNotesPerTrack; ++n) {
            const std::int32_t on = 10 + 20 * n + t;
            const std::uint32_t key = static_cast<std::uint32_t>(40 + t);
            events.push_back(Short(on, (0x90u | channel) | (key << 8) | (100u << 16), t));
            events.push_back(Short(on + 10, (0x80u | channel) | (key << 8), t));
        }
    }
    // The merge: time order, the lower track first on equal times, each track's own order kept.
    std::stable_sort(events.begin(), events.end(), [](const VKTMidiOutEvent& a, const VKTMidiOutEvent& b) {
        return a.dtFromStart != b.dtFromStart ? a.dtFromStart < b.dtFromStart : a.DocTrackN < b.DocTrackN;
    });
    std::int32_t last = 0;
    for (const VKTMidiOutEvent& e : events) {
        if ((e.Value & 0xF0) == 0x90) {
            f.noteOns.push_back(At(e.dtFromStart + 1, e.Value));
        }
        last = std::max(last, e.dtFromStart);
    }
    // The harness's play thread has two document tracks: the entries name one of them.
    for (VKTMidiOutEvent& e : events) {
        e.DocTrackN %= 2;
    }
    f.entries = std::move(events);
    f.entries.push_back(End(last));
    f.endTick = last + 1;
    return f;
}

class CallbackStall : public CallbackTest {
protected:
    // The producer inside the tick: after each message a device gets, a pending request is served.
    static void TopUpInsideTheTick(void* self) {
        if (VKTTimerCallback::VKTTakeTopUpRequest()) {
            static_cast<CallbackStall*>(self)->TopUp();
            static_cast<CallbackStall*>(self)->topUpsInsideTicks_++;
        }
    }
    int topUpsInsideTicks_ = 0;
};

TEST_F(CallbackStall, ATickOfMoreEntriesThanTheRingPlaysOutAndThePieceEnds) {
    const Fixture f = TwentyTracksOfControllers();
    ASSERT_GT(f.entries.size(), 2u * VKT_CIRCULARBUFFER_NENTRIES);
    Start(100, 100);
    recording_.SetAfterMessageHook(&CallbackStall::TopUpInsideTheTick, this);
    // As Play, watching the progress record's underflow count tick by tick.
    entries_ = f.entries;
    next_ = 0;
    TopUp();
    ASSERT_TRUE(timer_.Start(5, VKTTimerCallback::MultimediaTimerEntry, nullptr));
    std::vector<Sent> noteOns;
    std::vector<int> underflowTicks;
    std::int32_t underflows = 0;
    int tick = 0;
    while (!VKTTimerCallback::VKTHasHitEndOfPiece() && tick < f.endTick + 100) {
        ++tick;
        manual_->Fire(1);
        for (auto& m : recording_.Take()) {
            if (m.kind == Rec::Kind::Short && (m.value & 0xF0) == 0x90) {
                noteOns.push_back({tick, m});
            }
        }
        if (oneTick_.NUnderflows.load() != underflows) {
            EXPECT_EQ(oneTick_.NUnderflows.load(), underflows + 1) << "tick " << tick;
            underflows = oneTick_.NUnderflows.load();
            underflowTicks.push_back(tick);
        }
        // The play thread's top-up on the wake-up after the tick.
        if (VKTTimerCallback::VKTTakeTopUpRequest()) {
            TopUp();
        }
    }
    recording_.SetAfterMessageHook(nullptr, nullptr);
    EXPECT_GT(topUpsInsideTicks_, 0);
    // The piece reached its end on its own tick: no tick was lost to the underflows.
    EXPECT_TRUE(VKTTimerCallback::VKTHasHitEndOfPiece());
    EXPECT_EQ(tick, f.endTick);
    // Every note went out, each on the tick its time gives.
    EXPECT_EQ(noteOns, f.noteOns);
    // Each underflow is counted, in the tick's progress record too, and none lasted: the ring had
    // entries again on the next tick.
    EXPECT_GE(underflows, 1);
    EXPECT_EQ(VKTTimerCallback::VKTGetNUnderflows(), underflows);
    EXPECT_EQ(VKTTimerCallback::VKTGetNLastingUnderflows(), 0);
    for (int t : underflowTicks) {
        EXPECT_LE(t, 3) << "an underflow after the controllers' tick";
    }
}

// With no producer at all after the first fill, an empty ring asks on every tick and the position
// stands: the request is not lost when the callback has already asked once in the tick.
TEST_F(CallbackStall, AnEmptyRingAsksForATopUpOnEveryTick) {
    const Fixture f = TwentyTracksOfControllers();
    Start(100, 100);
    entries_ = f.entries;
    next_ = 0;
    TopUp();
    ASSERT_TRUE(timer_.Start(5, VKTTimerCallback::MultimediaTimerEntry, nullptr));
    for (int tick = 1; tick <= 5; ++tick) {
        manual_->Fire(1);
        EXPECT_TRUE(VKTTimerCallback::VKTTakeTopUpRequest()) << "tick " << tick;
        EXPECT_EQ(VKTTimerCallback::VKTGetNUnderflows(), tick);
        EXPECT_DOUBLE_EQ(VKTTimerCallback::VKTGetPlayPosition(), 0.0);
    }
    EXPECT_EQ(VKTTimerCallback::VKTGetNLastingUnderflows(), 4);
    // A top-up now: the next tick makes up one tick (the four the ring stayed empty are lost) and
    // sends what the ring holds of dt 0.
    TopUp();
    manual_->Fire(1);
    EXPECT_DOUBLE_EQ(VKTTimerCallback::VKTGetPlayPosition(), 1.0);
    EXPECT_EQ(ring_.VKTGetNGets(), 2u * (VKT_CIRCULARBUFFER_NENTRIES - 1));
}

} // namespace
