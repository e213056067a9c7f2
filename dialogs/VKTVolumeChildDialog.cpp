/*
 * Runs one row of volume controls for a single document track and passes the user's changes on to
 * the document. VKT_InitInVKTVolumeChildDialog must come first, since it stores the document and
 * track number that later requests carry; VKT_GetInitialSettingsFromDoc can then fill the
 * controls. The check boxes work through the Mute and Solo members and UpdateData, while slider
 * and bar positions are set on the controls themselves. Clicks and slider moves are posted, so
 * their handlers don't wait for the document to act.
 */
#include "dialogs/VKTVolumeChildDialog.h"

#include "document/VKTVeltrinoDoc.h"
#include "document/VKT_MuteSoloSettings.h"
#include "document/VKT_TrackVolumeSetting.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "playback/VolumeSettings.h"
#include "resources/VKTDialogIds.h"

#include "platform/windows/DataExchange.h"
#include "platform/windows/WindowStyles.h"

namespace {
constexpr int kVolumePageSize = 64;
constexpr int kMaxVelocity = 127;
} // namespace

VKTVolumeChildDialog::VKTVolumeChildDialog() : vVolumeSlider(VOLUME_SETTING_UNCHANGED) {
    VKT_ROUTINE_INFO();
    OnCommandId(kIdcVolumeRowMute, [this] { OnVolumeMute(); });
    OnCommandId(kIdcVolumeRowSolo, [this] { OnVolumeSolo(); });
}

VKTVolumeChildDialog::~VKTVolumeChildDialog() {
    VKT_ROUTINE_INFO();
}

plat::UINT VKTVolumeChildDialog::VKTGetDialogID() {
    VKT_ROUTINE_INFO();
    return kIddVolumeRow;
}

void VKTVolumeChildDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::DoDataExchange(pDX);
    // Mute and Solo are ints because the check boxes exchange 0 or 1 with them; UpdateData(true)
    // copies box to member and UpdateData(false) member to box.
    plat::DDX_Check(pDX, kIdcVolumeRowMute, Mute);
    plat::DDX_Check(pDX, kIdcVolumeRowSolo, Solo);
    plat::DDX_Control(pDX, kIdcVolumeRowSlider, vVolumeSlider);
    plat::DDX_Control(pDX, kIdcVolumeRowInFileBar, vVolumeInFileBar);
    plat::DDX_Control(pDX, kIdcVolumeRowSentOutBar, vVolumeSentOutBar);
    // The name label is bound twice: as a control, for its font and position, and as text through
    // TrackName.
    plat::DDX_Control(pDX, kIdcVolumeRowName, vTrackNameLabel);
    plat::DDX_Text(pDX, kIdcVolumeRowName, TrackName);
}

bool VKTVolumeChildDialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::OnInitDialog();
    vVolumeSlider.SetRange(0, VOLUME_SETTING_Z, false);
    vVolumeSlider.SetPageSize(kVolumePageSize);
    vVolumeSlider.SetPos(VOLUME_SETTING_UNCHANGED);
    // Both bars start in the state VKTSetBar gives for 0: no thumb, position 0. They are shown at
    // once but lie beyond the row's first width, so they come into view only after
    // VKTAdjustWidthToShowExtraVolumeControls.
    for (VKT_CSliderCtrl* pBar : {&vVolumeInFileBar, &vVolumeSentOutBar}) {
        pBar->ModifyStyle(0, plat::TBS_NOTHUMB);
        pBar->SetRange(0, kMaxVelocity, false);
        pBar->SetPos(0);
        pBar->ShowWindow(plat::SW_SHOW);
    }
    UpdateData(false);
    return true;
}

bool VKTVolumeChildDialog::OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                     plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    if (message == VKT_SCROLL) {
        OnVKT_SCROLL(wParam, lParam);
        *pResult = 0;
        return true;
    }
    return VKTGenericChildDialog::OnMessage(message, wParam, lParam, pResult);
}

void VKTVolumeChildDialog::VKT_InitInVKTVolumeChildDialog(VKTVeltrinoDoc* pDoc, int DocTrackN_,
                                                          const plat::String& name) {
    VKT_ROUTINE_INFO();
    vktcheck(pDoc != nullptr);
    pVKTVeltrinoDoc = pDoc;
    DocTrackN = DocTrackN_;
    vTrackNameLabel.SetFont(nullptr);
    TrackName = name;
    UpdateData(false);
}

void VKTVolumeChildDialog::VKT_GetInitialSettingsFromDoc() {
    VKT_ROUTINE_INFO();
    vktcheck(pVKTVeltrinoDoc != nullptr);
    // The two requests are sent, not posted, because the answers are written through pointers to
    // locals that must still exist. If nothing is written, the locals keep their starting values.
    plat::DWORD settings = 0;
    pVKTVeltrinoDoc->VKT_SendMessage(VKT_DOCTRACKMUTESOLOSETTINGS_GETNOW_UP,
                                     static_cast<plat::WPARAM>(DocTrackN),
                                     reinterpret_cast<plat::LPARAM>(&settings));
    int Volume = VOLUME_SETTING_UNCHANGED;
    pVKTVeltrinoDoc->VKT_SendMessage(VKT_DOCTRACKVOLUMESETTING_GETNOW_UP,
                                     static_cast<plat::WPARAM>(DocTrackN),
                                     reinterpret_cast<plat::LPARAM>(&Volume));
    const VKT_MuteSoloSettings MuteSolo(settings);
    Mute = MuteSolo.VKT_GetMute() ? 1 : 0;
    Solo = MuteSolo.VKT_GetSolo() ? 1 : 0;
    vVolumeSlider.SetPos(Volume);
    UpdateData(false);
}

void VKTVolumeChildDialog::VKTSetVolume(int Volume) {
    VKT_ROUTINE_INFO();
    vVolumeSlider.SetPos(Volume);
}

void VKTVolumeChildDialog::VKTSetVolumeToDefault() {
    VKT_ROUTINE_INFO();
    vVolumeSlider.VKT_SetToDefault();
}

void VKTVolumeChildDialog::VKTSetVolumeMuteSoloToDefault() {
    VKT_ROUTINE_INFO();
    Mute = 0;
    Solo = 0;
    vVolumeSlider.VKT_SetToDefault();
    UpdateData(false);
}

void VKTVolumeChildDialog::VKT_Set_TrackMuteSoloSettings(const VKT_MuteSoloSettings& settings) {
    VKT_ROUTINE_INFO();
    Mute = settings.VKT_GetMute() ? 1 : 0;
    Solo = settings.VKT_GetSolo() ? 1 : 0;
    UpdateData(false);
}

void VKTVolumeChildDialog::VKTSetBar(VKT_CSliderCtrl& bar, int value) {
    VKT_ROUTINE_INFO_STATIC();
    // ModifyStyle takes the styles to remove, then those to add. The thumb is hidden before the
    // bar drops to 0 and brought back only after the new position is set, so it doesn't show at a
    // stale place.
    if (value == 0) {
        bar.ModifyStyle(0, plat::TBS_NOTHUMB);
        bar.SetPos(0);
    } else {
        bar.SetPos(value);
        bar.ModifyStyle(plat::TBS_NOTHUMB, 0);
    }
}

void VKTVolumeChildDialog::VKTSetVolumeInFileBar(int value) {
    VKT_ROUTINE_INFO();
    VKTSetBar(vVolumeInFileBar, value);
}

void VKTVolumeChildDialog::VKTSetVolumeSentOutBar(int value) {
    VKT_ROUTINE_INFO();
    VKTSetBar(vVolumeSentOutBar, value);
}

int VKTVolumeChildDialog::VKTAdjustWidthToShowExtraVolumeControls() {
    VKT_ROUTINE_INFO();
    plat::Rect Bar;
    vVolumeSentOutBar.GetWindowRectInParent(&Bar);
    plat::Rect Label;
    vTrackNameLabel.GetWindowRectInParent(&Label);
    // Measured between the right edges of the sent-out bar and the label, so the margin right of
    // the label is kept beyond the bar: edges at 300 and 200 make the row 100 wider. The row's
    // present width plays no part, so a second call would widen it again.
    const int Extra = Bar.right - Label.right;
    plat::Rect Row;
    GetWindowRectInParent(&Row);
    SetWindowPos(nullptr, 0, 0, Row.Width() + Extra, Row.Height(), plat::SWP_NOMOVE | plat::SWP_NOZORDER);
    return Extra;
}

void VKTVolumeChildDialog::VKT_SendMuteSoloSettingsToDoc() {
    VKT_ROUTINE_INFO();
    vktcheck(pVKTVeltrinoDoc != nullptr);
    // Both settings go in one value, so a click on either box reports the state of the pair.
    const VKT_MuteSoloSettings settings(Mute, Solo);
    pVKTVeltrinoDoc->VKT_PostMessage(VKT_TRACKMUTESOLOSETTINGS_UP, static_cast<plat::WPARAM>(DocTrackN),
                                     static_cast<plat::LPARAM>(settings.VKT_GetValue()));
}

void VKTVolumeChildDialog::OnVolumeMute() {
    VKT_ROUTINE_INFO();
    // UpdateData(true) brings both boxes into Mute and Solo first; if it fails, nothing is posted.
    if (UpdateData(true)) {
        VKT_SendMuteSoloSettingsToDoc();
    }
}

void VKTVolumeChildDialog::OnVolumeSolo() {
    VKT_ROUTINE_INFO();
    if (UpdateData(true)) {
        VKT_SendMuteSoloSettingsToDoc();
    }
}

void VKTVolumeChildDialog::OnVKT_SCROLL(plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    const int CtrlID = static_cast<int>(lParam);
    // Of the row's three sliders this is the one the user moves; the bars only display.
    vktcheck(CtrlID == kIdcVolumeRowSlider);
    vktcheck(pVKTVeltrinoDoc != nullptr);
    pVKTVeltrinoDoc->VKT_PostMessage(VKT_TRACKVOLUMECHANGED_UP,
                                     VKT_TrackVolumeSetting(DocTrackN, VKT_ScrollPosition(wParam)), 0);
}
