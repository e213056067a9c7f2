// The testbed windows of the "Dialogs" popup: the modal and modeless pairs (141, 142, 1323, 137),
// the experiment window (225) and the slider window (162).
#include "foundation/VKT_ControlMessages.h"
#include "resources/VKTDialogTemplates.h"
#include "resources/VKTTestbedDialogIds.h"

#include "platform/core/MessageBox.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"

using namespace plat;

namespace {

// Builds six popup templates from four layouts. Popup supplies the frame, a layout function adds
// the controls and returns the template by value, and only the last function registers the
// results. Two of the layouts serve two ids each, so a change to one of them alters both of its
// windows. As in any dialog, the order of the items sets the tab order and decides which edit an
// auto-buddy spinner attaches to.
constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
constexpr DWORD kButton = kShown | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kEdit = kShown | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kRightEdit = kEdit | ES_RIGHT;
// Leaves the direction out; each slider adds TBS_HORZ or TBS_VERT itself.
constexpr DWORD kSlider = kShown | WS_TABSTOP | TBS_NOTICKS | TBS_BOTH;
constexpr int kClose = static_cast<int>(VKT_ID_CLOSEBUTTON);

// Returns a template without items, which the caller must fill. minimiseBox adds just the one
// style bit; the caption, system menu and modal frame are common to all callers.
DialogTemplate Popup(UINT id, const char* caption, bool minimiseBox, int cx, int cy) {
    DialogTemplate t;
    t.id = id;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | (minimiseBox ? WS_MINIMIZEBOX : 0);
    t.caption = caption;
    t.cx = cx;
    t.cy = cy;
    return t;
}

// 141 and 142: the framework's own OK and Cancel beside the edit and Close.
DialogTemplate FrameworkPair(UINT id, const char* caption) {
    // IDOK and IDCANCEL are the ids the dialog manager sends for Enter and Esc, while Close has an
    // id of its own and arrives as a separate command. The right column ends at 129 + 50 = 179, 7
    // units short of the width.
    DialogTemplate t = Popup(id, caption, false, 186, 95);
    t.items = {
        {WC_EDIT, kIdcTestbedEdit, "", kEdit, 7, 7, 40, 14},
        {WC_BUTTON, IDOK, "OK", kShown | WS_TABSTOP | BS_DEFPUSHBUTTON, 129, 7, 50, 14},
        {WC_BUTTON, IDCANCEL, "Cancel", kButton, 129, 24, 50, 14},
        {WC_BUTTON, kClose, "Close", kButton, 129, 74, 50, 14},
    };
    return t;
}

// 137 and 1323: Close, the edit and a button without a handler.
DialogTemplate ExamplePair(UINT id) {
    // Both windows get the caption "Dialog", so only the id tells them apart.
    DialogTemplate t = Popup(id, "Dialog", true, 186, 95);
    t.items = {
        {WC_BUTTON, kClose, "Close", kButton, 129, 74, 50, 14},
        {WC_EDIT, kIdcTestbedEdit, "", kEdit, 7, 7, 40, 14},
        {WC_BUTTON, kIdcTestbedButton1, "Button1", kButton, 7, 74, 50, 14},
    };
    return t;
}

DialogTemplate Experiment() {
    DialogTemplate t = Popup(kIddExperimentDialog, "Dialog", false, 266, 143);
    // A table and not a formula, since the first step is 11 units and the later ones are 12.
    const int tops[9] = {7, 18, 30, 42, 54, 66, 78, 90, 102};
    for (int i = 0; i < 9; ++i) {
        const int side = 6 + i;
        // Size and label both come from side: i = 0 gives "Button06", 6 by 6 at y 7, and i = 8
        // gives "Button14", 14 by 14 at y 102. The id array must hold at least nine entries.
        t.items.push_back({WC_BUTTON, kIdcExperimentSmallButtons[i], StringPrintf("Button%02d", side),
                           kButton, 7, tops[i], side, side});
    }
    // Without a buddy style, the lone spinner stays where it is placed and writes to no edit; the
    // second spinner adds those styles itself.
    constexpr DWORD kSpin = kShown | UDS_ARROWKEYS;
    // kIdcTestbedEdit must stay directly before the buddy spinner, because UDS_AUTOBUDDY takes the
    // preceding control. BS_ICON only prepares a button for a picture; the icon itself is not part
    // of the template.
    const std::vector<DialogItemTemplate> rest = {
        {WC_EDIT, kIdcExperimentSpinEdit1, "", kRightEdit, 7, 122, 40, 14},
        {WC_EDIT, kIdcExperimentPlainEdit1, "", kRightEdit, 60, 122, 40, 14},
        {WC_EDIT, kIdcExperimentSpinEdit2, "", kRightEdit, 113, 122, 40, 14},
        {WC_EDIT, kIdcExperimentPlainEdit2, "", kRightEdit, 166, 122, 40, 14},
        {WC_EDIT, kIdcExperimentSpinEdit3, "", kRightEdit, 219, 122, 40, 14},
        {UPDOWN_CLASS, kIdcExperimentLoneSpin, "", kSpin, 129, 70, 10, 14},
        {WC_EDIT, kIdcTestbedEdit, "", kEdit, 63, 32, 40, 14},
        {UPDOWN_CLASS, kIdcExperimentBuddySpin, "", kSpin | UDS_AUTOBUDDY | UDS_ALIGNRIGHT | UDS_SETBUDDYINT,
         105, 32, 11, 14},
        {WC_BUTTON, kIdcExperimentIconButton, "Button1", kButton | BS_ICON, 180, 7, 79, 33},
        {WC_BUTTON, kIdcExperimentIconToggle, "VKT_ToggleButton_WithIcons", kButton | BS_ICON, 180, 43, 79,
         33},
        {WC_BUTTON, kIdcExperimentToggle, "VKTToggleButton", kButton, 180, 80, 79, 33},
    };
    // Appending puts the nine small buttons first in the tab order.
    t.items.insert(t.items.end(), rest.begin(), rest.end());
    return t;
}

DialogTemplate Slider() {
    DialogTemplate t = Popup(kIddSliderDialog, "Veltrino - Slider", true, 277, 220);
    constexpr DWORD kLabel = kShown | SS_LEFT;
    // ES_WANTRETURN lets Enter start a new line in the notes; without it Enter would press Close,
    // the default button. With no ES_AUTOHSCROLL, long lines wrap.
    constexpr DWORD kNotes = kShown | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN;
    // The three labels share this id, so code cannot tell them apart by it.
    constexpr int kLabelId = 65535;
    // The inverted sliders carry the same styles as their plain partners, so the template itself
    // does not reverse them. The two scroll bars have no WS_TABSTOP and are skipped by Tab, unlike
    // the sliders.
    t.items = {
        {WC_BUTTON, kClose, "Close", kShown | WS_TABSTOP | BS_DEFPUSHBUTTON, 129, 7, 50, 14},
        {TRACKBAR_CLASS, kIdcSliderTop, "", kSlider | TBS_HORZ, 7, 7, 100, 12},
        {WC_EDIT, kIdcSliderShownScroll, "", kEdit, 60, 25, 40, 14},
        {TRACKBAR_CLASS, kIdcSliderHorizontal, "", kSlider | TBS_HORZ, 7, 141, 100, 15},
        {TRACKBAR_CLASS, kIdcSliderHorizontalInverted, "", kSlider | TBS_HORZ, 7, 159, 100, 15},
        {TRACKBAR_CLASS, kIdcSliderVerticalInverted, "", kSlider | TBS_VERT, 230, 92, 15, 100},
        {TRACKBAR_CLASS, kIdcSliderVertical, "", kSlider | TBS_VERT, 211, 92, 15, 100},
        {WC_SCROLLBAR, kIdcSliderPlainHorizontalBar, "", kShown | SBS_HORZ, 7, 177, 100, 15},
        {WC_SCROLLBAR, kIdcSliderPlainVerticalBar, "", kShown | SBS_VERT, 192, 92, 15, 100},
        {WC_EDIT, kIdcSliderNotes, "", kNotes, 7, 85, 95, 41},
        {WC_EDIT, kIdcSliderShownHScroll, "", kEdit, 60, 44, 40, 14},
        {WC_EDIT, kIdcSliderShownVScroll, "", kEdit, 61, 63, 40, 14},
        {WC_STATIC, kLabelId, "VKT_SCROLL", kLabel, 7, 28, 48, 8},
        {WC_STATIC, kLabelId, "HSCROLL", kLabel, 7, 47, 34, 8},
        {WC_STATIC, kLabelId, "VSCROLL", kLabel, 7, 66, 34, 8},
        {WC_EDIT, kIdcSliderNumber1128, "", kEdit, 112, 141, 40, 14},
        {WC_EDIT, kIdcSliderNumber1143, "", kEdit, 112, 160, 40, 14},
        {WC_EDIT, kIdcSliderNumber1147, "", kEdit, 185, 199, 40, 14},
        {WC_EDIT, kIdcSliderNumber1112, "", kEdit, 230, 199, 40, 14},
    };
    return t;
}

} // namespace

// Each call needs its own id, since the paired windows are otherwise told apart by little or
// nothing. A new layout has no effect until its result is passed on here.
void VKTRegisterTestbedDialogTemplates() {
    RegisterDialogTemplate(FrameworkPair(kIddModalDialog, "Modal Dialog"));
    RegisterDialogTemplate(FrameworkPair(kIddModelessDialog, "Modeless Dialog"));
    RegisterDialogTemplate(ExamplePair(kIddExampleModelessDialog));
    RegisterDialogTemplate(ExamplePair(kIddExampleModalDialog));
    RegisterDialogTemplate(Experiment());
    RegisterDialogTemplate(Slider());
}
