/*
 * Turns one track of a MIDI file into the list of marks that the score draws. The reading loop
 * adds up delta times in dt_from_start and hands each event to the hooks, which pass note ons and
 * note offs back to the class. NoteTable pairs them by pitch and channel, and the notes collect in
 * a temporary list between two pretend ones. Once the track has ended, starts and then ends are
 * quantised, the temporary list is emptied, and the marks are sorted and searched for repeated
 * notes. Each position lookup moves a shared time-signature cursor, from which the next lookup
 * sets out.
 */
#include "score/VKTscoreopn.h"

#include "document/VKTVeltrinoDoc.h"
#include "document/VKT_arrange_track_info.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKTStatus.h"
#include "midi/MidiConstants.h"
#include "midi/MidiFile.h"
#include "midi/ProcessMIDIFileEvent.h"
#include "platform/drawing/Cursors.h"

#include <climits>

namespace {

// The score's hooks on the shared event reader: note ons and note offs of every channel but the
// drum channel are paired; everything else is skipped by its length.
struct VKTScoreEventHooks : VKTMidiEventHooks<VKTScoreEventHooks> {
    VKTscoreopn* pVKTscoreopn;
    // Points at the caller's cursor, not at a copy, so an advance made for one event is still
    // there for the next.
    const VKT_time_signature** AAtime_signature;

    VKTScoreEventHooks(VKTscoreopn* owner, const VKT_time_signature** cursor)
        : pVKTscoreopn(owner), AAtime_signature(cursor) {
        VKT_ROUTINE_INFO();
    }

    void VKTOnChannelMessage(VKTData* pVKTData, const VKTMidiEvent& e) {
        VKT_ROUTINE_INFO();
        // The high half of the status byte is the kind and the low half the channel: 0x93 gives
        // kind 0x90 on channel 3.
        const int kind = e.Status & 0xF0;
        const int ChannelN = e.Status & 0x0F;
        if (ChannelN == kDrumChannel || (kind != 0x80 && kind != 0x90)) {
            VKTSkipEventBytes(pVKTData, e.Length);
            return;
        }
        unsigned char velocity = 0;
        // The velocity is still in the stream and has to be consumed for note offs too, or the
        // next delta time would be read from the wrong byte.
        pVKTData->VKT_ReadBytes(&velocity, 1);
        // A key or velocity with its top bit set is not a data byte: no note can be placed from it.
        if (((e.Data1 | velocity) & 0x80) != 0) {
            return;
        }
        // In MIDI a note on with velocity 0 is a note off.
        if (kind == 0x90 && velocity > 0) {
            pVKTscoreopn->VKTNoteOn(e.Data1, ChannelN, AAtime_signature);
        } else {
            pVKTscoreopn->VKTNoteOff(e.Data1, ChannelN, AAtime_signature);
        }
    }

    void VKTOnEndOfTrack(const VKTMidiEvent&) {
        VKT_ROUTINE_INFO();
        pVKTscoreopn->VKTEndOfTrackSeen();
    }
};

} // namespace

// Both pointers are kept and used again by score_process_track, so the two objects must outlive
// any call of it.
VKTscoreopn::VKTscoreopn(VKT_arrange_track_info* Aarrange_track_info_, VKTVeltrinoDoc* AVKTVeltrinoDoc_,
                         int DocTrackN_)
    : Aarrange_track_info(Aarrange_track_info_), AVKTVeltrinoDoc(AVKTVeltrinoDoc_), DocTrackN(DocTrackN_) {
    VKT_ROUTINE_INFO();
    vktcheck(Aarrange_track_info != nullptr && AVKTVeltrinoDoc != nullptr);
    // The reader spans the whole document, which is why a track is found by its offset in the
    // file.
    vVKTData.VKT_InitIn_VKTData(AVKTVeltrinoDoc->VKTGetAData(),
                                static_cast<int>(AVKTVeltrinoDoc->VKTGetNBytes()));
}

VKTscoreopn::~VKTscoreopn() {
    VKT_ROUTINE_INFO();
    vVKTVArray_score_note_info.RemoveAll();
}

const VKT_time_signature_list& VKTscoreopn::TimeSignatures() const {
    VKT_ROUTINE_INFO();
    return *AVKTVeltrinoDoc->VKTGet_varray_time_signature();
}

const VKT_time_signature* VKTscoreopn::FirstTimeSignature() const {
    VKT_ROUTINE_INFO();
    const VKT_time_signature_list& list = TimeSignatures();
    vktcheck(list.GetNUsed() > 0);
    return list.GetAt(0);
}

void VKTscoreopn::score_process_track() {
    VKT_ROUTINE_INFO();
    const plat::WaitCursor wait;
    VKT_SetStatusText("Processing track: %s",
                      Aarrange_track_info->TrackName ? Aarrange_track_info->TrackName.get() : "");

    Aarrange_track_info->vVKTVArray_NoteOrRest_mark_info.RemoveAll();
    // The offset is that of the chunk's header, which must be read before the first delta time.
    vVKTData.VKT_SetOffset(Aarrange_track_info->OffsetInFileOfTrackChunk);
    int track_end = 0;
    int track_length_in_track_header = 0;
    vktcheck(VKT_read_track_header(&vVKTData, &track_end, &track_length_in_track_header));
    // Ticks restart at 0 here, so the cursor goes back to the first time signature as well.
    const VKT_time_signature* Atime_signature = FirstTimeSignature();
    dt_from_start = 0;
    RunningStatus = 0;
    // Entries left from an earlier run would refer to notes of a list that is about to be emptied.
    for (auto& row : NoteTable) {
        for (VKTNoteTableEntry& entry : row) {
            entry = VKTNoteTableEntry{false, 0};
        }
    }
    HitEndOfTrack = false;
    vVKTVArray_score_note_info.RemoveAll();

    AppendStartOfTrackMarker();
    append_pretend_first_note();
    while (!HitEndOfTrack) {
        unsigned int dt = 0;
        VKT_ReadVarLen(&vVKTData, &dt);
        // The analysis keeps every position below INT_MAX, the pretend last note's tick.
        vktcheck(dt < static_cast<unsigned int>(INT_MAX - dt_from_start));
        // The check bounds the sum before it is made: at INT_MAX - 10 a delta of 9 is accepted and
        // one of 10 is refused.
        dt_from_start += static_cast<int>(dt);
        ProcessMIDIFileEventForScore(&Atime_signature);
    }
    // dt_from_start now holds the tick of the last event read, and that is where notes still
    // sounding end. They need their ends before quantising.
    StopUnendedNotes(&Atime_signature);
    append_pretend_last_note();
    VKT_INFO_show_notes();

    quantise_note_starts();
    quantise_note_ends();

    vVKTVArray_score_note_info.RemoveAll();
    SortMarks();
    // Appended after the sort, so that it is the last mark whatever the order of the others.
    AppendEndOfTrackMarker();
    VKT_INFO_show_marks("sorted");
    RepeatedNotes_LookForV2();
    VKT_INFO_show_marks("repeated notes collapsed");
    VKT_SetStatusText("%s", "");
}

void VKTscoreopn::ProcessMIDIFileEventForScore(const VKT_time_signature** AAtime_signature) {
    VKT_ROUTINE_INFO();
    VKTScoreEventHooks hooks(this, AAtime_signature);
    ProcessMIDIFileEvent(&vVKTData, RunningStatus, hooks);
}

void VKTscoreopn::VKTNoteOn(int PitchN_, int ChannelN, const VKT_time_signature** AAtime_signature) {
    VKT_ROUTINE_INFO();
    vktcheck(PitchN_ >= 0 && PitchN_ < 128 && ChannelN >= 0 && ChannelN < 16);
    VKTNoteTableEntry& entry = NoteTable[PitchN_][ChannelN];
    // The table holds one note per pitch and channel, so a repeated note on first ends the earlier
    // note at this tick. Note ons at 0 and 480 and a note off at 960 give the notes 0-480 and
    // 480-960.
    if (entry.Sounding) {
        MarkEndOfNote(entry.NoteNInTrack, AAtime_signature);
    }
    entry.Sounding = true;
    // Taken before the append, the count is the new note's index. The pretend first note has index
    // 0, so the first real one gets 1.
    entry.NoteNInTrack = vVKTVArray_score_note_info.GetNUsed();
    VKT_score_note_info* pNote = vVKTVArray_score_note_info.AppendNew();
    *pNote = VKT_score_note_info{};
    pNote->note_start_dt_from_start = dt_from_start;
    pNote->PitchN = PitchN_;
    *AAtime_signature = VKT_dtFromStart2song_pos(TimeSignatures(), *AAtime_signature, dt_from_start,
                                                 &pNote->note_start_song_pos);
}

void VKTscoreopn::VKTNoteOff(int PitchN_, int ChannelN, const VKT_time_signature** AAtime_signature) {
    VKT_ROUTINE_INFO();
    vktcheck(PitchN_ >= 0 && PitchN_ < 128 && ChannelN >= 0 && ChannelN < 16);
    VKTNoteTableEntry& entry = NoteTable[PitchN_][ChannelN];
    // A note off without a sounding note is ignored. NoteNInTrack means something only while
    // Sounding is set.
    if (entry.Sounding) {
        MarkEndOfNote(entry.NoteNInTrack, AAtime_signature);
        entry.Sounding = false;
    }
}

// Leaves Sounding as it is: the caller clears it, or reuses the entry for a new note. A note ended
// at its starting tick gets length 0.
void VKTscoreopn::MarkEndOfNote(int noteN_in_track, const VKT_time_signature** AAtime_signature) {
    VKT_ROUTINE_INFO();
    vktcheck(noteN_in_track < vVKTVArray_score_note_info.GetNUsed());
    VKT_score_note_info* pNote = vVKTVArray_score_note_info.GetAt(noteN_in_track);
    pNote->note_end_dt_from_start = dt_from_start;
    pNote->note_length_dt = dt_from_start - pNote->note_start_dt_from_start;
    *AAtime_signature = VKT_dtFromStart2song_pos(TimeSignatures(), *AAtime_signature, dt_from_start,
                                                 &pNote->note_end_song_pos);
}

void VKTscoreopn::StopUnendedNotes(const VKT_time_signature** AAtime_signature) {
    VKT_ROUTINE_INFO();
    for (int p = 0; p < 128; ++p) {
        for (int c = 0; c < 16; ++c) {
            if (NoteTable[p][c].Sounding) {
                MarkEndOfNote(NoteTable[p][c].NoteNInTrack, AAtime_signature);
                NoteTable[p][c].Sounding = false;
            }
        }
    }
}

void VKTscoreopn::append_pretend_first_note() {
    VKT_ROUTINE_INFO();
    VKT_score_note_info* pNote = vVKTVArray_score_note_info.AppendNew();
    *pNote = VKT_score_note_info{};
    const VKT_song_pos pos{{0, 1}, 0};
    const VKT_rounded_song_pos rounded{{0, 1}, {0, 1}};
    pNote->note_start_song_pos = pos;
    pNote->note_end_song_pos = pos;
    pNote->note_start_rounded_song_pos = rounded;
    pNote->note_end_rounded_song_pos = rounded;
}

void VKTscoreopn::append_pretend_last_note() {
    VKT_ROUTINE_INFO();
    VKT_score_note_info* pNote = vVKTVArray_score_note_info.AppendNew();
    *pNote = VKT_score_note_info{};
    // A document length of 8 puts both ends of this note at bar 9, beat 1.
    const int bar = AVKTVeltrinoDoc->GetVKTDocLengthInBars() + 1;
    const VKT_song_pos pos{{bar, 1}, 0};
    const VKT_rounded_song_pos rounded{{bar, 1}, {0, 1}};
    // Later than any real note, since the reading loop keeps their ticks below INT_MAX.
    pNote->note_start_dt_from_start = INT_MAX;
    pNote->note_end_dt_from_start = INT_MAX;
    pNote->note_start_song_pos = pos;
    pNote->note_end_song_pos = pos;
    pNote->note_start_rounded_song_pos = rounded;
    pNote->note_end_rounded_song_pos = rounded;
}

void VKTscoreopn::AppendStartOfTrackMarker() {
    VKT_ROUTINE_INFO();
    VKT_NoteOrRest_mark_info* pMark = Aarrange_track_info->vVKTVArray_NoteOrRest_mark_info.AppendNew();
    *pMark = VKT_NoteOrRest_mark_info{};
    pMark->DocTrackN = DocTrackN;
    pMark->NoteOrRest_Type = NOTEORREST_TYPE_STARTOFTRACKMARKER;
    pMark->mark_length = VKT_sub_beat_length{0, 1};
}

void VKTscoreopn::AppendEndOfTrackMarker() {
    VKT_ROUTINE_INFO();
    VKT_NoteOrRest_mark_info* pMark = Aarrange_track_info->vVKTVArray_NoteOrRest_mark_info.AppendNew();
    *pMark = VKT_NoteOrRest_mark_info{};
    pMark->DocTrackN = DocTrackN;
    pMark->NoteOrRest_Type = NOTEORREST_TYPE_ENDOFTRACKMARKER;
    pMark->mark_length = VKT_sub_beat_length{0, 1};
}

void VKTscoreopn::CheckTimeSignature(int bars_from_start, const VKT_time_signature* Atime_signature) const {
    VKT_ROUTINE_INFO();
    vktcheck(Atime_signature != nullptr);
    // Both the first and the last bar belong to the time signature's range.
    vktcheck(bars_from_start >= Atime_signature->duration_info.first_barN &&
             bars_from_start <= Atime_signature->duration_info.last_barN);
    vktcheck(Atime_signature->basic_info.n > 0 && Atime_signature->basic_info.d > 0 &&
             Atime_signature->dt_per_beat > 0 && Atime_signature->NUnitsPerBeat > 0);
}

void VKTscoreopn::adjust_beat_pos(VKT_beat_pos* pBeatPos, const VKT_time_signature* Atime_signature) const {
    VKT_ROUTINE_INFO();
    const int n = Atime_signature->basic_info.n;
    // Beats count from 1 to n, so beat n itself stays in its bar. With n = 4, beat 9 becomes 5,
    // then 1, two bars later. The loop needs n above 0 to end, and applies the same n to every bar
    // it crosses.
    while (pBeatPos->beats_into_bar > n) {
        pBeatPos->beats_into_bar -= n;
        ++pBeatPos->bars_from_start;
    }
}

void VKTscoreopn::adjust_rounded_song_pos(VKT_rounded_song_pos* pPos,
                                          const VKT_time_signature* Atime_signature) const {
    VKT_ROUTINE_INFO();
    vktcheck(pPos->sub_beat_pos.d > 0);
    // Fractions count from 0, so a full d/d already belongs to the next beat. The carry into beats
    // comes first because it can push the beat past the bar: in 4/4, bar 2, beat 4 with 3/3
    // becomes beat 5 with 0/3, then bar 3, beat 1.
    while (pPos->sub_beat_pos.n >= pPos->sub_beat_pos.d) {
        pPos->sub_beat_pos.n -= pPos->sub_beat_pos.d;
        ++pPos->beat_pos.beats_into_bar;
    }
    adjust_beat_pos(&pPos->beat_pos, Atime_signature);
}

void VKTscoreopn::VKT_INFO_show_notes() const {
    VKT_ROUTINE_INFO();
}

void VKTscoreopn::VKT_INFO_show_marks(const char*) const {
    VKT_ROUTINE_INFO();
}
