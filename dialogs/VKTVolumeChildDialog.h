// One track row of the track volumes dialog: Mute, Solo, the track's volume setting (0 to 384,
// 128 for the file's own velocities) and the track's name, and beyond the row's first width two
// level bars with the velocity of the track's latest Note On in the file and as sent out. The row
// keeps no settings of its own: clicks and slider moves are posted to the document as requests,
// and the owner puts the document's broadcasts into the controls. GUI thread only.
#pragma once

#include "dialogs/VKT_CSliderCtrl.h"
#include "dialogs/VKT_CSliderCtrl_WithRightClickForDefault.h"
#include "foundation/VKTGenericChildDialog.h"

#include "platform/core/String.h"
#include "platform/windows/Static.h"

class VKTVeltrinoDoc;
class VKT_MuteSoloSettings;

class VKTVolumeChildDialog : public VKTGenericChildDialog {
public:
    VKTVolumeChildDialog();
    ~VKTVolumeChildDialog() override;

    plat::UINT VKTGetDialogID() override;

    // After the row's window exists: the document and track it stands for, and the name shown
    // (in the system font).
    void VKT_InitInVKTVolumeChildDialog(VKTVeltrinoDoc* pDoc, int DocTrackN, const plat::String& name);
    // Mute, Solo and the volume setting as the document has them now.
    void VKT_GetInitialSettingsFromDoc();

    // The controls only; nothing is posted.
    void VKTSetVolume(int Volume);
    void VKTSetVolumeToDefault();
    void VKTSetVolumeMuteSoloToDefault();
    void VKT_Set_TrackMuteSoloSettings(const VKT_MuteSoloSettings& settings);
    // A velocity 0 to 127; 0 empties the bar (no thumb).
    void VKTSetVolumeInFileBar(int value);
    void VKTSetVolumeSentOutBar(int value);

    // Widens the row, without moving it, so that its level bars show; returns the width added.
    int VKTAdjustWidthToShowExtraVolumeControls();
    void VKT_SendMuteSoloSettingsToDoc();

    int VKTGetDocTrackN() const { return DocTrackN; }
    bool VKTGetMute() const { return Mute != 0; }
    bool VKTGetSolo() const { return Solo != 0; }
    VKT_CSliderCtrl_WithRightClickForDefault* VKTGetVolumeSlider() { return &vVolumeSlider; }
    VKT_CSliderCtrl* VKTGetVolumeInFileBar() { return &vVolumeInFileBar; }
    VKT_CSliderCtrl* VKTGetVolumeSentOutBar() { return &vVolumeSentOutBar; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange* pDX) override;
    bool OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                   plat::LRESULT* pResult) override;
    void OnVolumeMute();
    void OnVolumeSolo();
    void OnVKT_SCROLL(plat::WPARAM wParam, plat::LPARAM lParam);

private:
    static void VKTSetBar(VKT_CSliderCtrl& bar, int value);

    int Mute = 0;
    int Solo = 0;
    VKT_CSliderCtrl_WithRightClickForDefault vVolumeSlider;
    VKT_CSliderCtrl vVolumeInFileBar;
    VKT_CSliderCtrl vVolumeSentOutBar;
    plat::Static vTrackNameLabel;
    plat::String TrackName;
    VKTVeltrinoDoc* pVKTVeltrinoDoc = nullptr;
    int DocTrackN = 0;
};
