// The sequencer of repeat play, owned by the repeat dialog: it counts the plays of each phase and
// the complete cycles, and asks the document to play the next repetition from the start, with one
// part emphasised or none (VKT_PLAYFROMSTARTWITHEMPHASIS_UP, sent). GUI thread only.
//
// With phases of 2 and 1 plays and 3 cycles, Start and then PlayNextPhase at each end of the piece
// play it 9 times: twice with phase 0's emphasis and once with phase 1's, three times over; the
// next PlayNextPhase answers false.
#pragma once

#include "document/VKT_DocumentRequests.h"
#include "playback/VKT_Repeat_DialogInterface.h"

#include <cstdint>

class VKT_RepeatPlayInfo {
public:
    // The document is required by PlayPhase and Stop (a null one fails the check); without a dialog
    // Start and PlayPhase answer false.
    VKT_RepeatPlayInfo(VKT_DocumentRequests* pDocument, VKT_Repeat_DialogInterface* pDialog);
    virtual ~VKT_RepeatPlayInfo();
    VKT_RepeatPlayInfo(const VKT_RepeatPlayInfo&) = delete;
    VKT_RepeatPlayInfo& operator=(const VKT_RepeatPlayInfo&) = delete;

    // Phase, plays done in the phase and complete cycles done back to 0.
    void ResetCounts();
    // ResetCounts; when the dialog's settings are complete, answers PlayPhase; otherwise false.
    bool Start();
    // Counts the play that just ended and answers PlayPhase.
    bool PlayNextPhase();
    // Finds the phase due (moving on past phases whose plays are done, and wrapping to phase 0 at
    // most once per call, which counts a complete cycle) and asks the document to play it; answers
    // whether the document started. False when every cycle has been played, when no phase has a
    // play, when the dialog's settings cannot be read, and when the document refuses.
    bool PlayPhase();
    // Posts VKT_STOPPLAYING_UP (0, 0) to the document.
    void Stop();

    std::int32_t VKT_GetPhaseN() const { return PhaseN; }
    std::int32_t VKT_GetNPlaysDoneInPhase() const { return NPlaysDoneInPhase; }
    std::int32_t VKT_GetNCompleteCyclesDone() const { return NCompleteCyclesDone; }

private:
    VKT_DocumentRequests* pTargetDocument;
    VKT_Repeat_DialogInterface* pVKT_Repeat_Dialog;
    std::int32_t PhaseN = 0;
    std::int32_t NPlaysDoneInPhase = 0;
    std::int32_t NCompleteCyclesDone = 0;
};
