// Qt menus shown for plat::Menu: each popup is rebuilt from the menu when it opens, after the
// command update handlers ran through the frame's routing. Choosing an item sends its command
// to the frame once the menu has closed; hovering shows the command's prompt in the status bar.
#pragma once

#include "platform/framework/Menu.h"

class QMenu;
class QMenuBar;
class QWidget;

namespace plat::internal {

// A Qt popup for the menu (owned by parent).
// sendCommands false: choosing only closes the popup (the caller reads exec's action).
QMenu* BuildQMenu(const Menu& popup, FrameWnd* frame, QWidget* parent, bool sendCommands = true);
// Puts the menu's top-level items on the bar (popups and commands standing on the bar).
void FillMenuBar(QMenuBar* bar, const Menu& menu, FrameWnd* frame);
// Sends the command to the frame after the current event has been handled; dropped when the
// frame is gone by then.
void PostCommand(FrameWnd* frame, UINT id);
// Whether the frame object still exists.
bool IsLiveFrame(const FrameWnd* frame);

} // namespace plat::internal
