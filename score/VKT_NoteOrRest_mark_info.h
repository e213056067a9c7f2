// One notation mark of a track: a note, a rest, or one of the two markers that bracket a track's
// marks. Plain record, byte-copied by VKTVArray; a fresh (all-zero) mark is a note at 0.0, 0/0.
#pragma once

#include "midi/VKT_song_pos.h"
#include "midi/VKT_sub_beat_length.h"
#include "platform/core/String.h"

#include <cstdint>

enum : std::int32_t {
    NOTEORREST_TYPE_NOTE = 0,
    NOTEORREST_TYPE_REST = 1,
    NOTEORREST_TYPE_ENDOFTRACKMARKER = 2,
    NOTEORREST_TYPE_STARTOFTRACKMARKER = 3,
};

// "note", "rest", "EndOfTrackMarker", "StartOfTrackMarker"; a type outside 0..3 fails the check.
const char* VKT_NoteOrRestTypeName(int NoteOrRest_Type);

struct VKT_NoteOrRest_mark_info {
    std::int32_t DocTrackN;
    std::int32_t NoteOrRest_Type; // NOTEORREST_TYPE_*
    std::int32_t PitchN;          // MIDI note number of a note (0..127); 0 for rests and markers
    // Bar and beat from 1; n/d is the fraction of the beat, not reduced. Markers stand at {0, 0, 0, 0}.
    VKT_rounded_song_pos start_rounded_song_pos;
    // Note value as a fraction of a whole note, in lowest terms (1/4 a crotchet; a whole-bar rest is
    // 1/1 in every time signature; markers 0/1).
    VKT_sub_beat_length mark_length;
    bool tied_from_previous_mark;
    bool tied_to_next_mark;
    std::int32_t NExtraBeams;    // tremolo strokes across the stem, 0..9
    std::int32_t NForExtraBeams; // 3 when the collapsed repetition count has a factor 3, else 0

    // One line of the analysed-track view: kind, pitch and its note name, position, length and ties.
    plat::String ToString() const;
};
