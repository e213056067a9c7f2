#include "dialogs/VKTKeySignatureDialog.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTDialogIds.h"

#include "platform/windows/Button.h"

VKTKeySignatureDialog::VKTKeySignatureDialog(VKT_key_signature* pKeySignature, VKTVeltrinoDoc* pDocument,
                                             plat::Wnd* pParent)
    : VKTEventEditorDialog(kIddKeySignature, &pKeySignature->time_info.dt_from_start, nullptr, pDocument,
                           pParent),
      pVKTKeySignature(pKeySignature) {
    VKT_ROUTINE_INFO();
}

VKTKeySignatureDialog::~VKTKeySignatureDialog() {
    VKT_ROUTINE_INFO();
}

void VKTKeySignatureDialog::VKTShowRecord() {
    VKT_ROUTINE_INFO();
    const VKT_key_signature_basic_info& info = pVKTKeySignature->basic_info;
    const int Selected = info.Nsharps >= -7 && info.Nsharps <= 7
                             ? (info.minor ? kIdcKeySignatureAMinor : kIdcKeySignatureCMajor) - info.Nsharps
                             : 0;
    for (int id = kIdcKeySignatureFirstMajor; id <= kIdcKeySignatureLastMinor; ++id) {
        auto* pButton = dynamic_cast<plat::Button*>(GetDlgItem(id));
        vktcheck(pButton != nullptr);
        pButton->SetCheck(id == Selected ? plat::BST_CHECKED : plat::BST_UNCHECKED);
    }
}

bool VKTKeySignatureDialog::VKTPlaceInitialFocus() {
    VKT_ROUTINE_INFO();
    const int Checked = VKTGetCheckedKeyButton();
    GotoDlgCtrl(GetDlgItem(Checked != 0 ? Checked : kIdcKeySignatureFirstMajor));
    return false;
}

int VKTKeySignatureDialog::VKTGetCheckedKeyButton() const {
    VKT_ROUTINE_INFO();
    for (int id = kIdcKeySignatureFirstMajor; id <= kIdcKeySignatureLastMinor; ++id) {
        const auto* pButton = dynamic_cast<const plat::Button*>(GetDlgItem(id));
        if (pButton != nullptr && pButton->GetCheck() == plat::BST_CHECKED) {
            return id;
        }
    }
    return 0;
}

bool VKTKeySignatureDialog::VKTAcceptValues() {
    VKT_ROUTINE_INFO();
    const int id = VKTGetCheckedKeyButton();
    if (id >= kIdcKeySignatureFirstMajor && id <= kIdcKeySignatureLastMajor) {
        pVKTKeySignature->basic_info.minor = false;
        pVKTKeySignature->basic_info.Nsharps = kIdcKeySignatureCMajor - id;
    } else if (id >= kIdcKeySignatureFirstMinor && id <= kIdcKeySignatureLastMinor) {
        pVKTKeySignature->basic_info.minor = true;
        pVKTKeySignature->basic_info.Nsharps = kIdcKeySignatureAMinor - id;
    }
    return true;
}
