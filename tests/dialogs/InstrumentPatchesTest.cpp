// The instrument patches window: the patch grid's geometry and hit test, its yellow cells, the
// router's program changes (only those that went out, the program byte's low seven bits), the
// pickers, reopening, the rotated labels' alignment, and the picture.
#include "StripTestSupport.h"

#include "dialogs/VKTInstrumentPickerPlusSpinnerChildDialog.h"
#include "dialogs/VKT_CStaticRotated.h"
#include "dialogs/VKT_InstrumentPatches_CButton.h"
#include "dialogs/VKT_InstrumentPatches_Dialog.h"
#include "dialogs/VKT_InstrumentsForChannels.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_MessageRouter.h"
#include "resources/VKTDialogIds.h"
#include "resources/VKTDialogTemplates.h"

#include "platform/drawing/SystemMetrics.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"
#include "support/Screenshots.h"

#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

using namespace plat;
using striptest::Posted;

namespace {

// Opens the instrument patches window, or a single control on a recording host, and checks it by
// reading pixels, asking for the numbers it holds and looking at the messages it posts. A program
// for a channel arrives by a direct call or through the message router, is kept in one record
// shared by the whole process, and from there colours a cell of the grid and sets that channel's
// picker. The window is a single one that can be closed while the record lives on, so the fixture
// clears the record around each test. Posted messages must be drained before a result is read.
QImage Grab(Wnd& wnd) {
    return wnd.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What the window shows of its parent's picture at its rectangle: a label has no background of
// its own.
QImage GrabInParent(Wnd& wnd) {
    Rect r;
    wnd.GetWindowRectInParent(&r);
    return wnd.GetParent()
        ->GetWidget()
        ->grab(QRect(r.left, r.top, r.Width(), r.Height()))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// A COLORREF holds red in its lowest byte and blue in its third, the reverse of Qt's order, so the
// parts are taken out one by one: 0x0000FFFF becomes red 255, green 255, blue 0, which is yellow.
QRgb Qrgb(COLORREF c) {
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

class InstrumentPatches : public ::testing::Test {
protected:
    // The record outlives a test, so it is emptied here as well as at the end; every channel then
    // starts at program 0.
    void SetUp() override {
        VKTRegisterDialogTemplates();
        VKT_InstrumentsForChannels::VKT_TheRecord().VKT_Clear();
    }
    // The window goes first and the queue is drained before the record is cleared, so that no
    // message still under way can write into the record of the next test.
    void TearDown() override {
        VKT_InstrumentPatches_Dialog::VKT_DestroyTheWindow();
        striptest::Drain();
        VKT_InstrumentsForChannels::VKT_TheRecord().VKT_Clear();
    }
    // Gives the window that is now open, which may be one opened earlier, or null when there is
    // none. The drain lets the messages of opening take effect first.
    VKT_InstrumentPatches_Dialog* Open() {
        VKT_InstrumentPatches_Dialog::VKT_Open();
        striptest::Drain();
        return VKT_InstrumentPatches_Dialog::VKT_GetTheWindow();
    }
    // The colour in the middle of a cell of the grid as shown.
    static QRgb CellColour(VKT_InstrumentPatches_Dialog* dialog, int channel, int program) {
        // The middle keeps the sample away from the cell's edges: for channel 3 and program 40 the
        // cell runs from 290, 75 to 304, 83, so the pixel read is 297, 79.
        const Rect cell = dialog->VKT_GetGrid()->VKT_GetCellRect(channel, program);
        return Grab(*dialog->VKT_GetGrid()).pixel((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    }
};

TEST_F(InstrumentPatches, GridTakesItsSizeFromTheSystemFont) {
    VKT_InstrumentPatches_Dialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    VKT_InstrumentPatches_CButton* grid = dialog->VKT_GetGrid();
    // The other numbers follow from these: a group is four cells of 14 and a gap of 2, which is
    // 58, and sixteen groups without the last gap are 16 * 58 - 2 = 926. Program 40 begins the
    // sixth group of eight programs, so its left edge is 5 * 58 = 290, and channel 3 begins at 3 *
    // 25 = 75.
    EXPECT_EQ(dialog->VKT_GetCellWidth(), 14);
    EXPECT_EQ(dialog->VKT_GetGroupWidth(), 58);
    Rect client;
    grid->GetClientRect(&client);
    EXPECT_EQ(client.Width(), 926);
    EXPECT_EQ(client.Height(), 397);
    const Rect cell = grid->VKT_GetCellRect(3, 40);
    EXPECT_EQ(cell.left, 290);
    EXPECT_EQ(cell.top, 75);
    EXPECT_EQ(cell.right, 304);
    EXPECT_EQ(cell.bottom, 83);
}

// A point in the grid's own coordinates and the cell expected there. For a point on no cell the
// channel and program are not compared.
struct HitCase {
    const char* name;
    Point point;
    bool onCell;
    int channel;
    int program;
};

class GridHitTest : public InstrumentPatches, public ::testing::WithParamInterface<HitCase> {};

TEST_P(GridHitTest, FindsTheCellUnderThePoint) {
    VKT_InstrumentPatches_Dialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    const HitCase& c = GetParam();
    const VKT_InstrumentPatchesHit hit = dialog->VKT_GetGrid()->VKT_HitTest(c.point);
    EXPECT_EQ(hit.OnCell, c.onCell);
    if (c.onCell) {
        EXPECT_EQ(hit.ChannelN, c.channel);
        EXPECT_EQ(hit.InstrumentN, c.program);
    }
}

// The gap case is 346 = 5 * 58 + 56, the first pixel after the four cells of the sixth group. The
// last cell starts at 375 + 6 + 8 = 389 and, being 8 high, ends at 397, the height of the grid, so
// the point is one pixel inside its top left corner.
INSTANTIATE_TEST_SUITE_P(
    Points, GridHitTest,
    ::testing::Values(HitCase{"Channel3Program40", {295, 79}, true, 3, 40},
                      HitCase{"TopLeftCorner", {0, 0}, true, 0, 0},
                      HitCase{"GapBetweenGroups", {346, 79}, false, 0, 0},
                      HitCase{"BelowTheFirstBandsStaircase", {0, 16}, false, 0, 0},
                      HitCase{"BottomOfTheGrid", {0, 396}, false, 0, 0},
                      HitCase{"LastCell", {15 * 58 + 3 * 14 + 1, 375 + 6 + 8 + 1}, true, 15, 127}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST_F(InstrumentPatches, AClickOnACellPostsItsChannelAndProgramToTheParent) {
    // The grid stands on a host that records messages instead of on the dialog, so that what it
    // posts can be seen. The host is large enough for the full 926 by 397 pixels.
    striptest::RecordingHost host(1000, 420);
    VKT_InstrumentPatches_CButton grid;
    ASSERT_TRUE(grid.CreateControl(WC_BUTTON, "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, Rect{0, 0, 100, 20},
                                   &host, kIdcInstrumentPatchesGrid));
    grid.VKT_Init(&VKT_InstrumentsForChannels::VKT_TheRecord(), nullptr, nullptr);
    host.ShowWindow(SW_SHOW);
    striptest::Drain();
    // Discards what creating and showing the control sent, so the count below covers the click
    // alone.
    host.Take();
    QTest::mouseClick(grid.GetWidget(), Qt::LeftButton, {}, QPoint(295, 79));
    striptest::Drain();
    std::vector<Posted> posted = host.Take();
    // Fatal, since the lines below read the first entry.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].message, VKT_USERCHOOSESINSTRUMENTFORCHANNEL);
    EXPECT_EQ(posted[0].wParam, 3u);
    EXPECT_EQ(posted[0].lParam, 40);
    QTest::mouseClick(grid.GetWidget(), Qt::LeftButton, {}, QPoint(346, 79));
    striptest::Drain();
    EXPECT_TRUE(host.Take().empty()) << "a click between groups is on no cell";
}

TEST_F(InstrumentPatches, AProgramSentFillsItsCellYellowAndShowsInThePicker) {
    VKT_InstrumentPatches_Dialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    const QRgb face = Qrgb(GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(CellColour(dialog, 3, 0), qRgb(255, 255, 0)) << "every channel starts at program 0";
    VKT_InstrumentPatches_Dialog::VKT_SetInstrumentForChannel(3, 40);
    striptest::Drain();
    EXPECT_EQ(CellColour(dialog, 3, 40), qRgb(255, 255, 0));
    // Program 0 was yellow until now and must have lost its colour, 39 and 41 are the neighbours,
    // and 127 is the far end: a channel has one filled cell at a time.
    for (const int other : {0, 39, 41, 127}) {
        EXPECT_EQ(CellColour(dialog, 3, other), face) << other;
    }
    EXPECT_EQ(dialog->VKT_GetPicker(3)->GetVKTInstrumentN(), 40);
    EXPECT_EQ(dialog->VKT_GetPicker(2)->GetVKTInstrumentN(), 0);
}

TEST_F(InstrumentPatches, OnlyAFileProgramThatWentOutChangesTheRecord) {
    VKT_InstrumentPatches_Dialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // The last argument carries the program in the second byte and the channel in the lowest, here
    // (40 << 8) | 3 = 10243. The argument before it tells whether the change was sent: 0 leaves
    // both record and picker alone, 1 sets them.
    VKT_MessageRouter::VKT_PostToRegistered(VKT_PROGRAMCHANGETOMIDIOUT_DN, nullptr, 0, (40 << 8) | 3);
    striptest::Drain();
    EXPECT_EQ(VKT_InstrumentsForChannels::VKT_TheRecord().VKT_GetInstrumentN(3), 0) << "not sent";
    EXPECT_EQ(dialog->VKT_GetPicker(3)->GetVKTInstrumentN(), 0);
    VKT_MessageRouter::VKT_PostToRegistered(VKT_PROGRAMCHANGETOMIDIOUT_DN, nullptr, 1, (40 << 8) | 3);
    striptest::Drain();
    EXPECT_EQ(VKT_InstrumentsForChannels::VKT_TheRecord().VKT_GetInstrumentN(3), 40);
    EXPECT_EQ(dialog->VKT_GetPicker(3)->GetVKTInstrumentN(), 40);
}

TEST_F(InstrumentPatches, ADamagedProgramByteKeepsItsLowSevenBits) {
    VKT_InstrumentPatches_Dialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // A program needs only seven bits: 0x90 without its top bit is 0x10, so channel 0 gets program
    // 16 and the cell index stays below 128.
    VKT_MessageRouter::VKT_PostToRegistered(VKT_PROGRAMCHANGETOMIDIOUT_DN, nullptr, 1, (0x90 << 8) | 0);
    striptest::Drain();
    EXPECT_EQ(VKT_InstrumentsForChannels::VKT_TheRecord().VKT_GetInstrumentN(0), 16);
    EXPECT_EQ(dialog->VKT_GetPicker(0)->GetVKTInstrumentN(), 16);
}

TEST_F(InstrumentPatches, ReopenedTheCellsAreKeptAndThePickersStartAtZero) {
    VKT_InstrumentPatches_Dialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    VKT_InstrumentPatches_Dialog::VKT_SetInstrumentForChannel(3, 40);
    // Closing destroys the window, so the pointer held here must not be used again until Open
    // gives a new one.
    dialog->SendMessage(WM_COMMAND, 1101, 0); // Close
    striptest::Drain();
    EXPECT_EQ(VKT_InstrumentPatches_Dialog::VKT_GetTheWindow(), nullptr) << "Close destroys the window";
    // A static call that works without a window: it writes to the record, and the grid draws from
    // that record at the next opening.
    VKT_InstrumentPatches_Dialog::VKT_SetInstrumentForChannel(5, 7);
    dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(CellColour(dialog, 3, 40), qRgb(255, 255, 0));
    EXPECT_EQ(CellColour(dialog, 5, 7), qRgb(255, 255, 0)) << "a program sent while closed";
    // The pickers are not loaded from the record when the window opens; they move only with a
    // program set while it is open.
    EXPECT_EQ(dialog->VKT_GetPicker(3)->GetVKTInstrumentN(), 0);
    EXPECT_EQ(dialog->VKT_GetPicker(5)->GetVKTInstrumentN(), 0);
}

TEST_F(InstrumentPatches, OpeningAgainShowsTheSameWindow) {
    VKT_InstrumentPatches_Dialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->ShowWindow(SW_MINIMIZE);
    EXPECT_EQ(Open(), dialog);
    EXPECT_FALSE(dialog->IsIconic());
}

// The rows of a picture that hold any dark ink.
std::pair<int, int> InkedRows(const QImage& image) {
    // Both stay at -1 for a picture without ink, so callers have to test for that before comparing
    // rows.
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 100) {
                if (first < 0) {
                    first = y;
                }
                last = y;
                // One dark pixel is enough to count the row, so the rest of it is skipped.
                break;
            }
        }
    }
    return {first, last};
}

// The rotated text reads upwards, so its end is at the top: aligned right it ends at the top edge,
// aligned left it starts from the bottom. Both labels are 200 pixels high, and the left one's ink
// must lie between 200 less the text's extent and the bottom.
TEST_F(InstrumentPatches, ARightAlignedLabelTouchesItsTopEdgeALeftAlignedOneItsBottom) {
    striptest::RecordingHost host(200, 260);
    VKT_CStaticRotated right;
    VKT_CStaticRotated left;
    ASSERT_TRUE(
        right.VKT_Create(" Violin ", WS_CHILD | WS_VISIBLE | SS_RIGHT, Rect{10, 10, 34, 210}, &host, 1));
    ASSERT_TRUE(left.VKT_Create(" Violin ", WS_CHILD | WS_VISIBLE, Rect{60, 10, 84, 210}, &host, 2));
    host.ShowWindow(SW_SHOW);
    striptest::Drain();
    const int extent = right.VKT_GetTextYExtent();
    // A very small extent would make the row limits below meaningless.
    EXPECT_GT(extent, 30);
    const auto [rightFirst, rightLast] = InkedRows(GrabInParent(right));
    const auto [leftFirst, leftLast] = InkedRows(GrabInParent(left));
    // Needed because -1, the answer for a label with no ink, would pass the upper limits that
    // follow.
    ASSERT_GE(rightFirst, 0);
    ASSERT_GE(leftFirst, 0);
    // The blank at each end of the text keeps the ink a few pixels from the edge.
    EXPECT_LE(rightFirst, 10);
    EXPECT_LE(rightLast, extent);
    EXPECT_GE(leftLast, 200 - 10);
    EXPECT_GE(leftFirst, 200 - extent);
}

// The names' descenders stand out of their 14-pixel cells to the right, and a name longer than
// its label reaches past the label's end: both are drawn, not cut at the label's edge.
TEST_F(InstrumentPatches, ANameReachesPastItsLabelUncut) {
    VKT_InstrumentPatches_Dialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // The whole dialog is grabbed, not the label, as the ink looked for lies outside the label's
    // rectangle.
    const QImage picture = Grab(*dialog);
    // Ink in the columns just right of a label, within its height.
    auto inkRightOf = [&](Wnd* label) {
        Rect r;
        label->GetWindowRectInParent(&r);
        int ink = 0;
        // Six columns beyond the label's right edge are enough to catch a descender, and the
        // height is kept to the label's own.
        for (int x = r.right; x < r.right + 6; ++x) {
            for (int y = r.top; y < r.bottom; ++y) {
                ink += qGray(picture.pixel(x, y)) < 128;
            }
        }
        return ink;
    };
    // "Honky-tonk" ends its group's upper names; right of it lies the gap to the next group.
    EXPECT_GT(inkRightOf(dialog->VKT_GetProgramLabel(3)), 0) << "the descender of its y";

    striptest::RecordingHost host(200, 120);
    VKT_CStaticRotated shortLabel;
    // The label is only 30 pixels high, from 60 to 90, far too short for the name, which starts at
    // its bottom and runs up into the rows counted below.
    ASSERT_TRUE(shortLabel.VKT_Create(" Electric Grand Piano ", WS_CHILD | WS_VISIBLE, Rect{20, 60, 34, 90},
                                      &host, 1));
    host.ShowWindow(SW_SHOW);
    striptest::Drain();
    const QImage shown = Grab(host);
    int inkAbove = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 20; x < 40; ++x) {
            inkAbove += qGray(shown.pixel(x, y)) < 128;
        }
    }
    // More than a stray pixel is asked for, so the faint edge of a single letter would not be
    // enough.
    EXPECT_GT(inkAbove, 20) << "the name goes on above its label's top";
}

TEST_F(InstrumentPatches, Picture) {
    // Set before opening, these are found in the record when the window first draws its cells.
    VKT_InstrumentPatches_Dialog::VKT_SetInstrumentForChannel(0, 40);
    VKT_InstrumentPatches_Dialog::VKT_SetInstrumentForChannel(1, 42);
    VKT_InstrumentPatches_Dialog::VKT_SetInstrumentForChannel(9, 0);
    VKT_InstrumentPatches_Dialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // Set again now that the window is open, because the pickers start at 0 and would otherwise
    // disagree with the yellow cells in the picture. Channel 9 needs no second call, its program
    // being 0.
    VKT_InstrumentPatches_Dialog::VKT_SetInstrumentForChannel(0, 40);
    VKT_InstrumentPatches_Dialog::VKT_SetInstrumentForChannel(1, 42);
    striptest::Drain();
    EXPECT_TRUE(dialog->GetWidget()->grab().save(vkt_test::ScreenshotPath("instrument-patches.png")));
}

} // namespace
