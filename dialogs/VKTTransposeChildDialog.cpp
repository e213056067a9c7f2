/*
 * Lets the user pick a whole number of semitones with a slider and reports each choice to the
 * parent window. Set-up gives the slider and the ruler the same limits, so that the marks agree
 * with the positions. A move arrives as VKT_SCROLL and is posted on with its position, and Revert
 * resets the slider and posts the result, while VKTSetPos moves the slider without posting
 * anything itself.
 */
#include "dialogs/VKTTransposeChildDialog.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTPlaceMarkerRect.h"
#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTDialogIds.h"

#include "platform/windows/DataExchange.h"
#include "platform/windows/WindowStyles.h"

namespace {
// The limit on either side of 0, for slider and ruler alike: 25 positions from -12 to 12.
constexpr int kMaxSemitones = 12;
} // namespace

VKTTransposeChildDialog::VKTTransposeChildDialog() {
    VKT_ROUTINE_INFO();
    OnCommandId(kIdcTransposeRevert, [this] { OnTransposerevert(); });
}

VKTTransposeChildDialog::~VKTTransposeChildDialog() {
    VKT_ROUTINE_INFO();
}

plat::UINT VKTTransposeChildDialog::VKTGetDialogID() {
    VKT_ROUTINE_INFO();
    return kIddTranspose;
}

void VKTTransposeChildDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::DoDataExchange(pDX);
    plat::DDX_Control(pDX, kIdcTransposeSlider, vSlider);
}

bool VKTTransposeChildDialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::OnInitDialog();
    vSlider.SetPos(0);
    vSlider.SetLineSize(1);
    vSlider.SetPageSize(1);
    vSlider.SetRange(-kMaxSemitones, kMaxSemitones, true);
    vRuler.VKTInitInScale(-kMaxSemitones, kMaxSemitones, 1);
    const VKTPlaceMarkerRect RulerRect(this, kIdcTransposeRulerPlaceholder);
    // The ruler takes the rectangle of a placeholder control in the template. Its window has id 0,
    // so the resize rules below name it by pointer instead of by id.
    vktcheck(vRuler.CreatePlainWindow("", plat::WS_CHILD | plat::WS_VISIBLE, RulerRect, this, 0));
    vVKT_ResizableWindowInfo.VKT_Init(this);
    vVKT_ResizableWindowInfo.VKT_Adjust(kIdcTransposeSlider, VKT_ResizableWindowInfo::VKT_StretchWidth);
    vVKT_ResizableWindowInfo.VKT_Adjust(kIdcTransposeRevert, VKT_ResizableWindowInfo::VKT_MoveRight);
    vVKT_ResizableWindowInfo.VKT_Adjust(&vRuler, VKT_ResizableWindowInfo::VKT_StretchWidth);
    UpdateData(false);
    return true;
}

void VKTTransposeChildDialog::OnSize(plat::UINT nType, int cx, int cy) {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::OnSize(nType, cx, cy);
    vVKT_ResizableWindowInfo.VKT_OnSize(cx, cy);
}

bool VKTTransposeChildDialog::OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                        plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    if (message == VKT_SCROLL) {
        OnVKT_SCROLL(wParam, lParam);
        *pResult = 0;
        return true;
    }
    return VKTGenericChildDialog::OnMessage(message, wParam, lParam, pResult);
}

void VKTTransposeChildDialog::VKTSetPos(int Semitones) {
    VKT_ROUTINE_INFO();
    vSlider.SetPos(Semitones);
}

void VKTTransposeChildDialog::OnVKT_SCROLL(plat::WPARAM wParam, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    // The position is taken from the message itself, not read back from the slider.
    VKT_PostToParent(VKTTRANSPOSECHILDDIALOG_VALUE, VKT_ScrollPosition(wParam));
}

void VKTTransposeChildDialog::OnTransposerevert() {
    VKT_ROUTINE_INFO();
    // Set before GetPos is called, so that the parent is sent 0.
    vSlider.SetPos(0);
    VKT_PostToParent(VKTTRANSPOSECHILDDIALOG_VALUE, vSlider.GetPos());
}
