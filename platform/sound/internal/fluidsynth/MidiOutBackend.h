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

} // namespace plat::internal::fluidsynth
