// The speakers' master line: the simple-mixer element "Master" of the "default" device. Its
// playback volume is scaled linearly onto 0..65535 (every channel set alike, the highest one read)
// and its playback switch, inverted, is the mute. Changes from outside come through the mixer's
// poll descriptors. No card, no "Master", a failed attach or load: the line is absent, and
// alsa-lib's error output is captured, never printed.
#pragma once

#include "platform/sound/internal/AudioMixerSystem.h"

#include <memory>

namespace plat::internal::alsa {

class AudioMixerBackend : public AudioMixerLine {
public:
    // Attaches to "default" and finds "Master"; nullptr when the line is absent. notice runs on
    // the GUI thread for each of the line's controls that changed from outside.
    static std::unique_ptr<AudioMixerBackend> Open(std::function<void(DWORD controlType)> notice);
    ~AudioMixerBackend() override;

    String Name() const override;
    bool HasControl(DWORD controlType, DWORD* minimum, DWORD* maximum) override;
    MMRESULT GetValue(DWORD controlType, DWORD* value) override;
    MMRESULT SetValue(DWORD controlType, DWORD value) override;

    struct Impl;

private:
    explicit AudioMixerBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace plat::internal::alsa
