// The play dialog's "Beat" button: each key press on it that is not an auto-repeat posts
// VKTBEATBUTTONKEYDOWN (0, 0) to its parent; every key counts. The key's usual handling follows.
// GUI thread only.
#pragma once

#include "platform/windows/Button.h"

class VKTBeatButton : public plat::Button {
public:
    VKTBeatButton();

protected:
    void OnKeyDown(plat::UINT nChar, plat::UINT nRepCnt, plat::UINT nFlags) override;
};
