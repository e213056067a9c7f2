// The mixer's tempo strip: a slider for the relative tempo (20 to 300 percent) and under it the
// tempo being played, as "Tempo <crotchets a minute at the relative tempo> <relative tempo>%".
// Moving the slider asks the document for that relative tempo (a right click for 100); the
// document's broadcasts, passed on by the main controls, set what it shows. A relative tempo
// beyond the slider's range stops the thumb at its end while the label shows the true value.
// GUI thread only.
#pragma once

#include "dialogs/VKT_CSliderCtrl_WithRightClickForDefault.h"
#include "foundation/VKTGenericChildDialog.h"
#include "midi/MidiConstants.h"
#include "platform/core/String.h"

class VKTVeltrinoDoc;

class VKT_MixerView_Tempo_ChildDialog : public VKTGenericChildDialog {
public:
    explicit VKT_MixerView_Tempo_ChildDialog(VKTVeltrinoDoc* pDoc);
    ~VKT_MixerView_Tempo_ChildDialog() override;

    plat::UINT VKTGetDialogID() override;

    // Microseconds per crotchet, nonzero (a check).
    void VKT_SetBeingPlayedAt_UsPerQn(int BeingPlayedAt_UsPerQn);
    void VKT_SetRelativeTempo(int RelativeTempoSetting);
    void VKT_ShowTempoSettings();

    VKT_CSliderCtrl_WithRightClickForDefault* VKTGetSlider() { return &vSlider; }
    const plat::String& VKTGetLabel() const { return Label; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange* pDX) override;
    bool OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                   plat::LRESULT* pResult) override;
    void OnVKT_SCROLL(plat::WPARAM wParam, plat::LPARAM lParam);

private:
    VKT_CSliderCtrl_WithRightClickForDefault vSlider;
    plat::String Label;
    VKTVeltrinoDoc* pVKTVeltrinoDoc;
    int BeingPlayedAt_UsPerQn = kDefaultUsPerQn;
    int RelativeTempo = 100;
};
