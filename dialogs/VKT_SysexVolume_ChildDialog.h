// The sysex master volume strip of the output volumes dialog: a slider (0 to 32767, pages of
// 4096), Lock and Revert. It shows the sysex volume controller's setting (playback/), fetched once
// at set-up with no document; every move of the slider locks the setting, and each change posts
// VKT_SYSEXVOLUMESETTING_UP (position, lock flag) to the controller. A volume found in the file
// becomes the value Revert goes back to, and moves the slider while the setting is not locked.
// GUI thread only.
#pragma once

#include "dialogs/VKT_CSliderCtrl.h"
#include "dialogs/VKT_SysexVolume_ChildDialog_MessageRouter.h"
#include "foundation/VKTGenericChildDialog.h"
#include "playback/VKT_SysexVolumeControllerSettings.h"

class VKT_SysexVolume_ChildDialog : public VKTGenericChildDialog {
public:
    VKT_SysexVolume_ChildDialog();
    ~VKT_SysexVolume_ChildDialog() override;

    plat::UINT VKTGetDialogID() override;

    // The router's: a master volume met in the file.
    void VKT_SysexVolumeSetting_InFile_Dn(int SysexVolumeSetting_InFile);
    // Posts the slider's position and the lock flag to the controller.
    void VKT_PassInfoUp();

    VKT_CSliderCtrl* VKTGetSlider() { return &vSlider; }
    bool VKTIsLocked() const { return vLocked != 0; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange* pDX) override;
    bool OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                   plat::LRESULT* pResult) override;
    void OnVKT_SCROLL(plat::WPARAM wParam, plat::LPARAM lParam);
    void OnSysexvolumeLock();
    void OnSysexvolumeRevert();

private:
    VKT_CSliderCtrl vSlider;
    int vLocked = 0;
    VKT_SysexVolume_ChildDialog_MessageRouter vRouter;
    VKT_SysexVolumeControllerSettings vSettings;
    int vSysexVolumeSetting_InFile = 0x6000;
};
