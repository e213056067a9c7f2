// A new event of the track event list's Add, from the record its editor filled: the event's bytes
// (after its delta time) and its insertion at the time the user chose. The editor shows the time
// of the event at the insertion point; left at that time, the new event goes directly before that
// event; at another time it goes in by time, in front of every event already there (past the end
// of the track the end of track moves with it). GUI thread only.
#pragma once

#include "dialogs/VKT_EventDialogRecords.h"
#include "document/VKT_ChangeType.h"

#include <vector>

class VKTVeltrinoDoc;

// The bytes of each kind; empty when a value does not fit its event (a channel past 15, a data
// byte past 127, a length past 0x0FFFFFFF).
std::vector<unsigned char> VKTNewEventBytes(const VKTNoteOnOffDialog_Info& vInfo);
std::vector<unsigned char> VKTNewEventBytes(const VKT_ControlChange_Dialog_Info& vInfo);
std::vector<unsigned char> VKTNewEventBytes(const VKT_ProgramChange_Dialog_Info& vInfo);
std::vector<unsigned char> VKTNewEventBytes(const VKT_SequenceOrTrackName_Dialog_Info& vInfo);
std::vector<unsigned char> VKTNewEventBytes(const VKT_SysexEvent_Dialog_Info& vInfo);

// Inserts the bytes as one change of the type: before event InsertBeforeEventN when dtFromStart is
// ShowndtFromStart (that event's time), else by time. Empty bytes are refused as a value that does
// not fit. False when the document refused (it has said why).
bool VKTInsertNewEvent(VKTVeltrinoDoc* pDoc, VKT_ChangeType vVKT_ChangeType, int DocTrackN,
                       int InsertBeforeEventN, int ShowndtFromStart, int dtFromStart,
                       const std::vector<unsigned char>& Bytes);
