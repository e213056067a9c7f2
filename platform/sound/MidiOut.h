// MIDI output devices in the shape of the system's MIDI output interface.
//
// The system's devices are, in order: the software synthesizer (FluidSynth with a General MIDI
// SoundFont, platform/SoftwareSynth.h), then every writable ALSA sequencer port. MIDI_MAPPER opens
// the first of them. Tests install a recording back-end instead (platform/TestMidiOut.h).
//
// Threads: counting, capabilities, open and close are GUI-thread calls (they may allocate, lock and
// wait). Short and long messages, reset and volume may come from any thread, the 5 ms timer thread
// included; they take no lock that open or close holds while waiting. A send to a handle that is
// being closed or was closed returns MMSYSERR_INVALHANDLE and touches nothing: close first
// unpublishes the handle, then waits until no send on it is in flight, then closes the device.
// A handle carries its slot's generation, so a stale handle never reaches a later open's device
// (a value comes back only after 2^26 opens of one slot).
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <cstddef>

namespace plat {

using MMRESULT = UINT;
// An open device; NullHMIDIOUT is "not open".
using HMIDIOUT = std::uint32_t;
inline constexpr HMIDIOUT NullHMIDIOUT = 0;

// The device id that opens the first system device.
inline constexpr UINT MIDI_MAPPER = 0xFFFFFFFFu;

inline constexpr MMRESULT MMSYSERR_NOERROR = 0;
inline constexpr MMRESULT MMSYSERR_ERROR = 1;
inline constexpr MMRESULT MMSYSERR_BADDEVICEID = 2;
inline constexpr MMRESULT MMSYSERR_NOTENABLED = 3;
inline constexpr MMRESULT MMSYSERR_ALLOCATED = 4;
inline constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
inline constexpr MMRESULT MMSYSERR_NODRIVER = 6;
inline constexpr MMRESULT MMSYSERR_NOMEM = 7;
inline constexpr MMRESULT MMSYSERR_NOTSUPPORTED = 8;
inline constexpr MMRESULT MMSYSERR_BADERRNUM = 9;
inline constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
inline constexpr MMRESULT MIDIERR_UNPREPARED = 64;
inline constexpr MMRESULT MIDIERR_NOTREADY = 67;
inline constexpr MMRESULT MIDIERR_NODEVICE = 68;

// The longest text midiOutGetErrorText writes, its NUL included.
inline constexpr UINT MAXERRORLENGTH = 256;

struct MIDIOUTCAPS {
    String szPname; // the device's name
    bool isSoftwareSynth = false;
    bool isMapper = false;
};

// A long (system exclusive) message: the whole message, F0 to F7.
inline constexpr DWORD MHDR_PREPARED = 0x2;
struct MIDIHDR {
    const BYTE* lpData = nullptr;
    DWORD dwBufferLength = 0;
    DWORD dwFlags = 0;
};

// GUI thread. The number of system devices (the mapper not counted).
UINT midiOutGetNumDevs();
// GUI thread. Capabilities of device id (0 .. count-1, or MIDI_MAPPER); MMSYSERR_BADDEVICEID past
// the end, MIDIERR_NODEVICE when the device is gone.
[[nodiscard]] MMRESULT midiOutGetDevCaps(UINT deviceId, MIDIOUTCAPS* caps);
// GUI thread. Opens device id without a callback. On failure *handle is NullHMIDIOUT and
// midiOutGetErrorText gives the reason (the system's own text where it has one).
[[nodiscard]] MMRESULT midiOutOpen(HMIDIOUT* handle, UINT deviceId);
// GUI thread. Unpublishes the handle, waits for the sends in flight on it, closes the device.
MMRESULT midiOutClose(HMIDIOUT handle);

// Any thread. Silences the device: all notes and sounds off on all 16 channels.
MMRESULT midiOutReset(HMIDIOUT handle);
// Any thread. A channel message: status in bits 0-7, data bytes in bits 8-15 and 16-23.
MMRESULT midiOutShortMsg(HMIDIOUT handle, DWORD message);
// Any thread. The header must be prepared; its data is the whole message from F0 to F7.
MMRESULT midiOutPrepareHeader(HMIDIOUT handle, MIDIHDR* header);
MMRESULT midiOutLongMsg(HMIDIOUT handle, const MIDIHDR* header);
MMRESULT midiOutUnprepareHeader(HMIDIOUT handle, MIDIHDR* header);
// Any thread. Left volume in the low word, right in the high word, 0 to 0xFFFF each.
// MMSYSERR_NOTSUPPORTED for devices without a volume (ALSA ports).
MMRESULT midiOutSetVolume(HMIDIOUT handle, DWORD volume);

// Any thread. The text of a result code (at most size - 1 bytes, NUL-terminated). When the code is
// the latest failure of midiOutOpen or midiOutGetDevCaps on this thread, the text ends with that
// failure's reason, e.g. the audio system's own error text.
MMRESULT midiOutGetErrorText(MMRESULT result, char* text, UINT size);
String MidiOutErrorText(MMRESULT result);

} // namespace plat
