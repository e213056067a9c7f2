/*
 * Holds range, page and position for each bar and mirrors them into the Qt scroll bars.
 * SetScrollInfo merges the masked fields, clamps the position and calls Apply, which sets
 * visibility, range and value. In the other direction a user action reaches ScrollBarAction, which
 * passes it to OnHScroll or OnVScroll without changing the stored position. An override must
 * therefore call SetScrollInfo or SetScrollPos itself for the action to take effect.
 */
#include "platform/framework/ScrollBarView.h"

#include "platform/framework/internal/ViewWidget.h"

#include <QScrollBar>

#include <algorithm>

namespace plat {

namespace {

class ScrollBarViewWidget : public internal::ViewWidget {
public:
    explicit ScrollBarViewWidget(ScrollBarView* view) : internal::ViewWidget(view, nullptr) {
        ConnectScrollBar<ScrollBarView>(horizontalScrollBar(), SB_HORZ);
        ConnectScrollBar<ScrollBarView>(verticalScrollBar(), SB_VERT);
    }
};

} // namespace

ScrollBarView::ScrollBarView() = default;
ScrollBarView::~ScrollBarView() = default;

// The new widget is passed to Apply directly because it has not been returned to the caller yet.
// Styles and ranges set while there was no widget take effect here.
internal::ViewWidget* ScrollBarView::MakeWidget() {
    auto* w = new ScrollBarViewWidget(this);
    Apply(SB_HORZ, w);
    Apply(SB_VERT, w);
    return w;
}

void ScrollBarView::EnableScrollBarStyle(int bar, bool enable) {
    if (bar == SB_HORZ || bar == SB_VERT) {
        styles_[bar] = enable;
        Apply(bar);
    }
}

int ScrollBarView::SetScrollInfo(int bar, const SCROLLINFO* info, bool) {
    if ((bar != SB_HORZ && bar != SB_VERT) || info == nullptr) {
        return 0;
    }
    SCROLLINFO& s = info_[bar];
    if (info->fMask & SIF_RANGE) {
        s.nMin = info->nMin;
        // A maximum below the minimum is raised to it, so the range is never inverted.
        s.nMax = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE) {
        s.nPage = info->nPage;
    }
    if (info->fMask & SIF_POS) {
        s.nPos = info->nPos;
    }
    if (info->fMask & SIF_TRACKPOS) {
        s.nTrackPos = info->nTrackPos;
    }
    // Taken anew from each call and not remembered: a call without the flag, including one made by
    // SetScrollPos, turns it off.
    disableNoScroll_[bar] = (info->fMask & SIF_DISABLENOSCROLL) != 0;
    // As the system keeps it: min <= pos <= max - page + 1.
    const long long top = std::max<long long>(s.nMin, static_cast<long long>(s.nMax) - s.nPage + 1);
    // For 0 to 99 with page 20 the top position is 80, so 95 becomes 80. A page larger than the
    // range leaves only the minimum. The 64-bit arithmetic keeps large pages and ranges from
    // overflowing.
    s.nPos = static_cast<int>(std::clamp<long long>(s.nPos, s.nMin, top));
    Apply(bar);
    return s.nPos;
}

bool ScrollBarView::GetScrollInfo(int bar, SCROLLINFO* info, UINT mask) const {
    if ((bar != SB_HORZ && bar != SB_VERT) || info == nullptr) {
        return false;
    }
    *info = info_[bar];
    // The mask is only recorded in the result; all fields are copied whatever it says.
    info->fMask = mask;
    return true;
}

int ScrollBarView::GetScrollPos(int bar) const {
    return (bar == SB_HORZ || bar == SB_VERT) ? info_[bar].nPos : 0;
}

int ScrollBarView::SetScrollPos(int bar, int pos, bool redraw) {
    SCROLLINFO info;
    info.fMask = SIF_POS;
    info.nPos = pos;
    const int old = GetScrollPos(bar);
    SetScrollInfo(bar, &info, redraw);
    return old;
}

void ScrollBarView::OnHScroll(UINT, UINT) {}
void ScrollBarView::OnVScroll(UINT, UINT) {}

void ScrollBarView::ScrollBarAction(int bar, UINT code, int trackPos) {
    // Stored before the handler runs, so the handler can read the current thumb position through
    // GetScrollInfo.
    if (code == SB_THUMBTRACK) {
        info_[bar].nTrackPos = trackPos;
    }
    const UINT pos = static_cast<UINT>(trackPos);
    if (bar == SB_HORZ) {
        OnHScroll(code, pos);
    } else {
        OnVScroll(code, pos);
    }
}

void ScrollBarView::Apply(int bar) {
    Apply(bar, static_cast<QAbstractScrollArea*>(GetWidget()));
}

void ScrollBarView::Apply(int bar, QAbstractScrollArea* w) {
    if (w == nullptr) {
        return;
    }
    QScrollBar* sb = bar == SB_HORZ ? w->horizontalScrollBar() : w->verticalScrollBar();
    const SCROLLINFO& s = info_[bar];
    // Both ends of the range count: 0 to 99 is 100 units, so a page of 100 needs no bar and a page
    // of 99 does.
    const bool scrolls = static_cast<long long>(s.nMax) - s.nMin + 1 > static_cast<long long>(s.nPage);
    const Qt::ScrollBarPolicy policy =
        !styles_[bar] ? Qt::ScrollBarAlwaysOff
                      : ((scrolls || disableNoScroll_[bar]) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    if (bar == SB_HORZ) {
        w->setHorizontalScrollBarPolicy(policy);
    } else {
        w->setVerticalScrollBarPolicy(policy);
    }
    // Setting range and value makes the bar emit signals; blocking them keeps changes made by code
    // from looking like user actions.
    const QSignalBlocker block(sb);
    const int page = static_cast<int>(std::min<UINT>(s.nPage, 0x7FFFFFFF));
    // Qt's maximum is the last position the thumb can take, not the last unit of the range: 0 to
    // 99 with page 20 becomes 0 to 80, matching the clamp in SetScrollInfo.
    sb->setRange(s.nMin, std::max(s.nMin, static_cast<int>(std::max<long long>(
                                              s.nMin, static_cast<long long>(s.nMax) - page + 1))));
    sb->setPageStep(std::max(1, page));
    sb->setSingleStep(1);
    sb->setValue(s.nPos);
    // A bar kept visible by SIF_DISABLENOSCROLL with nothing to scroll is shown disabled.
    sb->setEnabled(scrolls);
}

} // namespace plat
