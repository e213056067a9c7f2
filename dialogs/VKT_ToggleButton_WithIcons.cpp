/*
 * Swaps the icon along with the state: the override of VKT_CButton__SetState lets the base class
 * change the state first and then shows the matching icon, which was loaded at construction.
 */
#include "dialogs/VKT_ToggleButton_WithIcons.h"

#include "foundation/VKTRoutineInfo.h"

VKT_ToggleButton_WithIcons::VKT_ToggleButton_WithIcons(bool Sticky, plat::UINT PressedIconId,
                                                       plat::UINT ReleasedIconId)
    : VKTToggleButton(Sticky), PressedIcon(plat::LoadIcon(PressedIconId)),
      ReleasedIcon(plat::LoadIcon(ReleasedIconId != 0 ? ReleasedIconId : PressedIconId)) {
    VKT_ROUTINE_INFO();
}

VKT_ToggleButton_WithIcons::~VKT_ToggleButton_WithIcons() {
    VKT_ROUTINE_INFO();
}

void VKT_ToggleButton_WithIcons::PreSubclassWindow() {
    VKT_ROUTINE_INFO();
    // The constructor has no window to give an icon to, so the released look is set here, when the
    // control is bound.
    VKT_CButton__SetState(false);
    VKTToggleButton::PreSubclassWindow();
}

void VKT_ToggleButton_WithIcons::VKT_CButton__SetState(bool IsPressed) {
    VKT_ROUTINE_INFO();
    VKTToggleButton::VKT_CButton__SetState(IsPressed);
    SetIcon(IsPressed ? PressedIcon : ReleasedIcon);
    ShowsPressedIcon = IsPressed;
}
