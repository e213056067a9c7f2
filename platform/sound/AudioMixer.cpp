/*
 * Implements the mixer calls on top of a replaceable AudioMixerSystem, which supplies the lines
 * and their values. Callers open a handle, look up a line, ask it for a control id, then read or
 * write the value by that id. All open handles share one opening of the system: the first
 * mixerOpen opens it and the last mixerClose closes it. Changes flow back through Notify, which a
 * successful set calls directly and which the system receives as its callback.
 */
#include "platform/sound/AudioMixer.h"

#include "platform/sound/internal/AudioMixerSystem.h"

#include <map>
#include <vector>

namespace plat {

namespace {

// A control's id: the line's component type in the high word, 1 (volume) or 2 (mute) in the low.
constexpr DWORD kVolumeKind = 1;
constexpr DWORD kMuteKind = 2;

// The synthesizer's mute, for example, is (0x1004 << 16) | 2 = 0x10040002. Every type other than
// volume is encoded as mute, so callers must pass one of the two.
DWORD ControlId(DWORD componentType, DWORD controlType) {
    return (componentType << 16) | (controlType == MIXERCONTROL_CONTROLTYPE_VOLUME ? kVolumeKind : kMuteKind);
}

// Undoes ControlId: 0x10040002 gives component type 0x1004 and the mute type. The outputs are
// written only on success, and whether such a line exists is left for the caller to find out.
bool SplitControlId(DWORD id, DWORD* componentType, DWORD* controlType) {
    const DWORD kind = id & 0xFFFF;
    if (kind != kVolumeKind && kind != kMuteKind) {
        return false;
    }
    *componentType = id >> 16;
    *controlType = kind == kVolumeKind ? MIXERCONTROL_CONTROLTYPE_VOLUME : MIXERCONTROL_CONTROLTYPE_MUTE;
    return true;
}

struct OpenHandle {
    MixerChangeCallback callback = nullptr;
    void* context = nullptr;
};

// Null selects the real system mixer; see Installed.
internal::AudioMixerSystem* g_installed = nullptr;
std::map<HMIXER, OpenHandle> g_handles;
// Because numbers are not reused, Notify can tell by number alone that a handle in its copy is
// still the same opening.
HMIXER g_nextHandle = 1; // never reused

internal::AudioMixerSystem& Installed() {
    return g_installed != nullptr ? *g_installed : internal::SystemAudioMixer();
}

// Every open handle's callback for the control; a callback may close handles, so the set is copied.
void Notify(DWORD componentType, DWORD controlType) {
    const DWORD id = ControlId(componentType, controlType);
    const std::map<HMIXER, OpenHandle> handles = g_handles;
    for (const auto& [handle, open] : handles) {
        // The copy may list a handle that an earlier callback in this round has closed; calling it
        // could hand out a context its owner has already released. Handles opened during the round
        // are not in the copy and are not called.
        if (open.callback != nullptr && g_handles.count(handle) != 0) {
            open.callback(handle, id, open.context);
        }
    }
}

// The line of an open handle's control, and the control's type; nullptr when either is unknown.
internal::AudioMixerLine* ControlLine(HMIXER mixer, DWORD id, DWORD* componentType, DWORD* controlType,
                                      MMRESULT* result) {
    // The handle is tested first, so a closed handle is reported as such even when the control id
    // is bad too.
    if (g_handles.count(mixer) == 0) {
        *result = MMSYSERR_INVALHANDLE;
        return nullptr;
    }
    internal::AudioMixerLine* line = nullptr;
    DWORD minimum = 0;
    DWORD maximum = 0;
    if (SplitControlId(id, componentType, controlType)) {
        line = Installed().Line(*componentType);
    }
    // A malformed id leaves line null and so ends in the same error as an unknown line or a
    // control the line lacks.
    if (line == nullptr || !line->HasControl(*controlType, &minimum, &maximum)) {
        *result = MIXERR_INVALCONTROL;
        return nullptr;
    }
    return line;
}

// Guards the casts of paDetails to a DWORD pointer in the get and set calls: the record must
// describe exactly one 4-byte value.
bool IsOneUniformValue(const MIXERCONTROLDETAILS* details) {
    return details != nullptr && details->cChannels == 1 && details->cMultipleItems == 0 &&
           details->cbDetails == sizeof(DWORD) && details->paDetails != nullptr;
}

// The line and control type of a details record; nullptr with the failure in *result.
internal::AudioMixerLine* DetailsLine(HMIXER mixer, const MIXERCONTROLDETAILS* details, DWORD* componentType,
                                      DWORD* controlType, MMRESULT* result) {
    // A closed handle still takes precedence over a malformed record, in keeping with ControlLine.
    if (!IsOneUniformValue(details)) {
        *result = g_handles.count(mixer) == 0 ? MMSYSERR_INVALHANDLE : MMSYSERR_INVALPARAM;
        return nullptr;
    }
    return ControlLine(mixer, details->dwControlID, componentType, controlType, result);
}

} // namespace

namespace internal {

// Returns the system installed before, so that a caller can put it back. Swap only while no handle
// is open: Open and Close go to whichever system is installed at that moment.
AudioMixerSystem* InstallAudioMixerSystem(AudioMixerSystem* system) {
    AudioMixerSystem* previous = g_installed;
    g_installed = system;
    return previous;
}

} // namespace internal

UINT mixerGetNumDevs() {
    return Installed().NumDevs();
}

MMRESULT mixerOpen(HMIXER* mixer, UINT mixerId, MixerChangeCallback callback, void* context) {
    if (mixer == nullptr) {
        return MMSYSERR_INVALPARAM;
    }
    *mixer = NullHMIXER;
    // The caller's handle is already null here, so each failure below leaves it "not open".
    if (mixerId >= Installed().NumDevs()) {
        return MMSYSERR_BADDEVICEID;
    }
    // Later handles join the opening made for the first. If that fails, no handle is recorded and
    // the next mixerOpen tries again.
    if (g_handles.empty()) {
        const MMRESULT result = Installed().Open(Notify);
        if (result != MMSYSERR_NOERROR) {
            return result;
        }
    }
    *mixer = g_nextHandle++;
    g_handles[*mixer] = OpenHandle{callback, context};
    return MMSYSERR_NOERROR;
}

MMRESULT mixerClose(HMIXER mixer) {
    if (g_handles.erase(mixer) == 0) {
        return MMSYSERR_INVALHANDLE;
    }
    if (g_handles.empty()) {
        Installed().Close();
    }
    return MMSYSERR_NOERROR;
}

MMRESULT mixerGetLineInfo(HMIXER mixer, MIXERLINE* line) {
    if (g_handles.count(mixer) == 0) {
        return MMSYSERR_INVALHANDLE;
    }
    if (line == nullptr) {
        return MMSYSERR_INVALPARAM;
    }
    internal::AudioMixerLine* found = Installed().Line(line->dwComponentType);
    if (found == nullptr) {
        return MIXERR_INVALLINE;
    }
    DWORD minimum = 0;
    DWORD maximum = 0;
    // The line id is simply the component type, which is why mixerGetLineControls can pass
    // dwLineID straight to Line().
    line->dwLineID = line->dwComponentType;
    line->cControls = 0;
    // The bounds are fetched only because HasControl takes them; just the count is used.
    for (DWORD type : {MIXERCONTROL_CONTROLTYPE_VOLUME, MIXERCONTROL_CONTROLTYPE_MUTE}) {
        line->cControls += found->HasControl(type, &minimum, &maximum) ? 1 : 0;
    }
    line->szName = found->Name();
    return MMSYSERR_NOERROR;
}

MMRESULT mixerGetLineControls(HMIXER mixer, MIXERLINECONTROLS* controls) {
    if (g_handles.count(mixer) == 0) {
        return MMSYSERR_INVALHANDLE;
    }
    if (controls == nullptr || controls->cControls != 1 || controls->pamxctrl == nullptr) {
        return MMSYSERR_INVALPARAM;
    }
    internal::AudioMixerLine* line = Installed().Line(controls->dwLineID);
    if (line == nullptr) {
        return MIXERR_INVALLINE;
    }
    const DWORD type = controls->dwControlType;
    DWORD minimum = 0;
    DWORD maximum = 0;
    // Other types must be refused here, since ControlId would turn them into a mute id.
    if ((type != MIXERCONTROL_CONTROLTYPE_VOLUME && type != MIXERCONTROL_CONTROLTYPE_MUTE) ||
        !line->HasControl(type, &minimum, &maximum)) {
        return MIXERR_INVALCONTROL;
    }
    MIXERCONTROL& control = *controls->pamxctrl;
    control.dwControlID = ControlId(controls->dwLineID, type);
    control.dwControlType = type;
    control.dwMinimum = minimum;
    control.dwMaximum = maximum;
    control.szName = line->Name() + (type == MIXERCONTROL_CONTROLTYPE_VOLUME ? " Volume" : " Mute");
    return MMSYSERR_NOERROR;
}

MMRESULT mixerGetControlDetails(HMIXER mixer, MIXERCONTROLDETAILS* details) {
    DWORD componentType = 0;
    DWORD controlType = 0;
    MMRESULT result = MMSYSERR_NOERROR;
    internal::AudioMixerLine* line = DetailsLine(mixer, details, &componentType, &controlType, &result);
    if (line == nullptr) {
        return result;
    }
    DWORD value = 0;
    result = line->GetValue(controlType, &value);
    // On failure the caller's buffer keeps its old content.
    if (result == MMSYSERR_NOERROR) {
        *static_cast<DWORD*>(details->paDetails) = value;
    }
    return result;
}

MMRESULT mixerSetControlDetails(HMIXER mixer, const MIXERCONTROLDETAILS* details) {
    DWORD componentType = 0;
    DWORD controlType = 0;
    MMRESULT result = MMSYSERR_NOERROR;
    internal::AudioMixerLine* line = DetailsLine(mixer, details, &componentType, &controlType, &result);
    if (line == nullptr) {
        return result;
    }
    DWORD minimum = 0;
    DWORD maximum = 0;
    // Called for the bounds alone; DetailsLine has already found that the control exists.
    line->HasControl(controlType, &minimum, &maximum);
    const DWORD value = *static_cast<const DWORD*>(details->paDetails);
    if (value < minimum || value > maximum) {
        return MIXERR_INVALVALUE;
    }
    result = line->SetValue(controlType, value);
    // The callbacks run before this function returns, the calling handle's own included. A
    // callback that sets a control therefore enters Notify again.
    if (result == MMSYSERR_NOERROR) {
        Notify(componentType, controlType);
    }
    return result;
}

} // namespace plat
