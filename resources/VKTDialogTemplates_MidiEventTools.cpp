// The Diagnostics windows of the output and of a document's messages: the event filter (138), the
// event generator (140), the output-buffer monitor (153) and the messages window (227).
#include "foundation/VKT_ControlMessages.h"
#include "resources/VKTDialogIds_Diagnostics.h"
#include "resources/VKTDialogTemplates.h"

#include "platform/core/MessageBox.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"

using namespace plat;

namespace {

// Fills in four popup windows as plain data and hands each finished template to
// RegisterDialogTemplate under its id; nothing here opens a window or handles a message. The
// builders share the style constants but no data, so no builder depends on what another has done.
// The order inside an item list matters as much as the coordinates, because Windows derives the
// tab order, the radio groups and the spinners' buddies from it. Static texts with id -1 are fixed
// captions, while a control with its own id can be reached individually by code.
constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
constexpr DWORD kPopup = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kEdit = kShown | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
// Has no WS_TABSTOP, so the Tab key passes over these number fields; ES_READONLY still lets the
// program set their text.
constexpr DWORD kReadOnly = kShown | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY | ES_RIGHT;
// UDS_AUTOBUDDY pairs a spinner with the control created just before it, so each spinner must
// directly follow its edit in the list; an item put between them would become the buddy instead.
// UDS_SETBUDDYINT writes the position into that edit, and UDS_NOTHOUSANDS keeps separators out of
// the number.
constexpr DWORD kSpin =
    kShown | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
constexpr int kClose = static_cast<int>(VKT_ID_CLOSEBUTTON);

// One check box per status nibble from 0x8 to 0xF, in rising order and 12 units apart: the first
// is at y 7, the eighth at 7 + 7 * 12 = 91. It ends at 101, which leaves the 7 unit margin in a
// height of 108, so another row needs a taller window.
void RegisterFilter() {
    DialogTemplate filter;
    filter.id = kIddFilterMidiEvents;
    filter.style = kPopup;
    filter.caption = "Veltrino - Filter MIDI events";
    filter.cx = 184;
    filter.cy = 108;
    // BS_AUTOCHECKBOX makes a box change its own mark when clicked, so a handler needs only to
    // read the new state.
    constexpr DWORD kCheck = kShown | WS_TABSTOP | BS_AUTOCHECKBOX;
    filter.items = {
        {WC_BUTTON, kIdcFilterNoteOff, "0x8? Note off", kCheck, 7, 7, 110, 10},
        {WC_BUTTON, kIdcFilterNoteOn, "0x9? Note on", kCheck, 7, 19, 110, 10},
        {WC_BUTTON, kIdcFilterKeyAftertouch, "0xA? Key aftertouch", kCheck, 7, 31, 110, 10},
        {WC_BUTTON, kIdcFilterControlChange, "0xB? Control change", kCheck, 7, 43, 110, 10},
        {WC_BUTTON, kIdcFilterProgramChange, "0xC? Program change", kCheck, 7, 55, 110, 10},
        {WC_BUTTON, kIdcFilterChannelAftertouch, "0xD? Channel aftertouch", kCheck, 7, 67, 110, 10},
        {WC_BUTTON, kIdcFilterPitchBend, "0xE? Pitch bend", kCheck, 7, 79, 110, 10},
        {WC_BUTTON, kIdcFilterSysexEvent, "0xF? Sysex event", kCheck, 7, 91, 110, 10},
        {WC_BUTTON, kClose, "Close", kShown | WS_TABSTOP | BS_DEFPUSHBUTTON, 127, 7, 50, 14},
    };
    RegisterDialogTemplate(filter);
}

// The left column picks the kind of event, the middle one takes its numbers and the strip along
// the foot has room for a result. The two data labels have ids, unlike the channel's label, so
// their text can be changed at run time; the ranges in the texts are only words, and the template
// sets no limits on the spinners.
void RegisterGenerator() {
    DialogTemplate generator;
    generator.id = kIddMidiEvent;
    generator.style = kPopup;
    generator.caption = "Veltrino - Generate MIDI events";
    generator.cx = 237;
    generator.cy = 134;
    constexpr DWORD kRadio = kShown | BS_AUTORADIOBUTTON;
    // WS_GROUP on "Note off" opens the radio group and WS_GROUP on the channel edit ends it. The
    // eight buttons must stay between the two, or BS_AUTORADIOBUTTON no longer clears the others
    // when one is chosen. OK is the default button here, so Enter presses it and not Close.
    generator.items = {
        {WC_BUTTON, kIdcMidiEventNoteOff, "Note off", kRadio | WS_GROUP | WS_TABSTOP, 7, 7, 80, 10},
        {WC_BUTTON, kIdcMidiEventNoteOn, "Note on", kRadio, 7, 19, 80, 10},
        {WC_BUTTON, kIdcMidiEventKeyAftertouch, "Key aftertouch", kRadio, 7, 31, 80, 10},
        {WC_BUTTON, kIdcMidiEventControlChange, "Control change", kRadio, 7, 43, 80, 10},
        {WC_BUTTON, kIdcMidiEventProgramChange, "Program change", kRadio, 7, 55, 80, 10},
        {WC_BUTTON, kIdcMidiEventChannelAftertouch, "Channel aftertouch", kRadio, 7, 67, 80, 10},
        {WC_BUTTON, kIdcMidiEventPitchBend, "Pitch bend", kRadio, 7, 79, 80, 10},
        {WC_BUTTON, kIdcMidiEventSysexEvent, "Sysex event", kRadio, 7, 91, 80, 10},
        {WC_STATIC, -1, "Channel (1-16)", kShown | SS_LEFT, 100, 7, 70, 8},
        {WC_EDIT, kIdcMidiEventChannel, "", kEdit | WS_GROUP, 100, 17, 50, 14},
        {UPDOWN_CLASS, kIdcMidiEventChannelSpin, "", kSpin, 150, 17, 11, 14},
        {WC_STATIC, kIdcMidiEventData1Label, "Note (0-127)", kShown | SS_LEFT, 100, 37, 75, 8},
        {WC_EDIT, kIdcMidiEventData1, "", kEdit, 100, 47, 50, 14},
        {UPDOWN_CLASS, kIdcMidiEventData1Spin, "", kSpin, 150, 47, 11, 14},
        {WC_STATIC, kIdcMidiEventData2Label, "Velocity (0-127)", kShown | SS_LEFT, 100, 67, 75, 8},
        {WC_EDIT, kIdcMidiEventData2, "", kEdit, 100, 77, 50, 14},
        {UPDOWN_CLASS, kIdcMidiEventData2Spin, "", kSpin, 150, 77, 11, 14},
        {WC_BUTTON, IDOK, "OK", kShown | WS_TABSTOP | BS_DEFPUSHBUTTON, 180, 7, 50, 14},
        {WC_BUTTON, kClose, "Close", kShown | WS_TABSTOP, 180, 24, 50, 14},
        {WC_STATIC, kIdcMidiEventResult, "", kShown | SS_LEFT | WS_BORDER, 7, 108, 223, 19},
    };
    RegisterDialogTemplate(generator);
}

void RegisterMonitor() {
    DialogTemplate monitor;
    monitor.id = kIddMidiEventOutputBuffer;
    // WS_THICKFRAME adds a sizing border, which the other three windows lack.
    monitor.style = kPopup | WS_THICKFRAME;
    monitor.caption = "Veltrino - Midi output buffer";
    monitor.cx = 250;
    monitor.cy = 88;
    constexpr DWORD kSlider = kShown | WS_TABSTOP | TBS_HORZ | TBS_BOTH | TBS_NOTICKS;
    // Three rows 20 units apart, each with a caption, a slider and a read-only number. The last
    // item lacks WS_VISIBLE and so never shows by itself; it only carries an id and a rectangle
    // that code can look up.
    monitor.items = {
        {WC_STATIC, -1, "# events", kShown | SS_LEFT, 7, 10, 32, 8},
        {TRACKBAR_CLASS, kIdcOutBufferEvents, "", kSlider, 40, 7, 156, 15},
        {WC_EDIT, kIdcOutBufferUnderflows, "", kReadOnly, 200, 7, 43, 14},
        {WC_STATIC, -1, "head", kShown | SS_LEFT, 7, 30, 32, 8},
        {TRACKBAR_CLASS, kIdcOutBufferHead, "", kSlider, 40, 27, 156, 15},
        {WC_EDIT, kIdcOutBufferTaken, "", kReadOnly, 200, 27, 43, 14},
        {WC_STATIC, -1, "tail", kShown | SS_LEFT, 7, 50, 32, 8},
        {TRACKBAR_CLASS, kIdcOutBufferTail, "", kSlider, 40, 47, 156, 15},
        {WC_EDIT, kIdcOutBufferPut, "", kReadOnly, 200, 47, 43, 14},
        {WC_BUTTON, kClose, "Close", kShown | WS_TABSTOP | BS_DEFPUSHBUTTON, 193, 67, 50, 14},
        {WC_STATIC, kIdcOutBufferMinimumSizeMark, "", WS_CHILD, 175, 67, 16, 16},
    };
    RegisterDialogTemplate(monitor);
}

void RegisterMessages() {
    DialogTemplate messages;
    messages.id = kIddMessages;
    messages.style = kPopup;
    messages.caption = "Veltrino - Messages";
    messages.cx = 204;
    messages.cy = 62;
    // The rows are 17 units apart, and each caption sits 3 units below the top of its field (10
    // against 7) so that the two texts line up.
    messages.items = {
        {WC_EDIT, kIdcMessagesSent, "", kReadOnly, 7, 7, 50, 14},
        {WC_STATIC, -1, "messages sent", kShown | SS_LEFT, 61, 10, 80, 8},
        {WC_EDIT, kIdcMessagesReceived, "", kReadOnly, 7, 24, 50, 14},
        {WC_STATIC, -1, "messages received", kShown | SS_LEFT, 61, 27, 80, 8},
        {WC_EDIT, kIdcMessagesInTransit, "", kReadOnly, 7, 41, 50, 14},
        {WC_STATIC, -1, "messages in transit or lost", kShown | SS_LEFT, 61, 44, 90, 8},
        {WC_BUTTON, kIdcMessagesReset, "Reset", kShown | WS_TABSTOP, 147, 7, 50, 14},
        {WC_BUTTON, kClose, "Close", kShown | WS_TABSTOP | BS_DEFPUSHBUTTON, 147, 24, 50, 14},
    };
    RegisterDialogTemplate(messages);
}

} // namespace

// The builders above are local to this file, so a new one takes effect only once it is called from
// here.
void VKTRegisterMidiEventToolDialogTemplates() {
    RegisterFilter();
    RegisterGenerator();
    RegisterMonitor();
    RegisterMessages();
}
