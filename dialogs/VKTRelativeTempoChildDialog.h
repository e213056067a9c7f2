// The relative-tempo strip of the play dialog: 20 to 500 percent of the file's speed over a
// numbered ruler. Every move asks the document for that relative tempo; Revert and a right click
// on the slider ask for 100. The strip shows what the document reports (VKT_SetValue).
// GUI thread only.
#pragma once

#include "dialogs/VKTScale.h"
#include "dialogs/VKT_CSliderCtrl_WithRightClickForDefault.h"
#include "foundation/VKTGenericChildDialog.h"
#include "foundation/VKT_ResizableWindowInfo.h"

class VKTVeltrinoDoc;

class VKTRelativeTempoChildDialog : public VKTGenericChildDialog {
public:
    explicit VKTRelativeTempoChildDialog(VKTVeltrinoDoc* pDoc);
    ~VKTRelativeTempoChildDialog() override;

    plat::UINT VKTGetDialogID() override;

    void VKT_SetValue(int Percent);
    void VKTTellParent_Pos(int Pos);

    VKT_CSliderCtrl_WithRightClickForDefault* VKTGetSlider() { return &vSlider; }
    VKTScale* VKTGetRuler() { return &vRuler; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange* pDX) override;
    bool OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                   plat::LRESULT* pResult) override;
    void OnSize(plat::UINT nType, int cx, int cy) override;
    void OnVKT_SCROLL(plat::WPARAM wParam, plat::LPARAM lParam);
    void OnTemporevert();

private:
    VKT_CSliderCtrl_WithRightClickForDefault vSlider{100};
    VKT_ResizableWindowInfo vVKT_ResizableWindowInfo;
    VKTVeltrinoDoc* pVKTVeltrinoDoc;
    VKTScale vRuler;
};
