// The diagnostics windows' templates: the conductor (134), the keyboard (190), the output device
// chooser (150) and the repeat dialog with its phase strip (144, 143).
#include "foundation/VKT_ControlMessages.h"
#include "resources/VKTBitmaps.h"
#include "resources/VKTDialogIds.h"
#include "resources/VKTDialogTemplates.h"

#include "platform/core/MessageBox.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"

#include <string>

using namespace plat;

namespace {

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
constexpr int kClose = static_cast<int>(VKT_ID_CLOSEBUTTON);
constexpr DWORD kSpin =
    kShown | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
constexpr DWORD kNumberEdit = kShown | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL | ES_NUMBER;

} // namespace

void VKTRegisterDiagnosticsDialogTemplates() {
    DialogTemplate conductor;
    conductor.id = kIddConductor;
    conductor.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    conductor.caption = "Conducting";
    conductor.cx = 214;
    conductor.cy = 300;
    conductor.items = {
        {WC_BUTTON, kClose, "Close", kShown | WS_TABSTOP | BS_DEFPUSHBUTTON, 169, 7, 38, 14},
        {WC_STATIC, kIdcConductorBeat, "?", kShown | SS_CENTER, 7, 7, 80, 80},
        {WC_STATIC, kIdcConductorBeatsPerBar, "?", kShown | SS_CENTER, 87, 7, 80, 80},
        {WC_STATIC, kIdcConductorDrawingArea, "", kShown | SS_WHITERECT, 7, 93, 200, 200},
    };
    RegisterDialogTemplate(conductor);

    // The keyboard's static names the 88-key bitmap, whose size it takes.
    DialogTemplate keyboard;
    keyboard.id = kIddKeyboard;
    keyboard.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    keyboard.caption = "Veltrino - Keyboard";
    keyboard.cx = 435;
    keyboard.cy = 92;
    keyboard.items = {
        {WC_BUTTON, kClose, "Close", kShown | WS_TABSTOP | BS_DEFPUSHBUTTON, 7, 7, 50, 14},
        {WC_BUTTON, kIdcKeyboardExtended, "Extended", kShown | WS_TABSTOP | BS_AUTOCHECKBOX, 66, 9, 60, 10},
        {WC_STATIC, kIdcKeyboardKeys, std::to_string(kBitmapKeyboard88), kShown | SS_BITMAP, 7, 25, 421, 60},
    };
    RegisterDialogTemplate(keyboard);

    DialogTemplate devices;
    devices.id = kIddMidiOutputDevices;
    devices.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    devices.caption = "Veltrino - Midi Output Devices";
    devices.cx = 230;
    devices.cy = 45;
    devices.items = {
        {WC_STATIC, -1, "Select Midi Output Device", kShown, 7, 7, 160, 8},
        {WC_COMBOBOX, kIdcMidiOutputDevicesList, "", kShown | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 7,
         18, 160, 60},
        {WC_BUTTON, IDOK, "OK", kShown | WS_TABSTOP | BS_DEFPUSHBUTTON, 173, 7, 50, 14},
        {WC_BUTTON, IDCANCEL, "Cancel", kShown | WS_TABSTOP, 173, 24, 50, 14},
    };
    RegisterDialogTemplate(devices);

    // One phase: how many times, and with all parts or one emphasised.
    DialogTemplate phase;
    phase.id = kIddRepeatPhase;
    phase.style = WS_CHILD | WS_VISIBLE | DS_CONTROL;
    phase.exStyle = WS_EX_CONTROLPARENT;
    phase.cx = 400;
    phase.cy = 24;
    phase.items = {
        {WC_STATIC, -1, "Play the piece", kShown, 4, 8, 50, 8},
        {WC_EDIT, kIdcRepeatPhaseTimes, "", kNumberEdit, 56, 6, 32, 12},
        {UPDOWN_CLASS, kIdcRepeatPhaseTimesSpin, "", kSpin, 88, 6, 10, 12},
        {WC_STATIC, -1, "times,", kShown, 92, 8, 24, 8},
        {WC_BUTTON, kIdcRepeatPhaseAllParts, "with all parts together",
         kShown | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 120, 7, 96, 10},
        {WC_BUTTON, kIdcRepeatPhaseEmphasizing, "emphasizing", kShown | BS_AUTORADIOBUTTON, 220, 7, 58, 10},
        {WC_COMBOBOX, kIdcRepeatPhasePart, "", kShown | WS_TABSTOP | WS_GROUP | WS_VSCROLL | CBS_DROPDOWNLIST,
         282, 6, 114, 100},
    };
    RegisterDialogTemplate(phase);

    DialogTemplate repeat;
    repeat.id = kIddRepeat;
    repeat.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME;
    repeat.caption = "Repeat";
    repeat.cx = 420;
    repeat.cy = 112;
    repeat.items = {
        {WC_BUTTON, kIdcRepeatPhasesBox, "Each cycle", kShown | BS_GROUPBOX, 4, 4, 412, 64},
        {WC_STATIC, kIdcRepeatPhase1Placeholder, "", WS_CHILD, 8, 14, 400, 24},
        {WC_STATIC, kIdcRepeatPhase2Placeholder, "", WS_CHILD, 8, 40, 400, 24},
        {WC_STATIC, -1, "Repeat the cycle", kShown, 8, 76, 58, 8},
        {WC_BUTTON, kIdcRepeatForNTimes, "", kShown | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 68, 75, 10,
         10},
        {WC_EDIT, kIdcRepeatNTimes, "", kNumberEdit, 80, 74, 32, 12},
        {UPDOWN_CLASS, kIdcRepeatNTimesSpin, "", kSpin, 112, 74, 10, 12},
        {WC_STATIC, -1, "times", kShown, 116, 76, 22, 8},
        {WC_BUTTON, kIdcRepeatIndefinitely, "until stopped", kShown | BS_AUTORADIOBUTTON, 142, 75, 64, 10},
        {WC_BUTTON, kIdcRepeatStart, "Start", kShown | WS_TABSTOP | WS_GROUP, 8, 92, 50, 14},
        {WC_BUTTON, kIdcRepeatStop, "Stop", kShown | WS_TABSTOP, 62, 92, 50, 14},
        {WC_BUTTON, kClose, "Close", kShown | WS_TABSTOP, 366, 92, 50, 14},
        {WC_STATIC, kIdcRepeatMinimumSizeMark, "", WS_CHILD, 404, 96, 16, 16},
    };
    RegisterDialogTemplate(repeat);
}
