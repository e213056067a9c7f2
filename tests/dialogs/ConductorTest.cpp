// The conductor: opened from the play dialog while extra features are on, the beat and the beats
// per bar from the play positions, the hand and the arc it swept drawn on the white area, the stamp
// rule, Diagnostics > Conductor...'s state, the play dialog closing it, and the picture.
#include "StripTestSupport.h"

#include "dialogs/VKTConductorDialog.h"
#include "dialogs/VKTVeltrinoDialog.h"
#include "document/VKTVeltrinoDoc_DiagnosticsCommandIds.h"
#include "foundation/VKT_ControlMessages.h"
#include "resources/VKTDialogIds.h"
#include "resources/VKTDialogTemplates.h"
#include "resources/VKTIcons.h"
#include "support/CaseNames.h"
#include "support/Screenshots.h"
#include "support/program/FrameTestShell.h"

#include "platform/drawing/DC.h"
#include "platform/drawing/SystemMetrics.h"
#include "platform/messages/CmdTarget.h"
#include "platform/messages/Messages.h"
#include "playback/MidiInOut.h"

#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plat;

namespace {

// A fixed area keeps window positions independent of the screen the tests run on. At namespace
// scope it outlives each test that passes its address.
const Rect kWorkArea{0, 0, 1280, 760};

// Division 96 (a crotchet, the beat, is 96 dt): bars 1 and 2 in 3/4 (288 dt each), 4/4 from bar 3
// at dt 576.
vkt_test::Bytes ThreeFourThenFourFour() {
    // The single note lasts 960 dt, two bars of 288 and one of 384, so the piece reaches to the
    // end of bar 3 and covers the positions the tests show.
    return vkt_test::SmfBuilder(1, 96)
        .Track(vkt_test::TrackBuilder()
                   .Tempo(0, 500000)
                   .TimeSignature(0, 3, 2)
                   .TimeSignature(576, 4, 2)
                   .EndOfTrack(0))
        .Track(vkt_test::TrackBuilder()
                   .TrackName(0, "Piano")
                   .NoteOn(0, 0, 60, 64)
                   .NoteOff(960, 0, 60)
                   .EndOfTrack(0))
        .Build();
}

QRgb AreaPixel(VKTConductorDialog* conductor, int x, int y) {
    // The alpha bits are forced to opaque, so that a comparison with the constants below depends
    // on the colour alone.
    return WindowSurfaceImage(conductor->VKTGetDrawingArea()->GetWidget()).pixel(x, y) | 0xFF000000u;
}

constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kWhite = 0xFFFFFFFFu;

class Conductor : public ::testing::Test {
protected:
    void SetUp() override {
        VKTRegisterDialogTemplates();
        VKTRegisterIcons();
        SetWorkAreaForTesting(&kWorkArea);
        VKT_MidiInOut::SelectSingleMidiOutDevice(1);
        // The conductor opens only while extra features are on, so they are enabled for each test
        // here; the test of the Diagnostics command switches them off itself.
        shell_.app.VKTSetFeaturesEnabled(true);
        doc_ = shell_.Open(shell_.Write("C.MID", ThreeFourThenFourFour()));
        ASSERT_NE(doc_, nullptr);
        striptest::Drain();
    }
    void TearDown() override { SetWorkAreaForTesting(nullptr); }
    VKTVeltrinoDialog* PlayDialog() {
        shell_.Command(32902);
        striptest::Drain();
        return doc_->VKTGetVeltrinoDialog();
    }
    // Goes the user's way: the play dialog is opened first, then its conductor button is clicked.
    // A missing play dialog gives null, because gtest's fatal assertions cannot be used in a
    // function that returns a value; the caller's ASSERT_NE then ends the test.
    VKTConductorDialog* OpenConductor() {
        VKTVeltrinoDialog* play = PlayDialog();
        if (play == nullptr) {
            return nullptr;
        }
        QTest::mouseClick(play->GetDlgItem(kIdcVeltrinoConductor)->GetWidget(), Qt::LeftButton);
        striptest::Drain();
        return play->VKTGetConductorDialog();
    }
    static String Text(VKTConductorDialog* conductor, int id) {
        return conductor->GetDlgItem(id)->GetWindowText();
    }

    frametest::Shell shell_;
    VKTVeltrinoDoc* doc_ = nullptr;
};

struct BeatCase {
    const char* name;
    std::vector<int> dts; // shown one after the other in bar 1
    const char* beat;
    // The hand turns once clockwise in each beat, starting at the top. The tips listed lie 120
    // pixels from (130, 170): dt 24 is a quarter of 96, so the hand points right, to (250, 170).
    Point hand; // where the hand ends, in the area's pixels
};

class ConductorBeats : public Conductor, public ::testing::WithParamInterface<BeatCase> {};

} // namespace

TEST_P(ConductorBeats, ShowTheBeatAndTurnTheHand) {
    VKTConductorDialog* conductor = OpenConductor();
    ASSERT_NE(conductor, nullptr);
    const BeatCase& c = GetParam();
    // Every position is shown, but only the last is checked; the earlier ones give the hand a
    // place to sweep from.
    for (int dt : c.dts) {
        conductor->VKTShowPlayPosition(1, dt);
    }
    EXPECT_EQ(Text(conductor, kIdcConductorBeat), c.beat);
    EXPECT_EQ(Text(conductor, kIdcConductorBeatsPerBar), "3");
    // Half way along the hand is black; half way along the opposite direction is not.
    constexpr int cx = VKTConductorDialog::kCentreX;
    constexpr int cy = VKTConductorDialog::kCentreY;
    // For a tip at (250, 170) this reads (190, 170). The opposite tip is the centre doubled minus
    // the tip, and half way to it is (3 * centre - tip) / 2, here (70, 170).
    EXPECT_EQ(AreaPixel(conductor, (cx + c.hand.x) / 2, (cy + c.hand.y) / 2), kBlack);
    EXPECT_EQ(AreaPixel(conductor, (3 * cx - c.hand.x) / 2, (3 * cy - c.hand.y) / 2), kWhite);
}

// The beat is the whole number of 96 dt passed plus one, and the remainder turns the hand: 240 is
// two beats and 48 dt, so beat 3 with the hand at the bottom. At 96 the hand is back at the top,
// and only the number tells the second beat from the first.
INSTANTIATE_TEST_SUITE_P(Positions, ConductorBeats,
                         ::testing::Values(BeatCase{"OnTheFirstBeat", {0}, "1", {130, 50}},
                                           BeatCase{"AQuarterOfTheBeat", {0, 24}, "1", {250, 170}},
                                           BeatCase{"HalfTheBeat", {0, 24, 48}, "1", {130, 290}},
                                           BeatCase{
                                               "ThreeQuartersOfTheBeat", {0, 24, 48, 72}, "1", {10, 170}},
                                           BeatCase{"TheSecondBeat", {0, 96}, "2", {130, 50}},
                                           BeatCase{"HalfTheThirdBeat", {0, 240}, "3", {130, 290}}),
                         vkt_test::NameByField(&BeatCase::name));

TEST_F(Conductor, OpensWithQuestionMarksAndAnEmptyAreaWhileStopped) {
    VKTConductorDialog* conductor = OpenConductor();
    ASSERT_NE(conductor, nullptr);
    EXPECT_EQ(conductor->GetWindowText(), "Conducting " + doc_->GetTitle());
    EXPECT_EQ(Text(conductor, kIdcConductorBeat), "?");
    EXPECT_EQ(Text(conductor, kIdcConductorBeatsPerBar), "?");
    const QImage area = conductor->VKTGetDrawingArea()->GetWidget()->grab().toImage();
    Rect client;
    conductor->VKTGetDrawingArea()->GetClientRect(&client);
    EXPECT_EQ(client.Width(), 300);
    EXPECT_EQ(client.Height(), 325);
    // The pixels are counted and checked once at the end, since a check on each of the 300 by 325
    // would flood the log when something is drawn.
    int notWhite = 0;
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            notWhite += (area.pixel(x, y) | 0xFF000000u) != kWhite ? 1 : 0;
        }
    }
    EXPECT_EQ(notWhite, 0);
}

TEST_F(Conductor, DrawsTheArcTheHandSweptAndClearsTheRest) {
    VKTConductorDialog* conductor = OpenConductor();
    ASSERT_NE(conductor, nullptr);
    conductor->VKTShowPlayPosition(1, 0);
    conductor->VKTShowPlayPosition(1, 24);
    // (215, 85) is 85 pixels right of the centre and 85 above it, about 120 away: the middle of
    // the arc from the top to the right. (215, 255) is its mirror image below, which the hand has
    // not reached.
    EXPECT_EQ(AreaPixel(conductor, 215, 85), kBlack) << "the quarter swept clockwise from the top";
    EXPECT_EQ(AreaPixel(conductor, 215, 255), kWhite);
    // Back from a quarter to an eighth (a skip back), and forward from an eighth to a quarter:
    // the same short arc either way.
    conductor->VKTShowPlayPosition(1, 12);
    // dt 12 is 45 degrees and dt 24 is 90, so the arc between them has its middle at 67.5 degrees,
    // near (241, 124). The bottom point (130, 290) would be black if the hand had gone the long
    // way round.
    EXPECT_EQ(AreaPixel(conductor, 241, 124), kBlack);
    EXPECT_EQ(AreaPixel(conductor, 130, 290), kWhite);
    conductor->VKTShowPlayPosition(1, 24);
    EXPECT_EQ(AreaPixel(conductor, 241, 124), kBlack);
    EXPECT_EQ(AreaPixel(conductor, 130, 290), kWhite);
    // From 90 to 180 degrees the middle of the arc is at (215, 255), so the two points from the
    // start of the test change places.
    conductor->VKTShowPlayPosition(1, 48);
    EXPECT_EQ(AreaPixel(conductor, 215, 85), kWhite) << "the earlier arc is cleared";
    EXPECT_EQ(AreaPixel(conductor, 215, 255), kBlack);
    // What the user sees stays so after the window has painted.
    striptest::Drain();
    EXPECT_EQ(AreaPixel(conductor, 215, 255), kBlack);
}

TEST_F(Conductor, ShowsTheNewBeatsPerBarAtTheFirstPositionOfA44Bar) {
    VKTConductorDialog* conductor = OpenConductor();
    ASSERT_NE(conductor, nullptr);
    // The second argument counts from the start of the piece, not of the bar. Bar 2 begins at 288,
    // so 400 still falls in 3/4.
    conductor->VKTShowPlayPosition(2, 400);
    EXPECT_EQ(Text(conductor, kIdcConductorBeatsPerBar), "3");
    conductor->VKTShowPlayPosition(3, 576);
    EXPECT_EQ(Text(conductor, kIdcConductorBeatsPerBar), "4");
    EXPECT_EQ(Text(conductor, kIdcConductorBeat), "1");
    // 864 lies three beats after the start of bar 3, a fourth beat that a 3/4 bar could not have.
    conductor->VKTShowPlayPosition(3, 576 + 3 * 96);
    EXPECT_EQ(Text(conductor, kIdcConductorBeat), "4");
}

TEST_F(Conductor, TakesOnlyNewerStampsAndConsistentCopies) {
    VKTConductorDialog* conductor = OpenConductor();
    ASSERT_NE(conductor, nullptr);
    VKT_UpdatableObjectContainer<VKT_PlayPositionInfo> record;
    VKT_PlayPositionInfo p;
    p.Stamp = 1000;
    p.BarN = 1;
    p.dtFromStart = 96;
    record.VKTUpdate(p);
    conductor->VKT_SetPlayPosition_Dn(&record);
    EXPECT_EQ(Text(conductor, kIdcConductorBeat), "2");
    p.Stamp = 999;
    // 240 would show beat 3, so the beat staying at 2 proves that the older stamp was turned down.
    p.dtFromStart = 240;
    record.VKTUpdate(p);
    conductor->VKT_SetPlayPosition_Dn(&record);
    EXPECT_EQ(Text(conductor, kIdcConductorBeat), "2") << "a stale stamp changes nothing";
    // A record never completely written gives no consistent copy.
    VKT_UpdatableObjectContainer<VKT_PlayPositionInfo> unwritten;
    conductor->VKT_SetPlayPosition_Dn(&unwritten);
    EXPECT_EQ(Text(conductor, kIdcConductorBeat), "2");
    // The angle is still the one from dt 96, a whole beat and so 0 degrees; neither refused record
    // moved the hand.
    EXPECT_EQ(conductor->VKTGetLastAngle(), 0);
    // Only the stamp changes, as the position is still the 240 refused before. Now it is taken:
    // beat 3, and 48 of 96 dt give 180 degrees.
    p.Stamp = 1001;
    record.VKTUpdate(p);
    conductor->VKT_SetPlayPosition_Dn(&record);
    EXPECT_EQ(Text(conductor, kIdcConductorBeat), "3");
    EXPECT_EQ(conductor->VKTGetLastAngle(), 180);
}

TEST_F(Conductor, TheDocumentsPositionBroadcastReachesIt) {
    VKTConductorDialog* conductor = OpenConductor();
    ASSERT_NE(conductor, nullptr);
    // The dialog opened with question marks, so the values below can only have come from this
    // broadcast. It is checked after a Drain(), and the position while stopped is the start of the
    // piece.
    doc_->VKT_PlayPositionChanged_TellInterestedParties();
    striptest::Drain();
    EXPECT_EQ(Text(conductor, kIdcConductorBeat), "1");
    EXPECT_EQ(Text(conductor, kIdcConductorBeatsPerBar), "3");
}

TEST_F(Conductor, TheDiagnosticsCommandNeedsExtraFeaturesAndThePlayDialog) {
    TestCmdUI ui(ID_DIAGNOSTICS_CONDUCTOR);
    ui.DoUpdate(doc_, true);
    EXPECT_FALSE(ui.m_bEnabled) << "no play dialog";
    VKTVeltrinoDialog* play = PlayDialog();
    ASSERT_NE(play, nullptr);
    // The same object is asked again and still holds the refusal from above, so its flag is put
    // back first.
    ui.m_bEnabled = true;
    ui.DoUpdate(doc_, true);
    EXPECT_TRUE(ui.m_bEnabled);
    // The play dialog stays open, so extra features are now the one condition not met. The command
    // and the button are both tried, as each is a separate way in.
    shell_.app.VKTSetFeaturesEnabled(false);
    ui.DoUpdate(doc_, true);
    EXPECT_FALSE(ui.m_bEnabled);
    shell_.Command(ID_DIAGNOSTICS_CONDUCTOR);
    QTest::mouseClick(play->GetDlgItem(kIdcVeltrinoConductor)->GetWidget(), Qt::LeftButton);
    striptest::Drain();
    EXPECT_EQ(play->VKTGetConductorDialog(), nullptr) << "without extra features neither opens it";
    shell_.app.VKTSetFeaturesEnabled(true);
    shell_.Command(ID_DIAGNOSTICS_CONDUCTOR);
    VKTConductorDialog* conductor = play->VKTGetConductorDialog();
    ASSERT_NE(conductor, nullptr);
    shell_.Command(ID_DIAGNOSTICS_CONDUCTOR);
    EXPECT_EQ(play->VKTGetConductorDialog(), conductor) << "one window";
}

TEST_F(Conductor, ClosingThePlayDialogDestroysIt) {
    VKTConductorDialog* conductor = OpenConductor();
    ASSERT_NE(conductor, nullptr);
    // The handle is kept because the dialog object may be gone after the close; IsWindow can be
    // asked about a handle whose window no longer exists.
    const HWND window = conductor->GetSafeHwnd();
    VKTVeltrinoDialog* play = doc_->VKTGetVeltrinoDialog();
    QTest::mouseClick(play->GetDlgItem(static_cast<int>(VKT_ID_CLOSEBUTTON))->GetWidget(), Qt::LeftButton);
    striptest::Drain();
    EXPECT_EQ(doc_->VKTGetVeltrinoDialog(), nullptr);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(Conductor, ClosingItClearsTheSlot) {
    VKTConductorDialog* conductor = OpenConductor();
    ASSERT_NE(conductor, nullptr);
    QTest::mouseClick(conductor->GetDlgItem(static_cast<int>(VKT_ID_CLOSEBUTTON))->GetWidget(),
                      Qt::LeftButton);
    striptest::Drain();
    // The play dialog must survive its conductor and hold null afterwards, or its next use of the
    // pointer would reach a destroyed window.
    EXPECT_EQ(doc_->VKTGetVeltrinoDialog()->VKTGetConductorDialog(), nullptr);
}

TEST_F(Conductor, Picture) {
    VKTConductorDialog* conductor = OpenConductor();
    ASSERT_NE(conductor, nullptr);
    // The hand is led through the bar: 192 is the start of beat 3 and 216 a quarter into it, where
    // the last arc has to begin.
    for (int dt : {0, 96, 192, 216}) {
        conductor->VKTShowPlayPosition(1, dt);
    }
    striptest::Drain();
    // Beat 3 with the arc from a quarter to a half of it; the picture is taken before the next
    // paint, which only shows the area's surface.
    conductor->VKTShowPlayPosition(1, 240);
    conductor->GetWidget()->grab().save(vkt_test::ScreenshotPath("conductor.png"));
}
