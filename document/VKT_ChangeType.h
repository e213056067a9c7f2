// What kind of thing an edit of the document changed. A change scope records each type as the bit
// of its own number in a 32-bit set, so the numbers are fixed.
#pragma once

#include "midi/VKT_MIDIEVENTTYPE.h"

enum VKT_ChangeType : int {
    VKTCHANGETYPE_None = 0,    // nothing of its own (outer scopes of compound edits)
    VKTCHANGETYPE_Unknown = 1, // any change that no other type describes
    VKTCHANGETYPE_TrackAdded = 2,
    VKTCHANGETYPE_ManualBeatsApplied = 3,
    VKTCHANGETYPE_ControlChange = 4,
    VKTCHANGETYPE_Division = 5,
    VKTCHANGETYPE_dts = 6, // delta times inserted or removed
    VKTCHANGETYPE_KeySignature = 7,
    VKTCHANGETYPE_NoteOnOff = 8,
    VKTCHANGETYPE_ProgramChange = 9,
    VKTCHANGETYPE_TrackName = 10,
    VKTCHANGETYPE_Tempo = 11,
    VKTCHANGETYPE_TimeSignature = 12,
    VKTCHANGETYPE_NoOperation13 = 13, // opened by no operation; it keeps its row in the view-action table
    VKTCHANGETYPE_TracksMoved = 14,
};

// The change type of an edit of one event of the given kind; a value outside the enumeration (it
// may come from a byte count or a file) gives VKTCHANGETYPE_Unknown.
VKT_ChangeType VKT_ChangeType_From_VKT_MIDIEVENTTYPE(VKT_MIDIEVENTTYPE type);
