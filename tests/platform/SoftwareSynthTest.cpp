// The software synthesizer: a chord sounds and falls silent, the SoundFont loaded once, quiet default
// drivers, a clear text when opening fails.
#include "platform/sound/SoftwareSynth.h"
#include "platform/sound/MidiOut.h"

#include <QTemporaryDir>

#include "support/WavFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

using namespace plat;

namespace {

using Clock = std::chrono::steady_clock;

using vkt_test::ReadWav;
using vkt_test::Rms;
using vkt_test::Wav;

bool HaveSoundFont() {
    return !FindSoundFont().empty();
}

// A C major chord from 0.5 s to 1.5 s, played in real time into FluidSynth's file driver.
TEST(SoftwareSynthThreads, ChordSoundsWhilePlayedAndFallsSilentAfterItsNoteOffs) {
    if (!HaveSoundFont()) {
        GTEST_SKIP() << "no General MIDI SoundFont";
    }
    QTemporaryDir dir;
    const std::string file = dir.path().toStdString() + "/chord.wav";
    SoftwareSynthSettings settings = SoftwareSynthSettingsFromEnvironment();
    settings.audioDriver = "file";
    settings.audioFile = file;
    settings.reverb = false;
    settings.chorus = false;
    ConfigureSoftwareSynth(settings);
    HMIDIOUT synth = NullHMIDIOUT;
    ASSERT_EQ(midiOutOpen(&synth, 0), MMSYSERR_NOERROR) << MidiOutErrorText(MMSYSERR_NODRIVER);
    const Clock::time_point start = Clock::now();
    std::this_thread::sleep_until(start + std::chrono::milliseconds(500));
    for (DWORD note : {60u, 64u, 67u}) {
        EXPECT_EQ(midiOutShortMsg(synth, 0x90 | (note << 8) | (100u << 16)), MMSYSERR_NOERROR);
    }
    std::this_thread::sleep_until(start + std::chrono::milliseconds(1500));
    for (DWORD note : {60u, 64u, 67u}) {
        EXPECT_EQ(midiOutShortMsg(synth, 0x80 | (note << 8)), MMSYSERR_NOERROR);
    }
    std::this_thread::sleep_until(start + std::chrono::milliseconds(2600));
    ASSERT_EQ(midiOutClose(synth), MMSYSERR_NOERROR);
    Wav wav;
    ASSERT_TRUE(ReadWav(file, &wav));
    ASSERT_GE(wav.samples.size() / wav.channels, static_cast<std::size_t>(2.4 * wav.rate));
    EXPECT_LT(Rms(wav, 0.0, 0.45), 1e-4); // nothing before the chord
    EXPECT_GT(Rms(wav, 0.6, 1.45), 1e-3); // the chord
    EXPECT_LT(Rms(wav, 2.0, 2.4), 1e-4);  // 0.5 s after its note-offs
    EXPECT_EQ(SoftwareSynthSoundFontLoads(), 1);
}

// Sends far faster than the audio thread takes them (it takes the ring's 2048 messages once a
// block, every 1.45 ms): once the sending thread's ring is full, each send returns at once with
// MIDIERR_NOTREADY and is counted, and the next block's drain makes room again.
TEST(SoftwareSynthThreads, AFullRingRefusesTheSendAtOnceAndCountsIt) {
    if (!HaveSoundFont()) {
        GTEST_SKIP() << "no General MIDI SoundFont";
    }
    QTemporaryDir dir;
    SoftwareSynthSettings settings = SoftwareSynthSettingsFromEnvironment();
    settings.audioDriver = "file";
    settings.audioFile = dir.path().toStdString() + "/full.wav";
    ConfigureSoftwareSynth(settings);
    HMIDIOUT synth = NullHMIDIOUT;
    ASSERT_EQ(midiOutOpen(&synth, 0), MMSYSERR_NOERROR) << MidiOutErrorText(MMSYSERR_NOTENABLED);
    const std::uint64_t refusedBefore = SoftwareSynthRefusedMessages();
    std::uint64_t refused = 0;
    for (int i = 0; i < 20000; ++i) {
        const MMRESULT result =
            midiOutShortMsg(synth, 0xB0 | (1u << 8) | (static_cast<DWORD>(i & 0x7F) << 16));
        if (result == MIDIERR_NOTREADY) {
            ++refused;
        } else {
            ASSERT_EQ(result, MMSYSERR_NOERROR) << i;
        }
    }
    EXPECT_GT(refused, 0u);
    EXPECT_EQ(SoftwareSynthRefusedMessages() - refusedBefore, refused);
    // Room again once the audio thread has taken what the ring held.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(midiOutShortMsg(synth, 0xB0 | (1u << 8)), MMSYSERR_NOERROR);
    EXPECT_EQ(SoftwareSynthRefusedMessages() - refusedBefore, refused);
    EXPECT_EQ(midiOutClose(synth), MMSYSERR_NOERROR);
}

TEST(SoftwareSynth, SoundFontIsLoadedOncePerProcess) {
    if (!HaveSoundFont()) {
        GTEST_SKIP() << "no General MIDI SoundFont";
    }
    QTemporaryDir dir;
    SoftwareSynthSettings settings;
    settings.audioDriver = "file";
    settings.audioFile = dir.path().toStdString() + "/quiet.wav";
    ConfigureSoftwareSynth(settings);
    for (int i = 0; i < 3; ++i) {
        HMIDIOUT synth = NullHMIDIOUT;
        HMIDIOUT mapper = NullHMIDIOUT;
        ASSERT_EQ(midiOutOpen(&synth, 0), MMSYSERR_NOERROR);
        ASSERT_EQ(midiOutOpen(&mapper, MIDI_MAPPER), MMSYSERR_NOERROR); // the mapper opens the synthesizer
        EXPECT_EQ(midiOutSetVolume(mapper, 0x80008000), MMSYSERR_NOERROR);
        EXPECT_EQ(midiOutReset(synth), MMSYSERR_NOERROR);
        EXPECT_EQ(midiOutClose(mapper), MMSYSERR_NOERROR);
        EXPECT_EQ(midiOutClose(synth), MMSYSERR_NOERROR);
    }
    EXPECT_EQ(SoftwareSynthSoundFontLoads(), 1);
}

// Whether or not this machine has sound, opening through the default drivers prints nothing: the
// messages of FluidSynth and of alsa-lib (no card: "cannot find card '0'") become the failure's text.
TEST(SoftwareSynth, DefaultDriversPrintNothing) {
    if (!HaveSoundFont()) {
        GTEST_SKIP() << "no General MIDI SoundFont";
    }
    SoftwareSynthSettings settings;
    settings.audioDriver = "";
    ConfigureSoftwareSynth(settings);
    testing::internal::CaptureStderr();
    HMIDIOUT synth = NullHMIDIOUT;
    const MMRESULT result = midiOutOpen(&synth, 0);
    if (result == MMSYSERR_NOERROR) {
        midiOutClose(synth);
    } else {
        EXPECT_NE(MidiOutErrorText(result).find("no working audio output (pulseaudio"), std::string::npos)
            << MidiOutErrorText(result);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

struct FailureCase {
    const char* name;
    const char* soundFont; // nullptr: the one found
    const char* driver;
    MMRESULT expected;
    const char* textPart;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class SoftwareSynthFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SoftwareSynthFailure, OpenFailsWithAClearText) {
    const FailureCase& c = GetParam();
    if (c.soundFont == nullptr && !HaveSoundFont()) {
        GTEST_SKIP() << "no General MIDI SoundFont";
    }
    if (c.soundFont != nullptr && SoftwareSynthSoundFontLoads() > 0) {
        // CTest runs each test in its own process; a whole-binary run has loaded it already.
        GTEST_SKIP() << "the SoundFont is loaded in this process already";
    }
    SoftwareSynthSettings settings;
    settings.soundFont = c.soundFont != nullptr ? c.soundFont : "";
    settings.audioDriver = c.driver;
    ConfigureSoftwareSynth(settings);
    HMIDIOUT synth = NullHMIDIOUT;
    testing::internal::CaptureStderr();
    const MMRESULT result = midiOutOpen(&synth, 0);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, c.expected);
    EXPECT_EQ(synth, NullHMIDIOUT);
    EXPECT_NE(MidiOutErrorText(result).find(c.textPart), std::string::npos) << MidiOutErrorText(result);
    EXPECT_EQ(printed, ""); // FluidSynth's own messages are captured
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoftwareSynthFailure,
    ::testing::Values(FailureCase{"MissingSoundFont", "/nonexistent/none.sf2", "file", MMSYSERR_NODRIVER,
                                  "/nonexistent/none.sf2 does not exist"},
                      FailureCase{"UnknownDriver", nullptr, "nosuchdriver", MMSYSERR_NOTENABLED,
                                  "no working audio output (nosuchdriver"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
