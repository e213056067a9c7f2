// The software synthesizer behind MIDI output device 0: FluidSynth with a General MIDI SoundFont.
//
// The synthesizer and its SoundFont are made at the first open and kept for the whole process, so
// opening and closing the device stays cheap; the audio driver runs while at least one handle on
// the synthesizer is open. GUI thread for everything here but SoftwareSynthRefusedMessages.
//
// Threads: a send to the synthesizer (from any thread, the 5 ms timer thread included) only hands
// the message on: it goes into a ring of the sending thread's own, in the order of sending, and
// the one thread that renders the audio takes every message that has come before each block it
// renders (64 frames, FluidSynth's audio.period-size). So a message sounds from the start of the
// next block, and no sending thread ever waits on the synthesizer.
#pragma once

#include "platform/core/String.h"

#include <cstdint>

namespace plat {

struct SoftwareSynthSettings {
    String soundFont;   // empty: the first General MIDI SoundFont found (FindSoundFont)
    String audioDriver; // empty: the first of FluidSynth's drivers that starts ("file" writes audioFile)
    String audioFile;   // the file the "file" driver writes; a ".wav" name gives a WAV file
    bool reverb = true;
    bool chorus = true;
    float gain = 0.2f; // FluidSynth's master gain at full device volume
};

// The defaults with the environment's overrides: VELTRINO_SOUNDFONT, VELTRINO_AUDIO_DRIVER and
// VELTRINO_AUDIO_FILE.
SoftwareSynthSettings SoftwareSynthSettingsFromEnvironment();

// Replaces the settings (until then, SoftwareSynthSettingsFromEnvironment()). Reverb, chorus and
// gain apply at once; the driver and its file at the next start of the audio driver; the
// SoundFont only before the synthesizer is first made.
void ConfigureSoftwareSynth(const SoftwareSynthSettings& settings);
SoftwareSynthSettings CurrentSoftwareSynthSettings();

// The SoundFont that would be loaded: VELTRINO_SOUNDFONT when set, else the first of FluidR3_GM.sf2,
// TimGM6mb.sf2 and default-GM.sf2 in /usr/share/sounds/sf2 that exists; empty when none does.
String FindSoundFont();

// How many times this process has loaded a SoundFont into the synthesizer (0 or 1).
int SoftwareSynthSoundFontLoads();
// The SCHED_FIFO priority asked for the synthesizer's audio thread (FluidSynth's
// "audio.realtime-prio"): one below the multimedia timer's thread, so audio never pre-empts the
// timer callback. 0 before the synthesizer is first made.
int SoftwareSynthAudioRealTimePriority();
// Any thread. Messages the synthesizer refused since the process started because the sending
// thread's ring was full (the send returned MIDIERR_NOTREADY; nothing waits for room).
std::uint64_t SoftwareSynthRefusedMessages();

} // namespace plat
