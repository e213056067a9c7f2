// Plain scroll bar controls (SBS_HORZ, SBS_VERT). The user's actions send WM_HSCROLL / WM_VSCROLL
// to the parent with the SB_ code (and the thumb position for SB_THUMBTRACK, SB_THUMBPOSITION); the
// bar does not move by itself: its owner sets the position, as on Windows.
#pragma once

#include "platform/windows/Wnd.h"

namespace plat {

class ScrollBar : public Wnd {
public:
    void SetScrollRange(int min, int max, bool redraw = true);
    void GetScrollRange(int& min, int& max) const;
    int SetScrollPos(int pos, bool redraw = true); // returns the previous position
    int GetScrollPos() const;
    bool SetScrollInfo(const SCROLLINFO* info, bool redraw = true);
};

} // namespace plat
