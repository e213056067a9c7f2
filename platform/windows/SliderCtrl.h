// Sliders (trackbars), horizontal or vertical (TBS_VERT). The minimum is at the left, or at the top
// of a vertical slider. A range given with min > max is taken as (max, min) by the control: a
// caller that wants a reversed range keeps its positions negated (as the program's slider does).
//
// The user's moves send WM_HSCROLL or WM_VSCROLL to the parent with a TB_ code and the position:
// the arrow keys (left and up: TB_LINEUP, right and down: TB_LINEDOWN, by the line size), Page Up
// and Page Down (TB_PAGEUP, TB_PAGEDOWN, by the page size), Home and End (TB_TOP, TB_BOTTOM), a
// click in the channel (page steps towards it), dragging the thumb (TB_THUMBTRACK while dragging,
// TB_THUMBPOSITION at the release); each move ends with TB_ENDTRACK. Every move is reported, also
// at the end of the range. Nothing is sent for SetPos, SetRange or style changes made by code.
// TBS_NOTHUMB (also set at run time with ModifyStyle) hides the thumb. GUI thread only.
#pragma once

#include "platform/windows/Wnd.h"

namespace plat {

class SliderCtrl : public Wnd {
public:
    void GetRange(int& min, int& max) const;
    int GetRangeMin() const;
    int GetRangeMax() const;
    void SetRange(int min, int max, bool redraw = false);
    void SetRangeMin(int min, bool redraw = false);
    void SetRangeMax(int max, bool redraw = false);
    int GetPos() const;
    void SetPos(int pos);      // clamped to the range
    int SetLineSize(int size); // default 1; returns the previous size
    int GetLineSize() const;
    int SetPageSize(int size); // default (max - min) / 5; returns the previous size
    int GetPageSize() const;
    void SetTicFreq(int frequency);
    // The thumb's rectangle in the control's client coordinates (empty with TBS_NOTHUMB).
    void GetThumbRect(Rect* rect) const;
};

} // namespace plat
