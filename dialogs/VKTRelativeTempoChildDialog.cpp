/*
 * Shows the relative tempo on a slider with a ruler and passes the user's changes to the document.
 * The starting value is fetched from the document by a message that fills an int; later changes go
 * to it as posted messages. VKT_SetValue moves the slider without telling the document, so it can
 * show a value that came from there without sending it back. The document must outlive this
 * dialog, which keeps a bare pointer to it.
 */
#include "dialogs/VKTRelativeTempoChildDialog.h"

#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTPlaceMarkerRect.h"
#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTDialogIds.h"

#include "platform/windows/DataExchange.h"
#include "platform/windows/WindowStyles.h"

namespace {
// The slider and the ruler are both given these ends; changing them for one alone would make the
// marks disagree with the thumb.
constexpr int kMinPercent = 20;
constexpr int kMaxPercent = 500;
constexpr int kNormalPercent = 100;
// The 2 passed to VKTInitInScaleWithSteps is the length of this array, so the two must change
// together.
const int kPercentSteps[] = {20, 40};
} // namespace

VKTRelativeTempoChildDialog::VKTRelativeTempoChildDialog(VKTVeltrinoDoc* pDoc) : pVKTVeltrinoDoc(pDoc) {
    VKT_ROUTINE_INFO();
    vktcheck(pDoc != nullptr);
    OnCommandId(kIdcRelativeTempoRevert, [this] { OnTemporevert(); });
}

VKTRelativeTempoChildDialog::~VKTRelativeTempoChildDialog() {
    VKT_ROUTINE_INFO();
}

plat::UINT VKTRelativeTempoChildDialog::VKTGetDialogID() {
    VKT_ROUTINE_INFO();
    return kIddRelativeTempo;
}

void VKTRelativeTempoChildDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::DoDataExchange(pDX);
    plat::DDX_Control(pDX, kIdcRelativeTempoSlider, vSlider);
}

bool VKTRelativeTempoChildDialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::OnInitDialog();
    vSlider.SetRange(kMinPercent, kMaxPercent, false);
    int Percent = kNormalPercent;
    // Sent rather than posted, because the address of a local variable goes with it and the answer
    // has to be written before the call returns. If nobody fills it in, the slider starts at 100.
    pVKTVeltrinoDoc->VKT_SendMessage(VKT_RELATIVETEMPOSETTING_GETNOW_UP,
                                     reinterpret_cast<plat::WPARAM>(&Percent), 0);
    vSlider.SetPos(Percent);
    vRuler.VKTInitInScaleWithSteps(kMinPercent, kMaxPercent, 2, kPercentSteps);
    // The ruler takes the placeholder's place, so the rectangle is read before the placeholder is
    // destroyed.
    const VKTPlaceMarkerRect RulerRect(this, kIdcRelativeTempoRulerPlaceholder);
    vktcheck(vRuler.CreatePlainWindow("", plat::WS_CHILD | plat::WS_VISIBLE, RulerRect, this, 0));
    GetDlgItem(kIdcRelativeTempoRulerPlaceholder)->DestroyWindow();
    vVKT_ResizableWindowInfo.VKT_Init(this);
    vVKT_ResizableWindowInfo.VKT_Adjust(kIdcRelativeTempoSlider, VKT_ResizableWindowInfo::VKT_StretchWidth);
    vVKT_ResizableWindowInfo.VKT_Adjust(kIdcRelativeTempoRevert, VKT_ResizableWindowInfo::VKT_MoveRight);
    // The ruler is handed over as a window and not by an id, so it must have been created by now.
    vVKT_ResizableWindowInfo.VKT_Adjust(&vRuler, VKT_ResizableWindowInfo::VKT_StretchWidth);
    UpdateData(false);
    return true;
}

void VKTRelativeTempoChildDialog::OnSize(plat::UINT nType, int cx, int cy) {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::OnSize(nType, cx, cy);
    vVKT_ResizableWindowInfo.VKT_OnSize(cx, cy);
}

bool VKTRelativeTempoChildDialog::OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                            plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    if (message == VKT_SCROLL) {
        OnVKT_SCROLL(wParam, lParam);
        *pResult = 0;
        return true;
    }
    return VKTGenericChildDialog::OnMessage(message, wParam, lParam, pResult);
}

void VKTRelativeTempoChildDialog::VKT_SetValue(int Percent) {
    VKT_ROUTINE_INFO();
    vSlider.SetPos(Percent);
}

void VKTRelativeTempoChildDialog::OnVKT_SCROLL(plat::WPARAM wParam, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    // The position comes packed in wParam and is passed on to the document without a change to the
    // slider.
    VKTTellParent_Pos(VKT_ScrollPosition(wParam));
}

void VKTRelativeTempoChildDialog::VKTTellParent_Pos(int Pos) {
    VKT_ROUTINE_INFO();
    // Posted, so the slider does not wait while the document applies the tempo.
    pVKTVeltrinoDoc->VKT_PostMessage(VKT_RELATIVETEMPOSETTING_UP, static_cast<plat::WPARAM>(Pos), 0);
}

void VKTRelativeTempoChildDialog::OnTemporevert() {
    VKT_ROUTINE_INFO();
    // Moving the slider by code tells the document nothing, so the normal tempo is reported
    // separately.
    vSlider.SetPos(kNormalPercent);
    VKTTellParent_Pos(kNormalPercent);
}
