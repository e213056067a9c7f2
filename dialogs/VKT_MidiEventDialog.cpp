/*
 * Composes a MIDI short message from the dialog's fields and sends it. A click on a radio button
 * only changes the labels and visible fields, through VKT_AdjustLabels; OnOK reads the fields,
 * turns the checked button into a status byte, packs the message, shows its description and sends
 * it. Each window is in the list behind Windows() from its constructor to its destructor, and the
 * static functions find, count and delete windows through that list.
 */
#include "dialogs/VKT_MidiEventDialog.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTDialogIds_Diagnostics.h"

#include "platform/windows/DataExchange.h"
#include "platform/windows/WindowStyles.h"

#include <algorithm>
#include <vector>

namespace {

// Every generator window, so that the program's end can close those still open.
std::vector<VKT_MidiEventDialog*>& Windows() {
    // Built on the first call, so the list is ready whenever the first window enters itself.
    static std::vector<VKT_MidiEventDialog*> windows;
    return windows;
}

constexpr int kStatusSysex = 0xF0;

struct Labels {
    int StatusByte;
    const char* First;
    const char* Second;
};

// Program change and channel aftertouch carry a single data byte, hence the empty second text.
// Pitch bend splits a 14-bit value into two 7-bit halves: the centre, 8192, is LSB 0 and MSB 64.
constexpr Labels kLabels[] = {
    {0x80, "Note (0-127)", "Velocity (0-127)"},
    {0x90, "Note (0-127)", "Velocity (0-127)"},
    {0xA0, "Note (0-127)", "Pressure (0-127)"},
    {0xB0, "Controller (0-127)", "Value (0-127)"},
    {0xC0, "Program (0-127)", ""},
    {0xD0, "Pressure (0-127)", ""},
    {0xE0, "LSB (0-127)", "MSB (0-127)"},
    {0xF0, "", ""},
};

} // namespace

void VKT_MidiEventDialog::VKT_Open() {
    VKT_ROUTINE_INFO_STATIC();
    // The pointer needs no keeping here: the constructor enters the window in the list, where it
    // can be found and deleted.
    new VKT_MidiEventDialog(nullptr, nullptr);
}

int VKT_MidiEventDialog::VKT_GetNWindows() {
    VKT_ROUTINE_INFO_STATIC();
    return static_cast<int>(Windows().size());
}

VKT_MidiEventDialog* VKT_MidiEventDialog::VKT_GetWindow(int n) {
    VKT_ROUTINE_INFO_STATIC();
    // An index holds only until a window closes: with three open, closing number 0 turns number 1
    // into number 0. An index out of range gives null.
    return n >= 0 && n < VKT_GetNWindows() ? Windows()[static_cast<std::size_t>(n)] : nullptr;
}

void VKT_MidiEventDialog::VKT_DestroyAll() {
    VKT_ROUTINE_INFO_STATIC();
    // The destructor takes the window out of the list, which is what ends this loop. An iterator
    // kept across the delete would become invalid.
    while (!Windows().empty()) {
        delete Windows().back();
    }
}

int VKT_MidiEventDialog::VKT_ButtonId2StatusByte(int ButtonId) {
    VKT_ROUTINE_INFO_STATIC();
    vktcheck(ButtonId >= kIdcMidiEventNoteOff && ButtonId <= kIdcMidiEventSysexEvent);
    // Relies on the eight button ids being consecutive and in the order of the status bytes: 1239
    // is 3 past the first and gives 0x80 + 0x30 = 0xB0.
    return 0x80 + 0x10 * (ButtonId - kIdcMidiEventNoteOff);
}

VKT_MidiEventDialog::VKT_MidiEventDialog(VKT_GenericModelessDialog** ppOwnerSlot, plat::Wnd* pParent)
    : VKT_GenericModelessDialog(ppOwnerSlot, kIddMidiEvent, pParent) {
    VKT_ROUTINE_INFO();
    Windows().push_back(this);
    // The handlers are in place before Create, so no click can arrive without one.
    OnCommandId(kIdcMidiEventNoteOff, [this] { OnRadioNoteOff(); });
    OnCommandId(kIdcMidiEventNoteOn, [this] { OnRadioNoteOn(); });
    OnCommandId(kIdcMidiEventKeyAftertouch, [this] { OnRadioKeyAftertouch(); });
    OnCommandId(kIdcMidiEventControlChange, [this] { OnRadioControlChange(); });
    OnCommandId(kIdcMidiEventProgramChange, [this] { OnRadioProgramChange(); });
    OnCommandId(kIdcMidiEventChannelAftertouch, [this] { OnRadioChannelAftertouch(); });
    OnCommandId(kIdcMidiEventPitchBend, [this] { OnRadioPitchBend(); });
    OnCommandId(kIdcMidiEventSysexEvent, [this] { OnRadioSysexEvent(); });
    vktcheck(Create(kIddMidiEvent, pParent));
    ShowWindow(plat::SW_SHOW);
}

VKT_MidiEventDialog::~VKT_MidiEventDialog() {
    VKT_ROUTINE_INFO();
    std::vector<VKT_MidiEventDialog*>& windows = Windows();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
}

void VKT_MidiEventDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::DoDataExchange(pDX);
    plat::DDX_Control(pDX, kIdcMidiEventResult, vResult);
    plat::DDX_Control(pDX, kIdcMidiEventData1Label, vFirstLabel);
    plat::DDX_Control(pDX, kIdcMidiEventData2Label, vSecondLabel);
    plat::DDX_Control(pDX, kIdcMidiEventData1Spin, vFirstSpin);
    plat::DDX_Control(pDX, kIdcMidiEventData2Spin, vSecondSpin);
    plat::DDX_Control(pDX, kIdcMidiEventChannelSpin, vChannelSpin);
    plat::DDX_Control(pDX, kIdcMidiEventNoteOn, vNoteOnRadio);
    plat::DDX_Text(pDX, kIdcMidiEventChannel, ChannelN);
    // Each range check follows the exchange of its own field; placed before it, the check would
    // test the value from the previous exchange. The second value is read and checked even while
    // its edit is hidden.
    plat::DDV_MinMaxInt(pDX, ChannelN, 1, 16);
    plat::DDX_Text(pDX, kIdcMidiEventData1, FirstDataValue);
    plat::DDV_MinMaxInt(pDX, FirstDataValue, 0, 127);
    plat::DDX_Text(pDX, kIdcMidiEventData2, SecondDataValue);
    plat::DDV_MinMaxInt(pDX, SecondDataValue, 0, 127);
    plat::DDX_Control(pDX, kIdcMidiEventData1, vFirstEdit);
    plat::DDX_Control(pDX, kIdcMidiEventData2, vSecondEdit);
}

bool VKT_MidiEventDialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::OnInitDialog();
    vChannelSpin.SetRange32(1, 16);
    vFirstSpin.SetRange32(0, 127);
    vSecondSpin.SetRange32(0, 127);
    // Note on is checked to match the status byte 0x90 that vControlValues starts with.
    CheckRadioButton(kIdcMidiEventNoteOff, kIdcMidiEventSysexEvent, kIdcMidiEventNoteOn);
    // The exchanged members start at 0, which is no valid channel, so the starting values are
    // copied in before the edits are filled.
    ChannelN = vControlValues.ChannelN;
    FirstDataValue = vControlValues.FirstDataValue;
    SecondDataValue = vControlValues.SecondDataValue;
    UpdateData(false);
    return true;
}

void VKT_MidiEventDialog::VKT_AdjustLabels(int StatusByte) {
    VKT_ROUTINE_INFO();
    const Labels* pLabels = nullptr;
    for (const Labels& l : kLabels) {
        if (l.StatusByte == StatusByte) {
            pLabels = &l;
        }
    }
    // The status must come without a channel: 0x90 has a row, 0x91 has none and fails the check.
    vktcheck(pLabels != nullptr);
    // An empty text hides the edit and the spin; the label itself stays but shows nothing.
    const auto Apply = [](plat::Static& label, plat::Edit& edit, plat::SpinButtonCtrl& spin,
                          const char* text) {
        const int show = text[0] != '\0' ? plat::SW_SHOW : plat::SW_HIDE;
        edit.ShowWindow(show);
        spin.ShowWindow(show);
        label.SetWindowText(text);
    };
    Apply(vFirstLabel, vFirstEdit, vFirstSpin, pLabels->First);
    Apply(vSecondLabel, vSecondEdit, vSecondSpin, pLabels->Second);
}

void VKT_MidiEventDialog::OnOK() {
    VKT_ROUTINE_INFO();
    // When a field can't be read or is out of range, nothing is sent, and the values and
    // description of the last message stay.
    if (!UpdateData(true)) {
        return;
    }
    const int ButtonId = GetCheckedRadioButton(kIdcMidiEventNoteOff, kIdcMidiEventSysexEvent);
    vktcheck(ButtonId != 0);
    const int StatusByte = VKT_ButtonId2StatusByte(ButtonId);
    // A status byte of 0xF0 and up is no channel message: nothing is sent, and the last message
    // sent stays shown.
    if (StatusByte == kStatusSysex) {
        return;
    }
    // Stored only on the way to sending, so VKT_GetControlValues never returns input that was
    // merely typed.
    vControlValues.StatusByte = StatusByte;
    vControlValues.ChannelN = ChannelN;
    vControlValues.FirstDataValue = FirstDataValue;
    vControlValues.SecondDataValue = SecondDataValue;
    // Channels count from 1 for the user and from 0 in the message. Note on, channel 1, note 64,
    // velocity 64 gives 0x404090; channel 10 would turn the 0x90 into 0x99. With at most 15 added,
    // the channel can't spill into the message kind.
    const plat::DWORD Message = static_cast<plat::DWORD>(StatusByte + ChannelN - 1) |
                                static_cast<plat::DWORD>(FirstDataValue) << 8 |
                                static_cast<plat::DWORD>(SecondDataValue) << 16;
    vResult.SetWindowText(VKT_MidiInOut::VKT_DescribeMidiShortMsg(Message).c_str());
    VKT_MidiInOut::VKTSendShortMsgToMidiOutDevices(Message);
}

// The status given here and in the other radio handlers must equal what VKT_ButtonId2StatusByte
// makes of the same button, or the labels would describe another message than OnOK sends.
void VKT_MidiEventDialog::OnRadioNoteOff() {
    VKT_ROUTINE_INFO();
    VKT_AdjustLabels(0x80);
}

void VKT_MidiEventDialog::OnRadioNoteOn() {
    VKT_ROUTINE_INFO();
    VKT_AdjustLabels(0x90);
}

void VKT_MidiEventDialog::OnRadioKeyAftertouch() {
    VKT_ROUTINE_INFO();
    VKT_AdjustLabels(0xA0);
}

void VKT_MidiEventDialog::OnRadioControlChange() {
    VKT_ROUTINE_INFO();
    VKT_AdjustLabels(0xB0);
}

void VKT_MidiEventDialog::OnRadioProgramChange() {
    VKT_ROUTINE_INFO();
    VKT_AdjustLabels(0xC0);
}

void VKT_MidiEventDialog::OnRadioChannelAftertouch() {
    VKT_ROUTINE_INFO();
    VKT_AdjustLabels(0xD0);
}

void VKT_MidiEventDialog::OnRadioPitchBend() {
    VKT_ROUTINE_INFO();
    VKT_AdjustLabels(0xE0);
}

// Both texts of this row are empty, so both data fields disappear.
void VKT_MidiEventDialog::OnRadioSysexEvent() {
    VKT_ROUTINE_INFO();
    VKT_AdjustLabels(kStatusSysex);
}
