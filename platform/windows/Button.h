// Push buttons, default push buttons, check boxes, radio buttons, group boxes and icon buttons.
//
// Notifications to the parent (WM_COMMAND): BN_CLICKED when the user clicks (never for SetCheck or
// SetState), BN_DOUBLECLICKED for radio buttons, owner-drawn buttons and BS_NOTIFY buttons. A
// group box (BS_GROUPBOX) takes no mouse input at all: clicks reach the windows placed over it.
// Radio buttons form groups from a WS_GROUP control to the next. GUI thread only.
#pragma once

#include "platform/windows/Wnd.h"

namespace plat {

class Icon;

inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;
inline constexpr UINT BST_PUSHED = 0x4;

class Button : public Wnd {
public:
    int GetCheck() const;
    // BST_UNCHECKED also clears the checked button of an auto radio group, which then shows none.
    void SetCheck(int check);
    // BST_PUSHED while the button shows its pushed look, plus BST_CHECKED when checked.
    UINT GetState() const;
    // The pushed look (BM_SETSTATE): true shows the button pushed until set false or clicked.
    void SetState(bool highlight);
    UINT GetButtonStyle() const;
    // The image of a BS_ICON / BS_BITMAP button, from image file bytes; false when not an image.
    bool SetImageFromData(const unsigned char* data, int size);
    bool HasImage() const;
    // The image of a BS_ICON button from a registered icon (platform/drawing/Resources.h), shown
    // at the icon's small size; false for an empty icon.
    bool SetIcon(const Icon& icon);

    // An owner-drawn button (BS_OWNERDRAW, also set at run time with ModifyStyle) draws itself here
    // whenever it is painted (ODA_DRAWENTIRE, with ODS_SELECTED while pushed); the base draws nothing.
    virtual void DrawItem(DRAWITEMSTRUCT* drawItem);
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

} // namespace plat
