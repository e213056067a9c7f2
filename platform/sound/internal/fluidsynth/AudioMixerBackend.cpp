/*
 * Turns the mixer line's stored volume and mute into one fraction for the synthesizer's gain.
 * SetValue stores a value and ApplyLevel passes the result on at once, while GetValue reads back
 * only what is stored.
 */
#include "platform/sound/internal/fluidsynth/AudioMixerBackend.h"

#include "platform/sound/internal/fluidsynth/MidiOutBackend.h"

namespace plat::internal::fluidsynth {

namespace {

constexpr DWORD kFullVolume = 65535;

// The line's values for the process: a later open of the mixer finds them as they were left.
DWORD g_volume = kFullVolume;
DWORD g_muted = 0;

// Mute overrides the volume without changing it, so unmuting brings the old level back: 32768
// gives about 0.5, and 0 while muted.
void ApplyLevel() {
    SetSynthLineLevel(g_muted != 0 ? 0.0f : static_cast<float>(g_volume) / static_cast<float>(kFullVolume));
}

} // namespace

String AudioMixerBackend::Name() const {
    return "SW Synth";
}

bool AudioMixerBackend::HasControl(DWORD controlType, DWORD* minimum, DWORD* maximum) {
    *minimum = 0;
    if (controlType == MIXERCONTROL_CONTROLTYPE_VOLUME) {
        *maximum = kFullVolume;
        return true;
    }
    if (controlType == MIXERCONTROL_CONTROLTYPE_MUTE) {
        *maximum = 1;
        return true;
    }
    return false;
}

// Any type but volume reads the mute; HasControl tells which types exist.
MMRESULT AudioMixerBackend::GetValue(DWORD controlType, DWORD* value) {
    *value = controlType == MIXERCONTROL_CONTROLTYPE_VOLUME ? g_volume : g_muted;
    return MMSYSERR_NOERROR;
}

MMRESULT AudioMixerBackend::SetValue(DWORD controlType, DWORD value) {
    if (controlType == MIXERCONTROL_CONTROLTYPE_VOLUME) {
        g_volume = value;
    } else {
        // Kept within the maximum of 1 that HasControl reports.
        g_muted = value != 0 ? 1 : 0;
    }
    ApplyLevel();
    return MMSYSERR_NOERROR;
}

} // namespace plat::internal::fluidsynth
