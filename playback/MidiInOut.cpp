/*
 * Turns the program's MIDI output requests into platform midiOut calls, working from two tables
 * indexed by device number: the user's selection and the open handles. init counts the devices and
 * loads the selection from the settings, so it has to run before the other calls mean anything.
 * The first VKT_UserOf_MidiInOut then opens the selected devices, and the last one to go closes
 * them. Sends walk the handle table and skip null entries without looking at the selection, which
 * is why a selection change during play must also open or close the device. Open, close, send and
 * volume calls leave their result in one shared variable.
 */
#include "playback/MidiInOut.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKTWarning.h"
#include "midi/MidiConstants.h"
#include "platform/core/Profile.h"

#include <algorithm>
#include <array>
#include <atomic>

namespace {

constexpr const char* kSection = "MidiOutDevices";
constexpr int kChannels = 16;
// The longest sysex body after F0 that is sent; the buffer holds F0 and these bytes.
constexpr int kMaxLongMsgBytes = 64;
// All notes off, all sound off, bank select (coarse 0, fine 32) to 0, reset all controllers.
constexpr int kBankSelect = 0;
constexpr int kBankSelectFine = 32;
constexpr int kAllNotesOffControllers[] = {kControllerAllNotesOff, kControllerAllSoundOff, kBankSelect,
                                           kBankSelectFine, kControllerResetAllControllers};

plat::HWND g_mainWindow = plat::NullHWND;
plat::UINT MidiOutNumDevs = 0;
// The mapper counts as a device, so this is 1 even before init has counted the system's devices.
int g_deviceCount = 1;
// Published to the timer thread: written on the GUI thread only, read once per send.
std::array<std::atomic<plat::HMIDIOUT>, VKT_MAX_MIDIOUT_DEVICES> hMidiOut{};
// The user's choice, independent of whether the device is open: a device that fails to open stays
// selected.
std::array<bool, VKT_MAX_MIDIOUT_DEVICES> g_selected{};
// The selection as last read from or written to the settings; VKTExitMidiOutDevices compares
// against it to find what changed.
std::array<bool, VKT_MAX_MIDIOUT_DEVICES> g_selectedAtStart{};
// Says that a playing period is on, not that a device is open: it is raised before the first open
// is tried and stays up if they fail.
std::atomic<bool> AreSelectedMidiOutDeviceOpenForPlaying{false};
// Atomic because the timer thread's sends store here too. Relaxed order is enough, since no other
// data is published through it.
std::atomic<plat::UINT> g_lastResult{plat::MMSYSERR_NOERROR};
int g_userCount = 0;
std::vector<VKTMidiOutOpenResult> g_lastOpenResults;
VKT_MidiInOutAppServices g_services;

// The one object; its state is the file's.
VKT_MidiInOut g_theMidiInOut;

// Device 0 maps to the mapper and the others shift down by one: device 3 is the system's device 2.
plat::UINT SystemId(int n) {
    return n == 0 ? plat::MIDI_MAPPER : static_cast<plat::UINT>(n - 1);
}

// Tests against the devices counted now, which is tighter than the table size that the plain
// queries and CloseMidiOutDevice accept.
void CheckDeviceN(int n) {
    vktcheck(n >= 0 && n < g_deviceCount);
}

// A later success replaces an earlier failure, so a caller that wants the reason must read it
// before the next device call.
void Store(plat::MMRESULT result) {
    g_lastResult.store(result, std::memory_order_relaxed);
}

void TellApplication() {
    if (g_services.MidiOutDevicesSelectionChanged != nullptr) {
        g_services.MidiOutDevicesSelectionChanged();
    }
}

} // namespace

VKT_MidiInOut::~VKT_MidiInOut() {
    VKT_ROUTINE_INFO();
}

// Must not run while a device user exists, because it closes the handles and lowers the playing
// flag under that user.
void VKT_MidiInOut::init(plat::HWND mainWindow) {
    VKT_ROUTINE_INFO_STATIC();
    vktcheck(g_userCount == 0);
    CloseMidiOutDevicesAll();
    g_mainWindow = mainWindow;
    VKTCountMidiOutDevices();
    for (int n = 0; n < VKT_MAX_MIDIOUT_DEVICES; ++n) {
        // A device that is not present counts as unselected in both tables, so exit sees no
        // difference and its saved choice survives until the device is back.
        g_selected[n] = n < g_deviceCount && VKTGetSetting_MidiOutDeviceNIsOpen(n);
        g_selectedAtStart[n] = g_selected[n];
    }
    AreSelectedMidiOutDeviceOpenForPlaying.store(false, std::memory_order_release);
    g_lastOpenResults.clear();
}

void VKT_MidiInOut::SetAppServices(const VKT_MidiInOutAppServices& services) {
    VKT_ROUTINE_INFO_STATIC();
    g_services = services;
}

int VKT_MidiInOut::VKTCountMidiOutDevices() {
    VKT_ROUTINE_INFO_STATIC();
    MidiOutNumDevs = plat::midiOutGetNumDevs();
    if (MidiOutNumDevs > static_cast<plat::UINT>(VKT_MAX_MIDIOUT_SYSTEM_DEVICES)) {
        VKT_Warning("%d MIDI output devices were found.\nOnly the first %d may be used.",
                    static_cast<int>(MidiOutNumDevs), VKT_MAX_MIDIOUT_SYSTEM_DEVICES);
        // With 25 devices found this becomes 19 and the count below 20, exactly the table size, so
        // a number below g_deviceCount is a valid index.
        MidiOutNumDevs = VKT_MAX_MIDIOUT_SYSTEM_DEVICES;
    }
    g_deviceCount = static_cast<int>(MidiOutNumDevs) + 1;
    return g_deviceCount;
}

int VKT_MidiInOut::GetNMidiOutDevices() {
    VKT_ROUTINE_INFO_STATIC();
    return g_deviceCount;
}

// Leaves g_lastResult alone, so a name can be looked up after a failed open without losing that
// result.
plat::String VKT_MidiInOut::GetMidiOutDeviceName(int n) {
    VKT_ROUTINE_INFO_STATIC();
    CheckDeviceN(n);
    plat::MIDIOUTCAPS caps;
    const plat::MMRESULT result = plat::midiOutGetDevCaps(SystemId(n), &caps);
    return result == plat::MMSYSERR_NOERROR ? caps.szPname : plat::String();
}

bool VKT_MidiInOut::IsMidiOutDeviceSelectedForUse(int n) {
    VKT_ROUTINE_INFO_STATIC();
    vktcheck(n >= 0 && n < VKT_MAX_MIDIOUT_DEVICES);
    return g_selected[n];
}

bool VKT_MidiInOut::VKT_AreSelectedMidiOutDevicesOpenForPlaying() {
    VKT_ROUTINE_INFO_STATIC();
    return AreSelectedMidiOutDeviceOpenForPlaying.load(std::memory_order_acquire);
}

bool VKT_MidiInOut::IsMidiOutDeviceOpen(int n) {
    VKT_ROUTINE_INFO_STATIC();
    vktcheck(n >= 0 && n < VKT_MAX_MIDIOUT_DEVICES);
    return hMidiOut[n].load(std::memory_order_acquire) != plat::NullHMIDIOUT;
}

// A device whose capabilities cannot be read is skipped, but the later ones keep their numbers, so
// the routine may see gaps. The return value counts the skipped devices too.
int VKT_MidiInOut::IterateMidiOutDevices(IterateRoutine routine, void* data) {
    VKT_ROUTINE_INFO_STATIC();
    for (int n = 0; n < g_deviceCount; ++n) {
        plat::MIDIOUTCAPS caps;
        if (plat::midiOutGetDevCaps(SystemId(n), &caps) == plat::MMSYSERR_NOERROR) {
            routine(data, n, caps);
        }
    }
    return g_deviceCount;
}

// During play a deselected device is closed before its flag changes, and a newly selected one is
// opened after the application has been told. The callback therefore sees the new selection while
// the added device is still closed.
void VKT_MidiInOut::ToggleMidiOutDeviceSelectedForUse(int n) {
    VKT_ROUTINE_INFO_STATIC();
    CheckDeviceN(n);
    const bool playing = VKT_AreSelectedMidiOutDevicesOpenForPlaying();
    if (playing && g_selected[n]) {
        CloseMidiOutDevice(n);
    }
    g_selected[n] = !g_selected[n];
    TellApplication();
    if (playing && g_selected[n]) {
        OpenMidiOutDevice(n, true, true);
    }
}

void VKT_MidiInOut::SetMidiOutDeviceSelectedForUse(int n, bool Selected) {
    VKT_ROUTINE_INFO_STATIC();
    CheckDeviceN(n);
    // Setting the value it already has does nothing: no callback, and no close or reopen that
    // would cut sounding notes.
    if (g_selected[n] != Selected) {
        ToggleMidiOutDeviceSelectedForUse(n);
    }
}

void VKT_MidiInOut::SelectSingleMidiOutDevice(int n) {
    VKT_ROUTINE_INFO_STATIC();
    CheckDeviceN(n);
    const bool playing = VKT_AreSelectedMidiOutDevicesOpenForPlaying();
    for (int i = 0; i < g_deviceCount; ++i) {
        // Device n is closed here as well if it was selected, because OpenMidiOutDevice below
        // requires a closed device.
        if (playing && g_selected[i]) {
            CloseMidiOutDevice(i);
        }
        g_selected[i] = false;
    }
    g_selected[n] = true;
    TellApplication();
    if (playing) {
        OpenMidiOutDevice(n, true, true);
    }
}

void VKT_MidiInOut::SelectAllMidiOutDevices() {
    VKT_ROUTINE_INFO_STATIC();
    const bool playing = VKT_AreSelectedMidiOutDevicesOpenForPlaying();
    for (int n = 0; n < g_deviceCount; ++n) {
        g_selected[n] = true;
        // Devices already open keep playing undisturbed, while a selected one that failed to open
        // earlier gets another try.
        if (playing && !IsMidiOutDeviceOpen(n)) {
            OpenMidiOutDevice(n, true, true);
        }
    }
    TellApplication();
}

// The playing flag stays up, so sends during play still pass their check and simply reach no
// device, and the last user's closing call finds the state it expects.
void VKT_MidiInOut::DeselectAllMidiOutDevices() {
    VKT_ROUTINE_INFO_STATIC();
    CloseMidiOutDevicesAll();
    for (int n = 0; n < VKT_MAX_MIDIOUT_DEVICES; ++n) {
        g_selected[n] = false;
    }
    TellApplication();
}

// The device must be closed on entry. SetVolume also resets it and applies the volume that the
// application's service supplies, if there is one; SetMidiOutDeviceVolume passes false because it
// sets a volume itself.
bool VKT_MidiInOut::OpenMidiOutDevice(int n, bool SetVolume, bool ShowError) {
    VKT_ROUTINE_INFO_STATIC();
    CheckDeviceN(n);
    vktcheck(!IsMidiOutDeviceOpen(n));
    plat::HMIDIOUT handle = plat::NullHMIDIOUT;
    const plat::MMRESULT result = plat::midiOutOpen(&handle, SystemId(n));
    Store(result);
    if (result == plat::MMSYSERR_NOERROR) {
        // Stored before the volume is set: SetMidiOutDeviceVolume looks in the table, and with the
        // entry still null it would take the device for closed and open it a second time.
        hMidiOut[n].store(handle, std::memory_order_release);
        if (SetVolume) {
            Store(plat::midiOutReset(handle));
            plat::WORD volume = 0;
            if (g_services.GetVolumeForMidiOutDeviceNFromVolumesDialog != nullptr &&
                g_services.GetVolumeForMidiOutDeviceNFromVolumesDialog(static_cast<plat::UINT>(n), &volume)) {
                SetMidiOutDeviceVolume(n, volume, ShowError);
            }
        } else {
            VKT_breakpoint();
        }
        return true;
    }
    // Covers an open that reports failure yet fills in a handle. The result of this close is not
    // stored, so VKTGetLastResult still gives the reason for the failed open.
    if (handle != plat::NullHMIDIOUT) {
        plat::midiOutClose(handle);
    }
    // The text first: reading the name may replace the reason that the platform keeps.
    const plat::String errorText = plat::MidiOutErrorText(result);
    if (ShowError) {
        const plat::String name = GetMidiOutDeviceName(n);
        VKT_Warning("Midi Output Device #%i %s\nError - %s", n, name.c_str(), errorText.c_str());
    }
    return false;
}

void VKT_MidiInOut::CloseMidiOutDevice(int n) {
    VKT_ROUTINE_INFO_STATIC();
    vktcheck(n >= 0 && n < VKT_MAX_MIDIOUT_DEVICES);
    // Taking the handle and clearing the entry is one atomic step, so a repeated close finds null
    // and does nothing.
    const plat::HMIDIOUT handle = hMidiOut[n].exchange(plat::NullHMIDIOUT, std::memory_order_acq_rel);
    if (handle != plat::NullHMIDIOUT) {
        // The reset silences sounding notes and returns pending long-message buffers; midiOutClose
        // refuses a device that still has buffers queued.
        Store(plat::midiOutReset(handle));
        Store(plat::midiOutClose(handle));
    }
}

void VKT_MidiInOut::CloseMidiOutDevicesAll() {
    VKT_ROUTINE_INFO_STATIC();
    // Every open handle, whether or not its device's capabilities can still be read: a port that
    // vanished while open is closed too.
    for (int n = 0; n < VKT_MAX_MIDIOUT_DEVICES; ++n) {
        CloseMidiOutDevice(n);
    }
}

void VKT_MidiInOut::OpenSelectedMidiOutDevicesForPlaying() {
    VKT_ROUTINE_INFO_STATIC();
    vktcheck(!VKT_AreSelectedMidiOutDevicesOpenForPlaying());
    // Raised before the loop, so with no device selected, or none that opens, play still counts as
    // started and the sends pass their check.
    AreSelectedMidiOutDeviceOpenForPlaying.store(true, std::memory_order_release);
    g_lastOpenResults.clear();
    for (int n = 0; n < g_deviceCount; ++n) {
        if (!g_selected[n]) {
            continue;
        }
        VKTMidiOutOpenResult outcome;
        outcome.DeviceN = n;
        // Errors are collected rather than shown, and one failure does not keep the remaining
        // devices from being tried. On failure nothing is stored after midiOutOpen's result, which
        // is how the next line picks it up.
        if (!OpenMidiOutDevice(n, true, false)) {
            outcome.Result = VKTGetLastResult();
            outcome.ErrorText = plat::MidiOutErrorText(outcome.Result);
        }
        // Read after the error text, since looking up the name may replace the reason kept by the
        // platform.
        outcome.Name = GetMidiOutDeviceName(n);
        g_lastOpenResults.push_back(std::move(outcome));
    }
}

void VKT_MidiInOut::CloseAllMidiOutDevicesForPlaying() {
    VKT_ROUTINE_INFO_STATIC();
    vktcheck(VKT_AreSelectedMidiOutDevicesOpenForPlaying());
    // The handles go before the flag, so a send that arrives during the closing still passes its
    // check and skips the entries already emptied.
    CloseMidiOutDevicesAll();
    AreSelectedMidiOutDeviceOpenForPlaying.store(false, std::memory_order_release);
}

std::vector<VKTMidiOutOpenResult> VKT_MidiInOut::GetLastOpenForPlayingResults() {
    VKT_ROUTINE_INFO_STATIC();
    return g_lastOpenResults;
}

// The status byte sits in the lowest byte with the data bytes above it. A failure on one device
// does not stop the message from going to the next.
void VKT_MidiInOut::VKTSendShortMsgToMidiOutDevices(plat::DWORD message) {
    VKT_ROUTINE_INFO_STATIC();
    vktcheck(VKT_AreSelectedMidiOutDevicesOpenForPlaying());
    for (auto& device : hMidiOut) {
        const plat::HMIDIOUT handle = device.load(std::memory_order_acquire);
        if (handle != plat::NullHMIDIOUT) {
            Store(plat::midiOutShortMsg(handle, message));
        }
    }
}

void VKT_MidiInOut::VKTSendLongMsgToMidiOutDevices(const unsigned char* bytes, int length) {
    VKT_ROUTINE_INFO_STATIC();
    vktcheck(VKT_AreSelectedMidiOutDevicesOpenForPlaying());
    vktcheck(length >= 0);
    if (length > kMaxLongMsgBytes) {
        return;
    }
    // F0 is put in front here, so callers pass the body including its closing F7. The length check
    // above keeps the copy within the buffer: 64 body bytes plus F0 fill it exactly.
    unsigned char buffer[kMaxLongMsgBytes + 1];
    buffer[0] = 0xF0;
    for (int i = 0; i < length; ++i) {
        buffer[i + 1] = bytes[i];
    }
    for (auto& device : hMidiOut) {
        const plat::HMIDIOUT handle = device.load(std::memory_order_acquire);
        if (handle == plat::NullHMIDIOUT) {
            continue;
        }
        // A fresh header per device, because preparing one ties it to a single handle; the message
        // bytes are shared.
        plat::MIDIHDR header{buffer, static_cast<plat::DWORD>(length + 1), 0};
        plat::MMRESULT result = plat::midiOutPrepareHeader(handle, &header);
        Store(result);
        // A device that refuses the header is passed over, with nothing to unprepare.
        if (result != plat::MMSYSERR_NOERROR) {
            continue;
        }
        Store(plat::midiOutLongMsg(handle, &header));
        Store(plat::midiOutUnprepareHeader(handle, &header));
    }
}

void VKT_MidiInOut::SendProgramChangeToMidiOutDevices(int ChannelN, int ProgramN) {
    VKT_ROUTINE_INFO_STATIC();
    vktcheck(ChannelN >= 0 && ChannelN < kChannels);
    vktcheck(ProgramN >= 0 && ProgramN < 128);
    // Channel 2 and program 5 give 0xC2 | 0x0500 = 0x05C2. The devices get the change before the
    // application is told of it.
    VKTSendShortMsgToMidiOutDevices((0xC0u + static_cast<plat::DWORD>(ChannelN)) |
                                    (static_cast<plat::DWORD>(ProgramN) << 8));
    if (g_services.SetInstrumentForChannel != nullptr) {
        g_services.SetInstrumentForChannel(ChannelN, ProgramN);
    }
}

void VKT_MidiInOut::SetAllChannelsToInstrument(int InstrumentN) {
    VKT_ROUTINE_INFO_STATIC();
    for (int channel = 0; channel < kChannels; ++channel) {
        SendProgramChangeToMidiOutDevices(channel, InstrumentN);
    }
}

void VKT_MidiInOut::VKTSendChannelVolumeToMidiOutDevices(int ChannelN, int Volume) {
    VKT_ROUTINE_INFO_STATIC();
    vktcheck(ChannelN >= 0 && ChannelN < kChannels);
    // Quiet when nothing plays, unlike the other sends, which treat that as a broken precondition.
    if (!VKT_AreSelectedMidiOutDevicesOpenForPlaying()) {
        return;
    }
    // The mask below would turn -1 into the value byte 0xFF, which is not a data byte.
    vktcheck(Volume != -1);
    VKTSendShortMsgToMidiOutDevices((0xB0u + static_cast<plat::DWORD>(ChannelN)) |
                                    (plat::DWORD{kControllerChannelVolume} << 8) |
                                    ((static_cast<plat::DWORD>(Volume) & 0xFF) << 16));
}

void VKT_MidiInOut::VKT_SetSysexVolume(int SysexVolumeSetting) {
    VKT_ROUTINE_INFO_STATIC();
    // Each data byte is clamped to 0x7F: a byte of 0x80 or more would be a status byte inside the
    // message (0xFF resets a real device). Values whose bytes are both data bytes, as every master
    // volume message of a valid file carries, go out as they are.
    auto dataByte = [](int value) { return static_cast<unsigned char>(std::min(value & 0xFF, 0x7F)); };
    // The low byte of the setting goes first: 0x7F40 is sent as 0x40, 0x7F, and 0xFFFF is held to
    // 0x7F, 0x7F.
    const unsigned char bytes[] = {
        0x7F, 0x7F, 0x04, 0x01, dataByte(SysexVolumeSetting), dataByte(SysexVolumeSetting >> 8), 0xF7};
    VKTSendLongMsgToMidiOutDevices(bytes, static_cast<int>(sizeof bytes));
}

// Calls the platform directly because VKTSendShortMsgToMidiOutDevices insists on a playing period.
void VKT_MidiInOut::VKTStopAllNotes() {
    VKT_ROUTINE_INFO_STATIC();
    for (auto& device : hMidiOut) {
        const plat::HMIDIOUT handle = device.load(std::memory_order_acquire);
        if (handle == plat::NullHMIDIOUT) {
            continue;
        }
        for (int channel = 0; channel < kChannels; ++channel) {
            for (int controller : kAllNotesOffControllers) {
                // The value byte stays 0: controller 123 on channel 2 goes out as 0x7BB2. Five
                // controllers on 16 channels make 80 messages per device before the reset.
                Store(plat::midiOutShortMsg(handle, (0xB0u + static_cast<plat::DWORD>(channel)) |
                                                        (static_cast<plat::DWORD>(controller) << 8)));
            }
        }
        Store(plat::midiOutReset(handle));
    }
}

void VKT_MidiInOut::SetMidiOutDeviceVolume(int n, plat::UINT volume, bool ShowError) {
    VKT_ROUTINE_INFO_STATIC();
    CheckDeviceN(n);
    const bool wasClosed = !IsMidiOutDeviceOpen(n);
    // A closed device is opened just for this call, with SetVolume false so that the open does not
    // first reset it and apply the service's volume.
    if (wasClosed && !OpenMidiOutDevice(n, false, ShowError)) {
        return;
    }
    Store(plat::midiOutSetVolume(hMidiOut[n].load(std::memory_order_acquire),
                                 VKTMIDIOUTDEVICE_VOLUME2VKTMIDIOUTDEVICE_VOLUMELEFTANDRIGHT(volume)));
    if (wasClosed) {
        CloseMidiOutDevice(n);
    }
}

plat::DWORD VKT_MidiInOut::VKTMIDIOUTDEVICE_VOLUME2VKTMIDIOUTDEVICE_VOLUMELEFTANDRIGHT(plat::UINT volume) {
    VKT_ROUTINE_INFO_STATIC();
    // The limit keeps the doubled value within 16 bits; a larger one would spill from the low half
    // into the high half. The maximum 0x7FFF becomes 0xFFFEFFFE, and 0x4000 becomes 0x80008000.
    if (volume > VKTMIDIOUTDEVICE_VOLUME_MAX) {
        volume = VKTMIDIOUTDEVICE_VOLUME_MAX;
    }
    const plat::DWORD channel = 2 * volume;
    return channel | (channel << 16);
}

// What exit stores under this key is the selection, not whether the device is open. The key is the
// device number, so device 3 is kept as "3_IsOpen".
void VKT_MidiInOut::VKTRecordSettingOfMidiOutDevice(int n, bool IsOpen) {
    VKT_ROUTINE_INFO_STATIC();
    const plat::String entry = plat::StringPrintf("%i_IsOpen", n);
    plat::Profile::WriteInt(kSection, entry.c_str(), IsOpen ? 1 : 0);
}

bool VKT_MidiInOut::VKTGetSetting_MidiOutDeviceNIsOpen(int n) {
    VKT_ROUTINE_INFO_STATIC();
    const plat::String entry = plat::StringPrintf("%i_IsOpen", n);
    // A device with no saved entry reads as 0, hence not selected.
    return plat::Profile::GetInt(kSection, entry.c_str(), 0) > 0;
}

plat::MMRESULT VKT_MidiInOut::VKTGetLastResult() {
    VKT_ROUTINE_INFO_STATIC();
    return g_lastResult.load(std::memory_order_relaxed);
}

// Belongs after the last VKT_UserOf_MidiInOut is gone: it lowers the playing flag, which that
// user's destructor checks.
void VKT_MidiInOut::VKTExitMidiOutDevices() {
    VKT_ROUTINE_INFO_STATIC();
    for (int n = 0; n < g_deviceCount; ++n) {
        if (g_selected[n] != g_selectedAtStart[n]) {
            VKTRecordSettingOfMidiOutDevice(n, g_selected[n]);
            // Moves the baseline along, so a second call writes nothing again.
            g_selectedAtStart[n] = g_selected[n];
        }
    }
    CloseMidiOutDevicesAll();
    AreSelectedMidiOutDeviceOpenForPlaying.store(false, std::memory_order_release);
}

VKT_UserOf_MidiInOut::VKT_UserOf_MidiInOut() {
    VKT_ROUTINE_INFO();
    // Later users just add to the count, since OpenSelectedMidiOutDevicesForPlaying may not run
    // again while the playing flag is up.
    if (g_userCount == 0) {
        VKT_MidiInOut::OpenSelectedMidiOutDevicesForPlaying();
    }
    ++g_userCount;
}

VKT_UserOf_MidiInOut::~VKT_UserOf_MidiInOut() {
    VKT_ROUTINE_INFO();
    --g_userCount;
    if (g_userCount == 0) {
        VKT_MidiInOut::CloseAllMidiOutDevicesForPlaying();
    }
}

int VKT_UserOf_MidiInOut::GetUserCount() {
    VKT_ROUTINE_INFO_STATIC();
    return g_userCount;
}
