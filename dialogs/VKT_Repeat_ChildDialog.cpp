/*
 * Runs one repeat phase as a child strip: a play count, two radio buttons and a list of parts.
 * User actions end in VKT_SomethingsChanged, which posts a notice to the parent, and the parent
 * then asks for the settings. Each such request reads the controls afresh under a lock flag before
 * judging whether the phase is complete. The init method must run before the window is created,
 * and notices stay off until OnInitDialog has finished.
 */
#include "dialogs/VKT_Repeat_ChildDialog.h"

#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "playback/VKT_DDV_MinInt.h"
#include "resources/VKTDialogIds.h"

#include "platform/messages/WindowMessages.h"
#include "platform/windows/DataExchange.h"

namespace {
// The highest starting number accepted and the top of the spinner's range.
constexpr int kMaxNTimes = 999;
} // namespace

VKT_Repeat_ChildDialog::VKT_Repeat_ChildDialog() {
    VKT_ROUTINE_INFO();
    OnCommandId(kIdcRepeatPhaseAllParts, [this] { OnVKT_RepeatChilddialogAllparts(); });
    OnCommandId(kIdcRepeatPhaseEmphasizing, [this] { OnVKT_RepeatChilddialogEmphasizing(); });
}

VKT_Repeat_ChildDialog::~VKT_Repeat_ChildDialog() {
    VKT_ROUTINE_INFO();
}

void VKT_Repeat_ChildDialog::VKT_InitInVKT_Repeat_ChildDialog(VKTVeltrinoDoc* pDoc, int MinimumNTimes,
                                                              int InitialNTimes) {
    VKT_ROUTINE_INFO();
    vktcheck(pDoc != nullptr);
    // The starting number must lie between the minimum and 999, so a minimum of 1 rules out
    // starting at 0.
    vktcheck(MinimumNTimes >= 0 && InitialNTimes >= MinimumNTimes && InitialNTimes <= kMaxNTimes);
    pVKTVeltrinoDoc = pDoc;
    VKT_MinimumNTimes = MinimumNTimes;
    VKT_NTimes = InitialNTimes;
}

plat::UINT VKT_Repeat_ChildDialog::VKTGetDialogID() {
    VKT_ROUTINE_INFO();
    return kIddRepeatPhase;
}

void VKT_Repeat_ChildDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::DoDataExchange(pDX);
    plat::DDX_Control(pDX, kIdcRepeatPhaseAllParts, vAllParts);
    plat::DDX_Control(pDX, kIdcRepeatPhaseEmphasizing, vEmphasizing);
    plat::DDX_Control(pDX, kIdcRepeatPhasePart, vPartList);
    plat::DDX_Control(pDX, kIdcRepeatPhaseNTimes, vNTimesEdit);
    plat::DDX_Control(pDX, kIdcRepeatPhaseSpinner, vSpinner);
    plat::DDX_Text(pDX, kIdcRepeatPhaseNTimes, VKT_NTimes);
    VKT_DDV_MinInt(pDX, kIdcRepeatPhaseNTimes, VKT_NTimes, VKT_MinimumNTimes);
}

bool VKT_Repeat_ChildDialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    vktcheck(pVKTVeltrinoDoc != nullptr);
    // The base call comes first because the controls must be attached before the spinner, buttons
    // and list are used below.
    VKTGenericChildDialog::OnInitDialog();
    vSpinner.SetRange32(VKT_MinimumNTimes, kMaxNTimes);
    vAllParts.SetCheck(plat::BST_CHECKED);
    vEmphasizing.SetCheck(plat::BST_UNCHECKED);
    VKT_FillPartList();
    vVKT_ResizableWindowInfo.VKT_Init(this);
    vVKT_ResizableWindowInfo.VKT_FixHeight();
    vVKT_ResizableWindowInfo.VKT_Adjust(kIdcRepeatPhasePart, VKT_ResizableWindowInfo::VKT_StretchWidth);
    UpdateData(false);
    // Set last, so that change notifications caused by filling the controls above post nothing to
    // the parent.
    VKT_Initialised = true;
    return true;
}

void VKT_Repeat_ChildDialog::VKT_FillPartList() {
    VKT_ROUTINE_INFO();
    vPartList.ResetContent();
    const int NDocTracks = pVKTVeltrinoDoc->VKTGetNDocTracks__int16();
    for (int DocTrackN = 0; DocTrackN < NDocTracks; ++DocTrackN) {
        // Tracks without notes are skipped, so a list index is not a track number: if tracks 0, 2
        // and 3 have notes, entry 1 is track 2.
        if (pVKTVeltrinoDoc->GetDocTrackHasGotSomeNotes(DocTrackN)) {
            vPartList.AddString(pVKTVeltrinoDoc->GetDocTrackName(DocTrackN));
        }
    }
}

void VKT_Repeat_ChildDialog::VKT_RefillPartList() {
    VKT_ROUTINE_INFO();
    // Before initialisation has finished there is no filled list to renew; OnInitDialog fills it
    // itself.
    if (!VKT_Initialised) {
        return;
    }
    // Read before the refill, since emptying the list also drops its selection. With entry 4
    // chosen and only three entries afterwards, the choice is cleared.
    const int Chosen = vPartList.GetCurSel();
    VKT_FillPartList();
    // An index beyond the new list is refused by the list, which then shows no choice.
    vPartList.SetCurSel(Chosen < vPartList.GetCount() ? Chosen : plat::CB_ERR);
    // Posted even when the index is unchanged, because the same index may now stand for another
    // track.
    VKT_SomethingsChanged();
}

// Handled notifications return true and go no further; everything else is left to the base class.
bool VKT_Repeat_ChildDialog::OnControlCommand(plat::UINT id, plat::UINT code) {
    VKT_ROUTINE_INFO();
    if (id == static_cast<plat::UINT>(kIdcRepeatPhasePart)) {
        switch (code) {
        case plat::CBN_DROPDOWN:
            OnDropdownVKT_RepeatChilddialogEmphasizepart();
            return true;
        case plat::CBN_SETFOCUS:
            OnSetfocusVKT_RepeatChilddialogEmphasizepart();
            return true;
        case plat::CBN_SELCHANGE:
            OnSelchangeVKT_RepeatChilddialogEmphasizepart();
            return true;
        default:
            break;
        }
    } else if (id == static_cast<plat::UINT>(kIdcRepeatPhaseNTimes) && code == plat::EN_CHANGE) {
        OnChangeVKT_RepeatChilddialogNtimes();
        return true;
    }
    return VKTGenericChildDialog::OnControlCommand(id, code);
}

void VKT_Repeat_ChildDialog::OnVKT_RepeatChilddialogAllparts() {
    VKT_ROUTINE_INFO();
    VKT_SomethingsChanged();
}

void VKT_Repeat_ChildDialog::OnVKT_RepeatChilddialogEmphasizing() {
    VKT_ROUTINE_INFO();
    VKT_SomethingsChanged();
}

// Opening the list posts a notice even though nothing has been chosen yet, as does giving it the
// focus.
void VKT_Repeat_ChildDialog::OnDropdownVKT_RepeatChilddialogEmphasizepart() {
    VKT_ROUTINE_INFO();
    VKT_SomethingsChanged();
}

void VKT_Repeat_ChildDialog::OnSetfocusVKT_RepeatChilddialogEmphasizepart() {
    VKT_ROUTINE_INFO();
    VKT_SomethingsChanged();
}

void VKT_Repeat_ChildDialog::OnSelchangeVKT_RepeatChilddialogEmphasizepart() {
    VKT_ROUTINE_INFO();
    if (!VKT_Initialised) {
        return;
    }
    // Choosing a part means emphasising it.
    vAllParts.SetCheck(plat::BST_UNCHECKED);
    vEmphasizing.SetCheck(plat::BST_CHECKED);
    // Setting the checks from code raises no click notification, so this call is what tells the
    // parent.
    VKT_SomethingsChanged();
}

void VKT_Repeat_ChildDialog::OnChangeVKT_RepeatChilddialogNtimes() {
    VKT_ROUTINE_INFO();
    // A change made while a read is under way (its box up) is read by the next read.
    if (VKT_Initialised && !VKT_SettingsLockTaken) {
        VKT_SomethingsChanged();
    }
}

// All notices pass through here, so this one test keeps the strip silent during setup.
void VKT_Repeat_ChildDialog::VKT_SomethingsChanged() {
    VKT_ROUTINE_INFO();
    if (VKT_Initialised) {
        VKT_PostToParent(VKT_CHANGETOREPEATINFO, 0);
    }
}

bool VKT_Repeat_ChildDialog::VKT_GetTheControlsCurrentSettings() {
    VKT_ROUTINE_INFO();
    // A failed validation shows a box that keeps dispatching messages, so a notice posted earlier
    // can lead back here before UpdateData returns. The nested call gives up at once instead of
    // opening a second box. It runs on the same thread, so a plain flag is enough, and waiting
    // would never end.
    if (VKT_SettingsLockTaken) {
        return false;
    }
    VKT_SettingsLockTaken = true;
    const bool Read = UpdateData(true);
    VKT_SettingsLockTaken = false;
    return Read;
}

bool VKT_Repeat_ChildDialog::VKT_CompletedOk() {
    VKT_ROUTINE_INFO();
    if (!VKT_GetTheControlsCurrentSettings()) {
        return false;
    }
    // A phase played 0 times needs neither a mode nor a part, so the buttons and the list are not
    // examined.
    if (VKT_NTimes == 0) {
        return true;
    }
    const bool AllParts = vAllParts.GetCheck() == plat::BST_CHECKED;
    const bool Emphasizing = vEmphasizing.GetCheck() == plat::BST_CHECKED;
    // Equal values mean that both buttons are checked or neither is, and then the mode is
    // undecided.
    if (AllParts == Emphasizing) {
        return false;
    }
    return AllParts || vPartList.GetCurSel() != plat::CB_ERR;
}

bool VKT_Repeat_ChildDialog::VKT_GetRepeatPlay_PhaseInfo(VKT_RepeatPlay_PhaseInfo* pInfo) {
    VKT_ROUTINE_INFO();
    vktcheck(pInfo != nullptr);
    // This check also performs the read, so VKT_NTimes below holds the number currently in the
    // edit.
    if (!VKT_CompletedOk()) {
        return false;
    }
    pInfo->NOfPlays = VKT_NTimes;
    // With 0 plays, emphasizing may be checked without a part; GetCurSel then gives CB_ERR, which
    // is -1 too, the same as for all parts.
    pInfo->DocTrackWithNotesNToBeEmphasized =
        vEmphasizing.GetCheck() == plat::BST_CHECKED ? vPartList.GetCurSel() : -1;
    return true;
}

// As in the sizing handlers below, the base class goes first and the resizing helper then works on
// its result.
void VKT_Repeat_ChildDialog::OnGetMinMaxInfo(plat::MINMAXINFO* lpMMI) {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::OnGetMinMaxInfo(lpMMI);
    vVKT_ResizableWindowInfo.VKT_OnGetMinMaxInfo(lpMMI);
}

plat::UINT VKT_Repeat_ChildDialog::OnNcHitTest(plat::Point point) {
    VKT_ROUTINE_INFO();
    // The helper receives the base's hit code and has the last word on what is returned.
    return vVKT_ResizableWindowInfo.VKT_OnNcHitTest(VKTGenericChildDialog::OnNcHitTest(point));
}

void VKT_Repeat_ChildDialog::OnSize(plat::UINT nType, int cx, int cy) {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::OnSize(nType, cx, cy);
    vVKT_ResizableWindowInfo.VKT_OnSize(cx, cy);
}

void VKT_Repeat_ChildDialog::OnSizing(plat::UINT fwSide, plat::Rect* pRect) {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::OnSizing(fwSide, pRect);
    vVKT_ResizableWindowInfo.VKT_OnSizing(fwSide, pRect);
}
