// The popup menus of the views, shown at the cursor.
#include "app/VKTVeltrinoApp.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/framework/Menu.h"
#include "platform/windows/ToolTipCtrl.h"

void VKTVeltrinoApp::VKTLoadAndTrackPopupMenu(plat::UINT MenuResourceId) {
    VKT_ROUTINE_INFO();
    plat::Menu menu;
    vktcheck(menu.LoadMenu(MenuResourceId));
    // Only the first submenu is shown, so the resource must hold its items inside one top-level
    // entry.
    const plat::Menu popup = menu.GetSubMenu(0);
    const plat::Point cursor = plat::ToolTipCtrl::GetCursorPosition();
    popup.TrackPopupMenu(plat::TPM_LEFTALIGN | plat::TPM_RIGHTBUTTON, cursor.x, cursor.y, GetMainWnd());
    // The loaded menu is kept until tracking has ended, because popup is a part of it.
    menu.DestroyMenu();
}
