/*
 * Orders and prints positions in a piece. Each comparison operator only tests the sign of its
 * type's Compare, so equality and order cannot disagree, and a change to the ordering belongs in
 * Compare alone. The rounded position first compares its bar and beat through the beat position's
 * Compare and looks at the fraction only on a tie. The longer texts are built the same way, by
 * nesting the text of the beat position.
 */
#include "midi/VKT_song_pos.h"

#include "foundation/VKTRoutineInfo.h"

namespace {

template <typename T> int Sign3(T a, T b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

int VKT_beat_pos::Compare(const VKT_beat_pos& other) const {
    VKT_ROUTINE_INFO();
    // The beat decides only within the same bar: 0002.01 comes after 0001.04 although its beat is
    // smaller.
    const int byBar = Sign3(bars_from_start, other.bars_from_start);
    return byBar != 0 ? byBar : Sign3(beats_into_bar, other.beats_into_bar);
}

bool VKT_beat_pos::operator>(const VKT_beat_pos& other) const {
    VKT_ROUTINE_INFO();
    return Compare(other) > 0;
}

bool VKT_beat_pos::operator<(const VKT_beat_pos& other) const {
    VKT_ROUTINE_INFO();
    return Compare(other) < 0;
}

bool VKT_beat_pos::operator==(const VKT_beat_pos& other) const {
    VKT_ROUTINE_INFO();
    return Compare(other) == 0;
}

bool VKT_beat_pos::operator!=(const VKT_beat_pos& other) const {
    VKT_ROUTINE_INFO();
    return Compare(other) != 0;
}

plat::String VKT_beat_pos::ToString() const {
    VKT_ROUTINE_INFO();
    return plat::StringPrintf("beat_pos(%04i.%02i)", bars_from_start, beats_into_bar);
}

plat::String VKT_beat_pos::ToShortString() const {
    VKT_ROUTINE_INFO();
    // The widths are minimums: bar 12, beat 3 gives "0012.03", while a bar of five digits is
    // printed whole and makes the text longer.
    return plat::StringPrintf("%04i.%02i", bars_from_start, beats_into_bar);
}

void VKT_beat_pos::ToCStrings(plat::String* bar, plat::String* beat) const {
    VKT_ROUTINE_INFO();
    bar->Format("%04i", bars_from_start);
    beat->Format("%02i", beats_into_bar);
}

plat::String VKT_song_pos::ToString() const {
    VKT_ROUTINE_INFO();
    // The temporary string behind c_str() lives until the end of the full expression, so it may be
    // passed straight into the formatting call.
    return plat::StringPrintf("song_pos(%s.%04i)", beat_pos.ToString().c_str(), dt_into_beat);
}

plat::String VKT_song_pos::ToShortString() const {
    VKT_ROUTINE_INFO();
    return plat::StringPrintf("%s.%04i", beat_pos.ToShortString().c_str(), dt_into_beat);
}

void VKT_song_pos::ToCStrings(plat::String* bar, plat::String* beat, plat::String* dt) const {
    VKT_ROUTINE_INFO();
    // Bar and beat are formatted by the beat position itself, so the separate strings match the
    // pieces of the short text, such as "0012", "03" and "0096".
    beat_pos.ToCStrings(bar, beat);
    dt->Format("%04i", dt_into_beat);
}

int VKT_rounded_song_pos::Compare(const VKT_rounded_song_pos& other) const {
    VKT_ROUTINE_INFO();
    const int byBeat = beat_pos.Compare(other.beat_pos);
    if (byBeat != 0) {
        return byBeat;
    }
    const VKT_sub_beat_length& a = sub_beat_pos;
    const VKT_sub_beat_length& b = other.sub_beat_pos;
    // Cross-multiplying compares values without dividing: 1/3 against 1/4 is 4 against 3, so 1,
    // and 1/2 against 2/4 is 4 against 4, so equal even when not reduced. A negative denominator
    // on one side would turn the result round.
    return Sign3(std::int64_t{a.n} * b.d, std::int64_t{b.n} * a.d);
}

bool VKT_rounded_song_pos::operator==(const VKT_rounded_song_pos& other) const {
    VKT_ROUTINE_INFO();
    return Compare(other) == 0;
}

bool VKT_rounded_song_pos::operator!=(const VKT_rounded_song_pos& other) const {
    VKT_ROUTINE_INFO();
    return Compare(other) != 0;
}

bool VKT_rounded_song_pos::operator>=(const VKT_rounded_song_pos& other) const {
    VKT_ROUTINE_INFO();
    return Compare(other) >= 0;
}

bool VKT_rounded_song_pos::operator>(const VKT_rounded_song_pos& other) const {
    VKT_ROUTINE_INFO();
    return Compare(other) > 0;
}

bool VKT_rounded_song_pos::operator<(const VKT_rounded_song_pos& other) const {
    VKT_ROUTINE_INFO();
    return Compare(other) < 0;
}

plat::String VKT_rounded_song_pos::ToString() const {
    VKT_ROUTINE_INFO();
    // Bar 12, beat 3 and the fraction 1/2 give "rounded_song_pos(beat_pos(0012.03).01/02)".
    return plat::StringPrintf("rounded_song_pos(%s.%02i/%02i)", beat_pos.ToString().c_str(), sub_beat_pos.n,
                              sub_beat_pos.d);
}
