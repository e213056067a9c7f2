/*
 * Draws a document text view or, while it is frozen, a short notice in its place, and turns
 * right-clicks into line positions for a popup menu. OnInitialUpdate ties the view's router to the
 * document; from then on the document's freeze message reaches VKT_FreezeView_Dn through the
 * router. That sets the flag OnDraw tests, so a frozen view does not enter the base class's
 * drawing at all.
 */
#include "app/VKTVeltrinoTextScrollView.h"

#include "app/VKTVeltrinoApp.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/drawing/DC.h"

#include <algorithm>

namespace {

constexpr const char* kFrozenText = "Applying changes";

} // namespace

VKTVeltrinoTextScrollView::VKTVeltrinoTextScrollView() : vVKTVeltrinoTextScrollView_MessageRouter(this) {
    VKT_ROUTINE_INFO();
}

VKTVeltrinoTextScrollView::~VKTVeltrinoTextScrollView() {
    VKT_ROUTINE_INFO();
}

void VKTVeltrinoTextScrollView::OnInitialUpdate() {
    VKT_ROUTINE_INFO();
    VKTTextScrollView::OnInitialUpdate();
    if (auto* pDoc = dynamic_cast<VKTVeltrinoDoc*>(GetDocument())) {
        vVKTVeltrinoTextScrollView_MessageRouter.VKT_RegisterNow(pDoc);
    }
}

void VKTVeltrinoTextScrollView::OnDraw(plat::DC* pDC) {
    VKT_ROUTINE_INFO();
    if (pDC == nullptr) {
        return;
    }
    if (frozen) {
        // At the top-left corner of what the window (or the page) shows.
        const plat::Point origin = pDC->GetViewportOrg();
        // The origin is negated to cancel the shift the device context adds: with a viewport
        // origin of (0, -300) the text goes out at y 300 and lands at 0.
        pDC->TextOut(-origin.x, -origin.y, kFrozenText);
        return;
    }
    VKTTextScrollView::OnDraw(pDC);
}

void VKTVeltrinoTextScrollView::VKT_FreezeView_Dn(bool Flag) {
    VKT_ROUTINE_INFO();
    frozen = Flag;
    // Counts every call, even one that repeats the present flag, so a holder of an older count can
    // only err towards treating its data as stale.
    ++NFreezeChanges;
    Invalidate(true);
}

bool VKTVeltrinoTextScrollView::VKT_CPoint2LineNAndClickedAboveCentreOfLine(
    const plat::Point& point, int* pLineN, bool* pClickedAboveCentreOfLine) const {
    VKT_ROUTINE_INFO();
    // Through the view's mapping: the scroll position, or the scale of a view fitted to its window.
    plat::Point logical = point;
    DPtoLP(&logical);
    const long long y = logical.y;
    const long long h = std::max(1, VKTGetLineHeightForScreen());
    *pLineN = static_cast<int>(y / h);
    if (pClickedAboveCentreOfLine != nullptr) {
        *pClickedAboveCentreOfLine = y % h < h / 2;
    }
    return true;
}

void VKTVeltrinoTextScrollView::VKT_OnRButtonUp(plat::UINT, plat::Point point, int* pLineN,
                                                bool* pClickedAboveCentreOfLine, plat::UINT MenuResourceId) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
    // On this return the caller's line and half are left as they were.
    if (app == nullptr || !app->VKTGetFeaturesEnabled()) {
        return;
    }
    VKT_CPoint2LineNAndClickedAboveCentreOfLine(point, pLineN, pClickedAboveCentreOfLine);
    if (*pLineN >= VKTGetNLines()) {
        *pLineN = VKTGetNLines();
        if (pClickedAboveCentreOfLine != nullptr) {
            *pClickedAboveCentreOfLine = true;
        }
    }
    app->VKTLoadAndTrackPopupMenu(MenuResourceId);
}

plat::String VKTFormatDocTrackN(int DocTrackN) {
    VKT_ROUTINE_INFO_STATIC();
    // The blanks are as wide as the text for a track, 10 characters of "DocTrackN " and 3 digits,
    // so that columns after it stay aligned up to track 999.
    if (DocTrackN < 0) {
        return plat::String(13, ' ');
    }
    return plat::StringPrintf("DocTrackN %3i", DocTrackN);
}
