/*
 * Runs one channel's row and reports to the channels dialog what the user does in it. A choice
 * climbs from the nested strip as a message, ticks Lock and is posted on under the channel number.
 * Lock and Revert arrive as button commands and post messages of their own. IsLocked and the label
 * text are members that UpdateData carries to the controls, so code that changes them calls
 * UpdateData(false) afterwards. VKTSetVKTChannelsDialog must run before the user can act, since
 * the posts go through the pointer it stores.
 */
#include "dialogs/VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTDialogIds.h"

#include "platform/windows/DataExchange.h"
#include "platform/windows/WindowStyles.h"

VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog::
    VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog() {
    VKT_ROUTINE_INFO();
    OnCommandId(kIdcChannelRowRevert, [this] { OnInstrumentpickerRevert(); });
    OnCommandId(kIdcChannelRowLock, [this] { OnInstrumentpickerLock(); });
}

VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog::
    ~VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog() {
    VKT_ROUTINE_INFO();
}

plat::UINT VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog::VKTGetDialogID() {
    VKT_ROUTINE_INFO();
    return kIddInstrumentPickerPlusSpinnerPlusLockRevert;
}

void VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::DoDataExchange(pDX);
    plat::DDX_Check(pDX, kIdcChannelRowLock, IsLocked);
    plat::DDX_Control(pDX, kIdcChannelRowRevert, vRevert);
    plat::DDX_Control(pDX, kIdcChannelRowVolumeInFile, vVolumeInFile);
    plat::DDX_Control(pDX, kIdcChannelRowVolumeSentOut, vVolumeSentOut);
    // The label is bound as a control so that its font can be set, and exchanged as text for the
    // channel number.
    plat::DDX_Control(pDX, kIdcChannelRowLabel, vChannelLabel);
    plat::DDX_Text(pDX, kIdcChannelRowLabel, VKTLabelText);
}

bool VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::OnInitDialog();
    // DDX_Control binds the bars before they are set up.
    UpdateData(false);
    // The thumb stays hidden until VKTSetBar is given a reported volume, so the starting position
    // is not taken for one.
    for (VKT_CSliderCtrl* pBar : {&vVolumeInFile, &vVolumeSentOut}) {
        pBar->ModifyStyle(0, plat::TBS_NOTHUMB);
        pBar->SetRange(0, 127, false);
        pBar->SetPos(96);
        pBar->ShowWindow(plat::SW_SHOW);
    }
    vPickerPlusSpinner.VKTCreateGenericChildDialog(this, kIdcChannelRowPickerPlaceholder, 0, nullptr);
    // The strip is placed by the placeholder's id, so the placeholder can go only after the strip
    // has been created.
    if (plat::Wnd* pPlaceholder = GetDlgItem(kIdcChannelRowPickerPlaceholder)) {
        pPlaceholder->DestroyWindow();
    }
    UpdateData(false);
    return true;
}

void VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog::VKTSetVKTChannelsDialog(
    plat::Wnd* pVKTChannelsDialog, int ChannelN) {
    VKT_ROUTINE_INFO();
    VKTpVKTChannelsDialog = pVKTChannelsDialog;
    VKTChannelN = ChannelN;
    vChannelLabel.SetFont(nullptr);
    // Channels are kept from 0 and shown from 1: channel 9 reads "10".
    VKTLabelText.Format("%i", ChannelN + 1);
    UpdateData(false);
}

// Shows a program without touching the lock or the remembered file program, and posts nothing.
void VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog::SetVKTInstrumentN(int NewInstrumentN) {
    VKT_ROUTINE_INFO();
    vPickerPlusSpinner.VKTSetInstrumentN(NewInstrumentN);
}

// The file's program is remembered even while the row is locked, so that a revert brings back the
// latest one. With the row locked on 10 and the file moving from 0 to 40, the picker stays on 10
// until a revert shows 40.
void VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog::VKTSetFileInstrumentN(int InstrumentN) {
    VKT_ROUTINE_INFO();
    VKTFileInstrumentN = InstrumentN;
    if (IsLocked == 0) {
        vPickerPlusSpinner.VKTSetInstrumentN(VKTFileInstrumentN);
    }
}

void VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog::Set_VKTGrey(bool Grey) {
    VKT_ROUTINE_INFO();
    vPickerPlusSpinner.Set_VKTGrey(Grey);
}

// Changes the tick alone: the picker keeps its program, even when the row is unlocked, and nothing
// is posted.
void VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog::VKTLockInstrument(bool Lock) {
    VKT_ROUTINE_INFO();
    IsLocked = Lock ? 1 : 0;
    UpdateData(false);
}

// Unlocks the row and shows the file's program without a message, so code can revert a row
// quietly. The Revert button calls this and then posts.
void VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog::VKTRevertToFileChannel() {
    VKT_ROUTINE_INFO();
    IsLocked = 0;
    UpdateData(false);
    vPickerPlusSpinner.VKTSetInstrumentN(VKTFileInstrumentN);
}

void VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog::VKTSetBar(VKT_CSliderCtrl* pBar,
                                                                        int ChannelVolume) {
    VKT_ROUTINE_INFO();
    // VKTChannelVolume_BAD is -1, which is no position on a bar of 0 to 127, so callers must hold
    // back a volume that is not known yet.
    vktcheck(ChannelVolume != VKTChannelVolume_BAD);
    pBar->SetPos(ChannelVolume);
    // The thumb shows from the first known value on.
    pBar->ModifyStyle(plat::TBS_NOTHUMB, 0);
    // Changing the style does not repaint the bar by itself.
    pBar->Invalidate(true);
}

void VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog::VKTSetChannelVolumeInFile(int ChannelVolume) {
    VKT_ROUTINE_INFO();
    VKTSetBar(&vVolumeInFile, ChannelVolume);
}

void VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog::VKTSetChannelVolumeSentOut(int ChannelVolume) {
    VKT_ROUTINE_INFO();
    VKTSetBar(&vVolumeSentOut, ChannelVolume);
}

int VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog::VKTAdjustWidthToShowExtraVolumeControls() {
    VKT_ROUTINE_INFO();
    plat::Rect Bar;
    vVolumeSentOut.GetWindowRectInParent(&Bar);
    plat::Rect Client;
    GetClientRect(&Client);
    // The row has to grow until its client area reaches the right edge of the sent-out bar. With
    // that edge at 400 and a client width of 300 the extra width is 100. It is added to the whole
    // window's width, so any border is kept. Once the client area reaches the bar, the difference
    // is 0.
    const int ExtraWidth = Bar.right - Client.Width();
    plat::Rect Row;
    GetWindowRectInParent(&Row);
    SetWindowPos(nullptr, 0, 0, Row.Width() + ExtraWidth, Row.Height(),
                 plat::SWP_NOMOVE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
    return ExtraWidth;
}

void VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog::VKTTellChannelsDialogUserHasChosenAnInstrument(
    int InstrumentN) {
    VKT_ROUTINE_INFO();
    // Posted rather than sent, so the channels dialog acts on the choice after this row has
    // finished handling it. The channel number goes first because one window hears several rows.
    vktcheck(VKTpVKTChannelsDialog->PostMessage(VKTINSTRUMENTPICKER_USERCHOOSESINSTRUMENTN, VKTChannelN,
                                                InstrumentN) != 0);
}

bool VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog::OnMessage(plat::UINT message,
                                                                        plat::WPARAM wParam,
                                                                        plat::LPARAM lParam,
                                                                        plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    if (message == VKTINSTRUMENTPICKER_USERCHOOSESINSTRUMENTN) {
        OnVKTINSTRUMENTPICKER_USERCHOOSESINSTRUMENTN(static_cast<int>(lParam));
        *pResult = 0;
        return true;
    }
    return VKTGenericChildDialog::OnMessage(message, wParam, lParam, pResult);
}

void VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog::OnVKTINSTRUMENTPICKER_USERCHOOSESINSTRUMENTN(
    int InstrumentN) {
    VKT_ROUTINE_INFO();
    // A choice by the user locks the row; otherwise the next program from the file would replace
    // it in VKTSetFileInstrumentN. Ticking the box by code is not a click, so
    // OnInstrumentpickerLock does not run and the program message is the one post.
    IsLocked = 1;
    UpdateData(false);
    VKTTellChannelsDialogUserHasChosenAnInstrument(InstrumentN);
}

void VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog::OnInstrumentpickerLock() {
    VKT_ROUTINE_INFO();
    // IsLocked still holds the state from before the click until the exchange reads the box. If
    // the exchange fails, nothing is posted.
    if (UpdateData(true)) {
        vktcheck(VKTpVKTChannelsDialog->PostMessage(VKT_CHANNELINSTRUMENTLOCKEDSETTING, VKTChannelN,
                                                    (IsLocked != 0)) != 0);
    }
}

void VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog::OnInstrumentpickerRevert() {
    VKT_ROUTINE_INFO();
    VKTRevertToFileChannel();
    vktcheck(VKTpVKTChannelsDialog->PostMessage(VKT_CHANNELINSTRUMENTREVERTED, VKTChannelN) != 0);
}
