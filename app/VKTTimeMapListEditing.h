// What the three time-map lists share of their editing (extra features on): Add makes a default
// record in track 0 and inserts what its editor returns; Delete and Modify act only on records
// read from the file (line 0, the default record, has offset 0), Modify moving the event when its
// time changed and rewriting it in place otherwise. Cancel in an editor changes nothing. The
// callers check the setting. GUI thread only.
#pragma once

#include "app/VKTEventEditors.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKTVArray.h"

// Whether a line holds a record that the file holds.
template <class Record> bool VKTTimeMapLineHoldsFileRecord(const VKTVArray<Record>& list, int LineN) {
    VKT_ROUTINE_INFO_STATIC();
    return LineN >= 0 && LineN < list.GetNUsed() && list.GetAt(LineN)->time_info.OffsetInFile != 0;
}

// Add writes into track 0: none in a file of no tracks.
inline bool VKTTimeMapCanAdd(VKTVeltrinoDoc* pDoc) {
    VKT_ROUTINE_INFO_STATIC();
    return pDoc != nullptr && pDoc->VKTGetNDocTracks__int16() > 0;
}

template <class Record, class Insert> void VKTTimeMapAdd(VKTVeltrinoDoc* pDoc, Insert insert) {
    VKT_ROUTINE_INFO_STATIC();
    if (!VKTTimeMapCanAdd(pDoc)) {
        return;
    }
    Record record;
    record.Default();
    record.time_info.DocTrackN = 0;
    if (VKTRunEventEditor(&record, pDoc)) {
        insert(record);
    }
}

template <class Record, class Delete>
void VKTTimeMapDelete(const VKTVArray<Record>& list, int LineN, Delete del) {
    VKT_ROUTINE_INFO_STATIC();
    if (VKTTimeMapLineHoldsFileRecord(list, LineN)) {
        del(list.GetAt(LineN));
    }
}

template <class Record, class Modify, class Update>
void VKTTimeMapModify(VKTVeltrinoDoc* pDoc, const VKTVArray<Record>& list, int LineN, Modify modify,
                      Update update) {
    VKT_ROUTINE_INFO_STATIC();
    if (!VKTTimeMapLineHoldsFileRecord(list, LineN)) {
        return;
    }
    const Record* pOld = list.GetAt(LineN);
    Record copy = *pOld;
    if (!VKTRunEventEditor(&copy, pDoc)) {
        return;
    }
    // The editor's mode is not asked: a changed time moves the event.
    if (copy.time_info.dt_from_start != pOld->time_info.dt_from_start) {
        modify(pOld, copy);
    } else {
        update(copy);
    }
}
