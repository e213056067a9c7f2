// The mixer's main controls hosted in a test dialog: the transport's rules, the position spinners'
// carry and borrow with what they request, the stamp rule, the master volume and the tempo strip.
#include "MixerTestSupport.h"

#include "dialogs/VKT_MixerView_MainControls_ChildDialog.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_MessageRouter.h"
#include "midi/MidiCalculations.h"
#include "resources/VKTDialogIds.h"
#include "resources/VKTMixerIcons.h"

#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/drawing/Resources.h"

#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

using namespace plat;
using striptest::Posted;

namespace {

// A document that records the requests and keeps them: nothing plays.
class KeepingDoc : public VKTVeltrinoDoc {
public:
    // Keeps the request and goes no further, so the document never acts on it. Tests that use this
    // class broadcast the answers themselves when they need any.
    void VKT_PostMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        posted.push_back({message, wParam, lParam});
    }
    // Swapping hands over the list and leaves an empty one behind, so each call returns just what
    // was requested since the previous call or clear.
    std::vector<Posted> Take() {
        std::vector<Posted> out;
        out.swap(posted);
        return out;
    }
    std::vector<Posted> posted;
};

// One track of whole-bar notes over `bars` bars; time signatures (bar from 1, n, log2 d).
// The last note ends `trim` ticks before the last bar line.
vkt_test::Bytes Piece(int division, std::vector<std::array<int, 3>> signatures, int bars, int trim = 0) {
    // Event times are deltas. Each Note Off lands on the next bar line, so the following event
    // starts at delta 0, except that trim shortens the last note and with it the piece.
    vkt_test::TrackBuilder track;
    track.Tempo(0, 500000);
    int bar = 1;
    int barLength = 0;
    std::uint32_t rest = 0;
    std::size_t next = 0;
    while (bar <= bars) {
        // Only the next signature is compared with the bar, so the list must be in bar order. It
        // must also start at bar 1, or the first notes get length 0.
        if (next < signatures.size() && signatures[next][0] == bar) {
            track.TimeSignature(rest, signatures[next][1], signatures[next][2]);
            rest = 0;
            // The division counts ticks in a crotchet. 3/4 at 480 gives 480 * 4 / 4 * 3 = 1440
            // ticks, and 2/2 at 24000 gives 24000 * 4 / 2 * 2 = 96000.
            barLength = division * 4 / (1 << signatures[next][2]) * signatures[next][1];
            ++next;
        }
        const int length = bar == bars ? barLength - trim : barLength;
        track.NoteOn(rest, 0, 60, 100).NoteOff(static_cast<std::uint32_t>(length), 0, 60, 0);
        rest = 0;
        ++bar;
    }
    track.EndOfTrack(0);
    return vkt_test::SmfBuilder(0, division).Track(track).Build();
}

// Builds the position request a press is expected to post: bit 30 set as a flag, the position in
// the 30 bits below it and the stamp in lParam. dt must not be negative, because widening it would
// set the high bits too.
Posted SetPosition(int dt, LPARAM stamp) {
    return {VKT_SETPLAYPOSITION_UP, (WPARAM{1} << 30) | static_cast<WPARAM>(dt), stamp};
}

class MainControls : public ::testing::Test {
protected:
    void SetUp() override { mixertest::RegisterResources(); }
    // Writes the bytes to a file and opens it as a document of the wanted class. A failed open
    // gives nullptr, which callers must check before going on.
    template <class Doc> std::unique_ptr<Doc> OpenAs(const char* name, const vkt_test::Bytes& bytes) {
        auto doc = std::make_unique<Doc>();
        // The unique_ptr owns the document, so automatic deletion is switched off before anything
        // else happens to it.
        doc->SetAutoDelete(false);
        if (!doc->OnOpenDocument(env_.Write(name, bytes))) {
            return nullptr;
        }
        // The queue is drained before the list is cleared, so requests made by messages left over
        // from opening are dropped as well and a test starts with an empty list.
        striptest::Drain();
        doc->posted.clear();
        return doc;
    }
    // The host becomes the parent window. Tests declare document, host and dialog in that order,
    // so the dialog is destroyed first and its parent and document outlive it.
    void Place(VKT_MixerView_MainControls_ChildDialog& main, striptest::RecordingHost& host) {
        const Rect at{0, 0, 200, 200};
        main.VKTCreateGenericChildDialog(&host, &at, 0, nullptr);
        host.ShowWindow(SW_SHOW);
        striptest::Drain();
    }
    plat::TestProfileFolder profile_;
    plat::ScriptedMessageBoxes boxes_;
    vkt_test::DocumentEnvironment env_;
};

} // namespace

TEST_F(MainControls, SetUpFromTheDocument) {
    auto doc = OpenAs<KeepingDoc>("P.mid", Piece(480, {{1, 4, 2}}, 4));
    ASSERT_NE(doc, nullptr);
    // Set before the dialog exists and different from 128, the value a right click restores, so a
    // slider at 200 must have taken it from the document.
    doc->VKT_SetDocMasterVolume(200);
    striptest::RecordingHost host(220, 220);
    VKT_MixerView_MainControls_ChildDialog main(doc.get());
    Place(main, host);
    EXPECT_EQ(main.VKTGetMasterSlider()->GetPos(), 200);
    EXPECT_TRUE(main.VKTGetMasterSlider()->VKTIsInverted());
    // Bars and beats count from 1, ticks from 0.
    const struct {
        int id, low, high;
    } ranges[] = {{kIdcMainControlsBarSpinner, 1, 99999},
                  {kIdcMainControlsBeatSpinner, 1, 999},
                  {kIdcMainControlsTickSpinner, 0, 99999}};
    for (const auto& r : ranges) {
        int low = 0, high = 0;
        main.VKTGetSpinner(r.id)->GetRange32(low, high);
        EXPECT_EQ(low, r.low) << r.id;
        EXPECT_EQ(high, r.high) << r.id;
    }
    EXPECT_EQ(main.VKTGetKnob(true)->VKTGetPos(), 0);
    EXPECT_EQ(main.VKTGetKnob(false)->VKTGetPos(), 0);
    // The piece's 500000 microseconds per crotchet are 60000000 / 500000 = 120 crotchets a minute,
    // shown at a relative tempo of 100%.
    EXPECT_EQ(main.VKTGetTempoStrip()->VKTGetLabel(), "Tempo 120 100%");
    // Place has shown the host, so a hidden host cannot be the reason for this result.
    EXPECT_EQ(main.GetDlgItem(kIdcMainControlsTempoPlaceholder)->IsWindowVisible(), false);
    for (int id : {kIdcMainControlsPlay, kIdcMainControlsPause, kIdcMainControlsStop, kIdcMainControlsRewind,
                   kIdcMainControlsFastForward, kIdcMainControlsRecord, kIdcMainControlsStep}) {
        EXPECT_FALSE(main.VKTGetButton(id)->VKT_GetPressedState()) << id;
        EXPECT_TRUE(main.VKTGetButton(id)->HasImage()) << id;
    }
    // Filling the controls from the document must not look like user input and send the values
    // back as requests.
    EXPECT_TRUE(doc->Take().empty());
    // The pictures at their sizes: Play and Stop wide, the others square.
    for (UINT id :
         {kIconMixerPlayPressed, kIconMixerPlayReleased, kIconMixerStopPressed, kIconMixerStopReleased}) {
        EXPECT_EQ(LoadIcon(id).GetSize(ICON_SMALL), (Size{kMixerWideIconWidth, kMixerWideIconHeight})) << id;
    }
    for (UINT id :
         {kIconMixerFastForward, kIconMixerPausePressed, kIconMixerPauseReleased, kIconMixerRewindPressed,
          kIconMixerRewindReleased, kIconMixerStepPressed, kIconMixerStepReleased, kIconMixerRecord}) {
        EXPECT_EQ(LoadIcon(id).GetSize(ICON_SMALL), (Size{kMixerSquareIconSide, kMixerSquareIconSide})) << id;
    }
}

TEST_F(MainControls, TransportRules) {
    auto doc = OpenAs<KeepingDoc>("P.mid", Piece(480, {{1, 4, 2}}, 4));
    ASSERT_NE(doc, nullptr);
    const Posted play{VKT_PLAY_UP, 0, 0};
    const Posted stop{VKT_STOPPLAYING_UP, 0, 0};
    // Pausing uses the same message as stopping; only wParam 1 tells them apart.
    const Posted pause{VKT_STOPPLAYING_UP, 1, 0};
    // Read as a signed 32-bit number this is the lowest value there is. Being unsigned here, it
    // widens to WPARAM without extra high bits.
    const Posted rewind{VKT_SKIPBYNTICKS_UP, 0x80000000u, 0};
    enum What { Click, Starting, Stopping, StoppingToSkip };
    // Each row gives the two button states before, one action, the requests expected in order and
    // the states after. Play on a paused piece posts play and releases Pause, while Stop on a
    // paused piece posts nothing and just releases both. The broadcast rows post nothing: a start
    // presses Play and leaves Pause alone, a stop with wParam 0 releases Play, and one with wParam
    // 1 leaves both buttons as they were.
    struct Case {
        bool p, z; // Play and Pause before
        What what;
        int id;
        std::vector<Posted> posts;
        bool pAfter, zAfter;
    } cases[] = {
        {false, false, Click, kIdcMainControlsPlay, {play}, true, false},
        {true, false, Click, kIdcMainControlsPlay, {stop}, false, false},
        {true, true, Click, kIdcMainControlsPlay, {play}, true, false},
        {true, false, Click, kIdcMainControlsPause, {pause}, true, true},
        {true, true, Click, kIdcMainControlsPause, {play}, true, false},
        {false, false, Click, kIdcMainControlsPause, {}, false, false},
        {true, false, Click, kIdcMainControlsStop, {stop}, false, false},
        {true, true, Click, kIdcMainControlsStop, {}, false, false},
        {false, false, Click, kIdcMainControlsStop, {}, false, false},
        {true, false, Click, kIdcMainControlsRewind, {rewind}, false, false},
        {true, true, Click, kIdcMainControlsRewind, {rewind}, false, false},
        {false, false, Click, kIdcMainControlsRewind, {rewind}, false, false},
        {true, false, Click, kIdcMainControlsStep, {}, true, false},
        {true, false, Click, kIdcMainControlsFastForward, {}, true, false},
        {true, false, Click, kIdcMainControlsRecord, {}, true, false},
        {false, false, Starting, 0, {}, true, false},
        {true, true, Starting, 0, {}, true, true},
        {true, false, Stopping, 0, {}, false, false},
        {true, true, StoppingToSkip, 0, {}, true, true},
    };
    int n = 0;
    // A new host and dialog for each row keep button states from leaking into the next one. The
    // document is shared, which works because Take empties its list every time.
    for (const Case& c : cases) {
        const std::string at = "row " + std::to_string(n++);
        striptest::RecordingHost host(220, 220);
        VKT_MixerView_MainControls_ChildDialog main(doc.get());
        Place(main, host);
        VKT_ToggleButton_WithIcons* P = main.VKTGetButton(kIdcMainControlsPlay);
        VKT_ToggleButton_WithIcons* Z = main.VKTGetButton(kIdcMainControlsPause);
        // The states are set directly instead of by clicking. The comparison of posts below
        // therefore also shows that setting them requests nothing.
        P->VKT_SetPressedState(c.p);
        Z->VKT_SetPressedState(c.z);
        switch (c.what) {
        case Click:
            QTest::mouseClick(main.VKTGetButton(c.id)->GetWidget(), Qt::LeftButton);
            break;
        case Starting:
            doc->VKT_Broadcast(VKT_STARTINGTOPLAY_DN, 0, 0);
            break;
        case Stopping:
        case StoppingToSkip:
            doc->VKT_Broadcast(VKT_STOPPINGPLAYING_DN, c.what == StoppingToSkip ? 1 : 0, 0);
            break;
        }
        striptest::Drain();
        EXPECT_EQ(doc->Take(), c.posts) << at;
        EXPECT_EQ(P->VKT_GetPressedState(), c.pAfter) << at;
        EXPECT_EQ(Z->VKT_GetPressedState(), c.zAfter) << at;
        // The picture is checked apart from the state, since a button could change one without the
        // other.
        EXPECT_EQ(P->VKTShowsPressedIcon(), c.pAfter) << at;
        EXPECT_EQ(Z->VKTShowsPressedIcon(), c.zAfter) << at;
        EXPECT_TRUE(host.Take().empty()) << at << ": nothing reaches the mixer";
    }
}

TEST_F(MainControls, SpinnersStepWithCarryAndBorrowAndStopPlayingFirst) {
    // -1: the end of the piece (from), the start of the last bar (asked for), the last bar (shown);
    // -2: the last beat of the last bar.
    struct Case {
        const char* name;
        int division;
        std::vector<std::array<int, 3>> signatures;
        int bars, trim; // the piece: bars, its last note ending trim ticks early
        int fromDt;     // the position shown before the press
        int spinner;
        bool up;
        int dt;              // asked for
        int bar, beat, tick; // shown after the document's answer
    };
    const int T = kIdcMainControlsTickSpinner, B = kIdcMainControlsBeatSpinner,
              R = kIdcMainControlsBarSpinner;
    // clang-format off
    const Case cases[] = {
        {"tick down at 1.1.0",                480,   {{1, 4, 2}},            4, 0, 0,     T, false, 0,     1,  1, 0},
        {"tick down at 5.1.0 in 3/4",         480,   {{1, 3, 2}},            6, 0, 5760,  T, false, 5759,  4,  3, 479},
        {"beat down at 2.1, 4/4 then 3/4",    480,   {{1, 4, 2}, {2, 3, 2}}, 4, 0, 1920,  B, false, 1440,  1,  4, 0},
        {"beat down at 1.1",                  480,   {{1, 4, 2}},            4, 0, 0,     B, false, 0,     1,  1, 0},
        {"tick up at 1.4.479",                480,   {{1, 4, 2}},            4, 0, 1919,  T, true,  1920,  2,  1, 0},
        {"tick up at 1.2.479",                480,   {{1, 4, 2}},            4, 0, 959,   T, true,  960,   1,  3, 0},
        {"tick up at the end of the last bar", 480,  {{1, 4, 2}},            4, 1, -1,    T, true,  -2,    -1, 4, 0},
        {"bar up at the last bar",            480,   {{1, 4, 2}},            4, 1, -1,    R, true,  -1,    -1, 1, 0},
        {"tick up from 40000, 24000 in 2/2",  24000, {{1, 2, 1}},            2, 0, 40000, T, true,  40001, 1,  1, 40001},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The fields are checked after the document's answer, which KeepingDoc would never give,
        // so a different document class is used here.
        auto doc = OpenAs<striptest::RecordingDoc>("S.mid", Piece(c.division, c.signatures, c.bars, c.trim));
        ASSERT_NE(doc, nullptr) << c.name;
        striptest::RecordingHost host(220, 220);
        VKT_MixerView_MainControls_ChildDialog main(doc.get());
        Place(main, host);
        const int L = doc->GetVKTDocLengthInBars();
        // The start of a bar depends on the signature in force there, so the last bar's own
        // signature is passed along with its number.
        const int lastBarDt = VKT_BarN2dtFromStartInTimeSignature(L, *doc->VKT_GetTimeSignatureForBarN(L));
        const int from = c.fromDt >= 0 ? c.fromDt : doc->GetVKTDocLengthIn_dt_from_start();
        doc->VKT_SetPlayPosition(VKT_PlayPositionSource_dtFromStart, from);
        // As when the mixer opens: the position is broadcast again.
        doc->VKT_PlayPositionChanged_TellInterestedParties();
        striptest::Drain();
        // Setting the starting position may have left requests behind; only those of the press are
        // to be compared.
        doc->posted.clear();
        // Three beats of 480 lead to beat 4, so -2 fits only rows in 4/4 at division 480. With a
        // last bar starting at 5760 it asks for 5760 + 1440 = 7200.
        const int want = c.dt == -1 ? lastBarDt : (c.dt == -2 ? lastBarDt + 3 * 480 : c.dt);
        const std::int32_t before = main.VKTGetLastStamp();
        main.VKTGetSpinner(c.spinner)->Press(c.up);
        // Read before the queue is drained, so this is the stamp the press itself took, and the
        // request below must carry exactly that one.
        const std::int32_t stamp = main.VKTGetLastStamp();
        EXPECT_GT(stamp, before) << c.name;
        striptest::Drain();
        // The comparison includes the order: the stop has to come before the new position.
        EXPECT_EQ(doc->Take(), (std::vector<Posted>{{VKT_STOPPLAYING_UP, 0, 0}, SetPosition(want, stamp)}))
            << c.name;
        EXPECT_EQ(main.VKTGetBarN(), c.bar == -1 ? L : c.bar) << c.name;
        EXPECT_EQ(main.VKTGetBeatN(), c.beat) << c.name;
        EXPECT_EQ(main.VKTGetTickN(), c.tick) << c.name;
        EXPECT_EQ(main.GetDlgItem(kIdcMainControlsTickEdit)->GetWindowText(), std::to_string(c.tick))
            << c.name;
        // The spinner keeps a position of its own. If it did not follow the field, the next press
        // would start from an old tick.
        EXPECT_EQ(main.VKTGetSpinner(kIdcMainControlsTickSpinner)->GetPos(), c.tick) << c.name;
    }
}

TEST_F(MainControls, ABroadcastStampedBeforeTheBlocksRequestLeavesItsFields) {
    auto doc = OpenAs<KeepingDoc>("P.mid", Piece(480, {{1, 4, 2}}, 4));
    ASSERT_NE(doc, nullptr);
    striptest::RecordingHost host(220, 220);
    VKT_MixerView_MainControls_ChildDialog main(doc.get());
    Place(main, host);
    // The message carries the address of this record, so it has to stay alive, and unchanged,
    // until the drain has handled the message.
    VKT_UpdatableObjectContainer<VKT_PlayPositionInfo> record;
    record.VKTUpdate({5, 2, 2400, 0, 0});
    VKT_MessageRouter::VKT_PostToRegistered(VKT_SETPLAYPOSITION_DN, doc.get(),
                                            reinterpret_cast<WPARAM>(&record), 0);
    striptest::Drain();
    // Position 2400 is 480 ticks past the start of bar 2 at 1920, which makes beat 2, tick 0.
    EXPECT_EQ(main.GetDlgItem(kIdcMainControlsBarEdit)->GetWindowText(), "2");
    EXPECT_EQ(main.GetDlgItem(kIdcMainControlsBeatEdit)->GetWindowText(), "2");
    EXPECT_EQ(main.GetDlgItem(kIdcMainControlsTickEdit)->GetWindowText(), "0");
    // KeepingDoc does not answer, so the press leaves just a newer stamp in the dialog and the
    // fields stay at 2.2.
    main.VKTGetSpinner(kIdcMainControlsBarSpinner)->Press(true);
    const std::int32_t stamp = main.VKTGetLastStamp();
    // Broadcast before the request, handled only now: older than the request's stamp.
    record.VKTUpdate({stamp - 1, 1, 100, 0, 0});
    VKT_MessageRouter::VKT_PostToRegistered(VKT_SETPLAYPOSITION_DN, doc.get(),
                                            reinterpret_cast<WPARAM>(&record), 0);
    striptest::Drain();
    // Position 100 in the older record would have shown bar 1, beat 1, so 2.2 proves that it was
    // passed over.
    EXPECT_EQ(main.VKTGetBarN(), 2);
    EXPECT_EQ(main.VKTGetBeatN(), 2);
    // The document's answer, stamped later from the same counter, is shown.
    record.VKTUpdate({stamp + 1, 3, 3840, 0, 0});
    VKT_MessageRouter::VKT_PostToRegistered(VKT_SETPLAYPOSITION_DN, doc.get(),
                                            reinterpret_cast<WPARAM>(&record), 0);
    striptest::Drain();
    // 3840 is two bars of 1920, the start of bar 3.
    EXPECT_EQ(main.VKTGetBarN(), 3);
    EXPECT_EQ(main.VKTGetBeatN(), 1);
    EXPECT_EQ(main.GetDlgItem(kIdcMainControlsBarEdit)->GetWindowText(), "3");
}

TEST_F(MainControls, PositionRequestsAreClampedSoThatTheyCannotWrap) {
    auto doc = OpenAs<KeepingDoc>("P.mid", Piece(480, {{1, 4, 2}}, 4));
    ASSERT_NE(doc, nullptr);
    striptest::RecordingHost host(220, 220);
    VKT_MixerView_MainControls_ChildDialog main(doc.get());
    Place(main, host);
    // The position has 30 bits, up to 0x3FFFFFFF, below the flag. Unclamped, 0x40000000 would
    // merge with the flag and read as position 0, and -5 would set the high bits.
    const struct {
        int value;
        WPARAM packed;
    } cases[] = {
        {0x40000000, 0x3FFFFFFF}, {0x7FFFFFFF, 0x3FFFFFFF}, {-5, 0}, {0x3FFFFFFF, 0x3FFFFFFF}, {1234, 1234}};
    for (const auto& c : cases) {
        main.VKT_AdjustPlayPosition_dtFromStart(c.value);
        const auto posted = doc->Take();
        // Called directly, the method posts the position alone, without the stop a spinner press
        // sends first. An assertion is used because the next lines index the list.
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].wParam, (WPARAM{1} << 30) | c.packed) << c.value;
        EXPECT_EQ(posted[0].lParam, main.VKTGetLastStamp());
    }
}

TEST_F(MainControls, MasterVolumeAndTempoStrip) {
    auto doc = OpenAs<KeepingDoc>("P.mid", Piece(480, {{1, 4, 2}}, 4));
    ASSERT_NE(doc, nullptr);
    striptest::RecordingHost host(220, 220);
    VKT_MixerView_MainControls_ChildDialog main(doc.get());
    Place(main, host);
    // The slider is inverted, so its raw position -200 stands for volume 200.
    striptest::DragSlider(main.VKTGetMasterSlider(), -200);
    striptest::Drain();
    // One drag is expected to post the same value twice, while the right click below posts its 128
    // once.
    EXPECT_EQ(doc->Take(), (std::vector<Posted>{{VKT_MASTERVOLUMECHANGED_UP, 200, 0},
                                                {VKT_MASTERVOLUMECHANGED_UP, 200, 0}}));
    QTest::mouseClick(main.VKTGetMasterSlider()->GetWidget(), Qt::RightButton);
    striptest::Drain();
    EXPECT_EQ(doc->Take(), (std::vector<Posted>{{VKT_MASTERVOLUMECHANGED_UP, 128, 0}}));
    doc->VKT_Broadcast(VKT_MASTERVOLUMECHANGED_DN, 300, 0);
    striptest::Drain();
    EXPECT_EQ(main.VKTGetMasterSlider()->GetPos(), 300);
    // This broadcast carries no volume. The slider was moved to 300 first so that its return to
    // 128 can be seen.
    doc->VKT_Broadcast(VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_DN, 0, 0);
    striptest::Drain();
    EXPECT_EQ(main.VKTGetMasterSlider()->GetPos(), 128);

    VKT_MixerView_Tempo_ChildDialog* tempo = main.VKTGetTempoStrip();
    // The rows build on each other, so their order matters. 33% of 120 is 39.6 and shows as 39.
    // The slider stops at 20 and 300 while the label keeps the real percentage. A played tempo of
    // 1000000 microseconds is 60 a minute, shown as 6 at the 10% still in force and as 60 once
    // 100% is back.
    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const char* label;
        int slider;
    } cases[] = {
        {VKT_RELATIVETEMPOSETTING_DN, 100, 0, "Tempo 120 100%", 100},
        {VKT_RELATIVETEMPOSETTING_DN, 33, 0, "Tempo 39 33%", 33},
        {VKT_RELATIVETEMPOSETTING_DN, 150, 0, "Tempo 180 150%", 150},
        {VKT_RELATIVETEMPOSETTING_DN, 400, 0, "Tempo 480 400%", 300},
        {VKT_RELATIVETEMPOSETTING_DN, 10, 0, "Tempo 12 10%", 20},
        {VKT_BEINGPLAYEDAT_USPERQN_DN, 1000000, 500000, "Tempo 6 10%", 20},
        {VKT_RELATIVETEMPOSETTING_DN, 100, 0, "Tempo 60 100%", 100},
        {VKT_PLAYATANDLOCKTOTHISTEMPOUSPERQN_DN, 400000, 0, "Tempo 150 100%", 100},
    };
    for (const Case& c : cases) {
        doc->VKT_Broadcast(c.message, c.wParam, c.lParam);
        striptest::Drain();
        EXPECT_EQ(tempo->VKTGetLabel(), c.label);
        EXPECT_EQ(tempo->GetDlgItem(kIdcMixerTempoLabel)->GetWindowText(), c.label);
        EXPECT_EQ(tempo->VKTGetSlider()->GetPos(), c.slider) << c.label;
    }
    // If following a broadcast posted a request, document and dialog could keep answering each
    // other.
    EXPECT_TRUE(doc->Take().empty()) << "broadcasts post nothing back";
    striptest::DragSlider(tempo->VKTGetSlider(), 250);
    striptest::Drain();
    EXPECT_EQ(doc->Take(), (std::vector<Posted>{{VKT_RELATIVETEMPOSETTING_UP, 250, 0},
                                                {VKT_RELATIVETEMPOSETTING_UP, 250, 0}}));
    // A right click returns the strip to 100%, again with a single request.
    QTest::mouseClick(tempo->VKTGetSlider()->GetWidget(), Qt::RightButton);
    striptest::Drain();
    EXPECT_EQ(doc->Take(), (std::vector<Posted>{{VKT_RELATIVETEMPOSETTING_UP, 100, 0}}));
}
