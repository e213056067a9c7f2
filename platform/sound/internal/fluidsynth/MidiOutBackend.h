// The software synthesizer as a set of one MIDI output device (FluidSynth).
#pragma once

#include "platform/sound/internal/MidiOutSystem.h"

namespace plat::internal::fluidsynth {

class MidiOutBackend : public MidiOutSystem {
public:
    UINT NumDevs() override;
    MMRESULT GetDevCaps(UINT deviceId, MIDIOUTCAPS* caps, String* detail) override;
    MMRESULT Open(UINT deviceId, std::unique_ptr<MidiOutPort>* port, String* detail) override;
};

// The synthesizer's mixer line (platform/sound/internal/fluidsynth/AudioMixerBackend.h): the gain
// becomes the configured gain x the device volume x fraction from the next block on.
void SetSynthLineLevel(float fraction);

} // namespace plat::internal::fluidsynth
