/*
 * Turns a key into one of the radio buttons and back by arithmetic on the button ids. This relies
 * on the ids of each group running without a gap from 7 sharps to 7 flats, with C major or A minor
 * in the middle.
 */
#include "dialogs/VKTKeySignatureDialog.h"

#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTDialogIds.h"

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
    // Flats count as negative sharps, and more sharps mean a lower id: 2 sharps in major lie two
    // below C major, 3 flats (-3) three above it.
    const int Selected = info.Nsharps >= -7 && info.Nsharps <= 7
                             ? (info.minor ? kIdcKeySignatureAMinor : kIdcKeySignatureCMajor) - info.Nsharps
                             : 0;
    // 0 lies outside the range: no button is selected.
    CheckRadioButton(kIdcKeySignatureFirstMajor, kIdcKeySignatureLastMinor, Selected);
}

bool VKTKeySignatureDialog::VKTPlaceInitialFocus() {
    VKT_ROUTINE_INFO();
    const int Checked = GetCheckedRadioButton(kIdcKeySignatureFirstMajor, kIdcKeySignatureLastMinor);
    // The checked button is 0 when the record's key has no button; the focus then goes to the
    // first major one.
    GotoDlgCtrl(GetDlgItem(Checked != 0 ? Checked : kIdcKeySignatureFirstMajor));
    return false;
}

bool VKTKeySignatureDialog::VKTAcceptValues() {
    VKT_ROUTINE_INFO();
    const int id = GetCheckedRadioButton(kIdcKeySignatureFirstMajor, kIdcKeySignatureLastMinor);
    // The reverse of VKTShowRecord: an id two above C major gives -2, two flats. An id of 0 falls
    // into neither range.
    if (id >= kIdcKeySignatureFirstMajor && id <= kIdcKeySignatureLastMajor) {
        pVKTKeySignature->basic_info.minor = false;
        pVKTKeySignature->basic_info.Nsharps = kIdcKeySignatureCMajor - id;
    } else if (id >= kIdcKeySignatureFirstMinor && id <= kIdcKeySignatureLastMinor) {
        pVKTKeySignature->basic_info.minor = true;
        pVKTKeySignature->basic_info.Nsharps = kIdcKeySignatureAMinor - id;
    }
    return true;
}
