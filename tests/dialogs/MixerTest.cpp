// The mixer over a stopped document of twelve tracks, ten with notes: its layout by the work area,
// its strips and their tracks, scrolling, and how it follows the document's broadcasts without
// posting anything back.
#include "MixerTestSupport.h"

#include "dialogs/VKT_MixerControl_ChildDialog.h"
#include "document/VKT_MuteSoloSettings.h"
#include "document/VKT_TrackVolumeSetting.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_MessageRouter.h"
#include "resources/VKTDialogIds.h"
#include "support/MixerFixtures.h"

#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/messages/WindowMessages.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"
#include "support/Screenshots.h"

#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace plat;
using mixertest::Mixer;
using mixertest::WorkArea;
using striptest::Posted;

namespace {

// Checks the mixer dialog over a document that is opened anew for each test. The work area is set
// first and the mixer made second, since the dialog is laid out by the area in force. Where a test
// follows changes, it acts through the mouse, the keys, the document's methods or posted
// broadcasts, drains the message queue and then reads the strips. StateOf reduces a strip to a
// value that can be compared, and the document's record tells what the mixer asked for in return.
class MixerWindow : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests use doc_ without checking
    // it for null. The count of ten is what columns 0 to 9 in the tests rest on.
    void SetUp() override {
        mixertest::RegisterResources();
        doc_ = mixertest::Open(env_, "Twelve.mid", vkt_test::TwelveTrackPiece());
        ASSERT_NE(doc_, nullptr);
        ASSERT_EQ(doc_->VKTGetNDocTracksWithNotes(), 10);
    }
    // The layout test turns the limit on; it is switched off here so that the setting does not
    // reach past the test, however the test ended.
    void TearDown() override { env_.App().VKTSetLimitDialogBoxes(false); }

    plat::TestProfileFolder profile_;
    plat::ScriptedMessageBoxes boxes_;
    vkt_test::DocumentEnvironment env_;
    std::unique_ptr<striptest::RecordingDoc> doc_;
};

// A whole strip's state: slider, Mute, Solo and how the two toggles look.
struct StripState {
    int volume;
    bool mute, solo;
    bool operator==(const StripState&) const = default;
};

// Also checks that the strip's own Mute and Solo agree with how the toggles look. The checks are
// EXPECT_EQ because gtest's fatal ones cannot stand in a function that returns a value.
StripState StateOf(VKT_MixerControl_ChildDialog* strip) {
    const bool mute = strip->VKTGetToggle(kIdcMixerControlMute)->VKT_GetPressedState();
    const bool solo = strip->VKTGetToggle(kIdcMixerControlSolo)->VKT_GetPressedState();
    EXPECT_EQ(mute, strip->VKTGetMute());
    EXPECT_EQ(solo, strip->VKTGetSolo());
    return {strip->VKTGetSlider()->GetPos(), mute, solo};
}

std::string Show(const StripState& s) {
    return std::to_string(s.volume) + (s.mute ? " M" : "") + (s.solo ? " S" : "");
}

vkt_test::Bytes OneTrackPiece(bool withNotes) {
    vkt_test::TrackBuilder track;
    track.TimeSignature(0, 4, 2).Tempo(0, 500000);
    if (withNotes) {
        track.NoteOn(0, 0, 60, 100).NoteOff(480, 0, 60, 0);
    }
    track.EndOfTrack(1920);
    return vkt_test::SmfBuilder(0, 480).Track(track).Build();
}

} // namespace

// The expected widths are 173 pixels plus 57 for each strip shown: 173 + 6 × 57 = 515. The main
// controls start 3 pixels after the strips' width, so at 345 for six. The count is not simply what
// fits: seven strips would take 572 of 600 pixels, yet six are expected. With the limit on, an
// area of 1920 gives the same layout as one of 500.
TEST_F(MixerWindow, LayoutByTheWorkArea) {
    struct Case {
        int right;
        bool limit;
        int shown;
        bool bar;
        int cx, cy;
        int mainControlsX;
    } cases[] = {
        {600, false, 6, true, 515, 224, 345}, {500, false, 4, true, 401, 224, 231},
        {1920, true, 4, true, 401, 224, 231}, {1920, false, 10, false, 743, 224, 573},
        {300, false, 2, true, 287, 224, 117},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.right) + (c.limit ? ", limited" : "");
        // The area and the limit must both be in place before the mixer is made. The mixer is
        // declared after the area, so it is also destroyed before the area is given up.
        const WorkArea area(c.right, 1080);
        env_.App().VKTSetLimitDialogBoxes(c.limit);
        Mixer mixer(doc_.get());
        EXPECT_EQ(mixer->VKTGetLayout().RowsShown, c.shown) << name;
        EXPECT_EQ(mixer->VKTGetColumnWidth(), 57) << name;
        EXPECT_EQ(mixer.Bar(), c.bar) << name;
        EXPECT_EQ(mixer.Width(), c.cx) << name;
        EXPECT_EQ(mixer.Height(), c.cy) << name;
        Rect main, section, client;
        mixer->VKTGetMainControls()->GetWindowRectInParent(&main);
        EXPECT_EQ(main.left, c.mainControlsX) << name;
        EXPECT_EQ(main.top, DialogUnitsToPixelsY(1)) << name << ": kept its vertical place";
        mixer->VKTGetSection()->GetWindowRectInParent(&section);
        mixer->VKTGetSection()->GetClientRect(&client);
        EXPECT_LE(section.left + c.shown * 57, main.left) << name << ": right of the last strip shown";
        for (int k = 0; k < 10; ++k) {
            Rect strip;
            mixer->VKTGetStrip(k)->GetWindowRectInParent(&strip);
            EXPECT_EQ(strip.left, k * 57) << name;
            if (!c.bar) {
                EXPECT_TRUE(strip.right <= client.right && strip.bottom <= client.bottom)
                    << name << ": strip " << k << " wholly visible";
            }
        }
    }
    // One track with notes, and none.
    const WorkArea area(1920, 1080);
    for (bool notes : {true, false}) {
        auto doc = mixertest::Open(env_, notes ? "One.mid" : "None.mid", OneTrackPiece(notes));
        ASSERT_NE(doc, nullptr);
        Mixer mixer(doc.get());
        // One strip gives 173 + 57 = 230; with no strips the rest of the dialog stays, at 173.
        EXPECT_EQ(mixer.Width(), notes ? 230 : 173);
        EXPECT_FALSE(mixer.Bar());
    }
}

TEST_F(MixerWindow, StripsShowTheirTracksAsTheDocumentHasThem) {
    const WorkArea area(1920, 1080);
    Mixer mixer(doc_.get());
    EXPECT_EQ(mixer->GetWindowText(), "Veltrino Mixer - Twelve.mid");
    // Columns count from 0 over the tracks with notes. Track 6 has no column, so from column 5 on
    // the track number is two above the column instead of one.
    const int tracks[] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11};
    for (int k = 0; k < 10; ++k) {
        VKT_MixerControl_ChildDialog* strip = mixer->VKTGetStrip(k);
        EXPECT_EQ(strip->VKTGetDocTrackN(), tracks[k]) << k;
        EXPECT_EQ(strip->VKTGetId(), static_cast<UINT>(k));
        EXPECT_EQ(StateOf(strip), (StripState{128, false, false})) << k;
        EXPECT_TRUE(strip->VKTGetSlider()->VKTIsInverted());
        int low = 0, high = 0;
        strip->VKTGetMeter()->GetRange(low, high);
        EXPECT_EQ(high, 127);
        EXPECT_EQ(strip->VKTGetMeter()->GetPos(), 0);
        EXPECT_EQ(strip->VKTGetKnob(kIdcMixerControlKnobChorus)->VKTGetPos(), 0);
        EXPECT_EQ(strip->VKTGetKnob(kIdcMixerControlKnobReverb)->VKTGetPos(), 0);
        EXPECT_EQ(strip->VKTGetKnob(kIdcMixerControlKnobPan)->VKTGetPos(), 128);
    }
    // The "&" of the file's name is doubled, so that the button shows it and takes no mnemonic.
    Button* name = mixer->VKTGetStrip(2)->VKTGetNameButton();
    EXPECT_EQ(name->GetWindowText(), "Bass && Drums");
    auto* qbutton = qobject_cast<QAbstractButton*>(name->GetWidget());
    ASSERT_NE(qbutton, nullptr);
    EXPECT_TRUE(qbutton->shortcut().isEmpty()) << "no mnemonic";
    EXPECT_EQ(mixer->VKTGetStrip(5)->VKTGetNameButton()->GetWindowText(), "Voice 7");
    // A track's settings as the document has them when the mixer opens.
    mixer.Get()->DestroyWindow();
    // The dialog is gone after DestroyWindow, and Mixer does not clear this pointer itself; its
    // destructor goes by slot alone.
    mixer.dialog = nullptr;
    // No mixer is open now, so no broadcast can bring these values to a strip; the second mixer
    // must get them from the document. Track 4 is column 3 and track 8 is column 6.
    doc_->VKT_TrackMuteSoloSettings_Up(4, VKT_MuteSoloSettings(true, true));
    doc_->VKT_SetDocTrackVolumeAndTellInterestedParties(8, 300);
    striptest::Drain();
    Mixer again(doc_.get());
    EXPECT_EQ(StateOf(again->VKTGetStrip(3)), (StripState{128, true, true}));
    EXPECT_EQ(StateOf(again->VKTGetStrip(6)), (StripState{300, false, false}));
    EXPECT_TRUE(doc_->Take().empty()) << "the queries are sent, not posted";
}

TEST_F(MixerWindow, ScrollingMovesTheStripsOnly) {
    const WorkArea area(600, 1080);
    Mixer mixer(doc_.get());
    ASSERT_EQ(mixer->VKTGetLayout().RowsShown, 6);
    Rect mainBefore;
    mixer->VKTGetMainControls()->GetWindowRectInParent(&mainBefore);
    // The handler is called directly with a scroll bar's code. Ten columns take 570 pixels and six
    // show 342, so 228 is the width of the four that were hidden.
    mixer->VKTGetSection()->OnHScroll(SB_PAGERIGHT, 0, nullptr);
    EXPECT_EQ(mixer->VKTGetSection()->VKTGetHorizontalPosition(), 228);
    Rect first;
    mixer->VKTGetStrip(0)->GetWindowRectInParent(&first);
    EXPECT_EQ(first.left, -228);
    mixer->VKTGetSection()->OnHScroll(SB_LINELEFT, 0, nullptr);
    // One line is one column: 228 - 57 = 171.
    EXPECT_EQ(mixer->VKTGetSection()->VKTGetHorizontalPosition(), 171);
    Rect mainAfter;
    mixer->VKTGetMainControls()->GetWindowRectInParent(&mainAfter);
    EXPECT_EQ(mainAfter, mainBefore);
}

TEST_F(MixerWindow, FollowsTheDocumentsBroadcasts) {
    const WorkArea area(1920, 1080);
    Mixer mixer(doc_.get());
    // What the making of the mixer caused is handled and dropped, so that the first step is
    // compared with its own posts alone.
    striptest::Drain();
    doc_->posted.clear();
    VKT_MixerView_MainControls_ChildDialog* main = mixer->VKTGetMainControls();
    // The steps build on each other: each starts from the state the one before it left, so strips
    // repeats earlier changes that still hold, and a step cannot be moved or removed without
    // adjusting the rows after it.
    struct Step {
        const char* action;
        std::function<void()> act;
        std::vector<Posted> posts;                      // what the mixer posts for it
        std::vector<std::pair<int, StripState>> strips; // columns that differ from 128, released
        // The position expected on the master slider, which follows the columns' volumes. With
        // nine columns at 128 and one at 64 the sum is 1216, a tenth of it is 121.6, and 121 is
        // expected.
        int master;
    };
    const auto muteOn = VKT_MuteSoloSettings(true, false).VKT_GetValue();
    // Steps that call the document directly expect no posts; Page Down expects the same post
    // twice. Moving the master from 121 to 256 raises the quieter column more, from 64 to 228
    // against 128 to 259, so their distance shrinks from 64 to 31. The lambdas capture by
    // reference and run in the loop below, while the mixer still lives.
    const Step steps[] = {
        {"Mute on column 2",
         [&] {
             QTest::mouseClick(mixer->VKTGetStrip(2)->VKTGetToggle(kIdcMixerControlMute)->GetWidget(),
                               Qt::LeftButton, {}, QPoint(6, 6));
         },
         {{VKT_TRACKMUTESOLOSETTINGS_UP, 3, static_cast<LPARAM>(muteOn)}},
         {{2, {128, true, false}}},
         128},
        {"Solo on track 5 (row 4 of the track volumes)",
         [&] { doc_->VKT_TrackMuteSoloSettings_Up(5, VKT_MuteSoloSettings(false, true)); },
         {},
         {{2, {128, true, false}}, {4, {128, false, true}}},
         128},
        {"Page Down on column 1's slider",
         [&] { QTest::keyClick(mixer->VKTGetStrip(1)->VKTGetSlider()->GetWidget(), Qt::Key_PageDown); },
         {{VKT_TRACKVOLUMECHANGED_UP, VKT_TrackVolumeSetting(2, 64), 0},
          {VKT_TRACKVOLUMECHANGED_UP, VKT_TrackVolumeSetting(2, 64), 0}},
         {{1, {64, false, false}}, {2, {128, true, false}}, {4, {128, false, true}}},
         121},
        {"the master at 256",
         [&] { doc_->VKT_MasterVolumeChanged_Up(256); },
         {},
         {{0, {259, false, false}},
          {1, {228, false, false}},
          {2, {259, true, false}},
          {3, {259, false, false}},
          {4, {259, false, true}},
          {5, {259, false, false}},
          {6, {259, false, false}},
          {7, {259, false, false}},
          {8, {259, false, false}},
          {9, {259, false, false}}},
         256},
        {"Revert All", [&] { doc_->VKT_RevertAllEmphasisVolumeMuteSolo_Up(); }, {}, {}, 128},
        {"Mute on column 0 and a volume on column 1, then every volume to its default",
         [&] {
             doc_->VKT_TrackMuteSoloSettings_Up(1, VKT_MuteSoloSettings(true, false));
             doc_->VKT_TrackMuteSoloSettings_Up(2, VKT_MuteSoloSettings(false, true));
             doc_->VKT_SetDocTrackVolumeAndTellInterestedParties(2, 300);
             // Drained in the middle of the step so that the strip is seen at 300; otherwise the
             // return to 128 could be handled before the check.
             striptest::Drain();
             EXPECT_EQ(StateOf(mixer->VKTGetStrip(1)).volume, 300);
             doc_->VKT_SetAllEmphasisAndVolumesToDefaultAndTellInterestedParties();
         },
         {},
         {{0, {128, true, false}}, {1, {128, false, true}}},
         128},
        {"broadcasts for track 6, which has no column",
         [&] {
             // Posted to the registered windows without going through the document, so what is
             // tested is whether the strips turn away a track that is not theirs.
             VKT_MessageRouter::VKT_PostToRegistered(VKT_TRACKVOLUMECHANGED_DN, doc_.get(),
                                                     VKT_TrackVolumeSetting(6, 300), 0);
             VKT_MessageRouter::VKT_PostToRegistered(VKT_TRACKMUTESOLOSETTINGS_DN, doc_.get(), 6,
                                                     static_cast<LPARAM>(muteOn));
             // Packed as in the screenshot test: 0x90 in the low byte, note 60 (0x3C) above it,
             // velocity 127 (0x7F) on top. A strip that took it for its own would move its meter,
             // which is expected to stay at 0.
             VKT_MessageRouter::VKT_PostToRegistered(VKT_NOTEVOLUME_SENTOUT_DN, doc_.get(), 6, 0x7F3C90);
         },
         {},
         {{0, {128, true, false}}, {1, {128, false, true}}},
         128},
        {"Rec, Step, the knobs and the foot buttons",
         [&] {
             VKT_MixerControl_ChildDialog* strip = mixer->VKTGetStrip(3);
             QTest::mouseClick(strip->VKTGetToggle(kIdcMixerControlRec)->GetWidget(), Qt::LeftButton, {},
                               QPoint(6, 6));
             QTest::mouseClick(strip->GetDlgItem(kIdcMixerControlFootButton)->GetWidget(), Qt::LeftButton);
             QTest::mouseClick(strip->VKTGetNameButton()->GetWidget(), Qt::LeftButton);
             QWidget* knob = strip->VKTGetKnob(kIdcMixerControlKnobPan)->GetWidget();
             QTest::mousePress(knob, Qt::LeftButton, {}, QPoint(10, 10));
             QTest::mouseMove(knob, QPoint(2, 4));
             QTest::mouseRelease(knob, Qt::LeftButton, {}, QPoint(2, 4));
             QTest::mouseClick(main->VKTGetButton(kIdcMainControlsStep)->GetWidget(), Qt::LeftButton);
             QWidget* mainKnob = main->VKTGetKnob(true)->GetWidget();
             QTest::mousePress(mainKnob, Qt::LeftButton, {}, QPoint(15, 15));
             QTest::mouseMove(mainKnob, QPoint(15, 2));
             QTest::mouseRelease(mainKnob, Qt::LeftButton, {}, QPoint(15, 2));
         },
         {},
         {{0, {128, true, false}}, {1, {128, false, true}}},
         128},
    };
    for (const Step& s : steps) {
        s.act();
        striptest::Drain();
        std::vector<Posted> posts;
        for (const Posted& p : doc_->Take()) {
            // Requests to stop or to move the play position are not what is compared here, so they
            // are dropped before the lists are matched in order.
            if (p.message != VKT_STOPPLAYING_UP && p.message != VKT_SETPLAYPOSITION_UP) {
                posts.push_back(p);
            }
        }
        EXPECT_EQ(posts, s.posts) << s.action;
        for (int k = 0; k < 10; ++k) {
            // A column the step does not name must be at 128 with both toggles released, so a
            // change that reached a wrong column fails too.
            StripState expected{128, false, false};
            for (const auto& [column, state] : s.strips) {
                if (column == k) {
                    expected = state;
                }
            }
            const StripState got = StateOf(mixer->VKTGetStrip(k));
            EXPECT_EQ(got, expected) << s.action << ", column " << k << ": " << Show(got);
            EXPECT_EQ(mixer->VKTGetStrip(k)->VKTGetMeter()->GetPos(), 0) << s.action;
        }
        EXPECT_EQ(main->VKTGetMasterSlider()->GetPos(), s.master) << s.action;
    }
    EXPECT_TRUE(mixer->VKTGetStrip(3)->VKTGetToggle(kIdcMixerControlRec)->VKT_GetPressedState())
        << "Rec keeps its look";
    EXPECT_NE(mixer->VKTGetStrip(3)->VKTGetKnob(kIdcMixerControlKnobPan)->VKTGetPos(), 128)
        << "the knob keeps its turn";
}

TEST_F(MixerWindow, Screenshot) {
    const WorkArea area(600, 1080);
    Mixer mixer(doc_.get());
    ASSERT_EQ(mixer->VKTGetLayout().RowsShown, 6);
    doc_->VKT_TrackMuteSoloSettings_Up(2, VKT_MuteSoloSettings(true, false));
    doc_->VKT_TrackMuteSoloSettings_Up(4, VKT_MuteSoloSettings(false, true));
    doc_->VKT_SetDocTrackVolumeAndTellInterestedParties(5, 250);
    const int velocities[] = {100, 0, 40, 127, 70, 20};
    for (int k = 0; k < 6; ++k) {
        // The broadcast names the track, not the column: column 5 needs track 7.
        const int track = doc_->GetDocTrackN(k);
        // A note-on packed low byte first: for velocity 100 it is 0x643C90. The meters must then
        // stand at the velocities themselves, 0 and 127 included.
        doc_->VKT_Broadcast(VKT_NOTEVOLUME_SENTOUT_DN, static_cast<WPARAM>(track),
                            0x90 | (60 << 8) | (velocities[k] << 16));
    }
    striptest::Drain();
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(mixer->VKTGetStrip(k)->VKTGetMeter()->GetPos(), velocities[k]) << k;
    }
    QWidget* knob = mixer->VKTGetStrip(0)->VKTGetKnob(kIdcMixerControlKnobPan)->GetWidget();
    QTest::mousePress(knob, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(knob, QPoint(19, 6));
    QTest::mouseRelease(knob, Qt::LeftButton, {}, QPoint(19, 6));
    mixer->VKTGetMainControls()->VKTGetButton(kIdcMainControlsPlay)->VKT_SetPressedState(true);
    doc_->VKT_Broadcast(VKT_RELATIVETEMPOSETTING_DN, 150, 0);
    // 1560 ticks are 3.25 times 480, which lies in the fourth beat, so the beat field reads 4.
    doc_->VKT_SetPlayPosition(VKT_PlayPositionSource_dtFromStart, 3 * 480 + 120);
    striptest::Drain();
    EXPECT_EQ(mixer->VKTGetMainControls()->GetDlgItem(kIdcMainControlsBeatEdit)->GetWindowText(), "4");
    EXPECT_NE(mixer->VKTGetStrip(0)->VKTGetKnob(kIdcMixerControlKnobPan)->VKTGetPos(), 128);
    const QImage image = mixer->GetWidget()->grab().toImage();
    ASSERT_TRUE(image.scaled(image.size() * 2).save(vkt_test::ScreenshotPath("mixer.png")));
}
