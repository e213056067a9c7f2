// One phase of the repeat dialog: "Play the piece <n> times, with all parts together" or
// "emphasizing" one part chosen from the document's tracks with notes. Every change the user makes
// posts VKT_CHANGETOREPEATINFO (the strip's creation number, 0) to the repeat dialog, which reads
// the phase back through VKT_CompletedOk and VKT_GetRepeatPlay_PhaseInfo.
//
// A read validates the controls, and a failed validation shows its box; while a read is under way
// (its box up) the strip's settings lock is taken and every other read answers "not available".
// GUI thread only.
#pragma once

#include "foundation/VKTGenericChildDialog.h"
#include "foundation/VKT_ResizableWindowInfo.h"
#include "playback/VKT_Repeat_DialogInterface.h"

#include "platform/windows/Button.h"
#include "platform/windows/ComboBox.h"
#include "platform/windows/Edit.h"
#include "platform/windows/SpinButtonCtrl.h"

class VKTVeltrinoDoc;

class VKT_Repeat_ChildDialog : public VKTGenericChildDialog {
public:
    VKT_Repeat_ChildDialog();
    ~VKT_Repeat_ChildDialog() override;

    // Before the window is made: the document whose parts it lists, the least number of times the
    // edit accepts and the number it starts with.
    void VKT_InitInVKT_Repeat_ChildDialog(VKTVeltrinoDoc* pDoc, int MinimumNTimes, int InitialNTimes);
    plat::UINT VKTGetDialogID() override;

    // False while the controls cannot be read (busy, or a failed validation); true for 0 times;
    // otherwise true when exactly one of the two radio buttons is checked and, for "emphasizing",
    // a part is chosen.
    bool VKT_CompletedOk();
    // For a complete phase that could be read: its number of times and the chosen part's index
    // among the tracks with notes (-1 for all parts together); true. Otherwise false, *pInfo untouched.
    bool VKT_GetRepeatPlay_PhaseInfo(VKT_RepeatPlay_PhaseInfo* pInfo);
    // The part list again from the document's tracks with notes, after a new analysis: a chosen
    // entry still in the list stays chosen (now naming the track at its place), one beyond it is
    // cleared. The radio buttons and the number of times stay.
    void VKT_RefillPartList();

    plat::Button* VKTGetAllPartsButton() { return &vAllParts; }
    plat::Button* VKTGetEmphasizingButton() { return &vEmphasizing; }
    plat::ComboBox* VKTGetPartList() { return &vPartList; }
    plat::Edit* VKTGetNTimesEdit() { return &vNTimesEdit; }
    plat::SpinButtonCtrl* VKTGetSpinner() { return &vSpinner; }
    // Whether a read of the controls is under way (the settings lock is taken).
    bool VKTIsReading() const { return VKT_SettingsLockTaken; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange* pDX) override;
    bool OnControlCommand(plat::UINT id, plat::UINT code) override;
    void OnGetMinMaxInfo(plat::MINMAXINFO* lpMMI) override;
    plat::UINT OnNcHitTest(plat::Point point) override;
    void OnSize(plat::UINT nType, int cx, int cy) override;
    void OnSizing(plat::UINT fwSide, plat::Rect* pRect) override;

    void OnVKT_RepeatChilddialogAllparts();
    void OnVKT_RepeatChilddialogEmphasizing();
    void OnDropdownVKT_RepeatChilddialogEmphasizepart();
    void OnSetfocusVKT_RepeatChilddialogEmphasizepart();
    void OnSelchangeVKT_RepeatChilddialogEmphasizepart();
    void OnChangeVKT_RepeatChilddialogNtimes();

private:
    void VKT_SomethingsChanged();
    // Reads the controls back with validation unless the lock is taken; whether the read succeeded.
    bool VKT_GetTheControlsCurrentSettings();
    void VKT_FillPartList();

    plat::Button vAllParts;
    plat::Button vEmphasizing;
    plat::ComboBox vPartList;
    plat::Edit vNTimesEdit;
    plat::SpinButtonCtrl vSpinner;
    int VKT_NTimes = 0;
    VKT_ResizableWindowInfo vVKT_ResizableWindowInfo;
    VKTVeltrinoDoc* pVKTVeltrinoDoc = nullptr;
    int VKT_MinimumNTimes = 0;
    bool VKT_Initialised = false;
    // The settings lock: taken by a read, never waited for.
    bool VKT_SettingsLockTaken = false;
};
