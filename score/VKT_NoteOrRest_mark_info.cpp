/*
 * Turns a mark into one line of text and guards its plain-record layout.
 */
#include "score/VKT_NoteOrRest_mark_info.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "midi/MidiNames.h"

#include <type_traits>

// Marks are copied as bytes, so a member with its own copying or clean-up must stop the build.
static_assert(std::is_trivially_copyable_v<VKT_NoteOrRest_mark_info>);

const char* VKT_NoteOrRestTypeName(int NoteOrRest_Type) {
    // The order must match the NOTEORREST_TYPE_ values 0 to 3.
    static const char* const names[4] = {"note", "rest", "EndOfTrackMarker", "StartOfTrackMarker"};
    vktcheckarray(4, NoteOrRest_Type);
    return names[NoteOrRest_Type];
}

plat::String VKT_NoteOrRest_mark_info::ToString() const {
    VKT_ROUTINE_INFO();
    plat::String noteName;
    // Rests and markers have PitchN 0, so their line shows that note's name too.
    VKT_PitchN2NoteName(&noteName, PitchN);
    return plat::StringPrintf(
        "NoteOrRest_mark_info NoteOrRest_Type %s PitchN %2i %s %s %s tied_from_previous_mark "
        "%s tied_to_next_mark %s",
        VKT_NoteOrRestTypeName(NoteOrRest_Type), PitchN, noteName.c_str(),
        start_rounded_song_pos.ToString().c_str(), mark_length.ToString().c_str(),
        tied_from_previous_mark ? "true" : "false", tied_to_next_mark ? "true" : "false");
}
