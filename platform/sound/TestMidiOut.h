// The MIDI output test interface: a recording back-end that replaces the system's devices for its
// lifetime and records every open, close, reset, message and volume in the order they happen.
// Install one only while no device is open. Its calls are safe from any thread.
#pragma once

#include "platform/sound/MidiOut.h"

#include <memory>
#include <ostream>
#include <vector>

namespace plat {

struct RecordedMidiOut {
    enum class Kind { Open, Close, Reset, Short, Long, Volume };
    Kind kind = Kind::Short;
    // The device id the handle was opened with; -1 for MIDI_MAPPER (which the recording keeps apart).
    int device = 0;
    DWORD value = 0;         // Short: the message; Volume: the volume word
    std::vector<BYTE> bytes; // Long: the whole message, F0 to F7

    bool operator==(const RecordedMidiOut&) const = default;

    static RecordedMidiOut Opened(int device) { return {Kind::Open, device, 0, {}}; }
    static RecordedMidiOut Closed(int device) { return {Kind::Close, device, 0, {}}; }
    static RecordedMidiOut Reset(int device) { return {Kind::Reset, device, 0, {}}; }
    static RecordedMidiOut Short(int device, DWORD message) { return {Kind::Short, device, message, {}}; }
    static RecordedMidiOut Long(int device, std::vector<BYTE> bytes) {
        return {Kind::Long, device, 0, std::move(bytes)};
    }
    static RecordedMidiOut Volume(int device, DWORD volume) { return {Kind::Volume, device, volume, {}}; }
};

void PrintTo(const RecordedMidiOut& message, std::ostream* out);

struct RecordingDevice {
    RecordingDevice(const char* name_, MMRESULT openResult_ = MMSYSERR_NOERROR, const char* openDetail_ = "")
        : name(name_), openResult(openResult_), openDetail(openDetail_) {}
    String name;
    MMRESULT openResult = MMSYSERR_NOERROR; // what midiOutOpen answers
    String openDetail;                      // and the reason it gives
};

class RecordingMidiOut {
public:
    // The system devices (ids 0 ..), and the mapper with the name "Recording Mapper".
    explicit RecordingMidiOut(std::vector<RecordingDevice> devices = {{"Recording Synth"},
                                                                      {"Recording Port"}});
    ~RecordingMidiOut();
    RecordingMidiOut(const RecordingMidiOut&) = delete;
    RecordingMidiOut& operator=(const RecordingMidiOut&) = delete;

    std::vector<RecordedMidiOut> Messages() const;
    // The messages so far, and forget them.
    std::vector<RecordedMidiOut> Take();
    void Clear();
    std::size_t Count() const;

    // How midiOutOpen answers for device id (MIDI_MAPPER included) from now on.
    void SetOpenResult(UINT deviceId, MMRESULT result, const String& detail = String());
    // Whether midiOutGetDevCaps can read the device's capabilities (a port that vanished cannot).
    void SetCapsReadable(UINT deviceId, bool readable);
    // Handles open on device id now.
    int OpenHandles(UINT deviceId) const;
    // Calls hook(data) on the sending thread after each message is recorded, outside the
    // recording's lock (so the hook may call this object); null stops it. Set it while nothing sends.
    void SetAfterMessageHook(void (*hook)(void* data), void* data);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace plat
