// What the repeat sequencer asks of the repeat dialog, which implements this. GUI thread.
//
// The dialog describes two phases (0 and 1) and how many complete cycles of them to play. It
// guards its controls with zero-wait locks, so a read may find them busy at that moment; each
// operation says what it answers then.
#pragma once

#include <cstdint>

// One phase: how many plays it has, and which part to emphasise in them, as an index among the
// document's tracks with notes (0 = the first track with notes), -1 for none.
struct VKT_RepeatPlay_PhaseInfo {
    std::int32_t NOfPlays = 0;
    std::int32_t DocTrackWithNotesNToBeEmphasized = -1;
};

class VKT_Repeat_DialogInterface {
public:
    virtual ~VKT_Repeat_DialogInterface() = default;

    // Whether the repeat settings are complete and consistent; false while the controls are busy.
    virtual bool VKT_CompletedOk() = 0;
    // The number of complete cycles to play, -1 for until stopped; 1 while the controls are busy.
    virtual int VKT_GetRequiredNOfPlaysOfCompleteCycle() = 0;
    // Fills *pInfo for phase 0 or 1 and answers true; false for any other phase and while the
    // controls are busy (then *pInfo is left alone).
    virtual bool VKT_GetRepeatPlay_PhaseInfo(int PhaseN, VKT_RepeatPlay_PhaseInfo* pInfo) = 0;
    // The document's report at the end of each play: while repeat play is active and the settings
    // are complete, the dialog calls VKT_RepeatPlayInfo::PlayNextPhase; when either fails, or that
    // answers false, it ends repeat play and updates itself.
    virtual void VKT_EndOfPieceHit() = 0;
};
