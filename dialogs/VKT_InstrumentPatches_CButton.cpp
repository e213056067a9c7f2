/*
 * Lays out and paints a grid of 16 bands of 128 cells, and turns a click back into the band and
 * cell it fell on. VKT_Init has to run first, since every x coordinate rests on the widths it
 * measures. VKT_GetCellRect adds up the small offset functions and DrawItem paints through it,
 * while VKT_HitTest inverts the same arithmetic with its own formula, so a change of layout has to
 * be made in both. The record is read again at each paint, so a new program shows only once the
 * grid is invalidated.
 */
#include "dialogs/VKT_InstrumentPatches_CButton.h"

#include "dialogs/VKT_CSaveDC.h"
#include "dialogs/VKT_InstrumentsForChannels.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"

#include "platform/drawing/DC.h"
#include "platform/drawing/GdiObjects.h"
#include "platform/drawing/SystemMetrics.h"
#include "platform/messages/WindowMessages.h"

namespace {
constexpr int kNChannels = 16;
constexpr int kNGroups = 16;
constexpr int kGroupSize = 8;
constexpr int kColumns = 4;
} // namespace

VKT_InstrumentPatches_CButton::VKT_InstrumentPatches_CButton() {
    VKT_ROUTINE_INFO();
}

VKT_InstrumentPatches_CButton::~VKT_InstrumentPatches_CButton() {
    VKT_ROUTINE_INFO();
}

void VKT_InstrumentPatches_CButton::VKT_Init(VKT_InstrumentsForChannels* pVKT_InstrumentsForChannels,
                                             int* pCellWidth, int* pGroupWidth) {
    VKT_ROUTINE_INFO();
    pInstrumentsForChannels = pVKT_InstrumentsForChannels;
    // The cells are as wide as the default font's "X" is high, less the frame's two pixels.
    plat::MemoryDC DisplayDC;
    DisplayDC.CreateCompatibleDC();
    CellWidth = DisplayDC.GetTextExtent("X", 1).cy - 2;
    // Below 1 the cells would have no area and VKT_HitTest would refuse every point.
    if (CellWidth < 1) {
        CellWidth = 1;
    }
    // Four cells and a gap of 2 pixels: with cells 11 wide a group takes 46, so group 3 starts at
    // x 138.
    GroupWidth = kColumns * CellWidth + 2;
    if (pCellWidth != nullptr) {
        *pCellWidth = CellWidth;
    }
    if (pGroupWidth != nullptr) {
        *pGroupWidth = GroupWidth;
    }
    SetWindowPos(nullptr, 0, 0, VKT_GetWidth(), VKT_GetHeight(),
                 plat::SWP_NOMOVE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
}

int VKT_InstrumentPatches_CButton::VKT_GetYForChannel(int ChannelN) const {
    VKT_ROUTINE_INFO();
    return BandHeight * ChannelN;
}

int VKT_InstrumentPatches_CButton::VKT_GetDeltaXForInstrumentInGroup(int MemberN) const {
    VKT_ROUTINE_INFO();
    return (MemberN % kColumns) * CellWidth;
}

int VKT_InstrumentPatches_CButton::VKT_GetDeltaYForInstrumentInGroup(int MemberN) const {
    VKT_ROUTINE_INFO();
    // Member 6 is column 2 of the second row, so it lies 2 * 2 + 8 * 1 = 12 pixels below the
    // band's top.
    return 2 * (MemberN % kColumns) + 8 * (MemberN / kColumns);
}

int VKT_InstrumentPatches_CButton::VKT_GetXForInstrument(int InstrumentN) const {
    VKT_ROUTINE_INFO();
    return (InstrumentN / kGroupSize) * GroupWidth +
           VKT_GetDeltaXForInstrumentInGroup(InstrumentN % kGroupSize);
}

int VKT_InstrumentPatches_CButton::VKT_GetWidth() const {
    VKT_ROUTINE_INFO();
    // No gap follows the last group: with cells 11 wide this is 15 * 46 + 44 = 734, not 736.
    return (kNGroups - 1) * GroupWidth + kColumns * CellWidth;
}

int VKT_InstrumentPatches_CButton::VKT_GetHeight() const {
    VKT_ROUTINE_INFO();
    // The last band starts at 375 and its lowest cell, member 7, at 14 within it; with the cell's
    // 8 pixels that makes 397.
    return Height;
}

plat::Rect VKT_InstrumentPatches_CButton::VKT_GetCellRect(int ChannelN, int InstrumentN) const {
    VKT_ROUTINE_INFO();
    const int Left = VKT_GetXForInstrument(InstrumentN);
    const int Top =
        VKT_GetYForChannel(ChannelN) + VKT_GetDeltaYForInstrumentInGroup(InstrumentN % kGroupSize);
    return plat::Rect{Left, Top, Left + CellWidth, Top + 8};
}

VKT_InstrumentPatchesHit VKT_InstrumentPatches_CButton::VKT_HitTest(plat::Point point) const {
    VKT_ROUTINE_INFO();
    VKT_InstrumentPatchesHit Hit;
    // Negative coordinates have to go first, because integer division rounds toward zero and y =
    // -1 would count as channel 0.
    if (CellWidth <= 0 || GroupWidth <= 0 || point.x < 0 || point.y < 0) {
        return Hit;
    }
    const int ChannelN = point.y / BandHeight;
    const int GroupN = point.x / GroupWidth;
    // A point in the gap after a group gives column 4 or more, which the range test below refuses.
    const int Column = (point.x - GroupN * GroupWidth) / CellWidth;
    // The 8 added here and the row taken off below keep a point just above a cell from rounding to
    // row 0. For y 30 in column 1, Dy is 30 - 25 - 2 + 8 = 11 and the row 0; for y 26 in column 3,
    // Dy is 3 and the row -1, a miss.
    const int Dy = point.y - BandHeight * ChannelN - 2 * Column + 8;
    const int Row = Dy / 8 - 1;
    const int MemberN = Column + kColumns * Row;
    if (ChannelN < 0 || ChannelN >= kNChannels || GroupN < 0 || GroupN >= kNGroups || Column < 0 ||
        Column >= kColumns || Row < 0 || MemberN < 0 || MemberN >= kGroupSize) {
        return Hit;
    }
    Hit.OnCell = true;
    Hit.ChannelN = ChannelN;
    Hit.InstrumentN = MemberN + kGroupSize * GroupN;
    return Hit;
}

void VKT_InstrumentPatches_CButton::OnLButtonDown(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    const VKT_InstrumentPatchesHit Hit = VKT_HitTest(point);
    if (Hit.OnCell) {
        vktcheck(GetParent()->PostMessage(VKT_USERCHOOSESINSTRUMENTFORCHANNEL, Hit.ChannelN,
                                          Hit.InstrumentN) != 0);
    }
    plat::Button::OnLButtonDown(nFlags, point);
}

void VKT_InstrumentPatches_CButton::OnDrawItem(int nIDCtl, plat::DRAWITEMSTRUCT* pDrawItemStruct) {
    VKT_ROUTINE_INFO();
    plat::Button::OnDrawItem(nIDCtl, pDrawItemStruct);
}

void VKT_InstrumentPatches_CButton::DrawItem(plat::DRAWITEMSTRUCT* pDrawItemStruct) {
    VKT_ROUTINE_INFO();
    // Redraws for a change of focus or selection alone are skipped, as the grid shows neither.
    if (pDrawItemStruct == nullptr || pDrawItemStruct->pDC == nullptr ||
        !(pDrawItemStruct->itemAction & plat::ODA_DRAWENTIRE)) {
        return;
    }
    plat::DC* pDC = pDrawItemStruct->pDC;
    plat::Brush ButtonFaceBrush(plat::GetSysColor(plat::COLOR_BTNFACE));
    plat::Brush YellowBrush(plat::RGB(255, 255, 0));
    // Declared after the two brushes, so it is destroyed before them; moving it up would reverse
    // that order.
    const VKT_CSaveDC Saved(pDC);
    pDC->SelectStockObject(plat::BLACK_PEN);
    pDC->SelectStockObject(plat::HOLLOW_BRUSH);
    for (int ChannelN = 0; ChannelN < kNChannels; ++ChannelN) {
        // Without a record, -1 matches no cell and the whole grid is painted in the button face.
        const int Current =
            pInstrumentsForChannels != nullptr ? pInstrumentsForChannels->VKT_GetInstrumentN(ChannelN) : -1;
        for (int InstrumentN = 0; InstrumentN < 128; ++InstrumentN) {
            pDC->SelectObject(InstrumentN == Current ? &YellowBrush : &ButtonFaceBrush);
            pDC->Rectangle(VKT_GetCellRect(ChannelN, InstrumentN));
        }
    }
}
