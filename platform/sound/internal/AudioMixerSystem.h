// What an audio mixer back-end provides to platform/sound/AudioMixer.cpp. GUI thread only.
#pragma once

#include "platform/sound/AudioMixer.h"

#include <functional>

namespace plat::internal {

// One line of a mixer and its volume and mute controls.
class AudioMixerLine {
public:
    virtual ~AudioMixerLine() = default;
    virtual String Name() const = 0;
    // Whether the line has a control of the type (volume or mute), and its bounds.
    virtual bool HasControl(DWORD controlType, DWORD* minimum, DWORD* maximum) = 0;
    virtual MMRESULT GetValue(DWORD controlType, DWORD* value) = 0;
    virtual MMRESULT SetValue(DWORD controlType, DWORD value) = 0;
};

// A control of a line changed from outside this program: the line's component type and the type.
using AudioMixerNotice = std::function<void(DWORD componentType, DWORD controlType)>;

class AudioMixerSystem {
public:
    virtual ~AudioMixerSystem() = default;
    virtual UINT NumDevs() = 0;
    // The first open handle opens the mixer; notice runs for outside changes until Close.
    virtual MMRESULT Open(AudioMixerNotice notice) = 0;
    // The last handle closed.
    virtual void Close() = 0;
    // The open mixer's line of the component type; nullptr when it has none.
    virtual AudioMixerLine* Line(DWORD componentType) = 0;
};

// The system mixer (the speakers' ALSA line and the synthesizer's line), made on first use.
AudioMixerSystem& SystemAudioMixer();
// Replaces the mixer the front end uses (nullptr: the system's). Returns the previous one. Only
// while no handle is open.
AudioMixerSystem* InstallAudioMixerSystem(AudioMixerSystem* system);

} // namespace plat::internal
