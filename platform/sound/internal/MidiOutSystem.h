// What a MIDI output back-end provides to platform/MidiOut.cpp.
#pragma once

#include "platform/sound/MidiOut.h"

#include <memory>

namespace plat::internal {

// One open connection to a device. The front end never calls a port after (or while) destroying
// it, and never destroys it while a call is in flight; calls may come from several threads at once.
class MidiOutPort {
public:
    virtual ~MidiOutPort() = default;
    virtual MMRESULT Reset() = 0;
    virtual MMRESULT ShortMsg(DWORD message) = 0;
    // data: the whole message, F0 to F7.
    virtual MMRESULT LongMsg(const BYTE* data, std::size_t length) = 0;
    virtual MMRESULT SetVolume(DWORD volume) = 0;
};

// A set of devices. GUI thread.
class MidiOutSystem {
public:
    virtual ~MidiOutSystem() = default;
    virtual UINT NumDevs() = 0;
    // deviceId 0 .. NumDevs()-1 or MIDI_MAPPER. On failure *detail may say why.
    virtual MMRESULT GetDevCaps(UINT deviceId, MIDIOUTCAPS* caps, String* detail) = 0;
    virtual MMRESULT Open(UINT deviceId, std::unique_ptr<MidiOutPort>* port, String* detail) = 0;
};

// The system set (software synthesizer, then ALSA ports), made on first use.
MidiOutSystem& SystemMidiOut();
// Replaces the set that the front end uses (nullptr: the system set). Returns the previous one.
// Only while no device is open.
MidiOutSystem* InstallMidiOutSystem(MidiOutSystem* system);

} // namespace plat::internal
