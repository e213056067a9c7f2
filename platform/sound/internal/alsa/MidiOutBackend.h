// The writable ALSA sequencer ports as MIDI output devices. Without a sequencer (no /dev/snd/seq)
// the set is empty and nothing is printed: alsa-lib's error output is captured.
#pragma once

#include "platform/sound/internal/MidiOutSystem.h"

#include <vector>

namespace plat::internal::alsa {

class MidiOutBackend : public MidiOutSystem {
public:
    // Enumerates the ports again; the ids of GetDevCaps and Open refer to the latest enumeration.
    UINT NumDevs() override;
    MMRESULT GetDevCaps(UINT deviceId, MIDIOUTCAPS* caps, String* detail) override;
    MMRESULT Open(UINT deviceId, std::unique_ptr<MidiOutPort>* port, String* detail) override;

    // alsa-lib's latest error message (it is never printed).
    static String LastLibraryError();
    // From now on alsa-lib's error output, from every user of alsa-lib in the process (the
    // synthesizer's ALSA audio driver too), is kept for LastLibraryError instead of printed.
    static void CaptureLibraryErrors();

private:
    struct PortAddress {
        int client = 0;
        int port = 0;
        String name;
    };
    void EnumerateOnce();
    std::vector<PortAddress> ports_;
    bool enumerated_ = false;
};

} // namespace plat::internal::alsa
