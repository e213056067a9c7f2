// The score view's mouse rows and its pointing commands: the left button, moves and Alt handed to
// the state machine, the "Mouse Action" and "Manual Beats" choices, and the right-click popup.
#include "score/VKTScoreView.h"

#include "app/VKTVeltrinoApp.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKTWarning.h"
#include "midi/MidiCalculations.h"
#include "resources/VKTCommandIds.h"

namespace {

constexpr plat::UINT ID_MOUSEACTION_NOTHING = 32867;
constexpr plat::UINT ID_MOUSEACTION_DRAGPLAYPOSITION = 32865;
constexpr plat::UINT ID_MOUSEACTION_ADDMANUALBEATS = 32861;
constexpr plat::UINT ID_MOUSEACTION_DRAGAMANUALBEAT = 32863;
constexpr plat::UINT ID_MOUSEACTION_DRAGMANUALBEATSADDEDBYLISTENING = 32864;
constexpr plat::UINT ID_MOUSEACTION_DELETEAMANUALBEAT = 32862;

// The note values of beats added with the mouse, from the semibreve down (menu texts 1 to 64).
constexpr plat::UINT ID_ADDINGWITHMOUSE[VKT_NMANUALBEATTYPES] = {32811, 32809, 32806, 32810,
                                                                 32812, 32807, 32808};

// The headers of the "Manual Beats" menu, kept enabled.
constexpr plat::UINT ID_HEADER_ADDINGWITHMOUSE = 32805;
constexpr plat::UINT ID_HEADER_ADDEDBYLISTENING = 32831;
constexpr plat::UINT ID_HEADER_MANUALBEATS = 32830;

// The score view's popup.
constexpr plat::UINT IDR_POPUPFORSCOREVIEW = 183;

// Alt, and the key flag of a key that was already down (a repeat).
constexpr plat::UINT kAltKey = 18;
// This is bit 14 of nFlags. Windows sets it on a key-down that repeats and on every key-up, so the
// same bit is tested for 0 on the way down and for 1 on the way up.
constexpr plat::UINT kPreviousKeyState = 0x4000;

} // namespace

// Ties the menu commands to this view. Most handlers capture the view's pointer, so they may run
// only while the view exists. A command whose enabled or checked state varies gets an update
// handler as well.
void VKTScoreView::VKTMapPointingCommands() {
    VKT_ROUTINE_INFO();
    const struct {
        plat::UINT id;
        VKT_MouseAction action;
        void (VKTScoreView::*handler)();
    } actions[] = {
        {ID_MOUSEACTION_NOTHING, VKT_MouseAction_Nothing, &VKTScoreView::OnMouseAction_Nothing},
        {ID_MOUSEACTION_DRAGPLAYPOSITION, VKT_MouseAction_DragPlayPosition,
         &VKTScoreView::OnMouseAction_DragPlayPosition},
        {ID_MOUSEACTION_ADDMANUALBEATS, VKT_MouseAction_AddManualBeats,
         &VKTScoreView::OnMouseAction_AddManualBeats},
        {ID_MOUSEACTION_DRAGAMANUALBEAT, VKT_MouseAction_DragAManualBeat,
         &VKTScoreView::OnMouseAction_DragAManualBeat},
        {ID_MOUSEACTION_DRAGMANUALBEATSADDEDBYLISTENING, VKT_MouseAction_DragManualBeatsAddedByListening,
         &VKTScoreView::OnMouseAction_DragManualBeatsAddedByListening},
        {ID_MOUSEACTION_DELETEAMANUALBEAT, VKT_MouseAction_DeleteOneManualBeat,
         &VKTScoreView::OnMouseAction_DeleteAManualBeat},
    };
    for (const auto& a : actions) {
        // The handler and the action are copied out because the table is local: the lambdas run
        // long after this method has returned, when a reference to the entry would point at
        // nothing.
        const auto handler = a.handler;
        const VKT_MouseAction action = a.action;
        OnCommandId(a.id, [this, handler] { (this->*handler)(); });
        OnUpdateCommandId(a.id, [this, action](plat::CmdUI* pCmdUI) {
            // The view holds a single action, so at most one of the six items shows a check mark,
            // and choosing another moves it.
            pCmdUI->SetCheck(VKTMouseAction == action ? 1 : 0);
        });
    }
    for (int t = 0; t < VKT_NMANUALBEATTYPES; ++t) {
        // The position in the id table is the beat type itself, so the table's order must follow
        // the enum: id 32811 at position 0 stands for type 0. Reordering either one alone would
        // make the menu set the wrong note value.
        const auto type = static_cast<VKT_ManualBeatType>(t);
        OnCommandId(ID_ADDINGWITHMOUSE[t],
                    [this, type] { VKTAdjust_OnDiagnosticsManualBeats_AddingWithMouse(type); });
        OnUpdateCommandId(ID_ADDINGWITHMOUSE[t], [type](plat::CmdUI* pCmdUI) {
            // This reads the value shared by the score views, not a member, so the check mark is
            // the same whichever view is active.
            pCmdUI->SetCheck(VKTManualBeatTypeForMouse == type ? 1 : 0);
        });
    }
    // The headers do nothing; having a handler keeps them enabled.
    for (const plat::UINT id :
         {ID_HEADER_ADDINGWITHMOUSE, ID_HEADER_ADDEDBYLISTENING, ID_HEADER_MANUALBEATS}) {
        OnCommandId(id, [] {});
    }
    // The popup: the two items that ask the user for an exact time are there with extra features.
    OnCommandId(ID_POPUPFORSCOREVIEW_BARLINENEEDEDHERE, [this] { OnPopupforscoreviewBarlineneededhere(); });
    OnCommandId(ID_POPUPFORSCOREVIEW_MANUALBEAT_ADDHERE, [this] { OnPopupforscoreviewManualbeatAddhere(); });
    for (const plat::UINT id :
         {ID_POPUPFORSCOREVIEW_BARLINENEEDEDHERE, ID_POPUPFORSCOREVIEW_MANUALBEAT_ADDHERE}) {
        // With the features off, or with no application object, both items are greyed. Their
        // handlers make the same test again before acting.
        OnUpdateCommandId(id, [](plat::CmdUI* pCmdUI) {
            const VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
            pCmdUI->Enable(app != nullptr && app->VKTGetFeaturesEnabled());
        });
    }
    OnCommandId(ID_POPUPFORSCOREVIEW_CONTROLCHANNELVOLUME,
                [this] { OnPopupforscoreviewControlchannelvolume(); });
}

void VKTScoreView::VKTAdjust_OnMouseAction(VKT_MouseAction Action) {
    VKT_ROUTINE_INFO();
    // The range test relies on the enum beginning with the Nothing action and ending with the one
    // that deletes a beat; a new action belongs between them.
    vktcheck(Action >= VKT_MouseAction_Nothing && Action <= VKT_MouseAction_DeleteOneManualBeat);
    VKTMouseAction = Action;
}

void VKTScoreView::VKTAdjust_OnDiagnosticsManualBeats_AddingWithMouse(VKT_ManualBeatType Type) {
    VKT_ROUTINE_INFO();
    // The type is also an index into the table of menu ids, so it must lie from 0 to
    // VKT_NMANUALBEATTYPES - 1.
    vktcheckarray(VKT_NMANUALBEATTYPES, Type);
    VKTManualBeatTypeForMouse = Type;
}

// The six action handlers share one pattern: the view's own record changes first, which moves the
// menu's check mark, and then the state machine is told. Both steps are needed, because the menu
// reads the record while the mouse rows go to the state machine.
void VKTScoreView::OnMouseAction_Nothing() {
    VKT_ROUTINE_INFO();
    VKTAdjust_OnMouseAction(VKT_MouseAction_Nothing);
    vVKT_MouseFSM.OnMouseAction_Nothing();
}

void VKTScoreView::OnMouseAction_DragPlayPosition() {
    VKT_ROUTINE_INFO();
    VKTAdjust_OnMouseAction(VKT_MouseAction_DragPlayPosition);
    vVKT_MouseFSM.OnMouseAction_DragPlayPosition();
}

void VKTScoreView::OnMouseAction_AddManualBeats() {
    VKT_ROUTINE_INFO();
    VKTAdjust_OnMouseAction(VKT_MouseAction_AddManualBeats);
    vVKT_MouseFSM.OnMouseAction_AddManualBeats();
}

void VKTScoreView::OnMouseAction_DragAManualBeat() {
    VKT_ROUTINE_INFO();
    VKTAdjust_OnMouseAction(VKT_MouseAction_DragAManualBeat);
    vVKT_MouseFSM.OnMouseAction_DragAManualBeat();
}

void VKTScoreView::OnMouseAction_DragManualBeatsAddedByListening() {
    VKT_ROUTINE_INFO();
    VKTAdjust_OnMouseAction(VKT_MouseAction_DragManualBeatsAddedByListening);
    vVKT_MouseFSM.OnMouseAction_DragManualBeatsAddedByListening();
}

void VKTScoreView::OnMouseAction_DeleteAManualBeat() {
    VKT_ROUTINE_INFO();
    VKTAdjust_OnMouseAction(VKT_MouseAction_DeleteOneManualBeat);
    vVKT_MouseFSM.OnMouseAction_DeleteAManualBeat();
}

// ---- Mouse and Alt rows

void VKTScoreView::OnMouseMove(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    // In the move and left button rows the state machine acts first and the base class then gets
    // the event whatever the state machine did with it.
    vVKT_MouseFSM.OnMouseMove(point);
    plat::ScrollBarView::OnMouseMove(nFlags, point);
}

void VKTScoreView::OnLButtonDown(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    vVKT_MouseFSM.OnLButtonDown(point);
    plat::ScrollBarView::OnLButtonDown(nFlags, point);
}

void VKTScoreView::OnLButtonUp(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    vVKT_MouseFSM.OnLButtonUp(point);
    plat::ScrollBarView::OnLButtonUp(nFlags, point);
}

void VKTScoreView::OnSysKeyDown(plat::UINT nChar, plat::UINT nRepCnt, plat::UINT nFlags) {
    VKT_ROUTINE_INFO();
    // Holding Alt down sends repeated key-downs; only the first is passed on, so the state machine
    // hears one AltKeyDown for each press.
    if (nChar == kAltKey && (nFlags & kPreviousKeyState) == 0) {
        vVKT_MouseFSM.AltKeyDown();
    }
    plat::ScrollBarView::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void VKTScoreView::OnSysKeyUp(plat::UINT nChar, plat::UINT nRepCnt, plat::UINT nFlags) {
    VKT_ROUTINE_INFO();
    // Releasing Alt after using it with the mouse must not open the menu bar.
    if (nChar == kAltKey && (nFlags & kPreviousKeyState) != 0 && vVKT_MouseFSM.AltKeyUp()) {
        return;
    }
    plat::ScrollBarView::OnSysKeyUp(nChar, nRepCnt, nFlags);
}

// ---- Right click

void VKTScoreView::OnRButtonDown(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
    if (app != nullptr && app->VKTGetFeaturesEnabled()) {
        // The point is kept before the popup opens, because its commands arrive without a position
        // and by then the pointer has moved to the chosen item.
        VKTRightClickPoint = point;
        app->VKTLoadAndTrackPopupMenu(IDR_POPUPFORSCOREVIEW);
    }
    plat::ScrollBarView::OnRButtonDown(nFlags, point);
}

void VKTScoreView::OnPopupforscoreviewBarlineneededhere() {
    VKT_ROUTINE_INFO();
    VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
    if (app == nullptr || !app->VKTGetFeaturesEnabled() || VKTpVeltrinoDoc == nullptr) {
        return;
    }
    // The time comes from where the right click was made, not from where the pointer is now. -1
    // means that no time was obtained, and the command then ends without changing anything.
    const int dt = VKTGetAccurateDtFromStartFromCPoint(VKTRightClickPoint);
    if (dt == -1) {
        return;
    }
    // Only the first bar may be shortened: the music at the time asked then begins bar 2.
    const int dtOfBar2 = VKT_BarN2dtFromStart(2, *VKTpVeltrinoDoc->VKTGet_varray_time_signature());
    // A time exactly at bar 2 is refused as well, since the shift would be 0; anything later would
    // make it negative.
    if (dt >= dtOfBar2) {
        VKT_Warning("Only the first bar line may be adjusted.");
        return;
    }
    // If bar 2 begins at 1920 and the click was at 1440, then 480 is inserted at the start, which
    // moves the music clicked on to 1920.
    VKTpVeltrinoDoc->VKTInsertdtsAtStart(dtOfBar2 - dt);
}

void VKTScoreView::OnPopupforscoreviewManualbeatAddhere() {
    VKT_ROUTINE_INFO();
    VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
    if (app == nullptr || !app->VKTGetFeaturesEnabled()) {
        return;
    }
    // This asks for the accurate time, unlike adding with the left button's methods, which use the
    // mark's time or VKTGetDtFromStartFromCPoint. The note value is still the one chosen for the
    // mouse.
    const int dt = VKTGetAccurateDtFromStartFromCPoint(VKTRightClickPoint);
    if (dt != -1) {
        VKTAddManualBeatAtdtFromStart(dt, VKTManualBeatTypeForMouse);
    }
}

void VKTScoreView::OnPopupforscoreviewControlchannelvolume() {
    VKT_ROUTINE_INFO();
    VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
    if (app != nullptr && app->VKTGetFeaturesEnabled()) {
        VKT_Warning("NYI");
    }
}
