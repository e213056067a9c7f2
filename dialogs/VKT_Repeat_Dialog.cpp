/*
 * Turns the repeat window's controls into settings, and Start, Stop and the document's
 * end-of-piece calls into calls on the repeat player. Most handlers finish in
 * VKT_SomethingsChanged, which checks the settings afresh and enables or greys Start and Stop.
 * VKT_RepeatPlaying is the state they share: a successful Start sets it, and Stop or a failed step
 * to the next phase clears it. The player reads the settings back through the interface methods,
 * which go to the controls each time. Until OnInitDialog has set VKT_Initialised, change
 * notifications have no effect.
 */
#include "dialogs/VKT_Repeat_Dialog.h"

#include "app/VKTVeltrinoApp.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKT_ControlMessages.h"
#include "playback/VKT_DDV_MinInt.h"
#include "resources/VKTDialogIds.h"

#include "platform/messages/WindowMessages.h"
#include "platform/windows/DataExchange.h"
#include "platform/windows/WindowStyles.h"

namespace {
// Upper end of the spinner's range; the check in DoDataExchange sets the lower limit of the count.
constexpr int kMaxNCycles = 999;
// The strips' creation numbers, which their posts carry.
constexpr plat::UINT kPhase1StripId = 1;
constexpr plat::UINT kPhase2StripId = 2;
} // namespace

VKT_Repeat_Dialog::VKT_Repeat_Dialog(VKT_GenericModelessDialog** ppOwnerSlot, VKTVeltrinoDoc* pDoc,
                                     plat::Wnd* pParent)
    : VKT_GenericModelessDialog(ppOwnerSlot, kIddRepeat, pParent), pVKTVeltrinoDoc(pDoc),
      vVKT_RepeatPlayInfo(pDoc, this) {
    VKT_ROUTINE_INFO();
    vktcheck(pDoc != nullptr);
    OnCommandId(kIdcRepeatForNTimes, [this] { OnVKT_RepeatDialogForNTimes(); });
    OnCommandId(kIdcRepeatIndefinitely, [this] { OnVKT_RepeatDialogIndefinitely(); });
    OnCommandId(kIdcRepeatStart, [this] { OnVKT_RepeatDialogStart(); });
    OnCommandId(kIdcRepeatStop, [this] { OnVKT_RepeatDialogStop(); });
    // Made after the base's entry, so this one wins: Close only hides.
    OnCommandId(VKT_ID_CLOSEBUTTON, [this] { OnVKT_Closebutton(); });
    vktcheck(Create(kIddRepeat, pParent));
    ShowWindow(plat::SW_SHOWNORMAL);
}

VKT_Repeat_Dialog::~VKT_Repeat_Dialog() {
    VKT_ROUTINE_INFO();
}

void VKT_Repeat_Dialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::DoDataExchange(pDX);
    plat::DDX_Control(pDX, kIdcRepeatForNTimes, vForNTimes);
    plat::DDX_Control(pDX, kIdcRepeatIndefinitely, vIndefinitely);
    plat::DDX_Control(pDX, kIdcRepeatStart, vStartButton);
    plat::DDX_Control(pDX, kIdcRepeatStop, vStopButton);
    plat::DDX_Control(pDX, kIdcRepeatNCyclesSpinner, vSpinner);
    plat::DDX_Text(pDX, kIdcRepeatNCycles, VKT_NCycles);
    // Checks the count that DDX_Text has just exchanged, so it has to follow that line. A count of
    // 0 makes UpdateData(true) fail, and the settings then count as not available.
    VKT_DDV_MinInt(pDX, kIdcRepeatNCycles, VKT_NCycles, 1);
}

bool VKT_Repeat_Dialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::OnInitDialog();
    VKT_NCycles = 1;
    vSpinner.SetRange32(1, kMaxNCycles);
    vForNTimes.SetCheck(plat::BST_UNCHECKED);
    vIndefinitely.SetCheck(plat::BST_CHECKED);

    vPhase1.VKT_InitInVKT_Repeat_ChildDialog(pVKTVeltrinoDoc, 1, 1);
    vPhase2.VKT_InitInVKT_Repeat_ChildDialog(pVKTVeltrinoDoc, 0, 0);
    // The strips get their document and start values before their windows are made, and the
    // windows must exist before the resize rules below refer to them.
    vPhase1.VKTCreateGenericChildDialog(this, kIdcRepeatPhase1Placeholder, kPhase1StripId, nullptr);
    vPhase2.VKTCreateGenericChildDialog(this, kIdcRepeatPhase2Placeholder, kPhase2StripId, nullptr);

    plat::String Caption("Repeat ");
    Caption += pVKTVeltrinoDoc->GetTitle();
    SetWindowText(Caption.c_str());
    if (const VKTVeltrinoApp* pApp = VKTVeltrinoApp::VKTGetApp()) {
        SetIcon(pApp->VKTGetIcon(), true);
    }

    vVKT_ResizableWindowInfo.VKT_Init(this);
    // With the height fixed, the rules that follow act on the width alone: Close moves right, the
    // box and both strips stretch.
    vVKT_ResizableWindowInfo.VKT_FixHeight();
    vVKT_ResizableWindowInfo.VKT_Adjust(static_cast<int>(VKT_ID_CLOSEBUTTON),
                                        VKT_ResizableWindowInfo::VKT_MoveRight);
    vVKT_ResizableWindowInfo.VKT_Adjust(kIdcRepeatPhasesBox, VKT_ResizableWindowInfo::VKT_StretchWidth);
    vVKT_ResizableWindowInfo.VKT_Adjust(&vPhase1, VKT_ResizableWindowInfo::VKT_StretchWidth);
    vVKT_ResizableWindowInfo.VKT_Adjust(&vPhase2, VKT_ResizableWindowInfo::VKT_StretchWidth);
    vVKT_ResizableWindowInfo.VKT_SetMinimumSize(kIdcRepeatMinimumSizeMark);

    GotoDlgCtrl(&vStartButton);
    UpdateData(false);
    // Set only after UpdateData(false) has written the count. That write can raise EN_CHANGE, and
    // its handler would otherwise switch the choice from "indefinitely" to "for N times" before
    // the user has touched anything.
    VKT_Initialised = true;
    VKT_UpdateControls();
    // False tells the system that the focus has been placed here; true would let it choose the
    // first control itself.
    return false;
}

// Phases count from 0 here, while the strips' creation numbers are 1 and 2: phase 0 is the strip
// numbered 1.
VKT_Repeat_ChildDialog* VKT_Repeat_Dialog::VKTGetPhase(int PhaseN) {
    VKT_ROUTINE_INFO();
    vktcheck(PhaseN == 0 || PhaseN == 1);
    return PhaseN == 0 ? &vPhase1 : &vPhase2;
}

bool VKT_Repeat_Dialog::OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                  plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    if (message == VKT_CHANGETOREPEATINFO) {
        *pResult = OnVKT_CHANGETOREPEATINFO(wParam, lParam);
        return true;
    }
    return VKT_GenericModelessDialog::OnMessage(message, wParam, lParam, pResult);
}

bool VKT_Repeat_Dialog::OnControlCommand(plat::UINT id, plat::UINT code) {
    VKT_ROUTINE_INFO();
    if (id == static_cast<plat::UINT>(kIdcRepeatNCycles) && code == plat::EN_CHANGE) {
        OnChangeVKT_RepeatDialogNtimes();
        return true;
    }
    return VKT_GenericModelessDialog::OnControlCommand(id, code);
}

// The parameters are ignored: whichever phase changed, the settings are checked again as a whole.
plat::LRESULT VKT_Repeat_Dialog::OnVKT_CHANGETOREPEATINFO(plat::WPARAM, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    VKT_SomethingsChanged();
    return 0;
}

void VKT_Repeat_Dialog::OnVKT_RepeatDialogForNTimes() {
    VKT_ROUTINE_INFO();
    VKT_SomethingsChanged();
}

void VKT_Repeat_Dialog::OnVKT_RepeatDialogIndefinitely() {
    VKT_ROUTINE_INFO();
    VKT_SomethingsChanged();
}

void VKT_Repeat_Dialog::OnChangeVKT_RepeatDialogNtimes() {
    VKT_ROUTINE_INFO();
    if (!VKT_Initialised) {
        return;
    }
    // Typing a count means repeating that many times.
    vForNTimes.SetCheck(plat::BST_CHECKED);
    vIndefinitely.SetCheck(plat::BST_UNCHECKED);
    VKT_SomethingsChanged();
}

void VKT_Repeat_Dialog::OnVKT_RepeatDialogStart() {
    VKT_ROUTINE_INFO();
    if (pVKTVeltrinoDoc->VKTGetFlagToLockDoc()) {
        return;
    }
    // The flag is set only once the player has reported success. An end-of-piece call during
    // Start() would still find it false and return at once.
    if (vVKT_RepeatPlayInfo.Start()) {
        VKT_RepeatPlaying = true;
    }
    VKT_SomethingsChanged();
}

void VKT_Repeat_Dialog::OnVKT_RepeatDialogStop() {
    VKT_ROUTINE_INFO();
    if (pVKTVeltrinoDoc->VKTGetFlagToLockDoc()) {
        return;
    }
    // The flag must be cleared before VKT_SomethingsChanged, which chooses the button to enable by
    // it.
    if (VKT_RepeatPlaying) {
        vVKT_RepeatPlayInfo.Stop();
        VKT_RepeatPlaying = false;
    }
    VKT_SomethingsChanged();
}

void VKT_Repeat_Dialog::OnVKT_Closebutton() {
    VKT_ROUTINE_INFO();
    // Tested before hiding, because OnVKT_RepeatDialogStop also returns early on a locked
    // document: without this test the window would vanish while the repeat went on.
    if (pVKTVeltrinoDoc->VKTGetFlagToLockDoc()) {
        return;
    }
    ShowWindow(plat::SW_HIDE);
    OnVKT_RepeatDialogStop();
}

// Leaves out the base's handling, so that Escape hides the window just as Close does and the
// settings survive.
void VKT_Repeat_Dialog::OnCancel() {
    VKT_ROUTINE_INFO();
    OnVKT_Closebutton();
}

void VKT_Repeat_Dialog::VKT_EndOfPieceHit() {
    VKT_ROUTINE_INFO();
    if (!VKT_RepeatPlaying) {
        return;
    }
    // The settings are checked first, and the player is asked for the next phase only if they are
    // complete. Either failure ends the run, and the update below then offers Start again.
    if (!VKT_CompletedOk() || !vVKT_RepeatPlayInfo.PlayNextPhase()) {
        VKT_RepeatPlaying = false;
    }
    VKT_SomethingsChanged();
}

// Both lists are refilled before the check, since that check reads the strips.
void VKT_Repeat_Dialog::VKT_RefillPartLists() {
    VKT_ROUTINE_INFO();
    vPhase1.VKT_RefillPartList();
    vPhase2.VKT_RefillPartList();
    VKT_SomethingsChanged();
}

void VKT_Repeat_Dialog::VKT_SomethingsChanged() {
    VKT_ROUTINE_INFO();
    if (VKT_Initialised) {
        VKT_UpdateControls();
    }
}

// Compares window handles rather than object addresses, as the object GetFocus returns for a
// control need not be the member that wraps it.
bool VKT_Repeat_Dialog::VKT_HasFocus(const plat::Wnd& Control) const {
    VKT_ROUTINE_INFO();
    const plat::Wnd* pFocus = plat::Wnd::GetFocus();
    return pFocus != nullptr && pFocus->GetSafeHwnd() == Control.GetSafeHwnd();
}

void VKT_Repeat_Dialog::VKT_UpdateControls() {
    VKT_ROUTINE_INFO();
    // Read before a button goes grey, which would move the focus on by itself.
    const bool StartHadFocus = VKT_HasFocus(vStartButton);
    const bool StopHadFocus = VKT_HasFocus(vStopButton);
    // Also taken when a read of the settings is already under way, as the nested read answers
    // false.
    if (!VKT_CompletedOk()) {
        vStartButton.EnableWindow(false);
        vStopButton.EnableWindow(false);
        return;
    }
    // The order matters: the other button is enabled first, since a disabled one cannot take the
    // focus, then the focus moves, and only then does the old button go grey. The default button
    // moves too, so Enter keeps working.
    if (VKT_RepeatPlaying) {
        vStopButton.EnableWindow(true);
        if (StartHadFocus) {
            GotoDlgCtrl(&vStopButton);
            SetDefID(static_cast<plat::UINT>(kIdcRepeatStop));
        }
        vStartButton.EnableWindow(false);
    } else {
        vStartButton.EnableWindow(true);
        if (StopHadFocus) {
            GotoDlgCtrl(&vStartButton);
            SetDefID(static_cast<plat::UINT>(kIdcRepeatStart));
        }
        vStopButton.EnableWindow(false);
    }
}

// UpdateData(true) can show a validation box, and messages handled while it is open can lead back
// here. The nested call returns false before touching the flag, so no second box opens and the
// outer read still releases the lock.
bool VKT_Repeat_Dialog::VKT_GetTheControlsCurrentSettings() {
    VKT_ROUTINE_INFO();
    if (VKT_SettingsLockTaken) {
        return false;
    }
    VKT_SettingsLockTaken = true;
    const bool Read = UpdateData(true);
    VKT_SettingsLockTaken = false;
    return Read;
}

bool VKT_Repeat_Dialog::VKT_CompletedOk() {
    VKT_ROUTINE_INFO();
    if (!VKT_GetTheControlsCurrentSettings()) {
        return false;
    }
    const bool ForNTimes = vForNTimes.GetCheck() == plat::BST_CHECKED;
    const bool Indefinitely = vIndefinitely.GetCheck() == plat::BST_CHECKED;
    // Exactly one of the two choices must be checked. With "for N times" checked and a count of 3,
    // true differs from false and the phases are examined next; both checked or both clear is
    // refused.
    if (ForNTimes == Indefinitely || (ForNTimes && VKT_NCycles == 0)) {
        return false;
    }
    // Phase 2 is not read once phase 1 has failed: one validation box at a time.
    return vPhase1.VKT_CompletedOk() && vPhase2.VKT_CompletedOk();
}

// Gives -1 for "indefinitely", otherwise the count, so a count of 5 gives 5. If the controls
// cannot be read it answers 1.
int VKT_Repeat_Dialog::VKT_GetRequiredNOfPlaysOfCompleteCycle() {
    VKT_ROUTINE_INFO();
    if (!VKT_GetTheControlsCurrentSettings()) {
        return 1;
    }
    return vIndefinitely.GetCheck() == plat::BST_CHECKED ? -1 : VKT_NCycles;
}

bool VKT_Repeat_Dialog::VKT_GetRepeatPlay_PhaseInfo(int PhaseN, VKT_RepeatPlay_PhaseInfo* pInfo) {
    VKT_ROUTINE_INFO();
    vktcheck(pInfo != nullptr);
    // Answers false for other numbers before VKTGetPhase is reached, whose check accepts only 0
    // and 1.
    if (PhaseN != 0 && PhaseN != 1) {
        return false;
    }
    if (!VKT_GetTheControlsCurrentSettings()) {
        return false;
    }
    return VKTGetPhase(PhaseN)->VKT_GetRepeatPlay_PhaseInfo(pInfo);
}

void VKT_Repeat_Dialog::OnGetMinMaxInfo(plat::MINMAXINFO* lpMMI) {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::OnGetMinMaxInfo(lpMMI);
    vVKT_ResizableWindowInfo.VKT_OnGetMinMaxInfo(lpMMI);
}

// The base classifies the point first; the resize rules then have the last word on its answer.
plat::UINT VKT_Repeat_Dialog::OnNcHitTest(plat::Point point) {
    VKT_ROUTINE_INFO();
    return vVKT_ResizableWindowInfo.VKT_OnNcHitTest(VKT_GenericModelessDialog::OnNcHitTest(point));
}

void VKT_Repeat_Dialog::OnSize(plat::UINT nType, int cx, int cy) {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::OnSize(nType, cx, cy);
    vVKT_ResizableWindowInfo.VKT_OnSize(cx, cy);
}

void VKT_Repeat_Dialog::OnSizing(plat::UINT fwSide, plat::Rect* pRect) {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::OnSizing(fwSide, pRect);
    vVKT_ResizableWindowInfo.VKT_OnSizing(fwSide, pRect);
}
