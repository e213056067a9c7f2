// The mixer's meters while the twelve-track piece plays through the whole engine: the recording
// back-end, the manual timer fired by the test, the play thread and the GUI queue drained after
// each tick. Each strip shows the velocity sent for its track's latest Note On, 0 after its Note Off.
#include "MixerTestSupport.h"

#include "document/VKT_MuteSoloSettings.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_MessageRouter.h"
#include "support/MixerFixtures.h"

#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/messages/Messages.h"
#include "platform/messages/TestMultimediaTimer.h"
#include "platform/messages/WindowMessages.h"
#include "platform/sound/TestMidiOut.h"
#include "playback/MidiInOut.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace plat;
using mixertest::Mixer;

using striptest::RunPostedUntilThenDrain;
using striptest::TickListener;

namespace {

class MixerMetersThreads : public ::testing::Test {
protected:
    void SetUp() override {
        VKT_MidiInOut::init(NullHWND);
        VKT_MidiInOut::SelectSingleMidiOutDevice(1);
        mixertest::RegisterResources();
        doc_ = mixertest::Open(env_, "Twelve.mid", vkt_test::TwelveTrackPiece());
        ASSERT_NE(doc_, nullptr);
        listener_ = std::make_unique<TickListener>(doc_.get());
        mixer_ = std::make_unique<Mixer>(doc_.get());
        // Hidden: the meters are read, not looked at, and Qt's own painting threads (uninstrumented)
        // stay out of the ThreadSanitizer run.
        (*mixer_)->ShowWindow(SW_HIDE);
        striptest::Drain();
    }
    void TearDown() override {
        if (doc_ && doc_->VKT_IsDocumentBeingPlayedNow()) {
            doc_->VKT_StopPlaying(false);
        }
        mixer_.reset();
        VKT_MidiInOut::VKTExitMidiOutDevices();
    }
    void Play() {
        doc_->VKT_SetPlayPosition(VKT_PlayPositionSource_dtFromStart, 0);
        ASSERT_TRUE(doc_->VKT_StartPlaying());
        RunPostedUntilThenDrain([&] { return timers_.Running() == 1; });
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n && doc_->VKT_IsDocumentBeingPlayedNow(); ++i) {
            const int before = listener_->ticks;
            timers_.Fire(1);
            RunPostedUntilThenDrain(
                [&] { return listener_->ticks > before || !doc_->VKT_IsDocumentBeingPlayedNow(); });
        }
    }
    std::vector<int> Meters() {
        std::vector<int> out;
        for (int k = 0; k < 10; ++k) {
            out.push_back((*mixer_)->VKTGetStrip(k)->VKTGetMeter()->GetPos());
        }
        return out;
    }
    // The velocity of the last Note On recorded for the channel since the last call, or -1.
    std::vector<int> SentOn() {
        std::vector<int> out(16, -1);
        for (const RecordedMidiOut& m : recording_.Take()) {
            if (m.kind == RecordedMidiOut::Kind::Short && (m.value & 0xF0) == 0x90 &&
                ((m.value >> 16) & 0x7F) > 0) {
                out[m.value & 0x0F] = static_cast<int>((m.value >> 16) & 0x7F);
            }
        }
        return out;
    }

    plat::TestProfileFolder profile_;
    plat::ScriptedMessageBoxes boxes_;
    plat::RecordingMidiOut recording_;
    plat::ManualMultimediaTimers timers_;
    vkt_test::DocumentEnvironment env_;
    std::unique_ptr<striptest::RecordingDoc> doc_;
    std::unique_ptr<TickListener> listener_;
    std::unique_ptr<Mixer> mixer_;
};

} // namespace

TEST_F(MixerMetersThreads, MetersFollowTheVelocitiesSentForTheirTracks) {
    doc_->VKT_SetDocTrackVolumeAndTellInterestedParties(2, 64);
    doc_->VKT_TrackMuteSoloSettings_Up(3, VKT_MuteSoloSettings(true, false));
    striptest::Drain();
    EXPECT_EQ(Meters(), std::vector<int>(10, 0));
    Play();
    Tick();
    // Column 1 at 64 of 128 sends half the file's 100; column 2 is muted; column 5 is track 7.
    const std::vector<int> onBeat{100, 50, 0, 100, 100, 100, 100, 100, 100, 100};
    EXPECT_EQ(Meters(), onBeat);
    const std::vector<int> sent = SentOn();
    EXPECT_EQ(sent[0], 100);
    EXPECT_EQ(sent[1], 50);
    EXPECT_EQ(sent[2], -1) << "a muted track sends no Note On";
    // Half a beat (240 dt, 50 ticks of 5 ms at 120 crotchets a minute): every Note Off.
    Tick(48);
    EXPECT_EQ(Meters(), onBeat) << "the notes still sound";
    Tick(4);
    EXPECT_EQ(Meters(), std::vector<int>(10, 0));
    Tick(50);
    EXPECT_EQ(Meters(), onBeat) << "the second beat";
    doc_->VKT_StopPlaying(false);
    striptest::Drain();

    // Column 3 soloed: the others are silent.
    doc_->VKT_TrackMuteSoloSettings_Up(3, VKT_MuteSoloSettings(false, false));
    doc_->VKT_TrackMuteSoloSettings_Up(4, VKT_MuteSoloSettings(false, true));
    striptest::Drain();
    for (int k = 0; k < 10; ++k) {
        (*mixer_)->VKTGetStrip(k)->VKTSetNoteVolumeSentOut(0);
    }
    Play();
    Tick();
    EXPECT_EQ(Meters(), (std::vector<int>{0, 0, 0, 100, 0, 0, 0, 0, 0, 0}));
    for (const striptest::Posted& p : doc_->Take()) {
        EXPECT_NE(p.message, VKT_TRACKVOLUMECHANGED_UP) << "the strips post nothing while they follow";
        EXPECT_NE(p.message, VKT_TRACKMUTESOLOSETTINGS_UP);
        EXPECT_NE(p.message, VKT_MASTERVOLUMECHANGED_UP);
        EXPECT_NE(p.message, VKT_SETPLAYPOSITION_UP);
    }
}
