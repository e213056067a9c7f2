// The play dialog of one document: the transport buttons, the buttons that open the document's
// other control windows, and the running-time, relative-tempo, tempo and transpose strips.
//
// It asks the document for everything by posted requests and shows only what the document
// broadcasts: the Play toggle follows the start and stop reports, not its own clicks, so a click
// that the document refuses leaves it pressed until it is clicked again. While the document is
// locked for an operation, Close, the system close and the Beat key do nothing. "!", "Conductor..."
// and "Beat" are shown only when "Extra features enabled" is on at set-up. The dialog can be
// widened, never narrowed below its template or changed in height.
//
// The document makes it (VKTVeltrinoDoc::VKTOpenVeltrinoDialogBox) and destroys its window when it
// closes; the document's slot points to the dialog exactly while its window lives. GUI thread only.
#pragma once

#include "dialogs/VKTBeatButton.h"
#include "dialogs/VKTElapsedTimeChildDialog.h"
#include "dialogs/VKTRelativeTempoChildDialog.h"
#include "dialogs/VKTTempoChildDialog.h"
#include "dialogs/VKTTransposeChildDialog.h"
#include "dialogs/VKTVeltrinoDialog_MessageRouter.h"
#include "foundation/VKTToggleButton.h"
#include "foundation/VKT_GenericModelessDialog.h"
#include "foundation/VKT_ResizableWindowInfo.h"
#include "platform/windows/Button.h"

class VKTConductorDialog;
class VKTChannelsDialog;
class VKTVeltrinoDoc;
class VKT_ChannelMap_Dialog;
class VKTTracksDialog;

class VKTVeltrinoDialog : public VKT_GenericModelessDialog {
public:
    // Makes and shows the window (no parent here) and sets *ppOwnerSlot while it lives.
    VKTVeltrinoDialog(VKT_GenericModelessDialog** ppOwnerSlot, VKTVeltrinoDoc* pDoc, plat::Wnd* pParent);
    // Deletes the windows this dialog owns first; each clears its slot as it goes.
    ~VKTVeltrinoDialog() override;

    // "Volumes...": brings up the track volumes dialog as it was left, or makes it with its left
    // edge at VKTGetXForNewDialogBox and its bottom on the work area's bottom.
    void VKTOpenVolumesDialogBox();
    // Where a new window of this dialog's goes: this dialog's right edge, or the right edge of the
    // instruments or else the track volumes window when that one exists, is not minimised and
    // starts at or left of this dialog's right edge (so the new one goes beside it).
    int VKTGetXForNewDialogBox() const;
    // The play dialog's "Instruments...": an instruments window already there is activated and
    // shown again as it was left; otherwise a new one is made in the slot and placed as the track
    // volumes window is (x taken before it exists).
    void VKTOpenInstrumentsDialogBox();
    // The channel map (Diagnostics > Channel Map...): activated and restored when it exists, else
    // made for the document's tracks, none of them remapped.
    void VKTOpenChannelMapDialogBox();
    // The conductor ("Conductor..." and Diagnostics > Conductor...): activated and restored when it
    // exists, else made where its template puts it.
    void VKTOpenConductorDialogBox();
    // The conductor window, or null.
    VKTConductorDialog* VKTGetConductorDialog() const;
    // The channel map window, or null.
    VKT_ChannelMap_Dialog* VKTGetChannelMapDialog() const;
    VKTChannelsDialog* VKTGetChannelsDialog() const;

    // The document's reports, through the router.
    // Both tempi in microseconds per crotchet, nonzero.
    void VKT_BeingPlayedAt_UsPerQn_Dn(int BeingPlayedAt_UsPerQn, int File_UsPerQn);
    void VKT_RelativeTempoSetting_Dn(int Percent);
    void VKT_StartingToPlay_Dn();
    // Whether the stop was made to skip does not matter here.
    void VKT_StoppingPlaying_Dn(bool StopToSkip);

    // Puts a registered icon on one of the dialog's buttons in place of its text.
    void VKT_PutIconOnButton(plat::UINT IconId, int ButtonId);

    // The text of a control's tool tip, for a tool given by its window (1023 to 1029 only);
    // false, with no text, for any other.
    virtual bool OnToolTips(plat::UINT id, plat::NMHDR* pNMHDR, plat::LRESULT* pResult);

    VKTToggleButton* VKTGetPlayButton() { return &vPlayButton; }
    VKTBeatButton* VKTGetBeatButton() { return &vBeatButton; }
    VKTElapsedTimeChildDialog* VKTGetElapsedTimeStrip() { return &vElapsedTimeStrip; }
    VKTTempoChildDialog* VKTGetTempoStrip() { return &vTempoStrip; }
    VKTRelativeTempoChildDialog* VKTGetRelativeTempoStrip() { return &vRelativeTempoStrip; }
    VKTTransposeChildDialog* VKTGetTransposeStrip() { return &vTransposeStrip; }
    // The file's instruments per channel 0-15, all 0: the instruments dialog's starting values.
    const int* VKTGetChannelValues() const { return VKTChannelValues; }
    // The track volumes dialog while it exists, else null.
    VKTTracksDialog* VKTGetTracksDialog() const;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange* pDX) override;
    bool OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                   plat::LRESULT* pResult) override;
    bool OnNotify(plat::WPARAM wParam, plat::LPARAM lParam, plat::LRESULT* pResult) override;
    // The system close.
    void OnCancel() override;
    void OnGetMinMaxInfo(plat::MINMAXINFO* lpMMI) override;
    plat::UINT OnNcHitTest(plat::Point point) override;
    void OnSize(plat::UINT nType, int cx, int cy) override;
    void OnSizing(plat::UINT fwSide, plat::Rect* pRect) override;

    void OnVeltrinoPlay();
    void OnVeltrinoStop();
    void OnVeltrinoBackToStart();
    void OnVeltrinoSkipBackwards();
    void OnVeltrinoSkipForwards();
    void OnVeltrinoStopAndMinimise();
    void OnVeltrinoClose();
    void OnVKT_STICKYBUTTON(plat::WPARAM wParam, plat::LPARAM lParam);
    void OnVKTBEATBUTTONKEYDOWN();
    // The buttons of the windows this dialog will open (instruments, conductor, repeat): shown
    // disabled, and their commands do nothing, until those windows are part of the program.
    void OnVeltrinoInstruments();
    void OnVeltrinoConductor();
    void OnVeltrinoRepeat();

private:
    void VKTPostSkip(int DeltaNTicks);

    plat::Button vSkipForwardsButton;
    plat::Button vSkipBackwardsButton;
    plat::Button vRepeatButton;
    plat::Button vBackToStartButton;
    plat::Button vStopButton;
    VKTBeatButton vBeatButton;
    VKTToggleButton vPlayButton{true};
    VKTVeltrinoDoc* pVKTVeltrinoDoc;
    int VKTChannelValues[16] = {};
    // The owned windows' slots, of the modeless base's type: each window writes itself there and
    // clears it as it goes. The track volumes, conductor, instruments, output-buffer monitor and
    // channel map windows.
    VKT_GenericModelessDialog* pVKTTracksDialog = nullptr;
    VKT_GenericModelessDialog* pVKTConductorDialog = nullptr;
    VKT_GenericModelessDialog* pVKTChannelsDialog = nullptr;
    VKT_GenericModelessDialog* pVKT_MidiEventOutputBuffer_Dialog = nullptr;
    VKT_GenericModelessDialog* pVKT_ChannelMap_Dialog = nullptr;
    VKTElapsedTimeChildDialog vElapsedTimeStrip;
    VKTTempoChildDialog vTempoStrip;
    VKTRelativeTempoChildDialog vRelativeTempoStrip;
    VKTTransposeChildDialog vTransposeStrip;
    VKT_ResizableWindowInfo vVKT_ResizableWindowInfo;
    VKTVeltrinoDialog_MessageRouter vVKTVeltrinoDialog_MessageRouter;
};
