// "Select Output Device...": a small modal dialog that offers every MIDI output device whose
// capabilities can be read in a drop-down list, in device order (device 0 is the mapper), each
// entry keeping its device number. The caller's int is the initial choice (-1 for none) and takes
// the chosen device on OK (-1 when no entry is chosen); Cancel and Escape leave it alone. It
// selects nothing itself: the caller does. GUI thread only.
#pragma once

#include "platform/sound/MidiOut.h"
#include "platform/windows/ComboBox.h"
#include "platform/windows/Dialog.h"

class VKTMidiOutputDevicesDialog : public plat::Dialog {
public:
    // pChosen must outlive DoModal.
    explicit VKTMidiOutputDevicesDialog(int* pChosen, plat::Wnd* pParent = nullptr);

    // The callback given to VKT_MidiInOut::IterateMidiOutDevices; p is the dialog.
    static void staticAddMidiOutDevice(void* p, int i, const plat::MIDIOUTCAPS& AMidiOutCaps);
    // Adds the device's name at the end of the list, remembering device number i for it.
    void AddMidiOutDevice(int i, const plat::MIDIOUTCAPS& AMidiOutCaps);

    plat::ComboBox* VKTGetList() { return &VKTList; }

protected:
    void DoDataExchange(plat::DataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    plat::ComboBox VKTList;
    int* pVKTChosen;
};
