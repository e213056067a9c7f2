/*
 * Adds a height limit to the scrolling section by sharing its sizing messages between the base
 * class and one VKT_ResizableWindowInfo. OnInitDialog ties that helper to the window and sets the
 * limit, and the other handlers consult it whenever the window is measured, hit-tested or resized.
 */
#include "dialogs/VKTScrollableTracksDialog.h"

#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTDialogIds.h"

VKTScrollableTracksDialog::VKTScrollableTracksDialog(int DocumentSize_, int Page_, int LineStep_,
                                                     int PageStep_, int WidthAdjustment_, plat::Wnd* pParent)
    : VKTScrollableDialog(DocumentSize_, Page_, LineStep_, PageStep_, WidthAdjustment_, kIddScrollableTracks,
                          1, pParent) {
    VKT_ROUTINE_INFO();
    // Called from this body and not from the base constructor, so that virtual handlers reach this
    // class and vVKT_ResizableWindowInfo is already constructed.
    Create(kIddScrollableTracks, pParent);
}

VKTScrollableTracksDialog::~VKTScrollableTracksDialog() {
    VKT_ROUTINE_INFO();
}

bool VKTScrollableTracksDialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    VKTScrollableDialog::OnInitDialog();
    vVKT_ResizableWindowInfo.VKT_Init(this);
    vVKT_ResizableWindowInfo.VKT_SetMaximumHeight(DocumentSize);
    return true;
}

void VKTScrollableTracksDialog::OnGetMinMaxInfo(plat::MINMAXINFO* lpMMI) {
    VKT_ROUTINE_INFO();
    // The helper goes first here, unlike in the other handlers, so the base class receives the
    // structure after the helper has seen it.
    vVKT_ResizableWindowInfo.VKT_OnGetMinMaxInfo(lpMMI);
    VKTScrollableDialog::OnGetMinMaxInfo(lpMMI);
}

plat::UINT VKTScrollableTracksDialog::OnNcHitTest(plat::Point point) {
    VKT_ROUTINE_INFO();
    return vVKT_ResizableWindowInfo.VKT_OnNcHitTest(VKTScrollableDialog::OnNcHitTest(point));
}

void VKTScrollableTracksDialog::OnSize(plat::UINT nType, int cx, int cy) {
    VKT_ROUTINE_INFO();
    VKTScrollableDialog::OnSize(nType, cx, cy);
    vVKT_ResizableWindowInfo.VKT_OnSize(cx, cy);
}

void VKTScrollableTracksDialog::OnSizing(plat::UINT fwSide, plat::Rect* pRect) {
    VKT_ROUTINE_INFO();
    VKTScrollableDialog::OnSizing(fwSide, pRect);
    vVKT_ResizableWindowInfo.VKT_OnSizing(fwSide, pRect);
}
