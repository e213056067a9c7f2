// The track volumes dialog: for the document being played, one row per track with notes (Mute,
// Solo, the volume setting, the name) in a scrolling section, the master volume, "Revert All", and
// with "More >>" two level bars per row with the velocity of the track's latest Note On in the
// file and as sent out. It changes nothing itself: every change is a request posted to the
// document, and every value shown comes from the document's broadcasts (through its router) or
// from its answers when the dialog opens, so it agrees with every other window showing the same
// tracks, also while hidden. Close and the close box only hide it; its owner deletes it.
// GUI thread only.
#pragma once

#include "dialogs/VKTExtraVolumeColumns.h"
#include "dialogs/VKTTracksDialog_MessageRouter.h"
#include "dialogs/VKT_CSliderCtrl_WithRightClickForDefault.h"
#include "foundation/VKT_GenericModelessDialog.h"

#include "platform/core/Geometry.h"
#include "platform/windows/Button.h"

#include <vector>

class VKTScrollableTracksDialog;
class VKTTrackControlsInTracksDialog;
class VKTVeltrinoDoc;
class VKTVolumeChildDialog;

class VKTTracksDialog : public VKT_GenericModelessDialog {
public:
    // Stores itself in the owner's slot, creates its window from its template and shows it.
    VKTTracksDialog(VKT_GenericModelessDialog** ppOwnerSlot, VKTVeltrinoDoc* pDoc, plat::Wnd* pParent);
    ~VKTTracksDialog() override;

    // The play dialog's "Volumes...": when the slot holds the dialog, it is activated and shown
    // again as it was left; otherwise a new top-level dialog is made in the slot and placed with
    // its left edge at X (the play dialog's right edge, or that of the window already there) and
    // its bottom on the work area's bottom, pulled left when it would pass the work area's right
    // edge. Returns the dialog.
    static VKTTracksDialog* VKTOpenOrRestore(VKT_GenericModelessDialog** ppOwnerSlot, VKTVeltrinoDoc* pDoc,
                                             int X, const plat::Rect& WorkArea);
    // Moves the window so: left edge at X, pulled left to end at the work area's right edge, bottom
    // on the work area's bottom; size and z-order kept.
    void VKTPlaceAt(int X, const plat::Rect& WorkArea);

    // The document's broadcasts, from the router.
    void VKT_TrackVolumeChanged_Dn(int DocTrackN, int Volume, bool MovedByMasterSlider);
    void VKT_TrackMuteSoloSettings_Dn(plat::WPARAM wParam, plat::LPARAM lParam);
    void VKT_MasterVolumeChanged_Dn(int VolumeSetting);
    void VKT_RevertAllEmphasisVolumeMuteSolo_Dn();
    void VKT_SetAllEmphasisAndVolumesToDefault_Dn();
    // value: a MIDI short message (status | data 1 << 8 | data 2 << 16) of the track.
    void VKT_NoteVolumeInFile_Dn(int DocTrackN, int value);
    void VKT_NoteVolumeSentOut_Dn(int DocTrackN, int value);

    // The rows, made in the section in document order of the tracks with notes.
    void VKTAddControlsToScrollableSection(VKTScrollableDialog* AScrollableCWnd);
    void VKT_GetVolumesFromDoc();

    int VKTGetNRows() const { return VKTNTracksDialogTracks; }
    // The row of a document track, -1 for a track without notes.
    int VKTGetRowOfDocTrack(int DocTrackN) const;
    VKTVolumeChildDialog* VKTGetRow(int RowN);
    VKTScrollableTracksDialog* VKTGetSection() { return pVKTScrollableTracksDialog; }
    VKT_CSliderCtrl_WithRightClickForDefault* VKTGetMasterSlider() { return &vMasterSlider; }
    const VKTExtraVolumeColumns& VKTGetExtraColumns() const { return vExtraColumns; }
    int VKTGetRowHeight() const { return RowHeight; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange* pDX) override;
    bool OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                   plat::LRESULT* pResult) override;
    void OnCancel() override;
    void OnVKT_Closebutton();
    void OnTracksMore();
    void OnTracksRevertAll();
    void OnVKT_SCROLL(plat::WPARAM wParam, plat::LPARAM lParam);

private:
    // The row of a track named by a broadcast: the track must be one of the document's; -1 for a
    // track without a row.
    int VKTRowOfBroadcastTrack(int DocTrackN) const;
    // The velocity of a Note On, 0 for any other message.
    static int VKTNoteOnVelocity(int ShortMessage);

    plat::Button vMoreButton;
    VKT_CSliderCtrl_WithRightClickForDefault vMasterSlider;
    VKTVeltrinoDoc* pVKTVeltrinoDoc;
    int VKTNTracksDialogTracks;
    int VKT_NDocTracks;
    std::vector<int> RowToDocTrack;
    std::vector<int> DocTrackToRow;
    VKTExtraVolumeColumns vExtraColumns;
    int RowHeight = 0;
    VKTScrollableTracksDialog* pVKTScrollableTracksDialog = nullptr;
    std::vector<VKTTrackControlsInTracksDialog*> Holders;
    VKTTracksDialog_MessageRouter vVKTTracksDialog_MessageRouter;
};
