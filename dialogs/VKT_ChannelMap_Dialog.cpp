/*
 * Shows one row per document track with notes and carries channels both ways between the rows and
 * the document. The constructor makes the row objects and the two index tables, then Create leads
 * to OnInitDialog, which builds the scrollable section and places the rows in it. Note-ons arrive
 * from the router by document track and are passed to the matching row. A user's choice arrives
 * from a row by row number and is posted on to the document by track number. Rows and tracks are
 * numbered differently, so each crossing goes through RowToDocTrack or DocTrackToRow.
 */
#include "dialogs/VKT_ChannelMap_Dialog.h"

#include "app/VKTVeltrinoApp.h"
#include "dialogs/VKTScrollableRows.h"
#include "dialogs/VKT_ChannelMapControls_InChannelMap_Dialog.h"
#include "dialogs/VKT_ScrollableChannelMap_Dialog.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKT_ControlMessages.h"
#include "resources/VKTDialogIds.h"

#include "platform/windows/WindowStyles.h"

VKT_ChannelMap_Dialog::VKT_ChannelMap_Dialog(VKT_GenericModelessDialog** ppOwnerSlot, VKTVeltrinoDoc* pDoc,
                                             const int* pInitialFileChannels, int NDocTracks,
                                             plat::Wnd* pParent)
    : VKT_GenericModelessDialog(ppOwnerSlot, kIddChannelMap, pParent), pVKTVeltrinoDoc(pDoc),
      VKT_ChannelMap_Dialog_NTracks(pDoc != nullptr ? pDoc->VKTGetNDocTracksWithNotes() : 0),
      VKT_NDocTracks(NDocTracks), vVKT_ChannelMap_Dialog_MessageRouter(this, pDoc) {
    VKT_ROUTINE_INFO();
    vktcheck(pDoc != nullptr);
    vktcheck(NDocTracks == pDoc->VKTGetNDocTracks__int16());
    vktcheck(pInitialFileChannels != nullptr || NDocTracks == 0);
    OnCommandId(kIdcChannelMapRevertAll, [this] { OnVKT_ChannelMapRevertAll(); });
    // The rows and tables must be complete before Create below, because OnInitDialog runs inside
    // it and uses them to fill the section.
    Rows.reserve(static_cast<std::size_t>(VKT_ChannelMap_Dialog_NTracks));
    for (int RowN = 0; RowN < VKT_ChannelMap_Dialog_NTracks; ++RowN) {
        Rows.push_back(new VKT_ChannelMapControls_InChannelMap_Dialog);
    }
    // With no tracks the pointer may be null; the range is then empty and nothing is copied.
    InitialFileChannels.assign(pInitialFileChannels, pInitialFileChannels + NDocTracks);
    RowToDocTrack.assign(static_cast<std::size_t>(VKT_ChannelMap_Dialog_NTracks), -1);
    DocTrackToRow.assign(static_cast<std::size_t>(VKT_NDocTracks), -1);
    int TracksDialogTrackN = 0;
    // Rows are numbered in document order, skipping tracks without notes. With four tracks of
    // which only 1 and 3 have notes, RowToDocTrack becomes 1, 3 and DocTrackToRow becomes -1, 0,
    // -1, 1.
    for (int DocTrackN = 0; DocTrackN < VKT_NDocTracks; ++DocTrackN) {
        if (pDoc->GetDocTrackHasGotSomeNotes(DocTrackN)) {
            vktcheck(TracksDialogTrackN < VKT_ChannelMap_Dialog_NTracks);
            RowToDocTrack[static_cast<std::size_t>(TracksDialogTrackN)] = DocTrackN;
            DocTrackToRow[static_cast<std::size_t>(DocTrackN)] = TracksDialogTrackN;
            ++TracksDialogTrackN;
        }
    }
    // The document's own count sized the rows, so the tracks found here must match it; a smaller
    // number would leave a row whose track is still -1.
    vktcheck(TracksDialogTrackN == VKT_ChannelMap_Dialog_NTracks);
    vktcheck(Create(kIddChannelMap, pParent));
    ShowWindow(plat::SW_SHOW);
}

VKT_ChannelMap_Dialog::~VKT_ChannelMap_Dialog() {
    VKT_ROUTINE_INFO();
    // The map owns the row objects and the section. The rows' windows were created as children of
    // the section, so the rows go first.
    for (VKT_ChannelMapControls_InChannelMap_Dialog* pRow : Rows) {
        delete pRow;
    }
    Rows.clear();
    delete pVKT_ScrollableChannelMap_Dialog;
    pVKT_ScrollableChannelMap_Dialog = nullptr;
}

bool VKT_ChannelMap_Dialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    VKTScrollableDialog* pSection = nullptr;
    // The layout helper gets two callbacks: the first creates the section in the type this map
    // needs, the second fills it with the rows.
    VKTLayOutScrollableRows(
        this, kIdcChannelMapRowPlaceholder, VKT_ChannelMap_Dialog_NTracks, false,
        [](int DocumentSize, int Page, int LineStep, int PageStep, int WidthAdjustment,
           plat::Wnd* pOwner) -> VKTScrollableDialog* {
            return new VKT_ScrollableChannelMap_Dialog(DocumentSize, Page, LineStep, PageStep,
                                                       WidthAdjustment, pOwner);
        },
        [this](VKTScrollableDialog* pNewSection, const VKTScrollableRowsLayout& Layout) {
            // The height must be stored before the rows are added, because
            // VKTAddControlsToScrollableSection places them with it.
            RowHeight = Layout.RowExtent;
            VKTAddControlsToScrollableSection(pNewSection);
        },
        &pSection);
    // The cast holds because the first callback above creates no other type of section.
    pVKT_ScrollableChannelMap_Dialog = static_cast<VKT_ScrollableChannelMap_Dialog*>(pSection);
    plat::String Caption("Channel Map for ");
    Caption += pVKTVeltrinoDoc->GetTitle();
    SetWindowText(Caption.c_str());
    if (const VKTVeltrinoApp* pApp = VKTVeltrinoApp::VKTGetApp()) {
        SetIcon(pApp->VKTGetIcon(), true);
    }
    VKT_GenericModelessDialog::OnInitDialog();
    vVKT_ResizableWindowInfo.VKT_Init(this);
    vVKT_ResizableWindowInfo.VKT_FixHeight();
    vVKT_ResizableWindowInfo.VKT_Adjust(static_cast<int>(VKT_ID_CLOSEBUTTON),
                                        VKT_ResizableWindowInfo::VKT_MoveRight);
    vVKT_ResizableWindowInfo.VKT_SetMinimumSize(kIdcChannelMapMinimumSizeMark);
    return true;
}

void VKT_ChannelMap_Dialog::VKTAddControlsToScrollableSection(VKTScrollableDialog* AScrollableCWnd) {
    VKT_ROUTINE_INFO();
    vktcheck(AScrollableCWnd != nullptr);
    VKTPlaceRowsInSection(AScrollableCWnd, VKT_ChannelMap_Dialog_NTracks, RowHeight, false,
                          [this, AScrollableCWnd](int RowN, const plat::Rect& Rectangle) {
                              // RowN counts the rows on screen. The name and the starting channel
                              // are kept by document track, so the number is translated first.
                              const int DocTrackN = RowToDocTrack[static_cast<std::size_t>(RowN)];
                              VKT_ChannelMap_ChildDialog& Row = Rows[static_cast<std::size_t>(RowN)]->vRow;
                              // The row's window comes first, since the calls after it reach its
                              // label and buttons.
                              Row.VKTCreateGenericChildDialog(AScrollableCWnd, &Rectangle,
                                                              static_cast<plat::UINT>(RowN), nullptr);
                              Row.VKTSetTrackName(pVKTVeltrinoDoc->GetDocTrackName(DocTrackN));
                              Row.VKTSetVKT_ChannelMap_Dialog(this, RowN);
                              // A starting channel of 16 equals the row's initial state, so no
                              // button is touched until the first note-on.
                              Row.VKTSetFileChannelN(
                                  InitialFileChannels[static_cast<std::size_t>(DocTrackN)]);
                          });
}

VKT_ChannelMap_ChildDialog* VKT_ChannelMap_Dialog::VKTGetRow(int RowN) {
    VKT_ROUTINE_INFO();
    vktcheckarray(VKT_ChannelMap_Dialog_NTracks, RowN);
    return &Rows[static_cast<std::size_t>(RowN)]->vRow;
}

// Gives -1 both for a number outside the document and for a track without notes, so callers need
// only test for a negative row.
int VKT_ChannelMap_Dialog::VKTGetRowOfDocTrack(int DocTrackN) const {
    VKT_ROUTINE_INFO();
    if (DocTrackN < 0 || DocTrackN >= VKT_NDocTracks) {
        return -1;
    }
    return DocTrackToRow[static_cast<std::size_t>(DocTrackN)];
}

int VKT_ChannelMap_Dialog::VKTGetDocTrackOfRow(int RowN) const {
    VKT_ROUTINE_INFO();
    vktcheckarray(VKT_ChannelMap_Dialog_NTracks, RowN);
    return RowToDocTrack[static_cast<std::size_t>(RowN)];
}

int VKT_ChannelMap_Dialog::VKTGetUsersChoiceOfFileChannelForDocTrack(int DocTrackN) const {
    VKT_ROUTINE_INFO();
    // A track the map has no row for (none of the document's, or one without notes) keeps its channel.
    const int RowN = VKTGetRowOfDocTrack(DocTrackN);
    if (RowN < 0) {
        return VKT_NoChannel;
    }
    return Rows[static_cast<std::size_t>(RowN)]->vRow.GetUsersChoiceOfFileChannelN();
}

void VKT_ChannelMap_Dialog::VKT_NoteVolume_InFile_Dn(int DocTrackN, int Velocity, int ChannelN) {
    VKT_ROUTINE_INFO();
    const int RowN = VKTGetRowOfDocTrack(DocTrackN);
    // Velocity 0 stands for a note-off, including any message the router found not to be a
    // note-on, so a note's end never moves the buttons.
    if (Velocity != 0 && RowN >= 0) {
        Rows[static_cast<std::size_t>(RowN)]->vRow.VKTSetFileChannelN(ChannelN);
    }
}

bool VKT_ChannelMap_Dialog::OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                      plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    if (message == VKT_CHANNELMAP_USERHASCHOSENCHANNELN) {
        OnVKT_CHANNELMAP_USERHASCHOSENCHANNELN(wParam, lParam);
        *pResult = 0;
        return true;
    }
    return VKT_GenericModelessDialog::OnMessage(message, wParam, lParam, pResult);
}

void VKT_ChannelMap_Dialog::OnVKT_CHANNELMAP_USERHASCHOSENCHANNELN(plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    // Turns the row number into the document's track number. If row 1 holds track 3, a choice of
    // channel 5 goes on as 3 and 5. The channel in lParam passes unchanged, 16 for no choice.
    const int DocTrackN = VKTGetDocTrackOfRow(static_cast<int>(wParam));
    pVKTVeltrinoDoc->VKT_PostMessage(VKT_CHANNELMAP_USERHASCHOSENCHANNELN_UP,
                                     static_cast<plat::WPARAM>(DocTrackN), lParam);
}

void VKT_ChannelMap_Dialog::OnVKT_ChannelMapRevertAll() {
    VKT_ROUTINE_INFO();
    // Each row posts its own message when it reverts, even if it had no forced channel, so the
    // document receives one request per row.
    for (VKT_ChannelMapControls_InChannelMap_Dialog* pRow : Rows) {
        pRow->vRow.VKT_Revert();
    }
}

// This handler and the three after it let the base class act first, then pass the event to
// vVKT_ResizableWindowInfo, which applies the size rules set up in OnInitDialog.
void VKT_ChannelMap_Dialog::OnGetMinMaxInfo(plat::MINMAXINFO* lpMMI) {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::OnGetMinMaxInfo(lpMMI);
    vVKT_ResizableWindowInfo.VKT_OnGetMinMaxInfo(lpMMI);
}

plat::UINT VKT_ChannelMap_Dialog::OnNcHitTest(plat::Point point) {
    VKT_ROUTINE_INFO();
    // The helper receives the base class's hit code, not the point, and its answer is the one
    // returned.
    return vVKT_ResizableWindowInfo.VKT_OnNcHitTest(VKT_GenericModelessDialog::OnNcHitTest(point));
}

void VKT_ChannelMap_Dialog::OnSize(plat::UINT nType, int cx, int cy) {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::OnSize(nType, cx, cy);
    vVKT_ResizableWindowInfo.VKT_OnSize(cx, cy);
}

void VKT_ChannelMap_Dialog::OnSizing(plat::UINT fwSide, plat::Rect* pRect) {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::OnSizing(fwSide, pRect);
    vVKT_ResizableWindowInfo.VKT_OnSizing(fwSide, pRect);
}
