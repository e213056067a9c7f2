#include "score/VKT_NoteOrRest_mark_info.h"

#include "foundation/VKTCheck.h"

#include <type_traits>

static_assert(std::is_trivially_copyable_v<VKT_NoteOrRest_mark_info>);

const char* VKT_NoteOrRestTypeName(int NoteOrRest_Type) {
    static const char* const names[4] = {"note", "rest", "EndOfTrackMarker", "StartOfTrackMarker"};
    vktcheckarray(4, NoteOrRest_Type);
    return names[NoteOrRest_Type];
}
