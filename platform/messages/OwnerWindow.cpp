#include "platform/messages/OwnerWindow.h"

#include "platform/messages/Window.h"

namespace plat {

namespace {
HWND g_mainWindow = NullHWND;
} // namespace

void SetMainWindowHandle(HWND hwnd) {
    g_mainWindow = hwnd;
}

HWND GetMainWindowHandle() {
    return g_mainWindow;
}

QWidget* TopLevelWidgetOf(HWND owner) {
    if (owner == NullHWND) {
        return nullptr;
    }
    const Window* window = Window::FromHandle(owner);
    return window != nullptr ? window->GetTopLevelWidget() : nullptr;
}

QWidget* DefaultOwnerWidget() {
    // A handle is never reused, so a main window that has gone gives null, never a stranger.
    return TopLevelWidgetOf(g_mainWindow);
}

} // namespace plat
