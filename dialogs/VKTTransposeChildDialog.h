// The transpose strip of the play dialog: -12 to 12 semitones over a ruler of every semitone.
// Every move, Revert and a right click on the slider (both 0) post VKTTRANSPOSECHILDDIALOG_VALUE
// (the strip's id, the semitones) to the parent; the value lives only in the strip.
// GUI thread only.
#pragma once

#include "dialogs/VKTScale.h"
#include "dialogs/VKT_CSliderCtrl_WithRightClickForDefault.h"
#include "foundation/VKTGenericChildDialog.h"
#include "foundation/VKT_ResizableWindowInfo.h"

class VKTTransposeChildDialog : public VKTGenericChildDialog {
public:
    VKTTransposeChildDialog();
    ~VKTTransposeChildDialog() override;

    plat::UINT VKTGetDialogID() override;

    void VKTSetPos(int Semitones);

    VKT_CSliderCtrl_WithRightClickForDefault* VKTGetSlider() { return &vSlider; }
    VKTScale* VKTGetRuler() { return &vRuler; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange* pDX) override;
    bool OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                   plat::LRESULT* pResult) override;
    void OnSize(plat::UINT nType, int cx, int cy) override;
    void OnVKT_SCROLL(plat::WPARAM wParam, plat::LPARAM lParam);
    void OnTransposerevert();

private:
    VKT_CSliderCtrl_WithRightClickForDefault vSlider{0};
    VKT_ResizableWindowInfo vVKT_ResizableWindowInfo;
    VKTScale vRuler;
};
