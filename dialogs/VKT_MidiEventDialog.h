// "Generate MIDI events": the user composes one channel message (kind, channel 1 to 16, one or two
// data values 0 to 127) and OK sends it at once to every open output device; the window shows its
// description and stays open. Any number of windows may exist, none with an owner; each keeps the
// selected devices open for playing while it lives and deletes itself when closed. "Sysex event"
// sends nothing: its status byte would be a sysex start without a body, or a system message
// (channel 16 gives 0xFF, System Reset). GUI thread only.
#pragma once

#include "dialogs/VKT_MidiEventDialog_ControlValues.h"
#include "foundation/VKT_GenericModelessDialog.h"
#include "playback/MidiInOut.h"

#include "platform/windows/Edit.h"
#include "platform/windows/SpinButtonCtrl.h"
#include "platform/windows/Static.h"

class VKT_MidiEventDialog : public VKT_GenericModelessDialog {
public:
    // A new generator window, without owner slot or parent.
    static void VKT_Open();
    // The generator windows that exist, oldest first.
    static int VKT_GetNWindows();
    static VKT_MidiEventDialog* VKT_GetWindow(int n);
    // At the program's end: every generator window still open is destroyed, and with it its hold
    // on the devices.
    static void VKT_DestroyAll();
    // 1236 .. 1243 give 0x80 .. 0xF0; any other id fails the check.
    static int VKT_ButtonId2StatusByte(int ButtonId);

    VKT_MidiEventDialog(VKT_GenericModelessDialog** ppOwnerSlot, plat::Wnd* pParent);
    ~VKT_MidiEventDialog() override;

    // The data labels' texts for the status ("" hides the value's edit and spin).
    void VKT_AdjustLabels(int StatusByte);
    const VKT_MidiEventDialog_ControlValues& VKT_GetControlValues() const { return vControlValues; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange* pDX) override;
    // Send.
    void OnOK() override;
    void OnRadioNoteOff();
    void OnRadioNoteOn();
    void OnRadioKeyAftertouch();
    void OnRadioControlChange();
    void OnRadioProgramChange();
    void OnRadioChannelAftertouch();
    void OnRadioPitchBend();
    void OnRadioSysexEvent();

private:
    plat::Static vResult;
    plat::Static vFirstLabel;
    plat::Static vSecondLabel;
    plat::SpinButtonCtrl vFirstSpin;
    plat::SpinButtonCtrl vSecondSpin;
    plat::SpinButtonCtrl vChannelSpin;
    plat::Wnd vNoteOnRadio;
    int ChannelN = 0;
    int FirstDataValue = 0;
    int SecondDataValue = 0;
    plat::Edit vFirstEdit;
    plat::Edit vSecondEdit;
    VKT_MidiEventDialog_ControlValues vControlValues;
    VKT_UserOf_MidiInOut vVKT_UserOf_MidiInOut;
};
