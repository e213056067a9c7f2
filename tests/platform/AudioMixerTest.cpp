// The audio mixer: lines and controls by type, values and their checks, the change callbacks, the
// recording mixer's failures, the synthesizer's line on the sound it makes, the speakers' line
// without a card and on a PulseAudio server of the test's own.
#include "platform/sound/AudioMixer.h"
#include "platform/sound/MidiOut.h"
#include "platform/sound/SoftwareSynth.h"
#include "platform/sound/TestAudioMixer.h"

#include "support/GuiTestKit.h"
#include "support/PulseServer.h"
#include "support/WavFile.h"

#include <QTemporaryDir>

#include <alsa/asoundlib.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

using namespace plat;

namespace {

// Runs the mixer calls against two backends: a recording mixer, whose lines, bounds and failures
// each test sets up in code, and the system mixer, whose synthesizer line is measured on a
// rendered sound file and whose speakers' line is compared with a real sound server. The tests
// share one path: open a handle, look a control up by line type and control type, then read or set
// it by the id that came back. Control ids are never written down as constants except to prove
// that an unknown one fails. Callbacks append to a vector whose address was handed to the open
// call, so that vector has to outlive the handle.
constexpr DWORD kSpeakers = MIXERLINE_COMPONENTTYPE_DST_SPEAKERS;
constexpr DWORD kSynth = MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER;
constexpr DWORD kVolume = MIXERCONTROL_CONTROLTYPE_VOLUME;
constexpr DWORD kMute = MIXERCONTROL_CONTROLTYPE_MUTE;

// One callback as it arrived: the handle it was delivered to and the id of the control that
// changed. The new value is not part of it, so a listener has to read the control again to learn
// it.
struct Change {
    HMIXER mixer;
    DWORD control;
    bool operator==(const Change&) const = default;
};

// Passed to mixerOpen together with the address of a vector of Change, which comes back here as
// the context. The cast is unchecked, so a handle opened with this callback must be given exactly
// that type.
void RecordChange(HMIXER mixer, DWORD control, void* context) {
    static_cast<std::vector<Change>*>(context)->push_back({mixer, control});
}

// The control of a line by type: its id, or 0 with the failure in *result.
MIXERCONTROL FindControl(HMIXER mixer, DWORD componentType, DWORD controlType, MMRESULT* result) {
    // Two lookups in a row: the component type gives a line id, and the line id with a control
    // type gives the control. When the first one fails, the control goes back as it was declared
    // and *result keeps the line's error, which lets callers tell a missing line from a missing
    // control.
    MIXERCONTROL control;
    MIXERLINE line;
    line.dwComponentType = componentType;
    *result = mixerGetLineInfo(mixer, &line);
    if (*result != MMSYSERR_NOERROR) {
        return control;
    }
    MIXERLINECONTROLS controls;
    controls.dwLineID = line.dwLineID;
    controls.dwControlType = controlType;
    // The answer is written through this pointer into the local above, which is then returned by
    // value.
    controls.pamxctrl = &control;
    *result = mixerGetLineControls(mixer, &controls);
    return control;
}

// Reads straight into the caller's variable. The channel count and the value size stay at the
// structure's defaults, which the mixer accepts; other numbers are refused, as a test below shows.
MMRESULT GetValue(HMIXER mixer, DWORD id, DWORD* value) {
    MIXERCONTROLDETAILS details;
    details.dwControlID = id;
    details.paDetails = value;
    return mixerGetControlDetails(mixer, &details);
}

MMRESULT SetValue(HMIXER mixer, DWORD id, DWORD value) {
    MIXERCONTROLDETAILS details;
    details.dwControlID = id;
    // Points at this function's own copy of the value, which lives just until the call returns.
    details.paDetails = &value;
    return mixerSetControlDetails(mixer, &details);
}

using SystemMixerScope = SystemAudioMixerScope;
using vkt_test::EnvironmentScope;
using vkt_test::PulseServer;

TEST(AudioMixer, LinesAndControlsByTypeWithTheirBoundsAndValues) {
    RecordingMixerSetup setup;
    setup.speakers.volume.value = 30000;
    setup.speakers.mute.value = 1;
    // A range unlike the speakers' 0 to 65535 shows that each control keeps its own bounds: the
    // maximum is 1000 and the starting value 700, both read back below.
    setup.synth.volume = {true, 0, 1000, 700, true};
    RecordingAudioMixer recording(setup);
    ASSERT_EQ(mixerGetNumDevs(), 1u);
    HMIXER mixer = NullHMIXER;
    ASSERT_EQ(mixerOpen(&mixer, 0, nullptr, nullptr), MMSYSERR_NOERROR);
    MMRESULT result = MMSYSERR_ERROR;
    const MIXERCONTROL masterVolume = FindControl(mixer, kSpeakers, kVolume, &result);
    ASSERT_EQ(result, MMSYSERR_NOERROR);
    EXPECT_EQ(masterVolume.dwMinimum, 0u);
    EXPECT_EQ(masterVolume.dwMaximum, 65535u);
    const MIXERCONTROL masterMute = FindControl(mixer, kSpeakers, kMute, &result);
    ASSERT_EQ(result, MMSYSERR_NOERROR);
    EXPECT_EQ(masterMute.dwMaximum, 1u);
    const MIXERCONTROL synthVolume = FindControl(mixer, kSynth, kVolume, &result);
    ASSERT_EQ(result, MMSYSERR_NOERROR);
    EXPECT_EQ(synthVolume.dwMaximum, 1000u);
    // Four different ids.
    EXPECT_NE(masterVolume.dwControlID, masterMute.dwControlID);
    EXPECT_NE(masterVolume.dwControlID, synthVolume.dwControlID);
    DWORD value = 0;
    ASSERT_EQ(GetValue(mixer, masterVolume.dwControlID, &value), MMSYSERR_NOERROR);
    EXPECT_EQ(value, 30000u);
    ASSERT_EQ(GetValue(mixer, masterMute.dwControlID, &value), MMSYSERR_NOERROR);
    EXPECT_EQ(value, 1u);
    ASSERT_EQ(GetValue(mixer, synthVolume.dwControlID, &value), MMSYSERR_NOERROR);
    EXPECT_EQ(value, 700u);

    EXPECT_EQ(SetValue(mixer, masterVolume.dwControlID, 12345), MMSYSERR_NOERROR);
    EXPECT_EQ(SetValue(mixer, masterMute.dwControlID, 0), MMSYSERR_NOERROR);
    // The maximum is 1000, so 1001 is the smallest value that has to be refused. For the mute,
    // whose maximum is 1, that value is 2.
    EXPECT_EQ(SetValue(mixer, synthVolume.dwControlID, 1001), MIXERR_INVALVALUE); // past its bounds
    EXPECT_EQ(SetValue(mixer, masterMute.dwControlID, 2), MIXERR_INVALVALUE);
    // Only the two accepted sets are listed. The refused 1001 and 2 must leave no record, and the
    // accepted ones must appear in the order they were made.
    const std::vector<RecordedMixerSet> expected = {{kSpeakers, kVolume, 12345}, {kSpeakers, kMute, 0}};
    EXPECT_EQ(recording.Take(), expected);
    EXPECT_EQ(recording.Value(kSpeakers, kVolume), 12345u);
    // Reads through the handle as well as from the recorder, so the set is known to have changed
    // what callers see and not just the log.
    ASSERT_EQ(GetValue(mixer, masterVolume.dwControlID, &value), MMSYSERR_NOERROR);
    EXPECT_EQ(value, 12345u);
    EXPECT_EQ(mixerClose(mixer), MMSYSERR_NOERROR);
    EXPECT_FALSE(recording.IsOpen());
}

// A table of what the mixer is missing, and what finding Master's volume answers.
struct MissingCase {
    const char* name;
    // A plain function pointer: the rows below can give a lambda as long as it captures nothing.
    void (*change)(RecordingMixerSetup*);
    MMRESULT numDevsOrOpen; // what mixerOpen answers
    MMRESULT find;          // what finding Master's volume answers (when the open succeeded)
};

// Empty because it exists just to tie the parameter type to the test suite's name.
class AudioMixerMissing : public ::testing::TestWithParam<MissingCase> {};

TEST_P(AudioMixerMissing, AnswersWithTheMixersOwnError) {
    RecordingMixerSetup setup;
    // Damages an otherwise complete setup in one place. This must come before the mixer is built,
    // since the mixer takes the setup in its constructor.
    GetParam().change(&setup);
    RecordingAudioMixer recording(setup);
    HMIXER mixer = NullHMIXER;
    ASSERT_EQ(mixerOpen(&mixer, 0, nullptr, nullptr), GetParam().numDevsOrOpen);
    // When no open is possible there is nothing to look up, so the row's find value is not
    // compared. The handle must still be null and the recorder must not count an open one.
    if (GetParam().numDevsOrOpen != MMSYSERR_NOERROR) {
        EXPECT_EQ(mixer, NullHMIXER);
        EXPECT_FALSE(recording.IsOpen());
        return;
    }
    // Starts as success so that the error expected below can only have come from the lookup
    // itself.
    MMRESULT result = MMSYSERR_NOERROR;
    FindControl(mixer, kSpeakers, kVolume, &result);
    EXPECT_EQ(result, GetParam().find);
    EXPECT_EQ(mixerClose(mixer), MMSYSERR_NOERROR);
}

// Four rows for four depths of failure: no device, a device that will not open, no speakers' line,
// and a line without a volume. Each has its own error code, so a caller can tell them apart. The
// last argument turns the row's name into the test's suffix, which has to be made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioMixerMissing,
    ::testing::Values(MissingCase{"NoMixer", [](RecordingMixerSetup* s) { s->mixerPresent = false; },
                                  MMSYSERR_BADDEVICEID, MMSYSERR_NOERROR},
                      MissingCase{"FailedOpen", [](RecordingMixerSetup* s) { s->openFails = true; },
                                  MMSYSERR_ERROR, MMSYSERR_NOERROR},
                      MissingCase{"NoMasterLine", [](RecordingMixerSetup* s) { s->speakers.present = false; },
                                  MMSYSERR_NOERROR, MIXERR_INVALLINE},
                      MissingCase{"NoMasterVolume",
                                  [](RecordingMixerSetup* s) { s->speakers.volume.present = false; },
                                  MMSYSERR_NOERROR, MIXERR_INVALCONTROL}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

TEST(AudioMixer, BadHandlesDetailsAndUnreadableValuesFail) {
    RecordingMixerSetup setup;
    // The control is present but cannot be read: looking it up succeeds and only fetching its
    // value fails.
    setup.speakers.volume.readable = false;
    RecordingAudioMixer recording(setup);
    HMIXER mixer = NullHMIXER;
    ASSERT_EQ(mixerOpen(&mixer, 0, nullptr, nullptr), MMSYSERR_NOERROR);
    MMRESULT result = MMSYSERR_ERROR;
    const MIXERCONTROL volume = FindControl(mixer, kSpeakers, kVolume, &result);
    ASSERT_EQ(result, MMSYSERR_NOERROR);
    // An odd starting value shows that a failed read leaves the caller's variable alone; zero
    // could be mistaken for an answer.
    DWORD value = 99;
    EXPECT_EQ(GetValue(mixer, volume.dwControlID, &value), MMSYSERR_ERROR);
    EXPECT_EQ(value, 99u);
    EXPECT_EQ(GetValue(mixer, 0x12345678, &value), MIXERR_INVALCONTROL);
    // Two channels are refused even though the id is good. The copy below goes back to one channel
    // and asks for 8 bytes per value instead, so each call breaks one rule at a time.
    MIXERCONTROLDETAILS twoChannels;
    twoChannels.dwControlID = volume.dwControlID;
    twoChannels.cChannels = 2;
    twoChannels.paDetails = &value;
    EXPECT_EQ(mixerGetControlDetails(mixer, &twoChannels), MMSYSERR_INVALPARAM);
    MIXERCONTROLDETAILS wide = twoChannels;
    wide.cChannels = 1;
    wide.cbDetails = 8;
    EXPECT_EQ(mixerSetControlDetails(mixer, &wide), MMSYSERR_INVALPARAM);
    EXPECT_EQ(mixerClose(mixer), MMSYSERR_NOERROR);
    // The handle's value is unchanged in this variable, but the first close ended it, so a second
    // close and a later set both answer with the bad handle error.
    EXPECT_EQ(mixerClose(mixer), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(SetValue(mixer, volume.dwControlID, 1), MMSYSERR_INVALHANDLE);
    // The sets tried above failed on their arguments or on the handle before anything reached the
    // recorder.
    EXPECT_TRUE(recording.Sets().empty());
}

// Every open handle hears every change, this program's sets and other programs' alike, and a
// closed handle hears nothing more.
TEST(AudioMixer, CallbacksRunForOwnAndOutsideChanges) {
    RecordingAudioMixer recording;
    std::vector<Change> first;
    std::vector<Change> second;
    HMIXER a = NullHMIXER;
    HMIXER b = NullHMIXER;
    // Each handle gets its own vector, so a callback delivered to the wrong listener would show up
    // in the comparison.
    ASSERT_EQ(mixerOpen(&a, 0, RecordChange, &first), MMSYSERR_NOERROR);
    ASSERT_EQ(mixerOpen(&b, 0, RecordChange, &second), MMSYSERR_NOERROR);
    EXPECT_NE(a, b);
    MMRESULT result = MMSYSERR_ERROR;
    // The ids are found through one handle and used below with the other as well: they belong to
    // the mixer and not to the handle.
    const DWORD volume = FindControl(a, kSpeakers, kVolume, &result).dwControlID;
    const DWORD mute = FindControl(a, kSynth, kMute, &result).dwControlID;
    ASSERT_EQ(SetValue(a, volume, 1000), MMSYSERR_NOERROR);
    // Stands for another program moving the control. No handle of this test makes the change, yet
    // both must hear of it, including the one that made the set before it.
    recording.ChangeFromOutside(kSynth, kMute, 1);
    const std::vector<Change> expectedA = {{a, volume}, {a, mute}};
    const std::vector<Change> expectedB = {{b, volume}, {b, mute}};
    EXPECT_EQ(first, expectedA);
    EXPECT_EQ(second, expectedB);
    DWORD value = 0;
    ASSERT_EQ(GetValue(b, mute, &value), MMSYSERR_NOERROR);
    EXPECT_EQ(value, 1u);
    EXPECT_EQ(mixerClose(a), MMSYSERR_NOERROR);
    // With the first handle closed, its vector must stay at two entries while the second one grows
    // to three.
    recording.ChangeFromOutside(kSpeakers, kVolume, 5);
    EXPECT_EQ(first.size(), 2u);
    EXPECT_EQ(second.back(), (Change{b, volume}));
    EXPECT_TRUE(recording.IsOpen());
    EXPECT_EQ(mixerClose(b), MMSYSERR_NOERROR);
    EXPECT_FALSE(recording.IsOpen());
}

// Without a sound card there is no "Master": the line is absent, alsa-lib prints nothing, and the
// synthesizer's line is there all the same.
TEST(AudioMixer, WithoutACardTheSpeakersLineIsAbsentAndNothingIsPrinted) {
    // A server named in the environment could supply the speakers' line, and this test is about
    // having none.
    if (std::getenv("PULSE_SERVER") != nullptr) {
        GTEST_SKIP() << "a sound server is named";
    }
    // Drops the configuration alsa-lib keeps globally, so that the mixer opened next loads it
    // again and whatever it would print while doing so falls inside the capture.
    snd_config_update_free_global();
    SystemMixerScope system;
    ::testing::internal::CaptureStderr();
    HMIXER mixer = NullHMIXER;
    ASSERT_EQ(mixerGetNumDevs(), 1u);
    ASSERT_EQ(mixerOpen(&mixer, 0, nullptr, nullptr), MMSYSERR_NOERROR);
    MMRESULT result = MMSYSERR_NOERROR;
    FindControl(mixer, kSpeakers, kVolume, &result);
    // Kept in a variable because the next lookup overwrites the result.
    const bool haveCard = result == MMSYSERR_NOERROR;
    FindControl(mixer, kSynth, kVolume, &result);
    EXPECT_EQ(result, MMSYSERR_NOERROR);
    EXPECT_EQ(mixerClose(mixer), MMSYSERR_NOERROR);
    // Fetching the text also ends the capture, so this has to come before the skip below.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // Skips last, after the checks that hold with or without a card. On a machine with one, only
    // the absence of the line stays unproved.
    if (haveCard) {
        GTEST_SKIP() << "this machine has a \"Master\" on its default device";
    }
}

// A held organ chord rendered through the file driver with the synthesizer's line at `level`;
// at `muteAt` seconds (when positive) the line is muted. Returns false when the file is missing.
bool RenderChordAtLineVolume(HMIXER mixer, DWORD volume, DWORD mute, DWORD level, double muteAt,
                             const std::string& file, vkt_test::Wav* wav) {
    // Starts from the environment's settings and replaces the output with a file. Reverb and
    // chorus are off so that the level measured comes from the notes alone and no effect carries
    // on after the mute.
    SoftwareSynthSettings settings = SoftwareSynthSettingsFromEnvironment();
    settings.audioDriver = "file";
    settings.audioFile = file;
    settings.reverb = false;
    settings.chorus = false;
    // The settings have to be in place before the device is opened below.
    ConfigureSoftwareSynth(settings);
    EXPECT_EQ(SetValue(mixer, volume, level), MMSYSERR_NOERROR);
    HMIDIOUT synth = NullHMIDIOUT;
    if (midiOutOpen(&synth, 0) != MMSYSERR_NOERROR) {
        ADD_FAILURE() << MidiOutErrorText(MMSYSERR_NODRIVER);
        return false;
    }
    using Clock = std::chrono::steady_clock;
    // Both waits below count from this moment and not from the previous step, so the time spent
    // sending messages does not push the mute or the end later.
    const Clock::time_point start = Clock::now();
    // A short message packs the status into the low byte and the data above it: 0xC0 with program
    // 19 gives 0x13C0, a program change on the first channel.
    EXPECT_EQ(midiOutShortMsg(synth, 0xC0 | (19u << 8)), MMSYSERR_NOERROR); // church organ: it holds
    for (DWORD note : {60u, 64u, 67u}) {
        // For the first note this packs to 0x643C90: note on, key 60 (0x3C), velocity 100 (0x64).
        EXPECT_EQ(midiOutShortMsg(synth, 0x90 | (note << 8) | (100u << 16)), MMSYSERR_NOERROR);
    }
    if (muteAt > 0) {
        // A muteAt of 1.0 becomes 1000 ms, which leaves 600 ms of muted sound before the chord
        // ends at 1600 ms.
        std::this_thread::sleep_until(start + std::chrono::milliseconds(static_cast<int>(muteAt * 1000)));
        EXPECT_EQ(SetValue(mixer, mute, 1), MMSYSERR_NOERROR);
    }
    std::this_thread::sleep_until(start + std::chrono::milliseconds(1600));
    // Ends the held notes; nothing else here sends a note off.
    EXPECT_EQ(midiOutReset(synth), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutClose(synth), MMSYSERR_NOERROR);
    // Undoes the mute once the device is closed, so none of the chord is heard again in the file
    // and the next render starts audible. It does no harm when nothing was muted.
    EXPECT_EQ(SetValue(mixer, mute, 0), MMSYSERR_NOERROR);
    // The file is read after the close, when the driver has finished with it.
    return vkt_test::ReadWav(file, wav);
}

// The synthesizer's line scales its sound: a held organ chord at line volume 32768 is half as loud
// (RMS) as at 65535, and silent while muted.
TEST(SynthLineThreads, TheSynthesizerLineScalesTheSynthesizersSound) {
    if (FindSoundFont().empty()) {
        GTEST_SKIP() << "no General MIDI SoundFont";
    }
    SystemMixerScope system;
    // The directory goes away with its files at the end of the test, so both renders are read into
    // memory before that.
    QTemporaryDir dir;
    HMIXER mixer = NullHMIXER;
    ASSERT_EQ(mixerOpen(&mixer, 0, nullptr, nullptr), MMSYSERR_NOERROR);
    MMRESULT result = MMSYSERR_ERROR;
    const DWORD volume = FindControl(mixer, kSynth, kVolume, &result).dwControlID;
    ASSERT_EQ(result, MMSYSERR_NOERROR);
    const DWORD mute = FindControl(mixer, kSynth, kMute, &result).dwControlID;
    ASSERT_EQ(result, MMSYSERR_NOERROR);
    DWORD value = 0;
    ASSERT_EQ(GetValue(mixer, volume, &value), MMSYSERR_NOERROR);
    // The line starts at full volume and unmuted. The comparison depends on it, because the first
    // render is the reference for the second.
    EXPECT_EQ(value, 65535u);
    ASSERT_EQ(GetValue(mixer, mute, &value), MMSYSERR_NOERROR);
    EXPECT_EQ(value, 0u);

    vkt_test::Wav full;
    vkt_test::Wav half;
    ASSERT_TRUE(RenderChordAtLineVolume(mixer, volume, mute, 65535, 0, dir.path().toStdString() + "/full.wav",
                                        &full));
    // One render covers two claims: the part before 1.0 s is at half volume and the part after it
    // is muted.
    ASSERT_TRUE(RenderChordAtLineVolume(mixer, volume, mute, 32768, 1.0,
                                        dir.path().toStdString() + "/half.wav", &half));
    EXPECT_EQ(SetValue(mixer, volume, 65535), MMSYSERR_NOERROR); // the line as the next test finds it
    EXPECT_EQ(mixerClose(mixer), MMSYSERR_NOERROR);

    // The window starts after the attack of the notes and stops short of the mute at 1.0 s. Both
    // files are measured over the same stretch, so the sound's own decay cancels out.
    const double fullRms = vkt_test::Rms(full, 0.3, 0.95);
    // Without this check two silent files would be divided by each other.
    ASSERT_GT(fullRms, 1e-3);
    // The line works linearly on amplitude: 32768 / 65535 is just over 0.5, and the tolerance
    // allows 0.48 to 0.52.
    EXPECT_NEAR(vkt_test::Rms(half, 0.3, 0.95) / fullRms, 0.5, 0.02);
    // Starts 0.1 s after the mute, which gives it time to take effect, and ends before the chord
    // is stopped at 1.6 s.
    EXPECT_LT(vkt_test::Rms(half, 1.1, 1.5), 1e-4);
}

// With a sound server, "default" has a "Master": a set shows in the server's sink, and the server's
// own changes reach the callback.
TEST(AudioMixerPulse, OnAPulseAudioServerMasterFollowsTheSink) {
    PulseServer pulse;
    if (!pulse.Start()) {
        GTEST_SKIP() << "no PulseAudio server could be started";
    }
    // Points this process at the test's own server, so a sound server of the desktop is neither
    // found nor changed. Both variables must be set before the mixer is opened.
    EnvironmentScope runtime("XDG_RUNTIME_DIR", pulse.Environment().value("XDG_RUNTIME_DIR"));
    EnvironmentScope home("HOME", pulse.Environment().value("HOME"));
    {
        // Lives in an inner block so that the mixer is gone before the environment scopes and the
        // server are.
        SystemMixerScope system;
        std::vector<Change> changes;
        HMIXER mixer = NullHMIXER;
        ASSERT_EQ(mixerOpen(&mixer, 0, RecordChange, &changes), MMSYSERR_NOERROR);
        MMRESULT result = MMSYSERR_ERROR;
        const DWORD volume = FindControl(mixer, kSpeakers, kVolume, &result).dwControlID;
        ASSERT_EQ(result, MMSYSERR_NOERROR);
        const DWORD mute = FindControl(mixer, kSpeakers, kMute, &result).dwControlID;
        ASSERT_EQ(result, MMSYSERR_NOERROR);

        ASSERT_EQ(SetValue(mixer, volume, 32768), MMSYSERR_NOERROR);
        DWORD value = 0;
        ASSERT_EQ(GetValue(mixer, volume, &value), MMSYSERR_NOERROR);
        EXPECT_EQ(value, 32768u); // reads back as set
        // 32768 of 65535 is 50% in the server's own terms, so the set is checked from outside the
        // mixer.
        EXPECT_TRUE(pulse.Pactl({"get-sink-volume", "null"}).contains("/  50% /"))
            << pulse.Pactl({"get-sink-volume", "null"}).toStdString();

        // The set above may have been reported as well. Clearing makes the next entry belong to
        // the server's change.
        changes.clear();
        pulse.Pactl({"set-sink-volume", "null", "25%"});
        // The callback needs the event loop to run, so the test keeps it turning until a change
        // arrives or the limit is reached.
        EXPECT_TRUE(guitest::RunUntil([&] { return !changes.empty(); }, 500));
        ASSERT_EQ(GetValue(mixer, volume, &value), MMSYSERR_NOERROR);
        // A quarter of 65535 is 16383.75, which rounds up to 16384.
        EXPECT_EQ(value, 16384u);
        ASSERT_FALSE(changes.empty());
        EXPECT_EQ(changes.front(), (Change{mixer, volume}));

        changes.clear();
        pulse.Pactl({"set-sink-mute", "null", "1"});
        EXPECT_TRUE(guitest::RunUntil([&] { return !changes.empty(); }, 500));
        ASSERT_EQ(GetValue(mixer, mute, &value), MMSYSERR_NOERROR);
        EXPECT_EQ(value, 1u);
        EXPECT_EQ(mixerClose(mixer), MMSYSERR_NOERROR);
    }
}

} // namespace
