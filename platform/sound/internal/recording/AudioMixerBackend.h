// A recording mixer (platform/sound/TestAudioMixer.h is its test interface).
#pragma once

#include "platform/sound/TestAudioMixer.h"
#include "platform/sound/internal/AudioMixerSystem.h"

namespace plat::internal::recording {

// Owns both lines and hands out plain pointers to them, so a pointer from Line() must not be used
// after the backend is gone.
class AudioMixerBackend : public AudioMixerSystem {
public:
    explicit AudioMixerBackend(RecordingMixerSetup setup);

    UINT NumDevs() override;
    MMRESULT Open(AudioMixerNotice notice) override;
    void Close() override;
    AudioMixerLine* Line(DWORD componentType) override;

    RecordingMixerSetup& Setup() { return setup_; }
    void ChangeFromOutside(DWORD componentType, DWORD controlType, DWORD value);
    RecordingMixerControl* Control(DWORD componentType, DWORD controlType);
    void Record(RecordedMixerSet set) { sets_.push_back(set); }
    std::vector<RecordedMixerSet>& Sets() { return sets_; }
    bool IsOpen() const { return open_; }

private:
    class RecordingLine : public AudioMixerLine {
    public:
        RecordingLine(AudioMixerBackend* owner, DWORD componentType)
            : owner_(owner), componentType_(componentType) {}
        String Name() const override;
        bool HasControl(DWORD controlType, DWORD* minimum, DWORD* maximum) override;
        MMRESULT GetValue(DWORD controlType, DWORD* value) override;
        MMRESULT SetValue(DWORD controlType, DWORD value) override;

    private:
        AudioMixerBackend* owner_;
        DWORD componentType_;
    };

    // Both the configuration and the current control values: SetValue and ChangeFromOutside write
    // into it.
    RecordingMixerSetup setup_;
    // Both lines keep `this` as their owner. A copied or moved backend would have lines that still
    // work on the old object, so it has to stay where it was made.
    RecordingLine speakers_{this, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS};
    RecordingLine synth_{this, MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER};
    std::vector<RecordedMixerSet> sets_;
    // Empty until an Open succeeds and again after Close; ChangeFromOutside tests it before
    // calling.
    AudioMixerNotice notice_;
    bool open_ = false;
};

} // namespace plat::internal::recording
