/*
 * Sizes a row window around its scrolling section and positions the rows in it.
 * VKTLayOutScrollableRows measures the owner's placeholder, gets the row count from
 * VKTRowsShownAtOnce, makes the section, lets the callback fill it, and only then resizes section
 * and owner. VKTPlaceRowsInSection can serve such a callback. VKTPlaceBesidePlayDialog reads the
 * window's current size, so it belongs after the layout.
 */
#include "dialogs/VKTScrollableRows.h"

#include "app/VKTVeltrinoApp.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTPlaceMarkerRect.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKTScrollableDialog.h"

#include "platform/drawing/SystemMetrics.h"
#include "platform/windows/Wnd.h"

int VKTRowsShownAtOnce(int WorkAreaFarEdge, int OwnerExtent, int RowExtent, int NRows,
                       bool LimitDialogBoxes) {
    VKT_ROUTINE_INFO_STATIC();
    vktcheck(RowExtent > 0);
    // The owner's extent already includes one row, so the result errs on the small side. With an
    // edge at 1000, an owner of 300 and rows of 100, V is 7 and the owner grows to 900.
    int V = (WorkAreaFarEdge - OwnerExtent) / RowExtent;
    if (V < 2) {
        V = 2;
    }
    // Comes after the minimum of two, so that a list with one row shows one and not an empty
    // second place.
    if (V > NRows) {
        V = NRows;
    }
    if (LimitDialogBoxes && V > 4) {
        V = 4;
    }
    return V;
}

bool VKTLimitDialogBoxesIsOn() {
    VKT_ROUTINE_INFO_STATIC();
    const VKTVeltrinoApp* pApp = VKTVeltrinoApp::VKTGetApp();
    return pApp != nullptr && pApp->VKTGetLimitDialogBoxes();
}

VKTScrollableRowsLayout VKTLayOutScrollableRows(plat::Wnd* pOwner, plat::UINT PlaceholderId, int NRows,
                                                bool Horizontal, const VKTSectionMaker& MakeSection,
                                                const VKTRowsAdder& AddRows,
                                                VKTScrollableDialog** ppSection) {
    VKT_ROUTINE_INFO_STATIC();
    vktcheck(pOwner != NULL);
    VKTScrollableRowsLayout Layout;
    const plat::Rect WorkArea = plat::GetWorkArea();
    plat::Rect Placeholder = VKTPlaceMarkerRect(pOwner, PlaceholderId);
    Layout.RowExtent = Horizontal ? Placeholder.Width() : Placeholder.Height();
    plat::Rect Window;
    pOwner->GetWindowRect(&Window);
    Layout.RowsShown = Horizontal ? VKTRowsShownAtOnce(WorkArea.right, Window.Width(), Layout.RowExtent,
                                                       NRows, VKTLimitDialogBoxesIsOn())
                                  : VKTRowsShownAtOnce(WorkArea.bottom, Window.Height(), Layout.RowExtent,
                                                       NRows, VKTLimitDialogBoxesIsOn());
    const int V = Layout.RowsShown;
    const int Extent = Layout.RowExtent;
    if (Horizontal) {
        Placeholder.right = Placeholder.left + V * Extent;
    } else {
        Placeholder.bottom = Placeholder.top + V * Extent;
    }
    // The owner already has room for one row, hence V - 1: an owner of 300 showing four rows of
    // 100 becomes 600.
    const int NewExtent = (Horizontal ? Window.Width() : Window.Height()) + (V - 1) * Extent;
    if (V < NRows) {
        // The bar lies across the scroll direction, so a horizontal section needs a bar's height
        // and a vertical one a bar's width.
        Layout.ScrollBarRoom = plat::GetSystemMetrics(Horizontal ? plat::SM_CYHSCROLL : plat::SM_CXVSCROLL);
    }
    const int S = Layout.ScrollBarRoom;
    // The page step is one row short of the page, which keeps one row in view from page to page.
    // Sixteen rows of 100 with four shown give 1600, 400, 100 and 300.
    VKTScrollableDialog* pSection =
        MakeSection(Extent * NRows, Extent * V, Extent, Extent * (V - 1), S, pOwner);
    vktcheck(pSection != NULL);
    if (ppSection != nullptr) {
        *ppSection = pSection;
    }
    // The section pointer has been handed out by now, so the callback may reach the section
    // through the owner. The section still has the size it was created with.
    AddRows(pSection, Layout);
    if (Horizontal) {
        Placeholder.bottom += S;
    } else {
        Placeholder.right += S;
    }
    pSection->MoveWindow(Placeholder, true);
    if (Horizontal) {
        pOwner->SetWindowPos(nullptr, 0, 0, NewExtent, Window.Height(),
                             plat::SWP_NOMOVE | plat::SWP_NOZORDER);
    } else {
        pOwner->SetWindowPos(nullptr, 0, 0, Window.Width() + S, NewExtent,
                             plat::SWP_NOMOVE | plat::SWP_NOZORDER);
    }
    return Layout;
}

void VKTPlaceRowsInSection(VKTScrollableDialog* pSection, int NRows, int RowExtent, bool Horizontal,
                           const std::function<void(int RowN, const plat::Rect& Rectangle)>& MakeRow) {
    VKT_ROUTINE_INFO_STATIC();
    vktcheck(pSection != NULL);
    plat::Rect Rectangle;
    pSection->GetClientRect(&Rectangle);
    for (int RowN = 0; RowN < NRows; ++RowN) {
        // The rectangle keeps the size of the section's client area and only its corner moves:
        // with rows of 100, row 3 starts 300 from the origin.
        MakeRow(RowN, Rectangle);
        if (Horizontal) {
            Rectangle.OffsetRect(RowExtent, 0);
        } else {
            Rectangle.OffsetRect(0, RowExtent);
        }
    }
}

void VKTPlaceBesidePlayDialog(plat::Wnd* pWindow, int X, const plat::Rect& WorkArea) {
    VKT_ROUTINE_INFO_STATIC();
    vktcheck(pWindow != NULL);
    plat::Rect Window;
    pWindow->GetWindowRect(&Window);
    int Left = X;
    // With X at 1500, a width of 500 and a right edge at 1920, the window moves left to 1420.
    if (Left + Window.Width() > WorkArea.right) {
        Left = WorkArea.right - Window.Width();
    }
    pWindow->SetWindowPos(nullptr, Left, WorkArea.bottom - Window.Height(), 0, 0,
                          plat::SWP_NOSIZE | plat::SWP_NOZORDER);
}
