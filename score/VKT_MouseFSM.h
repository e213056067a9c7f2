// The score view's mouse state machine: turns moves, left-button presses and releases and the Alt
// key into the chosen "Mouse Action" (drag the play position; add, delete or drag a manual beat;
// drag the beats added by listening) and picks the cursor. It owns no score data: every test and
// every action is a call back into its view. One per score view, built and destroyed with it. GUI
// thread only.
#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Types.h"
#include "score/VKTManualBeatOnScoreInfo.h"

class VKTScoreView;

class VKT_MouseFSM {
public:
    // The fifteen states (see the table in the .cpp): the mode's away and near variants and its drags.
    enum : int {
        StateNothing = 0,
        StatePlayPositionAway = 1,
        StatePlayPositionNear = 2,
        StateDraggingPlayPosition = 3,
        StateAddOnNoMark = 4,
        StateAddOnMark = 5,
        StateDeleteAway = 6,
        StateDeleteNear = 7,
        StateDragBeatAway = 8,
        StateDragBeatNear = 9,
        StateDraggingBeatOnNoMark = 10,
        StateDraggingBeatOnMark = 11,
        StateListeningAway = 12,
        StateListeningNear = 13,
        StateDraggingListening = 14,
        NStates = 15,
    };

    // A guard every member function makes on its stack: its constructor and destructor call the
    // state-display hook, which shows nothing.
    class ShowStateHelper {
    public:
        explicit ShowStateHelper(const VKT_MouseFSM* pMachine);
        virtual ~ShowStateHelper();
        ShowStateHelper(const ShowStateHelper&) = delete;
        ShowStateHelper& operator=(const ShowStateHelper&) = delete;

    private:
        void ShowState() const;
        const VKT_MouseFSM* pVKT_MouseFSM;
    };

    explicit VKT_MouseFSM(VKTScoreView* pView);
    virtual ~VKT_MouseFSM();
    VKT_MouseFSM(const VKT_MouseFSM&) = delete;
    VKT_MouseFSM& operator=(const VKT_MouseFSM&) = delete;

    // The modes, from the view's "Mouse Action" commands: each sets its state and settles the near
    // or away variant and the cursor at once.
    void OnMouseAction_Nothing();
    void OnMouseAction_DragPlayPosition();
    void OnMouseAction_AddManualBeats();
    void OnMouseAction_DeleteAManualBeat();
    void OnMouseAction_DragAManualBeat();
    void OnMouseAction_DragManualBeatsAddedByListening();

    // Points in the view's client coordinates.
    void OnMouseMove(const plat::Point& point);
    void OnLButtonDown(const plat::Point& point);
    void OnLButtonUp(const plat::Point& point);
    void AltKeyDown();
    // True when the release was used (the menu bar must then not take it).
    bool AltKeyUp();
    // A move at the pointer's present place, when the view can say where it is.
    void ChangeWithoutMouseMove();

    // Forwarded to the view.
    void UseStandardCursor(plat::UINT CursorId);
    void UseMyCursor(int CursorResourceId);

    int GetState() const { return State; }
    bool GetAltFlag() const { return AltFlag; }
    // The copies of the beats being dragged (valid while their drag lasts).
    bool IsDraggingManualBeat() const { return ManualBeatBeingDraggedValid; }
    const VKTManualBeatOnScoreInfo& GetManualBeatBeingDragged() const { return ManualBeatBeingDragged; }
    bool IsDraggingManualBeatsAddedByListening() const { return ListeningBeatBeingDraggedValid; }
    const VKTManualBeatOnScoreInfo& GetManualBeatAddedByListeningBeingDragged() const {
        return ListeningBeatBeingDragged;
    }

private:
    void SetState(int NewState);

    VKTScoreView* pVKTScoreView;
    int State = StateNothing;
    bool AltFlag = false;
    // Copies, not addresses: the view's records of drawn beats are freed by every screen painting
    // and may move when a beat is added, while a drag can span both.
    VKTManualBeatOnScoreInfo ManualBeatBeingDragged{};
    bool ManualBeatBeingDraggedValid = false;
    VKTManualBeatOnScoreInfo ListeningBeatBeingDragged{};
    bool ListeningBeatBeingDraggedValid = false;
};
