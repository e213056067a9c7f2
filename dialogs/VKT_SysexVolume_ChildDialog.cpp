/*
 * Shows the system-exclusive volume as a slider with a lock box and posts each change made by the
 * user to the registered receivers. The starting values are fetched by a send while the dialog is
 * set up. The file's own value arrives through VKT_SysexVolumeSetting_InFile_Dn and moves the
 * slider only while the lock is off.
 */
#include "dialogs/VKT_SysexVolume_ChildDialog.h"

#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKT_MessageRouter.h"
#include "resources/VKTDialogIds.h"

#include "platform/windows/DataExchange.h"

namespace {
constexpr int kMaxSysexVolume = 0x7FFF;
// Eight page steps cross the whole range: 8 * 4096 is 32768, just past the maximum of 32767.
constexpr int kSysexVolumePageSize = 4096;
} // namespace

VKT_SysexVolume_ChildDialog::VKT_SysexVolume_ChildDialog() : vRouter(this) {
    VKT_ROUTINE_INFO();
    OnCommandId(kIdcSysexVolumeLock, [this] { OnSysexvolumeLock(); });
    OnCommandId(kIdcSysexVolumeRevert, [this] { OnSysexvolumeRevert(); });
}

VKT_SysexVolume_ChildDialog::~VKT_SysexVolume_ChildDialog() {
    VKT_ROUTINE_INFO();
}

plat::UINT VKT_SysexVolume_ChildDialog::VKTGetDialogID() {
    VKT_ROUTINE_INFO();
    return kIddSysexVolume;
}

void VKT_SysexVolume_ChildDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::DoDataExchange(pDX);
    plat::DDX_Control(pDX, kIdcSysexVolumeSlider, vSlider);
    plat::DDX_Check(pDX, kIdcSysexVolumeLock, vLocked);
}

bool VKT_SysexVolume_ChildDialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::OnInitDialog();
    vSlider.SetRange(0, kMaxSysexVolume, false);
    vSlider.SetPageSize(kSysexVolumePageSize);
    // The controller fills the record before the send returns; with no controller it keeps the
    // defaults (0x6000, not locked).
    VKT_MessageRouter::VKT_SendToFirstRegistered(VKT_SYSEXVOLUMESETTING_GETNOW_UP, nullptr,
                                                 reinterpret_cast<plat::WPARAM>(&vSettings), 0);
    // The slider is set directly because DoDataExchange only attaches it; the lock box gets its
    // state from vLocked through UpdateData(false).
    vSlider.SetPos(vSettings.SysexVolumeSetting);
    vLocked = vSettings.Locked ? 1 : 0;
    UpdateData(false);
    return true;
}

bool VKT_SysexVolume_ChildDialog::OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                            plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    if (message == VKT_SCROLL) {
        OnVKT_SCROLL(wParam, lParam);
        *pResult = 0;
        return true;
    }
    return VKTGenericChildDialog::OnMessage(message, wParam, lParam, pResult);
}

void VKT_SysexVolume_ChildDialog::OnVKT_SCROLL(plat::WPARAM, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    if (UpdateData(true)) {
        // Moving the slider takes the lock, so that the next value from the file does not undo the
        // user's choice.
        vLocked = 1;
        UpdateData(false);
        VKT_PassInfoUp();
    }
}

void VKT_SysexVolume_ChildDialog::OnSysexvolumeLock() {
    VKT_ROUTINE_INFO();
    // The read brings the box's new state into vLocked, which the post then carries.
    if (UpdateData(true)) {
        VKT_PassInfoUp();
    }
}

void VKT_SysexVolume_ChildDialog::OnSysexvolumeRevert() {
    VKT_ROUTINE_INFO();
    if (UpdateData(true)) {
        // Unlocking lets later file values move the slider again.
        vLocked = 0;
        vSlider.SetPos(vSysexVolumeSetting_InFile);
        UpdateData(false);
        VKT_PassInfoUp();
    }
}

void VKT_SysexVolume_ChildDialog::VKT_PassInfoUp() {
    VKT_ROUTINE_INFO();
    VKT_MessageRouter::VKT_PostToRegistered(
        VKT_SYSEXVOLUMESETTING_UP, nullptr,
        static_cast<plat::WPARAM>(static_cast<std::uint32_t>(vSlider.GetPos())), vLocked);
}

void VKT_SysexVolume_ChildDialog::VKT_SysexVolumeSetting_InFile_Dn(int SysexVolumeSetting_InFile) {
    VKT_ROUTINE_INFO();
    // Kept even while locked, for Revert. Locked at 20000 with 12000 arriving, the slider stays at
    // 20000; Revert then moves it to 12000 and posts that with the lock off.
    vSysexVolumeSetting_InFile = SysexVolumeSetting_InFile;
    if (vLocked == 0) {
        vSlider.SetPos(SysexVolumeSetting_InFile);
        UpdateData(false);
    }
}
