// The device items of the "Output Devices" popup.
#include "playback/MidiInOut.h"

#include "foundation/VKTRoutineInfo.h"
#include "platform/framework/Menu.h"

namespace {

// The popup's own items end with a separator at this position; the device items replace it.
constexpr int kFirstDeviceItemPosition = 7;
constexpr plat::UINT kFirstDeviceCommand = 10;

struct VKTMenuBeingFilled {
    plat::Menu* pMenu;
};

void VKTInsertDeviceItem(void* data, int DeviceN, const plat::MIDIOUTCAPS& caps) {
    VKT_ROUTINE_INFO_STATIC();
    plat::Menu* pMenu = static_cast<VKTMenuBeingFilled*>(data)->pMenu;
    const plat::UINT flags =
        plat::MF_BYPOSITION | plat::MF_STRING |
        (VKT_MidiInOut::IsMidiOutDeviceSelectedForUse(DeviceN) ? plat::MF_CHECKED : plat::MF_UNCHECKED);
    pMenu->InsertMenu(static_cast<plat::UINT>(kFirstDeviceItemPosition + DeviceN), flags,
                      kFirstDeviceCommand + static_cast<plat::UINT>(DeviceN), plat::String(caps.szPname));
}

} // namespace

void VKT_MidiInOut::VKTPutMidiOutDevicesInMenu(plat::Menu* pMenu) {
    VKT_ROUTINE_INFO_STATIC();
    while (pMenu->GetMenuItemCount() > kFirstDeviceItemPosition) {
        if (!pMenu->DeleteMenu(kFirstDeviceItemPosition, plat::MF_BYPOSITION)) {
            break;
        }
    }
    VKTMenuBeingFilled filling{pMenu};
    IterateMidiOutDevices(&VKTInsertDeviceItem, &filling);
}
