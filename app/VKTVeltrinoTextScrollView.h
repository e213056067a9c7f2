// The base of every window that shows a document as lines of text (the arrange view and the
// information views): the text scroll view plus what ties it to a document. While the document
// applies a change it freezes the view through the view's router, and a frozen view shows only
// "Applying changes" on the screen and on paper. It also turns a mouse point into a line, offers
// the editing popup on a right-click (with extra features only) and formats track numbers for the
// views' columns. GUI thread only.
#pragma once

#include "app/VKTVeltrinoTextScrollView_MessageRouter.h"
#include "foundation/VKTTextScrollView.h"
#include "platform/core/Geometry.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

class VKTVeltrinoTextScrollView : public VKTTextScrollView {
public:
    VKTVeltrinoTextScrollView();
    ~VKTVeltrinoTextScrollView() override;

    // The text view's set-up, then the router's registration with the view's document (a view of
    // another kind of document, or of none, stays unregistered).
    void OnInitialUpdate() override;
    void OnDraw(plat::DC* pDC) override;

    // Frozen or not (a flag, not a count); the whole view is repainted.
    void VKT_FreezeView_Dn(bool Flag);
    bool VKT_IsFrozen() const { return frozen; }
    // How many freezes and unfreezes the view has had: what a view knows of the image from before
    // a change (the track listings' checkpoints) is stale once this has moved.
    int VKT_GetNFreezeChanges() const { return NFreezeChanges; }

    // The line under a point of the client area, counting the scroll position, and whether the
    // point lies in the upper half of that line (with a line height h, y % h < h / 2). The line
    // is not limited to the lines that exist. Always true.
    bool VKT_CPoint2LineNAndClickedAboveCentreOfLine(const plat::Point& point, int* pLineN,
                                                     bool* pClickedAboveCentreOfLine) const;
    // A right-click of a view that offers editing: with extra features on, the line and half under
    // the point (a point below the last line gives the number of lines and true), then the first
    // popup of the menu at the cursor. With extra features off nothing at all happens.
    void VKT_OnRButtonUp(plat::UINT nFlags, plat::Point point, int* pLineN, bool* pClickedAboveCentreOfLine,
                         plat::UINT MenuResourceId);

private:
    VKTVeltrinoTextScrollView_MessageRouter vVKTVeltrinoTextScrollView_MessageRouter;
    bool frozen = false;
    int NFreezeChanges = 0;
};

// "DocTrackN %3i" for a track, 13 blanks for none (a negative number).
plat::String VKTFormatDocTrackN(int DocTrackN);
