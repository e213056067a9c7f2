// The keyboard window's router: it hears every document's notes sent out and starts of playing,
// through the copies made for no document, since the window belongs to none. It reports no
// receipt. GUI thread only.
#pragma once

#include "foundation/VKT_MessageRouter.h"
#include "platform/core/Types.h"

class VKT_Keyboard_Dialog;

class VKT_Keyboard_Dialog_MessageRouter : public VKT_MessageRouter {
public:
    explicit VKT_Keyboard_Dialog_MessageRouter(VKT_Keyboard_Dialog* pOwner);
    ~VKT_Keyboard_Dialog_MessageRouter() override;

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    // lParam is the short message sent: status in bits 0 to 7, key in 8 to 15, velocity in 16 to 23.
    plat::LRESULT OnVKT_NOTEVOLUME_SENTOUT_DN(plat::WPARAM wParam, plat::LPARAM lParam);
    plat::LRESULT OnVKT_STARTINGTOPLAY_DN(plat::WPARAM wParam, plat::LPARAM lParam);

private:
    VKT_Keyboard_Dialog* pVKT_Keyboard_Dialog;
};
