/*
 * Splits a note record into the dialog's fields and joins them again on OK. VKTShowRecord takes
 * the status byte and the pitch apart, DoDataExchange joins octave and note into VKTPitch and
 * checks it, and VKTAcceptValues writes the record. The check comes first, so a refused note
 * leaves the record untouched.
 */
#include "dialogs/VKTNoteOnOffDialog.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "midi/MidiNames.h"
#include "resources/VKTDialogIds.h"

#include "platform/windows/DataExchange.h"

VKTNoteOnOffDialog::VKTNoteOnOffDialog(VKTNoteOnOffDialog_Info* pInfo, VKTVeltrinoDoc* pDocument,
                                       plat::Wnd* pParent)
    : VKTEventEditorDialog(kIddNoteOnOff, &pInfo->dtFromStartOfEvent, &pInfo->TimeInfoMode, pDocument,
                           pParent),
      pVKTInfo(pInfo) {
    VKT_ROUTINE_INFO();
}

VKTNoteOnOffDialog::~VKTNoteOnOffDialog() {
    VKT_ROUTINE_INFO();
}

void VKTNoteOnOffDialog::VKTShowRecord() {
    VKT_ROUTINE_INFO();
    const int StatusByte = pVKTInfo->StatusByte;
    // The upper half of the byte tells on from off, the lower half is the channel: 0x93 gives 1, a
    // note on, and channel index 3.
    VKTNoteOn = (((StatusByte - 0x80) & 0xF0) >> 4) == 1 ? 1 : 0;
    VKTChannelIndex = StatusByte & 0x0F;
    // Pitch 61 is note 1 in octave entry 5, as 5 * 12 + 1 = 61.
    VKTNoteIndex = pVKTInfo->Pitch % 12;
    VKTOctaveIndex = pVKTInfo->Pitch / 12;
    VKTVelocity = pVKTInfo->Velocity;
}

void VKTNoteOnOffDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKTEventEditorDialog::DoDataExchange(pDX);
    plat::DDX_Check(pDX, kIdcNoteOnOffNoteOn, VKTNoteOn);
    plat::DDX_CBIndex(pDX, kIdcNoteOnOffChannel, VKTChannelIndex);
    plat::DDX_CBIndex(pDX, kIdcNoteOnOffNote, VKTNoteIndex);
    plat::DDX_CBIndex(pDX, kIdcNoteOnOffOctave, VKTOctaveIndex);
    plat::DDX_Text(pDX, kIdcNoteOnOffVelocity, VKTVelocity);
    plat::DDV_MinMaxUInt(pDX, VKTVelocity, 0, 127);
    if (pDX->m_bSaveAndValidate) {
        // The top octave is only partly allowed: entry 10 with note 7 gives 127, while note 8
        // gives 128 and is refused.
        VKTPitch = VKTOctaveIndex * 12 + VKTNoteIndex % 12;
        // A list with no entry chosen (a record's key above the lists) counts as outside the range.
        if (VKTOctaveIndex < 0 || VKTNoteIndex < 0 || VKTPitch > 127) {
            pDX->PrepareCtrl(kIdcNoteOnOffOctave);
            plat::DataExchangeMessage(pDX, "Permitted note range is C-2 to G8.");
            pDX->Fail();
        }
    }
}

bool VKTNoteOnOffDialog::VKTAcceptValues() {
    VKT_ROUTINE_INFO();
    vktcheck(VKTChannelIndex >= 0 && VKTChannelIndex < 16);
    pVKTInfo->Pitch = static_cast<unsigned char>(VKTPitch);
    // The list counts channels from 0, the status byte function from 1.
    pVKTInfo->StatusByte = VKT_NoteOnOffStatusByte(VKTNoteOn != 0, VKTChannelIndex + 1);
    pVKTInfo->Velocity = static_cast<unsigned char>(VKTVelocity & 0xFF);
    return true;
}
