// The patch grid of the instrument patches window: an owner-drawn button with one small cell for
// every (channel, program) pair, 16 bands of 128 cells, the program the record holds for each
// channel filled yellow. Each family of 8 programs forms two rows of 4 cells, each cell 2 pixels
// lower than its left neighbour and the second row 8 pixels below the first; bands are 25 pixels
// apart. A click on a cell posts VKT_USERCHOOSESINSTRUMENTFORCHANNEL (channel, program) to the
// parent before the button's ordinary click. GUI thread only.
#pragma once

#include "platform/core/Geometry.h"
#include "platform/windows/Button.h"

class VKT_InstrumentsForChannels;

// A cell under a point of the grid.
struct VKT_InstrumentPatchesHit {
    bool OnCell = false;
    int ChannelN = 0;
    int InstrumentN = 0;
};

class VKT_InstrumentPatches_CButton : public plat::Button {
public:
    static constexpr int BandHeight = 25;
    static constexpr int Height = 15 * BandHeight + 14 + 8;

    VKT_InstrumentPatches_CButton();
    ~VKT_InstrumentPatches_CButton() override;

    // Stores the record (not owned), measures the cells in a display context's default font, hands
    // the cell and group widths back and takes the grid's size (no move).
    void VKT_Init(VKT_InstrumentsForChannels* pVKT_InstrumentsForChannels, int* pCellWidth, int* pGroupWidth);

    int VKT_GetCellWidth() const { return CellWidth; }
    int VKT_GetGroupWidth() const { return GroupWidth; }
    int VKT_GetYForChannel(int ChannelN) const;
    int VKT_GetDeltaXForInstrumentInGroup(int MemberN) const;
    int VKT_GetDeltaYForInstrumentInGroup(int MemberN) const;
    int VKT_GetXForInstrument(int InstrumentN) const;
    int VKT_GetWidth() const;
    int VKT_GetHeight() const;
    // The cell of a channel and program, in the grid's client coordinates.
    plat::Rect VKT_GetCellRect(int ChannelN, int InstrumentN) const;
    VKT_InstrumentPatchesHit VKT_HitTest(plat::Point point) const;

    void DrawItem(plat::DRAWITEMSTRUCT* pDrawItemStruct) override;

protected:
    void OnLButtonDown(plat::UINT nFlags, plat::Point point) override;
    void OnDrawItem(int nIDCtl, plat::DRAWITEMSTRUCT* pDrawItemStruct) override;

private:
    VKT_InstrumentsForChannels* pInstrumentsForChannels = nullptr;
    int CellWidth = 0;
    int GroupWidth = 0;
};
