/*
 * Answers questions about screen, cursor and scroll bar sizes from Qt.
 */
#include "platform/SystemMetrics.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QStyle>

namespace plat {

int GetSystemMetrics(int index) {
    if (index == SM_CXVSCROLL || index == SM_CYHSCROLL) {
        return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    }
    return 0;
}

void GetWorkArea(Rect* rect) {
    *rect = Rect();
    // Without a screen the rectangle stays empty.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->availableGeometry();
        // Adds the width because QRect::right() lies one pixel inside the exclusive edge.
        rect->SetRect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height());
    }
}

Point GetCursorPos() {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

} // namespace plat
