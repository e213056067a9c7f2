// The track event list's Modify: the dispatch of the event read at a line and the modifier of each
// kind, which asks the user in the event's editor and hands the answer to the document. Every
// byte is read through the caller's cursor, quiet and bounded by the track's chunk, so a damaged
// event is refused ("Failed to modify Midi event") and never read past its chunk.
#include "app/VKTEventEditors.h"
#include "app/VKTMidiInfoView.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTException.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKTWarning.h"
#include "midi/MidiConstants.h"
#include "midi/MidiFile.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace {

constexpr const char* kFailedToModify = "Failed to modify Midi event";
constexpr int kLastControllerWithEditor = 0x5F;
// The end of track may be moved up to one dt before this bar.
constexpr int kBarAfterLatestEndOfTrack = 10000;
// The time editor's modes.
constexpr int kModeMoveEvent = 0;
// Mode value 1 has no constant and no case in the note modifier, so it ends in that switch's
// default.
constexpr int kModeInsertOrRemoveTime = 2;

// Moves the caller's cursor on by one byte. No end check is made here: a read past the chunk is
// left to the exception that VKTMaybeModifyEvent catches.
unsigned char ReadByte(VKTData* pVKTData) {
    unsigned char b = 0;
    pVKTData->VKT_ReadBytes(&b, 1);
    return b;
}

// The bytes a length read from the file claims, when the chunk holds them.
bool ReadCounted(VKTData* pVKTData, unsigned int length, std::vector<unsigned char>* pBytes) {
    // The bytes left from the cursor to the end of the chunk. With size 100 and offset 96 the room
    // is 4, so a length of 4 passes and 5 is refused. The negative test must come before the cast:
    // a negative room turned into an unsigned number would be huge and let almost every length
    // through.
    const int room = pVKTData->VKT_GetSize() - pVKTData->VKT_GetOffset();
    if (room < 0 || length > static_cast<unsigned int>(room)) {
        return false;
    }
    // The buffer grows only after the length has passed the room test, so a damaged length of many
    // megabytes allocates nothing. On a refusal neither the cursor nor the buffer has changed.
    pBytes->resize(length);
    // A zero length is valid and gives an empty buffer. The read is left out because data() of an
    // empty vector may be null.
    if (length != 0) {
        pVKTData->VKT_ReadBytes(pBytes->data(), static_cast<int>(length));
    }
    return true;
}

} // namespace

// The cursor must stand on the delta time of the event at LineN, since both offsets handed to the
// modifiers are taken from it on the way. RunningStatus matters only when the event has no status
// byte of its own. The function reads just enough to choose a modifier; a channel event's second
// data byte is left for the modifier to read.
void VKTMidiInfoView::VKTMaybeModifyEvent(VKTData* pVKTData, int TrackN, int LineN, int dtFromStartOfEvent,
                                          unsigned char RunningStatus) {
    VKT_ROUTINE_INFO();
    // False leads to the single warning at the end. A modifier that returns nothing gives its own
    // warning when it refuses, and edited stays true, so the user is not told twice.
    bool edited = true;
    try {
        const int OffsetInFileOfdtOfEvent = pVKTData->VKT_GetOffset();
        unsigned int dt = 0;
        // The value of dt is not used; reading it moves the cursor to the event's first byte,
        // wherever the variable-length number ends.
        VKT_ReadVarLen(pVKTData, &dt);
        const int OffsetInFileOfEvent = pVKTData->VKT_GetOffset();
        const unsigned char first = ReadByte(pVKTData);
        unsigned char status = first;
        if (first < 0x80) {
            // A data byte: the event runs under the status in force at its line.
            status = RunningStatus;
            // Steps back so that the byte is read again as the first data byte. For the bytes 3C
            // 40 under status 0x90, first is 0x3C, status becomes 0x90, and the next read returns
            // 0x3C as the pitch. Without this step 0x40 would be taken for the pitch.
            pVKTData->VKT_SetOffset(OffsetInFileOfEvent);
        }
        if (status >= 0x80 && status <= 0xEF) {
            const unsigned char FirstDataByte = ReadByte(pVKTData);
            // Data bytes have the top bit clear, so a value from 0x80 up here means a damaged
            // event, and no editor opens for it.
            if (FirstDataByte >= 0x80) {
                edited = false;
            } else {
                // The mask drops the channel: 0x93 gives 0x90 and goes to the note modifier. The
                // modifiers receive the full status and take the channel from there.
                switch (status & 0xF0) {
                case 0x80:
                case 0x90:
                    VKTMaybeModifyNoteOnOffEvent(OffsetInFileOfdtOfEvent, OffsetInFileOfEvent, pVKTData,
                                                 FirstDataByte, status, dtFromStartOfEvent);
                    break;
                case 0xB0:
                    // Controllers 0x00 to 0x5F go to the editor. From 0x60 up the event is refused
                    // before its value byte is read.
                    if (FirstDataByte <= kLastControllerWithEditor) {
                        VKTMaybeModifyControlChangeEvent(OffsetInFileOfdtOfEvent, OffsetInFileOfEvent,
                                                         pVKTData, FirstDataByte, status, dtFromStartOfEvent);
                    } else {
                        edited = false;
                    }
                    break;
                case 0xC0:
                    VKTMaybeModifyProgramChangeEvent(OffsetInFileOfdtOfEvent, OffsetInFileOfEvent, pVKTData,
                                                     FirstDataByte, status, dtFromStartOfEvent);
                    break;
                // Statuses 0xA0, 0xD0 and 0xE0 land here, as they have no modifier.
                default:
                    edited = false;
                    break;
                }
            }
        } else if (status == 0xF0) {
            unsigned int length = 0;
            VKT_ReadVarLen(pVKTData, &length);
            // The same room test as in ReadCounted, but without reading: the sysex modifier reads
            // the payload itself, so the cursor has to stay on its first byte. The test also keeps
            // the cast of length to int in range.
            const int room = pVKTData->VKT_GetSize() - pVKTData->VKT_GetOffset();
            if (room < 0 || length > static_cast<unsigned int>(room)) {
                edited = false;
            } else {
                VKTMaybeModifySysexEvent(OffsetInFileOfdtOfEvent, OffsetInFileOfEvent, pVKTData, TrackN,
                                         LineN, dtFromStartOfEvent, static_cast<int>(length));
            }
        } else if (status == 0xFF) {
            const unsigned char type = ReadByte(pVKTData);
            unsigned int length = 0;
            VKT_ReadVarLen(pVKTData, &length);
            std::vector<unsigned char> bytes;
            // The payload is read before the type is looked at, so a meta event whose length runs
            // past the chunk is refused whatever its type. The modifiers get the bytes from this
            // buffer, which lives until the branch ends, and need no cursor.
            if (!ReadCounted(pVKTData, length, &bytes)) {
                edited = false;
            } else if (type == kMetaTrackName) {
                VKTMaybeModifySequenceOrTrackNameEvent(OffsetInFileOfdtOfEvent, OffsetInFileOfEvent, pVKTData,
                                                       TrackN, LineN, dtFromStartOfEvent, bytes.data(),
                                                       static_cast<int>(bytes.size()));
            } else if (type == kMetaEndOfTrack) {
                edited = VKTMaybeModifyEndOfTrackEvent(OffsetInFileOfdtOfEvent, OffsetInFileOfEvent, pVKTData,
                                                       TrackN, LineN, dtFromStartOfEvent,
                                                       static_cast<int>(bytes.size()));
            } else if (type == kMetaKeySignature) {
                // Another length gets no editor and no word.
                if (bytes.size() == 2) {
                    // The first byte is signed: 0xFD arrives as -3, not 253. The second is passed
                    // as it stands.
                    VKTMaybeModifyKeySignatureEvent(OffsetInFileOfEvent, pVKTData,
                                                    static_cast<signed char>(bytes[0]), bytes[1]);
                }
            } else if (type == kMetaText) {
                VKTMaybeModifyTextEvent();
            } else {
                edited = false;
            }
        } else {
            // F7, the single system bytes, and a data byte with no status in force.
            edited = false;
        }
    } catch (const VKTException& e) {
        // Only running out of chunk counts as a damaged event. Other exceptions go on to the
        // caller, so a failure in the document or an editor is not reported as bad MIDI data.
        if (e.VKT_GetCode() != VKTException::VKT_ReadPastEnd) {
            throw;
        }
        edited = false;
    }
    if (!edited) {
        VKT_Warning("%s", kFailedToModify);
    }
}

void VKTMidiInfoView::VKTMaybeModifyNoteOnOffEvent(int OffsetInFileOfdtOfEvent, int OffsetInFileOfEvent,
                                                   VKTData* pVKTData, unsigned char FirstDataByte,
                                                   unsigned char StatusByte, int dtFromStartOfEvent) {
    VKT_ROUTINE_INFO();
    // The second data byte is read and checked before the feature test, so a damaged note is
    // reported even when editing is not enabled.
    const unsigned char velocity = ReadByte(pVKTData);
    if (velocity >= 0x80) {
        VKT_Warning("%s", kFailedToModify);
        return;
    }
    if (!VKTFeaturesEnabled()) {
        return;
    }
    // Must be taken after the velocity has been read: only then does the cursor stand just behind
    // the event, the end offset that VKTModifyNoteOnOffEvent is given.
    const int OffsetInFileAfterEvent = pVKTData->VKT_GetOffset();
    // The record carries values both ways: it starts with the note's present values, and after an
    // accepted editor it holds the user's answers. The parameters keep the old values for
    // comparison.
    VKTNoteOnOffDialog_Info vInfo(dtFromStartOfEvent, FirstDataByte, StatusByte, velocity);
    if (!VKTRunEventEditor(&vInfo, pVKTVeltrinoDoc)) {
        return;
    }
    // With the time unchanged, the mode is not consulted and only the three bytes of the note go
    // to the document.
    if (vInfo.dtFromStartOfEvent == dtFromStartOfEvent) {
        pVKTVeltrinoDoc->VKTUpdateDataFor_NoteOnOff(OffsetInFileOfEvent, vInfo.Pitch, vInfo.StatusByte,
                                                    vInfo.Velocity);
        return;
    }
    switch (vInfo.TimeInfoMode) {
    case kModeMoveEvent:
        pVKTVeltrinoDoc->VKTModifyNoteOnOffEvent(OffsetInFileOfdtOfEvent, OffsetInFileOfEvent, DocTrackN,
                                                 dtFromStartOfEvent, OffsetInFileAfterEvent, vInfo.Pitch,
                                                 vInfo.StatusByte, vInfo.Velocity, vInfo.dtFromStartOfEvent);
        break;
    case kModeInsertOrRemoveTime: {
        // The note's new values and the time as one change: a refused time gives up both.
        VKT_ChangesInfo vVKT_ChangesInfo(pVKTVeltrinoDoc, VKTCHANGETYPE_None);
        // The note is updated first, while its offset still describes the unshifted track. The ||
        // stops at the first refusal, so the time is not touched when the note's values were
        // refused, and either refusal gives up the whole change.
        if (!pVKTVeltrinoDoc->VKTUpdateDataFor_NoteOnOff(OffsetInFileOfEvent, vInfo.Pitch, vInfo.StatusByte,
                                                         vInfo.Velocity) ||
            !pVKTVeltrinoDoc->VKTAdjustdts(dtFromStartOfEvent, vInfo.dtFromStartOfEvent)) {
            pVKTVeltrinoDoc->VKTGetChangesInfo()->VKTGiveUpTheChange();
        }
        break;
    }
    default:
        VKT_Warning("NYI");
        break;
    }
}

void VKTMidiInfoView::VKTMaybeModifyControlChangeEvent(int, int OffsetInFileOfEvent, VKTData* pVKTData,
                                                       unsigned char FirstDataByte, unsigned char StatusByte,
                                                       int dtFromStartOfEvent) {
    VKT_ROUTINE_INFO();
    const unsigned char value = ReadByte(pVKTData);
    if (value >= 0x80) {
        VKT_Warning("%s", kFailedToModify);
        return;
    }
    if (!VKTFeaturesEnabled()) {
        return;
    }
    // From the status in force and the bytes read: under running status the event's first byte is
    // its controller, not a status.
    VKT_ControlChange_Dialog_Info vInfo(dtFromStartOfEvent);
    // The low four bits are the channel counted from 0: status 0xB3 gives channel 3.
    vInfo.ChannelN0Based = StatusByte & 0x0F;
    vInfo.ControllerN = FirstDataByte;
    vInfo.Value = value;
    if (!VKTRunEventEditor(&vInfo, pVKTVeltrinoDoc)) {
        return;
    }
    if (vInfo.dtFromStartOfEvent != dtFromStartOfEvent) {
        VKT_Warning("NYI");
        return;
    }
    // Reached only with an accepted editor and an unchanged time. The offset is that of the
    // event's first byte, which under running status is the controller.
    pVKTVeltrinoDoc->VKTUpdateDataFor_ControlChangeEvent(OffsetInFileOfEvent, vInfo.ChannelN0Based,
                                                         vInfo.ControllerN, vInfo.Value);
}

// The cursor is not needed: a program change has a single data byte, and the dispatcher has
// already read and checked it.
void VKTMidiInfoView::VKTMaybeModifyProgramChangeEvent(int, int OffsetInFileOfEvent, VKTData*,
                                                       unsigned char FirstDataByte, unsigned char StatusByte,
                                                       int dtFromStartOfEvent) {
    VKT_ROUTINE_INFO();
    if (!VKTFeaturesEnabled()) {
        return;
    }
    VKT_ProgramChange_Dialog_Info vInfo(dtFromStartOfEvent, FirstDataByte, StatusByte);
    if (!VKTRunEventEditor(&vInfo, pVKTVeltrinoDoc)) {
        return;
    }
    if (vInfo.dtFromStartOfEvent != dtFromStartOfEvent) {
        VKT_Warning("NYI");
        return;
    }
    pVKTVeltrinoDoc->VKTUpdateDataFor_ProgramChangeEvent(OffsetInFileOfEvent, vInfo.ChannelN0Based,
                                                         vInfo.InstrumentN);
}

void VKTMidiInfoView::VKTMaybeModifySysexEvent(int, int, VKTData* pVKTData, int, int, int dtFromStartOfEvent,
                                               int length) {
    VKT_ROUTINE_INFO();
    if (!VKTFeaturesEnabled()) {
        // Leaves the cursor behind the payload, where reading it would have left it.
        pVKTData->VKT_Skip(length);
        return;
    }
    std::vector<unsigned char> bytes;
    // The dispatcher has already compared length with the room left, so a false here means a
    // broken precondition, not a damaged file.
    vktcheck(ReadCounted(pVKTData, static_cast<unsigned int>(length), &bytes));
    VKT_SysexEvent_Dialog_Info vInfo(dtFromStartOfEvent, length, bytes.data());
    if (VKTRunEventEditor(&vInfo, pVKTVeltrinoDoc)) {
        VKT_Warning("NYI");
    }
}

void VKTMidiInfoView::VKTMaybeModifySequenceOrTrackNameEvent(int, int, VKTData*, int TrackN, int LineN,
                                                             int dtFromStartOfEvent,
                                                             const unsigned char* pText, int length) {
    VKT_ROUTINE_INFO();
    if (!VKTFeaturesEnabled()) {
        return;
    }
    // The name is built from pointer and length because the bytes in the file have no terminating
    // zero. The copy is kept unchanged beside the record, since the document is given both the old
    // and the new name.
    const plat::String OldName(reinterpret_cast<const char*>(pText), static_cast<std::size_t>(length));
    VKT_SequenceOrTrackName_Dialog_Info vInfo(dtFromStartOfEvent, OldName);
    if (!VKTRunEventEditor(&vInfo, pVKTVeltrinoDoc)) {
        return;
    }
    if (vInfo.dtFromStartOfEvent != dtFromStartOfEvent) {
        VKT_Warning("NYI");
        return;
    }
    pVKTVeltrinoDoc->VKT_ModifySequenceOrTrackNameEvent(OldName, vInfo.SequenceOrTrackName, TrackN, LineN);
}

// Gives the last time the end of track may take: one dt before bar 10000 starts. It finds the good
// time signature whose bars include that bar and counts whole bars from its start. With first_barN
// 1, start 0, 480 dts per beat and 4 beats, that is 9999 * 1920 - 1 = 19198079.
int VKTMidiInfoView::VKTLatestEndOfTrack(int Earliest) const {
    VKT_ROUTINE_INFO();
    // In 64 bits: long bars put bar 10000 far past what an int holds (255/1 at division 32767 is
    // about 3.3E+11 dts).
    std::int64_t latest = static_cast<std::int64_t>(INT_MAX) - 1;
    const VKTVArray<VKT_time_signature>& list = *pVKTVeltrinoDoc->VKTGet_varray_time_signature();
    for (int i = 0; i < list.GetNUsed(); ++i) {
        const VKT_time_signature& ts = *list.GetAt(i);
        // When no good signature covers the bar, the limit stays at INT_MAX - 1.
        if (ts.IsGood && ts.duration_info.first_barN <= kBarAfterLatestEndOfTrack &&
            kBarAfterLatestEndOfTrack <= ts.duration_info.last_barN) {
            const std::int64_t bars = kBarAfterLatestEndOfTrack - ts.duration_info.first_barN;
            const std::int64_t bar = static_cast<std::int64_t>(ts.dt_per_beat) * ts.basic_info.n;
            latest = std::min(latest, ts.time_info.dt_from_start + bars * bar - 1);
            break;
        }
    }
    // Never below Earliest, so the time dialog does not get a range whose end lies before its
    // start. Both values fit an int by now, which makes the cast exact.
    return static_cast<int>(std::max<std::int64_t>(latest, Earliest));
}

bool VKTMidiInfoView::VKTMaybeModifyEndOfTrackEvent(int OffsetInFileOfdtOfEvent, int OffsetInFileOfEvent,
                                                    VKTData*, int TrackN, int LineN, int dtFromStartOfEvent,
                                                    int) {
    VKT_ROUTINE_INFO();
    if (!VKTFeaturesEnabled()) {
        return false;
    }
    int Earliest = 0;
    if (LineN > 0) {
        VKTData cursor;
        VKTTrackListingState state;
        if (!VKTTrackListingWalk::VKTFindEvent(pVKTVeltrinoDoc, TrackN, this, LineN - 1, &cursor, &state,
                                               &Earliest)) {
            return false;
        }
    }
    int dtFromStart = dtFromStartOfEvent;
    if (!VKTRunTimeDialog(&dtFromStart, pVKTVeltrinoDoc, Earliest, VKTLatestEndOfTrack(Earliest))) {
        return false;
    }
    // An accepted but unchanged time is a success that makes no change in the document.
    if (dtFromStart != dtFromStartOfEvent) {
        pVKTVeltrinoDoc->VKT_ModifyDtFromStartOfEvent(TrackN, OffsetInFileOfdtOfEvent, OffsetInFileOfEvent,
                                                      dtFromStartOfEvent, dtFromStart);
    }
    return true;
}

void VKTMidiInfoView::VKTMaybeModifyKeySignatureEvent(int, VKTData*, int, int) {
    VKT_ROUTINE_INFO();
    VKT_Warning("NYI");
}

void VKTMidiInfoView::VKTMaybeModifyTextEvent() {
    VKT_ROUTINE_INFO();
    VKT_Warning("NYI");
}
