// Manual beats: marks the user places where the beats of a performance fall, each with the note
// value it stands for. Applying them re-times the piece so that the beats become regular. They are
// the document's own data and are not saved in the file.
#pragma once

#include <cstdint>

// A beat's note value, as an index into the note values from the semibreve down.
enum VKT_ManualBeatType : std::int32_t {
    VKTMANUALBEATTYPE_Semibreve = 0,
    VKTMANUALBEATTYPE_Minim = 1,
    VKTMANUALBEATTYPE_Crotchet = 2,
    VKTMANUALBEATTYPE_Quaver = 3,
    VKTMANUALBEATTYPE_Semiquaver = 4,
    VKTMANUALBEATTYPE_Demisemiquaver = 5,
    VKTMANUALBEATTYPE_Hemidemisemiquaver = 6,
};
inline constexpr int VKT_NMANUALBEATTYPES = 7;

// One beat, four 32-bit ints in this order.
struct VKT_ManualBeatInfo {
    std::int32_t dtFromStart;        // where the beat was placed, in MIDI ticks from the start
    std::int32_t dtFromStart_Target; // where it counts when applied (quantising moves it to a note start)
    VKT_ManualBeatType vVKT_ManualBeatType;
    std::int32_t AddedByListening; // 1: tapped while listening; 0: added with the mouse or generated
};

// A tempo to insert where a beat interval begins.
struct VKTSetTempoInfoForManualBeat {
    std::int32_t dtFromStart;
    std::int32_t UsPerQn;
};

// The nominal length of a beat of that note value in ticks: the division times the value in
// quarter notes, rounded to the nearest tick (0 for short values at a small division). A type
// outside 0..6 is a failed check.
int VKT_ManualBeatNominalLength(int division, int vVKT_ManualBeatType);
