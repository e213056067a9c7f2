// The instruments dialog of the document being played: one row per MIDI channel the file uses
// (instrument, Lock, Revert) in a scrolling section, the all-channels instrument with "Override",
// "Lock All", "Unlock All", "Revert All", and with "More >>" the channel volumes in the file and as
// sent. It changes nothing itself: every action is a request posted to the document; it reads the
// document's state when it opens and then follows the broadcasts of the programs played and the two
// channel volumes (through its router), also while hidden. Close and the close box only hide it;
// its owner deletes it. GUI thread only.
#pragma once

#include "dialogs/VKTChannelControlsInChannelsDialog.h"
#include "dialogs/VKTChannelsDialog_MessageRouter.h"
#include "dialogs/VKTExtraVolumeColumns.h"
#include "dialogs/VKTInstrumentPickerPlusSpinnerChildDialog.h"
#include "foundation/VKT_GenericModelessDialog.h"

#include "platform/core/Geometry.h"
#include "platform/core/String.h"
#include "platform/windows/Button.h"

class VKTScrollableChannelsDialog;
class VKTScrollableDialog;
class VKTVeltrinoDoc;

// The all-channels strip's child id, and the channel number its choices carry.
inline constexpr int VKTAllChannelsStripId = 16;

class VKTChannelsDialog : public VKT_GenericModelessDialog {
public:
    // Stores itself in the owner's slot, creates its window from its template and shows it.
    // pInitialFileInstruments: the program each channel's row starts from, 16 of them (not owned).
    VKTChannelsDialog(VKT_GenericModelessDialog** ppOwnerSlot, VKTVeltrinoDoc* pDoc,
                      const plat::String& Title, const int* pInitialFileInstruments, plat::Wnd* pParent);
    ~VKTChannelsDialog() override;

    void VKTLockChannel(int ChannelN, bool Lock);
    void VKTRevertToFileChannel(int ChannelN);
    // Rows grey while Override is on, the all-channels strip grey while it is off.
    void VKTSetInstrumentPickersGreys();
    void VKT_InitInstruments();
    void VKT_InitChannelVolumes();
    void VKTAddControlsToScrollableSection(VKTScrollableDialog* AScrollableCWnd);

    // The document's broadcasts, from the router.
    void VKT_ControlChange_ChannelVolume_InFile_Dn(int ChannelN, int ChannelVolume);
    void VKT_ControlChange_ChannelVolume_SentOut_Dn(int ChannelN, int ChannelVolume);
    // lParam: the program in bits 8 to 15 (as the file has it), the channel in bits 0 to 3.
    void VKT_ProgramChangetoMidiOut_Dn(plat::WPARAM wParam, plat::LPARAM lParam);

    // The channel's row, null for a channel without one.
    VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog* VKTGetRow(int ChannelN);
    int VKTGetNRows() const { return NRowsInUse; }
    VKTInstrumentPickerPlusSpinnerChildDialog* VKTGetAllChannelsStrip() { return &vAllChannels; }
    VKTScrollableChannelsDialog* VKTGetSection() { return pVKTScrollableChannelsDialog; }
    bool VKTGetOverride() const { return Override != 0; }
    const VKTExtraVolumeColumns& VKTGetExtraColumns() const { return vExtraColumns; }
    int VKTGetRowHeight() const { return RowHeight; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange* pDX) override;
    bool OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                   plat::LRESULT* pResult) override;
    void OnCancel() override;
    void OnVKT_Closebutton();
    void OnChannelsLockAll();
    void OnChannelsUnlockAll();
    void OnChannelsRevertAll();
    void OnChannelsAllChannelsOverride();
    void OnChannelsMore();

private:
    void VKTLockAll(bool Lock);

    plat::Button vMoreButton;
    int Override = 0;
    const int* pVKTInitialFileInstruments;
    plat::String VKTTitle;
    VKTExtraVolumeColumns vExtraColumns;
    VKTInstrumentPickerPlusSpinnerChildDialog vAllChannels;
    int RowHeight = 0;
    int NRowsInUse = 0;
    VKTScrollableChannelsDialog* pVKTScrollableChannelsDialog = nullptr;
    VKTChannelControlsInChannelsDialog ChannelControlsInChannelsDialogs[16];
    VKTVeltrinoDoc* pVKTVeltrinoDoc;
    VKTChannelsDialog_MessageRouter vVKTChannelsDialog_MessageRouter;
};
