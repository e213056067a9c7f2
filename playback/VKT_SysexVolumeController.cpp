/*
 * Holds the single sysex master volume setting and announces changes to it. Requests arrive
 * through the router member, which calls the methods here; results go out as posted messages or,
 * for a query, straight into the caller's object. VKT_CreateIt has to run before there is anything
 * to receive those requests.
 */
#include "playback/VKT_SysexVolumeController.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "playback/MidiInOut.h"

VKT_SysexVolumeController* VKT_SysexVolumeController::pVKT_SysexVolumeController = nullptr;

namespace {

// Going through the unsigned 32-bit type avoids sign extension in a wider parameter: -1 travels as
// 0xFFFFFFFF, and a cast back to 32 bits restores it.
plat::WPARAM ValueParameter(std::int32_t value) {
    return static_cast<plat::WPARAM>(static_cast<std::uint32_t>(value));
}

} // namespace

void VKT_SysexVolumeController::VKT_CreateIt() {
    VKT_ROUTINE_INFO_STATIC();
    vktcheck(pVKT_SysexVolumeController == nullptr);
    pVKT_SysexVolumeController = new VKT_SysexVolumeController();
}

void VKT_SysexVolumeController::VKT_DestroyIt() {
    VKT_ROUTINE_INFO_STATIC();
    delete pVKT_SysexVolumeController;
    // Clearing the pointer lets VKT_CreateIt pass its check again.
    pVKT_SysexVolumeController = nullptr;
}

VKT_SysexVolumeController::VKT_SysexVolumeController() : vVKT_SysexVolumeController_MessageRouter(*this) {
    VKT_ROUTINE_INFO();
}

VKT_SysexVolumeController::~VKT_SysexVolumeController() {
    VKT_ROUTINE_INFO();
}

void VKT_SysexVolumeController::VKT_SysexVolumeSetting_Up(std::int32_t SysexVolumeSetting, bool Locked) {
    VKT_ROUTINE_INFO();
    // Stored before anything is announced, so a listener that reacts by asking for the setting
    // gets the new value.
    vVKT_SysexVolumeControllerSettings = VKT_SysexVolumeControllerSettings(SysexVolumeSetting, Locked);
    // With the devices closed the value is only stored and announced; nothing is sent from here.
    if (VKT_MidiInOut::VKT_AreSelectedMidiOutDevicesOpenForPlaying()) {
        VKT_MidiInOut::VKT_SetSysexVolume(SysexVolumeSetting);
    }
    VKT_MessageRouter::VKT_PostToRegistered(VKT_SYSEXVOLUMESETTING_DN, nullptr,
                                            ValueParameter(SysexVolumeSetting), Locked ? 1 : 0);
}

void VKT_SysexVolumeController::VKT_SysexVolumeSetting_InFile_Up(std::int32_t SysexVolumeSetting) {
    VKT_ROUTINE_INFO();
    VKT_MessageRouter::VKT_PostToRegistered(VKT_SYSEXVOLUMESETTING_INFILE_DN, nullptr,
                                            ValueParameter(SysexVolumeSetting), 0);
}

plat::LRESULT VKT_SysexVolumeController::VKT_SysexVolumeSetting_GetNow_Up(
    VKT_SysexVolumeControllerSettings* pSettings) const {
    VKT_ROUTINE_INFO();
    vktcheck(pSettings != nullptr);
    *pSettings = vVKT_SysexVolumeControllerSettings;
    return 1;
}
