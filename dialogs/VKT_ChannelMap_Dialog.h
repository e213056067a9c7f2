// The channel map of the document being played (a diagnostics window): for every track with notes
// a row with the channel of the notes being played from it, which the user may force onto another
// channel. Each choice is a request posted to the document (which tells the play thread), and the
// play engine asks the map for every track's forced channel when playing starts. The rows follow
// the note-ons the play engine reads (through the router). Its height is fixed; it can be made
// wider, or narrower down to its least width. Close destroys it. GUI thread only.
#pragma once

#include "dialogs/VKT_ChannelMap_Dialog_MessageRouter.h"
#include "foundation/VKT_GenericModelessDialog.h"
#include "foundation/VKT_ResizableWindowInfo.h"

#include <vector>

class VKTScrollableDialog;
class VKTVeltrinoDoc;
class VKT_ChannelMapControls_InChannelMap_Dialog;
class VKT_ChannelMap_ChildDialog;
class VKT_ScrollableChannelMap_Dialog;

class VKT_ChannelMap_Dialog : public VKT_GenericModelessDialog {
public:
    // pInitialFileChannels: the channel each track's row starts with (16: none), NDocTracks of them
    // (copied); NDocTracks must be the document's. Creates the window and shows it.
    VKT_ChannelMap_Dialog(VKT_GenericModelessDialog** ppOwnerSlot, VKTVeltrinoDoc* pDoc,
                          const int* pInitialFileChannels, int NDocTracks, plat::Wnd* pParent);
    ~VKT_ChannelMap_Dialog() override;

    // The channel the user forces the track's notes onto, 16 for none (also for a track outside
    // the document or without a row).
    int VKTGetUsersChoiceOfFileChannelForDocTrack(int DocTrackN) const;
    // A note message read from the file for the track: a note-on (velocity not 0) shows its
    // channel in the track's row, unless the row is locked. A track without a row changes nothing.
    void VKT_NoteVolume_InFile_Dn(int DocTrackN, int Velocity, int ChannelN);
    void VKTAddControlsToScrollableSection(VKTScrollableDialog* AScrollableCWnd);

    int VKTGetNRows() const { return VKT_ChannelMap_Dialog_NTracks; }
    VKT_ChannelMap_ChildDialog* VKTGetRow(int RowN);
    // The row of a document track, -1 for one without notes or outside the document.
    int VKTGetRowOfDocTrack(int DocTrackN) const;
    int VKTGetDocTrackOfRow(int RowN) const;
    VKT_ScrollableChannelMap_Dialog* VKTGetSection() { return pVKT_ScrollableChannelMap_Dialog; }
    int VKTGetRowHeight() const { return RowHeight; }

protected:
    bool OnInitDialog() override;
    bool OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                   plat::LRESULT* pResult) override;
    void OnGetMinMaxInfo(plat::MINMAXINFO* lpMMI) override;
    plat::UINT OnNcHitTest(plat::Point point) override;
    void OnSize(plat::UINT nType, int cx, int cy) override;
    void OnSizing(plat::UINT fwSide, plat::Rect* pRect) override;
    void OnVKT_ChannelMapRevertAll();
    void OnVKT_CHANNELMAP_USERHASCHOSENCHANNELN(plat::WPARAM wParam, plat::LPARAM lParam);

private:
    int RowHeight = 0;
    VKT_ScrollableChannelMap_Dialog* pVKT_ScrollableChannelMap_Dialog = nullptr;
    std::vector<VKT_ChannelMapControls_InChannelMap_Dialog*> Rows;
    VKTVeltrinoDoc* pVKTVeltrinoDoc;
    int VKT_ChannelMap_Dialog_NTracks;
    int VKT_NDocTracks;
    std::vector<int> RowToDocTrack;
    std::vector<int> DocTrackToRow;
    std::vector<int> InitialFileChannels;
    VKT_ChannelMap_Dialog_MessageRouter vVKT_ChannelMap_Dialog_MessageRouter;
    VKT_ResizableWindowInfo vVKT_ResizableWindowInfo;
};
