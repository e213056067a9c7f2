/*
 * Follows the mouse from press to release and paints from memory DCs that hold the bitmaps.
 * IsPressed is the state that counts and DrawnPressed the look on screen; the two may differ while
 * a press is being tracked, and DrawItem looks only at DrawnPressed. Binding to a control turns on
 * owner draw, and VKT_SetBitmaps must then load the images before there is anything to paint.
 */
#include "dialogs/VKT_ToggleButton_WithBitmaps.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKT_ControlMessages.h"

#include "platform/windows/WindowStyles.h"

VKT_ToggleButton_WithBitmaps::VKT_ToggleButton_WithBitmaps() {
    VKT_ROUTINE_INFO();
}

VKT_ToggleButton_WithBitmaps::~VKT_ToggleButton_WithBitmaps() {
    VKT_ROUTINE_INFO();
    // GDI does not delete a bitmap that is still selected into a DC, so the DC gets its first
    // bitmap back before the members are destroyed.
    if (pOldBitmap != nullptr) {
        ButtonDC.SelectObject(pOldBitmap);
    }
    if (pOldTitleBitmap != nullptr) {
        TitleDC.SelectObject(pOldTitleBitmap);
    }
}

void VKT_ToggleButton_WithBitmaps::PreSubclassWindow() {
    VKT_ROUTINE_INFO();
    // The button type is a number in the low style bits and not a single flag, so the whole mask
    // is cleared before owner draw is set.
    ModifyStyle(plat::BS_TYPEMASK, plat::BS_OWNERDRAW);
    Invalidate(true);
    plat::Button::PreSubclassWindow();
}

void VKT_ToggleButton_WithBitmaps::VKT_SetBitmaps(bool IsSticky_, plat::UINT Down, plat::UINT Up,
                                                  plat::UINT Title) {
    VKT_ROUTINE_INFO();
    IsSticky = IsSticky_;
    DownId = Down;
    UpId = Up != 0 ? Up : Down;
    TitleId = Title;
    DownBitmap.LoadBitmap(DownId);
    UpBitmap.LoadBitmap(UpId);
    if (ButtonDC.CreateCompatibleDC(nullptr)) {
        // Only the bitmap the DC was created with is remembered; DrawItem later swaps Down and Up
        // without touching pOldBitmap.
        pOldBitmap = ButtonDC.SelectObject(&UpBitmap);
        DownBitmap.GetBitmap(&DownInfo);
        UpBitmap.GetBitmap(&UpInfo);
    }
    if (TitleId != 0 && TitleDC.CreateCompatibleDC(nullptr)) {
        TitleBitmap.LoadBitmap(TitleId);
        pOldTitleBitmap = TitleDC.SelectObject(&TitleBitmap);
        TitleBitmap.GetBitmap(&TitleInfo);
    }
    Invalidate(true);
}

void VKT_ToggleButton_WithBitmaps::VKT_SetPressedState(bool Pressed) {
    VKT_ROUTINE_INFO();
    IsPressed = Pressed;
    DrawnPressed = Pressed;
    Invalidate(true);
}

bool VKT_ToggleButton_WithBitmaps::VKTIsInside(const plat::Point& point) const {
    VKT_ROUTINE_INFO();
    plat::Rect Client;
    GetClientRect(&Client);
    if (!Client.PtInRect(point)) {
        return false;
    }
    // The rectangle is not enough: under capture, mouse messages arrive even when another window
    // covers the point, so the window at that screen position must be this one.
    plat::Point Screen = point;
    ClientToScreen(&Screen);
    return plat::Wnd::WindowFromPoint(Screen) == this;
}

void VKT_ToggleButton_WithBitmaps::OnLButtonDown(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    Tracking = true;
    DrawnPressed = true;
    Invalidate(true);
    // Capture keeps the moves and the release coming here once the pointer has left the button;
    // without it a release elsewhere would leave Tracking set.
    SetCapture();
    plat::Button::OnLButtonDown(nFlags, point);
}

void VKT_ToggleButton_WithBitmaps::OnMouseMove(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    if (Tracking) {
        if (VKTIsInside(point)) {
            if (!DrawnPressed) {
                DrawnPressed = true;
                Invalidate(true);
            }
        } else if (DrawnPressed != IsPressed) {
            // Off the button the look returns to the settled state, so a sticky button that was
            // already pressed stays drawn as pressed.
            DrawnPressed = IsPressed;
            Invalidate(true);
        }
    }
    plat::Button::OnMouseMove(nFlags, point);
}

void VKT_ToggleButton_WithBitmaps::OnLButtonUp(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    ReleaseCapture();
    Tracking = false;
    if (VKTIsInside(point)) {
        plat::Wnd* pParent = GetParent();
        vktcheck(pParent != NULL);
        const plat::WPARAM Id = static_cast<plat::WPARAM>(GetDlgCtrlID());
        if (IsSticky) {
            IsPressed = !IsPressed;
            DrawnPressed = IsPressed;
            Invalidate(true);
            // Posted and not sent, so the parent deals with it later, when the new state is
            // already in place.
            vktcheck(pParent->PostMessage(VKT_STICKYBUTTON, Id, IsPressed ? 1 : 0) != 0);
        } else {
            DrawnPressed = false;
            Invalidate(true);
            vktcheck(pParent->PostMessage(VKT_BUTTONCLICKED, Id, 0) != 0);
        }
    }
    plat::Button::OnLButtonUp(nFlags, point);
}

void VKT_ToggleButton_WithBitmaps::OnDrawItem(int nIDCtl, plat::DRAWITEMSTRUCT* pDrawItemStruct) {
    VKT_ROUTINE_INFO();
    plat::Button::OnDrawItem(nIDCtl, pDrawItemStruct);
}

void VKT_ToggleButton_WithBitmaps::DrawItem(plat::DRAWITEMSTRUCT* pDrawItemStruct) {
    VKT_ROUTINE_INFO();
    // Focus and selection notices are ignored, since each change of look invalidates the whole
    // button and so asks for a full draw.
    if (pDrawItemStruct == nullptr || pDrawItemStruct->pDC == nullptr ||
        !(pDrawItemStruct->itemAction & plat::ODA_DRAWENTIRE)) {
        return;
    }
    plat::DC* pDC = pDrawItemStruct->pDC;
    ButtonDC.SelectObject(DrawnPressed ? &DownBitmap : &UpBitmap);
    // Both looks are copied at the size of the Down bitmap, which also places the title: with a
    // height of 20, rows 0 to 19 hold the button, row 20 stays free and the title starts at 21.
    pDC->BitBlt(0, 0, DownInfo.bmWidth, DownInfo.bmHeight, &ButtonDC, 0, 0, plat::SRCCOPY);
    if (TitleId != 0) {
        pDC->BitBlt(0, DownInfo.bmHeight + 1, TitleInfo.bmWidth, TitleInfo.bmHeight, &TitleDC, 0, 0,
                    plat::SRCCOPY);
    }
}
