// One track's row in a score's play-controls pane: the track's name, its volume slider (a right
// click sets 128) and a sticky Play button, pressed while the track is emphasised. The row keeps
// no setting of its own: the slider and Play post requests (Play through the pane), and the pane
// sets what the row shows from the document's broadcasts. GUI thread only.
#pragma once

#include "dialogs/VKT_CSliderCtrl_WithRightClickForDefault.h"
#include "foundation/VKTGenericChildDialog.h"
#include "foundation/VKTToggleButton.h"
#include "platform/core/String.h"
#include "platform/windows/Static.h"

class VKTVeltrinoDoc;

class VKTScorePlayControl_ChildDialog : public VKTGenericChildDialog {
public:
    VKTScorePlayControl_ChildDialog();
    ~VKTScorePlayControl_ChildDialog() override;

    plat::UINT VKTGetDialogID() override;

    void VKT_InitInVKTScorePlayControl_ChildDialog(VKTVeltrinoDoc* pVKTVeltrinoDoc, int DocTrackN);
    // Shown by the data exchange when the row is created.
    void VKTSetTrackName(const plat::String& TrackName);
    void VKTSetVolume(int Volume);
    void VKTSetEmphasis(bool Emphasised);
    // Volume 128 and Play released.
    void VKTSetDefaultEmphasisAndVolume();

    // For tests and pictures.
    int VKTGetDocTrackN() const { return DocTrackN; }
    const plat::String& VKTGetTrackName() const { return TrackName; }
    VKT_CSliderCtrl_WithRightClickForDefault* VKTGetSlider() { return &vVolume; }
    VKTToggleButton* VKTGetPlayButton() { return &vPlay; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange* pDX) override;
    bool OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                   plat::LRESULT* pResult) override;
    void OnVKT_STICKYBUTTON(plat::WPARAM wParam, plat::LPARAM lParam);
    void OnVKT_SCROLL(plat::WPARAM wParam, plat::LPARAM lParam);

private:
    VKTToggleButton vPlay;
    VKT_CSliderCtrl_WithRightClickForDefault vVolume;
    plat::String TrackName;
    VKTVeltrinoDoc* pVKTVeltrinoDoc = nullptr;
    int DocTrackN = 0;
};
