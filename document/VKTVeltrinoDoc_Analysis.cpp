// The document's analysis of its file image: the first analysis's actions at the shared event
// reader's hooks, the walk over the header and the track chunks, the time map's bar ranges, the
// lengths and the maps of the tracks with notes; the fresh analysis after an edit and the return to a
// pristine document. GUI thread.
#include "dialogs/VKT_Repeat_Dialog.h"
#include "document/VKTVeltrinoDoc.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTException.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKTWarning.h"
#include "midi/MidiCalculations.h"
#include "midi/MidiConstants.h"
#include "midi/MidiFile.h"
#include "midi/ProcessMIDIFileEvent.h"
#include "platform/core/Exception.h"

#include <climits>
#include <cstring>
#include <vector>

// ---- the first analysis ----

// The first analysis's actions at the shared reader's hooks, with the state of the track being read:
// the track loop keeps the hooks in its own frame, where they never have their address taken, so
// that the state stays in registers from one event to the next; the document gets it once the track
// is read. Redeclares VKTOnMeta (leaves the data where it stands: the track loop reads it, outside
// its loop of channel messages), VKTOnEndOfTrack (the track's end flag) and VKTOnMissingStatus
// (damage: the corrupt flag and the track's end). Sysex, system bytes and channel messages take the
// defaults: the body skips them, and the channel of a note off or note on is marked from the event.
struct VKTFirstAnalysisHooks : VKTMidiEventHooks<VKTFirstAnalysisHooks> {
    VKTFirstAnalysisHooks(VKTVeltrinoDoc* Doc, int TrackN) : pDoc(Doc), DocTrackN(TrackN) {
        VKT_ROUTINE_INFO();
    }

    void VKTOnMeta(VKTData*, const VKTMidiEvent&) { VKT_ROUTINE_INFO(); }
    void VKTOnEndOfTrack(const VKTMidiEvent&) {
        VKT_ROUTINE_INFO();
        HitEndOfTrack = true;
    }
    // A data byte with no running status in force: damage.
    void VKTOnMissingStatus(VKTData*, const VKTMidiEvent&) {
        VKT_ROUTINE_INFO();
        VKTNoteDamage();
    }
    // Damage ends the track, and the load after it.
    void VKTNoteDamage() {
        VKT_ROUTINE_INFO();
        FileIsCorrupt = true;
        HitEndOfTrack = true;
    }

    VKTVeltrinoDoc* pDoc;
    int DocTrackN;
    int dt_from_start = 0;
    // Every track starts without a running status.
    unsigned char RunningStatus = 0;
    bool HitEndOfTrack = false;
    bool FileIsCorrupt = false;
    // Bit n set: channel n has a note off or note on in the track.
    unsigned ChannelsUsed = 0;
};

inline bool VKTVeltrinoDoc::VKTProcessMIDIFileEventForFirstAnalysis(VKTEventByteReader& in,
                                                                    VKTFirstAnalysisHooks& hooks,
                                                                    VKTMidiEvent& e) {
    VKT_ROUTINE_INFO();
    e = ProcessMIDIFileEvent(in, hooks.RunningStatus, hooks);
    // Note off (8n) and note on (9n); damage is never a channel message.
    return e.Kind == VKTMidiEventKind::Channel && (e.Status & 0xE0u) == 0x80u;
}

namespace {

// Whether the note e is the track's first on its channel.
inline bool VKTIsNewChannel(const VKTFirstAnalysisHooks& hooks, const VKTMidiEvent& e) {
    return ((hooks.ChannelsUsed >> (e.Status & 0x0Fu)) & 1u) == 0;
}

} // namespace

bool VKTVeltrinoDoc::VKTReadMetaEventForFirstAnalysis(VKTData* AVKTData, unsigned char Type,
                                                      std::uint32_t Length, int DocTrackN, int dt_from_start,
                                                      int OffsetOfEvent) {
    VKT_ROUTINE_INFO();
    // The kept data: at most 100 bytes, the last three "..." when the event is longer.
    constexpr std::uint32_t kBufferSize = 100;
    constexpr std::uint32_t kKeptOfLong = 97;
    unsigned char buffer[kBufferSize] = {};
    int L = 0;
    if (Length <= kBufferSize) {
        L = static_cast<int>(Length);
        AVKTData->VKT_ReadBytes(buffer, L);
    } else {
        AVKTData->VKT_ReadBytes(buffer, static_cast<int>(kKeptOfLong));
        VKTSkipEventBytes(AVKTData, Length - kKeptOfLong);
        std::memcpy(buffer + kKeptOfLong, "...", 3);
        L = static_cast<int>(kBufferSize);
    }
    switch (Type) {
    case kMetaTrackName:
        while (L > 0 && buffer[L - 1] == ' ') {
            --L;
        }
        VKTSetTrackName(DocTrackN, reinterpret_cast<const char*>(buffer), L);
        break;
    case kMetaSetTempo: {
        // Only the standard three bytes make a tempo; other lengths give nonsense tempi.
        if (L != 3) {
            return false;
        }
        int UsPerQn = VKT_HiByteFirstNBytes2int(buffer, L);
        if (UsPerQn == 0) {
            UsPerQn = kDefaultUsPerQn; // as the play thread reads it
        }
        new_set_tempo(UsPerQn, dt_from_start, DocTrackN, OffsetOfEvent);
        break;
    }
    case kMetaTimeSignature: {
        if (L < 2) {
            return false;
        }
        // A numerator of 0, a denominator code that gives no positive denominator (31 and more),
        // or fewer than one tick per beat would reach divisions by zero later.
        const int nn = buffer[0];
        const int dd = buffer[1];
        if (nn == 0 || dd >= 31) {
            return false;
        }
        const int d = static_cast<int>(VKT_IntPower(2, static_cast<unsigned>(dd)));
        if (4 * vVKTMIDIFileHeaderInfo.division__int16 / d == 0) {
            return false;
        }
        new_time_signature(nn, d, dt_from_start, DocTrackN, OffsetOfEvent);
        break;
    }
    case kMetaKeySignature:
        if (L < 2) {
            return false;
        }
        new_key_signature(buffer[0], buffer[1], dt_from_start, DocTrackN, OffsetOfEvent);
        break;
    default:
        break;
    }
    return true;
}

void VKTVeltrinoDoc::VKTAnalyseTimeSignatures(bool ReprocessingFile) {
    VKT_ROUTINE_INFO();
    VKT_ShowTimeSignatures(varray_time_signature);
    varray_time_signature.Sort(VKT_Compare_time_signature);
    VKT_ShowTimeSignatures(varray_time_signature);
    VKT_time_signature* Atime_signature_Prev = varray_time_signature.GetAt(0);
    vktcheck(Atime_signature_Prev->time_info.DocTrackN == -1);
    vktcheck(Atime_signature_Prev->time_info.OffsetInFile == 0);
    Atime_signature_Prev->IsGood = true;
    Atime_signature_Prev->duration_info.first_barN = 1;
    int BarN = 1;
    const int division = vVKTMIDIFileHeaderInfo.division__int16;
    for (int i = 1;; ++i) {
        int remainder = 0;
        VKT_DivMod(4 * division, Atime_signature_Prev->basic_info.d, &Atime_signature_Prev->dt_per_beat,
                   &remainder);
        if (i >= varray_time_signature.GetNUsed()) {
            break;
        }
        VKT_time_signature* Atime_signature_Next = varray_time_signature.GetAt(i);
        int beats = 0;
        int dtRem = 0;
        VKT_DivMod(Atime_signature_Next->time_info.dt_from_start -
                       Atime_signature_Prev->time_info.dt_from_start,
                   Atime_signature_Prev->dt_per_beat, &beats, &dtRem);
        int bars = 0;
        int beatRem = 0;
        VKT_DivMod(beats, Atime_signature_Prev->basic_info.n, &bars, &beatRem);
        const int DocTrackN = Atime_signature_Next->time_info.DocTrackN;
        if (dtRem != 0) {
            VKTProblemWithFile(VKTERRORTYPE_TimeSignatureNotOnABeat, ReprocessingFile, DocTrackN,
                               "Time signature %i is not on a beat (bar %i, beat %i, dt %i)", i, BarN + bars,
                               beatRem + 1, dtRem);
        } else if (beatRem != 0) {
            VKTProblemWithFile(VKTERRORTYPE_TimeSignatureNotOnABar, ReprocessingFile, DocTrackN,
                               "Time signature %i occurs at beat %i in bar %i", i, beatRem + 1, BarN + bars);
        } else {
            BarN += bars;
            Atime_signature_Prev->time_info.after_last_dt_from_start =
                Atime_signature_Next->time_info.dt_from_start;
            Atime_signature_Prev->duration_info.last_barN = BarN - 1;
            Atime_signature_Next->IsGood = true;
            Atime_signature_Next->duration_info.first_barN = BarN;
            Atime_signature_Prev = Atime_signature_Next;
        }
    }
    Atime_signature_Prev->time_info.after_last_dt_from_start = INT_MAX;
    Atime_signature_Prev->duration_info.last_barN = INT_MAX;
    VKT_ShowTimeSignatures(varray_time_signature);
    vktcheck(varray_time_signature.GetAt(0)->IsGood);
    const VKT_time_signature* Atime_signature_Next = Atime_signature_Prev;
    vktcheck(Atime_signature_Next->duration_info.last_barN == INT_MAX);
    vktcheck(Atime_signature_Next->IsGood);
}

bool VKTVeltrinoDoc::VKTAnalyseTrack(VKTData* AVKTData, int DocTrackN, bool ReprocessingFile) {
    VKT_ROUTINE_INFO();
    VKT_arrange_track_info& info = arrange_track_infos[DocTrackN];
    info.OffsetInFileOfTrackChunk = AVKTData->VKT_GetOffset();
    int TrackEnd = 0;
    int track_length_in_track_header = 0;
    // False also for a chunk length that takes the track's end beyond 31 bits.
    if (!VKT_read_track_header(AVKTData, &TrackEnd, &track_length_in_track_header)) {
        VKTFileIsSeriouslyCorrupt();
    }
    info.track_length_in_track_header = track_length_in_track_header;
    const int track_end = TrackEnd; // a copy that has not had its address taken: a register

    // The walk's loop: one reader for the whole track, and the track's state in locals (the hooks
    // among them), written back once the track is read. The cursor is brought up to date only
    // around a meta event's data, which the document reads through it, and at the end.
    VKTEventByteReader in(AVKTData);
    VKTFirstAnalysisHooks hooks(this, DocTrackN);
    int NEvents = 0;
    // 0 while the track has had no note, and no event after a non-zero time: no event of a track
    // starts at offset 0, where the file header stands.
    int OffsetOfFirstNoteEvent = 0;
    int OffsetOfFirstTimedEvent = 0;
    int Pos = 0;
    VKTMidiEvent e;
    bool IsNote = false;
    // One event: its delta time, then the event through the shared reader.
    const auto ReadEvent = [&]() __attribute__((always_inline)) {
        Pos = in.Offset();
        const std::uint32_t dt = in.VarLen();
        // Positions stay below INT_MAX, the "no end" of the time map's ranges.
        const std::uint64_t dt_from_start =
            static_cast<std::uint32_t>(hooks.dt_from_start) + std::uint64_t{dt};
        if (dt_from_start >= static_cast<std::uint64_t>(INT_MAX)) [[unlikely]] {
            VKTFileIsSeriouslyCorrupt();
        }
        hooks.dt_from_start = static_cast<int>(dt_from_start);
        IsNote = VKTProcessMIDIFileEventForFirstAnalysis(in, hooks, e);
        ++NEvents;
    };
    for (;;) {
        if (OffsetOfFirstNoteEvent != 0 && OffsetOfFirstTimedEvent != 0) {
            // The bulk of a track, channel messages once its first note and its first timed event
            // are known, read in a loop of its own that calls nothing that returns (only refusals,
            // which throw) and stores nothing but its registers: its state keeps to them. Any other
            // event, a note on a channel not yet marked, and the track's end leave it for the steps
            // below, which see to the event just read.
            do {
                ReadEvent();
            } while (e.Kind == VKTMidiEventKind::Channel && !(IsNote && VKTIsNewChannel(hooks, e)) &&
                     in.Offset() < track_end);
        } else {
            ReadEvent();
        }
        if (e.Kind == VKTMidiEventKind::Meta) {
            in.Sync();
            if (!VKTReadMetaEventForFirstAnalysis(AVKTData, e.Type, e.Length, DocTrackN, hooks.dt_from_start,
                                                  e.Offset)) {
                hooks.VKTNoteDamage();
            }
            in.Reload();
        }
        if (IsNote) {
            hooks.ChannelsUsed |= 1u << (e.Status & 0x0Fu);
            if (OffsetOfFirstNoteEvent == 0) {
                vktcheck(Pos != 0);
                OffsetOfFirstNoteEvent = Pos;
            }
        }
        if (OffsetOfFirstTimedEvent == 0 && hooks.dt_from_start != 0) {
            OffsetOfFirstTimedEvent = Pos;
        }
        if (hooks.HitEndOfTrack) {
            break;
        }
        if (in.Offset() >= track_end) {
            VKTProblemWithFile(VKTERRORTYPE_TrackTooLong, ReprocessingFile, DocTrackN,
                               "Track is too long - got to 0x%08X but track_end is 0x%08X",
                               static_cast<unsigned>(in.Offset()), static_cast<unsigned>(track_end));
        }
    }
    in.Sync();
    FirstAnalysisRunningStatus = hooks.RunningStatus;
    HitEndOfTrack = hooks.HitEndOfTrack;
    FileIsCorrupt = hooks.FileIsCorrupt;
    for (int Channel = 0; Channel < 16; ++Channel) {
        if ((hooks.ChannelsUsed >> Channel) & 1u) {
            VKTChannelUsed[Channel] = true;
        }
    }
    info.OffsetOfFirstNoteEvent = OffsetOfFirstNoteEvent;
    info.OffsetOfFirstTimedEvent = OffsetOfFirstTimedEvent;
    info.EndOfTrackOffsetInChunk = Pos - info.OffsetInFileOfTrackChunk;
    info.DtFromStartOfEndOfTrackEvent = hooks.dt_from_start;
    info.VKTNMIDIEventsInDocTrack = NEvents;
    if (FileIsCorrupt) {
        VKTFileIsSeriouslyCorrupt();
    }
    const bool HasNotes = OffsetOfFirstNoteEvent != 0;
    info.HasGotSomeNotes = HasNotes;
    info.HasNonZerodtFromStart = OffsetOfFirstTimedEvent != 0;
    if (info.TrackName == nullptr) {
        VKTSetTrackName(DocTrackN, "(Unnamed)", 9);
    }
    if (HasNotes) {
        ++NDocTracksWithNotes;
    }
    if (AVKTData->VKT_GetOffset() != track_end) {
        VKTProblemWithFile(VKTERRORTYPE_TrackEndsBadly, ReprocessingFile, DocTrackN,
                           "Track ends badly, got to 0x%08X but track_end is 0x%08X",
                           static_cast<unsigned>(AVKTData->VKT_GetOffset()),
                           static_cast<unsigned>(track_end));
        VKTTrackEndsBadly = true;
        return false;
    }
    AVKTData->VKT_SetOffset(track_end);
    return true;
}

void VKTVeltrinoDoc::VKTProcessFile(bool ReprocessingFile) {
    VKT_ROUTINE_INFO();
    VKTTrackEndsBadly = false;
    FileIsCorrupt = false;
    for (bool& ignore : IgnoreSimilarErrors) {
        ignore = false;
    }
    VKTData vVKTData;
    vVKTData.VKT_InitIn_VKTData(vVKTDataBlock.GetData(), static_cast<int>(vVKTDataBlock.GetNBytes()));
    VKTReadFileHeaderForFirstAnalysis(&vVKTData);

    new_time_signature(4, 4, 0, -1, 0);
    new_key_signature(0, 0, 0, -1, 0);
    new_set_tempo(kDefaultUsPerQn, 0, -1, 0);

    const int NTracks = vVKTMIDIFileHeaderInfo.NDocTracks__int16;
    VKTAllocateTrackRecords(NTracks);
    int longest = 0;
    int NTracksRead = NTracks;
    for (int t = 0; t < NTracks; ++t) {
        const bool EndsWell = VKTAnalyseTrack(&vVKTData, t, ReprocessingFile);
        if (arrange_track_infos[t].DtFromStartOfEndOfTrackEvent > longest) {
            longest = arrange_track_infos[t].DtFromStartOfEndOfTrackEvent;
        }
        if (!EndsWell) {
            NTracksRead = t + 1;
            break;
        }
    }
    // The document holds the tracks it read; the header bytes in the image stay as they are.
    vVKTMIDIFileHeaderInfo.NDocTracks__int16 = static_cast<std::int16_t>(NTracksRead);

    VKTAnalyseTimeSignatures(ReprocessingFile);
    VKTSortKeySignaturesAndTempi();

    // The length in timer ticks must fit in 31 bits (the conversion checks that it does).
    if (!VKT_dtFromStart2TimerTicksFits(longest, vVKTMIDIFileHeaderInfo.division__int16, varray_set_tempo)) {
        VKTFileIsSeriouslyCorrupt();
    }
    DocLengthIn_dt_from_start = longest;
    DocLengthInTicks =
        VKT_dtFromStart2TimerTicks(longest, vVKTMIDIFileHeaderInfo.division__int16, varray_set_tempo);
    DocLengthInBars = VKT_dtFromStart2BarN(longest, varray_time_signature);

    VKTMapTracksWithNotes(NTracks, NTracksRead);
    vVKT_MasterSlaveControl.VKT_InitIn_VKT_MasterSlaveControl(VOLUME_SETTING_UNCHANGED, NDocTracksWithNotes,
                                                              VOLUME_SETTING_W, VOLUME_SETTING_Z);
    VKT_SetPlayPositionToStart();
}

void VKTVeltrinoDoc::VKTReadFileHeaderForFirstAnalysis(VKTData* AVKTData) {
    VKT_ROUTINE_INFO();
    unsigned short format = 0;
    unsigned short Ntracks = 0;
    unsigned short division = 0;
    if (!VKT_read_MIDI_file_header(AVKTData, &format, &Ntracks, &division)) {
        VKTFileIsSeriouslyCorrupt();
    }
    vVKTMIDIFileHeaderInfo.format__int16 = static_cast<std::int16_t>(format);
    vVKTMIDIFileHeaderInfo.NDocTracks__int16 = static_cast<std::int16_t>(Ntracks);
    vVKTMIDIFileHeaderInfo.division__int16 = static_cast<std::int16_t>(division);
    // A time-code division (top bit set) and a division of 0 give no ticks per quarter note; more
    // than 32767 tracks do not fit the track count.
    if (vVKTMIDIFileHeaderInfo.division__int16 <= 0 || vVKTMIDIFileHeaderInfo.NDocTracks__int16 < 0) {
        VKTFileIsSeriouslyCorrupt();
    }
}

void VKTVeltrinoDoc::VKTAllocateTrackRecords(int NTracks) {
    VKT_ROUTINE_INFO();
    vktcheck(pDocTrackVolumes == nullptr);
    pDocTrackVolumes = std::make_unique<int[]>(static_cast<std::size_t>(NTracks));
    vktcheck(pCurrentEmphasis == nullptr);
    pCurrentEmphasis = std::make_unique<bool[]>(static_cast<std::size_t>(NTracks));
    for (int t = 0; t < NTracks; ++t) {
        pDocTrackVolumes[t] = VOLUME_SETTING_UNCHANGED;
        pCurrentEmphasis[t] = false;
    }
    VKTAllocateMuteSoloSettings(NTracks);
    NDocTracksWithNotes = 0;
    for (bool& used : VKTChannelUsed) {
        used = false;
    }
    vktcheck(arrange_track_infos == nullptr);
    arrange_track_infos = std::make_unique<VKT_arrange_track_info[]>(static_cast<std::size_t>(NTracks));
    NAllocatedTrackInfos = NTracks;
}

void VKTVeltrinoDoc::VKTSortKeySignaturesAndTempi() {
    VKT_ROUTINE_INFO();
    VKT_ShowKeySignatures(varray_key_signature);
    varray_key_signature.Sort(VKT_Compare_key_signature);
    VKT_ShowKeySignatures(varray_key_signature);
    VKT_ShowSetTempos(varray_set_tempo);
    varray_set_tempo.Sort(VKT_Compare_set_tempo);
    const int NTempi = varray_set_tempo.GetNUsed();
    for (int i = 0; i < NTempi; ++i) {
        varray_set_tempo.GetAt(i)->time_info.after_last_dt_from_start =
            i + 1 < NTempi ? varray_set_tempo.GetAt(i + 1)->time_info.dt_from_start : INT_MAX;
    }
    VKT_ShowSetTempos(varray_set_tempo);
}

void VKTVeltrinoDoc::VKTMapTracksWithNotes(int NTracks, int NTracksRead) {
    VKT_ROUTINE_INFO();
    vktcheck(pVKT_DocTrackWithNotesN2DocTrackNs == nullptr);
    pVKT_DocTrackWithNotesN2DocTrackNs =
        std::make_unique<int[]>(static_cast<std::size_t>(NDocTracksWithNotes));
    vktcheck(pVKT_DocTrackN2DocTrackWithNotesNs == nullptr);
    pVKT_DocTrackN2DocTrackWithNotesNs = std::make_unique<int[]>(static_cast<std::size_t>(NTracks));
    int DocTrackWithNotesN = 0;
    for (int t = 0; t < NTracksRead; ++t) {
        // A track without notes has no number among the tracks with notes.
        pVKT_DocTrackN2DocTrackWithNotesNs[t] = -1;
        if (arrange_track_infos[t].HasGotSomeNotes) {
            vktcheck(DocTrackWithNotesN < NDocTracksWithNotes);
            pVKT_DocTrackWithNotesN2DocTrackNs[DocTrackWithNotesN] = t;
            pVKT_DocTrackN2DocTrackWithNotesNs[t] = DocTrackWithNotesN;
            ++DocTrackWithNotesN;
        }
    }
    vktcheck(DocTrackWithNotesN == NDocTracksWithNotes);
}

bool VKTVeltrinoDoc::VKTProcessFileAgain() {
    VKT_ROUTINE_INFO();
    const VKTReanalysis result = VKTAnalyseAgain(false);
    // As after an edit: the repeat dialog's part lists name the tracks of the old analysis.
    if (VKT_Repeat_Dialog* pDialog = VKTGetRepeatDialog()) {
        pDialog->VKT_RefillPartLists();
    }
    if (result == VKTReanalysis::Damaged) {
        VKT_Warning("%s", "The file is no longer a valid MIDI file.");
    }
    return result == VKTReanalysis::Good;
}

VKTVeltrinoDoc::VKTReanalysis VKTVeltrinoDoc::VKTAnalyseAgain(bool TrackEndingBadlyIsDamage) {
    VKT_ROUTINE_INFO();
    const int NTracksBefore = vVKTMIDIFileHeaderInfo.NDocTracks__int16;
    const int divisionBefore = vVKTMIDIFileHeaderInfo.division__int16;
    std::vector<bool> Selected(static_cast<std::size_t>(NTracksBefore));
    for (int t = 0; t < NTracksBefore && arrange_track_infos != nullptr; ++t) {
        Selected[static_cast<std::size_t>(t)] = arrange_track_infos[t].Selected;
    }
    // The old marks go here, whatever follows.
    ++VKTNAnalyses;
    VKTMakePristineAgain();
    VKTReanalysis result = VKTReanalysis::Good;
    try {
        VKTProcessFile(true);
    } catch (const VKTException&) {
        result = VKTReanalysis::Damaged;
    } catch (const plat::FileException&) {
        result = VKTReanalysis::Refused;
    }
    if (result == VKTReanalysis::Good && TrackEndingBadlyIsDamage && VKTTrackEndsBadly) {
        result = VKTReanalysis::Refused;
    }
    if (result != VKTReanalysis::Good) {
        VKTMakePristineAgain();
        VKTSetEmptyAnalysis(divisionBefore);
        return result;
    }
    if (vVKTMIDIFileHeaderInfo.NDocTracks__int16 == NTracksBefore) {
        for (int t = 0; t < NTracksBefore; ++t) {
            arrange_track_infos[t].Selected = Selected[static_cast<std::size_t>(t)];
        }
    }
    return result;
}

void VKTVeltrinoDoc::VKTSetEmptyAnalysis(int division) {
    VKT_ROUTINE_INFO();
    vVKTMIDIFileHeaderInfo.NDocTracks__int16 = 0;
    vVKTMIDIFileHeaderInfo.division__int16 = static_cast<std::int16_t>(division > 0 ? division : 96);
    new_time_signature(4, 4, 0, -1, 0);
    new_key_signature(0, 0, 0, -1, 0);
    new_set_tempo(kDefaultUsPerQn, 0, -1, 0);
    VKT_time_signature* Atime_signature = varray_time_signature.GetAt(0);
    Atime_signature->IsGood = true;
    Atime_signature->duration_info.first_barN = 1;
    Atime_signature->duration_info.last_barN = INT_MAX;
    Atime_signature->time_info.after_last_dt_from_start = INT_MAX;
    Atime_signature->dt_per_beat = vVKTMIDIFileHeaderInfo.division__int16;
    pDocTrackVolumes = std::make_unique<int[]>(0);
    pCurrentEmphasis = std::make_unique<bool[]>(0);
    if (VKT_pVKT_MuteSoloSettings == nullptr) {
        VKTAllocateMuteSoloSettings(0);
    }
    vVKT_MasterSlaveControl.VKT_InitIn_VKT_MasterSlaveControl(128, 0, 0, 384);
    arrange_track_infos = std::make_unique<VKT_arrange_track_info[]>(0);
    pVKT_DocTrackWithNotesN2DocTrackNs = std::make_unique<int[]>(0);
    pVKT_DocTrackN2DocTrackWithNotesNs = std::make_unique<int[]>(0);
    DocLengthInBars = 1;
}

void VKTVeltrinoDoc::VKTMakePristineAgain() {
    VKT_ROUTINE_INFO();
    VKTClosePlayAndMixerDialogs();
    if (arrange_track_infos != nullptr) {
        for (int t = 0; t < NAllocatedTrackInfos; ++t) {
            VKT_destroy_arrange_track_info(&arrange_track_infos[t]);
        }
        arrange_track_infos.reset();
    }
    NAllocatedTrackInfos = 0;
    varray_time_signature.RemoveAll();
    varray_key_signature.RemoveAll();
    varray_set_tempo.RemoveAll();
    VKTTrackEndsBadly = false;
    FileIsCorrupt = false;
    HitEndOfTrack = false;
    FirstAnalysisRunningStatus = 0;
    vVKTMIDIFileHeaderInfo = VKTMIDIFileHeaderInfo{0, 0, 0};
    DocLengthInTicks = 0;
    DocLengthIn_dt_from_start = 0;
    DocLengthInBars = 0;
    NDocTracksWithNotes = 0;
    for (bool& used : VKTChannelUsed) {
        used = false;
    }
    pDocTrackVolumes.reset();
    pCurrentEmphasis.reset();
    VKTFreeMixSettings();
    pVKT_DocTrackWithNotesN2DocTrackNs.reset();
    pVKT_DocTrackN2DocTrackWithNotesNs.reset();
}
