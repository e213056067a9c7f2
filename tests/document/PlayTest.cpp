// Playing a document through the whole engine: the recording back-end, the manual timer fired by
// the test, and the play thread drained after each tick (each tick's progress report reaches the
// document only after the play thread has handled everything the tick posted before it).
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_MessageRouter.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/messages/Messages.h"
#include "platform/messages/TestMultimediaTimer.h"
#include "platform/sound/SoftwareSynth.h"
#include "platform/sound/TestMidiOut.h"
#include "playback/MidiInOut.h"
#include "playback/TimerCallback.h"
#include "playback/VKTVeltrinoThread.h"
#include "support/DocumentFixtures.h"
#include "support/GuiTestKit.h"
#include "support/WavFile.h"
#include "support/program/DocumentTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <tuple>

using namespace vkt_test;
using plat::RecordedMidiOut;
using Rec = RecordedMidiOut;

namespace {

// Records the broadcasts the document makes to its listeners.
class Listener : public VKT_MessageRouter {
public:
    struct Got {
        plat::UINT message;
        plat::WPARAM wParam;
        plat::LPARAM lParam;
        bool operator==(const Got&) const = default;
    };
    explicit Listener(VKTVeltrinoDoc* doc) {
        for (plat::UINT m : {VKT_STARTINGTOPLAY_DN, VKT_STOPPINGPLAYING_DN, VKT_SETPLAYPOSITION_DN,
                             VKT_TIMERCALLBACK_ONETICK_DN, VKT_BEINGPLAYEDAT_USPERQN_DN}) {
            doc->VKT_RegisterForMessage(m, this);
        }
    }
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override {
        got.push_back({message, wParam, lParam});
        return 0;
    }
    int Count(plat::UINT message) const {
        int n = 0;
        for (const Got& g : got) {
            n += g.message == message ? 1 : 0;
        }
        return n;
    }
    std::vector<Got> Take() {
        std::vector<Got> out;
        out.swap(got);
        return out;
    }
    std::vector<Got> got;
};

struct Sent {
    int tick; // 1-based number of the timer tick; 0 for the start and -1 for the stop
    Rec message;
    bool operator==(const Sent&) const = default;
};
void PrintTo(const Sent& s, std::ostream* out) {
    *out << "tick " << s.tick << ": ";
    plat::PrintTo(s.message, out);
}

// Device 1 of the recording back-end ("Recording Synth", system device 0) is selected.
class SteppedPlayThreads : public ::testing::Test {
protected:
    void SetUp() override {
        VKT_MidiInOut::init(plat::NullHWND);
        VKT_MidiInOut::SelectSingleMidiOutDevice(1);
    }
    void TearDown() override { VKT_MidiInOut::VKTExitMidiOutDevices(); }

    std::unique_ptr<VKTVeltrinoDoc> Open(const Bytes& bytes, const std::string& name = "piece.MID") {
        auto doc = NewDocument();
        EXPECT_TRUE(doc->OnOpenDocument(env_.Write(name, bytes)));
        plat::ProcessPostedMessages();
        return doc;
    }
    // Starts and waits until the play thread runs the timer; the start's messages are tick 0.
    bool Start(VKTVeltrinoDoc& doc) {
        const bool started = doc.VKT_StartPlaying();
        if (started) {
            guitest::RunPostedUntil([&] { return timers_.Running() == 1; });
        }
        Collect(0);
        return started;
    }
    void Collect(int tick) {
        for (Rec& r : recording_.Take()) {
            sent_.push_back({tick, std::move(r)});
        }
    }
    // One timer tick, then the play thread and the GUI queue drained.
    void Tick(VKTVeltrinoDoc& doc, Listener& listener) {
        ++tick_;
        const int before = listener.Count(VKT_TIMERCALLBACK_ONETICK_DN);
        timers_.Fire(1);
        guitest::RunPostedUntil([&] {
            return listener.Count(VKT_TIMERCALLBACK_ONETICK_DN) > before ||
                   !doc.VKT_IsDocumentBeingPlayedNow();
        });
        if (VKTTimerCallback::VKTHasHitEndOfPiece()) {
            guitest::RunPostedUntil([&] { return !doc.VKT_IsDocumentBeingPlayedNow(); });
        }
        Collect(tick_);
    }

    plat::TestProfileFolder profile_;
    plat::ScriptedMessageBoxes boxes_;
    plat::RecordingMidiOut recording_;
    plat::ManualMultimediaTimers timers_;
    DocumentEnvironment env_;
    std::vector<Sent> sent_;
    int tick_ = 0;
};

constexpr plat::DWORD Short(int status, int d1, int d2 = 0) {
    return static_cast<plat::DWORD>(status | (d1 << 8) | (d2 << 16));
}

// 600 notes alternate on and off every tick on channel 1 after a program change and a pan
// controller, so the piece has more entries than the ring holds; the conductor track's end at
// 700 is the end of the piece. Division 100 at 500000 us per quarter note: one dt per tick.
Bytes LongPiece() {
    TrackBuilder conductor;
    conductor.TimeSignature(0, 4, 2).Tempo(0, 500000).EndOfTrack(700);
    TrackBuilder notes;
    notes.Event(0, {0xC0, 5}).Event(0, {0xB0, 10, 64});
    for (int i = 0; i < 300; ++i) {
        notes.NoteOn(i == 0 ? 0 : 1, 0, 60, 100).NoteOff(1, 0, 60, 0);
    }
    notes.EndOfTrack(0);
    return SmfBuilder(1, 100).Track(conductor).Track(notes).Build();
}

[[maybe_unused]] std::vector<Sent> StartMessages(int device) {
    std::vector<Sent> out = {{0, Rec::Opened(device)}};
    for (int ch = 0; ch < 16; ++ch) {
        out.push_back({0, Rec::Short(device, Short(0xC0 + ch, 0))});
    }
    out.push_back({0, Rec::Short(device, Short(0xB0, 7, 96))}); // channel 1 is the one in use
    return out;
}

[[maybe_unused]] std::vector<Sent> StopMessages(int tick, int device) {
    std::vector<Sent> out;
    for (int ch = 0; ch < 16; ++ch) {
        for (int controller : {123, 120, 0, 32, 121}) {
            out.push_back({tick, Rec::Short(device, Short(0xB0 + ch, controller))});
        }
    }
    out.push_back({tick, Rec::Reset(device)});
    out.push_back({tick, Rec::Reset(device)}); // the close's reset
    out.push_back({tick, Rec::Closed(device)});
    return out;
}

// The whole piece, tick by tick, more entries than the ring holds: the start, every note on the
// tick its dt gives, the end of the piece, and at the stop all notes off, the reset and the close.
TEST_F(SteppedPlayThreads, APieceLongerThanTheRingPlaysOutTickByTick) {
    auto doc = Open(LongPiece());
    Listener listener(doc.get());
    ASSERT_TRUE(Start(*doc));
    EXPECT_TRUE(doc->VKT_IsDocumentBeingPlayedNow());
    for (int i = 0; i < 800 && doc->VKT_IsDocumentBeingPlayedNow(); ++i) {
        Tick(*doc, listener);
    }
    EXPECT_EQ(tick_, 701);
    std::vector<Sent> expected = {{0, Rec::Opened(0)}, {0, Rec::Reset(0)}};
    for (int ch = 0; ch < 16; ++ch) {
        expected.push_back({0, Rec::Short(0, Short(0xC0 + ch, 0))});
    }
    expected.push_back({0, Rec::Short(0, Short(0xB0, 7, 96))}); // channel 1 is the one in use
    expected.push_back({1, Rec::Short(0, Short(0xC0, 5))});
    expected.push_back({1, Rec::Short(0, Short(0xB0, 10, 64))});
    for (int i = 0; i < 300; ++i) {
        expected.push_back({2 * i + 1, Rec::Short(0, Short(0x90, 60, 100))});
        expected.push_back({2 * i + 2, Rec::Short(0, Short(0x80, 60, 0))});
    }
    for (const Sent& s : StopMessages(701, 0)) {
        expected.push_back(s);
    }
    EXPECT_EQ(sent_, expected);
    EXPECT_EQ(listener.Count(VKT_TIMERCALLBACK_ONETICK_DN), 701);
    EXPECT_EQ(listener.Count(VKT_STARTINGTOPLAY_DN), 1);
    ASSERT_EQ(listener.Count(VKT_STOPPINGPLAYING_DN), 1);
    EXPECT_EQ(listener.got.back(), (Listener::Got{VKT_STOPPINGPLAYING_DN, 0, 0}));
    EXPECT_EQ(VKTTimerCallback::VKTGetNUnderflows(), 0);
    // Idle again, at the position where playback stopped.
    EXPECT_FALSE(VKTVeltrinoDoc::VKTWeArePlayingNow());
    EXPECT_EQ(doc->VKTGetTimerCallbackLockId(), 0);
    EXPECT_EQ(doc->VKTGetpVKTVeltrinoThread(), nullptr);
    EXPECT_EQ(doc->VKTGetPlayPositionInfo().dtFromStart, 700);
    EXPECT_EQ(VKT_UserOf_MidiInOut::GetUserCount(), 0);
    // Nothing more reaches the device.
    timers_.Fire(5);
    plat::ProcessPostedMessages();
    EXPECT_EQ(recording_.Count(), 0u);
}

// Starting at tick 45 fast-forwards through the controller, program change and sysex on the
// way (sent at once, notes dropped) and then plays on from dt 45.
TEST_F(SteppedPlayThreads, AStartInsideThePieceFastForwardsSendingWhatItMeets) {
    TrackBuilder t;
    t.NoteOn(0, 0, 60, 90)
        .Event(10, {0xB0, 1, 20})
        .Event(10, {0xC0, 7})
        .Sysex(10, {0x7D, 1, 2, 0xF7})
        .NoteOff(10, 0, 60)
        .NoteOn(10, 0, 62, 80)
        .NoteOff(10, 0, 62)
        .EndOfTrack(40);
    auto doc = Open(SmfBuilder(0, 100).Track(t).Build());
    Listener listener(doc.get());
    doc->VKT_SetPlayPosition(VKT_PlayPositionSource_TimerTicks, 45);
    ASSERT_TRUE(Start(*doc));
    while (doc->VKT_IsDocumentBeingPlayedNow() && tick_ < 200) {
        Tick(*doc, listener);
    }
    std::vector<Sent> expected = {{0, Rec::Opened(0)}, {0, Rec::Reset(0)}};
    for (int ch = 0; ch < 16; ++ch) {
        expected.push_back({0, Rec::Short(0, Short(0xC0 + ch, 0))});
    }
    expected.push_back({0, Rec::Short(0, Short(0xB0, 7, 96))});
    expected.push_back({0, Rec::Short(0, Short(0xB0, 1, 20))});
    expected.push_back({0, Rec::Short(0, Short(0xC0, 7))});
    expected.push_back({0, Rec::Long(0, {0xF0, 0x7D, 1, 2, 0xF7})});
    expected.push_back({6, Rec::Short(0, Short(0x90, 62, 80))});
    expected.push_back({16, Rec::Short(0, Short(0x80, 62, 0))});
    for (const Sent& s : StopMessages(56, 0)) {
        expected.push_back(s);
    }
    EXPECT_EQ(sent_, expected);
}

// A header longer than its six fields: the play thread reads the track where the analysis found it.
TEST_F(SteppedPlayThreads, ALongerHeaderPlaysItsTrack) {
    auto doc = Open(DocumentFixture("header_length_8"));
    Listener listener(doc.get());
    ASSERT_TRUE(Start(*doc));
    while (doc->VKT_IsDocumentBeingPlayedNow() && tick_ < 100) {
        Tick(*doc, listener);
    }
    std::vector<Sent> expected = {{0, Rec::Opened(0)}, {0, Rec::Reset(0)}};
    for (int ch = 0; ch < 16; ++ch) {
        expected.push_back({0, Rec::Short(0, Short(0xC0 + ch, 0))});
    }
    expected.push_back({0, Rec::Short(0, Short(0xB2, 7, 96))}); // channel 3 is the one in use
    expected.push_back({1, Rec::Short(0, Short(0x92, 67, 90))});
    expected.push_back({11, Rec::Short(0, Short(0x82, 67, 0))});
    for (const Sent& s : StopMessages(11, 0)) {
        expected.push_back(s);
    }
    EXPECT_EQ(sent_, expected);
}

// A damaged file: a note-on whose velocity byte is 0x90, and a pan and a channel volume whose
// values are 0xFF, among good events. None of the three reaches the device (a device would take
// the byte for a status); every good event does, on its tick, the controller after them under the
// running status they leave; and no message sent has a byte of 0x80 or more after its status.
TEST_F(SteppedPlayThreads, ChannelEventsWithADataByteOf0x80OrMoreAreNeverSent) {
    TrackBuilder t;
    t.Event(0, {0xC0, 5})
        .NoteOn(0, 0, 60, 100)
        .Event(10, {0x90, 62, 0x90})
        .Event(0, {0xB0, 10, 0xFF})
        .Event(0, {0xB0, 7, 0xFF})
        .Event(0, {10, 64})
        .NoteOff(10, 0, 60)
        .NoteOn(0, 0, 64, 80)
        .NoteOff(10, 0, 64)
        .EndOfTrack(0);
    auto doc = Open(SmfBuilder(0, 100).Track(t).Build());
    Listener listener(doc.get());
    ASSERT_TRUE(Start(*doc));
    while (doc->VKT_IsDocumentBeingPlayedNow() && tick_ < 100) {
        Tick(*doc, listener);
    }
    std::vector<Sent> expected = {{0, Rec::Opened(0)}, {0, Rec::Reset(0)}};
    for (int ch = 0; ch < 16; ++ch) {
        expected.push_back({0, Rec::Short(0, Short(0xC0 + ch, 0))});
    }
    expected.push_back({0, Rec::Short(0, Short(0xB0, 7, 96))});
    expected.push_back({1, Rec::Short(0, Short(0xC0, 5))});
    expected.push_back({1, Rec::Short(0, Short(0x90, 60, 100))});
    expected.push_back({11, Rec::Short(0, Short(0xB0, 10, 64))});
    expected.push_back({21, Rec::Short(0, Short(0x80, 60, 0))});
    expected.push_back({21, Rec::Short(0, Short(0x90, 64, 80))});
    expected.push_back({31, Rec::Short(0, Short(0x80, 64, 0))});
    for (const Sent& s : StopMessages(31, 0)) {
        expected.push_back(s);
    }
    EXPECT_EQ(sent_, expected);
    for (const Sent& s : sent_) {
        if (s.message.kind == Rec::Kind::Short) {
            EXPECT_EQ(s.message.value & 0x808000u, 0u)
                << "tick " << s.tick << std::hex << ": 0x" << s.message.value;
        }
    }
    // The document's play went to its end as usual.
    EXPECT_EQ(doc->VKTGetPlayPositionInfo().dtFromStart, 30);
}

// Routers of no document hear the sysex master volume: the set-up hands the devices the
// controller's value (0x6000 with no controller), and even a fast-forward of 0 ticks reports the
// file's master volume met on the way (0x6000 when none).
TEST_F(SteppedPlayThreads, AStartReportsTheSysexMasterVolume) {
    class NoDocumentListener : public VKT_MessageRouter {
    public:
        NoDocumentListener() {
            VKT_RegisterForMessage(VKT_SYSEXVOLUMESETTING_UP, nullptr);
            VKT_RegisterForMessage(VKT_SYSEXVOLUMESETTING_INFILE_UP, nullptr);
        }
        plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override {
            got.push_back({message, wParam, lParam});
            return 0;
        }
        std::vector<Listener::Got> got;
    } sysex;
    auto doc = Open(LongPiece());
    ASSERT_TRUE(Start(*doc));
    plat::ProcessPostedMessages();
    EXPECT_EQ(sysex.got, (std::vector<Listener::Got>{{VKT_SYSEXVOLUMESETTING_UP, 0x6000, 0},
                                                     {VKT_SYSEXVOLUMESETTING_INFILE_UP, 0x6000, 0}}));
    doc->VKT_StopPlaying(false);
}

// The GUI thread busy for 600 ticks: everything the play thread posts waits in the GUI queue,
// which takes it all, and the document then sees every tick's report in order.
TEST_F(SteppedPlayThreads, ABusyGuiThreadLosesNoReport) {
    auto doc = Open(LongPiece());
    Listener listener(doc.get());
    ASSERT_TRUE(Start(*doc));
    for (int i = 0; i < 600; ++i) {
        timers_.Fire(1);
        // Time for the play thread to top up; the GUI queue is not run.
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    guitest::RunPostedUntil([&] { return listener.Count(VKT_TIMERCALLBACK_ONETICK_DN) == 600; });
    EXPECT_EQ(doc->VKTGetPlayPositionInfo().dtFromStart, 600);
    EXPECT_EQ(VKTTimerCallback::VKTGetNDroppedPosts(), 0);
    EXPECT_EQ(VKTTimerCallback::VKTGetNUnderflows(), 0);
    doc->VKT_StopPlaying(false);
}

// A skip while playing stops (to skip), moves the position and starts again from there.
TEST_F(SteppedPlayThreads, ASkipWhilePlayingStopsMovesAndStartsAgain) {
    auto doc = Open(LongPiece());
    Listener listener(doc.get());
    ASSERT_TRUE(Start(*doc));
    for (int i = 0; i < 300; ++i) {
        Tick(*doc, listener);
    }
    sent_.clear();
    listener.Take();
    doc->VKT_Button_SkipByNTicks(-1000);
    guitest::RunPostedUntil(
        [&] { return timers_.Running() == 1 && listener.Count(VKT_STARTINGTOPLAY_DN) == 1; });
    Collect(0);
    EXPECT_TRUE(doc->VKT_IsDocumentBeingPlayedNow());
    EXPECT_EQ(doc->VKTGetPlayPositionInfo().TimerTicksFromStart, 0);
    std::vector<Sent> expected = StopMessages(0, 0);
    for (const Sent& s : StartMessages(0)) {
        expected.push_back(s);
    }
    expected.insert(expected.end() - 17, Sent{0, Rec::Reset(0)}); // the open's reset
    // The document kept the file's program 5 on channel 1 from the first play.
    expected[expected.size() - 17] = Sent{0, Rec::Short(0, Short(0xC0, 5))};
    EXPECT_EQ(sent_, expected);
    const std::vector<Listener::Got> got = listener.Take();
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0], (Listener::Got{VKT_STOPPINGPLAYING_DN, 1, 0}));
    EXPECT_EQ(got[1].message, static_cast<plat::UINT>(VKT_SETPLAYPOSITION_DN));
    sent_.clear();
    tick_ = 0;
    Tick(*doc, listener);
    EXPECT_EQ(sent_, (std::vector<Sent>{{1, Rec::Short(0, Short(0xC0, 5))},
                                        {1, Rec::Short(0, Short(0xB0, 10, 64))},
                                        {1, Rec::Short(0, Short(0x90, 60, 100))}}));
    doc->VKT_StopPlaying(false);
}

// The analysis publishes bar 1 once the file is open.
TEST_F(SteppedPlayThreads, OpeningPublishesBarOne) {
    auto doc = Open(LongPiece());
    VKT_PlayPositionInfo p;
    ASSERT_TRUE(doc->VKTGetPublishedPlayPosition()->VKTGetConsistentCopy(&p));
    EXPECT_EQ(p.BarN, 1);
    EXPECT_EQ(p.dtFromStart, 0);
    EXPECT_EQ(p.TimerTicksFromStart, 0);
    EXPECT_EQ(p.TimeSignatureN, 0);
    EXPECT_GE(p.Stamp, 1);
}

// LongPiece: 4/4 at division 100, so bar 2 starts at dt 400; its length is 700 dt, 700 ticks, 2 bars.
struct PositionCase {
    const char* name;
    int source;
    int value;
    bool publishes;
    int bar, dt, ticks;
};
const PositionCase kPositionCases[] = {
    {"bar 0 is bar 1", VKT_PlayPositionSource_BarN, 0, true, 1, 0, 0},
    {"the current bar still publishes", VKT_PlayPositionSource_BarN, 1, true, 1, 0, 0},
    {"bar 2", VKT_PlayPositionSource_BarN, 2, true, 2, 400, 400},
    {"a bar beyond the piece is the last", VKT_PlayPositionSource_BarN, 9, true, 2, 400, 400},
    {"the current dt publishes nothing", VKT_PlayPositionSource_dtFromStart, 0, false, 1, 0, 0},
    {"dt inside bar 1", VKT_PlayPositionSource_dtFromStart, 250, true, 1, 250, 250},
    {"dt beyond the end is the end", VKT_PlayPositionSource_dtFromStart, 5000, true, 2, 700, 700},
    {"a negative dt is 0", VKT_PlayPositionSource_dtFromStart, -5, true, 1, 0, 0},
    {"the current ticks publish nothing", VKT_PlayPositionSource_TimerTicks, 0, false, 1, 0, 0},
    {"ticks inside bar 2", VKT_PlayPositionSource_TimerTicks, 433, true, 2, 433, 433},
    {"ticks beyond the end are the end", VKT_PlayPositionSource_TimerTicks, 99999, true, 2, 700, 700},
};

TEST_F(SteppedPlayThreads, SetPlayPositionClampsAndPublishes) {
    for (const PositionCase& c : kPositionCases) {
        SCOPED_TRACE(c.name);
        auto doc = Open(LongPiece());
        Listener listener(doc.get());
        VKT_PlayPositionInfo before;
        ASSERT_TRUE(doc->VKTGetPublishedPlayPosition()->VKTGetConsistentCopy(&before));
        doc->VKT_SetPlayPosition(c.source, c.value);
        plat::ProcessPostedMessages();
        EXPECT_EQ(listener.Count(VKT_SETPLAYPOSITION_DN), c.publishes ? 1 : 0);
        VKT_PlayPositionInfo p;
        ASSERT_TRUE(doc->VKTGetPublishedPlayPosition()->VKTGetConsistentCopy(&p));
        EXPECT_EQ(p.Stamp > before.Stamp, c.publishes);
        EXPECT_EQ(p.BarN, c.bar);
        EXPECT_EQ(p.dtFromStart, c.dt);
        EXPECT_EQ(p.TimerTicksFromStart, c.ticks);
        if (c.publishes) {
            EXPECT_EQ(listener.got[0].wParam,
                      reinterpret_cast<plat::WPARAM>(doc->VKTGetPublishedPlayPosition()));
        }
    }
}

// Requests carry stamps: one older than or equal to the last applied is ignored.
TEST_F(SteppedPlayThreads, PositionRequestsWithStaleStampsAreIgnored) {
    auto doc = Open(LongPiece());
    const plat::HWND router = doc->VKT_GetMessageRouterSafeHwnd();
    const struct {
        int dt;
        int stamp;
        int expectedDt;
    } steps[] = {{100, 7, 100}, {200, 5, 100}, {300, 7, 100}, {400, 8, 400}};
    for (const auto& step : steps) {
        plat::PostMessage(router, VKT_SETPLAYPOSITION_UP,
                          VKT_MakeSetPlayPositionWParam(VKT_PlayPositionSource_dtFromStart, step.dt),
                          step.stamp);
        plat::ProcessPostedMessages();
        EXPECT_EQ(doc->VKTGetPlayPositionInfo().dtFromStart, step.expectedDt) << "stamp " << step.stamp;
    }
}

// Skips while idle: the sum is taken in 32 bits and clamped to the piece.
TEST_F(SteppedPlayThreads, SkipsClampToThePiece) {
    const struct {
        int from, delta, to;
    } cases[] = {{300, -1000, 0}, {300, INT32_MIN, 0}, {650, 1000, 700}, {0, 1000, 700}, {100, 50, 150}};
    for (const auto& c : cases) {
        auto doc = Open(LongPiece());
        doc->VKT_SetPlayPosition(VKT_PlayPositionSource_TimerTicks, c.from);
        doc->VKT_Button_SkipByNTicks(c.delta);
        plat::ProcessPostedMessages();
        EXPECT_EQ(doc->VKTGetPlayPositionInfo().TimerTicksFromStart, c.to) << c.from << " + " << c.delta;
        EXPECT_FALSE(doc->VKT_IsDocumentBeingPlayedNow());
    }
}

// Refused starts: the windows told of the start hear that nothing plays, and nothing is held.
TEST_F(SteppedPlayThreads, RefusedStartsUndoEverything) {
    enum Why { AtTheEnd, LockHeld, NoDeviceOpens };
    for (Why why : {AtTheEnd, LockHeld, NoDeviceOpens}) {
        SCOPED_TRACE(static_cast<int>(why));
        auto doc = Open(LongPiece());
        Listener listener(doc.get());
        std::int32_t otherLock = 0;
        if (why == AtTheEnd) {
            doc->VKT_SetPlayPosition(VKT_PlayPositionSource_TimerTicks, 700);
        } else if (why == LockHeld) {
            ASSERT_TRUE(VKTTimerCallback::VKT_Lock(&otherLock));
        } else {
            recording_.SetOpenResult(0, plat::MMSYSERR_ALLOCATED, "held by another program");
        }
        plat::ProcessPostedMessages();
        listener.Take();
        recording_.Clear();
        const std::size_t boxesBefore = boxes_.Boxes().size();
        EXPECT_FALSE(doc->VKT_StartPlaying());
        plat::ProcessPostedMessages();
        EXPECT_EQ(listener.Take(), (std::vector<Listener::Got>{{VKT_STARTINGTOPLAY_DN, 0, 0},
                                                               {VKT_STOPPINGPLAYING_DN, 0, 0}}));
        EXPECT_FALSE(doc->VKTIsPlayingFlagSet());
        EXPECT_FALSE(VKTVeltrinoDoc::VKTWeArePlayingNow());
        EXPECT_EQ(doc->VKTGetTimerCallbackLockId(), 0);
        EXPECT_EQ(doc->VKTGetpVKTVeltrinoThread(), nullptr);
        EXPECT_EQ(doc->VKTGetCircularBufferInfo()->VKTGetCapacity(), 0);
        EXPECT_EQ(VKT_UserOf_MidiInOut::GetUserCount(), 0);
        EXPECT_EQ(recording_.OpenHandles(0), 0);
        for (const Rec& r : recording_.Take()) {
            EXPECT_NE(r.kind, Rec::Kind::Short);
        }
        const auto boxes = boxes_.Boxes();
        if (why == NoDeviceOpens) {
            ASSERT_EQ(boxes.size(), boxesBefore + 1);
            EXPECT_EQ(boxes.back().text.rfind("Midi Output Device #1 Recording Synth\nError - ", 0), 0u)
                << boxes.back().text;
        } else {
            EXPECT_EQ(boxes.size(), boxesBefore);
        }
        if (otherLock != 0) {
            VKTTimerCallback::VKT_Unlock(&otherLock);
        }
    }
}

// With no device selected the piece plays silently.
TEST_F(SteppedPlayThreads, NoSelectedDevicePlaysSilently) {
    VKT_MidiInOut::DeselectAllMidiOutDevices();
    auto doc = Open(LongPiece());
    Listener listener(doc.get());
    ASSERT_TRUE(Start(*doc));
    for (int i = 0; i < 10; ++i) {
        Tick(*doc, listener);
    }
    doc->VKT_StopPlaying(false);
    EXPECT_EQ(sent_, std::vector<Sent>{});
    EXPECT_EQ(doc->VKTGetPlayPositionInfo().dtFromStart, 10);
}

// One document plays at a time: starting a second stops the first.
TEST_F(SteppedPlayThreads, StartingASecondDocumentStopsTheFirst) {
    auto first = Open(LongPiece(), "first.MID");
    auto second = Open(LongPiece(), "second.MID");
    Listener firstListener(first.get());
    ASSERT_TRUE(Start(*first));
    Tick(*first, firstListener);
    EXPECT_TRUE(first->VKT_StartPlaying()); // already playing: nothing changes
    EXPECT_EQ(VKTVeltrinoDoc::VKTGetDocNowPlaying(), first.get());
    firstListener.Take();
    ASSERT_TRUE(second->VKT_StartPlaying());
    guitest::RunPostedUntil([&] { return timers_.Running() == 1; });
    plat::ProcessPostedMessages();
    EXPECT_EQ(VKTVeltrinoDoc::VKTGetDocNowPlaying(), second.get());
    EXPECT_FALSE(first->VKTIsPlayingFlagSet());
    EXPECT_EQ(firstListener.Count(VKT_STOPPINGPLAYING_DN), 1);
    EXPECT_EQ(VKT_UserOf_MidiInOut::GetUserCount(), 1);
    second->VKT_StopPlaying(false);
    EXPECT_EQ(VKT_UserOf_MidiInOut::GetUserCount(), 0);
}

// "Stop playing and minimise" remembers the document; "Resume playing" plays it on from its
// position; once the document is gone a resume does nothing.
TEST_F(SteppedPlayThreads, StopAndResume) {
    auto doc = Open(LongPiece());
    Listener listener(doc.get());
    ASSERT_TRUE(Start(*doc));
    for (int i = 0; i < 20; ++i) {
        Tick(*doc, listener);
    }
    VKTVeltrinoDoc::VKT_StopPlayingDocNowPlaying();
    plat::ProcessPostedMessages();
    EXPECT_FALSE(doc->VKT_IsDocumentBeingPlayedNow());
    EXPECT_EQ(VKTVeltrinoDoc::VKTGetDocToResume(), doc.get());
    const int position = doc->VKTGetPlayPositionInfo().TimerTicksFromStart;
    EXPECT_EQ(position, 20);
    VKTVeltrinoDoc::VKTResumePlaying();
    guitest::RunPostedUntil([&] { return timers_.Running() == 1; });
    EXPECT_TRUE(doc->VKT_IsDocumentBeingPlayedNow());
    EXPECT_EQ(VKTTimerCallback::VKTGetPlayPosition(), 20.0);
    // A document destroyed while it plays stops first and is no longer remembered.
    doc.reset();
    EXPECT_FALSE(VKTVeltrinoDoc::VKTWeArePlayingNow());
    EXPECT_EQ(VKTVeltrinoDoc::VKTGetDocToResume(), nullptr);
    EXPECT_EQ(VKT_UserOf_MidiInOut::GetUserCount(), 0);
    VKTVeltrinoDoc::VKTResumePlaying();
    plat::ProcessPostedMessages();
    EXPECT_FALSE(VKTVeltrinoDoc::VKTWeArePlayingNow());
}

// Two devices open: each gets the start, every note, and at the stop the 80 controllers, a reset,
// the close's reset and the close; then nothing.
TEST_F(SteppedPlayThreads, EveryOpenDeviceGetsThePlayAndTheStop) {
    VKT_MidiInOut::SetMidiOutDeviceSelectedForUse(2, true);
    TrackBuilder t;
    t.NoteOn(0, 0, 60, 100).NoteOff(2, 0, 60).EndOfTrack(1);
    auto doc = Open(SmfBuilder(0, 100).Track(t).Build());
    Listener listener(doc.get());
    ASSERT_TRUE(Start(*doc));
    while (doc->VKT_IsDocumentBeingPlayedNow() && tick_ < 10) {
        Tick(*doc, listener);
    }
    EXPECT_EQ(tick_, 4);
    std::vector<Sent> expected = {
        {0, Rec::Opened(0)}, {0, Rec::Reset(0)}, {0, Rec::Opened(1)}, {0, Rec::Reset(1)}};
    auto both = [&](int tick, plat::DWORD message) {
        expected.push_back({tick, Rec::Short(0, message)});
        expected.push_back({tick, Rec::Short(1, message)});
    };
    for (int ch = 0; ch < 16; ++ch) {
        both(0, Short(0xC0 + ch, 0));
    }
    both(0, Short(0xB0, 7, 96));
    both(1, Short(0x90, 60, 100));
    both(3, Short(0x80, 60, 0));
    // All notes off goes to one device after the other, then the closes.
    for (int device : {0, 1}) {
        for (int ch = 0; ch < 16; ++ch) {
            for (int controller : {123, 120, 0, 32, 121}) {
                expected.push_back({4, Rec::Short(device, Short(0xB0 + ch, controller))});
            }
        }
        expected.push_back({4, Rec::Reset(device)});
    }
    for (int device : {0, 1}) {
        expected.push_back({4, Rec::Reset(device)});
        expected.push_back({4, Rec::Closed(device)});
    }
    EXPECT_EQ(sent_, expected);
    timers_.Fire(3);
    plat::ProcessPostedMessages();
    EXPECT_EQ(recording_.Count(), 0u);
}

// The real 5 ms timer: a hundred plays stopped at once or after a few ticks send nothing once the
// stop has returned, and each stop leaves nothing held.
TEST(PlayThreads, AHundredStartsAndStopsSendNothingAfterTheStop) {
    plat::TestProfileFolder profile;
    plat::ScriptedMessageBoxes boxes;
    plat::RecordingMidiOut recording;
    DocumentEnvironment env;
    VKT_MidiInOut::init(plat::NullHWND);
    VKT_MidiInOut::SelectSingleMidiOutDevice(1);
    {
        auto doc = NewDocument();
        ASSERT_TRUE(doc->OnOpenDocument(env.Write("piece.MID", LongPiece())));
        for (int cycle = 0; cycle < 100; ++cycle) {
            ASSERT_TRUE(doc->VKT_StartPlaying());
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(cycle % 7 * 3);
            while (std::chrono::steady_clock::now() < until) {
                plat::ProcessPostedMessages();
            }
            doc->VKT_StopPlaying(false);
            const std::vector<Rec> atStop = recording.Take();
            ASSERT_FALSE(atStop.empty());
            EXPECT_EQ(atStop.back(), Rec::Closed(0));
            std::this_thread::sleep_for(std::chrono::milliseconds(6));
            plat::ProcessPostedMessages();
            EXPECT_EQ(recording.Count(), 0u) << "cycle " << cycle;
            EXPECT_EQ(recording.OpenHandles(0), 0);
            EXPECT_EQ(doc->VKTGetTimerCallbackLockId(), 0);
            EXPECT_EQ(VKTTimerCallback::VKT_GetCurrentLockId(), 0);
            doc->VKT_MoveToStart();
        }
    }
    VKT_MidiInOut::VKTExitMidiOutDevices();
}

// The document's relative tempo reaches the callback at the start: at division 500 and 500000 us
// per quarter note the file moves 5 dt a tick, so 20, 100 and 500 percent move 1, 5 and 25 dt
// a tick, and an entry at dt d goes out on tick ceil(d / step) + 1.
TEST_F(SteppedPlayThreads, RelativeTempoSetsTheTickOfEachNote) {
    TrackBuilder t;
    t.Tempo(0, 500000)
        .NoteOn(0, 0, 60, 70)
        .NoteOn(100, 0, 61, 70)
        .NoteOn(150, 0, 62, 70)
        .NoteOn(750, 0, 63, 70)
        .EndOfTrack(0);
    const Bytes bytes = SmfBuilder(0, 500).Track(t).Build();
    for (int percent : {20, 100, 500}) {
        SCOPED_TRACE(percent);
        const int step = 5 * percent / 100;
        auto doc = Open(bytes);
        doc->VKTSetRelativeTempoSetting(percent);
        Listener listener(doc.get());
        sent_.clear();
        tick_ = 0;
        ASSERT_TRUE(Start(*doc));
        while (doc->VKT_IsDocumentBeingPlayedNow() && tick_ < 2000) {
            Tick(*doc, listener);
        }
        std::vector<Sent> notes;
        for (const Sent& s : sent_) {
            if ((s.message.value & 0xF0) == 0x90 && s.tick > 0) {
                notes.push_back(s);
            }
        }
        std::vector<Sent> expected;
        int key = 60;
        for (int dt : {0, 100, 250, 1000}) {
            expected.push_back({(dt + step - 1) / step + 1, Rec::Short(0, Short(0x90, key++, 70))});
        }
        EXPECT_EQ(notes, expected);
        EXPECT_EQ(tick_, (1000 + step - 1) / step + 1);
    }
}

// The real timer at 500 percent sends the same messages, in the same order, as the stepped run,
// and the ring never runs dry.
TEST(PlayThreads, ARealTimerSendsWhatTheSteppedRunSends) {
    // 6000 dt at one dt a tick: 30 s as written, 6 s at 500 percent; a note on or off every 5 dt
    // on two channels.
    TrackBuilder a;
    TrackBuilder b;
    for (int i = 0; i < 600; ++i) {
        a.NoteOn(i == 0 ? 0 : 5, 0, 60 + i % 12, 100).NoteOff(5, 0, 60 + i % 12);
        b.NoteOn(i == 0 ? 3 : 5, 1, 48 + i % 7, 80).NoteOff(5, 1, 48 + i % 7);
    }
    a.EndOfTrack(0);
    b.EndOfTrack(0);
    const Bytes bytes =
        SmfBuilder(1, 100).Track(TrackBuilder().Tempo(0, 500000).EndOfTrack(0)).Track(a).Track(b).Build();

    plat::TestProfileFolder profile;
    plat::ScriptedMessageBoxes boxes;
    plat::RecordingMidiOut recording;
    DocumentEnvironment env;
    VKT_MidiInOut::init(plat::NullHWND);
    VKT_MidiInOut::SelectSingleMidiOutDevice(1);
    const std::string path = env.Write("piece.MID", bytes);
    auto play = [&](bool stepped) {
        std::unique_ptr<plat::ManualMultimediaTimers> manual;
        if (stepped) {
            manual = std::make_unique<plat::ManualMultimediaTimers>();
        }
        auto doc = NewDocument();
        EXPECT_TRUE(doc->OnOpenDocument(path));
        doc->VKTSetRelativeTempoSetting(500);
        recording.Clear();
        EXPECT_TRUE(doc->VKT_StartPlaying());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (doc->VKT_IsDocumentBeingPlayedNow() && std::chrono::steady_clock::now() < deadline) {
            if (manual != nullptr && manual->Running() == 1) {
                manual->Fire(1);
                // Let the play thread top up before the next tick.
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            plat::ProcessPostedMessages();
            if (manual == nullptr) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        EXPECT_FALSE(doc->VKT_IsDocumentBeingPlayedNow());
        EXPECT_EQ(VKTTimerCallback::VKTGetNUnderflows(), 0) << (stepped ? "stepped" : "real");
        return recording.Take();
    };
    const std::vector<Rec> stepped = play(true);
    const std::vector<Rec> real = play(false);
    // The open and its reset, 16 programs, 2 channel volumes, the notes, and the stop.
    EXPECT_EQ(stepped.size(), 1u + 1 + 16 + 2 + 2400 + 83);
    EXPECT_EQ(real, stepped);
    VKT_MidiInOut::VKTExitMidiOutDevices();
}

// The software synthesizer held open by a device user of the test: a play stopped during a long
// note falls silent within 50 ms of the stop's return, because all notes off reaches the
// synthesizer only after the play thread and its timer have gone.
TEST(SynthPlayThreads, APlayStoppedDuringALongNoteFallsSilent) {
    if (plat::FindSoundFont().empty()) {
        GTEST_SKIP() << "no General MIDI SoundFont";
    }
#if defined(__SANITIZE_THREAD__)
    // The file driver's audio keeps to the wall clock only at full speed.
    GTEST_SKIP() << "audio timing under ThreadSanitizer";
#endif
    using Clock = std::chrono::steady_clock;
    plat::TestProfileFolder profile;
    plat::ScriptedMessageBoxes boxes;
    DocumentEnvironment env;
    const std::string file = env.PathOf("stop.wav");
    plat::SoftwareSynthSettings settings = plat::SoftwareSynthSettingsFromEnvironment();
    settings.audioDriver = "file";
    settings.audioFile = file;
    settings.reverb = false;
    settings.chorus = false;
    plat::ConfigureSoftwareSynth(settings);
    VKT_MidiInOut::init(plat::NullHWND);
    VKT_MidiInOut::SelectSingleMidiOutDevice(1); // the synthesizer
    // A note of ten seconds at the start.
    TrackBuilder t;
    t.NoteOn(0, 0, 60, 110).NoteOff(2000, 0, 60).EndOfTrack(0);
    auto doc = NewDocument();
    ASSERT_TRUE(doc->OnOpenDocument(env.Write("long.MID", SmfBuilder(0, 100).Track(t).Build())));
    double startedAt = 0;
    double stoppedAt = 0;
    double closedAt = 0;
    {
        const Clock::time_point start = Clock::now();
        auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
        VKT_UserOf_MidiInOut user;
        ASSERT_TRUE(VKT_MidiInOut::IsMidiOutDeviceOpen(1));
        ASSERT_TRUE(doc->VKT_StartPlaying());
        startedAt = seconds();
        while (seconds() < startedAt + 0.6) {
            plat::ProcessPostedMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        doc->VKT_StopPlaying(false);
        stoppedAt = seconds();
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        EXPECT_TRUE(VKT_MidiInOut::IsMidiOutDeviceOpen(1));
        closedAt = seconds();
    }
    VKT_MidiInOut::VKTExitMidiOutDevices();
    Wav wav;
    ASSERT_TRUE(ReadWav(file, &wav));
    EXPECT_GT(Rms(wav, startedAt + 0.2, stoppedAt - 0.05), 1e-3) << "the note, from " << startedAt << " s";
    EXPECT_LT(Rms(wav, stoppedAt + 0.05, closedAt - 0.05), 1e-4) << "after the stop at " << stoppedAt << " s";
}

} // namespace
