// Where the painter put each note, rest and bar line of a painted line, so that the views can turn
// a time into an x and back. GUI thread only.
#pragma once

#include "foundation/VKTVArray.h"
#include "score/VKTManualBeatOnScoreInfo.h"

#include <cstdint>

enum : std::int32_t {
    VKTNOTEINFO_NOTE = 0,
    VKTNOTEINFO_REST = 1,
    VKTNOTEINFO_BAR_LINE = 2,
};

struct VKTNoteInfo {
    std::int32_t x;
    std::int32_t dt_from_start; // ticks from the start of the file
    std::int32_t kind;          // VKTNOTEINFO_*
};

// qsort order of a painted line's records: by x (along one line x grows with the time).
int VKT_CompareVKTNoteInfosBy_dt_from_start(const void* a, const void* b);

// One painted line of music: its extent, its bars, what was painted on it and the manual beats
// drawn over it.
struct VKTNotePositionsForLine {
    int top_y = 0;
    int bottom_y = 0;
    int first_barN = 0;
    int last_barN = 0;
    VKTVArray<VKTNoteInfo> VKTVArray_NoteInfos;
    VKTVArray<VKTManualBeatOnScoreInfo> VKTVArray_ManualBeats;
};
