// The document's play settings through its router: the broadcasts each request makes, in order
// and with their parameters, to the document's listeners and to the listeners of no document; the
// queries, which fill their records before the send returns; what the document stores (the
// rescaled tracks and the mean master included); and the counts for the messages window.
#include "document/VKT_TrackVolumeSetting.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_MessageName.h"
#include "foundation/VKT_MessageRouter.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/messages/Messages.h"
#include "platform/messages/TestMultimediaTimer.h"
#include "platform/sound/TestMidiOut.h"
#include "playback/MidiInOut.h"
#include "support/program/DocumentTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <vector>

using namespace vkt_test;

namespace {

// Each fixture test posts a request to a document's router, runs the message queue by hand and
// compares the records that two listeners append to one shared log. One listener is registered
// with the document and the other with no document, so the log shows who was told and in what
// order. Queries are sent, not posted, and write through pointers in their parameters. A counter
// attached to the document tallies the same traffic. The later tests start the play thread, with
// timers that the test fires itself, and read the result from a recording MIDI output.
struct Got {
    bool forDocument; // false: a listener of no document
    plat::UINT message;
    plat::WPARAM wParam;
    plat::LPARAM lParam;
    // Compares all four fields, so a vector of these matches when the order, the audience and both
    // parameters agree.
    bool operator==(const Got&) const = default;
};
// GoogleTest finds this function by argument-dependent lookup and uses it in failure messages. The
// message number is printed in hex, the parameters in decimal.
void PrintTo(const Got& g, std::ostream* out) {
    *out << "{" << (g.forDocument ? "doc " : "none ") << std::hex << "0x" << g.message << std::dec << ", "
         << g.wParam << ", " << g.lParam << "}";
}

// Every broadcast this document makes, as a listener of the document sees it (and the three kinds
// that also go to listeners of no document, as such a listener sees them).
const plat::UINT kDocumentBroadcasts[] = {
    VKT_MASTERVOLUMECHANGED_DN,
    VKT_TRACKVOLUMECHANGED_DN,
    VKT_TRACKMUTESOLOSETTINGS_DN,
    VKT_TRACKEMPHASISCHANGEDINFO_DN,
    VKT_SETALLEMPHASISANDVOLUMESTODEFAULT_DN,
    VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_DN,
    VKT_CLEARTRACKSVOLUMESLIDERS_DN,
    VKT_CHANNELUSERCHOOSESINSTRUMENTN_DN,
    VKT_CHANNELINSTRUMENTLOCKEDSETTING_DN,
    VKT_CHANNELINSTRUMENTREVERTED_DN,
    VKT_REVERTALLINSTRUMENTS_DN,
    VKT_LOCKUNLOCKALLINSTRUMENTS_DN,
    VKT_OVERRIDEALLINSTRUMENTSSETTING_DN,
    VKT_PROGRAMCHANGETOMIDIOUT_DN,
    VKT_CONTROLCHANGE_CHANNELVOLUME_INFILE_DN,
    VKT_CONTROLCHANGE_CHANNELVOLUME_SENTOUT_DN,
    VKT_CHANNELMAP_USERHASCHOSENCHANNELN_DN,
    VKT_NOTEVOLUME_INFILE_DN,
    VKT_NOTEVOLUME_SENTOUT_DN,
    VKT_PLAYATANDLOCKTOTHISTEMPOUSPERQN_DN,
    VKT_REVERTTOFILETEMPO_DN,
    VKT_TEMPOLOCKEDSETTING_DN,
    VKT_BEINGPLAYEDAT_USPERQN_DN,
    VKT_RELATIVETEMPOSETTING_DN,
    VKT_NOTESIZECHANGED_DN,
    VKT_STARTINGTOPLAY_DN,
    VKT_STOPPINGPLAYING_DN,
};

// Both kinds of listener register for the same full list. A broadcast that wrongly reached the
// listeners of no document would therefore appear in the log as an extra entry and fail the
// comparison.
class Listener : public VKT_MessageRouter {
public:
    // The document is used for registering and to set the flag; the listener keeps no pointer to
    // it.
    Listener(std::vector<Got>* log, VKTVeltrinoDoc* doc) : log_(log), forDocument_(doc != nullptr) {
        for (plat::UINT m : kDocumentBroadcasts) {
            if (doc != nullptr) {
                doc->VKT_RegisterForMessage(m, this);
            } else {
                // A null document registers the listener for broadcasts addressed to no document.
                VKT_RegisterForMessage(m, nullptr);
            }
        }
    }
    // Both listeners append to one log, which preserves the relative order of a document's
    // broadcast and its counterpart for no document.
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override {
        log_->push_back({forDocument_, message, wParam, lParam});
        return 0;
    }

private:
    // Not owned: the log must outlive the listener. The fixture declares its log ahead of its
    // listeners and drops the listeners in TearDown.
    std::vector<Got>* log_;
    bool forDocument_;
};

// Tallies calls without regard to the message number. A broadcast adds the N it is given, while
// the other two callbacks add one per call.
class Counter : public VKT_MessagesCounter {
public:
    void VKT_MessagesSent(int N) override { broadcastsSent += N; }
    void VKT_MessageSent(plat::UINT) override { ++sent; }
    void VKT_MessageReceived(plat::UINT) override { ++received; }
    int broadcastsSent = 0, sent = 0, received = 0;
};

// Track 0 is a conductor track without notes; tracks 1 to 3 have notes on channels 1 to 3.
Bytes FourTracks() {
    TrackBuilder conductor;
    conductor.Tempo(0, 500000).EndOfTrack(400);
    SmfBuilder smf(1, 96);
    smf.Track(conductor);
    // The channel here is the zero-based MIDI value, so channel 0 goes to document track 1,
    // because the conductor already took track 0.
    for (int ch = 0; ch < 3; ++ch) {
        TrackBuilder notes;
        // With a division of 96, the note-off 96 ticks later makes each note one quarter note
        // long.
        notes.NoteOn(0, ch, 60, 100).NoteOff(96, ch, 60).EndOfTrack(0);
        smf.Track(notes);
    }
    return smf.Build();
}

// Gives each test a freshly opened four-track document, an empty log and a counter at zero.
class Mix : public ::testing::Test {
protected:
    void SetUp() override {
        VKT_MidiInOut::init(plat::NullHWND);
        // The output device is chosen before the document exists, so any play started by a test
        // goes to the recording output.
        VKT_MidiInOut::SelectSingleMidiOutDevice(1);
        doc_ = NewDocument();
        ASSERT_TRUE(doc_->OnOpenDocument(env_.Write("mix.MID", FourTracks())));
        // Runs whatever opening the file has posted before the listeners and the counter are
        // attached, so that it shows up in neither the log nor the counts.
        plat::ProcessPostedMessages();
        ASSERT_EQ(doc_->VKTGetNDocTracksWithNotes(), 3);
        docListener_ = std::make_unique<Listener>(&log_, doc_.get());
        anyListener_ = std::make_unique<Listener>(&log_, nullptr);
        // Attached last, so the tests can expect exact counts that start from zero.
        doc_->VKT_SetMessagesCounter(&counter_);
    }
    // The order matters: the listeners go while the document they registered with still exists,
    // and the document goes before the output devices are closed.
    void TearDown() override {
        docListener_.reset();
        anyListener_.reset();
        doc_.reset();
        VKT_MidiInOut::VKTExitMidiOutDevices();
    }
    // Posts the request to the document's router and returns what the listeners got.
    std::vector<Got> Request(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
        // Drops the entries of earlier requests, so the returned copy describes this request
        // alone.
        log_.clear();
        // Posting just queues the request; the handlers run when the queue is processed on the
        // next line.
        doc_->VKT_PostMessage(message, wParam, lParam);
        plat::ProcessPostedMessages();
        return log_;
    }

    plat::TestProfileFolder profile_;
    // Death tests drop it, so that the failed check's box text reaches stderr.
    std::unique_ptr<plat::ScriptedMessageBoxes> boxes_ = std::make_unique<plat::ScriptedMessageBoxes>();
    plat::RecordingMidiOut recording_;
    // Ticks happen when a test fires them, so a started piece does not advance by itself while a
    // test inspects it.
    plat::ManualMultimediaTimers timers_;
    DocumentEnvironment env_;
    std::unique_ptr<VKTVeltrinoDoc> doc_;
    std::vector<Got> log_;
    std::unique_ptr<Listener> docListener_, anyListener_;
    // The document holds a pointer to this counter. TearDown destroys the document first, so the
    // pointer does not outlive its target.
    Counter counter_;
};

// Packs the track and its volume into the single parameter that track volume messages carry, in
// requests and broadcasts alike.
plat::WPARAM TV(int track, int setting) {
    return VKT_TrackVolumeSetting(track, setting);
}

// One request after another on the same document, so the master-slave control carries its state
// from row to row.
struct RequestRow {
    // Printed when the row fails, to tell which request it was.
    const char* what;
    plat::UINT message;
    plat::WPARAM wParam;
    plat::LPARAM lParam;
    std::vector<Got> broadcasts;
};

// The rows must stay in this order: the means and rescaled volumes of later rows depend on what
// earlier ones left behind.
TEST_F(Mix, EveryRequestBroadcastsItsChangesInOrder) {
    // The mean is cut to an integer: (128 + 64 + 128) / 3 gives 106. Raising the master from 192
    // to 256 shrinks each track's distance to 384 by (384 - 256) / (384 - 192), or 2/3. Track 1
    // goes to 384 - 256 * 2/3 = 213, track 2 to 384 - 320 * 2/3 = 171, and track 3 stays at 384.
    // Flags sent as 3 or 5 are broadcast as 1. In 0x28C3 the low byte is a program change on
    // zero-based channel 3 and 0x28 is instrument 40.
    const RequestRow rows[] = {
        {"track 1 to 128: master the mean 128",
         VKT_TRACKVOLUMECHANGED_UP,
         TV(1, 128),
         0,
         {{true, VKT_TRACKVOLUMECHANGED_DN, TV(1, 128), 0}, {true, VKT_MASTERVOLUMECHANGED_DN, 128, 0}}},
        {"track 2 to 64",
         VKT_TRACKVOLUMECHANGED_UP,
         TV(2, 64),
         0,
         {{true, VKT_TRACKVOLUMECHANGED_DN, TV(2, 64), 0}, {true, VKT_MASTERVOLUMECHANGED_DN, 106, 0}}},
        {"track 3 to 384: master (128 + 64 + 384) / 3",
         VKT_TRACKVOLUMECHANGED_UP,
         TV(3, 384),
         0,
         {{true, VKT_TRACKVOLUMECHANGED_DN, TV(3, 384), 0}, {true, VKT_MASTERVOLUMECHANGED_DN, 192, 0}}},
        {"master to 256 rescales the tracks",
         VKT_MASTERVOLUMECHANGED_UP,
         256,
         0,
         {{true, VKT_MASTERVOLUMECHANGED_DN, 256, 0},
          {true, VKT_TRACKVOLUMECHANGED_DN, TV(1, 213), 0},
          {true, VKT_TRACKVOLUMECHANGED_DN, TV(2, 171), 0},
          {true, VKT_TRACKVOLUMECHANGED_DN, TV(3, 384), 0}}},
        {"master back to 192 restores them",
         VKT_MASTERVOLUMECHANGED_UP,
         192,
         0,
         {{true, VKT_MASTERVOLUMECHANGED_DN, 192, 0},
          {true, VKT_TRACKVOLUMECHANGED_DN, TV(1, 128), 0},
          {true, VKT_TRACKVOLUMECHANGED_DN, TV(2, 64), 0},
          {true, VKT_TRACKVOLUMECHANGED_DN, TV(3, 384), 0}}},
        {"a track without notes: nothing", VKT_TRACKVOLUMECHANGED_UP, TV(0, 200), 0, {}},
        {"mute track 2",
         VKT_TRACKMUTESOLOSETTINGS_UP,
         2,
         0x20000000,
         {{true, VKT_TRACKMUTESOLOSETTINGS_DN, 2, 0x20000000}}},
        {"clear the sliders",
         VKT_CLEARTRACKSVOLUMESLIDERS_UP,
         0,
         0,
         {{true, VKT_CLEARTRACKSVOLUMESLIDERS_DN, 0, 0}}},
        {"instrument 40 on channel 3",
         VKT_CHANNELUSERCHOOSESINSTRUMENTN_UP,
         2,
         40,
         {{true, VKT_CHANNELUSERCHOOSESINSTRUMENTN_DN, 2, 40}}},
        {"lock channel 3",
         VKT_CHANNELINSTRUMENTLOCKEDSETTING_UP,
         2,
         5,
         {{true, VKT_CHANNELINSTRUMENTLOCKEDSETTING_DN, 2, 1}}},
        {"revert channel 3",
         VKT_CHANNELINSTRUMENTREVERTED_UP,
         2,
         0,
         {{true, VKT_CHANNELINSTRUMENTREVERTED_DN, 2, 0}}},
        {"revert all instruments",
         VKT_REVERTALLINSTRUMENTS_UP,
         0,
         0,
         {{true, VKT_REVERTALLINSTRUMENTS_DN, 0, 0}}},
        {"lock all", VKT_LOCKUNLOCKALLINSTRUMENTS_UP, 3, 0, {{true, VKT_LOCKUNLOCKALLINSTRUMENTS_DN, 1, 0}}},
        {"override all",
         VKT_OVERRIDEALLINSTRUMENTSSETTING_UP,
         1,
         0,
         {{true, VKT_OVERRIDEALLINSTRUMENTSSETTING_DN, 1, 0}}},
        {"a program change: twice",
         VKT_PROGRAMCHANGETOMIDIOUT_UP,
         1,
         0x28C3,
         {{true, VKT_PROGRAMCHANGETOMIDIOUT_DN, 1, 0x28C3},
          {false, VKT_PROGRAMCHANGETOMIDIOUT_DN, 1, 0x28C3}}},
        {"file channel volume",
         VKT_CONTROLCHANGE_CHANNELVOLUME_INFILE_UP,
         2,
         90,
         {{true, VKT_CONTROLCHANGE_CHANNELVOLUME_INFILE_DN, 2, 90}}},
        {"sent channel volume",
         VKT_CONTROLCHANGE_CHANNELVOLUME_SENTOUT_UP,
         4,
         70,
         {{true, VKT_CONTROLCHANGE_CHANNELVOLUME_SENTOUT_DN, 4, 70}}},
        {"channel map",
         VKT_CHANNELMAP_USERHASCHOSENCHANNELN_UP,
         1,
         9,
         {{true, VKT_CHANNELMAP_USERHASCHOSENCHANNELN_DN, 1, 9}}},
        {"note as read: once",
         VKT_NOTEVOLUME_INFILE_UP,
         1,
         0x403C90,
         {{true, VKT_NOTEVOLUME_INFILE_DN, 1, 0x403C90}}},
        {"note as sent: twice",
         VKT_NOTEVOLUME_SENTOUT_UP,
         1,
         0x7F3C90,
         {{true, VKT_NOTEVOLUME_SENTOUT_DN, 1, 0x7F3C90}, {false, VKT_NOTEVOLUME_SENTOUT_DN, 1, 0x7F3C90}}},
        {"play at and lock",
         VKT_PLAYATANDLOCKTOTHISTEMPOUSPERQN_UP,
         400000,
         0,
         {{true, VKT_PLAYATANDLOCKTOTHISTEMPOUSPERQN_DN, 400000, 0}}},
        {"revert to the file's tempo",
         VKT_REVERTTOFILETEMPO_UP,
         0,
         0,
         {{true, VKT_REVERTTOFILETEMPO_DN, 0, 0}}},
        {"tempo locked", VKT_TEMPOLOCKEDSETTING_UP, 5, 0, {{true, VKT_TEMPOLOCKEDSETTING_DN, 1, 0}}},
        {"relative tempo", VKT_RELATIVETEMPOSETTING_UP, 80, 0, {{true, VKT_RELATIVETEMPOSETTING_DN, 80, 0}}},
        {"tempo being played",
         VKT_BEINGPLAYEDAT_USPERQN_UP,
         450000,
         500000,
         {{true, VKT_BEINGPLAYEDAT_USPERQN_DN, 450000, 500000}}},
        {"note size: twice",
         VKT_NOTESIZECHANGED_UP,
         0,
         0,
         {{true, VKT_NOTESIZECHANGED_DN, 0, 0}, {false, VKT_NOTESIZECHANGED_DN, 0, 0}}},
        {"revert emphasis, volumes, mute and solo",
         VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_UP,
         0,
         0,
         {{true, VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_DN, 0, 0}}},
    };
    for (const RequestRow& row : rows) {
        // A mismatch is reported and the loop goes on, so one broken row can also make the rows
        // that build on its state fail.
        EXPECT_EQ(Request(row.message, row.wParam, row.lParam), row.broadcasts) << row.what;
    }
}

TEST_F(Mix, MasterAndTrackMovesAreStoredAsTheyAreBroadcast) {
    // Track 1 stays at its default of 128, which is where the first of the three volumes in the
    // mean comes from.
    Request(VKT_TRACKVOLUMECHANGED_UP, TV(2, 64), 0);
    Request(VKT_TRACKVOLUMECHANGED_UP, TV(3, 384), 0);
    EXPECT_EQ(doc_->VKTGetDocMasterVolume(), 192); // the mean is stored
    // Lowering the master scales the tracks in proportion: 96 / 192 halves each of them.
    Request(VKT_MASTERVOLUMECHANGED_UP, 96, 0);
    // 128/64/384 from master 192 to 96: 64, 32, 192, stored for the next play thread to read.
    EXPECT_EQ(doc_->VKTGetDocTrackVolume(1), 64);
    EXPECT_EQ(doc_->VKTGetDocTrackVolume(2), 32);
    EXPECT_EQ(doc_->VKTGetDocTrackVolume(3), 192);
    EXPECT_EQ(doc_->VKTGetDocTrackVolume(0), 128); // no notes: not a slave
    // Starts at a value the query would not return, so a query that wrote nothing would be
    // noticed.
    int volume = -1;
    doc_->VKT_SendMessage(VKT_DOCTRACKVOLUMESETTING_GETNOW_UP, 3, reinterpret_cast<plat::LPARAM>(&volume));
    EXPECT_EQ(volume, 192);
    // A volume for the track without notes is dropped: neither its stored volume nor the master's
    // mean may move.
    Request(VKT_TRACKVOLUMECHANGED_UP, TV(0, 300), 0);
    EXPECT_EQ(doc_->VKTGetDocTrackVolume(0), 128);
    EXPECT_EQ(doc_->VKTGetDocMasterVolume(), 96);

    // Sets the mute bit 0x20000000 together with 0x10000000, so the revert below has both to
    // clear.
    Request(VKT_TRACKMUTESOLOSETTINGS_UP, 1, 0x30000000);
    Request(VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_UP, 0, 0);
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(doc_->VKTGetDocTrackVolume(t), 128) << t;
        // Starts with both flags set; a getter that left the record untouched would fail the check
        // for 0.
        VKT_MuteSoloSettings s(true, true);
        doc_->VKTGetDocTrackMuteSoloSettings(t, &s);
        EXPECT_EQ(s.VKT_GetValue(), 0u) << t;
    }
    EXPECT_EQ(doc_->VKTGetDocMasterVolume(), 128);
    // The master is held in two places, the document's stored setting and the master-slave
    // control. The revert has to reset both, or the next master move would scale from a stale
    // value.
    EXPECT_EQ(doc_->VKTGetMasterSlaveControl().VKT_GetMasterSetting(), 128);
    // The next master move starts from the defaults.
    EXPECT_EQ(Request(VKT_MASTERVOLUMECHANGED_UP, 256, 0)[1],
              (Got{true, VKT_TRACKVOLUMECHANGED_DN, TV(1, 256), 0}));
}

TEST_F(Mix, InstrumentsAndChannelVolumesAreKept) {
    // The first parameter is 1 here, so instrument 40 becomes both the file's instrument for
    // channel 3 and the one in effect.
    Request(VKT_PROGRAMCHANGETOMIDIOUT_UP, 1, 0x28C3);
    EXPECT_EQ(doc_->VKTGetChannelsController().Channels[3].FileInstrumentN.load(), 40);
    EXPECT_EQ(doc_->VKTGetChannelsController().VKT_GetInstrumentNForChannel(3), 40);
    Request(VKT_PROGRAMCHANGETOMIDIOUT_UP, 0, 0x29C3); // may not go out: the file's only
    EXPECT_EQ(doc_->VKTGetChannelsController().Channels[3].FileInstrumentN.load(), 41);
    EXPECT_EQ(doc_->VKTGetChannelsController().VKT_GetInstrumentNForChannel(3), 40);
    // Choosing an instrument by hand also locks the channel, without a separate lock request.
    Request(VKT_CHANNELUSERCHOOSESINSTRUMENTN_UP, 5, 12);
    EXPECT_TRUE(doc_->VKTGetChannelsController().VKT_GetLockStateForChannel(5));

    VKT_ChannelVolumes volumes;
    // In a new record -1 marks a channel whose volume is not known yet, which keeps it apart from
    // a real volume of 0.
    for (int ch = 0; ch < 16; ++ch) {
        EXPECT_EQ(volumes.ChannelVolume_InFile[ch], -1);
        EXPECT_EQ(volumes.ChannelVolume_SentOut[ch], -1);
    }
    Request(VKT_CONTROLCHANGE_CHANNELVOLUME_SENTOUT_UP, 2, 90);
    // This query fills a whole record through the address in the first parameter.
    doc_->VKT_SendMessage(VKT_CHANNELVOLUMES_GETNOW_UP, reinterpret_cast<plat::WPARAM>(&volumes), 0);
    EXPECT_EQ(volumes.ChannelVolume_SentOut[2], 90);
    // The volume in the file and the volume sent out are kept apart: setting one leaves the other
    // unknown.
    EXPECT_EQ(volumes.ChannelVolume_InFile[2], -1);

    // A separate controller that the query fills with the document's state: the file's instrument
    // 41 on channel 3 and the user's choice of 12 on channel 5.
    VKT_ChannelsController copy;
    doc_->VKT_SendMessage(VKT_CHANNELSCONTROLLER_GETNOW_UP, reinterpret_cast<plat::WPARAM>(&copy), 0);
    EXPECT_EQ(copy.Channels[3].FileInstrumentN.load(), 41);
    EXPECT_EQ(copy.VKT_GetInstrumentNForChannel(5), 12);
}

TEST_F(Mix, QueriesFillTheirRecordsBeforeTheSendReturnsAndBroadcastNothing) {
    Request(VKT_TRACKMUTESOLOSETTINGS_UP, 2, 0x10000000);
    Request(VKT_RELATIVETEMPOSETTING_UP, 75, 0);
    Request(VKT_TEMPOLOCKEDSETTING_UP, 1, 0);
    Request(VKT_BEINGPLAYEDAT_USPERQN_UP, 450000, 600000);
    // The four requests above broadcast their changes; clearing here leaves the log to the
    // queries.
    log_.clear();
    int master = -1, volume = -1, percent = -1, beingPlayed = -1, file = -1;
    bool locked = false;
    plat::DWORD muteSolo = 0;
    doc_->VKT_SendMessage(VKT_MASTERVOLUMESETTING_GETNOW_UP, reinterpret_cast<plat::WPARAM>(&master), 0);
    // Queries about one track carry the track number first and the address second; the master
    // query above has its address first.
    doc_->VKT_SendMessage(VKT_DOCTRACKVOLUMESETTING_GETNOW_UP, 1, reinterpret_cast<plat::LPARAM>(&volume));
    doc_->VKT_SendMessage(VKT_DOCTRACKMUTESOLOSETTINGS_GETNOW_UP, 2,
                          reinterpret_cast<plat::LPARAM>(&muteSolo));
    doc_->VKT_SendMessage(VKT_RELATIVETEMPOSETTING_GETNOW_UP, reinterpret_cast<plat::WPARAM>(&percent), 0);
    doc_->VKT_SendMessage(VKT_TEMPOLOCKEDSETTING_GETNOW_UP, reinterpret_cast<plat::WPARAM>(&locked), 0);
    // This query has two optional addresses, one for the tempo being played and one for the
    // file's. Here the first is null, and the send below leaves out the second.
    doc_->VKT_SendMessage(VKT_BEINGPLAYEDAT_USPERQN_GETNOW_UP, 0, reinterpret_cast<plat::LPARAM>(&file));
    EXPECT_EQ(master, 128);
    EXPECT_EQ(volume, 128);
    EXPECT_EQ(muteSolo, 0x10000000u);
    EXPECT_EQ(percent, 75);
    EXPECT_TRUE(locked);
    EXPECT_EQ(beingPlayed, -1); // a null pointer is left alone
    EXPECT_EQ(file, 600000);
    doc_->VKT_SendMessage(VKT_BEINGPLAYEDAT_USPERQN_GETNOW_UP, reinterpret_cast<plat::WPARAM>(&beingPlayed),
                          0);
    EXPECT_EQ(beingPlayed, 450000);
    // Runs the queue before the log is checked, so a broadcast that a query had posted would be
    // caught as well.
    plat::ProcessPostedMessages();
    EXPECT_TRUE(log_.empty());
}

TEST_F(Mix, TheMessagesWindowCountsSendsReceiptsAndTheRoutersEachBroadcastReached) {
    Request(VKT_NOTEVOLUME_SENTOUT_UP, 1, 0x403C90); // reaches one router per document and one of none
    EXPECT_EQ(counter_.sent, 1);
    EXPECT_EQ(counter_.received, 1);
    // One broadcast goes to the document's listeners and one to those of no document, which adds
    // up to 2.
    EXPECT_EQ(counter_.broadcastsSent, 2);
    Request(VKT_TRACKVOLUMECHANGED_UP, TV(0, 50), 0); // a track without notes: received, nothing sent
    EXPECT_EQ(counter_.sent, 2);
    EXPECT_EQ(counter_.received, 2);
    EXPECT_EQ(counter_.broadcastsSent, 2);
    int master = 0;
    // A direct send counts like a posted request: one more sent and one more received.
    doc_->VKT_SendMessage(VKT_MASTERVOLUMESETTING_GETNOW_UP, reinterpret_cast<plat::WPARAM>(&master), 0);
    EXPECT_EQ(counter_.sent, 3);
    EXPECT_EQ(counter_.received, 3);
    // Without the window nothing is counted and everything else goes on.
    doc_->VKT_SetMessagesCounter(nullptr);
    EXPECT_EQ(Request(VKT_CLEARTRACKSVOLUMESLIDERS_UP, 0, 0).size(), 1u);
    // Still 3 although the last request was handled and broadcast, so the detached counter was no
    // longer called.
    EXPECT_EQ(counter_.sent, 3);
}

// The broadcasts of the mix only (a start also reports the instruments and channel volumes it sends).
std::vector<Got> EmphasisAndVolumes(const std::vector<Got>& got) {
    std::vector<Got> out;
    // Keeps the order of the entries, so the results can still be compared as sequences.
    for (const Got& g : got) {
        if (g.message == VKT_TRACKEMPHASISCHANGEDINFO_DN || g.message == VKT_TRACKVOLUMECHANGED_DN ||
            g.message == VKT_STARTINGTOPLAY_DN) {
            out.push_back(g);
        }
    }
    return out;
}

// These start the play thread.
using MixPlayThreads = Mix;

// Pressing the button raises the track to 320 and releasing it returns the track to 128. The start
// is announced to the listeners of no document before the document's own. Master volume broadcasts
// are filtered out and so are not checked here.
TEST_F(MixPlayThreads, APlayButtonSetsEmphasisAndVolumeAndStartsAnIdleDocument) {
    EXPECT_EQ(EmphasisAndVolumes(Request(VKT_PLAYBUTTONTOGGLED_UP, 2, 1)),
              (std::vector<Got>{{true, VKT_TRACKEMPHASISCHANGEDINFO_DN, 2, 1},
                                {true, VKT_TRACKVOLUMECHANGED_DN, TV(2, 320), 0},
                                {false, VKT_STARTINGTOPLAY_DN, 0, 0},
                                {true, VKT_STARTINGTOPLAY_DN, 0, 0}}));
    EXPECT_TRUE(doc_->VKT_IsDocumentBeingPlayedNow());
    EXPECT_TRUE(doc_->VKTGetDocTrackEmphasis(2));
    EXPECT_EQ(doc_->VKTGetDocTrackVolume(2), 320);
    // While it plays, the release takes effect at once and starts nothing.
    EXPECT_EQ(EmphasisAndVolumes(Request(VKT_PLAYBUTTONTOGGLED_UP, 2, 0)),
              (std::vector<Got>{{true, VKT_TRACKEMPHASISCHANGEDINFO_DN, 2, 0},
                                {true, VKT_TRACKVOLUMECHANGED_DN, TV(2, 128), 0}}));
    EXPECT_FALSE(doc_->VKTGetDocTrackEmphasis(2));
    EXPECT_EQ(doc_->VKTGetDocTrackVolume(2), 128);
    // Makes the document idle again, which the release of track 1 below needs in order to start a
    // new play.
    doc_->VKT_StopPlaying(false);
    EXPECT_FALSE(doc_->VKT_IsDocumentBeingPlayedNow());
    // Released while idle: the document starts again.
    EXPECT_EQ(EmphasisAndVolumes(Request(VKT_PLAYBUTTONTOGGLED_UP, 1, 0)).size(), 4u);
    EXPECT_TRUE(doc_->VKT_IsDocumentBeingPlayedNow());
    doc_->VKT_StopPlaying(false);
}

using MixDeathTest = Mix;

// Each checked statement runs in a child process, so the failing call does not end the test
// program or alter this fixture's document.
TEST_F(MixDeathTest, AChannelOutsideTheSixteenOrAZeroTempoEndsTheProgram) {
    boxes_.reset();
    // The handler is called directly with 16, the first value past the zero-based channels 0 to
    // 15. The check must end the process with exit code 1 and name itself on stderr.
    EXPECT_EXIT(doc_->VKT_ControlChange_ChannelVolume_InFile_Up(16, 90), ::testing::ExitedWithCode(1),
                "vktcheckarray");
    EXPECT_DEATH(doc_->VKT_PlayAtAndLockToThisTempoUsPerQn_Up(0), "vktcheck");
    // The document has tracks 0 to 3, so 4 is the first track number out of range.
    EXPECT_DEATH(doc_->VKT_SetDocTrackVolume(4, 128), "vktcheck");
}

} // namespace

namespace {

// One note a tick on channel 1 for 100 ticks (division 100 at 500000 us per quarter note: one dt
// per 5 ms tick), velocity 100; track 0 is the conductor.
Bytes NoteEveryTick() {
    TrackBuilder conductor;
    conductor.Tempo(0, 500000).EndOfTrack(200);
    TrackBuilder notes;
    for (int i = 0; i < 100; ++i) {
        // The note-ons fall on dt 10, 12, 14 and so on up to 208, each with its note-off one dt
        // later. The opening gap of ten dts is silent.
        notes.NoteOn(i == 0 ? 10 : 1, 0, 60, 100).NoteOff(1, 0, 60, 0);
    }
    notes.EndOfTrack(0);
    return SmfBuilder(1, 100).Track(conductor).Track(notes).Build();
}

// The velocities of the note-ons the device got.
std::vector<int> NoteOnVelocities(std::vector<plat::RecordedMidiOut> got) {
    std::vector<int> out;
    for (const plat::RecordedMidiOut& r : got) {
        // Looks at short messages on any channel. In 0x643C90 the low byte 0x90 is a note-on and
        // 0x64 is velocity 100. A note-on with velocity 0 counts as a note-off in MIDI and is
        // skipped, which also leaves out muted notes.
        if (r.kind == plat::RecordedMidiOut::Kind::Short && (r.value & 0xF0) == 0x90 &&
            ((r.value >> 16) & 0x7F) != 0) {
            out.push_back(static_cast<int>((r.value >> 16) & 0x7F));
        }
    }
    return out;
}

using MixTickThreads = Mix;

TEST_F(MixTickThreads, ASettingPostedBetweenTwoTicksAppliesToTheNextNotes) {
    // Uses a document of its own with a denser piece; the fixture's document stays idle.
    auto doc = NewDocument();
    ASSERT_TRUE(doc->OnOpenDocument(env_.Write("ticks.MID", NoteEveryTick())));
    plat::ProcessPostedMessages();
    ASSERT_TRUE(doc->VKT_StartPlaying());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The timer is started from the play thread, so the test keeps the queue running until it
    // appears. The two-second deadline turns a start that fails into a failed assertion instead of
    // a hang.
    while (timers_.Running() != 1 && std::chrono::steady_clock::now() < deadline) {
        plat::ProcessPostedMessages();
    }
    ASSERT_EQ(timers_.Running(), 1);
    // Discards what the start itself sent, so the checks below see output from the fired ticks.
    recording_.Clear();
    // Waits until the device has had a note-on from the ticks fired.
    auto tickUntilANote = [&] {
        std::vector<int> velocities;
        // Twenty ticks are enough to cross the silent opening, after which a note-on comes every
        // second tick. The loop stops at the first tick with a note, so the result holds a single
        // velocity.
        for (int i = 0; i < 20 && velocities.empty(); ++i) {
            timers_.Fire(1);
            velocities = NoteOnVelocities(recording_.Take());
        }
        return velocities;
    };
    EXPECT_EQ(tickUntilANote(), std::vector<int>{100});
    doc->VKT_PostMessage(VKT_TRACKVOLUMECHANGED_UP, TV(1, 64), 0);
    // The request, then the broadcast to the play thread's router.
    plat::ProcessPostedMessages();
    plat::ProcessPostedMessages();
    // Volume 64 is half of the neutral 128, so velocity 100 goes out as 100 * 64 / 128 = 50.
    EXPECT_EQ(tickUntilANote(), std::vector<int>{50});
    doc->VKT_PostMessage(VKT_TRACKMUTESOLOSETTINGS_UP, 1, 0x20000000);
    plat::ProcessPostedMessages();
    plat::ProcessPostedMessages();
    // Two ticks cover one note-off and one note-on, so a note is due in this span and its absence
    // comes from the mute.
    timers_.Fire(2);
    EXPECT_TRUE(NoteOnVelocities(recording_.Take()).empty()); // muted: velocity 0
    // Ends the play before the local document goes out of scope.
    doc->VKT_StopPlaying(false);
}

} // namespace
