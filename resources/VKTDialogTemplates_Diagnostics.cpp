// The diagnostics windows' templates: the conductor (134), the keyboard (190) and the output device
// chooser (150).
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

// Describes three fixed-size windows as data, registering each under its id once its items are
// complete. The conductor and the keyboard are windows with a minimise box that share the Close
// id, while the device chooser has a modal frame and answers with the standard OK and Cancel ids.
// Positions and sizes are in dialog units, with a margin of 7 at the edges, so a control that
// grows needs its window's cx or cy to grow too.
constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
constexpr int kClose = static_cast<int>(VKT_ID_CLOSEBUTTON);

} // namespace

void VKTRegisterDiagnosticsDialogTemplates() {
    DialogTemplate conductor;
    conductor.id = kIddConductor;
    conductor.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    conductor.caption = "Conducting";
    conductor.cx = 214;
    conductor.cy = 300;
    // The two beat fields fill x 7 to 87 and 87 to 167, which leaves 2 units before Close at 169.
    // The drawing area ends at 207 across and 293 down, 7 short of the window's 214 and 300.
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
    // An SS_BITMAP static takes its text as the name of a picture, hence the bitmap's id written
    // as digits.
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
    // The list's height of 60 covers the dropped list as well as the closed field, so it may run
    // to y 78 in a window only 45 high; a much smaller value would leave no room for entries.
    devices.items = {
        {WC_STATIC, -1, "Select Midi Output Device", kShown, 7, 7, 160, 8},
        {WC_COMBOBOX, kIdcMidiOutputDevicesList, "", kShown | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 7,
         18, 160, 60},
        {WC_BUTTON, IDOK, "OK", kShown | WS_TABSTOP | BS_DEFPUSHBUTTON, 173, 7, 50, 14},
        {WC_BUTTON, IDCANCEL, "Cancel", kShown | WS_TABSTOP, 173, 24, 50, 14},
    };
    RegisterDialogTemplate(devices);
}
