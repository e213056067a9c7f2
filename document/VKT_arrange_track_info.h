// What the document knows of one track of its file image. The first analysis fills the place and
// shape of the track; the score side completes the record (staff and notation marks) the first time
// a score or analysed-track view needs the track. GUI thread only.
//
// A fresh record is all zero: no name, offsets and counts 0, every flag false, no marks, staff 0.
// Records are made all at once by each analysis and are valid until the next one.
#pragma once

#include "document/VKTStaffType.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKTVArray.h"
#include "score/VKT_NoteOrRest_mark_info.h"

#include <memory>

class VKTVeltrinoDoc;

class VKT_arrange_track_info {
public:
    VKT_arrange_track_info();
    ~VKT_arrange_track_info();
    VKT_arrange_track_info(const VKT_arrange_track_info&) = delete;
    VKT_arrange_track_info& operator=(const VKT_arrange_track_info&) = delete;

    int OffsetInFileOfTrackChunk = 0;     // offset in the file image of the track's "MTrk" tag
    int track_length_in_track_header = 0; // the chunk's data length as its header gives it
    // NUL-terminated; "(Unnamed)" once analysed when the track has no name event; null when fresh.
    std::unique_ptr<char[]> TrackName;
    bool AnalysedForScore = false;
    int EndOfTrackOffsetInChunk = 0;      // offset of the end-of-track event's delta, from the "MTrk" tag
    int DtFromStartOfEndOfTrackEvent = 0; // the track's length in ticks
    bool HasGotSomeNotes = false;         // the track holds a note on or note off
    bool HasNonZerodtFromStart = false;   // some event lies after tick 0
    bool Selected = false;                // selected in the arrange view
    VKTVArray<VKT_NoteOrRest_mark_info> vVKTVArray_NoteOrRest_mark_info; // sorted marks
    int VKTNMIDIEventsInDocTrack = 0; // events in the track, the end of track included
    int OffsetOfFirstNoteEvent = 0;   // file offset of the first note's delta time; 0 for none
    int OffsetOfFirstTimedEvent = 0;  // file offset of the delta of the first event after tick 0; 0 for none
    bool CollapseDuplicateChords = false;    // chosen with the staff type
    int StaffType = VKTStaffType_GrandStaff; // VKTStaffType 0..5

    // Completes the record for the score once per analysis: nothing when already done; otherwise it
    // marks itself done and, only for a track with notes, reads the staff type from the name, turns
    // the track DocTrackN of the document into its notation marks and settles a "from the notes"
    // verdict from those marks. A track without notes keeps staff 0, no marks and no collapse.
    void AnalyseForScoreViewOrAnalysedTrackView(int DocTrackN, VKTVeltrinoDoc* AVKTVeltrinoDoc);

    // The staff named by the track name (0..6, 6 for "decide from the notes"), and whether repeated
    // chords are to be collapsed. The name is lower-cased, stripped of controls, blanks, "1st", "2nd"
    // and "solo" and of everything but letters, then matched against the instrument table.
    int VKTChooseStaffType(bool* pCollapseDuplicateChords) const;
    // The staff (0..5) that fits the range of the marks' notes with pitch 2..125; 1 when there is none.
    int VKTChooseStaffTypeFromNotes() const;
    // The number of leading characters in which s1 and s2 agree, ignoring ASCII case.
    static int VKTNMatchingChars(const char* s1, const char* s2);
    // Highest and lowest pitch over the marks that are notes; INT_MIN and INT_MAX when there are none.
    void GetTopAndBottomPitchNs(int* pTopPitchN, int* pBottomPitchN) const;
};
