/*
 * Runs one row of the map from three members: FileChannelN is the channel last reported from the
 * file, ShownChannelN the button that is set, and UsersChoiceOfChannelN the forced channel. File
 * channels come in through VKTSetFileChannelN, and clicks through the handlers registered in the
 * constructor, which post the choice to the map. The window must be created before a name or
 * channel is set, since both go to its controls.
 */
#include "dialogs/VKT_ChannelMap_ChildDialog.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTDialogIds.h"

#include "platform/windows/DataExchange.h"

VKT_ChannelMap_ChildDialog::VKT_ChannelMap_ChildDialog() {
    VKT_ROUTINE_INFO();
    // The handler gets the channel from the button's distance to the first id, so the sixteen ids
    // must be consecutive and in channel order.
    OnCommandRange(kIdcChannelMapRowChannel0, kIdcChannelMapRowChannel15,
                   [this](plat::UINT nID) { OnChannelmapChannel_ButtonClicked(nID); });
    OnCommandId(kIdcChannelMapRowRevert, [this] { OnChannelmapRevert(); });
    OnCommandId(kIdcChannelMapRowLock, [this] { OnChannelmapChilddialogLock(); });
}

VKT_ChannelMap_ChildDialog::~VKT_ChannelMap_ChildDialog() {
    VKT_ROUTINE_INFO();
}

plat::UINT VKT_ChannelMap_ChildDialog::VKTGetDialogID() {
    VKT_ROUTINE_INFO();
    return kIddChannelMapRow;
}

void VKT_ChannelMap_ChildDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::DoDataExchange(pDX);
    plat::DDX_Check(pDX, kIdcChannelMapRowLock, Locked);
    plat::DDX_Control(pDX, kIdcChannelMapRowRevert, vRevert);
    plat::DDX_Control(pDX, kIdcChannelMapRowName, vTrackNameLabel);
    plat::DDX_Text(pDX, kIdcChannelMapRowName, TrackName);
}

void VKT_ChannelMap_ChildDialog::VKTSetVKT_ChannelMap_Dialog(plat::Wnd* pVKT_ChannelMap_Dialog,
                                                             int DialogTrackN) {
    VKT_ROUTINE_INFO();
    VKTpVKT_ChannelMap_Dialog = pVKT_ChannelMap_Dialog;
    VKT_DialogTrackN = DialogTrackN;
}

void VKT_ChannelMap_ChildDialog::VKTSetTrackName(const plat::String& vTrackName) {
    VKT_ROUTINE_INFO();
    vTrackNameLabel.SetFont(nullptr);
    // The label shows its text as given (no mnemonic prefix): the name as the file has it.
    TrackName = vTrackName;
    UpdateData(false);
}

// While the row is locked only FileChannelN is updated. With channel 5 forced and the file playing
// on 3, the buttons stay on 5, and a later revert shows 3.
void VKT_ChannelMap_ChildDialog::VKTSetFileChannelN(int FileChannelN_) {
    VKT_ROUTINE_INFO();
    FileChannelN = FileChannelN_;
    // Called for every note-on a track plays: the buttons are touched only when the channel changes.
    if (Locked == 0 && ShownChannelN != FileChannelN) {
        ShownChannelN = FileChannelN;
        VKTShowChannelN();
    }
}

void VKT_ChannelMap_ChildDialog::VKTShowChannelN() {
    VKT_ROUTINE_INFO();
    for (int ChannelN = 0; ChannelN < 16; ++ChannelN) {
        if (auto* pButton = static_cast<plat::Button*>(GetDlgItem(kIdcChannelMapRowChannel0 + ChannelN))) {
            // VKT_NoChannel is 16, which the loop never reaches, so it clears every button.
            pButton->SetCheck(ChannelN == ShownChannelN ? plat::BST_CHECKED : plat::BST_UNCHECKED);
        }
    }
}

int VKT_ChannelMap_ChildDialog::GetUsersChoiceOfFileChannelN() const {
    VKT_ROUTINE_INFO();
    // A row locked with the box alone also gives VKT_NoChannel, because the Lock handler clears
    // the choice.
    return Locked != 0 ? UsersChoiceOfChannelN : VKT_NoChannel;
}

void VKT_ChannelMap_ChildDialog::VKT_Revert() {
    VKT_ROUTINE_INFO();
    Locked = 0;
    // UpdateData(false) copies the members to the controls, so Locked must be changed before it
    // for the box to follow.
    UpdateData(false);
    ShownChannelN = FileChannelN;
    UsersChoiceOfChannelN = VKT_NoChannel;
    VKTShowChannelN();
    VKTTellChannelMap_Dialog_UserHasChosenAChannel(VKT_NoChannel);
}

void VKT_ChannelMap_ChildDialog::VKTTellChannelMap_Dialog_UserHasChosenAChannel(int ChannelN) {
    VKT_ROUTINE_INFO();
    // VKTSetVKT_ChannelMap_Dialog must have been called by now: the pointer is null until then,
    // and the row number is what tells the map which row is speaking.
    vktcheck(VKTpVKT_ChannelMap_Dialog->PostMessage(VKT_CHANNELMAP_USERHASCHOSENCHANNELN, VKT_DialogTrackN,
                                                    ChannelN) != 0);
}

void VKT_ChannelMap_ChildDialog::OnChannelmapChannel_ButtonClicked(plat::UINT nID) {
    VKT_ROUTINE_INFO();
    Locked = 1;
    UpdateData(false);
    ShownChannelN = static_cast<int>(nID) - kIdcChannelMapRowChannel0;
    UsersChoiceOfChannelN = ShownChannelN;
    VKTShowChannelN();
    VKTTellChannelMap_Dialog_UserHasChosenAChannel(UsersChoiceOfChannelN);
}

// The box doesn't move the buttons itself. After unlocking, they change at the next note-on whose
// channel differs from the one shown.
void VKT_ChannelMap_ChildDialog::OnChannelmapChilddialogLock() {
    VKT_ROUTINE_INFO();
    if (UpdateData(true)) {
        // The box alone freezes the display or lets it follow the file again: no remapping.
        UsersChoiceOfChannelN = VKT_NoChannel;
        VKTTellChannelMap_Dialog_UserHasChosenAChannel(VKT_NoChannel);
    }
}

void VKT_ChannelMap_ChildDialog::OnChannelmapRevert() {
    VKT_ROUTINE_INFO();
    VKT_Revert();
}
