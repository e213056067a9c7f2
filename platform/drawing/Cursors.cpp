#include "platform/drawing/Cursors.h"

#include "platform/drawing/ResourceStore.h"

#include <QApplication>
#include <QCursor>
#include <QPixmap>
#include <QWidget>

namespace plat {

namespace {
int waitDepth = 0;
}

Cursor::Cursor() = default;
Cursor::~Cursor() = default;
Cursor::Cursor(const Cursor& other)
    : cursor_(other.cursor_ ? std::make_unique<QCursor>(*other.cursor_) : nullptr) {}
Cursor& Cursor::operator=(const Cursor& other) {
    if (this != &other) {
        cursor_ = other.cursor_ ? std::make_unique<QCursor>(*other.cursor_) : nullptr;
    }
    return *this;
}

Cursor LoadCursor(UINT id) {
    Cursor cursor;
    if (const internal::CursorImage* image = internal::FindCursorResource(id)) {
        cursor.cursor_ =
            std::make_unique<QCursor>(QPixmap::fromImage(image->image), image->hotSpot.x, image->hotSpot.y);
    }
    return cursor;
}

Cursor LoadStandardCursor(UINT id) {
    Cursor cursor;
    Qt::CursorShape shape;
    switch (id) {
    case IDC_ARROW:
        shape = Qt::ArrowCursor;
        break;
    case IDC_IBEAM:
        shape = Qt::IBeamCursor;
        break;
    case IDC_WAIT:
        shape = Qt::WaitCursor;
        break;
    case IDC_CROSS:
        shape = Qt::CrossCursor;
        break;
    case IDC_SIZEWE:
        shape = Qt::SizeHorCursor;
        break;
    case IDC_SIZENS:
        shape = Qt::SizeVerCursor;
        break;
    default:
        return cursor;
    }
    cursor.cursor_ = std::make_unique<QCursor>(shape);
    return cursor;
}

void SetCursor(QWidget* window, const Cursor& cursor) {
    if (window == nullptr) {
        return;
    }
    if (cursor.ToQCursor() != nullptr) {
        window->setCursor(*cursor.ToQCursor());
    } else {
        window->unsetCursor();
    }
}

WaitCursor::WaitCursor() {
    ++waitDepth;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor() {
    --waitDepth;
    QApplication::restoreOverrideCursor();
}

void WaitCursor::Restore() {
    if (QApplication::overrideCursor() == nullptr ||
        QApplication::overrideCursor()->shape() != Qt::WaitCursor) {
        QApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
    }
}

int WaitCursorDepth() {
    return waitDepth;
}

Point GetCursorPos() {
    const QPoint at = QCursor::pos();
    return Point{at.x(), at.y()};
}

} // namespace plat
