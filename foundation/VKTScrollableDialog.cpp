/*
 * Scrolls the contents of a dialog along one axis and keeps the bar, the stored position and the
 * window contents in step. A scroll message goes through VKTScrollDelta, which turns the code into
 * a change of position, and then through the scroll function of its axis, which applies it. OnSize
 * takes the new client extent as the page and pulls the position back when it has become too
 * large. It does so only after OnInitDialog has finished the first set-up.
 */
#include "foundation/VKTScrollableDialog.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKT_GenericModalDialog.h"

#include "platform/windows/WindowStyles.h"

#include <algorithm>

VKTScrollableDialog::VKTScrollableDialog(int DocumentSize_, int Page_, int LineStep_, int PageStep_,
                                         int InitialWidthAdjustment_, plat::UINT nIDTemplate,
                                         int Orientation_, plat::Wnd* pParent)
    : plat::Dialog(nIDTemplate, pParent), DocumentSize(DocumentSize_), Page(Page_), LineStep(LineStep_),
      PageStep(PageStep_), InitialWidthAdjustment(InitialWidthAdjustment_), Orientation(Orientation_) {
    VKT_ROUTINE_INFO();
}

bool VKTScrollableDialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    // Lets Tab navigation of the surrounding dialog enter the controls of this one.
    ModifyStyleEx(0, plat::WS_EX_CONTROLPARENT);
    VKT_SetScrollInfo();
    VKTAdjustWidth(InitialWidthAdjustment);
    // Set only after the bar and the size are in place: size messages sent before this point leave
    // Page at the constructor's value.
    Initialised = true;
    plat::Dialog::OnInitDialog();
    return true;
}

bool VKTScrollableDialog::PreTranslateMessage(plat::MSG* pMsg) {
    VKT_ROUTINE_INFO();
    if (VKT_IsEscapeKeyDown(pMsg)) {
        return true;
    }
    return plat::Dialog::PreTranslateMessage(pMsg);
}

bool VKTScrollableDialog::VKTScrollDelta(plat::UINT nSBCode, plat::UINT nPos, int Position,
                                         int* pDelta) const {
    VKT_ROUTINE_INFO();
    // The largest position: 500 of contents with a page of 200 leave 300.
    const int Room = DocumentSize - Page;
    switch (nSBCode) {
    case plat::SB_LINEUP:
    case plat::SB_PAGEUP: {
        if (Position <= 0) {
            return false;
        }
        // The step is cut at the start: from position 5 a step of 20 moves by -5.
        const int Step = nSBCode == plat::SB_LINEUP ? LineStep : PageStep;
        *pDelta = -std::min(Step, Position);
        return true;
    }
    case plat::SB_LINEDOWN:
    case plat::SB_PAGEDOWN: {
        // Room is 0 or negative when the page covers the contents, so this also refuses to scroll
        // down then.
        if (Position >= Room) {
            return false;
        }
        // The step is cut at the end: with room for 300, a step of 20 from position 290 moves by
        // 10.
        const int Step = nSBCode == plat::SB_LINEDOWN ? LineStep : PageStep;
        *pDelta = std::min(Step, Room - Position);
        return true;
    }
    // The thumb codes carry an absolute position, so the change is its distance from the current
    // one.
    case plat::SB_THUMBPOSITION:
    case plat::SB_THUMBTRACK:
        *pDelta = static_cast<int>(nPos) - Position;
        return true;
    default:
        return false;
    }
}

void VKTScrollableDialog::OnHScroll(plat::UINT nSBCode, plat::UINT nPos, plat::Wnd* pScrollBar) {
    VKT_ROUTINE_INFO();
    int Delta = 0;
    if (!VKTScrollDelta(nSBCode, nPos, HorizontalPosition, &Delta)) {
        return;
    }
    VKT_HScrollWindow(Delta);
    plat::Dialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

void VKTScrollableDialog::OnVScroll(plat::UINT nSBCode, plat::UINT nPos, plat::Wnd* pScrollBar) {
    VKT_ROUTINE_INFO();
    int Delta = 0;
    if (!VKTScrollDelta(nSBCode, nPos, VerticalPosition, &Delta)) {
        return;
    }
    VKT_VScrollWindow(Delta);
    plat::Dialog::OnVScroll(nSBCode, nPos, pScrollBar);
}

void VKTScrollableDialog::OnSize(plat::UINT nType, int cx, int cy) {
    VKT_ROUTINE_INFO();
    plat::Dialog::OnSize(nType, cx, cy);
    if (!Initialised) {
        return;
    }
    // The last position that shows a full page; never below 0, also when the page is larger than
    // the contents.
    if (Orientation == 0) {
        // Page must change first, because both the bar and the last position are computed from it.
        Page = cx;
        VKT_SetScrollInfo();
        const int Last = std::max(DocumentSize - Page, 0);
        // Contents of 500 at position 300 whose page grows from 200 to 350 have their last
        // position at 150, so they scroll back by 150.
        if (HorizontalPosition > Last) {
            VKT_HScrollWindow(Last - HorizontalPosition);
        }
    } else if (Orientation == 1) {
        Page = cy;
        VKT_SetScrollInfo();
        const int Last = std::max(DocumentSize - Page, 0);
        if (VerticalPosition > Last) {
            VKT_VScrollWindow(Last - VerticalPosition);
        }
    }
}

int VKTScrollableDialog::VKTAdjustWidth(int Delta) {
    VKT_ROUTINE_INFO();
    plat::Rect r;
    GetWindowRectInParent(&r);
    if (Orientation == 0) {
        SetWindowPos(nullptr, 0, 0, r.Width(), r.Height() + Delta, plat::SWP_NOMOVE | plat::SWP_NOZORDER);
    } else {
        SetWindowPos(nullptr, 0, 0, r.Width() + Delta, r.Height(), plat::SWP_NOMOVE | plat::SWP_NOZORDER);
    }
    return Delta;
}

void VKTScrollableDialog::VKT_SetScrollInfo() {
    VKT_ROUTINE_INFO();
    plat::SCROLLINFO Info;
    Info.fMask = plat::SIF_ALL;
    Info.nMin = 0;
    // The range is inclusive, and the bar stops at nMax - nPage + 1, which equals DocumentSize -
    // Page, the limit VKTScrollDelta uses.
    Info.nMax = DocumentSize - 1;
    // A negative page would turn into a huge unsigned one.
    Info.nPage = static_cast<plat::UINT>(std::max(Page, 0));
    if (Orientation == 0) {
        Info.nPos = HorizontalPosition;
        SetScrollInfo(plat::SB_HORZ, &Info, true);
    } else if (Orientation == 1) {
        Info.nPos = VerticalPosition;
        SetScrollInfo(plat::SB_VERT, &Info, true);
    } else {
        // Only orientations 0 and 1 have a bar; OnInitDialog comes through here, so another value
        // shows up at once.
        vktcheck(0);
    }
}

void VKTScrollableDialog::VKT_HScrollWindow(int nDelta) {
    VKT_ROUTINE_INFO();
    HorizontalPosition += nDelta;
    SetScrollPos(plat::SB_HORZ, HorizontalPosition, true);
    // Negated because a growing position moves the contents to the left.
    ScrollWindow(-nDelta, 0);
}

void VKTScrollableDialog::VKT_VScrollWindow(int nDelta) {
    VKT_ROUTINE_INFO();
    VerticalPosition += nDelta;
    SetScrollPos(plat::SB_VERT, VerticalPosition, true);
    ScrollWindow(0, -nDelta);
}
