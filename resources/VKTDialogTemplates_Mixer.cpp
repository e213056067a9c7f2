#include "resources/VKTDialogTemplates_Mixer.h"

#include "resources/VKTDialogIds.h"

#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"

using namespace plat;

namespace {

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
constexpr DWORD kHidden = WS_CHILD;
constexpr DWORD kSpinner =
    kShown | UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_NOTHOUSANDS;
constexpr DWORD kNumberEdit = kShown | WS_TABSTOP | WS_BORDER | ES_NUMBER | ES_CENTER;

DialogTemplate Child(UINT id, int cx, int cy) {
    DialogTemplate t;
    t.id = id;
    t.style = WS_CHILD | WS_VISIBLE | DS_CONTROL;
    t.exStyle = WS_EX_CONTROLPARENT;
    t.cx = cx;
    t.cy = cy;
    return t;
}

} // namespace

void VKTRegisterMixerDialogTemplates() {
    // The mixer: one strip's place (the strips replace it) and the main controls' place; the room
    // under the strips is the scroll bar's.
    DialogTemplate mixer;
    mixer.id = kIddMixerView;
    mixer.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    mixer.caption = "Veltrino - Mixer View";
    mixer.cx = 153;
    mixer.cy = 138;
    mixer.items = {
        {WC_STATIC, kIdcMixerViewStripPlaceholder, "", kHidden, 1, 1, 38, 122},
        {WC_STATIC, kIdcMixerViewMainControlsPlaceholder, "", kHidden, 40, 1, 111, 134},
    };
    RegisterDialogTemplate(mixer);

    // One track's strip in a black frame: meter and knobs at the top, the volume slider and the
    // three toggles under them, two buttons along the foot.
    DialogTemplate strip = Child(kIddMixerControl, 38, 121);
    strip.items = {
        {WC_STATIC, -1, "", kShown | SS_BLACKFRAME, 0, 0, 38, 121},
        {PROGRESS_CLASS, kIdcMixerControlMeter, "", kShown | PBS_VERTICAL | PBS_SMOOTH, 3, 1, 15, 40},
        {TRACKBAR_CLASS, kIdcMixerControlKnobChorus, "", kShown | TBS_NOTICKS, 22, 1, 14, 16},
        {TRACKBAR_CLASS, kIdcMixerControlKnobReverb, "", kShown | TBS_NOTICKS, 22, 17, 14, 16},
        {TRACKBAR_CLASS, kIdcMixerControlKnobPan, "", kShown | TBS_NOTICKS, 22, 33, 14, 16},
        {TRACKBAR_CLASS, kIdcMixerControlVolume, "", kShown | WS_TABSTOP | TBS_VERT | TBS_NOTICKS, 1, 42, 19,
         58},
        {WC_BUTTON, kIdcMixerControlMute, "", kShown | BS_OWNERDRAW, 22, 50, 14, 16},
        {WC_BUTTON, kIdcMixerControlSolo, "", kShown | BS_OWNERDRAW, 22, 66, 14, 16},
        {WC_BUTTON, kIdcMixerControlRec, "", kShown | BS_OWNERDRAW, 22, 82, 14, 16},
        {WC_BUTTON, kIdcMixerControlFootButton, "", kShown, 1, 100, 36, 10},
        {WC_BUTTON, kIdcMixerControlName, "", kShown, 1, 110, 36, 10},
    };
    RegisterDialogTemplate(strip);

    // The main controls: bar, beat and tick with their spinners, two knobs, the tempo strip's
    // place, the master volume and the transport's picture buttons.
    DialogTemplate main = Child(kIddMixerMainControls, 111, 122);
    main.items = {
        {WC_STATIC, -1, "Bar", kShown, 18, 0, 14, 8},
        {WC_STATIC, -1, "Beat", kShown, 47, 0, 16, 8},
        {WC_STATIC, -1, "Tick", kShown, 79, 0, 16, 8},
        {WC_EDIT, kIdcMainControlsBarEdit, "", kNumberEdit, 7, 8, 34, 14},
        {UPDOWN_CLASS, kIdcMainControlsBarSpinner, "", kSpinner, 31, 8, 10, 14},
        {WC_EDIT, kIdcMainControlsBeatEdit, "", kNumberEdit, 42, 8, 26, 14},
        {UPDOWN_CLASS, kIdcMainControlsBeatSpinner, "", kSpinner, 58, 8, 10, 14},
        {WC_EDIT, kIdcMainControlsTickEdit, "", kNumberEdit, 69, 8, 34, 14},
        {UPDOWN_CLASS, kIdcMainControlsTickSpinner, "", kSpinner, 93, 8, 10, 14},
        {TRACKBAR_CLASS, kIdcMainControlsKnobLeft, "", kShown | TBS_NOTICKS, 13, 28, 20, 22},
        {TRACKBAR_CLASS, kIdcMainControlsKnobRight, "", kShown | TBS_NOTICKS, 49, 28, 20, 22},
        {WC_STATIC, kIdcMainControlsTempoPlaceholder, "", kHidden, 0, 55, 82, 22},
        {TRACKBAR_CLASS, kIdcMainControlsMasterVolume, "", kShown | WS_TABSTOP | TBS_VERT | TBS_AUTOTICKS, 82,
         23, 29, 55},
        {WC_BUTTON, kIdcMainControlsStop, "", kShown | BS_ICON, 0, 79, 55, 21},
        {WC_BUTTON, kIdcMainControlsPlay, "", kShown | BS_ICON, 55, 79, 55, 21},
        {WC_BUTTON, kIdcMainControlsRewind, "", kShown | BS_ICON, 0, 100, 22, 21},
        {WC_BUTTON, kIdcMainControlsFastForward, "", kShown | BS_ICON, 22, 100, 22, 21},
        {WC_BUTTON, kIdcMainControlsPause, "", kShown | BS_ICON, 44, 100, 22, 21},
        {WC_BUTTON, kIdcMainControlsRecord, "", kShown | BS_ICON, 66, 100, 22, 21},
        {WC_BUTTON, kIdcMainControlsStep, "", kShown | BS_ICON, 88, 100, 22, 21},
    };
    RegisterDialogTemplate(main);

    // The tempo strip: the relative tempo's slider and the label under it.
    DialogTemplate tempo = Child(kIddMixerTempo, 82, 22);
    tempo.items = {
        {TRACKBAR_CLASS, kIdcMixerTempoSlider, "", kShown | WS_TABSTOP | TBS_NOTICKS, 0, 0, 81, 12},
        {WC_STATIC, kIdcMixerTempoLabel, "", kShown | SS_CENTER, 0, 12, 73, 10},
    };
    RegisterDialogTemplate(tempo);
}
