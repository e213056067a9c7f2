// What the software synthesizer's file output shows of the time and order of the messages sent to
// it: every note sounds where it was sent, within a block of audio, and messages sent together
// reach the synthesizer in the order they were sent, whatever their kind.
#include "platform/sound/MidiOut.h"
#include "platform/sound/SoftwareSynth.h"

#include <QTemporaryDir>

#include "support/WavFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

using namespace plat;

namespace {

using Clock = std::chrono::steady_clock;

using vkt_test::ReadWav;
using vkt_test::Rms;
using vkt_test::Wav;

// The synthesizer on its file output into `file`, without reverb and chorus (their tails would
// hide where a sound starts).
void UseFileOutput(const std::string& file) {
    SoftwareSynthSettings settings = SoftwareSynthSettingsFromEnvironment();
    settings.audioDriver = "file";
    settings.audioFile = file;
    settings.reverb = false;
    settings.chorus = false;
    ConfigureSoftwareSynth(settings);
}

// The loudest channel of each frame.
std::vector<float> Envelope(const Wav& wav) {
    const auto channels = static_cast<std::size_t>(wav.channels);
    std::vector<float> envelope(wav.samples.size() / channels);
    for (std::size_t f = 0; f < envelope.size(); ++f) {
        for (std::size_t c = 0; c < channels; ++c) {
            envelope[f] = std::max(envelope[f], std::fabs(wav.samples[f * channels + c]));
        }
    }
    return envelope;
}

// The times (seconds from the file's start) where a sound begins: the first frame at or above
// `loud` after at least `quietSeconds` below `quiet`.
std::vector<double> Onsets(const Wav& wav, float quiet, float loud, double quietSeconds) {
    const std::vector<float> envelope = Envelope(wav);
    const auto quietFrames = static_cast<std::size_t>(quietSeconds * wav.rate);
    std::vector<double> onsets;
    std::size_t quietRun = quietFrames; // the file starts in silence
    bool armed = true;
    for (std::size_t f = 0; f < envelope.size(); ++f) {
        if (envelope[f] < quiet) {
            ++quietRun;
            armed = armed || quietRun >= quietFrames;
            continue;
        }
        quietRun = 0;
        if (armed && envelope[f] >= loud) {
            onsets.push_back(static_cast<double>(f) / wav.rate);
            armed = false;
        }
    }
    return onsets;
}

// A click track: a short note every 100 ms for 10 s, sent in real time. Each onset in the file is
// where its note was sent, relative to the first, within 3 ms (a block of 64 frames is 1.45 ms).
// The places are the times the notes were sent, so a late wake-up of this thread moves the place
// and the sound alike.
TEST(SoftwareSynthThreads, AClickTrackHasEveryOnsetInItsPlace) {
    if (FindSoundFont().empty()) {
        GTEST_SKIP() << "no General MIDI SoundFont";
    }
    constexpr int kClicks = 100;
    constexpr auto kEvery = std::chrono::milliseconds(100);
    QTemporaryDir dir;
    const std::string file = dir.path().toStdString() + "/clicks.wav";
    UseFileOutput(file);
    HMIDIOUT synth = NullHMIDIOUT;
    ASSERT_EQ(midiOutOpen(&synth, 0), MMSYSERR_NOERROR) << MidiOutErrorText(MMSYSERR_NOTENABLED);
    ASSERT_EQ(midiOutShortMsg(synth, 0xFF), MMSYSERR_NOERROR); // programs, controllers as at the start
    ASSERT_EQ(midiOutShortMsg(synth, 0x0000C0 | (115u << 8)), MMSYSERR_NOERROR); // woodblock
    std::vector<Clock::time_point> sent;
    const Clock::time_point start = Clock::now() + std::chrono::milliseconds(200);
    for (int k = 0; k < kClicks; ++k) {
        std::this_thread::sleep_until(start + k * kEvery);
        sent.push_back(Clock::now());
        EXPECT_EQ(midiOutShortMsg(synth, 0x90 | (72u << 8) | (127u << 16)), MMSYSERR_NOERROR);
        std::this_thread::sleep_until(start + k * kEvery + std::chrono::milliseconds(20));
        EXPECT_EQ(midiOutShortMsg(synth, 0x80 | (72u << 8)), MMSYSERR_NOERROR);
    }
    std::this_thread::sleep_until(start + kClicks * kEvery);
    EXPECT_EQ(midiOutShortMsg(synth, 0xFF), MMSYSERR_NOERROR);
    ASSERT_EQ(midiOutClose(synth), MMSYSERR_NOERROR);
    Wav wav;
    ASSERT_TRUE(ReadWav(file, &wav));
    const std::vector<double> onsets = Onsets(wav, 0.002f, 0.02f, 0.03);
    ASSERT_EQ(onsets.size(), static_cast<std::size_t>(kClicks));
    for (int k = 1; k < kClicks; ++k) {
        const double place = std::chrono::duration<double>(sent[k] - sent[0]).count();
        const double heard = onsets[k] - onsets[0];
        EXPECT_NEAR(heard, place, 0.003) << "click " << k;
    }
}

// Messages sent one straight after the other reach the synthesizer in that order, whatever their
// kind: a note and then a reset is silent, a reset and then a note sounds; a channel volume of 0
// and then a note is silent, a volume of 127 and then a note sounds.
TEST(SoftwareSynthThreads, MessagesSentTogetherReachTheSynthesizerInTheirOrder) {
    if (FindSoundFont().empty()) {
        GTEST_SKIP() << "no General MIDI SoundFont";
    }
    QTemporaryDir dir;
    const std::string file = dir.path().toStdString() + "/order.wav";
    UseFileOutput(file);
    HMIDIOUT synth = NullHMIDIOUT;
    ASSERT_EQ(midiOutOpen(&synth, 0), MMSYSERR_NOERROR) << MidiOutErrorText(MMSYSERR_NOTENABLED);
    ASSERT_EQ(midiOutShortMsg(synth, 0xFF), MMSYSERR_NOERROR); // programs, controllers as at the start
    ASSERT_EQ(midiOutShortMsg(synth, 0x0000C0 | (19u << 8)), MMSYSERR_NOERROR); // church organ: it holds
    constexpr DWORD kNoteOn = 0x90 | (60u << 8) | (110u << 16);
    constexpr DWORD kNoteOff = 0x80 | (60u << 8);
    const Clock::time_point start = Clock::now();
    auto at = [&](int ms) { std::this_thread::sleep_until(start + std::chrono::milliseconds(ms)); };
    at(200);
    EXPECT_EQ(midiOutShortMsg(synth, kNoteOn), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutReset(synth), MMSYSERR_NOERROR);
    at(700);
    EXPECT_EQ(midiOutReset(synth), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutShortMsg(synth, kNoteOn), MMSYSERR_NOERROR);
    at(1100);
    EXPECT_EQ(midiOutReset(synth), MMSYSERR_NOERROR);
    at(1200);
    EXPECT_EQ(midiOutShortMsg(synth, 0xB0 | (7u << 8) | (0u << 16)), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutShortMsg(synth, kNoteOn), MMSYSERR_NOERROR);
    at(1600);
    EXPECT_EQ(midiOutShortMsg(synth, kNoteOff), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutShortMsg(synth, 0xB0 | (7u << 8) | (127u << 16)), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutShortMsg(synth, kNoteOn), MMSYSERR_NOERROR);
    at(2000);
    EXPECT_EQ(midiOutShortMsg(synth, 0xFF), MMSYSERR_NOERROR);
    ASSERT_EQ(midiOutClose(synth), MMSYSERR_NOERROR);
    Wav wav;
    ASSERT_TRUE(ReadWav(file, &wav));
    EXPECT_LT(Rms(wav, 0.15, 0.65), 1e-4) << "a note, then a reset";
    EXPECT_GT(Rms(wav, 0.75, 1.05), 1e-3) << "a reset, then a note";
    EXPECT_LT(Rms(wav, 1.25, 1.55), 1e-4) << "a channel volume of 0, then a note";
    EXPECT_GT(Rms(wav, 1.65, 1.95), 1e-3) << "a channel volume of 127, then a note";
}

} // namespace
