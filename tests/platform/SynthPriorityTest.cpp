// The software synthesizer's audio thread is asked for a real-time priority below the multimedia
// timer's thread, so rendering audio never pre-empts the timer callback that sends the notes.
#include "platform/messages/MultimediaTimer.h"
#include "platform/sound/MidiOut.h"
#include "platform/sound/SoftwareSynth.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sched.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace plat;

namespace {

// Both start at -1, which no real policy uses, so a policy of 0 or more shows that the callback
// has run.
std::atomic<int> g_timerPolicy{-1};
std::atomic<int> g_timerPriority{-1};

// Runs on the timer's thread, where pid 0 means the calling thread. The policy is stored last
// because the test waits on it: once it is seen, the priority is there too.
void NoteTheTimersPriority(void* /*user*/) {
    sched_param param{};
    sched_getparam(0, &param);
    g_timerPriority.store(param.sched_priority);
    g_timerPolicy.store(sched_getscheduler(0));
}

TEST(SoftwareSynthThreads, TheAudioThreadIsAskedForAPriorityBelowTheTimerThreads) {
    if (FindSoundFont().empty()) {
        GTEST_SKIP() << "no General MIDI SoundFont";
    }
    QTemporaryDir dir;
    SoftwareSynthSettings settings = SoftwareSynthSettingsFromEnvironment();
    settings.audioDriver = "file";
    settings.audioFile = dir.path().toStdString() + "/priority.wav";
    ConfigureSoftwareSynth(settings);
    HMIDIOUT synth = NullHMIDIOUT;
    ASSERT_EQ(midiOutOpen(&synth, 0), MMSYSERR_NOERROR);
    const int audio = SoftwareSynthAudioRealTimePriority();
    // On Linux the SCHED_FIFO minimum is 1, so this expects 10.
    EXPECT_EQ(audio, sched_get_priority_min(SCHED_FIFO) + 9);
    MultimediaTimer timer;
    ASSERT_TRUE(timer.Start(5, &NoteTheTimersPriority, nullptr));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The deadline turns a timer that never fires into a failure below instead of a hang.
    while (g_timerPolicy.load() < 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    timer.Kill();
    ASSERT_GE(g_timerPolicy.load(), 0) << "the timer never ran";
    // Without the right to real-time scheduling the timer's thread may stay at SCHED_OTHER with
    // priority 0, and 10 < 0 would fail for no fault in the order.
    if (g_timerPolicy.load() == SCHED_FIFO) {
        EXPECT_LT(audio, g_timerPriority.load());
    }
    EXPECT_EQ(midiOutClose(synth), MMSYSERR_NOERROR);
}

} // namespace
