// One channel row of the instruments dialog: the channel number, a picker with spinner, Lock,
// Revert, and beyond the row's first width two bars of the channel volume in the file and as sent.
// A choice ticks Lock and goes to the dialog as VKTINSTRUMENTPICKER_USERCHOOSESINSTRUMENTN
// (channel, program); Lock posts VKT_CHANNELINSTRUMENTLOCKEDSETTING (channel, locked) and Revert
// VKT_CHANNELINSTRUMENTREVERTED (channel, 0). The program the file last gave the channel is kept and
// shown while the row is unlocked and on a revert. GUI thread only.
#pragma once

#include "dialogs/VKTInstrumentPickerPlusSpinnerChildDialog.h"
#include "dialogs/VKT_CSliderCtrl.h"
#include "foundation/VKTGenericChildDialog.h"

#include "platform/core/String.h"
#include "platform/windows/Button.h"
#include "platform/windows/Static.h"

// A channel volume that nobody has reported yet.
inline constexpr int VKTChannelVolume_BAD = -1;

class VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog : public VKTGenericChildDialog {
public:
    VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog();
    ~VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog() override;

    plat::UINT VKTGetDialogID() override;

    // The window that hears the row (the instruments dialog) and the row's MIDI channel, 0 to 15.
    void VKTSetVKTChannelsDialog(plat::Wnd* pVKTChannelsDialog, int ChannelN);
    void SetVKTInstrumentN(int NewInstrumentN);
    void VKTSetFileInstrumentN(int InstrumentN);
    void Set_VKTGrey(bool Grey);
    void VKTLockInstrument(bool Lock);
    void VKTRevertToFileChannel();
    void VKTSetChannelVolumeInFile(int ChannelVolume);
    void VKTSetChannelVolumeSentOut(int ChannelVolume);
    // Widens the row to show the two bars; returns the extra width.
    int VKTAdjustWidthToShowExtraVolumeControls();
    void VKTTellChannelsDialogUserHasChosenAnInstrument(int InstrumentN);

    int VKTGetChannelN() const { return VKTChannelN; }
    int VKTGetInstrumentN() const { return vPickerPlusSpinner.GetVKTInstrumentN(); }
    int VKTGetFileInstrumentN() const { return VKTFileInstrumentN; }
    bool VKTIsLocked() const { return IsLocked != 0; }
    VKTInstrumentPickerPlusSpinnerChildDialog* VKTGetPickerPlusSpinner() { return &vPickerPlusSpinner; }
    VKT_CSliderCtrl* VKTGetVolumeInFile() { return &vVolumeInFile; }
    VKT_CSliderCtrl* VKTGetVolumeSentOut() { return &vVolumeSentOut; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange* pDX) override;
    bool OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                   plat::LRESULT* pResult) override;
    void OnInstrumentpickerRevert();
    void OnInstrumentpickerLock();
    void OnVKTINSTRUMENTPICKER_USERCHOOSESINSTRUMENTN(int InstrumentN);

private:
    void VKTSetBar(VKT_CSliderCtrl* pBar, int ChannelVolume);

    int IsLocked = 0;
    plat::Button vRevert;
    VKT_CSliderCtrl vVolumeInFile;
    VKT_CSliderCtrl vVolumeSentOut;
    plat::Static vChannelLabel;
    plat::String VKTLabelText;
    plat::Wnd* VKTpVKTChannelsDialog = nullptr;
    int VKTChannelN = 0;
    VKTInstrumentPickerPlusSpinnerChildDialog vPickerPlusSpinner;
    int VKTFileInstrumentN = 0;
};
