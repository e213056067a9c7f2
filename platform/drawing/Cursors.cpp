/*
 * Turns cursor ids into Qt cursors and puts them on widgets. The one-argument SetCursor picks its
 * widget from a stack of handler scopes, or from the last noted mouse window when no scope is
 * open. The stack, that window and the wait depth are process-wide state without locking. Both
 * window records are QPointers, so a deleted widget reads as null and SetCursor then does nothing.
 */
#include "platform/drawing/Cursors.h"

#include "platform/drawing/ResourceStore.h"

#include <QApplication>
#include <QCursor>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <vector>

namespace plat {

namespace {
int waitDepth = 0;

// The windows of the running handlers, innermost last; a window deleted meanwhile reads as null.
std::vector<QPointer<QWidget>>& ScopedWindows() {
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}

QPointer<QWidget>& LastMouseWindow() {
    static QPointer<QWidget> window;
    return window;
}
} // namespace

Cursor::Cursor() = default;
Cursor::~Cursor() = default;
// Each Cursor owns its QCursor, so copying clones it; an empty cursor copies as empty.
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
        // An unknown number gives an empty cursor, which SetCursor takes as a request to unset.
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

void SetCursor(const Cursor& cursor) {
    SetCursor(CursorWindow(), cursor);
}

CursorWindowScope::CursorWindowScope(QWidget* window) {
    if (window != nullptr) {
        ScopedWindows().emplace_back(window);
        // Remembered so that the destructor pops only what this scope pushed; a scope for a null
        // window must leave the outer entry in place.
        pushed_ = true;
    }
}

CursorWindowScope::~CursorWindowScope() {
    if (pushed_) {
        // Removes the last entry without checking whose it is, so scopes must end in the reverse
        // order of their start.
        ScopedWindows().pop_back();
    }
}

void NoteMouseWindow(QWidget* window) {
    LastMouseWindow() = window;
}

QWidget* CursorWindow() {
    const auto& scoped = ScopedWindows();
    if (!scoped.empty()) {
        // A scope's window deleted inside its handler changes nothing rather than another window.
        return scoped.back().data();
    }
    return LastMouseWindow().data();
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
        // Replaces the top of Qt's cursor stack instead of pushing, so the one
        // restoreOverrideCursor in the destructor still balances the constructor.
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

bool GetCursorPos(Point* point) {
    if (point == nullptr || qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr ||
        QGuiApplication::primaryScreen() == nullptr) {
        return false;
    }
    *point = GetCursorPos();
    return true;
}

} // namespace plat
