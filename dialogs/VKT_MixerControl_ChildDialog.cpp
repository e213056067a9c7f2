/*
 * Runs one mixer strip as a two-way link between its controls and the document. Clicks and slider
 * moves arrive in OnMessage and leave as posted requests carrying the document track number. The
 * setters work the other way and only change what is shown. The strip must get its window first,
 * then VKT_InitInVKT_MixerControl_ChildDialog, then VKT_GetInitialSettingsFromDoc, because the
 * last two need the bound controls and the stored document.
 */
#include "dialogs/VKT_MixerControl_ChildDialog.h"

#include "document/VKTVeltrinoDoc.h"
#include "document/VKT_TrackVolumeSetting.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "playback/VolumeSettings.h"
#include "resources/VKTBitmaps.h"
#include "resources/VKTDialogIds.h"

#include "platform/windows/DataExchange.h"

#include <cstdint>

namespace {
constexpr int kVolumePage = 64;
constexpr int kKnobDiameter = 15;
// The largest value a MIDI data byte can hold, so full velocity fills the meter.
constexpr int kMeterTop = 127;
} // namespace

VKT_MixerControl_ChildDialog::VKT_MixerControl_ChildDialog() : vVolume(VOLUME_SETTING_UNCHANGED) {
    VKT_ROUTINE_INFO();
}

VKT_MixerControl_ChildDialog::~VKT_MixerControl_ChildDialog() {
    VKT_ROUTINE_INFO();
}

plat::UINT VKT_MixerControl_ChildDialog::VKTGetDialogID() {
    VKT_ROUTINE_INFO();
    return kIddMixerControl;
}

// Gives a pointer to the strip's own member, valid as long as the strip lives, or null for an id
// that is not one of the three toggles.
VKT_ToggleButton_WithBitmaps* VKT_MixerControl_ChildDialog::VKTGetToggle(int ControlId) {
    VKT_ROUTINE_INFO();
    switch (ControlId) {
    case kIdcMixerControlMute:
        return &vMute;
    case kIdcMixerControlSolo:
        return &vSolo;
    case kIdcMixerControlRec:
        return &vRec;
    default:
        return nullptr;
    }
}

VKT_KnobSlider* VKT_MixerControl_ChildDialog::VKTGetKnob(int ControlId) {
    VKT_ROUTINE_INFO();
    switch (ControlId) {
    case kIdcMixerControlKnobChorus:
        return &vKnobChorus;
    case kIdcMixerControlKnobPan:
        return &vKnobPan;
    case kIdcMixerControlKnobReverb:
        return &vKnobReverb;
    default:
        return nullptr;
    }
}

// Binds the members to the template's controls by id. No values are exchanged here, as the strip
// sets its controls directly.
void VKT_MixerControl_ChildDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKTGenericChildDialog::DoDataExchange(pDX);
    plat::DDX_Control(pDX, kIdcMixerControlFootButton, vFootButton);
    plat::DDX_Control(pDX, kIdcMixerControlName, vName);
    plat::DDX_Control(pDX, kIdcMixerControlMeter, vMeter);
    plat::DDX_Control(pDX, kIdcMixerControlVolume, vVolume);
    plat::DDX_Control(pDX, kIdcMixerControlKnobChorus, vKnobChorus);
    plat::DDX_Control(pDX, kIdcMixerControlKnobPan, vKnobPan);
    plat::DDX_Control(pDX, kIdcMixerControlKnobReverb, vKnobReverb);
    plat::DDX_Control(pDX, kIdcMixerControlMute, vMute);
    plat::DDX_Control(pDX, kIdcMixerControlSolo, vSolo);
    plat::DDX_Control(pDX, kIdcMixerControlRec, vRec);
}

bool VKT_MixerControl_ChildDialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    // The base call goes first, because the controls must be bound before the lines below set them
    // up.
    VKTGenericChildDialog::OnInitDialog();
    Mute = false;
    Solo = false;
    vMute.VKT_SetBitmaps(true, kBitmapMutePressed, kBitmapMuteReleased, kBitmapLabelMute);
    vSolo.VKT_SetBitmaps(true, kBitmapSoloPressed, kBitmapSoloReleased, kBitmapLabelSolo);
    vRec.VKT_SetBitmaps(true, kBitmapRecPressed, kBitmapRecReleased, kBitmapLabelRec);
    vKnobChorus.VKT_InitIn_VKT_KnobSlider(kKnobDiameter, 0, 255, 0, kBitmapLabelChor);
    vKnobReverb.VKT_InitIn_VKT_KnobSlider(kKnobDiameter, 0, 255, 0, kBitmapLabelRevb);
    vKnobPan.VKT_InitIn_VKT_KnobSlider(kKnobDiameter, 0, 255, 128, kBitmapLabelPan);
    // The larger value is given as the minimum because a vertical slider has its minimum at the
    // top; this makes up mean louder.
    vVolume.SetRange(VOLUME_SETTING_Z, 0);
    vVolume.SetPageSize(kVolumePage);
    vVolume.SetPos(VOLUME_SETTING_UNCHANGED);
    vMeter.SetRange32(0, kMeterTop);
    return true;
}

// Needs the strip's window, as it sets the text of the name button. Name keeps the text as given,
// while the button gets the doubled form: "R&B" is set as "R&&B" and reads "R&B" on screen.
void VKT_MixerControl_ChildDialog::VKT_InitInVKT_MixerControl_ChildDialog(VKTVeltrinoDoc* pDoc,
                                                                          int DocTrackN_,
                                                                          const plat::String& Name_) {
    VKT_ROUTINE_INFO();
    vktcheck(pDoc != nullptr);
    pVKTVeltrinoDoc = pDoc;
    DocTrackN = DocTrackN_;
    Name = Name_;
    std::string Shown;
    for (char c : Name_) {
        Shown += c;
        if (c == '&') {
            Shown += '&';
        }
    }
    vName.SetWindowText(Shown.c_str());
}

// Both answers are written through the addresses of local variables, so the requests are sent and
// not posted: a posted one could be handled after the locals are gone. If nothing is written, the
// strip shows the values the locals start with.
void VKT_MixerControl_ChildDialog::VKT_GetInitialSettingsFromDoc() {
    VKT_ROUTINE_INFO();
    vktcheck(pVKTVeltrinoDoc != nullptr);
    plat::DWORD MuteSoloWord = 0;
    pVKTVeltrinoDoc->VKT_SendMessage(VKT_DOCTRACKMUTESOLOSETTINGS_GETNOW_UP,
                                     static_cast<plat::WPARAM>(DocTrackN),
                                     reinterpret_cast<plat::LPARAM>(&MuteSoloWord));
    int VolumeSetting = VOLUME_SETTING_UNCHANGED;
    pVKTVeltrinoDoc->VKT_SendMessage(VKT_DOCTRACKVOLUMESETTING_GETNOW_UP,
                                     static_cast<plat::WPARAM>(DocTrackN),
                                     reinterpret_cast<plat::LPARAM>(&VolumeSetting));
    VKT_Set_MuteSoloSettings(VKT_MuteSoloSettings(MuteSoloWord));
    vVolume.SetPos(VolumeSetting);
    UpdateData(false);
}

bool VKT_MixerControl_ChildDialog::OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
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
    // Reached for the two handled messages only, with a result of 0; for others the base class
    // decides both.
    return true;
}

// Changes the flag of the clicked button and posts both flags in one word, since the document
// takes them as a pair. With Solo on, pressing Mute therefore posts Mute and Solo both on. A
// toggle that is neither of the two returns before anything is posted.
void VKT_MixerControl_ChildDialog::OnVKT_STICKYBUTTON(plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    switch (wParam) {
    case kIdcMixerControlMute:
        Mute = lParam != 0;
        break;
    case kIdcMixerControlSolo:
        Solo = lParam != 0;
        break;
    default:
        return;
    }
    pVKTVeltrinoDoc->VKT_PostMessage(
        VKT_TRACKMUTESOLOSETTINGS_UP, static_cast<plat::WPARAM>(DocTrackN),
        static_cast<plat::LPARAM>(VKT_MuteSoloSettings(Mute, Solo).VKT_GetValue()));
}

void VKT_MixerControl_ChildDialog::OnVKT_SCROLL(plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    // Only the volume slider reports; the knobs keep their turns to themselves.
    if (lParam != kIdcMixerControlVolume) {
        return;
    }
    // Track number and slider position travel together in wParam, which leaves lParam unused.
    pVKTVeltrinoDoc->VKT_PostMessage(VKT_TRACKVOLUMECHANGED_UP,
                                     VKT_TrackVolumeSetting(DocTrackN, VKT_ScrollPosition(wParam)), 0);
}

// Updates the two fields along with the buttons. The next click posts both fields, so a stale one
// would send an old setting back to the document.
void VKT_MixerControl_ChildDialog::VKT_Set_MuteSoloSettings(const VKT_MuteSoloSettings& settings) {
    VKT_ROUTINE_INFO();
    Mute = settings.VKT_GetMute();
    Solo = settings.VKT_GetSolo();
    vMute.VKT_SetPressedState(Mute);
    vSolo.VKT_SetPressedState(Solo);
}

// Goes back to the settings object's own defaults and the default volume on screen only; the
// document is not told.
void VKT_MixerControl_ChildDialog::VKT_RevertAllEmphasisVolumeMuteSolo() {
    VKT_ROUTINE_INFO();
    VKT_Set_MuteSoloSettings(VKT_MuteSoloSettings());
    vVolume.SetPos(VOLUME_SETTING_UNCHANGED);
}

void VKT_MixerControl_ChildDialog::VKT_Set_Volume(int VolumeSetting) {
    VKT_ROUTINE_INFO();
    vVolume.SetPos(VolumeSetting);
}

// The meter's range is 0 to 127, so a velocity can be set without scaling.
void VKT_MixerControl_ChildDialog::VKTSetNoteVolumeSentOut(int value) {
    VKT_ROUTINE_INFO();
    vMeter.SetPos(value);
}
