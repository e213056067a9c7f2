// Playing on the real 5 ms timer with the real play thread: the timer callback posts its reports
// without waking the play thread, which relays them on its own beat. Every tick's reports still
// reach the document, in order; and a tick whose entries outnumber the output ring plays out on
// the software synthesizer, ten times over.
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_MessageRouter.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/messages/Messages.h"
#include "platform/sound/SoftwareSynth.h"
#include "platform/sound/TestMidiOut.h"
#include "playback/MidiInOut.h"
#include "playback/OutBuff.h"
#include "playback/TimerCallback.h"
#include "support/WavFile.h"
#include "support/program/DocumentTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace vkt_test;

namespace {

// Records the document's broadcasts of the play's reports, in the order they come.
class ReportListener : public VKT_MessageRouter {
public:
    struct Got {
        plat::UINT message;
        plat::WPARAM wParam;
        plat::LPARAM lParam;
    };
    explicit ReportListener(VKTVeltrinoDoc* doc) {
        for (plat::UINT m :
             {VKT_TIMERCALLBACK_ONETICK_DN, VKT_NOTEVOLUME_INFILE_DN, VKT_NOTEVOLUME_SENTOUT_DN}) {
            doc->VKT_RegisterForMessage(m, this);
        }
    }
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override {
        got.push_back({message, wParam, lParam});
        if (message == VKT_TIMERCALLBACK_ONETICK_DN) {
            const auto* info = reinterpret_cast<const VKT_OneTickInfo*>(wParam);
            underflowsSeen = info->NUnderflows.load(std::memory_order_relaxed);
        }
        return 0;
    }
    int noteOnsSent() const {
        int n = 0;
        for (const Got& g : got) {
            const auto value = static_cast<std::uint32_t>(g.lParam);
            n += g.message == VKT_NOTEVOLUME_SENTOUT_DN && (value & 0xF0) == 0x90 && (value >> 16) != 0 ? 1
                                                                                                        : 0;
        }
        return n;
    }
    std::vector<Got> got;
    std::int32_t underflowsSeen = 0;
};

// Runs the GUI queue until the document stops playing (or `seconds` pass).
bool RunUntilStopped(VKTVeltrinoDoc& doc, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (doc.VKT_IsDocumentBeingPlayedNow()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        plat::ProcessPostedMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    plat::ProcessPostedMessages();
    return true;
}

// Three tracks of notes at their own dts over 1.5 s (division 100 at 500000 us per quarter note:
// one dt a tick, so dt d goes out on tick d + 1), fewer entries than the ring holds.
struct NoteAt {
    int dt;
    int track;
    std::uint32_t value;
};

TEST(PlayReportsThreads, EveryTicksReportsReachTheDocumentInOrder) {
    plat::TestProfileFolder profile;
    plat::ScriptedMessageBoxes boxes;
    plat::RecordingMidiOut recording;
    VKT_MidiInOut::init(plat::NullHWND);
    VKT_MidiInOut::SelectSingleMidiOutDevice(1);
    DocumentEnvironment env;
    std::vector<NoteAt> notes; // in the merge's order
    SmfBuilder smf(1, 100);
    smf.Track(TrackBuilder().Tempo(0, 500000).EndOfTrack(300));
    std::vector<TrackBuilder> tracks(3);
    for (int t = 0; t < 3; ++t) {
        int at = 0;
        for (int i = 0; i < 20; ++i) {
            const int on = 3 + 7 * t + 13 * i;
            const int key = 50 + 5 * t + i % 5;
            tracks[t].NoteOn(static_cast<std::uint32_t>(on - at), t, key, 90).NoteOff(4, t, key);
            at = on + 4;
        }
        tracks[t].EndOfTrack(0);
        smf.Track(tracks[t]);
    }
    for (int dt = 0; dt <= 300; ++dt) {
        for (int t = 0; t < 3; ++t) {
            for (int i = 0; i < 20; ++i) {
                const int on = 3 + 7 * t + 13 * i;
                const auto key = static_cast<std::uint32_t>(50 + 5 * t + i % 5);
                if (on == dt) {
                    notes.push_back(
                        {dt, t + 1, (0x90u + static_cast<std::uint32_t>(t)) | (key << 8) | (90u << 16)});
                } else if (on + 4 == dt) {
                    notes.push_back({dt, t + 1, (0x80u + static_cast<std::uint32_t>(t)) | (key << 8)});
                }
            }
        }
    }
    auto doc = NewDocument();
    ASSERT_TRUE(doc->OnOpenDocument(env.Write("reports.MID", smf.Build())));
    ReportListener listener(doc.get());
    ASSERT_TRUE(doc->VKT_StartPlaying());
    ASSERT_TRUE(RunUntilStopped(*doc, 30));
    ASSERT_TRUE(VKTTimerCallback::VKTHasHitEndOfPiece());
    EXPECT_EQ(VKTTimerCallback::VKTGetNDroppedPosts(), 0);
    EXPECT_EQ(VKTTimerCallback::VKTGetNUnderflows(), 0);
    // One progress report per tick the callback ran (at 100 % and the file's tempo the elapsed
    // count is the number of ticks); each note's two reports after its tick's predecessors' and
    // before its own tick's progress report, in the merge's order.
    int ticks = 0;
    std::size_t next = 0;
    for (const ReportListener::Got& g : listener.got) {
        if (g.message == VKT_TIMERCALLBACK_ONETICK_DN) {
            ++ticks;
            continue;
        }
        ASSERT_LT(next, 2 * notes.size());
        const NoteAt& note = notes[next / 2];
        EXPECT_EQ(g.message, next % 2 == 0 ? VKT_NOTEVOLUME_INFILE_DN : VKT_NOTEVOLUME_SENTOUT_DN) << next;
        EXPECT_EQ(g.wParam, static_cast<plat::WPARAM>(note.track)) << next;
        EXPECT_EQ(static_cast<std::uint32_t>(g.lParam), note.value) << next;
        EXPECT_EQ(ticks, note.dt) << "report " << next << " came after " << ticks << " progress reports";
        ++next;
    }
    EXPECT_EQ(next, 2 * notes.size());
    EXPECT_EQ(ticks, static_cast<int>(VKTTimerCallback::VKTGetElapsed()));
    EXPECT_EQ(ticks, 301); // the end at dt 300 on tick 301
    VKT_MidiInOut::VKTExitMidiOutDevices();
}

// 20 tracks with 60 controllers each at dt 0 (1200 entries; the ring holds 499) and three notes a
// track after, on the software synthesizer through its file driver, ten times.
TEST(StallSynthThreads, ATickOfMoreEntriesThanTheRingPlaysOutTenTimes) {
    if (plat::FindSoundFont().empty()) {
        GTEST_SKIP() << "no General MIDI SoundFont";
    }
    plat::TestProfileFolder profile;
    plat::ScriptedMessageBoxes boxes;
    DocumentEnvironment env;
    SmfBuilder smf(1, 100);
    for (int t = 0; t < 20; ++t) {
        TrackBuilder track;
        const int channel = t % 16;
        for (int c = 0; c < 60; ++c) {
            track.Event(0, {0xB0 + channel, 16 + c, 64});
        }
        int at = 0;
        for (int n = 0; n < 3; ++n) {
            const int on = 10 + 20 * n + t;
            track.NoteOn(static_cast<std::uint32_t>(on - at), channel, 40 + t, 100)
                .NoteOff(10, channel, 40 + t);
            at = on + 10;
        }
        track.EndOfTrack(0);
        smf.Track(track);
    }
    const std::string path = env.Write("stall.MID", smf.Build());
    for (int play = 0; play < 10; ++play) {
        const std::string wavPath = env.PathOf("stall" + std::to_string(play) + ".wav");
        plat::SoftwareSynthSettings settings = plat::SoftwareSynthSettingsFromEnvironment();
        settings.audioDriver = "file";
        settings.audioFile = wavPath;
        plat::ConfigureSoftwareSynth(settings);
        VKT_MidiInOut::init(plat::NullHWND);
        VKT_MidiInOut::SelectSingleMidiOutDevice(1); // the synthesizer
        auto doc = NewDocument();
        ASSERT_TRUE(doc->OnOpenDocument(path));
        ReportListener listener(doc.get());
        ASSERT_TRUE(doc->VKT_StartPlaying()) << "play " << play;
        // About 0.6 s of music; a loaded machine may take longer, never forever.
        ASSERT_TRUE(RunUntilStopped(*doc, 60)) << "play " << play << " never reached its end";
        EXPECT_TRUE(VKTTimerCallback::VKTHasHitEndOfPiece()) << play;
        EXPECT_EQ(listener.noteOnsSent(), 60) << play;
        // Every underflow is counted, in the progress record the document read too.
        EXPECT_EQ(listener.underflowsSeen, VKTTimerCallback::VKTGetNUnderflows()) << play;
#if !defined(__SANITIZE_THREAD__)
        // 1200 entries at dt 0 cannot all come through a ring of 499 in one tick; each
        // underflow is mended by the top-up that the play thread makes before the next tick.
        // (Under ThreadSanitizer a tick may outlast its 5 ms and the play thread its top-up.)
        EXPECT_GE(VKTTimerCallback::VKTGetNUnderflows(), 1) << play;
        EXPECT_EQ(VKTTimerCallback::VKTGetNLastingUnderflows(), 0) << play;
#endif
        EXPECT_EQ(VKTTimerCallback::VKTGetNDroppedPosts(), 0) << play;
        VKT_MidiInOut::VKTExitMidiOutDevices();
        Wav wav;
        ASSERT_TRUE(ReadWav(wavPath, &wav)) << play;
        EXPECT_GT(Rms(wav, 0.0, static_cast<double>(wav.samples.size()) / wav.channels / wav.rate), 1e-4)
            << play;
    }
}

} // namespace
