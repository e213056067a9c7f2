/*
 * Shows the relative tempo and asks the document to change it. Moving the slider only posts a
 * request and leaves the label alone; the new value comes back through VKT_SetRelativeTempo. That
 * method and VKT_SetBeingPlayedAt_UsPerQn each store one factor and rebuild the label from both,
 * so they may be called in either order. OnInitDialog fetches the starting values from the
 * document.
 */
#include "dialogs/VKT_MixerView_Tempo_ChildDialog.h"

#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTDialogIds.h"

#include "platform/core/String.h"
#include "platform/windows/DataExchange.h"

#include <cstdint>

namespace {
constexpr int kMinPercent = 20;
constexpr int kMaxPercent = 300;
constexpr int kNormalPercent = 100;
constexpr int kUsPerMinute = 60000000;
} // namespace

VKT_MixerView_Tempo_ChildDialog::VKT_MixerView_Tempo_ChildDialog(VKTVeltrinoDoc* pDoc)
    : vSlider(kNormalPercent), pVKTVeltrinoDoc(pDoc) {
    VKT_ROUTINE_INFO();
    vktcheck(pDoc != nullptr);
}

VKT_MixerView_Tempo_ChildDialog::~VKT_MixerView_Tempo_ChildDialog() {
    VKT_ROUTINE_INFO();
}

plat::UINT VKT_MixerView_Tempo_ChildDialog::VKTGetDialogID() {
    VKT_ROUTINE_INFO();
    return kIddMixerTempo;
}

void VKT_MixerView_Tempo_ChildDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::DoDataExchange(pDX);
    plat::DDX_Control(pDX, kIdcMixerTempoSlider, vSlider);
    plat::DDX_Text(pDX, kIdcMixerTempoLabel, Label);
}

bool VKT_MixerView_Tempo_ChildDialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::OnInitDialog();
    vSlider.SetRange(kMinPercent, kMaxPercent);
    // The document answers by writing through these addresses, so the request has to be sent, not
    // posted: a posted one could be handled after this local is gone. File_UsPerQn is only
    // checked, not shown.
    int File_UsPerQn = 0;
    pVKTVeltrinoDoc->VKT_SendMessage(VKT_BEINGPLAYEDAT_USPERQN_GETNOW_UP,
                                     reinterpret_cast<plat::WPARAM>(&BeingPlayedAt_UsPerQn),
                                     reinterpret_cast<plat::LPARAM>(&File_UsPerQn));
    vktcheck(BeingPlayedAt_UsPerQn != 0);
    vktcheck(File_UsPerQn != 0);
    int Percent = kNormalPercent;
    pVKTVeltrinoDoc->VKT_SendMessage(VKT_RELATIVETEMPOSETTING_GETNOW_UP,
                                     reinterpret_cast<plat::WPARAM>(&Percent), 0);
    VKT_SetRelativeTempo(Percent);
    return true;
}

bool VKT_MixerView_Tempo_ChildDialog::OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                                plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    if (message == VKT_SCROLL) {
        OnVKT_SCROLL(wParam, lParam);
        *pResult = 0;
        return true;
    }
    return VKTGenericChildDialog::OnMessage(message, wParam, lParam, pResult);
}

void VKT_MixerView_Tempo_ChildDialog::OnVKT_SCROLL(plat::WPARAM wParam, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    pVKTVeltrinoDoc->VKT_PostMessage(
        VKT_RELATIVETEMPOSETTING_UP,
        static_cast<plat::WPARAM>(static_cast<std::uint32_t>(VKT_ScrollPosition(wParam))), 0);
}

void VKT_MixerView_Tempo_ChildDialog::VKT_SetRelativeTempo(int RelativeTempoSetting) {
    VKT_ROUTINE_INFO();
    vSlider.SetPos(RelativeTempoSetting);
    // Stored from the argument and not read back from the slider, so a setting of 350 leaves the
    // thumb at 300 while the label says 350%.
    RelativeTempo = RelativeTempoSetting;
    VKT_ShowTempoSettings();
}

void VKT_MixerView_Tempo_ChildDialog::VKT_SetBeingPlayedAt_UsPerQn(int BeingPlayedAt_UsPerQn_) {
    VKT_ROUTINE_INFO();
    vktcheck(BeingPlayedAt_UsPerQn_ != 0);
    BeingPlayedAt_UsPerQn = BeingPlayedAt_UsPerQn_;
    VKT_ShowTempoSettings();
}

void VKT_MixerView_Tempo_ChildDialog::VKT_ShowTempoSettings() {
    VKT_ROUTINE_INFO();
    vktcheck(BeingPlayedAt_UsPerQn != 0);
    // Whole-number division drops the fraction at both steps: 500000 gives 120, which at 150
    // percent shows "Tempo 180 150%"; 700000 gives 85, which at 50 percent shows 42. The product
    // is formed before dividing by 100, because 50 / 100 alone would be 0.
    const int qn_per_minute = kUsPerMinute / BeingPlayedAt_UsPerQn;
    Label = plat::StringPrintf("Tempo %i %i%%", qn_per_minute * RelativeTempo / 100, RelativeTempo);
    // The setters may be called before the window exists. Label is then still brought up to date,
    // and a later data exchange carries it to the control.
    if (IsWindow()) {
        UpdateData(false);
    }
}
