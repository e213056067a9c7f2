// The system's mixer: the speakers' line from ALSA (when the machine has one) and the software
// synthesizer's line.
#include "platform/sound/internal/AudioMixerSystem.h"
#include "platform/sound/internal/alsa/AudioMixerBackend.h"
#include "platform/sound/internal/fluidsynth/AudioMixerBackend.h"

#include <memory>

namespace plat::internal {

namespace {

// The speakers' line exists only between Open and Close and only when ALSA has one, while the
// synthesizer's line lives as long as this object.
class SystemMixer : public AudioMixerSystem {
public:
    // One mixer is counted even without a sound card, because the synthesizer's line needs no
    // ALSA.
    UINT NumDevs() override { return 1; }

    MMRESULT Open(AudioMixerNotice notice) override {
        speakers_ = alsa::AudioMixerBackend::Open(
            [notice](DWORD controlType) { notice(MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, controlType); });
        // A null speakers_ is not an error: Line then answers nullptr for the speakers and the
        // synthesizer's line still works.
        return MMSYSERR_NOERROR;
    }

    void Close() override { speakers_.reset(); }

    AudioMixerLine* Line(DWORD componentType) override {
        if (componentType == MIXERLINE_COMPONENTTYPE_DST_SPEAKERS) {
            return speakers_.get();
        }
        return componentType == MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER ? &synth_ : nullptr;
    }

private:
    std::unique_ptr<alsa::AudioMixerBackend> speakers_;
    fluidsynth::AudioMixerBackend synth_;
};

} // namespace

AudioMixerSystem& SystemAudioMixer() {
    static SystemMixer system;
    return system;
}

} // namespace plat::internal
