// The application's one owner of the sysex master volume setting. It belongs to no document:
// windows and the play thread reach it through its router, registered with no document
// (VKT_SysexVolumeController_MessageRouter.h gives the messages). The setting starts at 0x6000,
// unlocked, and changes only through VKT_SYSEXVOLUMESETTING_UP.
//
// Threads: GUI thread only (created, called and destroyed there; its router's messages, posted
// from any thread, are handled there).
#pragma once

#include "playback/VKT_SysexVolumeControllerSettings.h"
#include "playback/VKT_SysexVolumeController_MessageRouter.h"

#include <cstdint>

class VKT_SysexVolumeController {
public:
    // Creates the one object (start-up); requires that none exists (a second call fails the check).
    static void VKT_CreateIt();
    // Destroys the object, which takes its router out of the registry; nothing when there is none.
    // The application's exit calls it while the GUI still runs; tests call it between cases.
    static void VKT_DestroyIt();
    // The one object, or nullptr before VKT_CreateIt.
    static VKT_SysexVolumeController* VKT_GetIt() { return pVKT_SysexVolumeController; }

    virtual ~VKT_SysexVolumeController();
    VKT_SysexVolumeController(const VKT_SysexVolumeController&) = delete;
    VKT_SysexVolumeController& operator=(const VKT_SysexVolumeController&) = delete;

    // Stores both; when the output devices are open for playing, sends F0 7F 7F 04 01 low high F7
    // to each open device; then posts VKT_SYSEXVOLUMESETTING_DN (value, locked as 0 or 1) to the
    // routers registered for it with no document.
    void VKT_SysexVolumeSetting_Up(std::int32_t SysexVolumeSetting, bool Locked);
    // A master volume met in the file: posts VKT_SYSEXVOLUMESETTING_INFILE_DN (value, 0) to the
    // routers registered for it with no document. The setting is not changed and nothing is sent.
    void VKT_SysexVolumeSetting_InFile_Up(std::int32_t SysexVolumeSetting);
    // Copies the setting into *pSettings; answers 1.
    plat::LRESULT VKT_SysexVolumeSetting_GetNow_Up(VKT_SysexVolumeControllerSettings* pSettings) const;

    const VKT_SysexVolumeControllerSettings& VKT_GetSettings() const {
        return vVKT_SysexVolumeControllerSettings;
    }

private:
    VKT_SysexVolumeController();

    VKT_SysexVolumeController_MessageRouter vVKT_SysexVolumeController_MessageRouter;
    VKT_SysexVolumeControllerSettings vVKT_SysexVolumeControllerSettings;

    static VKT_SysexVolumeController* pVKT_SysexVolumeController;
};
