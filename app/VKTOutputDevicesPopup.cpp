/*
 * Finds a popup in the frame's menu bar by a command it holds and sets the check mark of one
 * device item there. A null popup from the search may be passed on; the marking then does nothing.
 */
#include "app/VKTOutputDevicesPopup.h"

#include "foundation/VKTRoutineInfo.h"
#include "platform/framework/Frame.h"
#include "playback/MidiInOut.h"

plat::Menu VKTFindOutputDevicesPopup(plat::MDIFrameWnd* pMDIFrame) {
    VKT_ROUTINE_INFO_STATIC();
    if (pMDIFrame == nullptr) {
        return plat::Menu();
    }
    const plat::Menu* bar = pMDIFrame->GetMenu();
    for (int i = 0; i < bar->GetMenuItemCount(); ++i) {
        const plat::Menu popup = bar->GetSubMenu(i);
        for (int j = 0; j < popup.GetMenuItemCount(); ++j) {
            if (popup.GetMenuItemID(j) == VKT_ID_ALLOUTPUTDEVICESON) {
                return popup;
            }
        }
    }
    return plat::Menu();
}

void VKTShowMidiOutDeviceCheck(plat::Menu popup, plat::UINT nID) {
    VKT_ROUTINE_INFO_STATIC();
    if (popup.IsNull()) {
        return;
    }
    // Command 12 gives device 2, whose item stands at position 9.
    const int DeviceN = static_cast<int>(nID - VKT_ID_MIDIOUTDEVICE_FIRST);
    const bool selected = VKT_MidiInOut::IsMidiOutDeviceSelectedForUse(DeviceN);
    popup.CheckMenuItem(nID - 3, plat::MF_BYPOSITION | (selected ? plat::MF_CHECKED : plat::MF_UNCHECKED));
}
