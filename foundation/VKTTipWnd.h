// A tracking tip shown up and left of the mouse cursor. Its size is set when it is shown and never
// changes while shown, so a caller shows it first with the widest text it will need and then sets
// the real text. GUI thread only.
#pragma once

#include "platform/windows/ToolTipCtrl.h"

class VKTTipWnd : public plat::ToolTipCtrl {
public:
    VKTTipWnd();

    // Only when not shown: creates the tip with this text at the cursor minus the text's extent.
    void VKTShowTip(const char* text);
    // Changes the text; position and size stay.
    [[gnu::format(printf, 2, 3)]] void VKTSetTipText(const char* format, ...);
    void VKTHideTip();
    bool VKTIsShown() const { return Shown; }

protected:
    void OnWindowPosChanging(plat::WINDOWPOS* pWndPos) override;

private:
    int TextLength = 0;
    plat::TOOLINFO ToolInfo;
    bool Shown = false;
};
