/*
 * Shows and edits track volumes for one document. The constructor builds the rows and two index
 * maps between rows and document tracks, then creates the window, whose initialisation places the
 * rows in a scrolling section. User actions on the master slider and "Revert All" are posted to
 * the document and change no row here. The broadcast methods, whose names end in _Dn, bring the
 * results back: those about one track find its row through the map and skip tracks that have none,
 * while the others go through all the holders.
 */
#include "dialogs/VKTTracksDialog.h"

#include "dialogs/VKTScrollableRows.h"
#include "dialogs/VKTScrollableTracksDialog.h"
#include "dialogs/VKTTrackControlsInTracksDialog.h"
#include "dialogs/VKTVolumeChildDialog.h"
#include "document/VKTVeltrinoDoc.h"
#include "document/VKT_MuteSoloSettings.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKT_ControlMessages.h"
#include "playback/VolumeSettings.h"
#include "resources/VKTDialogIds.h"

#include "platform/windows/DataExchange.h"
#include "platform/windows/WindowStyles.h"

namespace {
constexpr int kVolumePageSize = 64;
// The upper four bits of a MIDI status byte give the kind of message and the lower four the
// channel, so 0x90 to 0x9F are all Note On.
constexpr int kNoteOnStatus = 0x9;
} // namespace

VKTTracksDialog::VKTTracksDialog(VKT_GenericModelessDialog** ppOwnerSlot, VKTVeltrinoDoc* pDoc,
                                 plat::Wnd* pParent)
    : VKT_GenericModelessDialog(ppOwnerSlot, kIddTracks, pParent), vMasterSlider(VOLUME_SETTING_UNCHANGED),
      pVKTVeltrinoDoc(pDoc), VKTNTracksDialogTracks(pDoc != nullptr ? pDoc->VKTGetNDocTracksWithNotes() : 0),
      VKT_NDocTracks(pDoc != nullptr ? pDoc->VKTGetNDocTracks__int16() : 0),
      vVKTTracksDialog_MessageRouter(this, pDoc) {
    VKT_ROUTINE_INFO();
    // The counts above are guarded against a null document because the initialisers run before
    // this check.
    vktcheck(pDoc != nullptr);
    OnCommandId(VKT_ID_CLOSEBUTTON, [this] { OnVKT_Closebutton(); });
    OnCommandId(kIdcTracksMore, [this] { OnTracksMore(); });
    OnCommandId(kIdcTracksRevertAll, [this] { OnTracksRevertAll(); });
    Holders.reserve(static_cast<std::size_t>(VKTNTracksDialogTracks));
    for (int RowN = 0; RowN < VKTNTracksDialogTracks; ++RowN) {
        // The dialog owns these raw pointers and deletes them in its destructor.
        Holders.push_back(new VKTTrackControlsInTracksDialog);
    }
    RowToDocTrack.assign(static_cast<std::size_t>(VKTNTracksDialogTracks), -1);
    DocTrackToRow.assign(static_cast<std::size_t>(VKT_NDocTracks), -1);
    int TracksDialogTrackN = 0;
    // Numbers the rows in track order. If only tracks 1 and 3 of four have notes, RowToDocTrack
    // becomes {1, 3} and DocTrackToRow {-1, 0, -1, 1}.
    for (int DocTrackN = 0; DocTrackN < VKT_NDocTracks; ++DocTrackN) {
        if (pDoc->GetDocTrackHasGotSomeNotes(DocTrackN)) {
            // Guards the write below in case more tracks report notes than the document counted.
            vktcheck(TracksDialogTrackN < VKTNTracksDialogTracks);
            RowToDocTrack[static_cast<std::size_t>(TracksDialogTrackN)] = DocTrackN;
            DocTrackToRow[static_cast<std::size_t>(DocTrackN)] = TracksDialogTrackN;
            ++TracksDialogTrackN;
        }
    }
    // Fewer tracks than counted would leave a row with -1 as its document track.
    vktcheck(TracksDialogTrackN == VKTNTracksDialogTracks);
    // Must come after the holders and maps are filled, because OnInitDialog uses them when it lays
    // out the rows.
    vktcheck(Create(kIddTracks, pParent));
    ShowWindow(plat::SW_SHOW);
}

VKTTracksDialog::~VKTTracksDialog() {
    VKT_ROUTINE_INFO();
    // The rows are deleted before the section, which is their parent window.
    for (VKTTrackControlsInTracksDialog* pHolder : Holders) {
        delete pHolder;
    }
    Holders.clear();
    delete pVKTScrollableTracksDialog;
    pVKTScrollableTracksDialog = nullptr;
}

VKTTracksDialog* VKTTracksDialog::VKTOpenOrRestore(VKT_GenericModelessDialog** ppOwnerSlot,
                                                   VKTVeltrinoDoc* pDoc, int X, const plat::Rect& WorkArea) {
    VKT_ROUTINE_INFO_STATIC();
    vktcheck(ppOwnerSlot != nullptr);
    if (*ppOwnerSlot != nullptr) {
        // The slot has the base class's type, so the cast and the check make sure that it holds
        // this kind of dialog.
        VKTTracksDialog* pExisting = dynamic_cast<VKTTracksDialog*>(*ppOwnerSlot);
        vktcheck(pExisting != nullptr);
        pExisting->SetActiveWindow();
        pExisting->ShowWindow(plat::SW_RESTORE);
        return pExisting;
    }
    // The constructor puts the new dialog in the owner's slot, so the pointer returned is not for
    // the caller to delete.
    VKTTracksDialog* pNew = new VKTTracksDialog(ppOwnerSlot, pDoc, nullptr);
    pNew->VKTPlaceAt(X, WorkArea);
    return pNew;
}

void VKTTracksDialog::VKTPlaceAt(int X, const plat::Rect& WorkArea) {
    VKT_ROUTINE_INFO();
    VKTPlaceBesidePlayDialog(this, X, WorkArea);
}

void VKTTracksDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::DoDataExchange(pDX);
    plat::DDX_Control(pDX, kIdcTracksMore, vMoreButton);
    plat::DDX_Control(pDX, kIdcTracksMasterSlider, vMasterSlider);
}

bool VKTTracksDialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    VKTScrollableDialog* pSection = nullptr;
    // The first function makes the section and the second fills it with rows; the finished section
    // comes back through pSection.
    VKTLayOutScrollableRows(
        this, kIdcTracksRowPlaceholder, VKTNTracksDialogTracks, false,
        [](int DocumentSize, int Page, int LineStep, int PageStep, int WidthAdjustment,
           plat::Wnd* pOwner) -> VKTScrollableDialog* {
            return new VKTScrollableTracksDialog(DocumentSize, Page, LineStep, PageStep, WidthAdjustment,
                                                 pOwner);
        },
        [this](VKTScrollableDialog* pNewSection, const VKTScrollableRowsLayout& Layout) {
            // Stored before the rows are added, because VKTAddControlsToScrollableSection places
            // them with this height.
            RowHeight = Layout.RowExtent;
            VKTAddControlsToScrollableSection(pNewSection);
        },
        &pSection);
    // The cast holds because the function passed in above creates exactly this type.
    pVKTScrollableTracksDialog = static_cast<VKTScrollableTracksDialog*>(pSection);
    plat::String Caption("Volumes for ");
    Caption += pVKTVeltrinoDoc->GetTitle();
    SetWindowText(Caption.c_str());
    VKT_GenericModelessDialog::OnInitDialog();
    vMasterSlider.SetRange(0, VOLUME_SETTING_Z, false);
    vMasterSlider.SetPageSize(kVolumePageSize);
    vMasterSlider.SetPos(VOLUME_SETTING_UNCHANGED);
    VKT_GetVolumesFromDoc();
    return true;
}

void VKTTracksDialog::VKTAddControlsToScrollableSection(VKTScrollableDialog* AScrollableCWnd) {
    VKT_ROUTINE_INFO();
    vktcheck(AScrollableCWnd != nullptr);
    VKTPlaceRowsInSection(AScrollableCWnd, VKTNTracksDialogTracks, RowHeight, false,
                          [this, AScrollableCWnd](int RowN, const plat::Rect& Rectangle) {
                              // The section numbers rows from 0 without gaps, so the document's
                              // own track number has to be looked up for the name and the
                              // settings.
                              const int DocTrackN = RowToDocTrack[static_cast<std::size_t>(RowN)];
                              VKTVolumeChildDialog& Row =
                                  Holders[static_cast<std::size_t>(RowN)]->vVKTVolumeChildDialog;
                              Row.VKTCreateGenericChildDialog(AScrollableCWnd, &Rectangle,
                                                              static_cast<plat::UINT>(RowN), nullptr);
                              Row.VKT_InitInVKTVolumeChildDialog(pVKTVeltrinoDoc, DocTrackN,
                                                                 pVKTVeltrinoDoc->GetDocTrackName(DocTrackN));
                              // Fetches the starting values once; later changes reach the row
                              // through the broadcast methods.
                              Row.VKT_GetInitialSettingsFromDoc();
                          });
}

void VKTTracksDialog::VKT_GetVolumesFromDoc() {
    VKT_ROUTINE_INFO();
    // Starts at the default, so the slider shows that if the document writes nothing. The request
    // is sent and not posted, since it carries the address of this local.
    int MasterVolume = VOLUME_SETTING_UNCHANGED;
    // The document writes the master setting through the address in wParam.
    pVKTVeltrinoDoc->VKT_SendMessage(VKT_MASTERVOLUMESETTING_GETNOW_UP,
                                     reinterpret_cast<plat::WPARAM>(&MasterVolume), 0);
    vMasterSlider.SetPos(MasterVolume);
}

bool VKTTracksDialog::OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    if (message == VKT_SCROLL) {
        OnVKT_SCROLL(wParam, lParam);
        *pResult = 0;
        return true;
    }
    return VKT_GenericModelessDialog::OnMessage(message, wParam, lParam, pResult);
}

// Does not call the base class, so the dialog and its rows survive for VKTOpenOrRestore to show
// again.
void VKTTracksDialog::OnCancel() {
    VKT_ROUTINE_INFO();
    ShowWindow(plat::SW_HIDE);
}

void VKTTracksDialog::OnVKT_Closebutton() {
    VKT_ROUTINE_INFO();
    ShowWindow(plat::SW_HIDE);
}

void VKTTracksDialog::OnTracksMore() {
    VKT_ROUTINE_INFO();
    // Shows or hides the two extra columns together with their captions. Every row is adjusted,
    // but only the last row's width is returned, and 0 when there are no rows.
    vExtraColumns.VKTToggle(pVKTScrollableTracksDialog, this, &vMoreButton,
                            {kIdcTracksVolumeInFileCaption, kIdcTracksVolumeSentOutCaption}, [this] {
                                int ExtraWidth = 0;
                                for (VKTTrackControlsInTracksDialog* pHolder : Holders) {
                                    ExtraWidth = pHolder->VKTAdjustWidthToShowExtraVolumeControls();
                                }
                                return ExtraWidth;
                            });
}

void VKTTracksDialog::OnTracksRevertAll() {
    VKT_ROUTINE_INFO();
    // Nothing is reset here; rows and master slider change in
    // VKT_RevertAllEmphasisVolumeMuteSolo_Dn.
    pVKTVeltrinoDoc->VKT_PostMessage(VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_UP, 0, 0);
}

// Only the master position is posted. Rows are not moved here; a changed track volume arrives
// through VKT_TrackVolumeChanged_Dn.
void VKTTracksDialog::OnVKT_SCROLL(plat::WPARAM wParam, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    pVKTVeltrinoDoc->VKT_PostMessage(VKT_MASTERVOLUMECHANGED_UP,
                                     static_cast<plat::WPARAM>(VKT_ScrollPosition(wParam)), 0);
}

// Answers -1 for a number outside the document as well as for a track without notes, whereas
// VKTRowOfBroadcastTrack treats an outside number as an error.
int VKTTracksDialog::VKTGetRowOfDocTrack(int DocTrackN) const {
    VKT_ROUTINE_INFO();
    if (DocTrackN < 0 || DocTrackN >= VKT_NDocTracks) {
        return -1;
    }
    return DocTrackToRow[static_cast<std::size_t>(DocTrackN)];
}

// The pointer refers to a row inside its holder and is valid until the dialog is destroyed.
VKTVolumeChildDialog* VKTTracksDialog::VKTGetRow(int RowN) {
    VKT_ROUTINE_INFO();
    vktcheck(RowN >= 0 && RowN < VKTNTracksDialogTracks);
    return &Holders[static_cast<std::size_t>(RowN)]->vVKTVolumeChildDialog;
}

int VKTTracksDialog::VKTRowOfBroadcastTrack(int DocTrackN) const {
    VKT_ROUTINE_INFO();
    vktcheck(DocTrackN >= 0 && DocTrackN < VKT_NDocTracks);
    return DocTrackToRow[static_cast<std::size_t>(DocTrackN)];
}

// For 0x643C90 the status is 0x90, a Note On, and the third byte gives velocity 0x64, or 100. With
// status 0x80 the result is 0, the same as for a Note On with velocity 0.
int VKTTracksDialog::VKTNoteOnVelocity(int ShortMessage) {
    VKT_ROUTINE_INFO_STATIC();
    const int Status = ShortMessage & 0xFF;
    if ((Status >> 4) != kNoteOnStatus) {
        return 0;
    }
    return (ShortMessage >> 16) & 0xFF;
}

// Sets the row directly and posts nothing back. The flag for moves by the master slider is
// ignored.
void VKTTracksDialog::VKT_TrackVolumeChanged_Dn(int DocTrackN, int Volume, bool) {
    VKT_ROUTINE_INFO();
    const int RowN = VKTRowOfBroadcastTrack(DocTrackN);
    if (RowN < 0) {
        return;
    }
    VKTGetRow(RowN)->VKTSetVolume(Volume);
}

void VKTTracksDialog::VKT_TrackMuteSoloSettings_Dn(plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    const int RowN = VKTRowOfBroadcastTrack(static_cast<int>(wParam));
    if (RowN < 0) {
        return;
    }
    // The settings travel packed in the low 32 bits of lParam and are rebuilt into an object here.
    VKTGetRow(RowN)->VKT_Set_TrackMuteSoloSettings(VKT_MuteSoloSettings(static_cast<plat::DWORD>(lParam)));
}

void VKTTracksDialog::VKT_MasterVolumeChanged_Dn(int VolumeSetting) {
    VKT_ROUTINE_INFO();
    vMasterSlider.SetPos(VolumeSetting);
}

// Puts every row and then the master slider to their defaults without waiting for a separate
// broadcast for each track.
void VKTTracksDialog::VKT_RevertAllEmphasisVolumeMuteSolo_Dn() {
    VKT_ROUTINE_INFO();
    for (VKTTrackControlsInTracksDialog* pHolder : Holders) {
        pHolder->vVKTVolumeChildDialog.VKTSetVolumeMuteSoloToDefault();
    }
    vMasterSlider.VKT_SetToDefault();
}

// Asks each row for the volume reset alone, where the revert above uses the one that includes Mute
// and Solo.
void VKTTracksDialog::VKT_SetAllEmphasisAndVolumesToDefault_Dn() {
    VKT_ROUTINE_INFO();
    for (VKTTrackControlsInTracksDialog* pHolder : Holders) {
        pHolder->vVKTVolumeChildDialog.VKTSetVolumeToDefault();
    }
    // The document keeps its master volume here, so the master slider keeps showing it.
}

// Any message other than a Note On gives 0, so it empties the bar instead of leaving the last
// level standing.
void VKTTracksDialog::VKT_NoteVolumeInFile_Dn(int DocTrackN, int value) {
    VKT_ROUTINE_INFO();
    const int RowN = VKTRowOfBroadcastTrack(DocTrackN);
    if (RowN < 0) {
        return;
    }
    VKTGetRow(RowN)->VKTSetVolumeInFileBar(VKTNoteOnVelocity(value));
}

// Works like VKT_NoteVolumeInFile_Dn but feeds the other bar, so the two levels of a row can
// differ.
void VKTTracksDialog::VKT_NoteVolumeSentOut_Dn(int DocTrackN, int value) {
    VKT_ROUTINE_INFO();
    const int RowN = VKTRowOfBroadcastTrack(DocTrackN);
    if (RowN < 0) {
        return;
    }
    VKTGetRow(RowN)->VKTSetVolumeSentOutBar(VKTNoteOnVelocity(value));
}
