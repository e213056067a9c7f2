// Window utilities.
#pragma once

namespace plat {
class Wnd;
}

class VKTCWndPlus {
public:
    // Widens the window by DeltaWidth pixels (narrows it when negative), keeping its height,
    // position and z-order; nothing for 0.
    static void VKTAdjustWidth(plat::Wnd* pCWnd, int DeltaWidth);
};
