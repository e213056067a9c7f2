/*
 * Turns a widget's paint event into a WM_PAINT message to its window.
 */
#include "platform/windows/internal/PlainWindowWidget.h"

#include "platform/drawing/DC.h"
#include "platform/windows/internal/WndImpl.h"

#include <QPaintEvent>

namespace plat::qt {

void PlainWindowWidget::paintEvent(QPaintEvent* event) {
    PaintDC dc(this, event);
    Wnd* wnd = WndFromWidget(this);
    // WndFromWidget also finds ancestors' windows; the widget comparison keeps their paint
    // handlers from drawing here.
    if (wnd != nullptr && wnd->GetWidget() == this && dc.NeedsContent()) {
        wnd->SendMessage(WM_PAINT, 0, reinterpret_cast<LPARAM>(&dc));
    }
}

} // namespace plat::qt
