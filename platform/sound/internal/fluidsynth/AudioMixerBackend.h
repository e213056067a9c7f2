// The software synthesizer's mixer line: a volume (0 to 65535, 65535 at start) and a mute (off at
// start), kept for the whole process, that scale the synthesizer's gain.
#pragma once

#include "platform/sound/internal/AudioMixerSystem.h"

namespace plat::internal::fluidsynth {

class AudioMixerBackend : public AudioMixerLine {
public:
    String Name() const override;
    bool HasControl(DWORD controlType, DWORD* minimum, DWORD* maximum) override;
    MMRESULT GetValue(DWORD controlType, DWORD* value) override;
    MMRESULT SetValue(DWORD controlType, DWORD value) override;
};

} // namespace plat::internal::fluidsynth
