// One track's row of the channel map: sixteen radio buttons (the channel of the track's notes),
// Lock, Revert and the track's name. Unlocked, the buttons follow the channel of each note-on the
// play engine meets for the track; a chosen channel locks the row and forces the track's notes onto
// it. Every change of the user's choice goes to the channel map as VKT_CHANNELMAP_USERHASCHOSENCHANNELN
// (row, channel; 16 for none). GUI thread only.
#pragma once

#include "foundation/VKTGenericChildDialog.h"

#include "platform/core/String.h"
#include "platform/windows/Button.h"
#include "platform/windows/Static.h"

// No channel: for a choice, the notes keep the file's channel; for a display, no button set.
inline constexpr int VKT_NoChannel = 16;

class VKT_ChannelMap_ChildDialog : public VKTGenericChildDialog {
public:
    VKT_ChannelMap_ChildDialog();
    ~VKT_ChannelMap_ChildDialog() override;

    plat::UINT VKTGetDialogID() override;

    // The window that hears the row (the channel map) and the row's index.
    void VKTSetVKT_ChannelMap_Dialog(plat::Wnd* pVKT_ChannelMap_Dialog, int DialogTrackN);
    void VKTSetTrackName(const plat::String& vTrackName);
    void VKTSetFileChannelN(int FileChannelN);
    void VKTShowChannelN();
    int GetUsersChoiceOfFileChannelN() const;
    void VKT_Revert();
    void VKTTellChannelMap_Dialog_UserHasChosenAChannel(int ChannelN);

    bool VKTIsLocked() const { return Locked != 0; }
    int VKTGetShownChannelN() const { return ShownChannelN; }
    int VKTGetFileChannelN() const { return FileChannelN; }

protected:
    void DoDataExchange(plat::DataExchange* pDX) override;
    void OnChannelmapChannel_ButtonClicked(plat::UINT nID);
    void OnChannelmapRevert();
    void OnChannelmapChilddialogLock();

private:
    int Locked = 0;
    plat::Button vRevert;
    plat::Static vTrackNameLabel;
    plat::String TrackName;
    plat::Wnd* VKTpVKT_ChannelMap_Dialog = nullptr;
    int VKT_DialogTrackN = 0;
    int UsersChoiceOfChannelN = VKT_NoChannel;
    int FileChannelN = VKT_NoChannel;
    int ShownChannelN = VKT_NoChannel;
};
