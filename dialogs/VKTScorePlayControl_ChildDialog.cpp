/*
 * Binds one track's controls and turns their messages into requests. Slider moves go straight to
 * the document together with the track number, while Play goes to the parent window. The setters
 * travel the other way and only change what is shown. The document pointer must be supplied before
 * the first slider message arrives, because the handler checks it and then uses it.
 */
#include "dialogs/VKTScorePlayControl_ChildDialog.h"

#include "document/VKTVeltrinoDoc.h"
#include "document/VKT_TrackVolumeSetting.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "playback/VolumeSettings.h"
#include "resources/VKTDialogIds.h"

#include "platform/windows/DataExchange.h"

namespace {
constexpr int kVolumeTop = 384;
constexpr int kVolumePage = 64;
} // namespace

// Gives the slider the value that a right click brings back; the document and track number come
// later, through VKT_InitInVKTScorePlayControl_ChildDialog.
VKTScorePlayControl_ChildDialog::VKTScorePlayControl_ChildDialog()
    : vPlay(true), vVolume(VOLUME_SETTING_UNCHANGED) {
    VKT_ROUTINE_INFO();
}

VKTScorePlayControl_ChildDialog::~VKTScorePlayControl_ChildDialog() {
    VKT_ROUTINE_INFO();
}

plat::UINT VKTScorePlayControl_ChildDialog::VKTGetDialogID() {
    VKT_ROUTINE_INFO();
    return kIddScorePlayControl;
}

void VKTScorePlayControl_ChildDialog::VKT_InitInVKTScorePlayControl_ChildDialog(VKTVeltrinoDoc* pDoc,
                                                                                int DocTrackN_) {
    VKT_ROUTINE_INFO();
    pVKTVeltrinoDoc = pDoc;
    DocTrackN = DocTrackN_;
}

// Only stores the text. Once the row exists, a new name stays unseen until the next outward data
// exchange.
void VKTScorePlayControl_ChildDialog::VKTSetTrackName(const plat::String& TrackName_) {
    VKT_ROUTINE_INFO();
    TrackName = TrackName_;
}

void VKTScorePlayControl_ChildDialog::VKTSetVolume(int Volume) {
    VKT_ROUTINE_INFO();
    vVolume.SetPos(Volume);
}

void VKTScorePlayControl_ChildDialog::VKTSetEmphasis(bool Emphasised) {
    VKT_ROUTINE_INFO();
    vPlay.VKT_SetPressedState(Emphasised);
}

void VKTScorePlayControl_ChildDialog::VKTSetDefaultEmphasisAndVolume() {
    VKT_ROUTINE_INFO();
    VKTSetVolume(VOLUME_SETTING_UNCHANGED);
    vPlay.VKT_SetPressedState(false);
}

void VKTScorePlayControl_ChildDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::DoDataExchange(pDX);
    plat::DDX_Control(pDX, kIdcScorePlayControlPlay, vPlay);
    plat::DDX_Control(pDX, kIdcScorePlayControlVolume, vVolume);
    plat::DDX_Text(pDX, kIdcScorePlayControlName, TrackName);
}

bool VKTScorePlayControl_ChildDialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::OnInitDialog();
    vVolume.SetRange(0, kVolumeTop, false);
    vVolume.SetPageSize(kVolumePage);
    // Set after the range, because a trackbar keeps its position within its range and 128 lies
    // beyond a trackbar's default top of 100.
    vVolume.SetPos(VOLUME_SETTING_UNCHANGED);
    UpdateData(false);
    return true;
}

bool VKTScorePlayControl_ChildDialog::OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                                plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    switch (message) {
    case VKT_STICKYBUTTON:
        OnVKT_STICKYBUTTON(wParam, lParam);
        break;
    case VKT_SCROLL:
        OnVKT_SCROLL(wParam, lParam);
        break;
    default:
        return VKTGenericChildDialog::OnMessage(message, wParam, lParam, pResult);
    }
    *pResult = 0;
    // Both messages handled above end here with a zero result; the others return through the base
    // class with its result.
    return true;
}

void VKTScorePlayControl_ChildDialog::OnVKT_STICKYBUTTON(plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    const int CtrlID = static_cast<int>(wParam);
    // The button's ID serves only for this check; the call to the parent hands over lParam alone.
    vktcheck(CtrlID == kIdcScorePlayControlPlay);
    VKT_PostToParent(VKT_STICKYBUTTON, lParam);
}

void VKTScorePlayControl_ChildDialog::OnVKT_SCROLL(plat::WPARAM wParam, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    vktcheck(pVKTVeltrinoDoc != nullptr);
    // Track number and position share the first message parameter. The slider is not touched here,
    // so what the row shows next depends on the document's answer.
    pVKTVeltrinoDoc->VKT_PostMessage(VKT_TRACKVOLUMECHANGED_UP,
                                     VKT_TrackVolumeSetting(DocTrackN, VKT_ScrollPosition(wParam)), 0);
}
