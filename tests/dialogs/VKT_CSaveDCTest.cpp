// The saved-DC scope: each scope restores the state of its own construction, inner scopes first.
#include "dialogs/VKT_CSaveDC.h"

#include "platform/drawing/DC.h"
#include "platform/drawing/GdiTypes.h"

#include <gtest/gtest.h>

namespace {

// The three settings the nested test watches. Comparing them together shows that a scope restores
// the text colour, the alignment and the origin alike.
struct State {
    plat::COLORREF text;
    plat::UINT align;
    plat::Point viewportOrg;
    bool operator==(const State&) const = default;
};

State Read(const plat::DC& dc) {
    return State{dc.GetTextColor(), dc.GetTextAlign(), dc.GetViewportOrg()};
}

void Change(plat::DC& dc, plat::COLORREF text, plat::UINT align, int originX) {
    dc.SetTextColor(text);
    dc.SetTextAlign(align);
    dc.SetViewportOrg(originX, 0);
}

} // namespace

TEST(VKT_CSaveDC, NestedScopesRestoreInnerThenOuter) {
    plat::MemoryDC dc;
    // Values other than a new DC's defaults, so that a restore to the defaults would not pass for
    // a restore to the saved state.
    Change(dc, plat::RGB(1, 2, 3), plat::TA_LEFT | plat::TA_TOP, 5);
    const State beforeBoth = Read(dc);
    {
        VKT_CSaveDC outer(&dc);
        Change(dc, plat::RGB(10, 20, 30), plat::TA_BASELINE, 7);
        const State innerBuilt = Read(dc);
        {
            VKT_CSaveDC inner(&dc);
            Change(dc, plat::RGB(200, 0, 0), plat::TA_RIGHT, 9);
            // Shows that the change took effect; without it the next comparison could pass with
            // nothing to restore.
            EXPECT_NE(Read(dc), innerBuilt);
        }
        EXPECT_EQ(Read(dc), innerBuilt);
        // Made after the inner scope has ended, so the outer one must undo this change too and
        // bring the origin from 11 back to 5, not 7.
        Change(dc, plat::RGB(0, 0, 255), plat::TA_CENTER, 11);
    }
    EXPECT_EQ(Read(dc), beforeBoth);
}

TEST(VKT_CSaveDC, KeepsTheSelectedFontForItsScope) {
    plat::MemoryDC dc;
    plat::Font first;
    plat::Font second;
    ASSERT_TRUE(first.CreatePointFont(100, "Arial"));
    ASSERT_TRUE(second.CreatePointFont(200, "Arial"));
    // Selected before the scope begins, so this is the font that has to return.
    dc.SelectObject(&first);
    {
        VKT_CSaveDC saved(&dc);
        dc.SelectObject(&second);
        EXPECT_EQ(dc.GetCurrentFont(), &second);
    }
    EXPECT_EQ(dc.GetCurrentFont(), &first);
}
