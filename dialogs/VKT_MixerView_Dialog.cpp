/*
 * Builds the mixing desk and steers the document's broadcasts to its strips. The constructor makes
 * one strip object per track with notes before it creates the window; OnInitDialog then lays out
 * the scrolling section, fills it with the strips' windows and moves the main controls into place.
 * Broadcasts about one track go through VKTColumnOf, which turns the document's track number into
 * a column, and those about the whole desk run over all holders.
 */
#include "dialogs/VKT_MixerView_Dialog.h"

#include "document/VKTVeltrinoDoc.h"
#include "document/VKT_MuteSoloSettings.h"
#include "document/VKT_TrackVolumeSetting.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "playback/VolumeSettings.h"
#include "resources/VKTDialogIds.h"

#include "platform/windows/WindowStyles.h"

#include <string>

namespace {
constexpr unsigned kNoteOn = 0x90;
} // namespace

// The router is built in the initializer list, before the strips and the window exist, so the
// broadcast handlers have to cope with a mixer that has no window yet.
VKT_MixerView_Dialog::VKT_MixerView_Dialog(VKT_GenericModelessDialog** ppOwnerSlot, VKTVeltrinoDoc* pDoc,
                                           plat::Wnd* pParent)
    : VKT_GenericModelessDialog(ppOwnerSlot, kIddMixerView, pParent), vMainControls(pDoc),
      pVKTVeltrinoDoc(pDoc), NDocTracksWithNotes(pDoc->VKTGetNDocTracksWithNotes()), vRouter(this, pDoc) {
    VKT_ROUTINE_INFO();
    for (int k = 0; k < NDocTracksWithNotes; ++k) {
        Holders.push_back(std::make_unique<VKT_MixerControlInMixerView_Dialog>());
    }
    // Creating the dialog runs OnInitDialog, which reaches for the strips, so the loop above must
    // have filled Holders first.
    Create(kIddMixerView, pParent);
    ShowWindow(plat::SW_SHOW);
}

VKT_MixerView_Dialog::~VKT_MixerView_Dialog() {
    VKT_ROUTINE_INFO();
    // The strips' windows are children of the section, so they go before it.
    Holders.clear();
    pSection.reset();
}

VKT_MixerControl_ChildDialog* VKT_MixerView_Dialog::VKTGetStrip(int ColumnN) {
    VKT_ROUTINE_INFO();
    vktcheck(ColumnN >= 0 && ColumnN < NDocTracksWithNotes);
    return &Holders[static_cast<std::size_t>(ColumnN)]->vVKT_MixerControl_ChildDialog;
}

bool VKT_MixerView_Dialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    VKTScrollableDialog* pMade = nullptr;
    // The first callback makes the section and the second fills it while this call is still
    // running. Layout and pSection are not set until it returns, which is why the second callback
    // works from its arguments alone.
    Layout = VKTLayOutScrollableRows(
        this, kIdcMixerViewStripPlaceholder, NDocTracksWithNotes, true,
        [](int DocumentSize, int Page, int LineStep, int PageStep, int WidthAdjustment,
           plat::Wnd* pOwner) -> VKTScrollableDialog* {
            return new VKT_ScrollableMixerControls_Dialog(DocumentSize, Page, LineStep, PageStep,
                                                          WidthAdjustment, pOwner);
        },
        [this](VKTScrollableDialog* pNew, const VKTScrollableRowsLayout& NewLayout) {
            VKTAddControlsToScrollableSection(pNew, NewLayout);
        },
        &pMade);
    // The cast holds because the first callback makes this very type. From here on pSection owns
    // the section.
    pSection.reset(static_cast<VKT_ScrollableMixerControls_Dialog*>(pMade));
    ColumnWidth = Layout.RowExtent;
    std::string Caption("Veltrino Mixer - ");
    Caption += pVKTVeltrinoDoc->GetTitle();
    SetWindowText(Caption.c_str());
    // The main controls stay to the right of the last strip shown.
    vMainControls.VKTCreateGenericChildDialog(this, kIdcMixerViewMainControlsPlaceholder, 0, nullptr);
    plat::Rect Place;
    vMainControls.GetWindowRectInParent(&Place);
    // The template places the main controls for a single column. With 5 strips shown, each 60
    // wide, they move right by 4 * 60 = 240; with one strip they stay put. The zero width and
    // height are ignored because of SWP_NOSIZE.
    vMainControls.SetWindowPos(nullptr, Place.left + (Layout.RowsShown - 1) * ColumnWidth, Place.top, 0, 0,
                               plat::SWP_NOSIZE | plat::SWP_NOZORDER);
    VKT_GenericModelessDialog::OnInitDialog();
    return true;
}

// For each column, looks up the document track, creates the strip's window, then gives it its
// track and name, and last asks for its settings. The order matters: naming needs the window, and
// the settings are asked for by the stored track number.
void VKT_MixerView_Dialog::VKTAddControlsToScrollableSection(VKTScrollableDialog* pNewSection,
                                                             const VKTScrollableRowsLayout& NewLayout) {
    VKT_ROUTINE_INFO();
    VKTPlaceRowsInSection(pNewSection, NDocTracksWithNotes, NewLayout.RowExtent, true,
                          [this, pNewSection](int ColumnN, const plat::Rect& Rectangle) {
                              const int DocTrackN = pVKTVeltrinoDoc->GetDocTrackN(ColumnN);
                              VKT_MixerControl_ChildDialog* pStrip = VKTGetStrip(ColumnN);
                              pStrip->VKTCreateGenericChildDialog(pNewSection, &Rectangle,
                                                                  static_cast<plat::UINT>(ColumnN), nullptr);
                              plat::String Name;
                              pVKTVeltrinoDoc->VKT_GetTrackNameOfDocTrack(&Name, DocTrackN);
                              pStrip->VKT_InitInVKT_MixerControl_ChildDialog(pVKTVeltrinoDoc, DocTrackN,
                                                                             Name);
                              pStrip->VKT_GetInitialSettingsFromDoc();
                          });
}

// Checks the track number against the document before looking it up, then checks the answer
// against the columns fixed at opening. If track 0 has no notes and track 1 has, track 1 is column
// 0. Also answers -1 while there is no window, so callers never touch a strip whose controls do
// not exist.
int VKT_MixerView_Dialog::VKTColumnOf(int DocTrackN) const {
    VKT_ROUTINE_INFO();
    if (DocTrackN < 0 || DocTrackN >= pVKTVeltrinoDoc->VKTGetNDocTracks__int16()) {
        return -1;
    }
    const int ColumnN = pVKTVeltrinoDoc->GetDocTrackWithNotesN(DocTrackN);
    if (ColumnN < 0 || ColumnN >= NDocTracksWithNotes || !IsWindow()) {
        return -1;
    }
    return ColumnN;
}

void VKT_MixerView_Dialog::VKT_TrackMuteSoloSettings_Dn(plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    const int ColumnN = VKTColumnOf(static_cast<int>(wParam));
    if (ColumnN >= 0) {
        VKTGetStrip(ColumnN)->VKT_Set_MuteSoloSettings(
            VKT_MuteSoloSettings(static_cast<plat::DWORD>(lParam)));
    }
}

void VKT_MixerView_Dialog::VKT_RevertAllEmphasisVolumeMuteSolo_Dn(plat::WPARAM, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    if (!IsWindow()) {
        return;
    }
    for (auto& pHolder : Holders) {
        pHolder->vVKT_MixerControl_ChildDialog.VKT_RevertAllEmphasisVolumeMuteSolo();
    }
}

void VKT_MixerView_Dialog::VKT_TrackVolumeChanged_Dn(plat::WPARAM wParam, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    // Unpacks the track and volume that a strip or another sender packed into the one word.
    const VKT_TrackVolumeSetting Setting(wParam);
    const int ColumnN = VKTColumnOf(Setting.VKT_GetTrackN());
    if (ColumnN >= 0) {
        VKTGetStrip(ColumnN)->VKT_Set_Volume(Setting.VKT_GetVolumeSetting());
    }
}

void VKT_MixerView_Dialog::VKT_SetAllEmphasisAndVolumesToDefault_Dn(plat::WPARAM, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    if (!IsWindow()) {
        return;
    }
    for (auto& pHolder : Holders) {
        pHolder->vVKT_MixerControl_ChildDialog.VKT_Set_Volume(VOLUME_SETTING_UNCHANGED);
    }
}

void VKT_MixerView_Dialog::VKT_NoteVolumeSentOut_Dn(int DocTrackN, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    const int ColumnN = VKTColumnOf(DocTrackN);
    if (ColumnN < 0) {
        return;
    }
    const auto Message = static_cast<unsigned>(static_cast<std::uint32_t>(lParam));
    // Masking with 0xF0 drops the channel. For 0x643C93 the status 0x93 gives 0x90, a Note On, and
    // the velocity is 0x64 = 100. Other messages show 0, as does a Note On with velocity 0, which
    // MIDI uses as a Note Off.
    const int Velocity = (Message & 0xF0u) == kNoteOn ? static_cast<int>((Message >> 16) & 0x7Fu) : 0;
    VKTGetStrip(ColumnN)->VKTSetNoteVolumeSentOut(Velocity);
}
