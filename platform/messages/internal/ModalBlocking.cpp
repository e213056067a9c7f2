#include "platform/messages/ModalBlocking.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace plat::internal {

namespace {

// The top-level widget shown in a Qt window, if any.
const QWidget* WidgetOfWindow(const QWindow* window) {
    if (window == nullptr) {
        return nullptr;
    }
    for (const QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() == window) {
            return top;
        }
    }
    return nullptr;
}

// The window that owns a top-level window: its parent widget's window, else its transient parent.
const QWidget* OwnerOf(const QWidget* top) {
    if (const QWidget* parent = top->parentWidget()) {
        return parent->window();
    }
    const QWindow* handle = top->windowHandle();
    return handle != nullptr ? WidgetOfWindow(handle->transientParent()) : nullptr;
}

// Whether `top` is `owner` or a window that `owner` owns, directly or through other windows.
bool IsOwnedBy(const QWidget* top, const QWidget* owner) {
    for (int depth = 0; top != nullptr && depth < 64; ++depth, top = OwnerOf(top)) {
        if (top == owner) {
            return true;
        }
    }
    return false;
}

} // namespace

bool IsBlockedByModalLoop(const QObject* object) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || object == nullptr) {
        return false;
    }
    const QWidget* top = nullptr;
    if (object->isWidgetType()) {
        top = static_cast<const QWidget*>(object)->window();
    } else if (object->isWindowType()) {
        top = WidgetOfWindow(static_cast<const QWindow*>(object));
    }
    if (top == nullptr) {
        return false;
    }
    const Qt::WindowType type = top->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip) {
        return false; // a popup is never disabled (a menu opened inside the modal window)
    }
    if (IsOwnedBy(top, modal->window())) {
        return false;
    }
    // A window-modal box disables only the windows that own it; an application-modal one all.
    return modal->windowModality() != Qt::WindowModal || IsOwnedBy(modal->window(), top);
}

} // namespace plat::internal
