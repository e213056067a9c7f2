// What the four row windows (instruments, channel map, track volumes, mixer) share: how many rows
// they show at once, the layout of the owner around its scrolling section, and the placing of the
// rows in the section. The owner's template holds a hidden placeholder exactly one row in size; the
// rows run downwards, or rightwards for the mixer (Horizontal). GUI thread only.
#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

#include <functional>

namespace plat {
class Wnd;
}
class VKTScrollableDialog;

// Rows shown at once: the room (the work area's far edge minus the owner's extent) in whole rows,
// at least 2, at most NRows, and at most 4 while "Limit Dialog boxes" is on, in that order.
int VKTRowsShownAtOnce(int WorkAreaFarEdge, int OwnerExtent, int RowExtent, int NRows, bool LimitDialogBoxes);

// Whether "Limit Dialog boxes" is on (off when there is no application object).
bool VKTLimitDialogBoxesIsOn();

struct VKTScrollableRowsLayout {
    int RowExtent = 0;     // the placeholder's height, or width for the mixer
    int RowsShown = 0;     // V
    int ScrollBarRoom = 0; // room for the section's bar: 0 when every row shows
};

// Builds a section at the owner's placeholder: the section's constructor with its extents in
// pixels (all rows, the page, the line and page steps, the bar's room) and the owner.
using VKTSectionMaker = std::function<VKTScrollableDialog*(
    int DocumentSize, int Page, int LineStep, int PageStep, int WidthAdjustment, plat::Wnd* pOwner)>;

// Fills a new section with the rows (the owner's VKTAddControlsToScrollableSection), knowing the
// row extent and the rows shown.
using VKTRowsAdder =
    std::function<void(VKTScrollableDialog* pSection, const VKTScrollableRowsLayout& Layout)>;

// The layout, in the owner's OnInitDialog before the framework's own initialisation: measures the
// placeholder, works out the rows shown from the work area (VKTRowsShownAtOnce), builds the section
// (MakeSection), has AddRows fill it, puts it over the placeholder (with the bar's room) and resizes
// the owner by the rows shown beyond the first and the bar's room, without moving it. The section
// made is returned through ppSection.
VKTScrollableRowsLayout VKTLayOutScrollableRows(plat::Wnd* pOwner, plat::UINT PlaceholderId, int NRows,
                                                bool Horizontal, const VKTSectionMaker& MakeSection,
                                                const VKTRowsAdder& AddRows, VKTScrollableDialog** ppSection);

// The rows' places in a section: row k at k row extents from the section's origin, each given to
// MakeRow with the rectangle whose top-left corner it takes.
void VKTPlaceRowsInSection(VKTScrollableDialog* pSection, int NRows, int RowExtent, bool Horizontal,
                           const std::function<void(int RowN, const plat::Rect& Rectangle)>& MakeRow);

// Places a new row window of the play dialog: its left edge at X, pulled left to end at the work
// area's right edge, its bottom on the work area's bottom; size and z-order kept.
void VKTPlaceBesidePlayDialog(plat::Wnd* pWindow, int X, const plat::Rect& WorkArea);
