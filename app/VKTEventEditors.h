// The event editors and the time dialog as the lists and the score run them: modally, on the
// caller's record, with the document and no parent window. True when the user pressed OK (the
// record then holds the values chosen, the time and, where the record has one, the time editor's
// mode); false on Cancel, with the record unchanged. GUI thread only.
#pragma once

#include "dialogs/VKT_EventDialogRecords.h"
#include "midi/Veltrino.h"

class VKTVeltrinoDoc;

bool VKTRunEventEditor(VKTNoteOnOffDialog_Info* pInfo, VKTVeltrinoDoc* pDoc);
bool VKTRunEventEditor(VKT_ControlChange_Dialog_Info* pInfo, VKTVeltrinoDoc* pDoc);
bool VKTRunEventEditor(VKT_ProgramChange_Dialog_Info* pInfo, VKTVeltrinoDoc* pDoc);
bool VKTRunEventEditor(VKT_SequenceOrTrackName_Dialog_Info* pInfo, VKTVeltrinoDoc* pDoc);
bool VKTRunEventEditor(VKT_SysexEvent_Dialog_Info* pInfo, VKTVeltrinoDoc* pDoc);
bool VKTRunEventEditor(VKT_key_signature* pRecord, VKTVeltrinoDoc* pDoc);
bool VKTRunEventEditor(VKT_set_tempo* pRecord, VKTVeltrinoDoc* pDoc);
bool VKTRunEventEditor(VKT_time_signature* pRecord, VKTVeltrinoDoc* pDoc);
// A time between FirstdtFromStart and LastdtFromStart; no mode asked.
bool VKTRunTimeDialog(int* pdtFromStart, VKTVeltrinoDoc* pDoc, int FirstdtFromStart, int LastdtFromStart);
