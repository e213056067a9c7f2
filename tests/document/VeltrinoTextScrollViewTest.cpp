// The document text-view base: the hit test from a point to a line, the right-click popup (extra
// features only), the frozen display on the screen and on paper, the freeze router's records, and
// the track-number column.
#include "ArrangeViewTestSupport.h"

#include "app/VKTVeltrinoTextScrollView.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_MessageRouter.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/drawing/DC.h"
#include "platform/framework/Menu.h"
#include "platform/messages/Messages.h"
#include "resources/VKTMenus.h"
#include "support/GuiTestKit.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace vkt_test;
using plat::Point;

// "Line n" lines; notes which lines it was asked for.
class LinesView : public VKTVeltrinoTextScrollView {
public:
    explicit LinesView(int count = 10) : count_(count) {}
    void OnInitialUpdate() override {
        // The base class sets itself up first, then the view states its number of lines. One of
        // the tests runs this repeatedly, so it has to stand being called again.
        VKTVeltrinoTextScrollView::OnInitialUpdate();
        VKTSetNLines(count_);
    }
    // Goes up by one per call, whatever the size of the range. An unchanged value after painting
    // or printing shows that no lines were requested.
    int asked = 0;

protected:
    // Hands each line in the range to the base class's routine through a member pointer. The range
    // may reach beyond the text at either end, so it is cut to 0 and count_ - 1.
    void Derived_VKTProcessLines(ActionRoutine action, void* pData, int first, int last) override {
        ++asked;
        for (int n = std::max(0, first); n <= last && n < count_; ++n) {
            (this->*action)(plat::StringPrintf("Line %d", n), n, pData);
        }
    }
    // Painting passes through here to Derived_VKTProcessLines, which is why `asked` tells whether
    // the lines were drawn.
    void Derived_VKTDrawView(plat::DC* pDC, int top, int bottom, int y) override {
        VKTDrawLines(pDC, top, bottom, y);
    }

private:
    int count_;
};

// A frame-less view of `count` lines of 16 pixels, 200 x `height`, scrolled by `lines` lines.
struct SixteenPixelLines {
    explicit SixteenPixelLines(int lines = 0, int count = 10, int height = 100) : view(count) {
        view.Create(nullptr);
        view.GetWidget()->resize(200, height);
        view.GetWidget()->show();
        view.VKTSetLineHeightForScreen(16);
        view.VKTSetNLines(count);
        // Comes after the line height and the number of lines are set. The position is in pixels:
        // five lines are 80.
        view.ScrollToPosition(Point{0, lines * 16});
    }
    LinesView view;
};

TEST(VeltrinoTextScrollView, APointGivesTheLineUnderItAndWhetherItIsInTheUpperHalf) {
    struct Case {
        int scrolledLines;
        int y;
        int line;
        bool above;
    };
    const Case cases[] = {{0, 4 * 16 + 7, 4, true}, {0, 4 * 16 + 8, 4, false}, {0, 4 * 16, 4, true},
                          {5, 0, 5, true},          {5, 15, 5, false},         {0, 10 * 16 + 3, 10, true}};
    for (const Case& c : cases) {
        // Twenty lines are 320 pixels, which in a height of 200 leaves enough to scroll by the 80
        // that the cases need.
        SixteenPixelLines lines(c.scrolledLines, 20, 200);
        ASSERT_EQ(lines.view.GetDeviceScrollPosition().y, c.scrolledLines * 16);
        // Both start with values that cannot be the answer, so a call that leaves them untouched
        // fails.
        int line = -7;
        bool above = !c.above;
        EXPECT_TRUE(lines.view.VKT_CPoint2LineNAndClickedAboveCentreOfLine(Point{3, c.y}, &line, &above));
        EXPECT_EQ(line, c.line) << c.y;
        EXPECT_EQ(above, c.above) << c.y;
        // The half is optional.
        EXPECT_TRUE(lines.view.VKT_CPoint2LineNAndClickedAboveCentreOfLine(Point{3, c.y}, &line, nullptr));
    }
}

TEST(VeltrinoTextScrollView, ARightClickShowsThePopupOnlyWithExtraFeatures) {
    plat::ScriptedMessageBoxes boxes;
    DocumentEnvironment env;
    VKTRegisterMenus();
    SixteenPixelLines lines;
    {
        plat::ScriptedPopupMenus menus(0);
        int line = 77;
        bool above = false;
        lines.view.VKT_OnRButtonUp(0, Point{3, 4 * 16 + 2}, &line, &above, 181);
        EXPECT_EQ(menus.Count(), 0);
        // Without the extra features the call must also leave the caller's values alone, not
        // merely skip the menu.
        EXPECT_EQ(line, 77);
        EXPECT_FALSE(above);
    }
    env.App().VKTSetFeaturesEnabled(true);
    struct Case {
        int y;
        int line;
        bool above;
    };
    for (const Case& c : {Case{4 * 16 + 2, 4, true}, Case{4 * 16 + 9, 4, false}, Case{95, 5, false}}) {
        plat::ScriptedPopupMenus menus(0);
        int line = 77;
        bool above = !c.above;
        lines.view.VKT_OnRButtonUp(0, Point{3, c.y}, &line, &above, 181);
        ASSERT_EQ(menus.Count(), 1);
        // The identifier of the second item shows that the right popup came up, not just some
        // menu.
        EXPECT_EQ(menus.LastMenu().GetMenuItemID(1), 32782u);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(above, c.above);
    }
    // Below the last of ten lines: line 10, above centre, even on a lower half.
    SixteenPixelLines tall(0, 10, 200);
    // The click at 10 * 16 + 12 = 172 needs the taller window; at the usual height of 100 it would
    // lie outside.
    plat::ScriptedPopupMenus menus(0);
    int line = 0;
    bool above = false;
    tall.view.VKT_OnRButtonUp(0, Point{3, 10 * 16 + 12}, &line, &above, 181);
    EXPECT_EQ(line, 10);
    EXPECT_TRUE(above);
    EXPECT_EQ(boxes.Count(), 0u);
}

// Dark pixels of a bitmap in rows [top, bottom).
int DarkIn(const plat::Bitmap& bitmap, int top, int bottom) {
    // A pixel is dark if its three channels add up to less than 384, half of the range. Rows
    // outside the bitmap are skipped, so callers may pass wider limits.
    const plat::Size size = bitmap.GetSize();
    int n = 0;
    for (int y = std::max(0, top); y < bottom && y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            const plat::COLORREF c = bitmap.GetPixel(x, y);
            n += ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF)) < 384 ? 1 : 0;
        }
    }
    return n;
}

TEST(VeltrinoTextScrollView, AFrozenViewDrawsOnlyApplyingChangesAtTheVisibleTopLeft) {
    SixteenPixelLines lines(5, 20);
    LinesView& view = lines.view;
    view.VKT_FreezeView_Dn(true);
    view.VKT_FreezeView_Dn(true);
    // One thaw undoes two freezes.
    view.VKT_FreezeView_Dn(false);
    EXPECT_FALSE(view.VKT_IsFrozen()) << "a flag, not a count";
    view.VKT_FreezeView_Dn(true);
    ASSERT_TRUE(view.VKT_IsFrozen());

    // Painted as the window paints: the origin moved up by the scroll position.
    plat::MemoryDC dc;
    dc.CreateCompatibleDC();
    plat::Bitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(200, 100));
    dc.SelectObject(&bitmap);
    // The view is scrolled by five lines of 16 pixels. With this origin, text drawn at the visible
    // top left lands in the bitmap's first rows, while text drawn at the document's top would fall
    // above the bitmap and leave it blank.
    dc.SetViewportOrg(0, -80);
    const int asked = view.asked;
    view.OnDraw(&dc);
    EXPECT_EQ(view.asked, asked);
    const plat::Size extent = dc.GetTextExtent("Applying changes");
    EXPECT_GT(DarkIn(bitmap, 0, extent.cy), 20);
    // Nothing below the message: a line of the document drawn as well would leave dark pixels
    // here.
    EXPECT_EQ(DarkIn(bitmap, extent.cy, 100), 0);

    // Printed: one page and no line asked for.
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("frozen.pdf"));
    printer.setResolution(150);
    const plat::PrintJobReport report =
        view.VKTPrint(plat::PrintJobOptions{.printer = &printer, .direct = true});
    EXPECT_EQ(report.result, plat::PrintResult::Printed);
    EXPECT_EQ(report.pagesPrinted, 1);
    EXPECT_EQ(view.asked, asked);

    // Unfrozen, the window paints its lines again at once.
    view.VKT_FreezeView_Dn(false);
    // The repaint arrives through the event loop, so events must run. The check that follows turns
    // a wait that ran out into a failure.
    guitest::RunUntil([&] { return view.asked > asked; }, 500);
    EXPECT_GT(view.asked, asked);
}

TEST(VeltrinoTextScrollView, TheDocumentFreezesTheViewThroughOneRecordHoweverOftenItSetsUp) {
    plat::ScriptedMessageBoxes boxes;
    ArrangeShell shell([] { return new LinesView(4); });
    plat::View* opened = shell.Open("lines.MID", NamedTracks({"A"}, {true}));
    auto* view = dynamic_cast<LinesView*>(opened);
    ASSERT_NE(view, nullptr);
    auto* doc = static_cast<VKTVeltrinoDoc*>(view->GetDocument());
    // Taken after the first setup, so ten more setups must add nothing to it.
    const int records = VKT_MessageRouter::VKT_RegistrationCount();
    for (int i = 0; i < 10; ++i) {
        view->OnInitialUpdate();
    }
    EXPECT_EQ(VKT_MessageRouter::VKT_RegistrationCount(), records);
    // The result is the number of receivers. A second record for the view would make it 2, and the
    // view would get the message twice. Delivery waits for the posted messages to be processed.
    EXPECT_EQ(doc->VKT_Broadcast(VKT_FREEZEVIEWS_DN, 1, 0), 1);
    plat::ProcessPostedMessages();
    EXPECT_TRUE(view->VKT_IsFrozen());
    doc->VKT_Broadcast(VKT_FREEZEVIEWS_DN, 0, 0);
    plat::ProcessPostedMessages();
    EXPECT_FALSE(view->VKT_IsFrozen());
}

TEST(VeltrinoTextScrollView, TrackNumbersTakeThirteenCharactersAndNoneIsBlank) {
    struct Case {
        int track;
        const char* text;
    };
    // The number is right-aligned in three places after the label and a space, 13 characters in
    // all. A fourth digit is not cut off but widens the text to 14. Track 0 is a real track; -1
    // stands for none and gives 13 blanks.
    for (const Case& c : {Case{7, "DocTrackN   7"}, Case{123, "DocTrackN 123"}, Case{1234, "DocTrackN 1234"},
                          Case{0, "DocTrackN   0"}, Case{-1, "             "}}) {
        EXPECT_EQ(VKTFormatDocTrackN(c.track), c.text) << c.track;
    }
}

} // namespace
