// The menu bar's "Output Devices" popup, as both frames find it and mark its device items.
#pragma once

#include "platform/core/Types.h"
#include "platform/framework/Menu.h"

namespace plat {
class MDIFrameWnd;
}

// The command of the popup's first item, "All Output Devices on": the popup is the one that holds it.
inline constexpr plat::UINT VKT_ID_ALLOUTPUTDEVICESON = 32834;
// The device items' commands: device n has 10 + n and stands at position 7 + n.
inline constexpr plat::UINT VKT_ID_MIDIOUTDEVICE_FIRST = 10;
inline constexpr plat::UINT VKT_ID_MIDIOUTDEVICE_LAST = 29;

// The popup of the menu bar the frame shows now that holds "All Output Devices on"; a null menu
// when the bar has none (the positions of the bar's popups differ between menus, and a window
// whose template has no menu keeps whichever bar was showing).
plat::Menu VKTFindOutputDevicesPopup(plat::MDIFrameWnd* pMDIFrame);
// The check mark of device (id - 10) at position (id - 3) of the popup, from the device's selection.
void VKTShowMidiOutDeviceCheck(plat::Menu popup, plat::UINT nID);
