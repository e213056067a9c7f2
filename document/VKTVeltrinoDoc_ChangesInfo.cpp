/*
 * Counts open scopes and merges their change types, so that nested edits reach the document as one
 * change. Each VKT_ChangesInfo raises the count when built and lowers it when destroyed; the close
 * that reaches zero passes on the merged types and the give-up flag.
 */
#include "document/VKTVeltrinoDoc_ChangesInfo.h"

#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

#include <exception>

void VKTVeltrinoDoc_ChangesInfo::VKT_ChangesInfo_Appears(VKT_ChangeType vVKT_ChangeType) {
    VKT_ROUTINE_INFO();
    vktcheck(NCurrent_VKT_ChangeTypes >= 0);
    vktcheck(vVKT_ChangeType >= VKTCHANGETYPE_None && vVKT_ChangeType <= VKTCHANGETYPE_TracksMoved);
    ++NCurrent_VKT_ChangeTypes;
    if (vVKT_ChangeType == VKTCHANGETYPE_None) {
        return;
    }
    if (Accumulated_VKT_ChangeTypes == 0) {
        pVKTVeltrinoDoc->VKT_AboutToChange();
    }
    // One bit per type, so a repeated type adds nothing; nonzero also means the document is
    // already prepared.
    Accumulated_VKT_ChangeTypes |= 1u << vVKT_ChangeType;
}

void VKTVeltrinoDoc_ChangesInfo::VKT_ChangesInfo_Disappears(bool ExceptionLeaving) noexcept {
    VKT_ROUTINE_INFO();
    --NCurrent_VKT_ChangeTypes;
    vktcheck(NCurrent_VKT_ChangeTypes >= 0);
    // The flag stays set until the outermost close, even if an enclosing scope catches the
    // exception.
    if (ExceptionLeaving) {
        GiveUpTheChange = true;
    }
    if (NCurrent_VKT_ChangeTypes != 0) {
        return;
    }
    // Cleared before finishing: VKTRefuseChange, reached from VKT_FinishedChange, would otherwise
    // see open changes and set a give-up flag that spoils the next edit.
    const std::uint32_t accumulated = Accumulated_VKT_ChangeTypes;
    const bool givingUp = GiveUpTheChange;
    Accumulated_VKT_ChangeTypes = 0;
    GiveUpTheChange = false;
    if (accumulated == 0) {
        return;
    }
    try {
        pVKTVeltrinoDoc->VKT_FinishedChange(accumulated, givingUp);
    } catch (...) {
        // The document has already brought its image back where finishing failed; nothing may leave
        // a scope's close, which can run while an exception is on its way out.
    }
}

VKT_ChangesInfo::VKT_ChangesInfo(VKTVeltrinoDoc* pVKTVeltrinoDoc, VKT_ChangeType vVKT_ChangeType)
    : pVKTVeltrinoDoc_ChangesInfo(pVKTVeltrinoDoc->VKTGetChangesInfo()),
      NUncaughtExceptionsAtOpen(std::uncaught_exceptions()) {
    VKT_ROUTINE_INFO();
    pVKTVeltrinoDoc_ChangesInfo->VKT_ChangesInfo_Appears(vVKT_ChangeType);
}

VKT_ChangesInfo::~VKT_ChangesInfo() {
    VKT_ROUTINE_INFO();
    // Comparing counts lets a scope opened during unwinding close normally: 1 at open and 1 at
    // close is no new exception.
    pVKTVeltrinoDoc_ChangesInfo->VKT_ChangesInfo_Disappears(std::uncaught_exceptions() >
                                                            NUncaughtExceptionsAtOpen);
}
