// The repeat dialog of a document: the piece played over and over in cycles of two phases, each
// phase a number of plays with all parts together or with one part emphasised, the cycles a given
// number of times or until stopped. It holds the settings, Start and Stop; its repeat player
// (VKT_RepeatPlayInfo) reads the settings back at each step and asks the document to play from the
// start. The document opens it (the toolbar's Repeat and the play dialog's), tells it each end of
// the piece, has it refill its part lists after each new analysis, and deletes it when it goes.
// Close only hides it, so its settings last as long as the document. Its height is fixed; it can
// be made wider, or narrower down to its least width.
//
// Every read of the settings validates the controls (a failed validation shows its box); while a
// read of the dialog's own controls is under way, its settings lock is taken and another read
// answers "not available". GUI thread only.
#pragma once

#include "dialogs/VKT_Repeat_ChildDialog.h"
#include "foundation/VKT_GenericModelessDialog.h"
#include "foundation/VKT_ResizableWindowInfo.h"
#include "playback/VKT_RepeatPlayInfo.h"
#include "playback/VKT_Repeat_DialogInterface.h"

#include "platform/windows/Button.h"
#include "platform/windows/SpinButtonCtrl.h"

class VKTVeltrinoDoc;

class VKT_Repeat_Dialog : public VKT_GenericModelessDialog, public VKT_Repeat_DialogInterface {
public:
    // Creates the window and shows it; the slot points to the dialog until it is destroyed.
    VKT_Repeat_Dialog(VKT_GenericModelessDialog** ppOwnerSlot, VKTVeltrinoDoc* pDoc, plat::Wnd* pParent);
    ~VKT_Repeat_Dialog() override;

    // What the repeat player reads (VKT_Repeat_DialogInterface).
    bool VKT_CompletedOk() override;
    int VKT_GetRequiredNOfPlaysOfCompleteCycle() override;
    bool VKT_GetRepeatPlay_PhaseInfo(int PhaseN, VKT_RepeatPlay_PhaseInfo* pInfo) override;
    // The document has stopped at the end of the piece.
    void VKT_EndOfPieceHit() override;
    // The document's tracks were analysed again: both phases list the tracks with notes afresh.
    void VKT_RefillPartLists();

    bool VKTIsRepeatPlaying() const { return VKT_RepeatPlaying; }
    VKT_Repeat_ChildDialog* VKTGetPhase(int PhaseN);
    plat::Button* VKTGetForNTimesButton() { return &vForNTimes; }
    plat::Button* VKTGetIndefinitelyButton() { return &vIndefinitely; }
    plat::Button* VKTGetStartButton() { return &vStartButton; }
    plat::Button* VKTGetStopButton() { return &vStopButton; }
    plat::SpinButtonCtrl* VKTGetSpinner() { return &vSpinner; }
    const VKT_RepeatPlayInfo& VKTGetRepeatPlayInfo() const { return vVKT_RepeatPlayInfo; }

protected:
    void DoDataExchange(plat::DataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnCancel() override;
    bool OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                   plat::LRESULT* pResult) override;
    bool OnControlCommand(plat::UINT id, plat::UINT code) override;
    void OnGetMinMaxInfo(plat::MINMAXINFO* lpMMI) override;
    plat::UINT OnNcHitTest(plat::Point point) override;
    void OnSize(plat::UINT nType, int cx, int cy) override;
    void OnSizing(plat::UINT fwSide, plat::Rect* pRect) override;

    void OnVKT_RepeatDialogForNTimes();
    void OnVKT_RepeatDialogIndefinitely();
    void OnChangeVKT_RepeatDialogNtimes();
    void OnVKT_RepeatDialogStart();
    void OnVKT_RepeatDialogStop();
    // Close and the system close: hide the window and stop repeating (not while the document is locked).
    void OnVKT_Closebutton();
    plat::LRESULT OnVKT_CHANGETOREPEATINFO(plat::WPARAM wParam, plat::LPARAM lParam);

private:
    void VKT_SomethingsChanged();
    // Start and Stop as the settings and the run allow; the focus and the default button follow
    // from a button that goes grey to the other.
    void VKT_UpdateControls();
    // Reads the controls back with validation unless the lock is taken; whether the read succeeded.
    bool VKT_GetTheControlsCurrentSettings();
    bool VKT_HasFocus(const plat::Wnd& Control) const;

    plat::Button vForNTimes;
    plat::Button vIndefinitely;
    plat::Button vStartButton;
    plat::Button vStopButton;
    plat::SpinButtonCtrl vSpinner;
    int VKT_NCycles = 1;
    VKT_Repeat_ChildDialog vPhase1;
    VKT_Repeat_ChildDialog vPhase2;
    VKT_ResizableWindowInfo vVKT_ResizableWindowInfo;
    VKTVeltrinoDoc* pVKTVeltrinoDoc;
    VKT_RepeatPlayInfo vVKT_RepeatPlayInfo;
    // The settings lock: taken by a read, never waited for.
    bool VKT_SettingsLockTaken = false;
    bool VKT_Initialised = false;
    bool VKT_RepeatPlaying = false;
};
