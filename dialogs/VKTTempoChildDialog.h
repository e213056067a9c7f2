// The tempo strip of the play dialog: the tempo being played in crotchets per minute, 0 to 450,
// over a numbered ruler. Moving the slider plays at that tempo and locks it (the Lock box is then
// ticked); the Lock box tells the document the lock; Revert (the button, a right click on the
// strip's own surface, or VKTTEMPOSLIDER_REVERT) clears Lock and goes back to the file's tempo,
// leaving the slider to follow the document's next tempo report. The Lock box shows only the
// strip's own actions since it was made. GUI thread only.
#pragma once

#include "dialogs/VKTScale.h"
#include "dialogs/VKT_CSliderCtrl.h"
#include "foundation/VKTGenericChildDialog.h"
#include "foundation/VKT_ResizableWindowInfo.h"

class VKTVeltrinoDoc;

class VKTTempoChildDialog : public VKTGenericChildDialog {
public:
    explicit VKTTempoChildDialog(VKTVeltrinoDoc* pDoc);
    ~VKTTempoChildDialog() override;

    plat::UINT VKTGetDialogID() override;

    // Shows the tempo being played (nonzero, microseconds per crotchet).
    void VKT_BeingPlayedAt_UsPerQn_Dn(int BeingPlayedAt_UsPerQn, int File_UsPerQn);
    void VKTLockTempo();
    void VKTRevert();
    void VKTTellParent_LockedState();

    VKT_CSliderCtrl* VKTGetSlider() { return &vSlider; }
    VKTScale* VKTGetRuler() { return &vRuler; }
    bool VKTIsLocked() const { return locked != 0; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange* pDX) override;
    bool OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                   plat::LRESULT* pResult) override;
    void OnSize(plat::UINT nType, int cx, int cy) override;
    void OnRButtonDown(plat::UINT nFlags, plat::Point point) override;
    void OnVKT_SCROLL(plat::WPARAM wParam, plat::LPARAM lParam);
    void OnTempolock();
    void OnTemporevert();

private:
    VKT_CSliderCtrl vSlider;
    VKT_ResizableWindowInfo vVKT_ResizableWindowInfo;
    VKTVeltrinoDoc* pVKTVeltrinoDoc;
    int locked = 0;
    VKTScale vRuler;
};
