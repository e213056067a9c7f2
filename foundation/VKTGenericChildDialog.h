// The base of strips and rows: a dialog placed inside a parent dialog, at a placeholder control
// (which it resizes to hold it plus the margins) or at a rectangle. It reports to its parent by
// posting messages whose wParam is its own id. Escape is swallowed. GUI thread only.
#pragma once

#include "platform/core/Geometry.h"
#include "platform/windows/Dialog.h"

// The margins for a placeholder that is a group box whose caption needs room above the child:
// left 4, top 15, right 4, bottom 6 pixels.
extern const plat::Rect VKT_ChildDialogMargins;

class VKTGenericChildDialog : public plat::Dialog {
public:
    VKTGenericChildDialog();

    // The child's template id (a WS_CHILD template).
    virtual plat::UINT VKTGetDialogID() = 0;

    // In the placeholder control of pParent: the child sits at the placeholder's top-left corner
    // plus the margins, the placeholder takes the child's size plus the margins, and the child comes
    // right after the placeholder in z-order and tab order; its control id becomes ChildId.
    void VKTCreateGenericChildDialog(plat::Wnd* pParent, plat::UINT PlaceholderId, plat::UINT ChildId,
                                     const plat::Rect* pMargins);
    // At a rectangle of pParent's client area: the child sits at its top-left corner plus the
    // margins, at its own size; nothing else moves and its template's id stays.
    void VKTCreateGenericChildDialog(plat::Wnd* pParent, const plat::Rect* pRectangle, plat::UINT ChildId,
                                     const plat::Rect* pMargins);

    // Posts (message, VKTId, lParam) to the parent; a refused post fails the check.
    void VKT_PostToParent(plat::UINT message, plat::LPARAM lParam);

    bool PreTranslateMessage(plat::MSG* pMsg) override;

    plat::UINT VKTGetId() const { return VKTId; }

protected:
    void DoDataExchange(plat::DataExchange* pDX) override;

    plat::UINT VKTId = 0;
    plat::Wnd* VKTpParent = nullptr;
};
