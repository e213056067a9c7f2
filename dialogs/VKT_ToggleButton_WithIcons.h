// A toggle button (sticky or plain, reporting as VKTToggleButton does) that shows one icon while
// pressed and another while released, each at its own size. Its control has the icon style. The
// icons are loaded when the object is built, before it is bound to its control. GUI thread only.
#pragma once

#include "foundation/VKTToggleButton.h"

#include "platform/drawing/Resources.h"

class VKT_ToggleButton_WithIcons : public VKTToggleButton {
public:
    // Released 0: the pressed icon in both states.
    VKT_ToggleButton_WithIcons(bool Sticky, plat::UINT PressedIconId, plat::UINT ReleasedIconId = 0);
    ~VKT_ToggleButton_WithIcons() override;

    void VKT_CButton__SetState(bool IsPressed) override;

    // For tests: whether the pressed icon is the one shown now.
    bool VKTShowsPressedIcon() const { return ShowsPressedIcon; }

protected:
    void PreSubclassWindow() override;

private:
    plat::Icon PressedIcon;
    plat::Icon ReleasedIcon;
    bool ShowsPressedIcon = false;
};
