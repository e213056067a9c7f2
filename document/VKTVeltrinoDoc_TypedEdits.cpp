// The typed edits: time-map events, program and control changes, notes and velocities, sysex and
// names, each built as bytes and handed to the byte-level engine under its change type.
#include "document/VKTEditLimits.h"
#include "document/VKTVeltrinoDoc.h"
#include "playback/VKTVeltrinoThread.h"
#include "playback/VKT_ChannelsController.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "midi/MidiConstants.h"
#include "midi/MidiFile.h"

#include <climits>
#include <vector>

namespace {

// A channel status byte holds the kind in its high four bits and the zero-based channel in its low
// four. Adding channel 9 to 0xC0 gives 0xC9, so the channel must be in range or the sum would
// spill into the kind.
constexpr unsigned char PROGRAMCHANGE = 0xC0;
constexpr unsigned char CONTROLCHANGE = 0xB0;

// Clearing the lowest set bit leaves zero only when there was just one: 8 & 7 is 0, but 6 & 5 is
// 4. The test for n > 0 comes first because 0 would otherwise pass.
bool IsPowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

} // namespace

// Guards the in-place updates. It confirms that the recorded offset still has a meta event of the
// expected type and length and that the whole event lies inside the data block. Without it, an
// update could overwrite bytes that belong to something else.
bool VKTVeltrinoDoc::VKTIsStandardTimeMapEvent(const VKT_time_info& time_info, unsigned char Type,
                                               int Length) const {
    VKT_ROUTINE_INFO();
    // Held in 64 bits so that adding the three header bytes and the length cannot overflow. A key
    // signature at offset 100 has two data bytes and needs a block of at least 105 bytes.
    const std::int64_t at = time_info.OffsetInFile;
    if (time_info.DocTrackN < 0 || at <= 0 || at + 3 + Length > vVKTDataBlock.GetNBytes()) {
        return false;
    }
    const unsigned char* p = vVKTDataBlock.GetData() + at;
    // The length must be written as the single expected byte. A longer variable-length spelling of
    // the same number, such as 0x80 0x02 for 2, is not accepted, because the data would then start
    // at another offset.
    return p[0] == 0xFF && p[1] == Type && p[2] == Length;
}

// ---- key signatures ----

bool VKTVeltrinoDoc::VKTInsertKeySignature(const VKT_key_signature& vkey_signature) {
    VKT_ROUTINE_INFO();
    // Negative counts are flats and positive ones sharps, so -3 is three flats. Seven either way
    // is the limit of the file format.
    if (vkey_signature.basic_info.Nsharps < -7 || vkey_signature.basic_info.Nsharps > 7) {
        return VKTRefuseChange(VKT_ReasonValueDoesNotFit);
    }
    // This struct is handed over as raw bytes with its sizeof as the length. Its layout must
    // therefore match the event in the file exactly, with no padding.
    VKTInMidiFile_KeySignature vVKTInMidiFile_KeySignature;
    vVKTInMidiFile_KeySignature.Sharps = static_cast<signed char>(vkey_signature.basic_info.Nsharps);
    vVKTInMidiFile_KeySignature.Minor = vkey_signature.basic_info.minor ? 1 : 0;
    return VKTInsertEventIntoData(VKTCHANGETYPE_KeySignature,
                                  reinterpret_cast<const unsigned char*>(&vVKTInMidiFile_KeySignature),
                                  sizeof vVKTInMidiFile_KeySignature, vkey_signature.time_info.dt_from_start,
                                  vkey_signature.time_info.DocTrackN);
}

bool VKTVeltrinoDoc::VKTDeleteKeySignature(const VKT_key_signature* pkey_signature) {
    VKT_ROUTINE_INFO();
    vktcheck(pkey_signature != nullptr && pkey_signature->time_info.DocTrackN >= 0);
    // Five bytes are the whole event without its delta time: 0xFF, the type, the length and two
    // data bytes. The time, track and offset must come from a record that matches the current
    // data.
    return VKTDeleteFromData(VKTCHANGETYPE_KeySignature, 5, pkey_signature->time_info.dt_from_start,
                             pkey_signature->time_info.DocTrackN, pkey_signature->time_info.OffsetInFile);
}

// Replaces the event by deleting the old one and inserting the new one at its own time and track,
// so the event may move. Use VKTUpdateDataForKeySignature when only the value changes.
bool VKTVeltrinoDoc::VKTModifyKeySignature(const VKT_key_signature* pOld, const VKT_key_signature& vNew) {
    VKT_ROUTINE_INFO();
    if (!VKTCanEdit()) {
        return false;
    }
    // VKTInsertKeySignature makes the same test, but by then the old event would be gone. Testing
    // here means a refused value leaves the data untouched.
    if (vNew.basic_info.Nsharps < -7 || vNew.basic_info.Nsharps > 7) {
        return VKTRefuseChange(VKT_ReasonValueDoesNotFit);
    }
    // This object lives until the method returns, so the delete and the insert fall within one
    // change. If the delete fails, && skips the insert.
    VKT_ChangesInfo vVKT_ChangesInfo(this, VKTCHANGETYPE_KeySignature);
    return VKTDeleteKeySignature(pOld) && VKTInsertKeySignature(vNew);
}

void VKTVeltrinoDoc::VKTSortKeySignatures() {
    VKT_ROUTINE_INFO();
    // Reorders only the list of records. The data block is not touched.
    varray_key_signature.Sort(VKT_Compare_key_signature);
}

// Overwrites the event where it stands, so its length, time and track stay as they are and no
// later offset moves. The record's offset must still be current.
bool VKTVeltrinoDoc::VKTUpdateDataForKeySignature(const VKT_key_signature& vkey_signature) {
    VKT_ROUTINE_INFO();
    if (!VKTCanEdit()) {
        return false;
    }
    if (!VKTIsStandardTimeMapEvent(vkey_signature.time_info, kMetaKeySignature, 2) ||
        vkey_signature.basic_info.Nsharps < -7 || vkey_signature.basic_info.Nsharps > 7) {
        return VKTRefuseChange(VKT_ReasonValueDoesNotFit);
    }
    // The change is opened only after the checks have passed, so a refused edit never starts one.
    VKT_ChangesInfo vVKT_ChangesInfo(this, VKTCHANGETYPE_KeySignature);
    // The image has to be kept before UpdateData writes, or it would already hold the new bytes.
    VKTKeepImageBeforeChange();
    vktcheck(vkey_signature.UpdateData(&vVKTDataBlock));
    return true;
}

// ---- tempi ----

bool VKTVeltrinoDoc::VKTInsertSetTempo(const VKT_set_tempo& vset_tempo) {
    VKT_ROUTINE_INFO();
    // Three bytes: 1 crotchet a minute (60,000,000) does not fit.
    if (vset_tempo.basic_info.UsPerQn < 1 || vset_tempo.basic_info.UsPerQn > 0xFFFFFF) {
        return VKTRefuseChange(VKT_ReasonValueDoesNotFit);
    }
    // The event stores the value in three bytes: 500000, which is 120 crotchets a minute, is 07 A1
    // 20. The largest value, 16777215, makes 4 crotchets a minute the slowest whole tempo that
    // fits.
    VKTInMidiFile_SetTempo vVKTInMidiFile_SetTempo;
    vVKTInMidiFile_SetTempo.SetTempo(vset_tempo.basic_info.UsPerQn);
    return VKTInsertEventIntoData(VKTCHANGETYPE_Tempo, vVKTInMidiFile_SetTempo.Bytes,
                                  sizeof vVKTInMidiFile_SetTempo, vset_tempo.time_info.dt_from_start,
                                  vset_tempo.time_info.DocTrackN);
}

bool VKTVeltrinoDoc::VKTDeleteSetTempo(const VKT_set_tempo* pset_tempo) {
    VKT_ROUTINE_INFO();
    vktcheck(pset_tempo != nullptr && pset_tempo->time_info.DocTrackN >= 0);
    // Six bytes: 0xFF, the type, the length and the three bytes of the tempo.
    return VKTDeleteFromData(VKTCHANGETYPE_Tempo, 6, pset_tempo->time_info.dt_from_start,
                             pset_tempo->time_info.DocTrackN, pset_tempo->time_info.OffsetInFile);
}

bool VKTVeltrinoDoc::VKTModifySetTempo(const VKT_set_tempo* pOld, const VKT_set_tempo& vNew) {
    VKT_ROUTINE_INFO();
    if (!VKTCanEdit()) {
        return false;
    }
    // Checked before the delete for the same reason as in VKTModifyKeySignature: a value the
    // insert would refuse must not cost the document its old tempo.
    if (vNew.basic_info.UsPerQn < 1 || vNew.basic_info.UsPerQn > 0xFFFFFF) {
        return VKTRefuseChange(VKT_ReasonValueDoesNotFit);
    }
    VKT_ChangesInfo vVKT_ChangesInfo(this, VKTCHANGETYPE_Tempo);
    return VKTDeleteSetTempo(pOld) && VKTInsertSetTempo(vNew);
}

void VKTVeltrinoDoc::VKTSortSetTempos() {
    VKT_ROUTINE_INFO();
    varray_set_tempo.Sort(VKT_Compare_set_tempo);
}

// The in-place counterpart of VKTModifySetTempo. It works because every tempo event has three data
// bytes, so any value that passes the range check fits over the old one.
bool VKTVeltrinoDoc::VKTUpdateDataForSetTempo(const VKT_set_tempo& vset_tempo) {
    VKT_ROUTINE_INFO();
    if (!VKTCanEdit()) {
        return false;
    }
    if (!VKTIsStandardTimeMapEvent(vset_tempo.time_info, kMetaSetTempo, 3) ||
        vset_tempo.basic_info.UsPerQn < 1 || vset_tempo.basic_info.UsPerQn > 0xFFFFFF) {
        return VKTRefuseChange(VKT_ReasonValueDoesNotFit);
    }
    VKT_ChangesInfo vVKT_ChangesInfo(this, VKTCHANGETYPE_Tempo);
    VKTKeepImageBeforeChange();
    vktcheck(vset_tempo.UpdateData(&vVKTDataBlock));
    return true;
}

// ---- time signatures ----

namespace {

// A numerator of 1..255 over a power of two with at least one tick per beat.
bool TimeSignatureFits(const VKT_time_signature& ts, int division) {
    // The division is in integers and d must not exceed four times the ticks per crotchet. With 96
    // ticks, a denominator of 256 gives 384 / 256 = 1 and fits, while 512 gives 0 and is refused.
    // IsPowerOfTwo runs first and also keeps a zero denominator away from the division.
    return ts.basic_info.n >= 1 && ts.basic_info.n <= 255 && IsPowerOfTwo(ts.basic_info.d) &&
           4 * division / ts.basic_info.d != 0;
}

} // namespace

bool VKTVeltrinoDoc::VKTInsertTimeSignature(const VKT_time_signature& vtime_signature) {
    VKT_ROUTINE_INFO();
    if (!TimeSignatureFits(vtime_signature, vVKTMIDIFileHeaderInfo.division__int16)) {
        return VKTRefuseChange(VKT_ReasonValueDoesNotFit);
    }
    // The clocks-per-click and 32nds bytes as the program has always written them.
    const unsigned char bytes[7] = {
        0xFF,
        kMetaTimeSignature,
        0x04,
        static_cast<unsigned char>(vtime_signature.basic_info.n),
        static_cast<unsigned char>(VKT_NDigitsInBase(2, vtime_signature.basic_info.d)),
        0xC0,
        0x08};
    // Seven bytes go in: three of header and four of data. VKTDeleteTimeSignature removes the same
    // number, so the two must stay in step.
    return VKTInsertEventIntoData(VKTCHANGETYPE_TimeSignature, bytes, 7,
                                  vtime_signature.time_info.dt_from_start,
                                  vtime_signature.time_info.DocTrackN);
}

bool VKTVeltrinoDoc::VKTDeleteTimeSignature(const VKT_time_signature* ptime_signature) {
    VKT_ROUTINE_INFO();
    vktcheck(ptime_signature != nullptr && ptime_signature->time_info.DocTrackN >= 0);
    return VKTDeleteFromData(VKTCHANGETYPE_TimeSignature, 7, ptime_signature->time_info.dt_from_start,
                             ptime_signature->time_info.DocTrackN, ptime_signature->time_info.OffsetInFile);
}

bool VKTVeltrinoDoc::VKTModifyTimeSignature(const VKT_time_signature* pOld, const VKT_time_signature& vNew) {
    VKT_ROUTINE_INFO();
    if (!VKTCanEdit()) {
        return false;
    }
    // The new signature is judged against the ticks per crotchet in the file header, so the same
    // signature may fit one file and not another.
    if (!TimeSignatureFits(vNew, vVKTMIDIFileHeaderInfo.division__int16)) {
        return VKTRefuseChange(VKT_ReasonValueDoesNotFit);
    }
    VKT_ChangesInfo vVKT_ChangesInfo(this, VKTCHANGETYPE_TimeSignature);
    // The old record is read only by the delete. The insert works from vNew alone and does not
    // depend on offsets that the delete has shifted.
    return VKTDeleteTimeSignature(pOld) && VKTInsertTimeSignature(vNew);
}

void VKTVeltrinoDoc::VKTSortTimeSignatures() {
    VKT_ROUTINE_INFO();
    varray_time_signature.Sort(VKT_Compare_time_signature);
}

bool VKTVeltrinoDoc::VKTUpdateDataForTimeSignature(const VKT_time_signature& vtime_signature) {
    VKT_ROUTINE_INFO();
    if (!VKTCanEdit()) {
        return false;
    }
    // The stored event must have exactly four data bytes. Only then can the new value be written
    // over it without moving what follows.
    if (!VKTIsStandardTimeMapEvent(vtime_signature.time_info, kMetaTimeSignature, 4) ||
        !TimeSignatureFits(vtime_signature, vVKTMIDIFileHeaderInfo.division__int16)) {
        return VKTRefuseChange(VKT_ReasonValueDoesNotFit);
    }
    VKT_ChangesInfo vVKT_ChangesInfo(this, VKTCHANGETYPE_TimeSignature);
    VKTKeepImageBeforeChange();
    vktcheck(vtime_signature.UpdateData(&vVKTDataBlock));
    return true;
}

// ---- channel events ----

bool VKTVeltrinoDoc::VKTRewriteChannelEvent(VKT_ChangeType vVKT_ChangeType, int OffsetInFileOfEvent,
                                            unsigned char KindMask, unsigned char Kind,
                                            unsigned char NewStatus, const unsigned char* pData, int NData) {
    VKT_ROUTINE_INFO();
    if (!VKTCanEdit()) {
        return false;
    }
    // The caller gives only an offset, so the track is looked up first. The walk needs it, because
    // an event under running status can be understood only from the events before it.
    const int DocTrackN = VKTDocTrackOfOffset(OffsetInFileOfEvent);
    vktcheck(DocTrackN >= 0);
    // Walk to the event after it: its status may need writing out.
    VKTWalkAlongTrackInfo w(DocTrackN, nullptr);
    // The callback stops the walk by returning true, one event past the one wanted. EventN > 0 is
    // tested first because the first event has no previous event to compare.
    vktcheck(VKTWalkAlongTrackBy(&w, [OffsetInFileOfEvent](VKTWalkAlongTrackInfo* p) {
        return p->EventN > 0 && p->EventInfoOfPreviousEvent.OffsetInFileOfEvent == OffsetInFileOfEvent;
    }));
    const VKTEventStatusInfo& e = w.StatusInfoOfPreviousEvent;
    // The stored event must already be of the kind being written. Mask 0xF0 accepts one kind on
    // any channel, while 0xE0 with 0x80 accepts both note-off and note-on, 0x80 to 0x9F.
    vktcheck(e.IsChannel && (e.Status & KindMask) == Kind);
    vktcheck(NData >= 0 && NData <= 2);
    unsigned char event[3] = {};
    int NBytes = 0;
    // Under running status the data bytes alone, while the status in force stays the event's.
    if (e.HasOwnStatus || e.StrictStatusBefore != NewStatus) {
        // If the event relied on a running 0x90 and becomes 0x91, the status is written and the
        // event grows from two bytes to three. If it stays 0x90, two data bytes are enough. An
        // event that had its own status keeps one even when it repeats the status in force.
        event[NBytes++] = NewStatus;
    }
    for (int i = 0; i < NData; ++i) {
        event[NBytes++] = pData[i];
    }
    const std::vector<unsigned char> bytes(event, event + NBytes);
    // NewStatus is passed as well as the bytes, because the bytes may not contain it. The walk
    // state describes the following event, which may have relied on the old status.
    return VKTSpliceBeforeEvent(vVKT_ChangeType, OffsetInFileOfEvent, bytes, NewStatus, w, -1);
}

bool VKTVeltrinoDoc::VKTInsertProgramChangeEvent(
    int DocTrackN, int InsertBeforeEventN,
    const VKT_ProgramChange_Dialog_Info& vVKT_ProgramChange_Dialog_Info) {
    VKT_ROUTINE_INFO();
    vktcheck(DocTrackN >= 0 && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    // Channel and instrument are preconditions here, checked with vktcheck and not refused with a
    // reason as note values are. Callers must pass them already in range.
    vktcheck(vVKT_ProgramChange_Dialog_Info.ChannelN0Based >= 0 &&
             vVKT_ProgramChange_Dialog_Info.ChannelN0Based < NCHANNELS);
    vktcheck(vVKT_ProgramChange_Dialog_Info.InstrumentN >= 0 &&
             vVKT_ProgramChange_Dialog_Info.InstrumentN < NINSTRUMENTS);
    // The status byte is included in full here. This method does not look at the running status at
    // the insertion point.
    const unsigned char bytes[2] = {
        static_cast<unsigned char>(PROGRAMCHANGE + vVKT_ProgramChange_Dialog_Info.ChannelN0Based),
        static_cast<unsigned char>(vVKT_ProgramChange_Dialog_Info.InstrumentN)};
    return VKTInsertEventIntoDataBeforeEvent(VKTCHANGETYPE_ProgramChange, DocTrackN, InsertBeforeEventN,
                                             bytes, 2);
}

bool VKTVeltrinoDoc::VKTUpdateDataFor_ProgramChangeEvent(int OffsetInFileOfEvent, int ChannelN0Based,
                                                         int InstrumentN) {
    VKT_ROUTINE_INFO();
    vktcheck(ChannelN0Based >= 0 && ChannelN0Based < NCHANNELS);
    vktcheck(InstrumentN >= 0 && InstrumentN < NINSTRUMENTS);
    const unsigned char data[1] = {static_cast<unsigned char>(InstrumentN)};
    // The event may change channel as well as instrument, but it must already be a program change.
    // VKTRewriteChannelEvent decides whether the status byte has to be written.
    return VKTRewriteChannelEvent(VKTCHANGETYPE_ProgramChange, OffsetInFileOfEvent, 0xF0, PROGRAMCHANGE,
                                  static_cast<unsigned char>(PROGRAMCHANGE + ChannelN0Based), data, 1);
}

bool VKTVeltrinoDoc::VKTInsertControlChangeEvent(
    int DocTrackN, int InsertBeforeEventN,
    const VKT_ControlChange_Dialog_Info& vVKT_ControlChange_Dialog_Info) {
    VKT_ROUTINE_INFO();
    vktcheck(DocTrackN >= 0 && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    vktcheck(vVKT_ControlChange_Dialog_Info.ChannelN0Based >= 0 &&
             vVKT_ControlChange_Dialog_Info.ChannelN0Based < NCHANNELS);
    vktcheck(vVKT_ControlChange_Dialog_Info.ControllerN >= 0 &&
             vVKT_ControlChange_Dialog_Info.ControllerN < 128);
    vktcheck(vVKT_ControlChange_Dialog_Info.Value >= 0 && vVKT_ControlChange_Dialog_Info.Value < 128);
    // Zero-based channel 2, controller 7 and value 100 become B2 07 64. The two range checks keep
    // the top bit of both data bytes clear, which is what tells them from a status byte.
    const unsigned char bytes[3] = {
        static_cast<unsigned char>(CONTROLCHANGE + vVKT_ControlChange_Dialog_Info.ChannelN0Based),
        static_cast<unsigned char>(vVKT_ControlChange_Dialog_Info.ControllerN),
        static_cast<unsigned char>(vVKT_ControlChange_Dialog_Info.Value)};
    return VKTInsertEventIntoDataBeforeEvent(VKTCHANGETYPE_ControlChange, DocTrackN, InsertBeforeEventN,
                                             bytes, 3);
}

bool VKTVeltrinoDoc::VKTUpdateDataFor_ControlChangeEvent(int OffsetInFileOfEvent, int ChannelN0Based,
                                                         int ControllerN, int Value) {
    VKT_ROUTINE_INFO();
    vktcheck(ChannelN0Based >= 0 && ChannelN0Based < NCHANNELS);
    vktcheck(ControllerN >= 0 && ControllerN < 128);
    vktcheck(Value >= 0 && Value < 128);
    const unsigned char data[2] = {static_cast<unsigned char>(ControllerN),
                                   static_cast<unsigned char>(Value)};
    // The controller number and the value are both replaced, so a caller changing one must pass
    // the other unchanged.
    return VKTRewriteChannelEvent(VKTCHANGETYPE_ControlChange, OffsetInFileOfEvent, 0xF0, CONTROLCHANGE,
                                  static_cast<unsigned char>(CONTROLCHANGE + ChannelN0Based), data, 2);
}

void VKTVeltrinoDoc::VKT_FillIn_VKT_ControlChange_Dialog_Info(VKT_ControlChange_Dialog_Info* pInfo,
                                                              int OffsetInFileOfEvent) {
    VKT_ROUTINE_INFO();
    const int DocTrackN = VKTDocTrackOfOffset(OffsetInFileOfEvent);
    vktcheck(DocTrackN >= 0);
    const VKTStopAtOffsetInFileOfEvent_Info vStopAt{OffsetInFileOfEvent};
    VKTWalkAlongTrackInfo w(DocTrackN, &vStopAt);
    // The track is walked from its start because the event may have no status byte of its own. The
    // channel then comes from the status in force when the walk reaches it.
    vktcheck(VKTWalkAlongTrack(&w, &VKTVeltrinoDoc::VKTStopAtOffsetInFileOfEvent));
    vktcheck(w.StatusInfoOfEvent.IsChannel && (w.StatusInfoOfEvent.Status & 0xF0) == CONTROLCHANGE);
    // The walk supplies the offset of the first data byte, so the controller and value are read
    // correctly with or without a status byte in front.
    const unsigned char* p = vVKTDataBlock.GetData() + w.OffsetInFileOfFirstDataByte;
    vktcheck(p[0] < 128);
    vktcheck(p[1] < 128);
    pInfo->ChannelN0Based = w.StatusInfoOfEvent.Status & 0x0F;
    pInfo->ControllerN = p[0];
    pInfo->Value = p[1];
}

// ---- notes ----

namespace {

// The mask keeps the top three bits of the low byte, so 0x80 to 0x9F pass: note-off and note-on on
// any channel. The comparison with 0x9F turns away larger numbers such as 0x180, whose low byte
// alone would pass.
bool NoteFits(int NoteN, int StatusByte, int Velocity) {
    return NoteN >= 0 && NoteN < 128 && (StatusByte & 0xE0) == 0x80 && StatusByte <= 0x9F && Velocity >= 0 &&
           Velocity < 128;
}

} // namespace

bool VKTVeltrinoDoc::VKTInsertNoteOnOffEvent(int DocTrackN, int InsertBeforeEventN,
                                             const VKTNoteOnOffDialog_Info& vInfo) {
    VKT_ROUTINE_INFO();
    if (!NoteFits(vInfo.Pitch, vInfo.StatusByte, vInfo.Velocity)) {
        return VKTRefuseChange(VKT_ReasonValueDoesNotFit);
    }
    const unsigned char bytes[3] = {vInfo.StatusByte, vInfo.Pitch, vInfo.Velocity};
    // This overload places the note before a numbered event. The other one places it by time from
    // the start and leaves finding the spot to the engine.
    return VKTInsertEventIntoDataBeforeEvent(VKTCHANGETYPE_NoteOnOff, DocTrackN, InsertBeforeEventN, bytes,
                                             3);
}

bool VKTVeltrinoDoc::VKTInsertNoteOnOffEvent(int NoteN, int StatusByte, int Velocity, int dtFromStart,
                                             int DocTrackN) {
    VKT_ROUTINE_INFO();
    if (!NoteFits(NoteN, StatusByte, Velocity)) {
        return VKTRefuseChange(VKT_ReasonValueDoesNotFit);
    }
    const unsigned char bytes[3] = {static_cast<unsigned char>(StatusByte), static_cast<unsigned char>(NoteN),
                                    static_cast<unsigned char>(Velocity)};
    return VKTInsertEventIntoData(VKTCHANGETYPE_NoteOnOff, bytes, 3, dtFromStart, DocTrackN);
}

bool VKTVeltrinoDoc::VKTModifyNoteOnOffEvent(int Old_OffsetInFileOfdtOfEvent, int /*OffsetInFileOfEvent*/,
                                             int DocTrackN, int /*OlddtFromStart*/,
                                             int OffsetInFileAfterEvent, int NoteN, int StatusByte,
                                             int Velocity, int NewdtFromStart) {
    VKT_ROUTINE_INFO();
    if (!VKTCanEdit()) {
        return false;
    }
    // Tested before the delete, so a note that cannot be stored leaves the old one in place.
    if (!NoteFits(NoteN, StatusByte, Velocity)) {
        return VKTRefuseChange(VKT_ReasonValueDoesNotFit);
    }
    VKT_ChangesInfo vVKT_ChangesInfo(this, VKTCHANGETYPE_NoteOnOff);
    // The offsets serve only the delete, and the zeros fill parameters it ignores. The insert goes
    // by time and track, so it is unaffected by the bytes that have moved in between.
    return VKTDeleteNoteOnOffEvent(Old_OffsetInFileOfdtOfEvent, 0, DocTrackN, 0, OffsetInFileAfterEvent) &&
           VKTInsertNoteOnOffEvent(NoteN, StatusByte, Velocity, NewdtFromStart, DocTrackN);
}

bool VKTVeltrinoDoc::VKTDeleteNoteOnOffEvent(int OffsetInFileOfdtOfEvent, int /*OffsetInFileOfEvent*/,
                                             int DocTrackN, int /*dtFromStart*/, int OffsetInFileAfterEvent) {
    VKT_ROUTINE_INFO();
    // The range to remove runs from the event's delta time up to the byte after the event. Both
    // offsets must belong to the same event in the current data.
    return VKTDeleteEvent(VKTCHANGETYPE_NoteOnOff, OffsetInFileOfdtOfEvent, OffsetInFileAfterEvent,
                          DocTrackN);
}

bool VKTVeltrinoDoc::VKTUpdateDataFor_NoteOnOff(int OffsetInFileOfEvent, int NoteN, int StatusByte,
                                                int Velocity) {
    VKT_ROUTINE_INFO();
    if (!NoteFits(NoteN, StatusByte, Velocity)) {
        return VKTRefuseChange(VKT_ReasonValueDoesNotFit);
    }
    const unsigned char data[2] = {static_cast<unsigned char>(NoteN), static_cast<unsigned char>(Velocity)};
    // The wider mask lets a note-off become a note-on and the reverse, and the channel may change
    // too. The event's time stays the same.
    return VKTRewriteChannelEvent(VKTCHANGETYPE_NoteOnOff, OffsetInFileOfEvent, 0xE0, 0x80,
                                  static_cast<unsigned char>(StatusByte), data, 2);
}

bool VKTVeltrinoDoc::VKTModifyVelocityFor_NoteOnOff(int OffsetInFileOfEvent, VKT_MIDIEVENTTYPE EventType,
                                                    int OffVelocity, int OnVelocity) {
    VKT_ROUTINE_INFO();
    if (!VKTCanEdit()) {
        return false;
    }
    // Both velocities must be in range even though only one of them is written.
    if (OffVelocity < 0 || OffVelocity > 127 || OnVelocity < 0 || OnVelocity > 127) {
        return VKTRefuseChange(VKT_ReasonValueDoesNotFit);
    }
    const int DocTrackN = VKTDocTrackOfOffset(OffsetInFileOfEvent);
    vktcheck(DocTrackN >= 0);
    const VKTStopAtOffsetInFileOfEvent_Info vStopAt{OffsetInFileOfEvent};
    VKTWalkAlongTrackInfo w(DocTrackN, &vStopAt);
    // This walk stops at the event itself, because only its own data offset is needed. A one-byte
    // replacement leaves the status of the next event alone.
    vktcheck(VKTWalkAlongTrack(&w, &VKTVeltrinoDoc::VKTStopAtOffsetInFileOfEvent));
    vktcheck(w.StatusInfoOfEvent.IsChannel && (w.StatusInfoOfEvent.Status & 0xE0) == 0x80);
    vktcheck(EventType == VKT_MIDIEVENTTYPE_NoteOff || EventType == VKT_MIDIEVENTTYPE_NoteOn);
    // The second data byte, after the status byte and the note, or after the note alone.
    const int VelocityOffset = w.OffsetInFileOfFirstDataByte + 1;
    const unsigned char old = vVKTDataBlock.GetData()[VelocityOffset];
    const unsigned char velocity = static_cast<unsigned char>(
        EventType == VKT_MIDIEVENTTYPE_NoteOff ? OffVelocity : (old != 0 ? OnVelocity : OffVelocity));
    // One byte replaces one byte, so no offset or track length changes.
    return VKTChangeData(VKTCHANGETYPE_NoteOnOff, DocTrackN, VelocityOffset, 1, {{&velocity, 1}});
}

// Sets the velocities of a whole track in a single change. With 80 for on and 64 for off, a
// note-on of 100 becomes 80 and a note-off of 10 becomes 64.
bool VKTVeltrinoDoc::VKT_AdjustNoteVelocities(int DocTrackN, int NoteVelocities_On_Start,
                                              int NoteVelocities_Off_Start) {
    VKT_ROUTINE_INFO();
    if (!VKTCanEdit()) {
        return false;
    }
    vktcheck(DocTrackN >= 0 && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    if (NoteVelocities_On_Start < 0 || NoteVelocities_On_Start > 127 || NoteVelocities_Off_Start < 0 ||
        NoteVelocities_Off_Start > 127) {
        return VKTRefuseChange(VKT_ReasonValueDoesNotFit);
    }
    const VKT_arrange_track_info& info = arrange_track_infos[DocTrackN];
    // The events start after the eight-byte chunk header, which is the four letters of the chunk
    // type and a four-byte length.
    const int ChunkData = info.OffsetInFileOfTrackChunk + 8;
    const unsigned char* p = vVKTDataBlock.GetData();
    // The track's bytes with the velocities set, written back in one piece: nothing moves.
    std::vector<unsigned char> data(p + ChunkData, p + ChunkData + info.track_length_in_track_header);
    VKTWalkAlongTrackInfo w(DocTrackN, nullptr);
    // The walk reads the document's own bytes while the new velocities go into the copy, so it
    // never meets its own edits. The callback returns false each time so that the walk is not
    // stopped early.
    VKTWalkAlongTrackBy(&w, [&](VKTWalkAlongTrackInfo* pw) {
        const VKTEventStatusInfo& s = pw->StatusInfoOfEvent;
        if (s.IsChannel && (s.Status & 0xE0) == 0x80) {
            // File offsets become indexes into the copy by subtracting ChunkData. With events
            // starting at 122 and a first data byte at 130, the velocity is at index 130 + 1 - 122
            // = 9.
            unsigned char& velocity =
                data[static_cast<std::size_t>(pw->OffsetInFileOfFirstDataByte + 1 - ChunkData)];
            // A note-on of velocity 0 ends a note as a note-off does, but it stays 0: any other
            // value would make it a note that never ends.
            const bool on = (s.Status & 0xF0) == 0x90;
            if (!on) {
                velocity = static_cast<unsigned char>(NoteVelocities_Off_Start);
            } else if (velocity != 0) {
                velocity = static_cast<unsigned char>(NoteVelocities_On_Start);
            }
        }
        return false;
    });
    // The old and new lengths are equal, so the track length in the chunk header stays right.
    return VKTChangeData(VKTCHANGETYPE_NoteOnOff, DocTrackN, ChunkData, static_cast<int>(data.size()),
                         {{data.data(), static_cast<int>(data.size())}});
}

// ---- sysex and names ----

bool VKTVeltrinoDoc::VKTInsertSysexEvent(int DocTrackN, int InsertBeforeEventN,
                                         const VKT_SysexEvent_Dialog_Info& vInfo) {
    VKT_ROUTINE_INFO();
    // Besides being the status byte, this local gives pData a real address when there is no
    // buffer. A null there would be taken as a second length. Only one byte lies behind it, so a
    // missing buffer must come with a length of 0, and the event is then F0 00.
    const unsigned char F0 = 0xF0;
    // A null address stands for a length: no data bytes are given at a real address.
    const VKT_CharForData* pData = vInfo.buffer != nullptr ? vInfo.buffer.get() : &F0;
    return VKTInsertVarlenEventIntoData(VKTCHANGETYPE_Unknown, DocTrackN, InsertBeforeEventN,
                                        {{&F0, 1}, {nullptr, vInfo.length}, {pData, vInfo.length}});
}

bool VKTVeltrinoDoc::VKTInsertSequenceOrTrackName(int DocTrackN, int InsertBeforeEventN,
                                                  const plat::String& Name) {
    VKT_ROUTINE_INFO();
    const unsigned char meta[2] = {0xFF, kMetaTrackName};
    // The length is written as a variable-length number, the same coding as a delta time, so it
    // shares that limit. The test is made on the unsigned size, before the cast to int.
    if (Name.size() > static_cast<std::size_t>(VKT_MaxDeltaTime)) {
        return VKTRefuseChange(VKT_ReasonValueDoesNotFit);
    }
    const int length = static_cast<int>(Name.size());
    // The three pieces are the meta header, the length and the text. A track name of Bass gives FF
    // 03 04 42 61 73 73.
    return VKTInsertVarlenEventIntoData(VKTCHANGETYPE_TrackName, DocTrackN, InsertBeforeEventN,
                                        {{meta, 2}, {nullptr, length}, {Name.c_str(), length}});
}

bool VKTVeltrinoDoc::VKT_ModifySequenceOrTrackNameEvent(const plat::String& /*OldName*/,
                                                        const plat::String& NewName, int DocTrackN,
                                                        int EventN) {
    VKT_ROUTINE_INFO();
    if (!VKTCanEdit()) {
        return false;
    }
    // The insert would refuse a name that is too long, but only after the old one had been
    // deleted, so the length is tested here first.
    if (NewName.size() > static_cast<std::size_t>(VKT_MaxDeltaTime)) {
        return VKTRefuseChange(VKT_ReasonValueDoesNotFit);
    }
    // One change: one analysis, and no name lost between the delete and the insert.
    VKT_ChangesInfo vVKT_ChangesInfo(this, VKTCHANGETYPE_TrackName);
    // Deleting event EventN gives its number to the event after it, so inserting before EventN
    // puts the new name where the old one was. If the name was event 3, the former event 4 is now
    // 3 and the new name goes in front of it.
    return VKTDeleteEventInDocTrack(VKTCHANGETYPE_TrackName, EventN, DocTrackN) &&
           VKTInsertSequenceOrTrackName(DocTrackN, EventN, NewName);
}
