// A plain view with the window's own scroll bars, as a window made with WS_HSCROLL / WS_VSCROLL
// has them: the view sets each bar's range, page and position with SetScrollInfo and decides what
// a user action on it means; the content does not move by itself. User actions arrive as the
// framework's codes (SB_LINELEFT ... SB_ENDSCROLL) through OnHScroll / OnVScroll, with the
// thumb's 32-bit position for SB_THUMBTRACK and SB_THUMBPOSITION. GUI thread only.
#pragma once

#include "platform/framework/View.h"
#include "platform/messages/WindowMessages.h"

class QAbstractScrollArea;

namespace plat {

class ScrollBarView : public View {
public:
    ScrollBarView();
    ~ScrollBarView() override;

    // Which bars the window has (SB_HORZ, SB_VERT); set before the frame creates the window.
    void EnableScrollBarStyle(int bar, bool enable = true);
    // Range, page and position as the mask says; SIF_DISABLENOSCROLL keeps the bar shown (and
    // disabled) when the range does not exceed the page. Returns the new position.
    int SetScrollInfo(int bar, const SCROLLINFO* info, bool redraw = true);
    bool GetScrollInfo(int bar, SCROLLINFO* info, UINT mask = SIF_ALL) const;
    int GetScrollPos(int bar) const;
    int SetScrollPos(int bar, int pos, bool redraw = true);

    // Framework overridables: a user action on a bar. The base does nothing.
    virtual void OnHScroll(UINT nSBCode, UINT nPos);
    virtual void OnVScroll(UINT nSBCode, UINT nPos);

    // Internal: the bar reports a user action.
    void ScrollBarAction(int bar, UINT code, int trackPos);

protected:
    internal::ViewWidget* MakeWidget() override;

private:
    void Apply(int bar);
    void Apply(int bar, QAbstractScrollArea* widget);

    bool styles_[2] = {false, false};
    SCROLLINFO info_[2];
    bool disableNoScroll_[2] = {false, false};
};

} // namespace plat
