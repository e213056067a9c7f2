/*
 * Translates Windows scroll ranges to QScrollBar. The setters all end in SetScrollInfo. Windows
 * counts the range to the last visible unit, Qt to the last reachable position, so the two maxima
 * differ by the page less one. The page and maximum as given are therefore kept as properties on
 * the widget.
 */
#include "platform/windows/ScrollBar.h"

#include <QScrollBar>

#include <algorithm>

namespace plat {

namespace {
QScrollBar* BarOf(const Wnd* w) {
    return qobject_cast<QScrollBar*>(w->GetWidget());
}
} // namespace

void ScrollBar::SetScrollRange(int min, int max, bool redraw) {
    SCROLLINFO info;
    info.fMask = SIF_RANGE;
    info.nMin = min;
    info.nMax = max;
    SetScrollInfo(&info, redraw);
}

void ScrollBar::GetScrollRange(int& min, int& max) const {
    QScrollBar* b = BarOf(this);
    min = b ? b->minimum() : 0;
    max = b ? b->maximum() + b->pageStep() - 1 : 0;
    // Without a page nothing was subtracted. A bar never set up here still has Qt's default page
    // step of 10, which would add 9 too many.
    if (b != nullptr && b->property("vktPage").toInt() == 0) {
        max = b->maximum();
    }
}

int ScrollBar::SetScrollPos(int pos, bool redraw) {
    const int old = GetScrollPos();
    SCROLLINFO info;
    info.fMask = SIF_POS;
    info.nPos = pos;
    SetScrollInfo(&info, redraw);
    return old;
}

int ScrollBar::GetScrollPos() const {
    QScrollBar* b = BarOf(this);
    return b ? b->value() : 0;
}

bool ScrollBar::SetScrollInfo(const SCROLLINFO* info, bool redraw) {
    QScrollBar* b = BarOf(this);
    if (b == nullptr || info == nullptr) {
        return false;
    }
    // setRange and setValue can emit valueChanged; blocked, a change made by code does not look
    // like the user's.
    const QSignalBlocker quiet(b);
    int page = b->property("vktPage").toInt();
    int min = b->minimum();
    // Qt's maximum already has the page taken off; starting from it would shrink the range again
    // on each call.
    int max = b->property("vktMax").isValid() ? b->property("vktMax").toInt() : b->maximum();
    if (info->fMask & SIF_RANGE) {
        min = info->nMin;
        max = info->nMax;
    }
    if (info->fMask & SIF_PAGE) {
        page = static_cast<int>(info->nPage);
    }
    b->setProperty("vktPage", page);
    b->setProperty("vktMax", max);
    // For 0 to 100 with page 10 the last position is 100 - 10 + 1 = 91. A page larger than the
    // range leaves min as the sole position.
    b->setRange(min, std::max(min, max - std::max(page, 1) + 1));
    b->setPageStep(std::max(page, 1));
    if (info->fMask & SIF_POS) {
        // Comes after setRange, so a position given along with a new range is clamped to the new
        // one.
        b->setValue(std::clamp(info->nPos, b->minimum(), b->maximum()));
    }
    if (redraw) {
        b->update();
    }
    return true;
}

} // namespace plat
