// The running-time strip of the play dialog: a slider over the whole piece in 5 ms timer ticks
// with a minutes-and-seconds ruler under it, and the bar number with its spinner. Moving either
// stops playing and asks the document for the new position, with a new stamp; the strip shows the
// positions the document broadcasts, newer than its own last request (VKT_LastPlayPositionStamp).
// The ranges are taken once, at set-up. GUI thread only.
#pragma once

#include "dialogs/VKTElapsedTimeChildDialog_MessageRouter.h"
#include "dialogs/VKTTimeScale.h"
#include "dialogs/VKT_CSliderCtrl.h"
#include "dialogs/VKT_LastPlayPositionStamp.h"
#include "document/VKT_PlayPositionInfo.h"
#include "foundation/VKTGenericChildDialog.h"
#include "foundation/VKT_InterlockedIncrement.h"
#include "foundation/VKT_ResizableWindowInfo.h"
#include "foundation/VKT_UpdatableObjectContainer.h"
#include "platform/windows/Edit.h"
#include "platform/windows/SpinButtonCtrl.h"

class VKTVeltrinoDoc;

class VKTElapsedTimeChildDialog : public VKTGenericChildDialog {
public:
    explicit VKTElapsedTimeChildDialog(VKTVeltrinoDoc* pDoc);
    ~VKTElapsedTimeChildDialog() override;

    plat::UINT VKTGetDialogID() override;

    void VKT_AdjustPlayPosition_BarN(int BarN);
    void VKT_AdjustPlayPosition_NTicksFromStart(int NTicks);
    // Stops nothing itself: posts VKT_SETPLAYPOSITION_UP (source in the top two bits, the value in
    // the low 30, a new stamp in lParam). A value outside 0 .. 0x3FFFFFFF is clamped first, so that
    // it cannot wrap into another position; the document clamps it to the piece.
    void VKT_PassPlayPositionToDoc(VKT_PlayPositionSource source, int value);
    void VKT_SetPlayPosition_Dn(const VKT_UpdatableObjectContainer<VKT_PlayPositionInfo>* pRecord);
    void VKTShowPlayPosition(const VKT_PlayPositionInfo& position);

    VKT_CSliderCtrl* VKTGetSlider() { return &vSlider; }
    plat::SpinButtonCtrl* VKTGetSpinner() { return &vSpinner; }
    VKTTimeScale* VKTGetRuler() { return &vRuler; }
    std::int32_t VKTGetLastStamp() const { return vLastStamp.VKTGetLastStamp(); }

    // The ruler's range in seconds: length in ticks of 5 ms.
    static int VKTTicksToSeconds(int NTicks);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange* pDX) override;
    bool OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                   plat::LRESULT* pResult) override;
    bool OnNotify(plat::WPARAM wParam, plat::LPARAM lParam, plat::LRESULT* pResult) override;
    void OnSize(plat::UINT nType, int cx, int cy) override;
    void OnVKT_SCROLL(plat::WPARAM wParam, plat::LPARAM lParam);
    void OnDeltaposSpinner(plat::NMUPDOWN* pNMUpDown, plat::LRESULT* pResult);

private:
    plat::Edit vBarEdit;
    VKT_CSliderCtrl vSlider;
    plat::SpinButtonCtrl vSpinner;
    VKTVeltrinoDoc* pVKTVeltrinoDoc;
    int ShownBarN = 1;
    VKT_ResizableWindowInfo vVKT_ResizableWindowInfo;
    VKTElapsedTimeChildDialog_MessageRouter vRouter;
    VKTTimeScale vRuler;
    VKT_LastPlayPositionStamp vLastStamp;
    VKT_InterlockedIncrement* pPlayPositionCounter;
};
