// The time editor, the time dialog and the eight dialogs that edit one event. Each event editor has
// OK above Cancel at its top right and a group box (1316) in which its time editor is placed.
#include "resources/VKTDialogIds.h"
#include "resources/VKTDialogTemplates.h"

#include "platform/core/MessageBox.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"

#include <string>

using namespace plat;

namespace {

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
constexpr DWORD kEdit = kShown | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
// A spin that sits at its edit's right edge and writes a plain integer into it.
constexpr DWORD kSpin =
    kShown | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
constexpr DWORD kList = kShown | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kLeftRadio = kShown | WS_TABSTOP | BS_AUTORADIOBUTTON | BS_LEFTTEXT;
// The dropped height of a drop-down list, in dialog units.
constexpr int kListHeight = 100;

// A drop-down list of the channels "1" to "16": an entry's index is the channel 0 to 15.
DialogItemTemplate ChannelList(int id, int x, int y) {
    DialogItemTemplate item{WC_COMBOBOX, id, "", kList, x, y, 48, kListHeight};
    for (int channel = 1; channel <= 16; ++channel) {
        item.strings.push_back(std::to_string(channel));
    }
    return item;
}

// A fixed-size modal dialog with caption and system menu.
DialogTemplate EditorTemplate(UINT id, const char* caption, int cx, int cy) {
    DialogTemplate t;
    t.id = id;
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.caption = caption;
    t.cx = cx;
    t.cy = cy;
    return t;
}

// OK above Cancel at x, the first at y and the second at y2; then the time editor's group box.
void AddButtonsAndTimeBox(DialogTemplate* t, int x, int y, int y2, int boxX, int boxY, int boxCx = 185) {
    t->items.push_back({WC_BUTTON, IDOK, "OK", kShown | WS_TABSTOP | BS_DEFPUSHBUTTON, x, y, 50, 14});
    t->items.push_back({WC_BUTTON, IDCANCEL, "Cancel", kShown | WS_TABSTOP, x, y2, 50, 14});
    t->items.push_back(
        {WC_BUTTON, kIdcTimeInfoPlaceholder, "", kShown | BS_GROUPBOX, boxX, boxY, boxCx, 113});
}

} // namespace

void VKTRegisterEventEditorDialogTemplates() {
    // The time editor: dt from start, bar, beat and dt, each with its spin and a label at its right,
    // and the three modes. The first label reaches up to its edit and the modes take the width their
    // longest text needs in the dialog font.
    DialogTemplate timeInfo;
    timeInfo.id = kIddTimeInfoChild;
    timeInfo.style = WS_CHILD | WS_VISIBLE | DS_CONTROL;
    timeInfo.exStyle = WS_EX_CONTROLPARENT;
    timeInfo.cx = 180;
    timeInfo.cy = 100;
    timeInfo.items = {
        {WC_STATIC, -1, "dt from start", kShown | SS_LEFT, 0, 3, 41, 8},
        {WC_EDIT, kIdcTimeInfodtFromStart, "", kEdit, 42, 0, 66, 14},
        {UPDOWN_CLASS, kIdcTimeInfodtFromStartSpin, "", kSpin, 109, 0, 10, 14},
        {WC_STATIC, kIdcTimeInfodtFromStartRange, "", kShown | SS_LEFT, 112, 3, 67, 8},
        {WC_STATIC, -1, "Bar", kShown | SS_RIGHT, 0, 21, 38, 8},
        {WC_EDIT, kIdcTimeInfoBar, "", kEdit, 42, 18, 66, 14},
        {UPDOWN_CLASS, kIdcTimeInfoBarSpin, "", kSpin, 108, 18, 11, 14},
        {WC_STATIC, kIdcTimeInfoBarRange, "", kShown | SS_LEFT, 112, 21, 67, 8},
        {WC_STATIC, -1, "Beat", kShown | SS_RIGHT, 0, 36, 38, 8},
        {WC_EDIT, kIdcTimeInfoBeat, "", kEdit, 42, 33, 66, 14},
        {UPDOWN_CLASS, kIdcTimeInfoBeatSpin, "", kSpin, 108, 33, 11, 14},
        {WC_STATIC, kIdcTimeInfoBeatLabel, "", kShown | SS_LEFT, 112, 36, 67, 8},
        {WC_STATIC, -1, "dt", kShown | SS_RIGHT, 0, 51, 38, 8},
        {WC_EDIT, kIdcTimeInfodt, "", kEdit, 42, 48, 66, 14},
        {UPDOWN_CLASS, kIdcTimeInfodtSpin, "", kSpin, 108, 48, 11, 14},
        {WC_STATIC, kIdcTimeInfodtLabel, "", kShown | SS_LEFT, 112, 51, 67, 8},
        {WC_BUTTON, kIdcTimeInfoMoveEvent, "Move event", kLeftRadio | WS_GROUP, 0, 70, 100, 10},
        {WC_BUTTON, kIdcTimeInfoWarpTime, "Warp time", kLeftRadio, 0, 80, 100, 10},
        {WC_BUTTON, kIdcTimeInfoInsertOrRemoveTime, "Insert or remove time", kLeftRadio, 0, 90, 100, 10},
    };
    RegisterDialogTemplate(timeInfo);

    // The time dialog: the editor in an invisible group box, OK and Cancel under it.
    DialogTemplate timeDialog = EditorTemplate(kIddTimeInfo, "Veltrino - Time Info", 197, 135);
    timeDialog.items = {
        {WC_BUTTON, IDOK, "OK", kShown | WS_TABSTOP | BS_DEFPUSHBUTTON, 40, 114, 50, 14},
        {WC_BUTTON, IDCANCEL, "Cancel", kShown | WS_TABSTOP, 106, 114, 50, 14},
        {WC_BUTTON, kIdcTimeInfoPlaceholder, "", WS_CHILD | BS_GROUPBOX, 7, 0, 183, 100},
    };
    RegisterDialogTemplate(timeDialog);

    DialogTemplate noteOnOff = EditorTemplate(kIddNoteOnOff, "Veltrino - Note on/off", 199, 212);
    noteOnOff.items = {
        {WC_BUTTON, kIdcNoteOnOffNoteOn, "Note on", kShown | WS_TABSTOP | BS_AUTOCHECKBOX | BS_LEFTTEXT, 7, 7,
         51, 10},
        {WC_STATIC, -1, "Channel", kShown | SS_LEFT, 7, 23, 40, 8},
        ChannelList(kIdcNoteOnOffChannel, 49, 21),
        {WC_STATIC, -1, "Note", kShown | SS_LEFT, 7, 39, 40, 8},
        {WC_COMBOBOX,
         kIdcNoteOnOffNote,
         "",
         kList,
         49,
         37,
         48,
         kListHeight,
         {"C", "Db", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"}},
        {WC_STATIC, -1, "Octave", kShown | SS_LEFT, 7, 55, 40, 8},
        // Index 0 is octave -2, so that key 0 is "C" of "-2" and key 127 "G" of "8".
        {WC_COMBOBOX,
         kIdcNoteOnOffOctave,
         "",
         kList,
         49,
         53,
         48,
         kListHeight,
         {"-2", "-1", "0", "1", "2", "3", "4", "5", "6", "7", "8"}},
        {WC_STATIC, -1, "Velocity", kShown | SS_LEFT, 7, 71, 40, 8},
        {WC_EDIT, kIdcNoteOnOffVelocity, "", kEdit, 49, 68, 48, 14},
    };
    AddButtonsAndTimeBox(&noteOnOff, 142, 7, 24, 7, 92);
    RegisterDialogTemplate(noteOnOff);

    DialogTemplate controlChange = EditorTemplate(kIddControlChange, "Veltrino - Control Change", 278, 191);
    controlChange.items = {
        {WC_STATIC, -1, "Channel", kShown | SS_LEFT, 7, 9, 40, 8},
        ChannelList(kIdcControlChangeChannel, 49, 7),
        {WC_STATIC, -1, "Controller", kShown | SS_LEFT, 7, 29, 40, 8},
        {WC_STATIC, kIdcControlChangePickerPlaceholder, "", WS_CHILD, 49, 27, 159, 12},
        {WC_STATIC, -1, "Value", kShown | SS_LEFT, 7, 49, 40, 8},
        {WC_EDIT, kIdcControlChangeValue, "", kEdit | ES_NUMBER, 49, 47, 40, 13},
    };
    AddButtonsAndTimeBox(&controlChange, 221, 7, 24, 7, 70);
    RegisterDialogTemplate(controlChange);

    DialogTemplate programChange = EditorTemplate(kIddProgramChange, "Veltrino - Program Change", 210, 172);
    programChange.items = {
        {WC_STATIC, -1, "Channel", kShown | SS_LEFT, 7, 9, 40, 8},
        ChannelList(kIdcProgramChangeChannel, 49, 7),
        {WC_STATIC, -1, "Instrument", kShown | SS_LEFT, 7, 33, 40, 8},
        {WC_STATIC, kIdcProgramChangePickerPlaceholder, "", WS_CHILD, 49, 31, 90, 12},
    };
    AddButtonsAndTimeBox(&programChange, 153, 7, 24, 7, 52);
    RegisterDialogTemplate(programChange);

    DialogTemplate name = EditorTemplate(kIddSequenceOrTrackName, "Veltrino - Sequence/Track Name", 259, 167);
    name.items = {
        {WC_STATIC, -1, "Sequence/Track name:", kShown | SS_LEFT, 7, 7, 80, 8},
        {WC_EDIT, kIdcSequenceOrTrackNameText, "", kEdit, 7, 23, 185, 14},
    };
    AddButtonsAndTimeBox(&name, 202, 7, 27, 7, 47);
    RegisterDialogTemplate(name);

    // The sysex editor can be resized: the bytes' edit grows with it.
    DialogTemplate sysex = EditorTemplate(kIddSysexEvent, "Veltrino - Sysex Event", 200, 254);
    sysex.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    sysex.items = {
        {WC_STATIC, -1, "Data (must end with F7):", kShown | SS_LEFT, 7, 7, 90, 8},
        {WC_EDIT, kIdcSysexEventData, "",
         kShown | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_UPPERCASE | ES_AUTOVSCROLL |
             ES_WANTRETURN,
         7, 20, 101, 105},
        {WC_STATIC, kIdcSysexEventMinimumSize, "", WS_CHILD, 184, 159, 16, 16},
    };
    AddButtonsAndTimeBox(&sysex, 143, 7, 24, 7, 134, 186);
    RegisterDialogTemplate(sysex);

    // The keys: majors in the left column, minors in the right, from 7 sharps down to 7 flats.
    DialogTemplate key = EditorTemplate(kIddKeySignature, "Veltrino - Key Signature", 199, 286);
    const char* const majors[] = {"C# major", "F# major", "B major",  "E major",  "A major",
                                  "D major",  "G major",  "C major",  "F major",  "Bb major",
                                  "Eb major", "Ab major", "Db major", "Gb major", "Cb major"};
    const char* const minors[] = {"A# minor", "D# minor", "G# minor", "C# minor", "F# minor",
                                  "B minor",  "E minor",  "A minor",  "D minor",  "G minor",
                                  "C minor",  "F minor",  "Bb minor", "Eb minor", "Ab minor"};
    constexpr DWORD kRadio = kShown | WS_TABSTOP | BS_AUTORADIOBUTTON;
    for (int i = 0; i < 15; ++i) {
        key.items.push_back({WC_BUTTON, kIdcKeySignatureFirstMajor + i, majors[i],
                             kRadio | (i == 0 ? WS_GROUP : 0), 7, 7 + 10 * i, 50, 10});
    }
    for (int i = 0; i < 15; ++i) {
        key.items.push_back(
            {WC_BUTTON, kIdcKeySignatureFirstMinor + i, minors[i], kRadio, 60, 7 + 10 * i, 50, 10});
    }
    AddButtonsAndTimeBox(&key, 142, 7, 24, 7, 166);
    RegisterDialogTemplate(key);

    DialogTemplate tempo = EditorTemplate(kIddSetTempo, "Veltrino - Tempo", 199, 175);
    tempo.items = {
        {WC_EDIT, kIdcSetTempoValue, "", kEdit | ES_NUMBER, 7, 7, 40, 14},
        {UPDOWN_CLASS, kIdcSetTempoSpin, "", kSpin, 47, 7, 10, 14},
        {WC_STATIC, -1, "crotchets /\nquarter notes\nper minute", kShown | SS_LEFT, 7, 23, 54, 27},
    };
    AddButtonsAndTimeBox(&tempo, 142, 7, 24, 7, 56);
    RegisterDialogTemplate(tempo);

    // The denominator stands clear of the numerator.
    DialogTemplate timeSignature = EditorTemplate(kIddTimeSignature, "Veltrino - Time Signature", 199, 167);
    timeSignature.items = {
        {WC_EDIT, kIdcTimeSignatureNumerator, "", kEdit, 7, 7, 40, 14},
        {WC_EDIT, kIdcTimeSignatureDenominator, "", kEdit, 7, 23, 40, 14},
    };
    AddButtonsAndTimeBox(&timeSignature, 142, 7, 24, 7, 48);
    RegisterDialogTemplate(timeSignature);
}
