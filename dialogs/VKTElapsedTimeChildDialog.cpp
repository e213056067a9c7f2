/*
 * Links a slider, a bar spinner and the document's play position in both directions. A user's move
 * posts a stop and then a position request, in ticks from the slider or as a bar number from the
 * spinner, both through VKT_PassPlayPositionToDoc. The document's broadcasts come back through the
 * router and move the controls. The stamp object serves both ways: it stamps each request and
 * turns away broadcasts that are not newer.
 */
#include "dialogs/VKTElapsedTimeChildDialog.h"

#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTPlaceMarkerRect.h"
#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTDialogIds.h"

#include "platform/windows/DataExchange.h"
#include "platform/windows/WindowStyles.h"

#include <algorithm>
#include <cstdint>

namespace {
// The spinner's steps while held: (seconds held, bars per step).
const plat::UDACCEL kBarAcceleration[] = {{1, 1}, {2, 2}, {3, 5}, {4, 10}, {5, 20}, {6, 50}, {7, 100}};
// The largest value that fits in 30 bits. In ticks of 5 ms it is about 62 days, far beyond a real
// piece.
constexpr int kMaxPositionValue = 0x3FFFFFFF;
} // namespace

// The counter belongs to the document and is only borrowed here; each request of this strip draws
// its stamp from it.
VKTElapsedTimeChildDialog::VKTElapsedTimeChildDialog(VKTVeltrinoDoc* pDoc)
    : pVKTVeltrinoDoc(pDoc), vRouter(this, pDoc), pPlayPositionCounter(pDoc->VKTGetPlayPositionCounter()) {
    VKT_ROUTINE_INFO();
}

VKTElapsedTimeChildDialog::~VKTElapsedTimeChildDialog() {
    VKT_ROUTINE_INFO();
}

plat::UINT VKTElapsedTimeChildDialog::VKTGetDialogID() {
    VKT_ROUTINE_INFO();
    return kIddElapsedTime;
}

int VKTElapsedTimeChildDialog::VKTTicksToSeconds(int NTicks) {
    VKT_ROUTINE_INFO_STATIC();
    // 36000 ticks give 180 seconds, and a started second is dropped: 399 ticks give 1. The product
    // is 64 bits wide because a large tick count times 5 would overflow an int.
    return static_cast<int>(static_cast<std::int64_t>(NTicks) * 5 / 1000);
}

void VKTElapsedTimeChildDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::DoDataExchange(pDX);
    plat::DDX_Control(pDX, kIdcElapsedTimeBarEdit, vBarEdit);
    plat::DDX_Control(pDX, kIdcElapsedTimeSlider, vSlider);
    plat::DDX_Control(pDX, kIdcElapsedTimeBarSpinner, vSpinner);
    plat::DDX_Text(pDX, kIdcElapsedTimeBarEdit, ShownBarN);
}

bool VKTElapsedTimeChildDialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::OnInitDialog();
    const int LengthInTicks = pVKTVeltrinoDoc->VKT_GetDocLengthInTicks();
    // The slider counts in ticks, so its position is used as TimerTicksFromStart without
    // conversion.
    vSlider.SetRange(0, LengthInTicks, false);
    vSlider.SetPos(0);
    vSpinner.SetRange32(1, pVKTVeltrinoDoc->GetVKTDocLengthInBars());
    vSpinner.SetAccel(static_cast<int>(std::size(kBarAcceleration)), kBarAcceleration);
    vRuler.VKTInitInTimeScale(0, VKTTicksToSeconds(LengthInTicks), 60, ':');
    // The placeholder's rectangle must be read before the placeholder is destroyed below; the
    // ruler then takes its place.
    const VKTPlaceMarkerRect RulerRect(this, kIdcElapsedTimeRulerPlaceholder);
    vktcheck(vRuler.CreatePlainWindow("", plat::WS_CHILD | plat::WS_VISIBLE, RulerRect, this, 0));
    GetDlgItem(kIdcElapsedTimeRulerPlaceholder)->DestroyWindow();
    vVKT_ResizableWindowInfo.VKT_Init(this);
    // Slider and ruler stretch together so that their scales stay matched, while the bar controls
    // keep their size and follow the right edge.
    vVKT_ResizableWindowInfo.VKT_Adjust(kIdcElapsedTimeSlider, VKT_ResizableWindowInfo::VKT_StretchWidth);
    vVKT_ResizableWindowInfo.VKT_Adjust(kIdcElapsedTimeBarSpinner, VKT_ResizableWindowInfo::VKT_MoveRight);
    vVKT_ResizableWindowInfo.VKT_Adjust(kIdcElapsedTimeBarEdit, VKT_ResizableWindowInfo::VKT_MoveRight);
    vVKT_ResizableWindowInfo.VKT_Adjust(kIdcElapsedTimeBarLabel, VKT_ResizableWindowInfo::VKT_MoveRight);
    vVKT_ResizableWindowInfo.VKT_Adjust(&vRuler, VKT_ResizableWindowInfo::VKT_StretchWidth);
    UpdateData(false);
    return true;
}

void VKTElapsedTimeChildDialog::OnSize(plat::UINT nType, int cx, int cy) {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::OnSize(nType, cx, cy);
    vVKT_ResizableWindowInfo.VKT_OnSize(cx, cy);
}

bool VKTElapsedTimeChildDialog::OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                          plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    if (message == VKT_SCROLL) {
        OnVKT_SCROLL(wParam, lParam);
        *pResult = 0;
        return true;
    }
    return VKTGenericChildDialog::OnMessage(message, wParam, lParam, pResult);
}

bool VKTElapsedTimeChildDialog::OnNotify(plat::WPARAM wParam, plat::LPARAM lParam, plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    auto* header = reinterpret_cast<plat::NMHDR*>(lParam);
    // The notification code is checked before the cast to NMUPDOWN, since only this notification
    // carries that larger structure. The spinner's id keeps out other up-down controls.
    if (header != nullptr && header->code == plat::UDN_DELTAPOS &&
        header->idFrom == static_cast<plat::UINT>(kIdcElapsedTimeBarSpinner)) {
        OnDeltaposSpinner(reinterpret_cast<plat::NMUPDOWN*>(lParam), pResult);
        return true;
    }
    return VKTGenericChildDialog::OnNotify(wParam, lParam, pResult);
}

void VKTElapsedTimeChildDialog::OnVKT_SCROLL(plat::WPARAM wParam, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    // The stop is posted ahead of the position request, as it is for the spinner below.
    pVKTVeltrinoDoc->VKT_PostMessage(VKT_STOPPLAYING_UP, 0, 0);
    VKT_AdjustPlayPosition_NTicksFromStart(VKT_ScrollPosition(wParam));
}

void VKTElapsedTimeChildDialog::OnDeltaposSpinner(plat::NMUPDOWN* pNMUpDown, plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    pVKTVeltrinoDoc->VKT_PostMessage(VKT_STOPPLAYING_UP, 0, 0);
    // This notification comes before the spinner changes, so iPos is still the old bar: 12 with a
    // delta of -1 asks for bar 11. The sum can leave the range, as 1 - 1 = 0 does; the document
    // limits it. The zero result lets the spinner make its move.
    VKT_AdjustPlayPosition_BarN(pNMUpDown->iPos + pNMUpDown->iDelta);
    *pResult = 0;
}

void VKTElapsedTimeChildDialog::VKT_AdjustPlayPosition_BarN(int BarN) {
    VKT_ROUTINE_INFO();
    VKT_PassPlayPositionToDoc(VKT_PlayPositionSource_BarN, BarN);
}

void VKTElapsedTimeChildDialog::VKT_AdjustPlayPosition_NTicksFromStart(int NTicks) {
    VKT_ROUTINE_INFO();
    VKT_PassPlayPositionToDoc(VKT_PlayPositionSource_TimerTicks, NTicks);
}

void VKTElapsedTimeChildDialog::VKT_PassPlayPositionToDoc(VKT_PlayPositionSource source, int value) {
    VKT_ROUTINE_INFO();
    // Taking a new stamp first makes positions broadcast before this request count as old, so they
    // cannot pull the slider back under the user's hand.
    const std::int32_t Stamp = vLastStamp.VKTNewRequestStamp(pPlayPositionCounter);
    // Unclamped, -1 would become 0xFFFFFFFF and run into the two bits that name the source.
    const int Clamped = std::clamp(value, 0, kMaxPositionValue);
    pVKTVeltrinoDoc->VKT_PostMessage(
        VKT_SETPLAYPOSITION_UP, VKT_MakeSetPlayPositionWParam(source, static_cast<std::uint32_t>(Clamped)),
        Stamp);
}

void VKTElapsedTimeChildDialog::VKT_SetPlayPosition_Dn(
    const VKT_UpdatableObjectContainer<VKT_PlayPositionInfo>* pRecord) {
    VKT_ROUTINE_INFO();
    // A broadcast can only reach a strip whose window is being made; it has nothing to show yet.
    if (!vSlider.IsWindow()) {
        return;
    }
    VKT_PlayPositionInfo Copy;
    if (vLastStamp.VKTTakeNewerPosition(pRecord, &Copy)) {
        VKTShowPlayPosition(Copy);
    }
}

void VKTElapsedTimeChildDialog::VKTShowPlayPosition(const VKT_PlayPositionInfo& position) {
    VKT_ROUTINE_INFO();
    vSlider.SetPos(position.TimerTicksFromStart);
    // The comparison has to come before ShownBarN is updated. Positions within one bar move the
    // slider but leave the edit text alone, which avoids rewriting it on every broadcast.
    const bool BarChanged = position.BarN != ShownBarN;
    if (BarChanged) {
        ShownBarN = position.BarN;
    }
    // Set even when the bar is unchanged, because the spinner moves by itself on a click and may
    // stand on a bar the document did not accept.
    vSpinner.SetPos32(position.BarN);
    if (BarChanged) {
        UpdateData(false);
    }
}
