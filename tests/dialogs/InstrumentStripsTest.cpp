// The instrument strips: the picker with spinner (steps clamped and always posted, the picker's
// choice passed up) and the channel row (label, Lock ticked by a choice before it is posted, Lock
// and Revert, the file's program kept while locked, the volume bars without a thumb until a value,
// the widening for them).
#include "StripTestSupport.h"

#include "dialogs/VKTInstrumentPickerPlusSpinnerChildDialog.h"
#include "dialogs/VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog.h"
#include "foundation/VKTMessageNumbers.h"
#include "resources/VKTDialogIds.h"
#include "resources/VKTDialogTemplates.h"

#include "platform/framework/Menu.h"
#include "platform/windows/WindowStyles.h"

#include <QAbstractButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace plat;
using striptest::Posted;

namespace {

// The child id given to every strip here. It comes back as the second field of a Posted entry when
// the strip reports to host_; a channel row given a dialog reports its channel number in that
// place instead.
constexpr UINT kStripId = 7;

class InstrumentStrips : public ::testing::Test {
protected:
    void SetUp() override {
        VKTRegisterDialogTemplates();
        host_.ShowWindow(SW_SHOW);
    }
    // Creates the strip as a child of host_, then drains the queue and empties the record, so that
    // whatever creation posted cannot be mistaken for a result of the test's own steps.
    template <class Strip> void Place(Strip& strip) {
        const Rect at{0, 0, 300, 30};
        strip.VKTCreateGenericChildDialog(&host_, &at, kStripId, nullptr);
        striptest::Drain();
        host_.posted.clear();
    }
    // The user picks a program from the picker's menu.
    void Choose(VKT_InstrumentPicker* picker, int program) {
        // The picker's menu commands start at 0x8000, so program 73 is command 0x8049. The
        // scripted answer has to exist before the click, because the click is what opens the menu.
        ScriptedPopupMenus menus(0x8000 + static_cast<UINT>(program));
        QTest::mouseClick(picker->GetWidget(), Qt::LeftButton, {}, QPoint(10, 8));
        striptest::Drain();
    }
    void Click(Wnd* parent, int id) {
        qobject_cast<QAbstractButton*>(parent->GetDlgItem(id)->GetWidget())->click();
        striptest::Drain();
    }
    striptest::RecordingHost host_{400, 80};
};

// An instruments dialog that looks at the row's Lock box as each message arrives.
class LockWatcher : public striptest::RecordingHost {
public:
    LockWatcher() : striptest::RecordingHost(10, 10) {}
    // Stays null until the test sets it, and OnMessage samples nothing while it is null.
    Wnd* row = nullptr;
    std::vector<bool> tickedOnArrival;

protected:
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        if (message == VKTINSTRUMENTPICKER_USERCHOOSESINSTRUMENTN && row != nullptr) {
            // The box is read while the message is being delivered. A look after the queue is
            // drained would find the box ticked in either order and so could not show which came
            // first.
            tickedOnArrival.push_back(
                qobject_cast<QAbstractButton*>(row->GetDlgItem(kIdcChannelRowLock)->GetWidget())
                    ->isChecked());
        }
        return striptest::RecordingHost::OnMessage(message, wParam, lParam, result);
    }
};

} // namespace

TEST_F(InstrumentStrips, SpinnerStepsAreClampedAndAlwaysPosted) {
    VKTInstrumentPickerPlusSpinnerChildDialog strip;
    Place(strip);
    EXPECT_EQ(strip.GetVKTInstrumentN(), 0);
    // Up lowers the number and down raises it: 40 goes to 39 on up and to 41 on down. At the ends
    // the step is clamped, so 0 up stays 0 and 127 down stays 127, yet each still posts its
    // number.
    struct Case {
        int from;
        bool up;
        int to;
    } cases[] = {{0, true, 0}, {127, false, 127}, {40, true, 39}, {40, false, 41}};
    for (const Case& c : cases) {
        strip.VKTSetInstrumentN(c.from);
        // Posted messages arrive only when the queue runs, so without this drain the empty record
        // checked next would prove nothing.
        striptest::Drain();
        EXPECT_TRUE(host_.Take().empty()) << "setting by code posts nothing";
        strip.VKTGetSpinner()->Press(c.up);
        striptest::Drain();
        EXPECT_EQ(host_.Take(),
                  (std::vector<Posted>{{VKTINSTRUMENTPICKER_USERCHOOSESINSTRUMENTN, kStripId, c.to}}))
            << c.from << (c.up ? " up" : " down");
        EXPECT_EQ(strip.GetVKTInstrumentN(), c.to);
        EXPECT_EQ(strip.VKTGetSpinner()->GetPos(), c.to);
    }
}

TEST_F(InstrumentStrips, APickerChoiceMovesTheSpinnerAndGoesUp) {
    VKTInstrumentPickerPlusSpinnerChildDialog strip;
    Place(strip);
    // Grey is set before the choice to show that it is only a look: the greyed picker still takes
    // the click and passes 73 up, and it is still grey afterwards.
    strip.Set_VKTGrey(true);
    Choose(strip.VKTGetPicker(), 73);
    EXPECT_EQ(host_.Take(),
              (std::vector<Posted>{{VKTINSTRUMENTPICKER_USERCHOOSESINSTRUMENTN, kStripId, 73}}));
    EXPECT_EQ(strip.VKTGetSpinner()->GetPos(), 73);
    EXPECT_TRUE(strip.VKTGetPicker()->Get_VKTGrey());
    EXPECT_TRUE(strip.VKTGetSpinner()->IsWindowEnabled()) << "grey leaves the spinner usable";
}

TEST_F(InstrumentStrips, ARowsChoiceTicksLockBeforeItReachesTheDialog) {
    // Declared before the row, so it is destroyed after it; the row is given this object's address
    // and must not outlive it.
    LockWatcher channels;
    VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog row;
    Place(row);
    channels.row = &row;
    // The row counts channels from 0 and labels them from 1: channel 0 reads "1" and channel 9
    // reads "10", while the messages carry the number from 0.
    row.VKTSetVKTChannelsDialog(&channels, 0);
    EXPECT_EQ(row.GetDlgItem(kIdcChannelRowLabel)->GetWindowText(), "1");
    Choose(row.VKTGetPickerPlusSpinner()->VKTGetPicker(), 50);
    // Comparing the whole vector checks two things: exactly one choice message arrived, and Lock
    // was already ticked when it did.
    EXPECT_EQ(channels.tickedOnArrival, std::vector<bool>{true});
    EXPECT_TRUE(row.VKTIsLocked());
    EXPECT_EQ(channels.Take(), (std::vector<Posted>{{VKTINSTRUMENTPICKER_USERCHOOSESINSTRUMENTN, 0, 50}}));
    EXPECT_TRUE(host_.Take().empty()) << "the row's parent hears nothing";

    row.VKTSetVKTChannelsDialog(&channels, 9);
    EXPECT_EQ(row.GetDlgItem(kIdcChannelRowLabel)->GetWindowText(), "10");
    // The choice above left the row locked, and moving it to channel 9 did not change that. The
    // first click therefore unlocks and posts 0, the second locks again and posts 1.
    Click(&row, kIdcChannelRowLock);
    EXPECT_EQ(channels.Take(), (std::vector<Posted>{{VKT_CHANNELINSTRUMENTLOCKEDSETTING, 9, 0}}));
    Click(&row, kIdcChannelRowLock);
    EXPECT_EQ(channels.Take(), (std::vector<Posted>{{VKT_CHANNELINSTRUMENTLOCKEDSETTING, 9, 1}}));
}

TEST_F(InstrumentStrips, RevertShowsTheFilesLastProgramKeptWhileLocked) {
    striptest::RecordingHost channels(10, 10);
    VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog row;
    Place(row);
    row.VKTSetVKTChannelsDialog(&channels, 2);
    // The row has been told no file program yet, so the Revert below has only the starting value 0
    // to go back to. It also has to undo this lock.
    row.VKTLockInstrument(true);
    row.SetVKTInstrumentN(50);
    Click(&row, kIdcChannelRowRevert);
    EXPECT_EQ(channels.Take(), (std::vector<Posted>{{VKT_CHANNELINSTRUMENTREVERTED, 2, 0}}));
    EXPECT_EQ(row.VKTGetInstrumentN(), 0) << "Grand Piano before any program change";
    EXPECT_FALSE(row.VKTIsLocked());
    EXPECT_FALSE(
        qobject_cast<QAbstractButton*>(row.GetDlgItem(kIdcChannelRowLock)->GetWidget())->isChecked());

    // Revert has just unlocked the row, so the file's program replaces what is shown.
    row.VKTSetFileInstrumentN(40);
    EXPECT_EQ(row.VKTGetInstrumentN(), 40) << "unlocked: shown at once";
    row.VKTLockInstrument(true);
    row.SetVKTInstrumentN(19);
    // While locked the row holds two numbers: 19 on show and 41 remembered from the file. Revert
    // then brings up 41, the latest one, and not the 40 shown earlier.
    row.VKTSetFileInstrumentN(41);
    EXPECT_EQ(row.VKTGetInstrumentN(), 19) << "locked: kept, not shown";
    Click(&row, kIdcChannelRowRevert);
    EXPECT_EQ(row.VKTGetInstrumentN(), 41);
    EXPECT_EQ(row.VKTGetPickerPlusSpinner()->VKTGetSpinner()->GetPos(), 41);
}

TEST_F(InstrumentStrips, VolumeBarsStartAt96WithoutThumbAndShowOnceWidened) {
    striptest::RecordingHost channels(10, 10);
    VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog row;
    Place(row);
    row.VKTSetVKTChannelsDialog(&channels, 0);
    for (VKT_CSliderCtrl* bar : {row.VKTGetVolumeInFile(), row.VKTGetVolumeSentOut()}) {
        EXPECT_EQ(bar->GetPos(), 96);
        EXPECT_EQ(bar->GetRangeMin(), 0);
        EXPECT_EQ(bar->GetRangeMax(), 127);
        // The missing thumb marks a position that is only the default. Without it, 96 could not be
        // told from a reported volume of 96.
        EXPECT_NE(bar->GetStyle() & TBS_NOTHUMB, 0u);
        EXPECT_FALSE(bar->IsWindowEnabled()) << "the bars take no input";
    }
    row.VKTSetChannelVolumeInFile(100);
    EXPECT_EQ(row.VKTGetVolumeInFile()->GetPos(), 100);
    EXPECT_EQ(row.VKTGetVolumeInFile()->GetStyle() & TBS_NOTHUMB, 0u);
    EXPECT_NE(row.VKTGetVolumeSentOut()->GetStyle() & TBS_NOTHUMB, 0u) << "the other waits for its own value";

    // Both rectangles have to be taken before the widening, since the expected extra is worked out
    // from the old width. A bar ending at 480 in a row 300 wide would give 180.
    Rect before;
    row.GetWindowRectInParent(&before);
    Rect bar;
    row.VKTGetVolumeSentOut()->GetWindowRectInParent(&bar);
    const int extra = row.VKTAdjustWidthToShowExtraVolumeControls();
    EXPECT_EQ(extra, bar.right - before.Width());
    EXPECT_GT(extra, 0);
    Rect after;
    row.GetWindowRectInParent(&after);
    // Only the right edge moves, so the rows above and below keep their places.
    EXPECT_EQ(after, (Rect{before.left, before.top, before.right + extra, before.bottom}));
}

namespace {
// A row told a volume nobody has reported.
void SetAnUnknownVolume() {
    // The test below is a plain TEST without the fixture, so the templates have to be registered
    // here. All the set-up sits in this function because EXPECT_DEATH runs its statement in a
    // child process.
    VKTRegisterDialogTemplates();
    striptest::RecordingHost host(400, 80);
    VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog row;
    const Rect at{0, 0, 300, 30};
    row.VKTCreateGenericChildDialog(&host, &at, kStripId, nullptr);
    row.VKTSetChannelVolumeSentOut(VKTChannelVolume_BAD);
}
} // namespace

// GoogleTest runs suites whose names end in DeathTest before the others. The text is a pattern
// looked for in the dying process's error output, so a crash for another reason does not pass.
TEST(InstrumentStripsDeathTest, AnUnknownVolumeFailsTheCheck) {
    EXPECT_DEATH(SetAnUnknownVolume(), "ChannelVolume != VKTChannelVolume_BAD");
}
