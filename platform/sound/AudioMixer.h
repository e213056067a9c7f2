// The system's audio mixer in the shape of the old mixer interface: one mixer with the speakers'
// master line (the ALSA simple-mixer element "Master" of "default", when there is one) and the
// software synthesizer's line (always there: its volume and mute scale the synthesizer's gain).
//
// Lines are found by component type and controls by control type; a control's value is one 4-byte
// number for all channels alike. Volumes run 0 to 65535, a mute is 1 when muted.
//
// Threads: GUI thread only. A handle's change callback stands for the callback window: it runs on
// the GUI thread with the handle and the control's id after every change of a control, whether this
// program made it (after the set returns its result) or another program did (once the event loop
// has seen the system's notice). Tests install a recording mixer (platform/sound/TestAudioMixer.h).
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/sound/MidiOut.h"

namespace plat {

// An open mixer; NullHMIXER is "not open".
using HMIXER = std::uint32_t;
inline constexpr HMIXER NullHMIXER = 0;

inline constexpr MMRESULT MIXERR_INVALLINE = 1024;
inline constexpr MMRESULT MIXERR_INVALCONTROL = 1025;
inline constexpr MMRESULT MIXERR_INVALVALUE = 1026;

inline constexpr DWORD MIXERLINE_COMPONENTTYPE_DST_SPEAKERS = 4;
inline constexpr DWORD MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER = 0x1004;
inline constexpr DWORD MIXERCONTROL_CONTROLTYPE_VOLUME = 0x50030001;
inline constexpr DWORD MIXERCONTROL_CONTROLTYPE_MUTE = 0x20010002;

// The message a callback window gets for a changed control: wParam the mixer, lParam the control id.
inline constexpr UINT MM_MIXM_CONTROL_CHANGE = 0x3D1;

// Runs on the GUI thread after a control of the open mixer changed.
using MixerChangeCallback = void (*)(HMIXER mixer, DWORD controlId, void* context);

struct MIXERLINE {
    DWORD dwComponentType = 0; // in: the line looked for
    DWORD dwLineID = 0;        // out
    DWORD cControls = 0;       // out: how many of the volume and mute controls it has
    String szName;             // out
};

struct MIXERCONTROL {
    DWORD dwControlID = 0;
    DWORD dwControlType = 0;
    DWORD dwMinimum = 0; // bounds of the value
    DWORD dwMaximum = 0;
    String szName;
};

// One control of a line by its type.
struct MIXERLINECONTROLS {
    DWORD dwLineID = 0;
    DWORD dwControlType = 0;
    DWORD cControls = 1;              // must be 1
    MIXERCONTROL* pamxctrl = nullptr; // out
};

// The value of one control: one uniform channel, no multiple items, a 4-byte value.
struct MIXERCONTROLDETAILS {
    DWORD dwControlID = 0;
    DWORD cChannels = 1;      // must be 1
    DWORD cMultipleItems = 0; // must be 0
    DWORD cbDetails = 4;      // must be 4
    void* paDetails = nullptr;
};

// The number of mixers: 1 (the synthesizer's line is always there).
UINT mixerGetNumDevs();
// Opens mixer id (only 0) with a change callback and its context (either may be null).
[[nodiscard]] MMRESULT mixerOpen(HMIXER* mixer, UINT mixerId, MixerChangeCallback callback, void* context);
MMRESULT mixerClose(HMIXER mixer);
// The line of line->dwComponentType; MIXERR_INVALLINE when the mixer has none.
MMRESULT mixerGetLineInfo(HMIXER mixer, MIXERLINE* line);
// The control of controls->dwControlType on the line; MIXERR_INVALCONTROL when the line has none.
MMRESULT mixerGetLineControls(HMIXER mixer, MIXERLINECONTROLS* controls);
MMRESULT mixerGetControlDetails(HMIXER mixer, MIXERCONTROLDETAILS* details);
// A value outside the control's bounds is MIXERR_INVALVALUE and changes nothing.
MMRESULT mixerSetControlDetails(HMIXER mixer, const MIXERCONTROLDETAILS* details);

} // namespace plat
