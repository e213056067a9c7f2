/*
 * Steps through the repeat dialog's phases with three counters and asks the document for one play
 * at a time. Start clears the counters, and each later PlayNextPhase counts the finished play
 * before PlayPhase looks for the next one due. The dialog's settings are read afresh on every
 * call, not kept here.
 */
#include "playback/VKT_RepeatPlayInfo.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"

VKT_RepeatPlayInfo::VKT_RepeatPlayInfo(VKT_DocumentRequests* pDocument, VKT_Repeat_DialogInterface* pDialog)
    : pTargetDocument(pDocument), pVKT_Repeat_Dialog(pDialog) {
    VKT_ROUTINE_INFO();
    ResetCounts();
}

VKT_RepeatPlayInfo::~VKT_RepeatPlayInfo() {
    VKT_ROUTINE_INFO();
}

void VKT_RepeatPlayInfo::ResetCounts() {
    VKT_ROUTINE_INFO();
    PhaseN = 0;
    NPlaysDoneInPhase = 0;
    NCompleteCyclesDone = 0;
}

bool VKT_RepeatPlayInfo::Start() {
    VKT_ROUTINE_INFO();
    ResetCounts();
    // Completeness is asked only here; PlayPhase relies on its individual reads of the dialog.
    if (pVKT_Repeat_Dialog == nullptr || !pVKT_Repeat_Dialog->VKT_CompletedOk()) {
        return false;
    }
    return PlayPhase();
}

bool VKT_RepeatPlayInfo::PlayNextPhase() {
    VKT_ROUTINE_INFO();
    ++NPlaysDoneInPhase;
    return PlayPhase();
}

bool VKT_RepeatPlayInfo::PlayPhase() {
    VKT_ROUTINE_INFO();
    vktcheck(pTargetDocument != nullptr);
    if (pVKT_Repeat_Dialog == nullptr) {
        return false;
    }
    bool wrapped = false;
    for (;;) {
        VKT_RepeatPlay_PhaseInfo info;
        if (pVKT_Repeat_Dialog->VKT_GetRepeatPlay_PhaseInfo(PhaseN, &info)) {
            // A phase with 0 plays fails this test at once and is passed over. With 2 plays,
            // counts 0 and 1 stay in the phase and count 2 moves on.
            if (NPlaysDoneInPhase < info.NOfPlays) {
                break;
            }
            ++PhaseN;
            NPlaysDoneInPhase = 0;
            continue;
        }
        // Past the last phase. A second wrap in one call means no phase has a play left.
        if (wrapped) {
            return false;
        }
        wrapped = true;
        PhaseN = 0;
        NPlaysDoneInPhase = 0;
        const int required = pVKT_Repeat_Dialog->VKT_GetRequiredNOfPlaysOfCompleteCycle();
        // Endless repeat goes back to phase 0 without counting the cycle.
        if (required == -1) {
            continue;
        }
        // With 3 cycles required, the first two wraps give 1 and 2 and go on; the third gives 3
        // and ends the repeat.
        ++NCompleteCyclesDone;
        if (NCompleteCyclesDone < required) {
            continue;
        }
        return false;
    }
    // The loop's own info is out of scope here, so the phase found is read again.
    VKT_RepeatPlay_PhaseInfo info;
    if (!pVKT_Repeat_Dialog->VKT_GetRepeatPlay_PhaseInfo(PhaseN, &info)) {
        return false; // the controls became busy: nothing is known to play
    }
    // Sign-extended, so -1 (no emphasis) reads back as -1 from the parameter's low 32 bits too.
    const auto part =
        static_cast<plat::WPARAM>(static_cast<plat::LPARAM>(info.DocTrackWithNotesNToBeEmphasized));
    return pTargetDocument->VKT_SendMessage(VKT_PLAYFROMSTARTWITHEMPHASIS_UP, part, 0) != 0;
}

void VKT_RepeatPlayInfo::Stop() {
    VKT_ROUTINE_INFO();
    vktcheck(pTargetDocument != nullptr);
    pTargetDocument->VKT_PostMessage(VKT_STOPPLAYING_UP, 0, 0);
}
