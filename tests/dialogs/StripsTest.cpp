// The play strips hosted in a test dialog over a stopped document of the piece: what each posts to
// the document or its parent for the user's moves, what it shows of the document's broadcasts,
// and the play-position stamp rule.
#include "StripTestSupport.h"

#include "dialogs/VKTBeatButton.h"
#include "dialogs/VKTElapsedTimeChildDialog.h"
#include "dialogs/VKTRelativeTempoChildDialog.h"
#include "dialogs/VKTTempoChildDialog.h"
#include "dialogs/VKTTransposeChildDialog.h"
#include "document/VKT_MessagesCounter.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_MessageRouter.h"
#include "resources/VKTDialogIds.h"
#include "resources/VKTDialogTemplates.h"

#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/windows/Button.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace plat;
using striptest::Posted;

namespace {

constexpr UINT kStripId = 3;

// The source goes in bits 30 and 31 and the value in the 30 bits below, so source 2 with value
// 2000 gives 0x800007D0. The value is not masked here: it must lie between 0 and 0x3FFFFFFF, or it
// would spill into the source bits. Casting to WPARAM before the shift keeps source 2 from
// overflowing a signed int.
Posted SetPosition(int source, int value, LPARAM stamp) {
    return {VKT_SETPLAYPOSITION_UP, (static_cast<WPARAM>(source) << 30) | static_cast<WPARAM>(value), stamp};
}

// Every test makes its strips as locals, so they are destroyed before the document and the host
// they were given. The document is opened in SetUp rather than in the constructor so that a failed
// opening can stop the test with an ASSERT.
class Strips : public ::testing::Test {
protected:
    void SetUp() override {
        VKTRegisterDialogTemplates();
        doc_ = striptest::OpenPieceP(env_);
        ASSERT_NE(doc_, nullptr);
    }
    // Creates the strip as a child of the host, 420 wide and 40 high. The queue is drained before
    // the two records are cleared, because messages still waiting from creation would otherwise
    // turn up in the test's first Take.
    template <class Strip> void Place(Strip& strip, int top = 0) {
        const Rect at{0, top, 420, top + 40};
        strip.VKTCreateGenericChildDialog(&host_, &at, kStripId, nullptr);
        striptest::Drain();
        doc_->posted.clear();
        host_.posted.clear();
    }
    plat::TestProfileFolder profile_;
    plat::ScriptedMessageBoxes boxes_;
    vkt_test::DocumentEnvironment env_;
    // Declared after the environment, and so destroyed before it, since members go in reverse
    // order.
    std::unique_ptr<striptest::RecordingDoc> doc_;
    striptest::RecordingHost host_{300, 140};
};

} // namespace

TEST_F(Strips, RunningTimeTakesThePieceAtSetUp) {
    VKTElapsedTimeChildDialog strip(doc_.get());
    Place(strip);
    EXPECT_EQ(strip.VKTGetSlider()->GetRangeMin(), 0);
    // The piece has eight bars of 400 ticks, which makes 3200. The spinner goes one further, to 9,
    // because bar 9 begins at tick 3200, the very end.
    EXPECT_EQ(strip.VKTGetSlider()->GetRangeMax(), 3200);
    EXPECT_EQ(strip.VKTGetSlider()->GetPos(), 0);
    int lower = 0, upper = 0;
    strip.VKTGetSpinner()->GetRange32(lower, upper);
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(upper, 9);
    EXPECT_EQ(strip.GetDlgItem(kIdcElapsedTimeBarEdit)->GetWindowText(), "1");
    EXPECT_EQ(strip.GetDlgItem(kIdcElapsedTimeRulerPlaceholder), nullptr) << "the ruler took its place";
    Rect ruler;
    strip.VKTGetRuler()->GetWindowRectInParent(&ruler);
    // The ruler starts 12 dialog units down and is 10 high. The two heights are converted
    // separately and then added, since converting 22 at once could round to a different pixel.
    EXPECT_EQ(ruler, (Rect{0, DialogUnitsToPixelsY(12), DialogUnitsToPixelsX(397),
                           DialogUnitsToPixelsY(12) + DialogUnitsToPixelsY(10)}));
}

TEST_F(Strips, RunningTimeDragStopsAndRequestsWithAStampThatOlderBroadcastsCannotUndo) {
    VKTElapsedTimeChildDialog strip(doc_.get());
    Place(strip);
    // Read before the drag, because the document's stamp moves on with the requests and the first
    // one is expected to carry exactly the next number.
    const std::int32_t before = doc_->VKTGetPlayPositionInfo().Stamp;
    striptest::DragSlider(strip.VKTGetSlider(), 2000);
    striptest::Drain();
    const auto posted = doc_->Take();
    // The drag gives the strip two notifications, one for the move and one for its end, and each
    // makes a pair: first stop playing, then ask for the position. The stop has to come first in
    // both pairs.
    ASSERT_EQ(posted.size(), 4u) << "the drag and the end of it";
    EXPECT_EQ(posted[0], (Posted{VKT_STOPPLAYING_UP, 0, 0}));
    EXPECT_EQ(posted[1], SetPosition(2, 2000, before + 1));
    EXPECT_EQ(posted[2], (Posted{VKT_STOPPLAYING_UP, 0, 0}));
    // Both requests name the same source and the same 2000 ticks, so nothing but the stamp tells
    // them apart.
    EXPECT_EQ(posted[3].wParam, posted[1].wParam);
    EXPECT_GT(posted[3].lParam, posted[1].lParam) << "each request has a new stamp";
    // The answer, stamped after the request, is shown: 2000 ticks is dt 20000, bar 6.
    EXPECT_EQ(doc_->VKTGetPlayPositionInfo().TimerTicksFromStart, 2000);
    EXPECT_EQ(strip.VKTGetSlider()->GetPos(), 2000);
    EXPECT_EQ(strip.GetDlgItem(kIdcElapsedTimeBarEdit)->GetWindowText(), "6");
    EXPECT_EQ(strip.VKTGetLastStamp(), doc_->VKTGetPlayPositionInfo().Stamp);
    // A broadcast stamped before the last request, handled only now, does not move it back.
    VKT_UpdatableObjectContainer<VKT_PlayPositionInfo> old;
    // The stamp is one less than that of the last request, which makes this record out of date
    // although it names a different place, 5000. The message carries just the address of this
    // local, so the record has to stay alive until the Drain below has delivered it.
    old.VKTUpdate({static_cast<std::int32_t>(posted[3].lParam - 1), 2, 5000, 500, 0});
    // The result is checked because a broadcast that reached nobody would also leave the slider at
    // 2000, and the checks below would then prove nothing.
    EXPECT_EQ(VKT_MessageRouter::VKT_PostToRegistered(VKT_SETPLAYPOSITION_DN, doc_.get(),
                                                      reinterpret_cast<WPARAM>(&old), 0),
              1);
    striptest::Drain();
    EXPECT_EQ(strip.VKTGetSlider()->GetPos(), 2000);
    EXPECT_EQ(strip.GetDlgItem(kIdcElapsedTimeBarEdit)->GetWindowText(), "6");
}

TEST_F(Strips, BarSpinnerStopsAndRequestsTheNextBarAndStopsAtItsLimits) {
    VKTElapsedTimeChildDialog strip(doc_.get());
    Place(strip);
    // Moves the document itself rather than the strip, so the strip learns of bar 3 from the
    // broadcast. Bar 3 starts after two bars of 400 ticks, at 800.
    doc_->VKT_SetPlayPosition(VKT_PlayPositionSource_BarN, 3);
    striptest::Drain();
    EXPECT_EQ(strip.VKTGetSlider()->GetPos(), 800);
    EXPECT_EQ(strip.GetDlgItem(kIdcElapsedTimeBarEdit)->GetWindowText(), "3");
    doc_->posted.clear();
    strip.VKTGetSpinner()->Press(true);
    striptest::Drain();
    // The expected stamp is worked out backwards: after the Drain the document holds its own
    // answer, which is stamped one later than the request it answers.
    EXPECT_EQ(doc_->Take(),
              (std::vector<Posted>{{VKT_STOPPLAYING_UP, 0, 0},
                                   SetPosition(0, 4, doc_->VKTGetPlayPositionInfo().Stamp - 1)}));
    EXPECT_EQ(strip.VKTGetSlider()->GetPos(), 1200);
    EXPECT_EQ(strip.GetDlgItem(kIdcElapsedTimeBarEdit)->GetWindowText(), "4");

    // A short press steps by 1 and one held for 7 seconds by 100, so 1 becomes 101 and 9 becomes
    // -91. The request is not held to the spinner's range of 1 to 9. The document limits it, and
    // shownAfter is what comes back from there.
    struct Case {
        int from;
        bool up;
        int heldSeconds;
        int requested;
        int shownAfter;
    } cases[] = {{9, true, 0, 10, 9}, {1, false, 0, 0, 1}, {1, true, 7, 101, 9}, {9, false, 7, -91, 1}};
    for (const Case& c : cases) {
        // Puts the document at the starting bar and lets the strip follow. The record is cleared
        // after that, so that Take returns what the press alone caused.
        doc_->VKT_SetPlayPosition(VKT_PlayPositionSource_BarN, c.from);
        striptest::Drain();
        doc_->posted.clear();
        strip.VKTGetSpinner()->Press(c.up, c.heldSeconds);
        striptest::Drain();
        const auto posted = doc_->Take();
        ASSERT_EQ(posted.size(), 2u) << c.from;
        // A request outside the 30 bits' range is clamped to them (0: the document takes bar 1).
        const int sent = c.requested < 0 ? 0 : c.requested;
        // The stamp is left out of the comparison by looking at wParam alone, since it differs
        // from case to case. For -91 the value sent is 0, and the source bits stay 0 as well.
        EXPECT_EQ(posted[1].wParam, SetPosition(0, sent, 0).wParam) << c.from << " " << c.requested;
        EXPECT_EQ(strip.VKTGetSpinner()->GetPos(), c.shownAfter) << c.from;
        EXPECT_EQ(doc_->VKTGetPlayPositionInfo().BarN, c.shownAfter);
    }
}

namespace {
// Keeps the numbers of the received messages in the order they came. The two notices about sending
// are ignored, as the test asks only what was delivered.
class CountingMessages : public VKT_MessagesCounter {
public:
    void VKT_MessagesSent(int) override {}
    void VKT_MessageSent(UINT) override {}
    void VKT_MessageReceived(UINT message) override { received.push_back(message); }
    std::vector<UINT> received;
};
} // namespace

TEST_F(Strips, TwoQueuedPositionCopiesTheFirstShowsTheLatestTheSecondNothing) {
    VKTElapsedTimeChildDialog strip(doc_.get());
    Place(strip);
    CountingMessages counter;
    doc_->VKT_SetMessagesCounter(&counter);
    // There is no Drain between the two calls, so both broadcasts are waiting in the queue when
    // the strip handles the first of them.
    doc_->VKT_SetPlayPosition(VKT_PlayPositionSource_TimerTicks, 100);
    doc_->VKT_SetPlayPosition(VKT_PlayPositionSource_TimerTicks, 300);
    striptest::Drain();
    // The counter is a local and the document belongs to the fixture, so the document would be
    // left with a dangling pointer if the counter were not taken out before the test ends.
    doc_->VKT_SetMessagesCounter(nullptr);
    EXPECT_EQ(counter.received, (std::vector<UINT>{VKT_SETPLAYPOSITION_DN, VKT_SETPLAYPOSITION_DN}));
    EXPECT_EQ(strip.VKTGetSlider()->GetPos(), 300);
    EXPECT_EQ(strip.VKTGetLastStamp(), doc_->VKTGetPlayPositionInfo().Stamp);
    // The same record again is no newer: nothing changes, not even a slider moved meanwhile.
    strip.VKTGetSlider()->SetPos(7);
    // Calls the handler directly with a record whose stamp the strip has already shown. The 7 is a
    // marker: showing the record again would put the slider back at 300.
    strip.VKT_SetPlayPosition_Dn(doc_->VKTGetPublishedPlayPosition());
    EXPECT_EQ(strip.VKTGetSlider()->GetPos(), 7);
    EXPECT_TRUE(doc_->Take().empty()) << "showing a position posts nothing";
}

TEST_F(Strips, TempoSliderPostsTheTempoAndLocks) {
    VKTTempoChildDialog strip(doc_.get());
    Place(strip);
    EXPECT_EQ(strip.VKTGetSlider()->GetPos(), 120);
    EXPECT_FALSE(strip.VKTIsLocked());
    // The posted tempo is 60000000 divided by the slider's value, with the fraction dropped: 450
    // gives 133333 and 240 gives 250000. The value 0 is sent as if it were 1, which avoids a
    // division by zero. The case of 240 must stay last, because the checks after the loop expect
    // the slider there.
    struct Case {
        int crotchetsPerMinute;
        WPARAM usPerQn;
    } cases[] = {{0, 60000000}, {1, 60000000}, {450, 133333}, {240, 250000}};
    for (const Case& c : cases) {
        striptest::DragSlider(strip.VKTGetSlider(), c.crotchetsPerMinute);
        striptest::Drain();
        const auto posted = doc_->Take();
        // Without this the loop below would pass when nothing at all was posted. The number of
        // messages is left open, but each one must carry the same tempo.
        ASSERT_FALSE(posted.empty());
        for (const Posted& p : posted) {
            EXPECT_EQ(p, (Posted{VKT_PLAYATANDLOCKTOTHISTEMPOUSPERQN_UP, c.usPerQn, 0}));
        }
        EXPECT_TRUE(strip.VKTIsLocked());
        EXPECT_EQ(static_cast<Button*>(strip.GetDlgItem(kIdcTempoLock))->GetCheck(), BST_CHECKED);
    }
    EXPECT_TRUE(doc_->VKTGetTempoLocked());
    // Revert: back to the file's tempo, Lock cleared, the slider left for the document's report.
    QTest::mouseClick(strip.GetDlgItem(kIdcTempoRevert)->GetWidget(), Qt::LeftButton);
    striptest::Drain();
    EXPECT_EQ(doc_->Take(), (std::vector<Posted>{{VKT_REVERTTOFILETEMPO_UP, 0, 0}}));
    EXPECT_FALSE(strip.VKTIsLocked());
    EXPECT_EQ(static_cast<Button*>(strip.GetDlgItem(kIdcTempoLock))->GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(strip.VKTGetSlider()->GetPos(), 240);
    // The same from a right click on the strip's own surface and from the revert message.
    QTest::mouseClick(strip.GetWidget(), Qt::RightButton, {}, QPoint(345, 5));
    // Lock is already clear by now, yet both ways of reverting still post their message. This one
    // is posted and not sent, so it is handled in the Drain.
    strip.PostMessage(VKTTEMPOSLIDER_REVERT, 0, 0);
    striptest::Drain();
    EXPECT_EQ(doc_->Take(),
              (std::vector<Posted>{{VKT_REVERTTOFILETEMPO_UP, 0, 0}, {VKT_REVERTTOFILETEMPO_UP, 0, 0}}));
    // Lock by hand tells the document, leaving the slider.
    QTest::mouseClick(strip.GetDlgItem(kIdcTempoLock)->GetWidget(), Qt::LeftButton);
    QTest::mouseClick(strip.GetDlgItem(kIdcTempoLock)->GetWidget(), Qt::LeftButton);
    striptest::Drain();
    EXPECT_EQ(doc_->Take(),
              (std::vector<Posted>{{VKT_TEMPOLOCKEDSETTING_UP, 1, 0}, {VKT_TEMPOLOCKEDSETTING_UP, 0, 0}}));
    EXPECT_EQ(strip.VKTGetSlider()->GetPos(), 240);
    // A tempo faster than the slider shows at its end.
    strip.VKT_BeingPlayedAt_UsPerQn_Dn(100000, 500000);
    EXPECT_EQ(strip.VKTGetSlider()->GetPos(), 450);
    strip.VKT_BeingPlayedAt_UsPerQn_Dn(500000, 500000);
    EXPECT_EQ(strip.VKTGetSlider()->GetPos(), 120);
}

TEST_F(Strips, RelativeTempoPostsTheSettingAndShowsTheDocuments) {
    VKTRelativeTempoChildDialog strip(doc_.get());
    Place(strip);
    EXPECT_EQ(strip.VKTGetSlider()->GetPos(), 100);
    striptest::DragSlider(strip.VKTGetSlider(), 50);
    striptest::Drain();
    const auto posted = doc_->Take();
    // One message for the move and one for its end, as with the other sliders.
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0], (Posted{VKT_RELATIVETEMPOSETTING_UP, 50, 0}));
    EXPECT_EQ(doc_->VKTGetRelativeTempoSetting(), 50);
    // Setting the value from code posts nothing: the Take below finds the right click's message
    // alone. The slider already stands at 100, so the click posts without having to move it.
    strip.VKT_SetValue(100);
    QTest::mouseClick(strip.VKTGetSlider()->GetWidget(), Qt::RightButton);
    striptest::Drain();
    EXPECT_EQ(doc_->Take(), (std::vector<Posted>{{VKT_RELATIVETEMPOSETTING_UP, 100, 0}}))
        << "even when there";
    // Moves the slider away from 100 first, so that Revert has something to undo.
    strip.VKT_SetValue(300);
    EXPECT_EQ(strip.VKTGetSlider()->GetPos(), 300);
    QTest::mouseClick(strip.GetDlgItem(kIdcRelativeTempoRevert)->GetWidget(), Qt::LeftButton);
    striptest::Drain();
    EXPECT_EQ(doc_->Take(), (std::vector<Posted>{{VKT_RELATIVETEMPOSETTING_UP, 100, 0}}));
    EXPECT_EQ(strip.VKTGetSlider()->GetPos(), 100);
}

TEST_F(Strips, TransposeTellsOnlyItsParent) {
    // This strip is given no document, so the parent is its only way out. The fixture's document
    // is still open and serves as the check that nothing arrives there.
    VKTTransposeChildDialog strip;
    Place(strip);
    EXPECT_EQ(strip.VKTGetSlider()->GetPos(), 0);
    EXPECT_EQ(strip.VKTGetSlider()->GetRangeMin(), -12);
    EXPECT_EQ(strip.VKTGetSlider()->GetRangeMax(), 12);
    EXPECT_NE(strip.GetDlgItem(kIdcTransposeRulerPlaceholder), nullptr) << "its placeholder stays, hidden";
    striptest::DragSlider(strip.VKTGetSlider(), 5);
    striptest::Drain();
    const auto posted = host_.Take();
    ASSERT_EQ(posted.size(), 2u);
    // The parent can tell its strips apart by the child's id in wParam. The signed value travels
    // in lParam.
    EXPECT_EQ(posted[0], (Posted{VKTTRANSPOSECHILDDIALOG_VALUE, kStripId, 5}));
    QTest::mouseClick(strip.VKTGetSlider()->GetWidget(), Qt::RightButton);
    // Setting the position from code tells the parent nothing, as the two entries expected below
    // come from the right click and from Revert. It also moves the slider off 0 before Revert is
    // clicked.
    strip.VKTSetPos(-7);
    QTest::mouseClick(strip.GetDlgItem(kIdcTransposeRevert)->GetWidget(), Qt::LeftButton);
    striptest::Drain();
    EXPECT_EQ(host_.Take(), (std::vector<Posted>{{VKTTRANSPOSECHILDDIALOG_VALUE, kStripId, 0},
                                                 {VKTTRANSPOSECHILDDIALOG_VALUE, kStripId, 0}}));
    EXPECT_TRUE(doc_->Take().empty()) << "nothing reaches the document";
}

TEST_F(Strips, WidenedStripsStretchTheirSlidersAndRulersAndKeepTheButtonsRight) {
    VKTElapsedTimeChildDialog elapsed(doc_.get());
    VKTTempoChildDialog tempo(doc_.get());
    Place(elapsed, 0);
    Place(tempo, 40);
    // The expected change of the left and right edges when the strip grows by 60. A pair of 0 and
    // 60 means that the control stretches, and 60 and 60 that it keeps its width and moves right.
    struct Control {
        Dialog* strip;
        Wnd* control;
        int dLeft, dRight;
    } controls[] = {{&elapsed, elapsed.VKTGetSlider(), 0, 60},
                    {&elapsed, elapsed.VKTGetRuler(), 0, 60},
                    {&elapsed, elapsed.GetDlgItem(kIdcElapsedTimeBarEdit), 60, 60},
                    {&tempo, tempo.VKTGetRuler(), 0, 60},
                    {&tempo, tempo.GetDlgItem(kIdcTempoRevert), 60, 60},
                    {&tempo, tempo.GetDlgItem(kIdcTempoLock), 60, 60}};
    // Filled in the order of controls, since the last loop matches the two by index.
    std::vector<Rect> before;
    for (const Control& c : controls) {
        Rect r;
        c.control->GetWindowRectInParent(&r);
        before.push_back(r);
    }
    for (Dialog* strip : {static_cast<Dialog*>(&elapsed), static_cast<Dialog*>(&tempo)}) {
        Rect r;
        strip->GetWindowRectInParent(&r);
        // There is no Drain between this and the measuring below, so a strip has to lay out its
        // controls before MoveWindow returns.
        strip->MoveWindow(r.left, r.top, r.Width() + 60, r.Height());
    }
    for (std::size_t i = 0; i < std::size(controls); ++i) {
        Rect r;
        controls[i].control->GetWindowRectInParent(&r);
        EXPECT_EQ(r.left - before[i].left, controls[i].dLeft) << i;
        EXPECT_EQ(r.right - before[i].right, controls[i].dRight) << i;
    }
}

TEST_F(Strips, BeatButtonPostsForEachKeyPressButNotForAutoRepeats) {
    constexpr UINT kBeat = 1020;
    // A plain button is created first and the beat button then takes it over by its id. It is
    // declared before the beat button, so it is also destroyed after it.
    Wnd control;
    ASSERT_TRUE(control.CreateControl(WC_BUTTON, "Beat", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                      Rect{10, 10, 60, 30}, &host_, kBeat));
    VKTBeatButton beat;
    ASSERT_TRUE(beat.SubclassDlgItem(kBeat, &host_));
    host_.ShowWindow(SW_SHOW);
    beat.SetFocus();
    // Builds the key event by hand in order to set the auto-repeat flag, which tells a held key
    // from a new press.
    auto press = [&](Qt::Key key, bool autoRepeat) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(beat.GetWidget(), &down);
    };
    press(Qt::Key_B, false);
    press(Qt::Key_B, true);
    press(Qt::Key_B, true);
    press(Qt::Key_Up, false);
    striptest::Drain();
    // Four key events give two messages: the first B and the Up count, the two repeats of B do
    // not. Which key was pressed makes no difference, and the message does not say.
    EXPECT_EQ(host_.Take(),
              (std::vector<Posted>{{VKTBEATBUTTONKEYDOWN, 0, 0}, {VKTBEATBUTTONKEYDOWN, 0, 0}}));
}

TEST_F(Strips, Picture) {
    // A larger host for this test, used in place of the fixture's. It is declared before the
    // strips so that it outlives them.
    striptest::RecordingHost host(440, 150);
    VKTTransposeChildDialog transpose;
    VKTRelativeTempoChildDialog relative(doc_.get());
    VKTTempoChildDialog tempo(doc_.get());
    VKTElapsedTimeChildDialog elapsed(doc_.get());
    int top = 6;
    int id = 1;
    for (VKTGenericChildDialog* strip :
         std::initializer_list<VKTGenericChildDialog*>{&transpose, &relative, &tempo, &elapsed}) {
        const Rect at{6, top, 420, top + 40};
        strip->VKTCreateGenericChildDialog(&host, &at, id++, nullptr);
        // The strips are 40 high and start 56 apart, which leaves a gap of 16 between them.
        top += 56;
    }
    doc_->VKT_SetPlayPosition(VKT_PlayPositionSource_BarN, 3);
    striptest::Drain();
    host.ShowWindow(SW_SHOW);
    // Lets the messages caused by showing the host be handled before the picture is taken.
    striptest::Drain();
    const QString path = vkt_test::ScreenshotPath("play-strips.png");
    ASSERT_TRUE(host.GetWidget()->grab().save(path));
}

TEST_F(Strips, PositionsBeyondThirtyBitsAreClampedNotWrapped) {
    VKTElapsedTimeChildDialog strip(doc_.get());
    Place(strip);
    // 0x40000005 is one bit too long for the value's 30 bits. Sent as it is, its top bit would
    // turn source 2 into source 3 and leave a value of 5, so 0x3FFFFFFF is sent instead. That is
    // the largest value that fits, as the second case shows. Both end up at 3200, the end of the
    // piece.
    struct Case {
        int ticks;
        WPARAM sent;
        int shown;
    } cases[] = {{0x40000005, (WPARAM{2} << 30) | 0x3FFFFFFF, 3200},
                 {0x3FFFFFFF, (WPARAM{2} << 30) | 0x3FFFFFFF, 3200},
                 {1500, (WPARAM{2} << 30) | 1500, 1500}};
    for (const Case& c : cases) {
        strip.VKT_AdjustPlayPosition_NTicksFromStart(c.ticks);
        striptest::Drain();
        const auto posted = doc_->Take();
        // Called directly, the method posts its request alone, without the stop message that comes
        // before it when the slider is dragged.
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].wParam, c.sent) << c.ticks;
        EXPECT_EQ(strip.VKTGetSlider()->GetPos(), c.shown) << c.ticks;
    }
}
