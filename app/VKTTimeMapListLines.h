// What the three time-map list views share: line n is record n of one of the document's time-map
// lists, built when it is wanted with a cursor into the time-signature list that moves along as
// the positions grow (so a long list stays cheap to draw). GUI thread only.
#pragma once

#include "app/VKTVeltrinoTextScrollView.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKTVArray.h"
#include "midi/Veltrino.h"
#include "platform/core/String.h"

#include <algorithm>

class VKTVeltrinoDoc;

// The head of every line: "%06i %s - " with the line number and the track text.
plat::String VKTTimeMapLineHead(int lineN, int DocTrackN);

// Hands the lines from FirstLineN to LastLineN that have a record to the action routine, each
// built by getLine (lineN, text, record, cursor) with one cursor from the first time signature.
template <class Record, class GetLine>
void VKTProcessTimeMapLines(VKTVeltrinoTextScrollView* pView, VKTTextScrollView::ActionRoutine action,
                            void* pData, int FirstLineN, int LastLineN, const VKTVArray<Record>& list,
                            const VKTVArray<VKT_time_signature>& time_signatures, GetLine getLine) {
    VKT_ROUTINE_INFO_STATIC();
    const VKT_time_signature* pCursor = time_signatures.GetAt(0);
    for (int lineN = std::max(0, FirstLineN); lineN <= LastLineN && lineN < list.GetNUsed(); ++lineN) {
        plat::String line;
        getLine(lineN, &line, *list.GetAt(lineN), &pCursor);
        (pView->*action)(line, lineN, pData);
    }
}
