// The kind of one event of the file image, as the document classifies events for editing and for
// the change type of an edit.
#pragma once

enum VKT_MIDIEVENTTYPE : int {
    VKT_MIDIEVENTTYPE_Other = 0, // sysex, F7, other system bytes, other meta types, aftertouch, pitch wheel
    VKT_MIDIEVENTTYPE_EndOfTrack = 1,    // FF 2F
    VKT_MIDIEVENTTYPE_KeySignature = 2,  // FF 59
    VKT_MIDIEVENTTYPE_NoteOff = 3,       // 8n
    VKT_MIDIEVENTTYPE_NoteOn = 4,        // 9n
    VKT_MIDIEVENTTYPE_ProgramChange = 5, // Cn
    VKT_MIDIEVENTTYPE_TrackName = 6,     // FF 03
    VKT_MIDIEVENTTYPE_SetTempo = 7,      // FF 51
    VKT_MIDIEVENTTYPE_TimeSignature = 8, // FF 58
    VKT_MIDIEVENTTYPE_ControlChange = 9, // Bn
};
