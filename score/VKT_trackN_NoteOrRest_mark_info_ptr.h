// The entries the painter walks: a mark of the merged list of every shown track, and a note of one
// instant while it is painted. Plain records.
#pragma once

#include "score/VKT_NoteOrRest_mark_info.h"

#include <cstdint>

struct VKT_trackN_NoteOrRest_mark_info_ptr {
    std::int32_t ScoreViewTrackN;
    const VKT_NoteOrRest_mark_info* pNoteOrRest_mark_info; // into the track's mark array
};

struct VKT_NoteOrRest_mark_info_in_arrange_track_info {
    const VKT_NoteOrRest_mark_info* NoteOrRest_mark_info_ptr;
    std::int32_t ScoreViewTrackN;
    std::int32_t StaffN;
    std::int32_t halflineN;       // worked out with the accidentals
    std::int32_t AccidentalCharN; // the accidental drawn before the note; 0 for none
};
