/*
 * Shows the document's tempo on a slider and turns slider movements into tempo requests. The
 * document counts in microseconds per crotchet and the slider in crotchets per minute, so values
 * are converted in both directions here. Requests to change something are posted to the document
 * and take effect later; the tempo shown at the start is fetched with a sent message, which is
 * answered at once. The three ways to revert all meet in VKTRevert. The locked field and the Lock
 * box are kept in step by UpdateData, so code that sets the field must call UpdateData(false)
 * afterwards.
 */
#include "dialogs/VKTTempoChildDialog.h"

#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTPlaceMarkerRect.h"
#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTDialogIds.h"

#include "platform/windows/DataExchange.h"
#include "platform/windows/WindowStyles.h"

namespace {
// Dividing this by either unit gives the other: 500000 microseconds per crotchet is 120 crotchets
// per minute, and 120 gives 500000 again. The divisions are whole-number ones and drop the
// remainder.
constexpr int kMicrosecondsPerMinute = 60000000;
constexpr int kMaxCrotchetsPerMinute = 450;
const int kTempoSteps[] = {10, 15, 30};
} // namespace

VKTTempoChildDialog::VKTTempoChildDialog(VKTVeltrinoDoc* pDoc) : pVKTVeltrinoDoc(pDoc) {
    VKT_ROUTINE_INFO();
    vktcheck(pDoc != nullptr);
    OnCommandId(kIdcTempoLock, [this] { OnTempolock(); });
    OnCommandId(kIdcTempoRevert, [this] { OnTemporevert(); });
}

VKTTempoChildDialog::~VKTTempoChildDialog() {
    VKT_ROUTINE_INFO();
}

plat::UINT VKTTempoChildDialog::VKTGetDialogID() {
    VKT_ROUTINE_INFO();
    return kIddTempo;
}

void VKTTempoChildDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::DoDataExchange(pDX);
    plat::DDX_Control(pDX, kIdcTempoSlider, vSlider);
    plat::DDX_Check(pDX, kIdcTempoLock, locked);
}

bool VKTTempoChildDialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::OnInitDialog();
    vSlider.SetRange(0, kMaxCrotchetsPerMinute, false);
    int BeingPlayedAt_UsPerQn = 0;
    int File_UsPerQn = 0;
    // Sent, not posted, because the message carries the addresses of two locals that must still
    // exist when the answer is written.
    pVKTVeltrinoDoc->VKT_SendMessage(VKT_BEINGPLAYEDAT_USPERQN_GETNOW_UP,
                                     reinterpret_cast<plat::WPARAM>(&BeingPlayedAt_UsPerQn),
                                     reinterpret_cast<plat::LPARAM>(&File_UsPerQn));
    // The local starts at 0, so this also catches a request that got no answer, before the value
    // becomes a divisor.
    vktcheck(BeingPlayedAt_UsPerQn != 0);
    vSlider.SetPos(kMicrosecondsPerMinute / BeingPlayedAt_UsPerQn);
    vRuler.VKTInitInScaleWithSteps(0, kMaxCrotchetsPerMinute, 3, kTempoSteps);
    const VKTPlaceMarkerRect RulerRect(this, kIdcTempoRulerPlaceholder);
    vktcheck(vRuler.CreatePlainWindow("", plat::WS_CHILD | plat::WS_VISIBLE, RulerRect, this, 0));
    // The placeholder only lends its rectangle to the ruler, so it is removed after the ruler has
    // been created there.
    GetDlgItem(kIdcTempoRulerPlaceholder)->DestroyWindow();
    vVKT_ResizableWindowInfo.VKT_Init(this);
    vVKT_ResizableWindowInfo.VKT_Adjust(kIdcTempoSlider, VKT_ResizableWindowInfo::VKT_StretchWidth);
    for (int id : {kIdcTempoLock, kIdcTempoRevert}) {
        vVKT_ResizableWindowInfo.VKT_Adjust(id, VKT_ResizableWindowInfo::VKT_MoveRight);
    }
    // The ruler was created with id 0, so it is named by its window here and not by an id as the
    // controls above are.
    vVKT_ResizableWindowInfo.VKT_Adjust(&vRuler, VKT_ResizableWindowInfo::VKT_StretchWidth);
    UpdateData(false);
    return true;
}

void VKTTempoChildDialog::OnSize(plat::UINT nType, int cx, int cy) {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::OnSize(nType, cx, cy);
    vVKT_ResizableWindowInfo.VKT_OnSize(cx, cy);
}

bool VKTTempoChildDialog::OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                    plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    if (message == VKT_SCROLL) {
        OnVKT_SCROLL(wParam, lParam);
        *pResult = 0;
        return true;
    }
    if (message == VKTTEMPOSLIDER_REVERT) {
        VKTRevert();
        *pResult = 0;
        return true;
    }
    return VKTGenericChildDialog::OnMessage(message, wParam, lParam, pResult);
}

// Moves the slider only; the Lock box keeps its state and the file's tempo is ignored.
void VKTTempoChildDialog::VKT_BeingPlayedAt_UsPerQn_Dn(int BeingPlayedAt_UsPerQn, int) {
    VKT_ROUTINE_INFO();
    vktcheck(BeingPlayedAt_UsPerQn != 0);
    vSlider.SetPos(kMicrosecondsPerMinute / BeingPlayedAt_UsPerQn);
}

void VKTTempoChildDialog::OnVKT_SCROLL(plat::WPARAM wParam, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    const int Pos = VKT_ScrollPosition(wParam);
    // Position 0 is on the slider but cannot be a divisor, so it plays as 1 crotchet per minute,
    // 60000000 microseconds each. At the other end 450 gives 133333, which converts back to 450
    // when the document reports it.
    const int qn_per_minute = Pos > 1 ? Pos : 1;
    const int Play_UsPerQn = kMicrosecondsPerMinute / qn_per_minute;
    vktcheck(Play_UsPerQn != 0);
    pVKTVeltrinoDoc->VKT_PostMessage(VKT_PLAYATANDLOCKTOTHISTEMPOUSPERQN_UP, Play_UsPerQn, 0);
    VKTLockTempo();
}

// Ticks the box without telling the document; after a scroll, the tempo request already posted is
// the only message.
void VKTTempoChildDialog::VKTLockTempo() {
    VKT_ROUTINE_INFO();
    locked = 1;
    UpdateData(false);
}

void VKTTempoChildDialog::OnTempolock() {
    VKT_ROUTINE_INFO();
    // Reads the box into locked first, since the message to the document is built from that field.
    // If the read fails, nothing is posted.
    if (UpdateData(true)) {
        VKTTellParent_LockedState();
    }
}

void VKTTempoChildDialog::VKTTellParent_LockedState() {
    VKT_ROUTINE_INFO();
    pVKTVeltrinoDoc->VKT_PostMessage(VKT_TEMPOLOCKEDSETTING_UP, locked != 0, 0);
}

void VKTTempoChildDialog::OnTemporevert() {
    VKT_ROUTINE_INFO();
    VKTRevert();
}

void VKTTempoChildDialog::OnRButtonDown(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    VKTRevert();
    VKTGenericChildDialog::OnRButtonDown(nFlags, point);
}

// Posts the revert request alone, with no separate message about the cleared lock. The slider
// stays where it is until VKT_BeingPlayedAt_UsPerQn_Dn is called.
void VKTTempoChildDialog::VKTRevert() {
    VKT_ROUTINE_INFO();
    locked = 0;
    UpdateData(false);
    pVKTVeltrinoDoc->VKT_PostMessage(VKT_REVERTTOFILETEMPO_UP, 0, 0);
}
