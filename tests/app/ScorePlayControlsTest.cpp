// The play-controls pane of score frames: one row per score track (name, volume slider, sticky
// Play), its requests to the document and the document's broadcasts back, in real frames.
#include "app/VKTCFrameWndForScoreView.h"
#include "app/VKTScorePlayControlsView.h"
#include "app/VKTVeltrinoApp.h"
#include "dialogs/VKTScorePlayControl_ChildDialog.h"
#include "document/VKTVeltrinoDoc.h"
#include "document/VKT_MessagesCounter.h"
#include "document/VKT_TrackVolumeSetting.h"
#include "document/VKT_arrange_track_info.h"
#include "foundation/VKTMessageNumbers.h"
#include "platform/drawing/DC.h"
#include "platform/messages/Messages.h"
#include "platform/windows/WindowStyles.h"
#include "playback/MidiInOut.h"
#include "resources/VKTDialogIds.h"
#include "score/MusicFontTestSupport.h"
#include "score/VKTFontInfo.h"
#include "score/VKTScoreMetrics.h"
#include "score/VKTScoreView.h"
#include "support/Screenshots.h"
#include "support/program/FrameTestShell.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

namespace {

// Opens an eight-track document in a real score frame and checks that the pane's rows and the
// document stay in step. Tests share the fixture's shell, document and frame, and the helper that
// opens the score must run before the frame or its rows are used. Requests and broadcasts travel
// as posted messages, so a test acts, pumps the message queue and only then reads a slider, a
// button or the document. A counter hung on the document shows how many messages went each way.
constexpr plat::UINT ID_FULL_SELECTED = 32847;
constexpr int kDivision = 96;

// Eight tracks: the conductor's and "T1" .. "T7", each four bars of crotchets.
vkt_test::Bytes SevenParts() {
    vkt_test::SmfBuilder file(1, kDivision);
    file.Track(vkt_test::TrackBuilder().Tempo(0, 500000).TimeSignature(0, 4, 2).EndOfTrack(0));
    for (int p = 1; p <= 7; ++p) {
        vkt_test::TrackBuilder t;
        // The empty name at index 0 lets the part number index the array directly, as the loop
        // starts at 1.
        static const char* const names[] = {"", "T1", "T2", "T3", "T4", "T5", "T6", "T7"};
        t.TrackName(0, names[p]);
        for (int i = 0; i < 16; ++i) {
            // Times are deltas from the previous event. The last note is one tick short, so a
            // track ends at 15 * 96 + 95 = 1535, inside the fourth bar and not on the start of a
            // fifth (1536).
            t.NoteOn(0, 0, 60 + p, 64)
                .NoteOff(static_cast<std::uint32_t>(kDivision - (i == 15 ? 1 : 0)), 0, 60 + p);
        }
        file.Track(t.EndOfTrack(0));
    }
    return file.Build();
}

// Tallies messages by number while attached to a document. Tests make it a local, so it has to be
// detached before the document reports anything after its scope ends.
class Counter : public VKT_MessagesCounter {
public:
    void VKT_MessagesSent(int) override {}
    void VKT_MessageSent(plat::UINT message) override { ++sent[message]; }
    void VKT_MessageReceived(plat::UINT message) override { ++received[message]; }
    // Reading with [] inserts a zero for a message that never came, so a missing message compares
    // as 0.
    std::map<plat::UINT, int> sent, received;
};

// Masks the one bit, since the button state can carry other flags beside it. The row must not be
// null.
bool Pressed(VKTScorePlayControl_ChildDialog* row) {
    return (row->VKTGetPlayButton()->GetState() & plat::BST_PUSHED) != 0;
}

class ScorePlayControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        musicfont::Install();
        VKT_note_size = 96;
        VKT_make_scaled_music_screen_font();
        shell.app.VKTMakeDocTemplateForVKTScoreView();
        shell.app.VKTSetDebugFlag(3, false);
        // Stays null when the document can't be opened, so each test asserts it before going on.
        doc = shell.Open(shell.Write("seven.mid", SevenParts()));
    }
    // Runs even when a fatal assertion cut the test short, so the flag, the counter and playing
    // are put back here and not at the end of the tests.
    void TearDown() override {
        shell.app.VKTSetDebugFlag(3, false);
        // A counter local to the test body is already destroyed by now, so the document must drop
        // its pointer before the stop below.
        if (doc != nullptr) {
            doc->VKT_SetMessagesCounter(nullptr);
        }
        // The Play test ends with the document still playing. The call is static, so it also works
        // when no document was opened.
        VKTVeltrinoDoc::VKT_StopPlayingDocNowPlaying();
    }

    // The full score of tracks 2, 5 and 7, as the menu opens it; its pane (null when none opened).
    VKTScorePlayControlsView* OpenTwoFiveSeven() {
        for (int t = 0; t < doc->VKTGetNDocTracks__int16(); ++t) {
            // Writes true or false to every track, so a selection made earlier can't add a row.
            doc->VKTGetAarrange_track_info(t)->Selected = t == 2 || t == 5 || t == 7;
        }
        shell.Command(ID_FULL_SELECTED);
        // The new frame is expected to be the active child; any other kind of window gives null
        // here and then a null pane.
        frame = dynamic_cast<VKTCFrameWndForScoreView*>(shell.main->MDIGetActive());
        if (frame == nullptr) {
            return nullptr;
        }
        frame->GetWidget()->resize(900, 500);
        frame->GetWidget()->show();
        frametest::RunFor(50);
        plat::ProcessPostedMessages();
        return frame->VKTGetpVKTScorePlayControlsView();
    }

    frametest::Shell shell;
    VKTVeltrinoDoc* doc = nullptr;
    VKTCFrameWndForScoreView* frame = nullptr;
};

TEST_F(ScorePlayControlsTest, RowsStandInScoreTrackOrderWithTheirNamesAndMaps) {
    ASSERT_NE(doc, nullptr);
    VKTScorePlayControlsView* pane = OpenTwoFiveSeven();
    ASSERT_NE(pane, nullptr);
    ASSERT_EQ(pane->VKTGetNScoreViewTracks(), 3);
    const int docTracks[] = {2, 5, 7};
    const char* const names[] = {"T2", "T5", "T7"};
    for (int i = 0; i < 3; ++i) {
        VKTScorePlayControl_ChildDialog* row = pane->VKTGetRow(i);
        ASSERT_NE(row, nullptr);
        // The row's id is its place in the score, 0 to 2, while the next check reads the document
        // track, 2, 5 or 7.
        EXPECT_EQ(row->VKTGetId(), static_cast<plat::UINT>(i));
        EXPECT_EQ(row->VKTGetDocTrackN(), docTracks[i]);
        EXPECT_EQ(row->GetWidget()->geometry().topLeft(), QPoint(0, 75 * i)) << i;
        EXPECT_EQ(
            row->GetDlgItem(kIdcScorePlayControlName)->GetWidget()->property("text").toString().toStdString(),
            names[i]);
        EXPECT_EQ(row->VKTGetSlider()->GetPos(), 128);
        EXPECT_FALSE(Pressed(row));
    }
    // One past the last row gives null rather than a bad pointer.
    EXPECT_EQ(pane->VKTGetRow(3), nullptr);
    for (int t = 0; t < 8; ++t) {
        // The inverse of the row order: document track 5 gives row 1, and tracks without a row,
        // the conductor's among them, give -1.
        const int expected = t == 2 ? 0 : t == 5 ? 1 : t == 7 ? 2 : -1;
        EXPECT_EQ(pane->VKTGetDocTrackN2ScoreViewTrackN(t), expected) << t;
    }
    // The template's controls in pixels.
    VKTScorePlayControl_ChildDialog* row = pane->VKTGetRow(0);
    EXPECT_EQ(row->GetDlgItem(kIdcScorePlayControlName)->GetWidget()->geometry(), QRect(0, 0, 150, 18));
    EXPECT_EQ(row->GetDlgItem(kIdcScorePlayControlVolume)->GetWidget()->geometry(), QRect(0, 18, 150, 20));
    // The button ends at 42 + 23 = 65, which leaves 10 pixels free before the next row at 75.
    EXPECT_EQ(row->GetDlgItem(kIdcScorePlayControlPlay)->GetWidget()->geometry(), QRect(0, 42, 149, 23));
    EXPECT_EQ(row->VKTGetSlider()->GetRangeMin(), 0);
    EXPECT_EQ(row->VKTGetSlider()->GetRangeMax(), 384);
    EXPECT_EQ(row->VKTGetSlider()->GetPageSize(), 64);
    EXPECT_TRUE(frame->GetWidget()->grab().toImage().save(
        vkt_test::ScreenshotPath("score-play-controls-page-frame.png")));
}

TEST_F(ScorePlayControlsTest, AnEmphasisedTrackOpensPressedAtItsVolume) {
    ASSERT_NE(doc, nullptr);
    // Set before the pane exists, so the new rows must take their state from the document and not
    // from a broadcast.
    doc->VKT_SetDocTrackEmphasis(5, true);
    doc->VKT_SetDocTrackVolume(5, 320);
    VKTScorePlayControlsView* pane = OpenTwoFiveSeven();
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(Pressed(pane->VKTGetRow(1)));
    EXPECT_EQ(pane->VKTGetRow(1)->VKTGetSlider()->GetPos(), 320);
    EXPECT_FALSE(Pressed(pane->VKTGetRow(0)));
    EXPECT_EQ(pane->VKTGetRow(0)->VKTGetSlider()->GetPos(), 128);
}

TEST_F(ScorePlayControlsTest, PlayAsksForEmphasisAndTheDocumentPlays) {
    ASSERT_NE(doc, nullptr);
    // A device to play on, so that the check before playing lets the document play without a box.
    VKT_MidiInOut::SelectSingleMidiOutDevice(1);
    VKTScorePlayControlsView* pane = OpenTwoFiveSeven();
    ASSERT_NE(pane, nullptr);
    Counter counter;
    doc->VKT_SetMessagesCounter(&counter);
    VKTScorePlayControl_ChildDialog* row = pane->VKTGetRow(1);
    // The click sends a request up; the document sets the emphasis, and its answer moves the
    // slider from 128 to 320.
    QTest::mouseClick(static_cast<QAbstractButton*>(row->VKTGetPlayButton()->GetWidget()), Qt::LeftButton);
    plat::ProcessPostedMessages();
    // Exactly one: the document's answer, which leaves the button pressed, must not count as a
    // second request.
    EXPECT_EQ(counter.sent[VKT_PLAYBUTTONTOGGLED_UP], 1);
    EXPECT_TRUE(doc->VKTGetDocTrackEmphasis(5));
    EXPECT_FALSE(doc->VKTGetDocTrackEmphasis(2));
    EXPECT_EQ(row->VKTGetSlider()->GetPos(), 320);
    EXPECT_TRUE(Pressed(row));
    // Playing may start only after further events have run, so this polls instead of checking
    // once.
    EXPECT_TRUE(frametest::RunUntil([&] { return doc->VKT_IsDocumentBeingPlayedNow(); }));
}

TEST_F(ScorePlayControlsTest, ARightClickOnASliderAsksForTheDefaultVolume) {
    ASSERT_NE(doc, nullptr);
    doc->VKT_SetDocTrackVolume(2, 200);
    VKTScorePlayControlsView* pane = OpenTwoFiveSeven();
    ASSERT_NE(pane, nullptr);
    VKTScorePlayControl_ChildDialog* row = pane->VKTGetRow(0);
    // Proves the slider starts away from 128; otherwise the check after the click would pass
    // without any change.
    ASSERT_EQ(row->VKTGetSlider()->GetPos(), 200);
    QTest::mouseClick(row->VKTGetSlider()->GetWidget(), Qt::RightButton);
    plat::ProcessPostedMessages();
    EXPECT_EQ(row->VKTGetSlider()->GetPos(), 128);
    EXPECT_EQ(doc->VKTGetDocTrackVolume(2), 128);
}

TEST_F(ScorePlayControlsTest, BroadcastsSetTheRowsAndUnknownTracksAreIgnored) {
    ASSERT_NE(doc, nullptr);
    VKTScorePlayControlsView* pane = OpenTwoFiveSeven();
    ASSERT_NE(pane, nullptr);
    // Writes the rows as text, "p" for a pressed button and "." for a released one: "320p " is
    // volume 320 and pressed.
    const auto state = [&] {
        std::string out;
        for (int i = 0; i < 3; ++i) {
            out += std::to_string(pane->VKTGetRow(i)->VKTGetSlider()->GetPos());
            out += Pressed(pane->VKTGetRow(i)) ? "p " : ". ";
        }
        return out;
    };
    doc->VKT_Broadcast(VKT_TRACKEMPHASISCHANGEDINFO_DN, 7, 1);
    // Track and volume travel together in the first parameter, whereas the emphasis broadcast
    // above uses one parameter for each.
    doc->VKT_Broadcast(VKT_TRACKVOLUMECHANGED_DN, VKT_TrackVolumeSetting(7, 320), 0);
    doc->VKT_Broadcast(VKT_TRACKVOLUMECHANGED_DN, VKT_TrackVolumeSetting(2, 64), 0);
    plat::ProcessPostedMessages();
    EXPECT_EQ(state(), "64. 128. 320p ");
    // Tracks this score does not show, and track 40 of a document of 8: nothing changes.
    for (int t : {0, 3, 40}) {
        doc->VKT_Broadcast(VKT_TRACKEMPHASISCHANGEDINFO_DN, static_cast<plat::WPARAM>(t), 1);
        doc->VKT_Broadcast(VKT_TRACKVOLUMECHANGED_DN, VKT_TrackVolumeSetting(t, 300), 0);
    }
    plat::ProcessPostedMessages();
    EXPECT_EQ(state(), "64. 128. 320p ");
    doc->VKT_Broadcast(VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_DN, 0, 0);
    plat::ProcessPostedMessages();
    EXPECT_EQ(state(), "128. 128. 128. ");
    // Presses a row again, since after the revert the rows are at their defaults and the second
    // reset would have nothing to undo.
    doc->VKT_Broadcast(VKT_TRACKEMPHASISCHANGEDINFO_DN, 2, 1);
    doc->VKT_Broadcast(VKT_SETALLEMPHASISANDVOLUMESTODEFAULT_DN, 0, 0);
    plat::ProcessPostedMessages();
    EXPECT_EQ(state(), "128. 128. 128. ");
}

TEST_F(ScorePlayControlsTest, AFreezeRepaintsThePaneAndLeavesTheRows) {
    ASSERT_NE(doc, nullptr);
    VKTScorePlayControlsView* pane = OpenTwoFiveSeven();
    ASSERT_NE(pane, nullptr);
    doc->VKT_Broadcast(VKT_TRACKEMPHASISCHANGEDINFO_DN, 5, 1);
    plat::ProcessPostedMessages();
    // Lets repaints already due finish, so that a higher count afterwards comes from the freeze.
    frametest::RunFor(30);
    const int before = plat::WindowContentPaintCount(pane->GetClientWidget());
    doc->VKT_Broadcast(VKT_FREEZEVIEWS_DN, 1, 0);
    plat::ProcessPostedMessages();
    EXPECT_TRUE(frametest::RunUntil(
        [&] { return plat::WindowContentPaintCount(pane->GetClientWidget()) > before; }, 1500));
    EXPECT_TRUE(Pressed(pane->VKTGetRow(1)));
    EXPECT_TRUE(pane->VKTGetRow(1)->GetWidget()->isVisible());
    doc->VKT_Broadcast(VKT_FREEZEVIEWS_DN, 0, 0);
    plat::ProcessPostedMessages();
}

TEST_F(ScorePlayControlsTest, AClickInThePaneLeavesTheScoreViewActive) {
    ASSERT_NE(doc, nullptr);
    VKTScorePlayControlsView* pane = OpenTwoFiveSeven();
    ASSERT_NE(pane, nullptr);
    // The three rows end at y = 3 * 75 = 225, so a click at 300 lands on the bare pane; the next
    // click goes to a row's button.
    QTest::mouseClick(pane->GetClientWidget(), Qt::LeftButton, {}, QPoint(75, 300));
    plat::ProcessPostedMessages();
    EXPECT_EQ(frame->GetActiveView(), frame->VKTGetpVKTScoreView());
    QTest::mouseClick(static_cast<QAbstractButton*>(pane->VKTGetRow(0)->VKTGetPlayButton()->GetWidget()),
                      Qt::LeftButton);
    plat::ProcessPostedMessages();
    EXPECT_EQ(frame->GetActiveView(), frame->VKTGetpVKTScoreView());
}

TEST_F(ScorePlayControlsTest, WithFlagThreeOnlyTheLastOfQueuedVolumeBroadcastsApplies) {
    ASSERT_NE(doc, nullptr);
    VKTScorePlayControlsView* pane = OpenTwoFiveSeven();
    ASSERT_NE(pane, nullptr);
    struct Case {
        bool flag;
        int first, last;
    };
    // The switch looks only at the message: a waiting broadcast for any track drops the one before.
    const Case cases[] = {{false, 100, 200}, {true, 128, 200}};
    for (const Case& c : cases) {
        shell.app.VKTSetDebugFlag(3, c.flag);
        // Without this reset the second case would start with row 0 at the 100 left by the first.
        pane->VKT_SetAllEmphasisAndVolumesToDefault();
        Counter counter;
        doc->VKT_SetMessagesCounter(&counter);
        // Both must be queued before the pump below, or the first would find none waiting behind
        // it.
        doc->VKT_Broadcast(VKT_TRACKVOLUMECHANGED_DN, VKT_TrackVolumeSetting(2, 100), 0);
        doc->VKT_Broadcast(VKT_TRACKVOLUMECHANGED_DN, VKT_TrackVolumeSetting(7, 200), 0);
        plat::ProcessPostedMessages();
        // Both are received (and so counted) either way.
        EXPECT_GE(counter.received[VKT_TRACKVOLUMECHANGED_DN], 2) << c.flag;
        EXPECT_EQ(pane->VKTGetRow(0)->VKTGetSlider()->GetPos(), c.first) << c.flag;
        EXPECT_EQ(pane->VKTGetRow(2)->VKTGetSlider()->GetPos(), c.last) << c.flag;
        // The counter dies at the end of this pass, so it is detached first.
        doc->VKT_SetMessagesCounter(nullptr);
    }
}

TEST_F(ScorePlayControlsTest, ASecondInitialUpdateHearsEachBroadcastOnce) {
    ASSERT_NE(doc, nullptr);
    VKTScorePlayControlsView* pane = OpenTwoFiveSeven();
    ASSERT_NE(pane, nullptr);
    const auto received = [&] {
        Counter counter;
        doc->VKT_SetMessagesCounter(&counter);
        // Sends "off" to a row that is already off, so measuring doesn't change the pane.
        doc->VKT_Broadcast(VKT_TRACKEMPHASISCHANGEDINFO_DN, 5, 0);
        plat::ProcessPostedMessages();
        doc->VKT_SetMessagesCounter(nullptr);
        return counter.received[VKT_TRACKEMPHASISCHANGEDINFO_DN];
    };
    const int once = received();
    // Other listeners may count too, so the first figure is the yardstick; it must not be 0, or
    // equal counts would prove nothing.
    ASSERT_GE(once, 1);
    // If this registered the pane with the document a second time, the next count would be higher.
    pane->OnInitialUpdate();
    EXPECT_EQ(received(), once);
    ASSERT_NE(pane->VKTGetRow(2), nullptr);
    // The third row is still at 2 * 75 = 150, so the second update did not stack new rows below
    // the old ones.
    EXPECT_EQ(pane->VKTGetRow(2)->GetWidget()->geometry().topLeft(), QPoint(0, 150));
}

} // namespace
