// The mixer's main controls, to the right of its strips: the master volume, the transport's picture
// buttons, the play position as bar, beat and tick with a spinner each, two knobs that are only
// for show, and the tempo strip. Every change is a request to the document; what it shows comes
// from the document's broadcasts. Play and Pause are sticky and only show the state: the
// document's broadcasts set Play, the block's own rules set Pause. A spinner press moves the
// position by one step with carry and borrow across beats and bars, stopping the play first, and
// asks for it with a new stamp (VKT_LastPlayPositionStamp), so that broadcasts made before it no
// longer move the fields. GUI thread only.
#pragma once

#include "dialogs/VKT_CSliderCtrl_WithRightClickForDefault.h"
#include "dialogs/VKT_KnobSlider.h"
#include "dialogs/VKT_LastPlayPositionStamp.h"
#include "dialogs/VKT_MixerView_MainControls_ChildDialog_MessageRouter.h"
#include "dialogs/VKT_MixerView_Tempo_ChildDialog.h"
#include "dialogs/VKT_ToggleButton_WithIcons.h"
#include "document/VKT_PlayPositionInfo.h"
#include "foundation/VKTGenericChildDialog.h"
#include "foundation/VKT_InterlockedIncrement.h"
#include "foundation/VKT_UpdatableObjectContainer.h"
#include "platform/windows/Edit.h"
#include "platform/windows/SpinButtonCtrl.h"

class VKTVeltrinoDoc;

class VKT_MixerView_MainControls_ChildDialog : public VKTGenericChildDialog {
public:
    explicit VKT_MixerView_MainControls_ChildDialog(VKTVeltrinoDoc* pDoc);
    ~VKT_MixerView_MainControls_ChildDialog() override;

    plat::UINT VKTGetDialogID() override;

    // The router's calls, after it has reported each receipt to the document.
    void VKT_StartingToPlay_Dn();
    void VKT_StoppingPlaying_Dn(bool StopToSkip);
    void VKT_MasterVolumeChanged_Dn(int VolumeSetting);
    void VKT_BeingPlayedAt_UsPerQn_Dn(int BeingPlayedAt_UsPerQn, int File_UsPerQn);
    void VKT_PlayAtAndLockToThisTempoUsPerQn_Dn(int BeingPlayedAt_UsPerQn);
    void VKT_RevertAllEmphasisVolumeMuteSolo_Dn();
    void VKT_RelativeTempoSetting_Dn(int RelativeTempoSetting);
    void VKT_SetPlayPosition_Dn(const VKT_UpdatableObjectContainer<VKT_PlayPositionInfo>* pRecord);
    void VKTShowPlayPosition(const VKT_PlayPositionInfo& position);

    // Requests to the document.
    void VKT_StartPlaying();
    void VKT_StopPlaying(bool Pause);
    void VKT_BackToStart();
    // Stops playing, then asks for the position after carry and borrow within the piece.
    void VKT_AdjustPlayPosition(int BarN, int BeatNInBar, int TickNInBeat);
    void VKT_AdjustPlayPosition_dtFromStart(int dtFromStart);
    // VKT_SETPLAYPOSITION_UP with the source in the top two bits and the value, clamped to
    // 0 .. 0x3FFFFFFF so that it cannot wrap into another position, in the low 30; a new stamp.
    void VKT_PassPlayPositionToDoc(VKT_PlayPositionSource source, int value);
    void VKT_GetVolumeFromDoc();

    // For tests and pictures.
    VKT_CSliderCtrl_WithRightClickForDefault* VKTGetMasterSlider() { return &vMasterVolume; }
    VKT_ToggleButton_WithIcons* VKTGetButton(int ControlId);
    plat::SpinButtonCtrl* VKTGetSpinner(int ControlId);
    VKT_KnobSlider* VKTGetKnob(bool Left) { return Left ? &vKnobLeft : &vKnobRight; }
    VKT_MixerView_Tempo_ChildDialog* VKTGetTempoStrip() { return &vTempo; }
    int VKTGetBarN() const { return BarN; }
    int VKTGetBeatN() const { return BeatN; }
    int VKTGetTickN() const { return TickN; }
    std::int32_t VKTGetLastStamp() const { return vLastStamp.VKTGetLastStamp(); }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange* pDX) override;
    bool OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                   plat::LRESULT* pResult) override;
    bool OnNotify(plat::WPARAM wParam, plat::LPARAM lParam, plat::LRESULT* pResult) override;
    void OnVKT_SCROLL(plat::WPARAM wParam, plat::LPARAM lParam);
    void OnVKT_STICKYBUTTON(plat::WPARAM wParam, plat::LPARAM lParam);
    void OnVKT_BUTTONCLICKED(plat::WPARAM wParam, plat::LPARAM lParam);
    void OnDeltaposSpinVktElapsedtimebar(plat::NMUPDOWN* pNMUpDown, plat::LRESULT* pResult);
    void OnDeltaposSpinVktElapsedtimebeat(plat::NMUPDOWN* pNMUpDown, plat::LRESULT* pResult);
    void OnDeltaposSpinVktElapsedtimetick(plat::NMUPDOWN* pNMUpDown, plat::LRESULT* pResult);

private:
    void VKTSetPlayAndPause(bool Play, bool Pause);

    plat::SpinButtonCtrl vBarSpinner;
    plat::SpinButtonCtrl vBeatSpinner;
    plat::SpinButtonCtrl vTickSpinner;
    plat::Edit vBarEdit;
    plat::Edit vBeatEdit;
    plat::Edit vTickEdit;
    VKT_CSliderCtrl_WithRightClickForDefault vMasterVolume;
    VKT_KnobSlider vKnobRight; // 1252
    VKT_KnobSlider vKnobLeft;  // 1259
    VKT_ToggleButton_WithIcons vFastForward;
    VKT_ToggleButton_WithIcons vPause;
    VKT_ToggleButton_WithIcons vPlay;
    VKT_ToggleButton_WithIcons vRewind;
    VKT_ToggleButton_WithIcons vRecord;
    VKT_ToggleButton_WithIcons vStep;
    VKT_ToggleButton_WithIcons vStop;
    int BarN = 1;
    int BeatN = 0;
    int TickN = 0;
    VKTVeltrinoDoc* pVKTVeltrinoDoc;
    VKT_MixerView_MainControls_ChildDialog_MessageRouter vRouter;
    VKT_MixerView_Tempo_ChildDialog vTempo;
    VKT_LastPlayPositionStamp vLastStamp;
    VKT_InterlockedIncrement* pPlayPositionCounter;
};
