/*
 * Plays an audio mixer with two configurable lines, speakers and synthesizer, and writes down what
 * is set on them. RecordingAudioMixer installs the backend as the current mixer system when it is
 * made and puts the previous one back when it ends. The lines hold no values themselves: reads and
 * writes go through Control() into the setup, which therefore carries the live values too.
 * SetValue adds to the list of sets, while ChangeFromOutside changes a value and calls the notice
 * given to Open. Nothing here locks, so callers must keep their calls from overlapping.
 */
#include "platform/sound/internal/recording/AudioMixerBackend.h"

namespace plat {

namespace internal::recording {

AudioMixerBackend::AudioMixerBackend(RecordingMixerSetup setup) : setup_(setup) {}

UINT AudioMixerBackend::NumDevs() {
    return setup_.mixerPresent ? 1 : 0;
}

MMRESULT AudioMixerBackend::Open(AudioMixerNotice notice) {
    // A failing open returns before anything is stored, so the notice and the open state of an
    // earlier call stay as they were.
    if (setup_.openFails) {
        return MMSYSERR_ERROR;
    }
    notice_ = std::move(notice);
    open_ = true;
    return MMSYSERR_NOERROR;
}

void AudioMixerBackend::Close() {
    // Without a notice ChangeFromOutside still changes values but tells nobody. The values and the
    // recorded sets outlive the close.
    notice_ = nullptr;
    open_ = false;
}

// Null for a line type other than these two, or when the setup says the line is absent. The flag
// is read at each call, so a change made through Setup() shows at the next lookup.
AudioMixerLine* AudioMixerBackend::Line(DWORD componentType) {
    if (componentType == MIXERLINE_COMPONENTTYPE_DST_SPEAKERS && setup_.speakers.present) {
        return &speakers_;
    }
    if (componentType == MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER && setup_.synth.present) {
        return &synth_;
    }
    return nullptr;
}

// Looks at neither `present` flag, so a control can be prepared or changed while its line is
// hidden; the callers check what they need. Null means an unknown line or control type.
RecordingMixerControl* AudioMixerBackend::Control(DWORD componentType, DWORD controlType) {
    RecordingMixerLine* line = componentType == MIXERLINE_COMPONENTTYPE_DST_SPEAKERS      ? &setup_.speakers
                               : componentType == MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER ? &setup_.synth
                                                                                          : nullptr;
    if (line == nullptr) {
        return nullptr;
    }
    return controlType == MIXERCONTROL_CONTROLTYPE_VOLUME ? &line->volume
           : controlType == MIXERCONTROL_CONTROLTYPE_MUTE ? &line->mute
                                                          : nullptr;
}

void AudioMixerBackend::ChangeFromOutside(DWORD componentType, DWORD controlType, DWORD value) {
    if (RecordingMixerControl* control = Control(componentType, controlType)) {
        // Stored before the notice goes out, so a handler that reads the value back gets the new
        // one.
        control->value = value;
        if (notice_) {
            notice_(componentType, controlType);
        }
    }
}

String AudioMixerBackend::RecordingLine::Name() const {
    return componentType_ == MIXERLINE_COMPONENTTYPE_DST_SPEAKERS ? "Master" : "SW Synth";
}

bool AudioMixerBackend::RecordingLine::HasControl(DWORD controlType, DWORD* minimum, DWORD* maximum) {
    const RecordingMixerControl* control = owner_->Control(componentType_, controlType);
    if (control == nullptr || !control->present) {
        return false;
    }
    *minimum = control->minimum;
    *maximum = control->maximum;
    return true;
}

MMRESULT AudioMixerBackend::RecordingLine::GetValue(DWORD controlType, DWORD* value) {
    const RecordingMixerControl* control = owner_->Control(componentType_, controlType);
    // Depends on `readable`, not on `present`: a control can be reported by HasControl and still
    // fail to be read.
    if (control == nullptr || !control->readable) {
        return MMSYSERR_ERROR;
    }
    *value = control->value;
    return MMSYSERR_NOERROR;
}

MMRESULT AudioMixerBackend::RecordingLine::SetValue(DWORD controlType, DWORD value) {
    RecordingMixerControl* control = owner_->Control(componentType_, controlType);
    if (control == nullptr) {
        return MMSYSERR_ERROR;
    }
    control->value = value;
    // Each set is recorded, even one that repeats the current value, and the notice is not called
    // for it.
    owner_->Record(RecordedMixerSet{componentType_, controlType, value});
    return MMSYSERR_NOERROR;
}

} // namespace internal::recording

void PrintTo(const RecordedMixerSet& set, std::ostream* out) {
    *out << "set(line 0x" << std::hex << set.componentType << ", control 0x" << set.controlType << ", "
         << std::dec << set.value << ")";
}

struct RecordingAudioMixer::Impl {
    explicit Impl(RecordingMixerSetup setup) : backend(setup) {}
    internal::recording::AudioMixerBackend backend;
    internal::AudioMixerSystem* previous = nullptr;
};

RecordingAudioMixer::RecordingAudioMixer(RecordingMixerSetup setup) : impl_(std::make_unique<Impl>(setup)) {
    impl_->previous = internal::InstallAudioMixerSystem(&impl_->backend);
}

RecordingAudioMixer::~RecordingAudioMixer() {
    // Puts back whatever was installed before, so nested recorders and scopes must end in the
    // reverse order of their making.
    internal::InstallAudioMixerSystem(impl_->previous);
}

RecordingMixerSetup& RecordingAudioMixer::Setup() {
    return impl_->backend.Setup();
}

void RecordingAudioMixer::ChangeFromOutside(DWORD componentType, DWORD controlType, DWORD value) {
    impl_->backend.ChangeFromOutside(componentType, controlType, value);
}

DWORD RecordingAudioMixer::Value(DWORD componentType, DWORD controlType) const {
    const RecordingMixerControl* control = impl_->backend.Control(componentType, controlType);
    // A result of 0 can mean an unknown control as well as a value of 0.
    return control != nullptr ? control->value : 0;
}

std::vector<RecordedMixerSet> RecordingAudioMixer::Sets() const {
    return impl_->backend.Sets();
}

std::vector<RecordedMixerSet> RecordingAudioMixer::Take() {
    std::vector<RecordedMixerSet> sets;
    // The swap empties the backend's list, so the next Take gives just the sets made after this
    // one.
    sets.swap(impl_->backend.Sets());
    return sets;
}

SystemAudioMixerScope::SystemAudioMixerScope()
    : previous_(internal::InstallAudioMixerSystem(&internal::SystemAudioMixer())) {}

SystemAudioMixerScope::~SystemAudioMixerScope() {
    internal::InstallAudioMixerSystem(static_cast<internal::AudioMixerSystem*>(previous_));
}

bool RecordingAudioMixer::IsOpen() const {
    return impl_->backend.IsOpen();
}

} // namespace plat
