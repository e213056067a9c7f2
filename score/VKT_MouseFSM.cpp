// The score view's mouse state machine.
//
// | state | mode                           | meaning                                   | cursor |
// |-------|--------------------------------|-------------------------------------------|---------------------|
// | 0     | nothing                        |                                           | unchanged | | 1, 2
// | drag play position             | away from / near the play position        | arrow / sizing      | | 3 |
// drag play position             | dragging it                               | sizing, else arrow  | | 4, 5
// | add manual beats               | on no mark / on a mark, or Alt over a line| arrow / I-beam      | | 6, 7
// | delete a manual beat           | away from / near a beat                   | arrow / cursor 132  | | 8, 9
// | drag a manual beat             | away from / near a beat                   | arrow / sizing      | |
// 10,11 | drag a manual beat             | dragging: on no mark / on a mark, or Alt  | sizing / I-beam     |
// | 12,13 | drag beats added by listening  | away from / near such a beat              | arrow / sizing | |
// 14    | drag beats added by listening  | dragging them                             | unchanged           |
//
// The view does not capture the mouse, so a release outside it or a double click can bring a press
// while a drag is under way (states 3, 10, 11, 14) or a release in states 2, 9 and 13. Those are
// ignored: the state, the drag and its line stay, and nothing is called.
#include "score/VKT_MouseFSM.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/drawing/Cursors.h"
#include "resources/VKTCursors.h"
#include "score/VKTScoreView.h"

// Runs the hook on entry, and the destructor runs it on exit, so a body given to ShowState would
// see the state before and after a guarded function, nested calls included.
VKT_MouseFSM::ShowStateHelper::ShowStateHelper(const VKT_MouseFSM* pMachine) : pVKT_MouseFSM(pMachine) {
    VKT_ROUTINE_INFO();
    ShowState();
}

VKT_MouseFSM::ShowStateHelper::~ShowStateHelper() {
    VKT_ROUTINE_INFO();
    ShowState();
}

void VKT_MouseFSM::ShowStateHelper::ShowState() const {
    VKT_ROUTINE_INFO();
    // A hook for watching the machine while debugging; it shows nothing.
    static_cast<void>(pVKT_MouseFSM);
}

// The view is stored and checked for null but not called, so the machine can be made while its
// view is still being built. No cursor is chosen until a mode or a mouse event asks for one.
VKT_MouseFSM::VKT_MouseFSM(VKTScoreView* pView) : pVKTScoreView(pView) {
    VKT_ROUTINE_INFO();
    ShowStateHelper helper(this);
    vktcheck(pView != nullptr);
}

VKT_MouseFSM::~VKT_MouseFSM() {
    VKT_ROUTINE_INFO();
    ShowStateHelper helper(this);
}

// Changes the number only. The caller looks after the cursor and the copies of dragged beats, and
// a value outside 0..14 fails the check.
void VKT_MouseFSM::SetState(int NewState) {
    VKT_ROUTINE_INFO();
    ShowStateHelper helper(this);
    vktcheck(NewState >= 0 && NewState < NStates);
    State = NewState;
}

// ---- Modes

void VKT_MouseFSM::OnMouseAction_Nothing() {
    VKT_ROUTINE_INFO();
    ShowStateHelper helper(this);
    // Choosing a mode during a drag ends the drag without a drop: both copies lose their validity
    // and the state set next is not a dragging one. The other modes begin the same way.
    ManualBeatBeingDraggedValid = false;
    ListeningBeatBeingDraggedValid = false;
    SetState(StateNothing);
    // In StateNothing a move does nothing, so the cursor stays as it was.
    ChangeWithoutMouseMove();
}

void VKT_MouseFSM::OnMouseAction_DragPlayPosition() {
    VKT_ROUTINE_INFO();
    ShowStateHelper helper(this);
    ManualBeatBeingDraggedValid = false;
    ListeningBeatBeingDraggedValid = false;
    // Away is the starting guess. The move that follows turns it into near if the pointer is
    // already there; if the view cannot give the pointer's place, away stands until the next real
    // move.
    SetState(StatePlayPositionAway);
    ChangeWithoutMouseMove();
}

void VKT_MouseFSM::OnMouseAction_AddManualBeats() {
    VKT_ROUTINE_INFO();
    ShowStateHelper helper(this);
    ManualBeatBeingDraggedValid = false;
    ListeningBeatBeingDraggedValid = false;
    // An Alt key already held counts at once: over a line, the move below goes on to
    // StateAddOnMark even with no mark under the pointer.
    SetState(StateAddOnNoMark);
    ChangeWithoutMouseMove();
}

void VKT_MouseFSM::OnMouseAction_DeleteAManualBeat() {
    VKT_ROUTINE_INFO();
    ShowStateHelper helper(this);
    ManualBeatBeingDraggedValid = false;
    ListeningBeatBeingDraggedValid = false;
    // Choosing the mode deletes nothing, even with the pointer on a beat; that takes a press.
    SetState(StateDeleteAway);
    ChangeWithoutMouseMove();
}

void VKT_MouseFSM::OnMouseAction_DragAManualBeat() {
    VKT_ROUTINE_INFO();
    ShowStateHelper helper(this);
    ManualBeatBeingDraggedValid = false;
    ListeningBeatBeingDraggedValid = false;
    SetState(StateDragBeatAway);
    ChangeWithoutMouseMove();
}

void VKT_MouseFSM::OnMouseAction_DragManualBeatsAddedByListening() {
    VKT_ROUTINE_INFO();
    ShowStateHelper helper(this);
    ManualBeatBeingDraggedValid = false;
    ListeningBeatBeingDraggedValid = false;
    SetState(StateListeningAway);
    ChangeWithoutMouseMove();
}

// ---- Moves, presses and releases

void VKT_MouseFSM::OnMouseMove(const plat::Point& point) {
    VKT_ROUTINE_INFO();
    ShowStateHelper helper(this);
    // Near and away share a branch because the answer is worked out afresh from the point,
    // whichever of the two was set. Presses, releases, Alt and mode changes also come through here
    // to settle the state they have just set.
    switch (State) {
    case StateNothing:
        break;
    case StatePlayPositionAway:
    case StatePlayPositionNear:
        // While the view does not allow dragging, both the state and the cursor stay as they are.
        if (pVKTScoreView->VKT_IsOkToDragPlayPosition()) {
            if (pVKTScoreView->VKT_IsPointNearPlayPosition(point)) {
                SetState(StatePlayPositionNear);
                UseStandardCursor(plat::IDC_SIZEWE);
            } else {
                SetState(StatePlayPositionAway);
                UseStandardCursor(plat::IDC_ARROW);
            }
        }
        break;
    case StateDraggingPlayPosition:
        // The view's answer picks the cursor only. The drag goes on either way until the release.
        UseStandardCursor(pVKTScoreView->VKTDragPlayPosition(point) ? plat::IDC_SIZEWE : plat::IDC_ARROW);
        break;
    case StateAddOnNoMark:
    case StateAddOnMark: {
        int LineN = -1;
        const VKTNoteInfo* pMark = pVKTScoreView->VKT_GetpMarkBeingPointedAt(point, &LineN);
        if (LineN != -1 && (AltFlag || pMark != nullptr)) {
            SetState(StateAddOnMark);
            UseStandardCursor(plat::IDC_IBEAM);
        } else {
            SetState(StateAddOnNoMark);
            UseStandardCursor(plat::IDC_ARROW);
        }
        break;
    }
    case StateDeleteAway:
    case StateDeleteNear:
        if (pVKTScoreView->VKT_GetpManualBeatNearPoint(point, nullptr) != nullptr) {
            SetState(StateDeleteNear);
            UseMyCursor(static_cast<int>(kCursorDeleteManualBeat));
        } else {
            SetState(StateDeleteAway);
            UseStandardCursor(plat::IDC_ARROW);
        }
        break;
    case StateDragBeatAway:
    case StateDragBeatNear:
        if (pVKTScoreView->VKT_GetpManualBeatNearPoint(point, nullptr) != nullptr) {
            SetState(StateDragBeatNear);
            UseStandardCursor(plat::IDC_SIZEWE);
        } else {
            SetState(StateDragBeatAway);
            UseStandardCursor(plat::IDC_ARROW);
        }
        break;
    case StateDraggingBeatOnNoMark:
    case StateDraggingBeatOnMark: {
        int LineN = 0;
        const VKTNoteInfo* pMark = nullptr;
        // With Alt down no mark is looked up, and the view gets the point with a null mark.
        if (!AltFlag) {
            pMark = pVKTScoreView->VKT_GetpMarkBeingPointedAt(point, &LineN);
        }
        if (!AltFlag && pMark == nullptr) {
            // Off a mark the view is not told of the move; only the state and cursor change. The
            // drag is still on and can reach a mark later.
            SetState(StateDraggingBeatOnNoMark);
            UseStandardCursor(plat::IDC_SIZEWE);
        } else {
            SetState(StateDraggingBeatOnMark);
            UseStandardCursor(plat::IDC_IBEAM);
            pVKTScoreView->VKTDragManualBeat(point, pMark, LineN);
        }
        break;
    }
    case StateListeningAway:
    case StateListeningNear:
        if (pVKTScoreView->VKT_GetpManualBeatAddedByListeningNearPoint(point, nullptr) != nullptr) {
            SetState(StateListeningNear);
            UseStandardCursor(plat::IDC_SIZEWE);
        } else {
            SetState(StateListeningAway);
            UseStandardCursor(plat::IDC_ARROW);
        }
        break;
    case StateDraggingListening:
        // The view gets the copy taken at the press, together with the present point, so the beat
        // as it was when the drag began stays available throughout.
        pVKTScoreView->VKTDragManualBeatsAddedByListening(point, ListeningBeatBeingDragged);
        break;
    default:
        vktcheck(false);
        break;
    }
}

void VKT_MouseFSM::OnLButtonDown(const plat::Point& point) {
    VKT_ROUTINE_INFO();
    ShowStateHelper helper(this);
    switch (State) {
    case StateNothing:
    case StatePlayPositionAway:
    case StateAddOnNoMark:
        break;
    case StatePlayPositionNear:
        SetState(StateDraggingPlayPosition);
        // Treats the press as the first move of the drag, so the view and the cursor follow at
        // once.
        OnMouseMove(point);
        break;
    case StateAddOnMark:
        // Alt places the beat at the point itself, otherwise it goes to the nearest mark. The
        // state stays the same, so further presses add further beats.
        if (AltFlag) {
            pVKTScoreView->VKTAddManualBeatAtPoint(point);
        } else {
            pVKTScoreView->VKTAddManualBeatAtNearestMark(point);
        }
        break;
    case StateDeleteAway:
    case StateDeleteNear: {
        // Looked up again at the press point, since the state only tells where the last move was.
        // A press in the away state can therefore delete a beat too.
        const VKTManualBeatOnScoreInfo* pBeat = pVKTScoreView->VKT_GetpManualBeatNearPoint(point, nullptr);
        if (pBeat != nullptr) {
            // Copied first, because pBeat points into the view's own records, which the deletion
            // may change.
            const VKTManualBeatOnScoreInfo beat = *pBeat;
            pVKTScoreView->VKT_DeleteManualBeat(beat);
        }
        // Settles the state after the deletion: away if no beat is left near the point, near if
        // another one is.
        OnMouseMove(point);
        break;
    }
    case StateDragBeatAway:
    case StateDragBeatNear: {
        int LineN = -1;
        // Unlike the near tests in OnMouseMove, this call asks for the line as well, because the
        // view needs it to start the drag.
        const VKTManualBeatOnScoreInfo* pBeat = pVKTScoreView->VKT_GetpManualBeatNearPoint(point, &LineN);
        ManualBeatBeingDraggedValid = pBeat != nullptr;
        if (pBeat != nullptr) {
            ManualBeatBeingDragged = *pBeat;
            pVKTScoreView->VKT_StartDraggingManualBeat(ManualBeatBeingDragged, LineN);
            // On no mark is only the starting guess. The move below changes it to
            // StateDraggingBeatOnMark, and gives the view its first drag position, if a mark is
            // under the point or Alt is down.
            SetState(StateDraggingBeatOnNoMark);
        }
        // If no beat was found, the state is still 8 or 9 and this move merely settles which.
        OnMouseMove(point);
        break;
    }
    case StateListeningAway:
    case StateListeningNear: {
        const VKTManualBeatOnScoreInfo* pBeat =
            pVKTScoreView->VKT_GetpManualBeatAddedByListeningNearPoint(point, nullptr);
        ListeningBeatBeingDraggedValid = pBeat != nullptr;
        if (pBeat != nullptr) {
            // The copy must be filled before the move below, which in StateDraggingListening
            // passes it to the view.
            ListeningBeatBeingDragged = *pBeat;
            SetState(StateDraggingListening);
        }
        OnMouseMove(point);
        break;
    }
    case StateDraggingPlayPosition:
    case StateDraggingBeatOnNoMark:
    case StateDraggingBeatOnMark:
    case StateDraggingListening:
        // A second press while a drag is under way (its release went elsewhere): the drag goes on.
        break;
    default:
        vktcheck(false);
        break;
    }
}

void VKT_MouseFSM::OnLButtonUp(const plat::Point& point) {
    VKT_ROUTINE_INFO();
    ShowStateHelper helper(this);
    switch (State) {
    case StateNothing:
    case StatePlayPositionAway:
    case StateAddOnNoMark:
    case StateAddOnMark:
    case StateDeleteAway:
    case StateDeleteNear:
    case StateDragBeatAway:
    case StateListeningAway:
        break;
    case StatePlayPositionNear:
    case StateDragBeatNear:
    case StateListeningNear:
        // A release whose press went elsewhere, or the end of a double click: nothing to end.
        break;
    case StateDraggingPlayPosition:
        // The dragging state has to be left before the move, which would otherwise drag once more.
        // From away, the move goes on to near if the pointer is still by the play position.
        SetState(StatePlayPositionAway);
        OnMouseMove(point);
        break;
    case StateDraggingBeatOnNoMark:
    case StateDraggingBeatOnMark: {
        // The mark is looked up again at the release point and Alt is read as it is now, because
        // states 10 and 11 only tell how things stood at the last move.
        const VKTNoteInfo* pMark = nullptr;
        if (!AltFlag) {
            pMark = pVKTScoreView->VKT_GetpMarkBeingPointedAt(point, nullptr);
        }
        if (!AltFlag && pMark == nullptr) {
            // Without a mark or Alt there is nowhere to drop, so the view is told that the drag
            // failed and gets no new place for the beat.
            pVKTScoreView->VKTFailedToDropManualBeat();
        } else {
            // With Alt down pMark is null here, and the point alone tells the view where the drop
            // was.
            pVKTScoreView->VKTDropManualBeat(ManualBeatBeingDragged, point, pMark);
        }
        ManualBeatBeingDraggedValid = false;
        // Near is the starting guess after a drop; the move below changes it to away if no beat is
        // close to the release point.
        SetState(StateDragBeatNear);
        OnMouseMove(point);
        break;
    }
    case StateDraggingListening:
        pVKTScoreView->VKTDropManualBeatsAddedByListening(ListeningBeatBeingDragged, point);
        // Only the flag is cleared, after the drop has used the copy. The copy keeps its old
        // contents, so readers must check the flag first.
        ListeningBeatBeingDraggedValid = false;
        SetState(StateListeningAway);
        OnMouseMove(point);
        break;
    default:
        vktcheck(false);
        break;
    }
}

// ---- Alt

void VKT_MouseFSM::AltKeyDown() {
    VKT_ROUTINE_INFO();
    ShowStateHelper helper(this);
    // Set before the simulated move, which reads it: in state 4 over a line with no mark, pressing
    // Alt gives state 5 and the I-beam without the mouse moving.
    AltFlag = true;
    ChangeWithoutMouseMove();
}

bool VKT_MouseFSM::AltKeyUp() {
    VKT_ROUTINE_INFO();
    ShowStateHelper helper(this);
    // Cleared in every state, also where the result is false.
    AltFlag = false;
    switch (State) {
    // These are the drags and the one resting state that Alt can bring about. The result depends
    // on the state before the simulated move, so it is true even when that move takes
    // StateAddOnMark back to StateAddOnNoMark.
    case StateDraggingPlayPosition:
    case StateAddOnMark:
    case StateDraggingBeatOnNoMark:
    case StateDraggingBeatOnMark:
    case StateDraggingListening:
        ChangeWithoutMouseMove();
        return true;
    default:
        return false;
    }
}

// If the view cannot give the pointer's place, nothing is settled and the state just set holds
// until a real move. In a dragging state this is a full drag step, with the same calls to the
// view.
void VKT_MouseFSM::ChangeWithoutMouseMove() {
    VKT_ROUTINE_INFO();
    ShowStateHelper helper(this);
    plat::Point point{};
    if (pVKTScoreView->VKTGetCursorPosInClient(&point)) {
        OnMouseMove(point);
    }
}

// ---- Cursors

void VKT_MouseFSM::UseStandardCursor(plat::UINT CursorId) {
    VKT_ROUTINE_INFO();
    ShowStateHelper helper(this);
    pVKTScoreView->VKT_UseStandardCursor(CursorId);
}

// Takes a resource number of the program's own cursors, where UseStandardCursor takes a plat::IDC_
// value. The machine does not remember the last cursor, so the view may be asked for the same one
// on move after move.
void VKT_MouseFSM::UseMyCursor(int CursorResourceId) {
    VKT_ROUTINE_INFO();
    ShowStateHelper helper(this);
    pVKTScoreView->VKT_UseMyCursor(CursorResourceId);
}
