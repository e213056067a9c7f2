// The repeat dialog and its phase strip: two phases in a group box, the cycle count or "until
// stopped" under them, Start, Stop and Close at the bottom. The dialog's height is fixed; the
// phases and the group box stretch with its width and Close keeps to its right edge.
#include "foundation/VKT_ControlMessages.h"
#include "resources/VKTDialogIds.h"
#include "resources/VKTDialogTemplates.h"

#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"

using namespace plat;

namespace {

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
constexpr DWORD kCount = kShown | WS_TABSTOP | WS_GROUP | WS_BORDER | ES_NUMBER | ES_AUTOHSCROLL;
constexpr DWORD kCountSpinner =
    kShown | UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_NOTHOUSANDS;

// The strip, 400 by 24 dialog units, and where the dialog puts the two of them.
constexpr int kPhaseWidth = 400;
constexpr int kPhaseHeight = 24;
constexpr int kPhaseX = 10;
constexpr int kPhase1Y = 14;
constexpr int kPhase2Y = kPhase1Y + kPhaseHeight;
constexpr int kDialogWidth = kPhaseX + kPhaseWidth + 10;

} // namespace

void VKTRegisterRepeatDialogTemplates() {
    DialogTemplate phase;
    phase.id = kIddRepeatPhase;
    phase.style = WS_CHILD | WS_VISIBLE | DS_CONTROL;
    phase.exStyle = WS_EX_CONTROLPARENT;
    phase.cx = kPhaseWidth;
    phase.cy = kPhaseHeight;
    phase.items = {
        {WC_STATIC, -1, "Play the piece", kShown, 4, 8, 48, 8},
        {WC_EDIT, kIdcRepeatPhaseNTimes, "", kCount, 54, 6, 32, 12},
        {UPDOWN_CLASS, kIdcRepeatPhaseSpinner, "", kCountSpinner, 76, 6, 10, 12},
        {WC_STATIC, -1, "times,", kShown, 90, 8, 22, 8},
        {WC_BUTTON, kIdcRepeatPhaseAllParts, "with all parts together",
         kShown | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 114, 7, 90, 10},
        {WC_BUTTON, kIdcRepeatPhaseEmphasizing, "emphasizing", kShown | BS_AUTORADIOBUTTON, 206, 7, 54, 10},
        {WC_COMBOBOX, kIdcRepeatPhasePart, "", kShown | WS_TABSTOP | WS_GROUP | WS_VSCROLL | CBS_DROPDOWNLIST,
         262, 6, 134, 80},
    };
    RegisterDialogTemplate(phase);

    // Caption, system menu, minimise box and a sizing border; the caption is set when it opens.
    DialogTemplate repeat;
    repeat.id = kIddRepeat;
    repeat.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME;
    repeat.cx = kDialogWidth;
    repeat.cy = 108;
    repeat.items = {
        {WC_BUTTON, kIdcRepeatPhasesBox, "One cycle", kShown | BS_GROUPBOX, 7, 3, kDialogWidth - 14, 64},
        {WC_STATIC, kIdcRepeatPhase1Placeholder, "", WS_CHILD, kPhaseX, kPhase1Y, kPhaseWidth, kPhaseHeight},
        {WC_STATIC, kIdcRepeatPhase2Placeholder, "", WS_CHILD, kPhaseX, kPhase2Y, kPhaseWidth, kPhaseHeight},
        {WC_STATIC, -1, "Play the cycle", kShown, 7, 74, 50, 8},
        {WC_BUTTON, kIdcRepeatForNTimes, "", kShown | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 60, 73, 10,
         10},
        {WC_BUTTON, kIdcRepeatIndefinitely, "until stopped", kShown | BS_AUTORADIOBUTTON, 134, 73, 60, 10},
        {WC_EDIT, kIdcRepeatNCycles, "", kCount, 72, 72, 32, 12},
        {UPDOWN_CLASS, kIdcRepeatNCyclesSpinner, "", kCountSpinner, 94, 72, 10, 12},
        {WC_STATIC, -1, "times", kShown, 108, 74, 22, 8},
        {WC_BUTTON, kIdcRepeatStart, "Start", kShown | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 7, 88, 50,
         14},
        {WC_BUTTON, kIdcRepeatStop, "Stop", kShown | WS_TABSTOP, 61, 88, 50, 14},
        {WC_BUTTON, static_cast<int>(VKT_ID_CLOSEBUTTON), "Close", kShown | WS_TABSTOP, kDialogWidth - 57, 88,
         50, 14},
        {WC_STATIC, kIdcRepeatMinimumSizeMark, "", WS_CHILD, 7, 72, 194, 36},
    };
    RegisterDialogTemplate(repeat);
}
