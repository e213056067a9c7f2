#include "app/VKTEventEditors.h"

#include "foundation/VKTRoutineInfo.h"

// The editors are not in the program yet: every run is a Cancel.

bool VKTRunEventEditor(VKTNoteOnOffDialog_Info*, VKTVeltrinoDoc*) {
    VKT_ROUTINE_INFO_STATIC();
    return false;
}

bool VKTRunEventEditor(VKT_ControlChange_Dialog_Info*, VKTVeltrinoDoc*) {
    VKT_ROUTINE_INFO_STATIC();
    return false;
}

bool VKTRunEventEditor(VKT_ProgramChange_Dialog_Info*, VKTVeltrinoDoc*) {
    VKT_ROUTINE_INFO_STATIC();
    return false;
}

bool VKTRunEventEditor(VKT_SequenceOrTrackName_Dialog_Info*, VKTVeltrinoDoc*) {
    VKT_ROUTINE_INFO_STATIC();
    return false;
}

bool VKTRunEventEditor(VKT_SysexEvent_Dialog_Info*, VKTVeltrinoDoc*) {
    VKT_ROUTINE_INFO_STATIC();
    return false;
}

bool VKTRunEventEditor(VKT_key_signature*, VKTVeltrinoDoc*) {
    VKT_ROUTINE_INFO_STATIC();
    return false;
}

bool VKTRunEventEditor(VKT_set_tempo*, VKTVeltrinoDoc*) {
    VKT_ROUTINE_INFO_STATIC();
    return false;
}

bool VKTRunEventEditor(VKT_time_signature*, VKTVeltrinoDoc*) {
    VKT_ROUTINE_INFO_STATIC();
    return false;
}

bool VKTRunTimeDialog(int*, VKTVeltrinoDoc*, int, int) {
    VKT_ROUTINE_INFO_STATIC();
    return false;
}
