// Spin buttons (up-down controls) with an optional buddy window.
//
// A press of an arrow (mouse, or Up/Down in the buddy with UDS_ARROWKEYS) first sends UDN_DELTAPOS
// (WM_NOTIFY, NMUPDOWN with the current position and the proposed change) to the parent, also when
// the position is at its limit; a nonzero result keeps the position. Otherwise the position moves
// by the change, clamped to the range (or wrapping with UDS_WRAP), the buddy shows it
// (UDS_SETBUDDYINT; thousands separators unless UDS_NOTHOUSANDS), and WM_VSCROLL (WM_HSCROLL with
// UDS_HORZ) with SB_THUMBPOSITION follows when it changed. The up arrow moves towards the range's
// upper end, so a range given as (127, 0) makes it lower the number. Held down, the change grows
// with the acceleration table (default: 1 at once, 5 after 2 s, 20 after 5 s). Ranges are 32-bit.
// GUI thread only.
#pragma once

#include "platform/windows/Wnd.h"

namespace plat {

struct UDACCEL {
    UINT nSec = 0;
    UINT nInc = 0;
};

class SpinButtonCtrl : public Wnd {
public:
    void SetRange(int lower, int upper); // as the 16-bit message: values are taken as 16-bit
    void SetRange32(int lower, int upper);
    void GetRange32(int& lower, int& upper) const;
    int SetPos(int pos); // clamped; returns the previous position; updates the buddy; sends nothing
    int SetPos32(int pos) { return SetPos(pos); }
    int GetPos() const;        // from the buddy's text when it holds a number (UDS_SETBUDDYINT)
    Wnd* SetBuddy(Wnd* buddy); // returns the previous buddy; with UDS_ALIGNRIGHT/LEFT it moves next to it
    Wnd* GetBuddy() const;
    bool SetAccel(int count, const UDACCEL* accel);
    // Presses an arrow as the user does (up: true for the up or right arrow); the test interface
    // and the arrow keys use it. `heldSeconds` picks the acceleration step.
    void Press(bool up, int heldSeconds = 0);
};

} // namespace plat
