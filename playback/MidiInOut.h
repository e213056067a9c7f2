// The program's gateway to the MIDI output devices: numbering, the user's selection (saved in the
// settings), opening while something plays, the sends, all notes off and the device volume.
//
// Device numbers: 0 is the MIDI Mapper, 1 to N the system's devices 0 to N-1 (N at most 19).
// Threads: everything runs on the GUI thread except the sends (VKTSendShortMsgToMidiOutDevices,
// VKTSendLongMsgToMidiOutDevices, VKTSendChannelVolumeToMidiOutDevices, VKT_SetSysexVolume), which
// the timer thread also calls; they take no lock and read each device's handle once. Closing a
// device unpublishes its handle before the platform closes it, so a send racing with a close
// fails harmlessly and never reaches a closed device.
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/sound/MidiOut.h"

#include <vector>

namespace plat {
class Menu;
}

// At most this many system devices are used; with the mapper that makes every per-device table's size.
inline constexpr int VKT_MAX_MIDIOUT_SYSTEM_DEVICES = 19;
inline constexpr int VKT_MAX_MIDIOUT_DEVICES = VKT_MAX_MIDIOUT_SYSTEM_DEVICES + 1;
// A device volume runs from 0 to this; larger values count as this.
inline constexpr plat::UINT VKTMIDIOUTDEVICE_VOLUME_MAX = 0x7FFF;

// The application's services that the devices call; each is optional (absent: nothing happens, and
// no volume is known). Set by the application at start-up; GUI thread.
struct VKT_MidiInOutAppServices {
    void (*MidiOutDevicesSelectionChanged)() = nullptr;
    bool (*GetVolumeForMidiOutDeviceNFromVolumesDialog)(plat::UINT deviceN, plat::WORD* volume) = nullptr;
    void (*SetInstrumentForChannel)(int channelN, int programN) = nullptr; // channel 0-15, program 0-127
};

// The outcome of opening one selected device for playing.
struct VKTMidiOutOpenResult {
    int DeviceN = 0;
    plat::MMRESULT Result = plat::MMSYSERR_NOERROR;
    plat::String Name;      // empty when the capabilities cannot be read
    plat::String ErrorText; // the system's text for Result, with its reason
};

class VKT_MidiInOut {
public:
    virtual ~VKT_MidiInOut();

    using IterateRoutine = void (*)(void* data, int deviceN, const plat::MIDIOUTCAPS& caps);

    // Start-up: stores the main window, counts the devices and reads the saved selection. Opens nothing.
    static void init(plat::HWND mainWindow);
    static void SetAppServices(const VKT_MidiInOutAppServices& services);

    static int VKTCountMidiOutDevices();
    static int GetNMidiOutDevices();
    static plat::String GetMidiOutDeviceName(int n);
    static bool IsMidiOutDeviceSelectedForUse(int n);
    static bool VKT_AreSelectedMidiOutDevicesOpenForPlaying();
    static bool IsMidiOutDeviceOpen(int n);
    static int IterateMidiOutDevices(IterateRoutine routine, void* data);

    static void ToggleMidiOutDeviceSelectedForUse(int n);
    static void SetMidiOutDeviceSelectedForUse(int n, bool Selected);
    static void SelectSingleMidiOutDevice(int n);
    static void SelectAllMidiOutDevices();
    static void DeselectAllMidiOutDevices();

    // True when the device opened. A failure shows "Midi Output Device #%i %s\nError - %s" when ShowError.
    static bool OpenMidiOutDevice(int n, bool SetVolume, bool ShowError);
    static void CloseMidiOutDevice(int n);
    // Resets and closes every open device.
    static void CloseMidiOutDevicesAll();
    static void OpenSelectedMidiOutDevicesForPlaying();
    static void CloseAllMidiOutDevicesForPlaying();
    // Each selected device's outcome at the latest OpenSelectedMidiOutDevicesForPlaying, in device order.
    static std::vector<VKTMidiOutOpenResult> GetLastOpenForPlayingResults();

    // Sends: the message goes to every open device in device order. Any thread.
    static void VKTSendShortMsgToMidiOutDevices(plat::DWORD message);
    // bytes: the message after its F0 (at most 64 bytes; a longer one is not sent).
    static void VKTSendLongMsgToMidiOutDevices(const unsigned char* bytes, int length);
    static void SendProgramChangeToMidiOutDevices(int ChannelN, int ProgramN);
    static void SetAllChannelsToInstrument(int InstrumentN);
    static void VKTSendChannelVolumeToMidiOutDevices(int ChannelN, int Volume);
    static void VKT_SetSysexVolume(int SysexVolumeSetting);
    // Controllers 123, 120, 0, 32 and 121 with value 0 on channels 0 to 15, then a reset, on every
    // open device; needs no play.
    static void VKTStopAllNotes();

    static void SetMidiOutDeviceVolume(int n, plat::UINT volume, bool ShowError);
    static plat::DWORD VKTMIDIOUTDEVICE_VOLUME2VKTMIDIOUTDEVICE_VOLUMELEFTANDRIGHT(plat::UINT volume);

    // The "Output Devices" popup's device items: everything from position 7 on is deleted, then
    // each device whose capabilities can be read is inserted at 7 + n with command 10 + n and its
    // name, checked while it is selected. GUI thread.
    static void VKTPutMidiOutDevicesInMenu(plat::Menu* pMenu);

    static void VKTRecordSettingOfMidiOutDevice(int n, bool IsOpen);
    static bool VKTGetSetting_MidiOutDeviceNIsOpen(int n);
    // The result of the latest device call.
    static plat::MMRESULT VKTGetLastResult();

    // Appends the text of a short message (status in bits 0-7, data bytes in 8-15 and 16-23) to
    // `buffer`: "(Note On ch(1b)  1)  0x3C 0x40(vel.  64) C4 " and the like. Every control change
    // shows its value byte. Any thread that owns the buffer.
    static void VKT_FormatMidiShortMsg(plat::DWORD message, plat::String* buffer);
    static plat::String VKT_DescribeMidiShortMsg(plat::DWORD message);

    // The application's exit: writes each "%i_IsOpen" whose value changed since start-up, then
    // resets and closes every open device.
    static void VKTExitMidiOutDevices();
};

// A device user: the first one opens the selected devices for playing, the last one closes them.
// GUI thread.
class VKT_UserOf_MidiInOut {
public:
    VKT_UserOf_MidiInOut();
    virtual ~VKT_UserOf_MidiInOut();
    VKT_UserOf_MidiInOut(const VKT_UserOf_MidiInOut&) = delete;
    VKT_UserOf_MidiInOut& operator=(const VKT_UserOf_MidiInOut&) = delete;
    static int GetUserCount();
};
