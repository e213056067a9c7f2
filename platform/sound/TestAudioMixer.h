// The audio mixer test interface: a recording mixer that replaces the system's for its lifetime
// (install it while no mixer handle is open). Its mixer, lines and controls are present or absent,
// with bounds and values of the test's choosing; opens and reads can be made to fail; every set is
// recorded; ChangeFromOutside plays another program changing a control (the callbacks run).
// GUI thread only.
#pragma once

#include "platform/sound/AudioMixer.h"

#include <memory>
#include <ostream>
#include <vector>

namespace plat {

struct RecordedMixerSet {
    DWORD componentType = 0;
    DWORD controlType = 0;
    DWORD value = 0;
    bool operator==(const RecordedMixerSet&) const = default;
};

void PrintTo(const RecordedMixerSet& set, std::ostream* out);

struct RecordingMixerControl {
    bool present = true;
    DWORD minimum = 0;
    DWORD maximum = 65535;
    DWORD value = 0;
    bool readable = true; // false: reading its value fails
};

struct RecordingMixerLine {
    bool present = true;
    RecordingMixerControl volume{true, 0, 65535, 65535, true};
    RecordingMixerControl mute{true, 0, 1, 0, true};
};

struct RecordingMixerSetup {
    bool mixerPresent = true; // false: mixerGetNumDevs gives 0
    bool openFails = false;
    RecordingMixerLine speakers; // component type 4, "Master"
    RecordingMixerLine synth;    // component type 0x1004, "SW Synth"
};

class RecordingAudioMixer {
public:
    explicit RecordingAudioMixer(RecordingMixerSetup setup = {});
    ~RecordingAudioMixer();
    RecordingAudioMixer(const RecordingAudioMixer&) = delete;
    RecordingAudioMixer& operator=(const RecordingAudioMixer&) = delete;

    // The setup as it is now (values included); changes take effect at once, tell nobody.
    RecordingMixerSetup& Setup();
    // The control's value as another program sets it: the open handles' callbacks run.
    void ChangeFromOutside(DWORD componentType, DWORD controlType, DWORD value);
    DWORD Value(DWORD componentType, DWORD controlType) const;
    std::vector<RecordedMixerSet> Sets() const;
    // The sets so far, and forget them.
    std::vector<RecordedMixerSet> Take();
    // Whether the mixer is open now (some handle open).
    bool IsOpen() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// The system's own mixer in place of any recording one, for a scope (install it while no mixer
// handle is open): for the tests that reach a sound server of their own.
class SystemAudioMixerScope {
public:
    SystemAudioMixerScope();
    ~SystemAudioMixerScope();
    SystemAudioMixerScope(const SystemAudioMixerScope&) = delete;
    SystemAudioMixerScope& operator=(const SystemAudioMixerScope&) = delete;

private:
    void* previous_;
};

} // namespace plat
