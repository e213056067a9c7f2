/*
 * Shows the instrument and volumes of the channels the file uses, with one strip that can override
 * them all. The document holds the state: on opening, the dialog fetches it with sent messages,
 * and later the user's changes go up to it as posted messages, while volume and program changes
 * come down through the methods ending in Dn. OnInitDialog sets the InUse flags, and these decide
 * which of the 16 holders get a row, so code that touches a row tests or checks its flag first.
 * Closing only hides the window, so the rows can still be updated.
 */
#include "dialogs/VKTChannelsDialog.h"

#include "dialogs/VKTScrollableChannelsDialog.h"
#include "dialogs/VKTScrollableRows.h"
#include "document/VKTVeltrinoDoc.h"
#include "document/VKT_ChannelVolumes.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKT_ControlMessages.h"
#include "playback/VKT_ChannelsController.h"
#include "resources/VKTDialogIds.h"

#include "platform/windows/DataExchange.h"
#include "platform/windows/WindowStyles.h"

namespace {
// Channel numbers run from 0 to 15 here, which matches the four-bit channel field of a MIDI status
// byte.
constexpr int kNChannels = 16;
} // namespace

// The array pInitialFileInstruments is indexed by channel number, not by row number, so it needs
// an entry for every channel in use, up to index 15.
VKTChannelsDialog::VKTChannelsDialog(VKT_GenericModelessDialog** ppOwnerSlot, VKTVeltrinoDoc* pDoc,
                                     const plat::String& Title, const int* pInitialFileInstruments,
                                     plat::Wnd* pParent)
    : VKT_GenericModelessDialog(ppOwnerSlot, kIddChannels, pParent),
      pVKTInitialFileInstruments(pInitialFileInstruments), VKTTitle(Title), pVKTVeltrinoDoc(pDoc),
      vVKTChannelsDialog_MessageRouter(this, pDoc) {
    VKT_ROUTINE_INFO();
    vktcheck(pDoc != nullptr);
    vktcheck(pInitialFileInstruments != nullptr);
    OnCommandId(VKT_ID_CLOSEBUTTON, [this] { OnVKT_Closebutton(); });
    OnCommandId(kIdcChannelsLockAll, [this] { OnChannelsLockAll(); });
    OnCommandId(kIdcChannelsUnlockAll, [this] { OnChannelsUnlockAll(); });
    OnCommandId(kIdcChannelsRevertAll, [this] { OnChannelsRevertAll(); });
    OnCommandId(kIdcChannelsOverride, [this] { OnChannelsAllChannelsOverride(); });
    OnCommandId(kIdcChannelsMore, [this] { OnChannelsMore(); });
    // Creation follows the pointer checks and the handler registrations, because OnInitDialog
    // relies on both pointers and a window that exists can receive commands.
    vktcheck(Create(kIddChannels, pParent));
    ShowWindow(plat::SW_SHOW);
}

VKTChannelsDialog::~VKTChannelsDialog() {
    VKT_ROUTINE_INFO();
    // The section was allocated with new during layout and belongs to this dialog. Deleting it in
    // the destructor's body means that it goes before the row holders, which are members and live
    // until the body has ended.
    delete pVKTScrollableChannelsDialog;
    pVKTScrollableChannelsDialog = nullptr;
}

void VKTChannelsDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::DoDataExchange(pDX);
    plat::DDX_Control(pDX, kIdcChannelsMore, vMoreButton);
    // Override mirrors the check box as 0 or 1. UpdateData(true) reads it from the box and
    // UpdateData(false) writes it back.
    plat::DDX_Check(pDX, kIdcChannelsOverride, Override);
}

bool VKTChannelsDialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    // The rows are counted before the layout, which needs their number. If the file uses channels
    // 0, 3 and 9, the count is 3.
    NRowsInUse = 0;
    for (int ChannelN = 0; ChannelN < kNChannels; ++ChannelN) {
        ChannelControlsInChannelsDialogs[ChannelN].InUse = pVKTVeltrinoDoc->VKTIsChannelUsed(ChannelN);
        NRowsInUse += ChannelControlsInChannelsDialogs[ChannelN].InUse ? 1 : 0;
    }
    // The strip takes its place from the placeholder control, so the placeholder can be destroyed
    // only after the strip has been created.
    vAllChannels.VKTCreateGenericChildDialog(this, kIdcChannelsAllChannelsPlaceholder, VKTAllChannelsStripId,
                                             nullptr);
    if (plat::Wnd* pPlaceholder = GetDlgItem(kIdcChannelsAllChannelsPlaceholder)) {
        pPlaceholder->DestroyWindow();
    }
    VKTScrollableDialog* pSection = nullptr;
    // The first callback constructs the section and the second fills it. The finished section
    // comes back through pSection.
    VKTLayOutScrollableRows(
        this, kIdcChannelsRowPlaceholder, NRowsInUse, false,
        [](int DocumentSize, int Page, int LineStep, int PageStep, int WidthAdjustment,
           plat::Wnd* pOwner) -> VKTScrollableDialog* {
            return new VKTScrollableChannelsDialog(DocumentSize, Page, LineStep, PageStep, WidthAdjustment,
                                                   pOwner);
        },
        [this](VKTScrollableDialog* pNewSection, const VKTScrollableRowsLayout& Layout) {
            // RowHeight has to be set before the rows are added, because placing them reads it.
            // The section is passed as an argument since pVKTScrollableChannelsDialog is assigned
            // only after the layout returns.
            RowHeight = Layout.RowExtent;
            VKTAddControlsToScrollableSection(pNewSection);
        },
        &pSection);
    // The cast holds because the factory callback above creates no other type of section.
    pVKTScrollableChannelsDialog = static_cast<VKTScrollableChannelsDialog*>(pSection);
    plat::String Caption("Instruments for ");
    Caption += VKTTitle;
    SetWindowText(Caption.c_str());
    VKT_GenericModelessDialog::OnInitDialog();
    // This loads Override from the document, and the greying that follows depends on it. In the
    // opposite order the pickers would be greyed by a stale value.
    VKT_InitInstruments();
    VKTSetInstrumentPickersGreys();
    VKT_InitChannelVolumes();
    return true;
}

void VKTChannelsDialog::VKTAddControlsToScrollableSection(VKTScrollableDialog* AScrollableCWnd) {
    VKT_ROUTINE_INFO();
    vktcheck(AScrollableCWnd != nullptr);
    // Maps row numbers to channel numbers, leaving out unused channels. With channels 0, 3 and 9
    // in use it starts 0, 3, 9, so row 1 belongs to channel 3.
    int Channels[kNChannels] = {};
    int RowN = 0;
    for (int ChannelN = 0; ChannelN < kNChannels; ++ChannelN) {
        if (ChannelControlsInChannelsDialogs[ChannelN].InUse) {
            Channels[RowN++] = ChannelN;
        }
    }
    VKTPlaceRowsInSection(AScrollableCWnd, NRowsInUse, RowHeight, false,
                          [this, AScrollableCWnd, &Channels](int RowN_, const plat::Rect& Rectangle) {
                              const int ChannelN = Channels[RowN_];
                              auto& Row = ChannelControlsInChannelsDialogs[ChannelN].vRow;
                              // The channel number doubles as the child window's id, and the row
                              // is also told its channel and this dialog.
                              Row.VKTCreateGenericChildDialog(AScrollableCWnd, &Rectangle,
                                                              static_cast<plat::UINT>(ChannelN), nullptr);
                              Row.VKTSetVKTChannelsDialog(this, ChannelN);
                              Row.VKTSetFileInstrumentN(pVKTInitialFileInstruments[ChannelN]);
                          });
}

void VKTChannelsDialog::VKT_InitInstruments() {
    VKT_ROUTINE_INFO();
    // The controller is a local that the document fills through its address, so the message must
    // be sent and not posted: the values are read right after the call.
    VKT_ChannelsController Controller;
    // The document copies its state through the address in wParam.
    pVKTVeltrinoDoc->VKT_SendMessage(VKT_CHANNELSCONTROLLER_GETNOW_UP,
                                     reinterpret_cast<plat::WPARAM>(&Controller), 0);
    Override = Controller.VKT_GetAllChannelsOverride() ? 1 : 0;
    vAllChannels.VKTSetInstrumentN(Controller.VKT_GetAllChannelsOverrideInstrumentN());
    for (int ChannelN = 0; ChannelN < kNChannels; ++ChannelN) {
        if (!ChannelControlsInChannelsDialogs[ChannelN].InUse) {
            continue;
        }
        auto& Row = ChannelControlsInChannelsDialogs[ChannelN].vRow;
        // The file's own program first, so that Revert shows what the document reverts to.
        Row.VKTSetFileInstrumentN(Controller.VKT_GetFileInstrumentNForChannel(ChannelN));
        Row.SetVKTInstrumentN(Controller.VKT_GetInstrumentNForChannel(ChannelN));
        Row.VKTLockInstrument(Controller.VKT_GetLockStateForChannel(ChannelN));
    }
    UpdateData(false);
}

// Fetches the volumes in the same way as the instruments. An entry equal to VKTChannelVolume_BAD
// is skipped here and leaves the row's field alone, whereas the Dn methods check that they never
// receive that value.
void VKTChannelsDialog::VKT_InitChannelVolumes() {
    VKT_ROUTINE_INFO();
    VKT_ChannelVolumes Volumes;
    pVKTVeltrinoDoc->VKT_SendMessage(VKT_CHANNELVOLUMES_GETNOW_UP, reinterpret_cast<plat::WPARAM>(&Volumes),
                                     0);
    for (int ChannelN = 0; ChannelN < kNChannels; ++ChannelN) {
        if (!ChannelControlsInChannelsDialogs[ChannelN].InUse) {
            continue;
        }
        auto& Row = ChannelControlsInChannelsDialogs[ChannelN].vRow;
        if (Volumes.ChannelVolume_InFile[ChannelN] != VKTChannelVolume_BAD) {
            Row.VKTSetChannelVolumeInFile(Volumes.ChannelVolume_InFile[ChannelN]);
        }
        if (Volumes.ChannelVolume_SentOut[ChannelN] != VKTChannelVolume_BAD) {
            Row.VKTSetChannelVolumeSentOut(Volumes.ChannelVolume_SentOut[ChannelN]);
        }
    }
}

// The rows and the all-channels strip are greyed in opposition: with Override set the rows are
// grey and the strip is live, otherwise the reverse. Call it after each change of Override.
void VKTChannelsDialog::VKTSetInstrumentPickersGreys() {
    VKT_ROUTINE_INFO();
    for (auto& Holder : ChannelControlsInChannelsDialogs) {
        if (Holder.InUse) {
            Holder.vRow.Set_VKTGrey(Override != 0);
        }
    }
    vAllChannels.Set_VKTGrey(Override == 0);
}

// Returns null for a number out of range or a channel without a row, so callers must test the
// result. The row remains the dialog's property.
VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog* VKTChannelsDialog::VKTGetRow(int ChannelN) {
    VKT_ROUTINE_INFO();
    if (ChannelN < 0 || ChannelN >= kNChannels || !ChannelControlsInChannelsDialogs[ChannelN].InUse) {
        return nullptr;
    }
    return &ChannelControlsInChannelsDialogs[ChannelN].vRow;
}

// Requires a channel that has a row. The method itself posts nothing to the document; VKTLockAll
// does that once for all channels.
void VKTChannelsDialog::VKTLockChannel(int ChannelN, bool Lock) {
    VKT_ROUTINE_INFO();
    vktcheckarray(kNChannels, ChannelN);
    vktcheck(ChannelControlsInChannelsDialogs[ChannelN].InUse);
    ChannelControlsInChannelsDialogs[ChannelN].vRow.VKTLockInstrument(Lock);
}

void VKTChannelsDialog::VKTRevertToFileChannel(int ChannelN) {
    VKT_ROUTINE_INFO();
    vktcheckarray(kNChannels, ChannelN);
    vktcheck(ChannelControlsInChannelsDialogs[ChannelN].InUse);
    ChannelControlsInChannelsDialogs[ChannelN].vRow.VKTRevertToFileChannel();
}

// Translates messages from the pickers and rows into their counterparts for the document. Those
// handled here give result 0 and return true; the rest go to the base class.
bool VKTChannelsDialog::OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                  plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    switch (message) {
    case VKTINSTRUMENTPICKER_USERCHOOSESINSTRUMENTN:
        pVKTVeltrinoDoc->VKT_PostMessage(VKT_CHANNELUSERCHOOSESINSTRUMENTN_UP, wParam, lParam);
        break;
    case VKT_CHANNELINSTRUMENTLOCKEDSETTING:
        pVKTVeltrinoDoc->VKT_PostMessage(VKT_CHANNELINSTRUMENTLOCKEDSETTING_UP, wParam, lParam != 0 ? 1 : 0);
        break;
    case VKT_CHANNELINSTRUMENTREVERTED:
        // Here wParam is the channel number and must name a channel with a row, or the checks in
        // VKTRevertToFileChannel fail.
        VKTRevertToFileChannel(static_cast<int>(wParam));
        pVKTVeltrinoDoc->VKT_PostMessage(VKT_CHANNELINSTRUMENTREVERTED_UP, wParam, 0);
        break;
    default:
        return VKT_GenericModelessDialog::OnMessage(message, wParam, lParam, pResult);
    }
    *pResult = 0;
    return true;
}

// The base class is not called, so that the window is hidden with its rows and settings intact.
void VKTChannelsDialog::OnCancel() {
    VKT_ROUTINE_INFO();
    ShowWindow(plat::SW_HIDE);
}

void VKTChannelsDialog::OnVKT_Closebutton() {
    VKT_ROUTINE_INFO();
    ShowWindow(plat::SW_HIDE);
}

void VKTChannelsDialog::VKTLockAll(bool Lock) {
    VKT_ROUTINE_INFO();
    for (int ChannelN = 0; ChannelN < kNChannels; ++ChannelN) {
        if (ChannelControlsInChannelsDialogs[ChannelN].InUse) {
            VKTLockChannel(ChannelN, Lock);
        }
    }
    UpdateData(false);
    // One message covers all channels, with wParam 1 for lock and 0 for unlock.
    pVKTVeltrinoDoc->VKT_PostMessage(VKT_LOCKUNLOCKALLINSTRUMENTS_UP, Lock ? 1 : 0, 0);
}

void VKTChannelsDialog::OnChannelsLockAll() {
    VKT_ROUTINE_INFO();
    VKTLockAll(true);
}

void VKTChannelsDialog::OnChannelsUnlockAll() {
    VKT_ROUTINE_INFO();
    VKTLockAll(false);
}

void VKTChannelsDialog::OnChannelsRevertAll() {
    VKT_ROUTINE_INFO();
    // Reverting also ends the override. The member is cleared first so that the rows become live
    // again, and UpdateData(false) below then clears the check box.
    Override = 0;
    VKTSetInstrumentPickersGreys();
    for (int ChannelN = 0; ChannelN < kNChannels; ++ChannelN) {
        if (ChannelControlsInChannelsDialogs[ChannelN].InUse) {
            VKTRevertToFileChannel(ChannelN);
        }
    }
    UpdateData(false);
    pVKTVeltrinoDoc->VKT_PostMessage(VKT_REVERTALLINSTRUMENTS_UP, 0, 0);
}

void VKTChannelsDialog::OnChannelsAllChannelsOverride() {
    VKT_ROUTINE_INFO();
    // Override must be read from the check box before the greying uses it. If the exchange fails,
    // nothing is greyed or posted.
    if (UpdateData(true)) {
        VKTSetInstrumentPickersGreys();
        pVKTVeltrinoDoc->VKT_PostMessage(VKT_OVERRIDEALLINSTRUMENTSSETTING_UP, Override != 0 ? 1 : 0, 0);
    }
}

void VKTChannelsDialog::OnChannelsMore() {
    VKT_ROUTINE_INFO();
    vExtraColumns.VKTToggle(pVKTScrollableChannelsDialog, this, &vMoreButton,
                            {kIdcChannelsVolumeInFileCaption, kIdcChannelsVolumeSentOutCaption}, [this] {
                                // Every row in use is adjusted, and the value from the last one is
                                // returned; without any rows it stays 0.
                                int ExtraWidth = 0;
                                for (auto& Holder : ChannelControlsInChannelsDialogs) {
                                    if (Holder.InUse) {
                                        ExtraWidth = Holder.VKTAdjustWidthToShowExtraVolumeControls();
                                    }
                                }
                                return ExtraWidth;
                            });
}

void VKTChannelsDialog::VKT_ControlChange_ChannelVolume_InFile_Dn(int ChannelN, int ChannelVolume) {
    VKT_ROUTINE_INFO();
    vktcheckarray(kNChannels, ChannelN);
    vktcheck(ChannelVolume != VKTChannelVolume_BAD);
    // A volume for a channel without a row is dropped silently, as the file may not use that
    // channel.
    if (ChannelControlsInChannelsDialogs[ChannelN].InUse) {
        ChannelControlsInChannelsDialogs[ChannelN].vRow.VKTSetChannelVolumeInFile(ChannelVolume);
    }
}

void VKTChannelsDialog::VKT_ControlChange_ChannelVolume_SentOut_Dn(int ChannelN, int ChannelVolume) {
    VKT_ROUTINE_INFO();
    vktcheckarray(kNChannels, ChannelN);
    vktcheck(ChannelVolume != VKTChannelVolume_BAD);
    if (ChannelControlsInChannelsDialogs[ChannelN].InUse) {
        ChannelControlsInChannelsDialogs[ChannelN].vRow.VKTSetChannelVolumeSentOut(ChannelVolume);
    }
}

// Unpacks a MIDI program change: the low four bits give the channel and bits 8 to 14 the program.
// For example, 0x28C3 gives channel 3 and program 40, and 0xA8C3 gives the same. The mask keeps
// the channel within 0 to 15, so no range check is needed before indexing.
void VKTChannelsDialog::VKT_ProgramChangetoMidiOut_Dn(plat::WPARAM, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    const int ChannelN = static_cast<int>(lParam & 0x0F);
    // The program as the play thread keeps it: a damaged file's byte of 0x80 or more loses its top
    // bit, as it does on the way out.
    const int InstrumentN = static_cast<int>((lParam >> 8) & 0x7F);
    if (ChannelControlsInChannelsDialogs[ChannelN].InUse) {
        ChannelControlsInChannelsDialogs[ChannelN].vRow.VKTSetFileInstrumentN(InstrumentN);
    }
}
