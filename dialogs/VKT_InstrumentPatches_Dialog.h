// The instrument patches window (a diagnostics display, at most one in the whole program): for each
// MIDI channel, the program last sent to the output devices, as the yellow cell of its band in the
// patch grid and in the band's instrument picker, under and over the 128 program names written
// upwards. The programs live in the run's record (VKT_InstrumentsForChannels), fed by the device
// layer's program changes and by the play engine's reports of the file's program changes that went
// out (through the router), also while the window is closed; the pickers start at 0 each time it
// opens. It changes nothing: clicks on the grid and the pickers' choices are ignored. Close and
// the close box destroy it. GUI thread only.
#pragma once

#include "dialogs/VKTInstrumentPickerPlusSpinnerChildDialog.h"
#include "dialogs/VKT_CStaticRotated.h"
#include "dialogs/VKT_InstrumentPatches_CButton.h"
#include "dialogs/VKT_InstrumentPatches_Dialog_MessageRouter.h"
#include "foundation/VKT_GenericModelessDialog.h"

#include "platform/windows/Static.h"

class VKT_InstrumentPatches_Dialog : public VKT_GenericModelessDialog {
public:
    static constexpr int NChannels = 16;
    static constexpr int NInstruments = 128;

    // Shows, restores and activates the window, making it first when there is none.
    static void VKT_Open();
    // Stores the program and shows it in the window when one is open. Channel 0 to 15, program
    // 0 to 127.
    static void VKT_SetInstrumentForChannel(int ChannelN, int InstrumentN);
    // The open window, or null.
    static VKT_InstrumentPatches_Dialog* VKT_GetTheWindow();
    // At the program's end: the open window, if any, is destroyed.
    static void VKT_DestroyTheWindow();

    // Stores itself in the owner's slot, creates its window from its template and shows it.
    VKT_InstrumentPatches_Dialog(VKT_GenericModelessDialog** ppOwnerSlot, plat::Wnd* pParent);
    ~VKT_InstrumentPatches_Dialog() override;

    // A program change from the file; only one that went out (Sent) changes the record.
    void VKT_ProgramChangetoMidiOut_Dn(bool Sent, int ChannelN, int InstrumentN);

    VKT_InstrumentPatches_CButton* VKT_GetGrid() { return &vGrid; }
    VKTInstrumentPickerPlusSpinnerChildDialog* VKT_GetPicker(int ChannelN);
    plat::Static* VKT_GetChannelLabel(int ChannelN);
    VKT_CStaticRotated* VKT_GetProgramLabel(int InstrumentN);
    int VKT_GetCellWidth() const { return CellWidth; }
    int VKT_GetGroupWidth() const { return GroupWidth; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange* pDX) override;
    bool OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                   plat::LRESULT* pResult) override;
    void OnButtonVKT_Instrumentpatches();
    plat::LRESULT OnVKT_USERCHOOSESINSTRUMENTFORCHANNEL(plat::WPARAM wParam, plat::LPARAM lParam);

private:
    plat::Static vChannelHeading;
    plat::Static vNamesMark;
    plat::Static vPickersMark;
    plat::Static vChannelLabelMark;
    VKT_InstrumentPatches_CButton vGrid;
    VKTInstrumentPickerPlusSpinnerChildDialog vPickers[NChannels];
    plat::Static vChannelLabels[NChannels];
    VKT_CStaticRotated vProgramLabels[NInstruments];
    int CellWidth = 0;
    int GroupWidth = 0;
    VKT_InstrumentPatches_Dialog_MessageRouter vRouter;
};
