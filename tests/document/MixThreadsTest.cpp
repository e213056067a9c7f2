// A document playing on the real timer while the GUI thread changes every setting of the mix:
// the timer thread reads the play thread's settings as the router's handlers write them.
#include "document/VKT_TrackVolumeSetting.h"
#include "foundation/VKTMessageNumbers.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/messages/Messages.h"
#include "platform/sound/TestMidiOut.h"
#include "playback/MidiInOut.h"
#include "support/program/DocumentTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace vkt_test;

namespace {

// Notes on three tracks and channels, a program change and a channel volume on each, one event
// every dt (division 100 at 500000 us per quarter note: one dt per 5 ms tick), 300 dt long.
Bytes ThreeTracksOfNotes() {
    TrackBuilder conductor;
    conductor.Tempo(0, 500000).EndOfTrack(300);
    SmfBuilder smf(1, 100);
    smf.Track(conductor);
    for (int ch = 0; ch < 3; ++ch) {
        TrackBuilder notes;
        notes.Event(0, {0xC0 + ch, 10 + ch}).Event(0, {0xB0 + ch, 7, 100});
        for (int i = 0; i < 150; ++i) {
            notes.NoteOn(1, ch, 60 + ch, 90).NoteOff(1, ch, 60 + ch);
        }
        notes.EndOfTrack(0);
        smf.Track(notes);
    }
    return smf.Build();
}

TEST(MixThreads, EverySettingChangesWhileThePieceIsPlaying) {
    plat::TestProfileFolder profile;
    plat::ScriptedMessageBoxes boxes;
    plat::RecordingMidiOut recording;
    VKT_MidiInOut::init(plat::NullHWND);
    VKT_MidiInOut::SelectSingleMidiOutDevice(1);
    DocumentEnvironment env;
    {
        auto doc = NewDocument();
        ASSERT_TRUE(doc->OnOpenDocument(env.Write("mix.MID", ThreeTracksOfNotes())));
        ASSERT_TRUE(doc->VKT_StartPlaying());
        struct Request {
            plat::UINT message;
            plat::WPARAM wParam;
            plat::LPARAM lParam;
        };
        const Request requests[] = {
            {VKT_MASTERVOLUMECHANGED_UP, 300, 0},
            {VKT_TRACKVOLUMECHANGED_UP, VKT_TrackVolumeSetting(1, 320), 0},
            {VKT_TRACKVOLUMECHANGED_UP, VKT_TrackVolumeSetting(2, 40), 0},
            {VKT_TRACKMUTESOLOSETTINGS_UP, 3, 0x10000000},
            {VKT_PLAYBUTTONTOGGLED_UP, 2, 1},
            {VKT_CHANNELUSERCHOOSESINSTRUMENTN_UP, 1, 33},
            {VKT_CHANNELINSTRUMENTLOCKEDSETTING_UP, 2, 1},
            {VKT_OVERRIDEALLINSTRUMENTSSETTING_UP, 1, 0},
            {VKT_CHANNELUSERCHOOSESINSTRUMENTN_UP, 16, 5},
            {VKT_OVERRIDEALLINSTRUMENTSSETTING_UP, 0, 0},
            {VKT_LOCKUNLOCKALLINSTRUMENTS_UP, 1, 0},
            {VKT_CHANNELINSTRUMENTREVERTED_UP, 1, 0},
            {VKT_REVERTALLINSTRUMENTS_UP, 0, 0},
            {VKT_CHANNELMAP_USERHASCHOSENCHANNELN_UP, 1, 9},
            {VKT_CHANNELMAP_USERHASCHOSENCHANNELN_UP, 2, 4},
            {VKT_PLAYATANDLOCKTOTHISTEMPOUSPERQN_UP, 450000, 0},
            {VKT_TEMPOLOCKEDSETTING_UP, 0, 0},
            {VKT_RELATIVETEMPOSETTING_UP, 120, 0},
            {VKT_REVERTTOFILETEMPO_UP, 0, 0},
            {VKT_CHANNELMAP_USERHASCHOSENCHANNELN_UP, 1, 16},
            {VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_UP, 0, 0},
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        std::size_t n = 0;
        while (doc->VKT_IsDocumentBeingPlayedNow() && std::chrono::steady_clock::now() < deadline) {
            const Request& r = requests[n++ % std::size(requests)];
            doc->VKT_PostMessage(r.message, r.wParam, r.lParam);
            plat::ProcessPostedMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_GT(n, std::size(requests)); // every request went in at least once during play
        if (doc->VKT_IsDocumentBeingPlayedNow()) {
            doc->VKT_StopPlaying(false);
        }
        plat::ProcessPostedMessages();
    }
    EXPECT_GT(recording.Count(), 300u);
    VKT_MidiInOut::VKTExitMidiOutDevices();
}

} // namespace
