/*
 * Edits the numerator and denominator of a time-signature record, while the base class is given
 * the address of the record's time. VKTShowRecord copies the record into two fields,
 * DoDataExchange moves these to and from the controls and checks them, and VKTAcceptValues writes
 * them back, so the record's fraction stays unchanged until then.
 */
#include "dialogs/VKTTimeSignatureDialog.h"

#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTDialogIds.h"

#include "platform/windows/DataExchange.h"

VKTTimeSignatureDialog::VKTTimeSignatureDialog(VKT_time_signature* pTimeSignature, VKTVeltrinoDoc* pDocument,
                                               plat::Wnd* pParent)
    : VKTEventEditorDialog(kIddTimeSignature, &pTimeSignature->time_info.dt_from_start, nullptr, pDocument,
                           pParent),
      pVKTTimeSignature(pTimeSignature) {
    VKT_ROUTINE_INFO();
}

VKTTimeSignatureDialog::~VKTTimeSignatureDialog() {
    VKT_ROUTINE_INFO();
}

void VKTTimeSignatureDialog::VKTShowRecord() {
    VKT_ROUTINE_INFO();
    VKTNumerator = pVKTTimeSignature->basic_info.n;
    VKTDenominator = pVKTTimeSignature->basic_info.d;
}

void VKTTimeSignatureDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKTEventEditorDialog::DoDataExchange(pDX);
    // The denominator is checked first.
    plat::DDX_Text(pDX, kIdcTimeSignatureDenominator, VKTDenominator);
    plat::DDV_MinMaxInt(pDX, VKTDenominator, 1, 64);
    plat::DDX_Text(pDX, kIdcTimeSignatureNumerator, VKTNumerator);
    plat::DDV_MinMaxInt(pDX, VKTNumerator, 1, 255);
    if (pDX->m_bSaveAndValidate) {
        int d = VKTDenominator;
        // 8 halves down to 1 and passes; 12 stops at 3 and is refused. The loop would not end for
        // 0, so it relies on the range check above.
        while (d % 2 == 0) {
            d /= 2;
        }
        if (d != 1) {
            // Names the control first, so that Fail knows which one to return the user to.
            pDX->PrepareEditCtrl(kIdcTimeSignatureDenominator);
            plat::DataExchangeMessage(pDX, "Please enter a power of 2.");
            pDX->Fail();
        }
    }
}

bool VKTTimeSignatureDialog::VKTAcceptValues() {
    VKT_ROUTINE_INFO();
    pVKTTimeSignature->basic_info.n = VKTNumerator;
    pVKTTimeSignature->basic_info.d = VKTDenominator;
    return true;
}
