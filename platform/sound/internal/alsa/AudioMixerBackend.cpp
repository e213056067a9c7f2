/*
 * Reads and sets the playback volume and mute of one ALSA simple-mixer element and reports changes
 * made to it elsewhere. Open finds the element, records its present state as the baseline and then
 * ties the mixer's poll descriptors to Qt socket notifiers. When one fires, the state is read
 * again, compared with the baseline, and the callback runs for what differs. A set from this
 * program renews the baseline too, so its own change is not reported as an outside one. Nothing
 * here locks, so all calls belong on the thread whose event loop runs the notifiers.
 */
#include "platform/sound/internal/alsa/AudioMixerBackend.h"

#include "platform/sound/internal/alsa/MidiOutBackend.h"

#include <QSocketNotifier>

#include <alsa/asoundlib.h>

#include <algorithm>
#include <vector>

namespace plat::internal::alsa {

namespace {

constexpr DWORD kFullVolume = 65535;
constexpr const char* kDevice = "default";
constexpr const char* kElement = "Master";

} // namespace

struct AudioMixerBackend::Impl {
    snd_mixer_t* mixer = nullptr;
    snd_mixer_elem_t* element = nullptr;
    long rawMinimum = 0;
    long rawMaximum = 0;
    bool hasVolume = false;
    bool hasSwitch = false;
    // The volume this program set last and the raw value it became: while the element still has
    // that raw value, the volume reads back as set (the raw scale is coarser than 0..65535).
    bool haveSet = false;
    DWORD setVolume = 0;
    long setRaw = 0;
    // What the callbacks were last told, so that an event that changed nothing tells nobody.
    DWORD knownVolume = 0;
    DWORD knownMute = 0;
    std::function<void(DWORD)> notice;
    std::vector<std::unique_ptr<QSocketNotifier>> notifiers;

    ~Impl() {
        // The notifiers watch descriptors that belong to the mixer, so they must go before it is
        // closed. The mixer is null here when opening it failed.
        notifiers.clear();
        if (mixer != nullptr) {
            snd_mixer_close(mixer);
        }
    }

    // Channels that are absent or cannot be read are skipped. If none can be read the result is
    // rawMinimum, which Volume turns into 0.
    long HighestRaw() const {
        long highest = rawMinimum;
        bool any = false;
        for (int c = 0; c <= SND_MIXER_SCHN_LAST; ++c) {
            const auto channel = static_cast<snd_mixer_selem_channel_id_t>(c);
            long raw = 0;
            if (snd_mixer_selem_has_playback_channel(element, channel) &&
                snd_mixer_selem_get_playback_volume(element, channel, &raw) == 0 && (!any || raw > highest)) {
                highest = raw;
                any = true;
            }
        }
        return highest;
    }

    DWORD Volume() const {
        const long raw = HighestRaw();
        // With a raw range of 0..87, setting 30000 stores raw 40, which scales back to 30131.
        // Returning the remembered value keeps a slider from jumping after each set.
        if (haveSet && raw == setRaw) {
            return setVolume;
        }
        if (rawMaximum <= rawMinimum) {
            return 0;
        }
        // Adding half the span before dividing rounds to the nearest step instead of down. The
        // clamp below covers a raw value that lies outside the reported range.
        const long long scaled =
            ((static_cast<long long>(raw - rawMinimum) * kFullVolume) + (rawMaximum - rawMinimum) / 2) /
            (rawMaximum - rawMinimum);
        return static_cast<DWORD>(std::clamp<long long>(scaled, 0, kFullVolume));
    }

    // Muted when no channel's playback switch is on.
    DWORD Muted() const {
        // One channel that is on is enough to count as not muted. With no readable channel the
        // answer is 1.
        for (int c = 0; c <= SND_MIXER_SCHN_LAST; ++c) {
            const auto channel = static_cast<snd_mixer_selem_channel_id_t>(c);
            int on = 0;
            if (snd_mixer_selem_has_playback_channel(element, channel) &&
                snd_mixer_selem_get_playback_switch(element, channel, &on) == 0 && on != 0) {
                return 0;
            }
        }
        return 1;
    }

    void Remember() {
        knownVolume = hasVolume ? Volume() : 0;
        knownMute = hasSwitch ? Muted() : 0;
    }

    // The mixer's descriptors are readable: take its events and tell what changed.
    void HandleEvents() {
        // This takes the pending events and refreshes the element's cached values. Without it the
        // descriptors would stay readable and the reads below would give the old state.
        snd_mixer_handle_events(mixer);
        const DWORD volume = hasVolume ? Volume() : 0;
        const DWORD mute = hasSwitch ? Muted() : 0;
        const bool volumeChanged = volume != knownVolume;
        const bool muteChanged = mute != knownMute;
        // Both new values are stored before any callback runs, so a callback that sets a control
        // renews a baseline that is already current.
        knownVolume = volume;
        knownMute = mute;
        if (volumeChanged && notice) {
            notice(MIXERCONTROL_CONTROLTYPE_VOLUME);
        }
        if (muteChanged && notice) {
            notice(MIXERCONTROL_CONTROLTYPE_MUTE);
        }
    }

    void WatchDescriptors() {
        const int count = snd_mixer_poll_descriptors_count(mixer);
        if (count <= 0) {
            return;
        }
        std::vector<pollfd> fds(static_cast<std::size_t>(count));
        const int filled = snd_mixer_poll_descriptors(mixer, fds.data(), static_cast<unsigned>(count));
        // The count can differ between the two calls, so the loop stays within both the filled
        // entries and the allocated ones.
        for (int i = 0; i < filled && i < count; ++i) {
            if ((fds[static_cast<std::size_t>(i)].events & POLLIN) == 0) {
                continue;
            }
            auto notifier =
                std::make_unique<QSocketNotifier>(fds[static_cast<std::size_t>(i)].fd, QSocketNotifier::Read);
            // Capturing this is sound because the Impl stays at one heap address when its
            // unique_ptr moves, and the notifiers are destroyed with it.
            QObject::connect(notifier.get(), &QSocketNotifier::activated, [this] { HandleEvents(); });
            notifiers.push_back(std::move(notifier));
        }
    }
};

// Every early return lets the Impl's destructor close whatever was opened so far, so the failure
// paths need no cleanup of their own.
std::unique_ptr<AudioMixerBackend> AudioMixerBackend::Open(std::function<void(DWORD controlType)> notice) {
    MidiOutBackend::CaptureLibraryErrors();
    auto impl = std::make_unique<Impl>();
    if (snd_mixer_open(&impl->mixer, 0) < 0) {
        // Keeps the destructor from closing a handle that was never opened.
        impl->mixer = nullptr;
        return nullptr;
    }
    // The order matters: attach names the card, register adds the simple-element layer, and load
    // creates the elements that the search below looks through.
    if (snd_mixer_attach(impl->mixer, kDevice) < 0 ||
        snd_mixer_selem_register(impl->mixer, nullptr, nullptr) < 0 || snd_mixer_load(impl->mixer) < 0) {
        return nullptr;
    }
    snd_mixer_selem_id_t* id = nullptr;
    // The id is in this function's stack frame, so it is not freed and must not outlive the call.
    snd_mixer_selem_id_alloca(&id);
    snd_mixer_selem_id_set_index(id, 0);
    snd_mixer_selem_id_set_name(id, kElement);
    impl->element = snd_mixer_find_selem(impl->mixer, id);
    if (impl->element == nullptr) {
        return nullptr;
    }
    // An empty raw range counts as having no volume, which also keeps the scaling from dividing by
    // zero.
    impl->hasVolume =
        snd_mixer_selem_has_playback_volume(impl->element) != 0 &&
        snd_mixer_selem_get_playback_volume_range(impl->element, &impl->rawMinimum, &impl->rawMaximum) == 0 &&
        impl->rawMaximum > impl->rawMinimum;
    impl->hasSwitch = snd_mixer_selem_has_playback_switch(impl->element) != 0;
    if (!impl->hasVolume && !impl->hasSwitch) {
        return nullptr;
    }
    impl->notice = std::move(notice);
    // The baseline comes before the watching, so that the first event is compared with real values
    // and not with the initial zeros.
    impl->Remember();
    impl->WatchDescriptors();
    return std::unique_ptr<AudioMixerBackend>(new AudioMixerBackend(std::move(impl)));
}

AudioMixerBackend::AudioMixerBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

AudioMixerBackend::~AudioMixerBackend() = default;

String AudioMixerBackend::Name() const {
    return kElement;
}

// The bounds are those of the public scale, not the raw one. When the answer is false, the maximum
// is left untouched.
bool AudioMixerBackend::HasControl(DWORD controlType, DWORD* minimum, DWORD* maximum) {
    *minimum = 0;
    if (controlType == MIXERCONTROL_CONTROLTYPE_VOLUME && impl_->hasVolume) {
        *maximum = kFullVolume;
        return true;
    }
    if (controlType == MIXERCONTROL_CONTROLTYPE_MUTE && impl_->hasSwitch) {
        *maximum = 1;
        return true;
    }
    return false;
}

// Each type other than volume is read as the mute, so callers ask HasControl first.
MMRESULT AudioMixerBackend::GetValue(DWORD controlType, DWORD* value) {
    *value = controlType == MIXERCONTROL_CONTROLTYPE_VOLUME ? impl_->Volume() : impl_->Muted();
    return MMSYSERR_NOERROR;
}

MMRESULT AudioMixerBackend::SetValue(DWORD controlType, DWORD value) {
    Impl& m = *impl_;
    if (controlType == MIXERCONTROL_CONTROLTYPE_VOLUME) {
        const long span = m.rawMaximum - m.rawMinimum;
        // The inverse of the scaling in Volume, again rounded to nearest: 30000 on a raw range of
        // 0..87 gives (30000 * 87 + 32767) / 65535 = 40.
        const long raw =
            m.rawMinimum +
            static_cast<long>((static_cast<long long>(value) * span + kFullVolume / 2) / kFullVolume);
        if (snd_mixer_selem_set_playback_volume_all(m.element, raw) < 0) {
            return MMSYSERR_ERROR;
        }
        m.haveSet = true;
        m.setVolume = value;
        // Read back from the element instead of taken from raw, because Volume compares against
        // what HighestRaw returns.
        m.setRaw = m.HighestRaw();
    } else if (snd_mixer_selem_set_playback_switch_all(m.element, value != 0 ? 0 : 1) < 0) {
        return MMSYSERR_ERROR;
    }
    // Without this, the event caused by our own set would look like an outside change in
    // HandleEvents.
    m.Remember();
    return MMSYSERR_NOERROR;
}

} // namespace plat::internal::alsa
