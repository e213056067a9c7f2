// One track's strip of the mixer: the track's volume slider (384 at the top, 128 the default), a
// meter of the velocity last sent for the track, Mute and Solo, and the track's name at its foot.
// Rec, the three knobs and the button above the name are only for show. The strip keeps no setting
// of its own: Mute, Solo and the slider post requests to the document, and the mixer's router
// sets what the strip shows from the document's broadcasts, posting nothing back. GUI thread only.
#pragma once

#include "dialogs/VKT_CSliderCtrl_WithRightClickForDefault.h"
#include "dialogs/VKT_KnobSlider.h"
#include "dialogs/VKT_LevelMeter.h"
#include "dialogs/VKT_ToggleButton_WithBitmaps.h"
#include "document/VKT_MuteSoloSettings.h"
#include "foundation/VKTGenericChildDialog.h"
#include "platform/core/String.h"
#include "platform/windows/Button.h"

class VKTVeltrinoDoc;

class VKT_MixerControl_ChildDialog : public VKTGenericChildDialog {
public:
    VKT_MixerControl_ChildDialog();
    ~VKT_MixerControl_ChildDialog() override;

    plat::UINT VKTGetDialogID() override;

    // The track's name becomes the name button's text as the file has it: an "&" in it is doubled,
    // so that it shows as it stands and is not taken as a mnemonic.
    void VKT_InitInVKT_MixerControl_ChildDialog(VKTVeltrinoDoc* pDoc, int DocTrackN,
                                                const plat::String& Name);
    // Asks the document for the track's mute, solo and volume and shows them.
    void VKT_GetInitialSettingsFromDoc();
    void VKT_Set_MuteSoloSettings(const VKT_MuteSoloSettings& settings);
    void VKT_RevertAllEmphasisVolumeMuteSolo();
    void VKT_Set_Volume(int VolumeSetting);
    // A Note On's second data byte, or 0.
    void VKTSetNoteVolumeSentOut(int value);

    // For tests and pictures.
    int VKTGetDocTrackN() const { return DocTrackN; }
    bool VKTGetMute() const { return Mute; }
    bool VKTGetSolo() const { return Solo; }
    VKT_CSliderCtrl_WithRightClickForDefault* VKTGetSlider() { return &vVolume; }
    VKT_LevelMeter* VKTGetMeter() { return &vMeter; }
    VKT_ToggleButton_WithBitmaps* VKTGetToggle(int ControlId);
    VKT_KnobSlider* VKTGetKnob(int ControlId);
    plat::Button* VKTGetNameButton() { return &vName; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange* pDX) override;
    bool OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                   plat::LRESULT* pResult) override;
    void OnVKT_STICKYBUTTON(plat::WPARAM wParam, plat::LPARAM lParam);
    void OnVKT_SCROLL(plat::WPARAM wParam, plat::LPARAM lParam);

private:
    plat::Button vFootButton;
    plat::Button vName;
    VKT_LevelMeter vMeter;
    VKT_CSliderCtrl_WithRightClickForDefault vVolume;
    VKT_KnobSlider vKnobChorus;
    VKT_KnobSlider vKnobPan;
    VKT_KnobSlider vKnobReverb;
    VKT_ToggleButton_WithBitmaps vMute;
    VKT_ToggleButton_WithBitmaps vSolo;
    VKT_ToggleButton_WithBitmaps vRec;
    int DocTrackN = 0;
    plat::String Name;
    VKTVeltrinoDoc* pVKTVeltrinoDoc = nullptr;
    bool Mute = false;
    bool Solo = false;
};
