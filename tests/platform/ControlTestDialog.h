// A dialog for control tests: one template with every control kind, and a record of every
// notification its controls send (with an optional refusal of spin changes).
#pragma once

#include "platform/windows/Dialog.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"

#include <QCoreApplication>

#include <vector>

namespace testctl {

using namespace plat;

// Builds a dialog holding the controls under test and keeps a list of what they tell their parent.
// The template is registered by the test and found again by its id when the dialog is created.
// Each handler adds a note first and then passes the message on, so notes stand in the order the
// messages arrived. Tests act on a control and then take the list, which also empties it for the
// next step.
constexpr UINT kTemplate = 9100;
// The ids run on from 200 without gaps, so a new one put in the middle renumbers those after it.
enum : int {
    kEdit = 200,
    kNumberEdit,
    kUpperEdit,
    kGroup,
    kInGroup,
    kCheck,
    kRadio1,
    kRadio2,
    kRadio3,
    kOtherRadio1,
    kOtherRadio2,
    kCombo,
    kList,
    kProgress,
    kHSlider,
    kVSlider,
    kSpinBuddy,
    kSpin,
    kScroll,
    kStatic,
    kMultiEdit,
};

inline DialogTemplate ControlsTemplate() {
    const DWORD v = WS_CHILD | WS_VISIBLE;
    DialogTemplate t;
    t.id = kTemplate;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.caption = "Controls";
    t.cx = 260;
    t.cy = 200;
    // The order of the items matters. A radio group runs from one WS_GROUP item to the next, so
    // "One" to "Three" form a group, "A" and "B" another, and the combo box ends it. The spin
    // control has UDS_AUTOBUDDY and takes the item before it, so the edit kSpinBuddy must stay
    // directly in front.
    t.items = {
        {WC_EDIT, kEdit, "", v | WS_TABSTOP | ES_AUTOHSCROLL, 7, 7, 60, 12},
        {WC_EDIT, kNumberEdit, "", v | WS_TABSTOP | ES_NUMBER | ES_RIGHT, 70, 7, 40, 12},
        {WC_EDIT, kUpperEdit, "", v | WS_TABSTOP | ES_UPPERCASE, 113, 7, 40, 12},
        {WC_BUTTON, kGroup, "Group", v | BS_GROUPBOX, 7, 22, 120, 40},
        {WC_BUTTON, kInGroup, "Inside", v | WS_TABSTOP, 14, 34, 50, 14},
        {WC_BUTTON, kCheck, "Check", v | WS_TABSTOP | BS_AUTOCHECKBOX, 135, 22, 60, 10},
        {WC_BUTTON, kRadio1, "One", v | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 135, 34, 40, 10},
        {WC_BUTTON, kRadio2, "Two", v | BS_AUTORADIOBUTTON | BS_LEFTTEXT, 135, 44, 40, 10},
        {WC_BUTTON, kRadio3, "Three", v | BS_AUTORADIOBUTTON, 135, 54, 40, 10},
        {WC_BUTTON, kOtherRadio1, "A", v | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 180, 34, 30, 10},
        {WC_BUTTON, kOtherRadio2, "B", v | BS_AUTORADIOBUTTON, 180, 44, 30, 10},
        {WC_COMBOBOX, kCombo, "", v | WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST, 7, 66, 80, 60},
        {WC_LISTBOX, kList, "", v | WS_TABSTOP | LBS_NOTIFY, 95, 66, 60, 40},
        {PROGRESS_CLASS, kProgress, "", v, 7, 112, 100, 8},
        {TRACKBAR_CLASS, kHSlider, "", v | WS_TABSTOP | TBS_NOTICKS, 7, 124, 100, 15},
        {TRACKBAR_CLASS, kVSlider, "", v | WS_TABSTOP | TBS_VERT | TBS_NOTICKS, 230, 7, 15, 100},
        {WC_EDIT, kSpinBuddy, "", v | WS_TABSTOP, 7, 144, 40, 12},
        {UPDOWN_CLASS, kSpin, "", v | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS, 0, 0,
         10, 12},
        {WC_SCROLLBAR, kScroll, "", v | SBS_HORZ, 60, 144, 80, 10},
        {WC_STATIC, kStatic, "Right", v | SS_RIGHT, 150, 144, 50, 8},
        {WC_EDIT, kMultiEdit, "", v | WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL, 160, 66, 60,
         40},
    };
    return t;
}

// One message reduced to what tests compare. For messages from WM_APP up, id holds wParam and pos
// holds lParam; for commands and notifications pos is 0.
struct Note {
    UINT message;
    int id;
    UINT code;
    int pos;
    bool operator==(const Note&) const = default;
};

class RecordingDialog : public Dialog {
public:
    RecordingDialog() : Dialog(kTemplate, nullptr) {}
    std::vector<Note> notes;
    // When set, the answer to a spin's request is 1, which tells the control to keep its position.
    bool denySpin = false;
    // The full structures behind the spin notes, with position and step. Take empties this list
    // too, so read it first.
    std::vector<NMUPDOWN> spinNotes;

    std::vector<Note> Take() {
        // Lets messages still waiting in the queue arrive, so they are counted in this step and
        // not in the next.
        QCoreApplication::processEvents();
        std::vector<Note> out;
        out.swap(notes);
        spinNotes.clear();
        return out;
    }

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override {
        notes.push_back({WM_COMMAND, static_cast<int>(LOWORD(wParam)), HIWORD(wParam), 0});
        return Dialog::OnCommand(wParam, lParam);
    }
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        notes.push_back({WM_NOTIFY, static_cast<int>(header->idFrom), header->code, 0});
        // Only for this code is the header the start of an NMUPDOWN, which makes the cast below
        // valid. The structure is copied because it belongs to the sender.
        if (header->code == UDN_DELTAPOS) {
            spinNotes.push_back(*reinterpret_cast<const NMUPDOWN*>(lParam));
            *result = denySpin ? 1 : 0;
            return true;
        }
        return Dialog::OnNotify(wParam, lParam, result);
    }
    void OnHScroll(UINT code, UINT pos, Wnd* bar) override {
        // A scroll message without a control behind it is noted with id 0.
        notes.push_back({WM_HSCROLL, bar ? bar->GetDlgCtrlID() : 0, code, static_cast<int>(pos)});
        Dialog::OnHScroll(code, pos, bar);
    }
    void OnVScroll(UINT code, UINT pos, Wnd* bar) override {
        notes.push_back({WM_VSCROLL, bar ? bar->GetDlgCtrlID() : 0, code, static_cast<int>(pos)});
        Dialog::OnVScroll(code, pos, bar);
    }
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        // Posted program messages stop here with a result of 0; lower ones go on to the dialog.
        if (message >= WM_APP) {
            notes.push_back({message, static_cast<int>(wParam), 0, static_cast<int>(lParam)});
            *result = 0;
            return true;
        }
        return Dialog::OnMessage(message, wParam, lParam, result);
    }
};

} // namespace testctl
