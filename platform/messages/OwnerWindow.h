// Owners of top-level windows. A top-level window made for an owner is transient for the owner's
// top-level window (the window manager keeps it above that window and minimises it with it); the
// framework's dialogs made with no owner belong to the application's main window, as the
// framework gives them that owner. GUI thread only.
#pragma once

#include "platform/core/Types.h"

class QWidget;

namespace plat {

// The application's main window (NullHWND: none). The application sets it with its main frame.
void SetMainWindowHandle(HWND hwnd);
HWND GetMainWindowHandle();

// The widget of the top-level window that a window of the calling thread is or stands in; null
// for NullHWND, a destroyed window or one with no widget.
QWidget* TopLevelWidgetOf(HWND owner);

// The owner of a framework dialog made with no owner: the main window's top-level widget, or
// null while there is no main window.
QWidget* DefaultOwnerWidget();

} // namespace plat
