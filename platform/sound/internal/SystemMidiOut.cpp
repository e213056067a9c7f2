// The system's devices: the software synthesizer, then the ALSA sequencer ports; the mapper opens
// the first of them.
#include "platform/sound/internal/MidiOutSystem.h"
#include "platform/sound/internal/alsa/MidiOutBackend.h"
#include "platform/sound/internal/fluidsynth/MidiOutBackend.h"

namespace plat::internal {

namespace {

constexpr const char* kMapperName = "MIDI Mapper";

class SystemSet : public MidiOutSystem {
public:
    // Done before the first port scan, so that alsa-lib's messages are captured from the start.
    SystemSet() { alsa::MidiOutBackend::CaptureLibraryErrors(); }

    // Counting also makes the ALSA back-end scan its ports again, so a device id refers to the
    // latest count.
    UINT NumDevs() override { return synth_.NumDevs() + ports_.NumDevs(); }

    MMRESULT GetDevCaps(UINT deviceId, MIDIOUTCAPS* caps, String* detail) override {
        if (deviceId == MIDI_MAPPER) {
            caps->szPname = kMapperName;
            caps->isSoftwareSynth = false;
            caps->isMapper = true;
            return MMSYSERR_NOERROR;
        }
        const UINT synths = synth_.NumDevs();
        // Ids past the synthesizer's are shifted down to index the ALSA ports: with one
        // synthesizer device, id 3 is port index 2.
        return deviceId < synths ? synth_.GetDevCaps(deviceId, caps, detail)
                                 : ports_.GetDevCaps(deviceId - synths, caps, detail);
    }

    MMRESULT Open(UINT deviceId, std::unique_ptr<MidiOutPort>* port, String* detail) override {
        if (deviceId == MIDI_MAPPER) {
            // Id 0 goes through the same split as below, so without a synthesizer device the
            // mapper opens the first ALSA port, and with no port either the result is
            // MMSYSERR_BADDEVICEID.
            deviceId = 0;
        }
        const UINT synths = synth_.NumDevs();
        return deviceId < synths ? synth_.Open(deviceId, port, detail)
                                 : ports_.Open(deviceId - synths, port, detail);
    }

private:
    fluidsynth::MidiOutBackend synth_;
    alsa::MidiOutBackend ports_;
};

} // namespace

MidiOutSystem& SystemMidiOut() {
    static SystemSet system;
    return system;
}

} // namespace plat::internal
