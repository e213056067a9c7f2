// Positions in a piece: bar and beat, song position (plus ticks into the beat) and rounded song
// position (plus a fraction of the beat). Bars and beats count from 1 (the score also uses bar 0 as a
// marker before the first bar); ticks into a beat from 0. Plain records (byte-copied by VKTVArray).
#pragma once

#include "midi/VKT_sub_beat_length.h"
#include "platform/core/String.h"

#include <cstdint>

struct VKT_beat_pos {
    std::int32_t bars_from_start;
    std::int32_t beats_into_bar;

    // -1, 0 or 1: by bars_from_start, then by beats_into_bar.
    int Compare(const VKT_beat_pos& other) const;
    bool operator>(const VKT_beat_pos& other) const;
    bool operator<(const VKT_beat_pos& other) const;
    bool operator==(const VKT_beat_pos& other) const;
    bool operator!=(const VKT_beat_pos& other) const;

    // "beat_pos(%04i.%02i)".
    plat::String ToString() const;
    // "%04i.%02i".
    plat::String ToShortString() const;
    // "%04i" and "%02i".
    void ToCStrings(plat::String* bar, plat::String* beat) const;
};

struct VKT_song_pos {
    VKT_beat_pos beat_pos;
    std::int32_t dt_into_beat;

    // "song_pos(%s.%04i)" with the beat_pos text.
    plat::String ToString() const;
    // "%s.%04i" with the short beat_pos text.
    plat::String ToShortString() const;
    // "%04i", "%02i" and "%04i".
    void ToCStrings(plat::String* bar, plat::String* beat, plat::String* dt) const;
};

struct VKT_rounded_song_pos {
    VKT_beat_pos beat_pos;
    VKT_sub_beat_length sub_beat_pos;

    // -1, 0 or 1: by beat_pos, then a.n * b.d against b.n * a.d (products in 64 bits) for the two
    // sub-beat fractions a and b, whose denominators are positive.
    int Compare(const VKT_rounded_song_pos& other) const;
    bool operator==(const VKT_rounded_song_pos& other) const;
    bool operator!=(const VKT_rounded_song_pos& other) const;
    bool operator>=(const VKT_rounded_song_pos& other) const;
    bool operator>(const VKT_rounded_song_pos& other) const;
    bool operator<(const VKT_rounded_song_pos& other) const;

    // "rounded_song_pos(%s.%02i/%02i)" with the beat_pos text, n and d.
    plat::String ToString() const;
};
