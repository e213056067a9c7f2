/*
 * Records where each control's edges lie at the initial window size and later recomputes them from
 * the change in client size. VKT_Init must come first: it stores the parent and the reference
 * client size, without which the registrations and most limit setters do nothing. VKT_Adjust then
 * adds one record per call, and VKT_OnSize applies the records in that order. The limits are kept
 * apart from the records, with 0 meaning no limit, and serve the min/max, sizing and hit-test
 * handlers.
 */
#include "foundation/VKT_ResizableWindowInfo.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

#include "platform/core/Arithmetic.h"
#include "platform/windows/WindowStyles.h"
#include "platform/windows/Wnd.h"

#include <cstring>

VKT_ResizableWindowInfo::VKT_ResizableWindowInfo() {
    VKT_ROUTINE_INFO();
}

VKT_ResizableWindowInfo::~VKT_ResizableWindowInfo() {
    VKT_ROUTINE_INFO();
    // Only the record array is owned; the parent and its controls are not.
    delete[] pDependencies;
}

void VKT_ResizableWindowInfo::VKT_Init(plat::Wnd* pCWnd_Parent) {
    VKT_ROUTINE_INFO();
    VKT_pCWnd_Parent = pCWnd_Parent;
    plat::Rect Client;
    pCWnd_Parent->GetClientRect(&Client);
    // Every later layout is measured against this size, so the edges that VKT_Adjust records must
    // be read while the window still has it.
    ClientSizeAtInit = {Client.Width(), Client.Height()};
    const plat::DWORD Style = pCWnd_Parent->GetStyle();
    if ((Style & plat::WS_CHILD) == 0) {
        using plat::WS_THICKFRAME; // the check's text names the bit as the program does
        vktcheck((Style & WS_THICKFRAME) != 0);
    }
}

// Makes the window's current outer height both minimum and maximum. FixedHeight additionally makes
// VKT_OnNcHitTest disable the vertical borders.
void VKT_ResizableWindowInfo::VKT_FixHeight() {
    VKT_ROUTINE_INFO();
    if (VKT_pCWnd_Parent == nullptr) {
        return;
    }
    plat::Rect Window;
    VKT_pCWnd_Parent->GetWindowRect(&Window);
    MaximumSize.cy = Window.Height();
    MinimumSize.cy = Window.Height();
    FixedHeight = Window.Height();
}

void VKT_ResizableWindowInfo::VKT_SetMaximumHeight(int y) {
    VKT_ROUTINE_INFO();
    MaximumSize.cy = y;
}

void VKT_ResizableWindowInfo::VKT_SetMinimumSize(int ControlId) {
    VKT_ROUTINE_INFO();
    if (VKT_pCWnd_Parent == nullptr) {
        return;
    }
    VKT_SetMinimumSize(VKT_pCWnd_Parent->GetDlgItem(ControlId));
}

// Sets the smallest window size that still shows the control's right and bottom edges. Limits are
// outer sizes, so the frame is added: a control ending at 300 in a window 416 wide with a client
// width of 400 gives 300 + 16 = 316. Both dimensions are overwritten, including a minimum height
// set earlier by VKT_FixHeight.
void VKT_ResizableWindowInfo::VKT_SetMinimumSize(plat::Wnd* pCWnd_Control) {
    VKT_ROUTINE_INFO();
    if (VKT_pCWnd_Parent == nullptr || pCWnd_Control == nullptr) {
        return;
    }
    plat::Rect Control;
    pCWnd_Control->GetWindowRectInParent(&Control);
    plat::Rect Window, Client;
    VKT_pCWnd_Parent->GetWindowRect(&Window);
    VKT_pCWnd_Parent->GetClientRect(&Client);
    MinimumSize.cx = Control.right + (Window.Width() - Client.Width());
    MinimumSize.cy = Control.bottom + (Window.Height() - Client.Height());
}

// Expands a preset into numerator/denominator pairs in the order left, top, right, bottom. Moving
// gives opposite edges the same 1/1 share, which keeps the size; stretching gives it to the far
// edge alone. An edge that stays put is 0/1, since the denominator is a divisor even when the
// share is nothing.
void VKT_ResizableWindowInfo::VKT_Adjust(int ControlId, CombinedAction vCombinedAction) {
    VKT_ROUTINE_INFO();
    switch (vCombinedAction) {
    case VKT_MoveRight:
        VKT_Adjust(ControlId, 1, 1, 0, 1, 1, 1, 0, 1);
        break;
    case VKT_MoveDown:
        VKT_Adjust(ControlId, 0, 1, 1, 1, 0, 1, 1, 1);
        break;
    case VKT_MoveRightAndDown:
        VKT_Adjust(ControlId, 1, 1, 1, 1, 1, 1, 1, 1);
        break;
    case VKT_StretchWidth:
        VKT_Adjust(ControlId, 0, 1, 0, 1, 1, 1, 0, 1);
        break;
    case VKT_StretchHeight:
        VKT_Adjust(ControlId, 0, 1, 0, 1, 0, 1, 1, 1);
        break;
    case VKT_StretchWidthAndHeight:
        VKT_Adjust(ControlId, 0, 1, 0, 1, 1, 1, 1, 1);
        break;
    default:
        break;
    }
}

void VKT_ResizableWindowInfo::VKT_Adjust(plat::Wnd* pCWnd_Control, CombinedAction vCombinedAction) {
    VKT_ROUTINE_INFO();
    vktcheck(VKT_pCWnd_Parent != NULL);
    vktcheck(pCWnd_Control != NULL);
    const int ControlId = pCWnd_Control->GetDlgCtrlID();
    // Records keep the id, not the pointer, so looking up the id in the parent must lead back to
    // this very control.
    vktcheck(VKT_pCWnd_Parent->GetDlgItem(ControlId) == pCWnd_Control);
    VKT_Adjust(ControlId, vCombinedAction);
}

// Other ratios share out the growth: 1/2 on the right edge moves it by half the width change.
// Denominators must not be 0. An id the parent doesn't have adds no record. Registering a control
// twice adds two records, and the later one decides its final place.
void VKT_ResizableWindowInfo::VKT_Adjust(int ControlId, int Ln, int Ld, int Tn, int Td, int Rn, int Rd,
                                         int Bn, int Bd) {
    VKT_ROUTINE_INFO();
    if (VKT_pCWnd_Parent == nullptr) {
        return;
    }
    plat::Wnd* pControl = VKT_pCWnd_Parent->GetDlgItem(ControlId);
    if (pControl == nullptr) {
        return;
    }
    VKT_ResizableWindowInfo_Dependency* d = AddDependency(ControlId);
    plat::Rect r;
    pControl->GetWindowRectInParent(&r);
    d->LeftBase = r.left, d->LeftNumerator = Ln, d->LeftDenominator = Ld;
    d->TopBase = r.top, d->TopNumerator = Tn, d->TopDenominator = Td;
    d->RightBase = r.right, d->RightNumerator = Rn, d->RightDenominator = Rd;
    d->BottomBase = r.bottom, d->BottomNumerator = Bn, d->BottomDenominator = Bd;
}

// Appends a zeroed record, growing the array by one element when it is full. Growing moves the
// array, so the returned pointer is good only until the next call. The caller must fill in the
// denominators before the next layout.
VKT_ResizableWindowInfo::VKT_ResizableWindowInfo_Dependency*
VKT_ResizableWindowInfo::AddDependency(int ControlId) {
    VKT_ROUTINE_INFO();
    if (NDependenciesUsed == NDependenciesAllocated) {
        auto* pNew = new VKT_ResizableWindowInfo_Dependency[static_cast<size_t>(NDependenciesAllocated) + 1];
        if (NDependenciesUsed > 0) {
            std::memcpy(pNew, pDependencies,
                        sizeof(VKT_ResizableWindowInfo_Dependency) * static_cast<size_t>(NDependenciesUsed));
        }
        delete[] pDependencies;
        pDependencies = pNew;
        NDependenciesAllocated += 1;
    }
    VKT_ResizableWindowInfo_Dependency* d = &pDependencies[NDependenciesUsed++];
    std::memset(d, 0, sizeof(*d));
    d->ControlId = ControlId;
    return d;
}

const VKT_ResizableWindowInfo::VKT_ResizableWindowInfo_Dependency&
VKT_ResizableWindowInfo::VKTGetDependency(int n) const {
    VKT_ROUTINE_INFO();
    vktcheckarray(NDependenciesUsed, n);
    return pDependencies[n];
}

// Each dimension is applied on its own; where no limit is set, the value already in the structure
// stands.
void VKT_ResizableWindowInfo::VKT_OnGetMinMaxInfo(plat::MINMAXINFO* lpMMI) const {
    VKT_ROUTINE_INFO();
    if (MinimumSize.cx != 0) {
        lpMMI->ptMinTrackSize.x = MinimumSize.cx;
    }
    if (MinimumSize.cy != 0) {
        lpMMI->ptMinTrackSize.y = MinimumSize.cy;
    }
    if (MaximumSize.cx != 0) {
        lpMMI->ptMaxTrackSize.x = MaximumSize.cx;
    }
    if (MaximumSize.cy != 0) {
        lpMMI->ptMaxTrackSize.y = MaximumSize.cy;
    }
}

// Corrects the dragged rectangle by moving the edge under the mouse, so that the opposite edge
// stays where it is. With a minimum width of 300, dragging the left edge to give 500..700 puts
// left back at 700 - 300 = 400.
void VKT_ResizableWindowInfo::VKT_OnSizing(plat::UINT fwSide, plat::Rect* pRect) const {
    VKT_ROUTINE_INFO();
    const bool Left =
        fwSide == plat::WMSZ_LEFT || fwSide == plat::WMSZ_TOPLEFT || fwSide == plat::WMSZ_BOTTOMLEFT;
    const bool Right =
        fwSide == plat::WMSZ_RIGHT || fwSide == plat::WMSZ_TOPRIGHT || fwSide == plat::WMSZ_BOTTOMRIGHT;
    const bool Top =
        fwSide == plat::WMSZ_TOP || fwSide == plat::WMSZ_TOPLEFT || fwSide == plat::WMSZ_TOPRIGHT;
    const bool Bottom =
        fwSide == plat::WMSZ_BOTTOM || fwSide == plat::WMSZ_BOTTOMLEFT || fwSide == plat::WMSZ_BOTTOMRIGHT;
    // Here the minimum counts only when both dimensions are set, unlike in VKT_OnGetMinMaxInfo.
    if (MinimumSize.cx != 0 && MinimumSize.cy != 0) {
        if (pRect->Width() < MinimumSize.cx) {
            if (Left) {
                pRect->left = pRect->right - MinimumSize.cx;
            }
            if (Right) {
                pRect->right = pRect->left + MinimumSize.cx;
            }
        }
        if (pRect->Height() < MinimumSize.cy) {
            if (Top) {
                pRect->top = pRect->bottom - MinimumSize.cy;
            }
            if (Bottom) {
                pRect->bottom = pRect->top + MinimumSize.cy;
            }
        }
    }
    // Also applied only as a pair. It runs after the minimum, so the maximum wins if the two
    // conflict.
    if (MaximumSize.cx != 0 && MaximumSize.cy != 0) {
        if (pRect->Width() > MaximumSize.cx) {
            if (Left) {
                pRect->left = pRect->right - MaximumSize.cx;
            }
            if (Right) {
                pRect->right = pRect->left + MaximumSize.cx;
            }
        }
        if (pRect->Height() > MaximumSize.cy) {
            if (Top) {
                pRect->top = pRect->bottom - MaximumSize.cy;
            }
            if (Bottom) {
                pRect->bottom = pRect->top + MaximumSize.cy;
            }
        }
    }
}

void VKT_ResizableWindowInfo::VKT_OnSize(int cx, int cy) {
    VKT_ROUTINE_INFO();
    if (VKT_pCWnd_Parent == nullptr) {
        return;
    }
    AdjustItems(cx, cy);
    // The whole client area is erased and repainted at once, after all controls have their new
    // places.
    VKT_pCWnd_Parent->Invalidate(true);
    VKT_pCWnd_Parent->UpdateWindow();
}

void VKT_ResizableWindowInfo::AdjustItems(int cx, int cy) {
    VKT_ROUTINE_INFO();
    vktcheck(VKT_pCWnd_Parent != NULL);
    // Measured from the initial size, not the previous one, so rounding doesn't build up over many
    // resizes and returning to that size restores the layout. From 400 to 500 wide, dx is 100: a
    // stretched control at 10..390 becomes 10..490.
    const int dx = cx - ClientSizeAtInit.cx;
    const int dy = cy - ClientSizeAtInit.cy;
    for (int n = 0; n < NDependenciesUsed; ++n) {
        const VKT_ResizableWindowInfo_Dependency& d = pDependencies[n];
        plat::Wnd* pControl = VKT_pCWnd_Parent->GetDlgItem(d.ControlId);
        // A control that no longer exists is skipped, and its record stays.
        if (pControl == nullptr) {
            continue;
        }
        const int Left = d.LeftBase + plat::MulDiv(dx, d.LeftNumerator, d.LeftDenominator);
        const int Right = d.RightBase + plat::MulDiv(dx, d.RightNumerator, d.RightDenominator);
        const int Top = d.TopBase + plat::MulDiv(dy, d.TopNumerator, d.TopDenominator);
        const int Bottom = d.BottomBase + plat::MulDiv(dy, d.BottomNumerator, d.BottomDenominator);
        // SWP_NOZORDER is needed because a null insert-after window would otherwise bring each
        // control to the top of the z-order.
        pControl->SetWindowPos(nullptr, Left, Top, Right - Left, Bottom - Top, plat::SWP_NOZORDER);
    }
}

// With only the height fixed, the top and bottom borders stop acting as sizing handles, and a
// corner acts as the side border next to it: HTTOPLEFT becomes HTLEFT, so dragging there changes
// just the width. Other hit codes pass through unchanged.
plat::UINT VKT_ResizableWindowInfo::VKT_OnNcHitTest(plat::UINT nHitTest) const {
    VKT_ROUTINE_INFO();
    if (FixedHeight != 0 && FixedWidth == 0) {
        switch (nHitTest) {
        case plat::HTTOP:
        case plat::HTBOTTOM:
            return plat::HTNOWHERE;
        case plat::HTTOPLEFT:
        case plat::HTBOTTOMLEFT:
            return plat::HTLEFT;
        case plat::HTTOPRIGHT:
        case plat::HTBOTTOMRIGHT:
            return plat::HTRIGHT;
        default:
            return nHitTest;
        }
    }
    if (FixedWidth != 0 && FixedHeight == 0) {
        switch (nHitTest) {
        case plat::HTLEFT:
        case plat::HTRIGHT:
            return plat::HTNOWHERE;
        case plat::HTTOPLEFT:
        case plat::HTTOPRIGHT:
            return plat::HTTOP;
        case plat::HTBOTTOMLEFT:
        case plat::HTBOTTOMRIGHT:
            return plat::HTBOTTOM;
        default:
            return nHitTest;
        }
    }
    return nHitTest;
}
