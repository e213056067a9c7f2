/*
 * Maps the kind of a MIDI event to the change type recorded for editing it, with note-on and
 * note-off sharing one type.
 */
#include "document/VKT_ChangeType.h"

VKT_ChangeType VKT_ChangeType_From_VKT_MIDIEVENTTYPE(VKT_MIDIEVENTTYPE type) {
    switch (type) {
    case VKT_MIDIEVENTTYPE_KeySignature:
        return VKTCHANGETYPE_KeySignature;
    case VKT_MIDIEVENTTYPE_NoteOff:
    case VKT_MIDIEVENTTYPE_NoteOn:
        return VKTCHANGETYPE_NoteOnOff;
    case VKT_MIDIEVENTTYPE_ProgramChange:
        return VKTCHANGETYPE_ProgramChange;
    case VKT_MIDIEVENTTYPE_TrackName:
        return VKTCHANGETYPE_TrackName;
    case VKT_MIDIEVENTTYPE_SetTempo:
        return VKTCHANGETYPE_Tempo;
    case VKT_MIDIEVENTTYPE_TimeSignature:
        return VKTCHANGETYPE_TimeSignature;
    case VKT_MIDIEVENTTYPE_ControlChange:
        return VKTCHANGETYPE_ControlChange;
    // These kinds have no change type of their own; they leave the switch and, like values
    // matching no case, reach the Unknown return.
    case VKT_MIDIEVENTTYPE_Other:
    case VKT_MIDIEVENTTYPE_EndOfTrack:
        break;
    }
    return VKTCHANGETYPE_Unknown;
}
