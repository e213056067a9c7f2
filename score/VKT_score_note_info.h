// One sounding note of a track while the track is turned into notation marks: where it starts and
// ends in ticks, in song positions and, once quantised, in rounded song positions. Plain record
// (byte-copied by VKTVArray); a fresh record is all zero, and its end's rounded position stays zero
// until the end is quantised.
#pragma once

#include "midi/VKT_song_pos.h"

#include <cstdint>

struct VKT_score_note_info {
    std::int32_t note_start_dt_from_start; // tick of the note on, from the start of the file
    std::int32_t note_end_dt_from_start;   // tick at which the note ended
    std::int32_t note_length_dt;           // end minus start, in ticks
    std::int32_t PitchN;                   // MIDI note number 0..127
    VKT_song_pos note_start_song_pos;
    VKT_rounded_song_pos note_start_rounded_song_pos;
    std::int32_t note_start_rounding_dt; // quantised start minus actual start, in ticks
    VKT_song_pos note_end_song_pos;
    VKT_rounded_song_pos note_end_rounded_song_pos;
};
