// The channel map over real documents: its rows and the track-to-row mapping, the queries the play
// engine makes, the rows following the note-ons read from the file, the user's choices, Lock and
// Revert as requests to the document, the layout by the work area with its fixed height and least
// width, and the coalescing of a burst under debug flag 3.
#include "StripTestSupport.h"

#include "dialogs/VKT_ChannelMap_ChildDialog.h"
#include "dialogs/VKT_ChannelMap_Dialog.h"
#include "dialogs/VKT_ScrollableChannelMap_Dialog.h"
#include "document/VKT_MessagesCounter.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_MessageRouter.h"
#include "resources/VKTDialogIds.h"
#include "resources/VKTDialogTemplates.h"

#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/drawing/SystemMetrics.h"
#include "platform/windows/Button.h"
#include "platform/windows/WindowStyles.h"
#include "support/Screenshots.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace plat;
using striptest::Posted;

namespace {

// Fixture I's tracks: 0 the conductor; 1 on channel 1, 2 on channel 2, 3 "Drums & Bass" on channel
// 10, with notes; 4 a name only.
vkt_test::Bytes FixtureI() {
    // At 480 ticks to the crotchet a 4/4 bar is 1920 ticks, so the conductor's four bars end at
    // 7680. That is also where the sixteen notes of 480 ticks end in each sounding track.
    vkt_test::SmfBuilder smf(1, 480);
    vkt_test::TrackBuilder conductor;
    conductor.TimeSignature(0, 4, 2).Tempo(0, 500000).EndOfTrack(4 * 1920);
    smf.Track(conductor);
    // Channels count from 0 here, so 9 is the drum channel 10. A program of -1 writes no program
    // change, which leaves the drum track with notes only.
    const struct {
        const char* name;
        int channel;
        int program;
    } tracks[] = {{"One", 0, 40}, {"Two", 1, 42}, {"Drums & Bass", 9, -1}};
    for (const auto& t : tracks) {
        vkt_test::TrackBuilder track;
        track.TrackName(0, t.name);
        if (t.program >= 0) {
            track.Event(0, {0xC0 | t.channel, t.program});
        }
        for (int beat = 0; beat < 16; ++beat) {
            track.NoteOn(0, t.channel, 60, 90).NoteOff(480, t.channel, 60);
        }
        smf.Track(track.EndOfTrack(0));
    }
    vkt_test::TrackBuilder named;
    smf.Track(named.TrackName(0, "Name only").EndOfTrack(0));
    return smf.Build();
}

// A conductor and n tracks of notes.
vkt_test::Bytes Tracks(int n) {
    vkt_test::SmfBuilder smf(1, 480);
    vkt_test::TrackBuilder conductor;
    conductor.TimeSignature(0, 4, 2).Tempo(0, 500000).EndOfTrack(1920);
    smf.Track(conductor);
    for (int t = 0; t < n; ++t) {
        vkt_test::TrackBuilder track;
        // The remainder keeps the channel within 0 to 15 for any number of tracks; track 16 would
        // use channel 0 again.
        track.NoteOn(0, t % 16, 60, 100).NoteOff(480, t % 16, 60);
        smf.Track(track.EndOfTrack(0));
    }
    return smf.Build();
}

// Overrides the work area for as long as the object lives. It has to be a named local, since a
// temporary would end the override in the same statement. The destructor also restores the real
// area when a failed assertion leaves the test early.
struct WorkArea {
    WorkArea(int right, int bottom) {
        const Rect area{0, 0, right, bottom};
        SetWorkAreaForTesting(&area);
    }
    ~WorkArea() { SetWorkAreaForTesting(nullptr); }
};

Rect WindowRect(const Wnd& w) {
    Rect r;
    w.GetWindowRect(&r);
    return r;
}

// A note-on (status 0x90 | channel, velocity 90) as the play engine reports it read from the file.
LPARAM NoteOn(int channel) {
    // The bytes are packed from the lowest up: status, note, velocity. NoteOn(5) gives 0x5A3C95,
    // which is status 0x95, note 0x3C (60) and velocity 0x5A (90). The channel must be 0 to 15, as
    // a larger one would spill into the status bits.
    return static_cast<LPARAM>(0x5A3C90 | channel);
}

class ChannelMap : public ::testing::Test {
protected:
    void SetUp() override { VKTRegisterDialogTemplates(); }
    void TearDown() override {
        // The dialog goes first, while the document, the slot and the channel array it was given
        // still exist. A test that deletes the dialog itself must set the pointer to null, which
        // makes this a harmless no-op.
        delete dialog_;
        env_.App().VKTSetLimitDialogBoxes(false);
        env_.App().VKTSetDebugFlag(3, false);
    }
    void OpenDoc(const vkt_test::Bytes& bytes) {
        doc_ = std::make_unique<striptest::RecordingDoc>();
        // The unique_ptr owns the document, so the document must not delete itself as well.
        doc_->SetAutoDelete(false);
        ASSERT_TRUE(doc_->OnOpenDocument(env_.Write("I.MID", bytes)));
        doc_->SetTitle("I.MID");
        // Whatever opening has queued is delivered and the recorded posts are dropped, so a later
        // Take() returns just what the test itself caused.
        striptest::Drain();
        doc_->posted.clear();
    }
    // As the play dialog opens it: 16 for every track.
    VKT_ChannelMap_Dialog* Open() {
        // 16 stands for no channel chosen, as the valid channels are 0 to 15. The dialog receives
        // a pointer into this vector, so it may be refilled only when no dialog is open.
        channels_.assign(static_cast<std::size_t>(doc_->VKTGetNDocTracks__int16()), 16);
        dialog_ = new VKT_ChannelMap_Dialog(&slot_, doc_.get(), channels_.data(),
                                            static_cast<int>(channels_.size()), nullptr);
        striptest::Drain();
        doc_->posted.clear();
        return dialog_;
    }
    void Heard(int track, LPARAM message) {
        // The note is posted, not sent: the rows change at the next Drain(). Tests rely on this to
        // queue several notes as one burst.
        VKT_MessageRouter::VKT_PostToRegistered(VKT_NOTEVOLUME_INFILE_DN, doc_.get(),
                                                static_cast<WPARAM>(track), message);
    }
    void Click(Wnd* parent, int id) {
        qobject_cast<QAbstractButton*>(parent->GetDlgItem(id)->GetWidget())->click();
        striptest::Drain();
    }
    // The channel whose radio button is set in the row, 16 for none.
    int ShownRadio(int row) {
        int shown = 16;
        // The loop runs through all sixteen buttons and does not stop at the first set one, so
        // that a second set button trips the check inside.
        for (int c = 0; c < 16; ++c) {
            if (static_cast<Button*>(dialog_->VKTGetRow(row)->GetDlgItem(kIdcChannelMapRowChannel0 + c))
                    ->GetCheck()) {
                EXPECT_EQ(shown, 16) << "one button at most";
                shown = c;
            }
        }
        return shown;
    }
    bool LockBox(int row) {
        return static_cast<Button*>(dialog_->VKTGetRow(row)->GetDlgItem(kIdcChannelMapRowLock))->GetCheck() !=
               0;
    }

    plat::TestProfileFolder profile_;
    plat::ScriptedMessageBoxes boxes_;
    vkt_test::DocumentEnvironment env_;
    // Declared after env_, so it is destroyed before the environment it was opened in.
    std::unique_ptr<striptest::RecordingDoc> doc_;
    // The dialog gets the address of this pointer and clears it when it is deleted.
    VKT_GenericModelessDialog* slot_ = nullptr;
    VKT_ChannelMap_Dialog* dialog_ = nullptr;
    std::vector<int> channels_;
};

} // namespace

TEST_F(ChannelMap, RowsForTheTracksWithNotesAndTheirQueries) {
    OpenDoc(FixtureI());
    Open();
    EXPECT_EQ(dialog_->GetWindowText(), "Channel Map for I.MID");
    ASSERT_EQ(dialog_->VKTGetNRows(), 3);
    // Tracks 0 and 4 have no notes and therefore no row, so row r shows track r + 1 and both of
    // those tracks map to -1.
    const std::vector<int> rowToTrack{1, 2, 3};
    const std::vector<int> trackToRow{-1, 0, 1, 2, -1};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(dialog_->VKTGetDocTrackOfRow(r), rowToTrack[static_cast<std::size_t>(r)]);
        EXPECT_EQ(ShownRadio(r), 16) << "a new row shows no channel";
        EXPECT_FALSE(LockBox(r));
    }
    for (int t = 0; t < 5; ++t) {
        EXPECT_EQ(dialog_->VKTGetRowOfDocTrack(t), trackToRow[static_cast<std::size_t>(t)]) << t;
    }
    // Tracks 7 and -1 lie outside the document's 0 to 4. They get the same answer as a track
    // without a choice, so a caller needs no range check of its own.
    for (const int track : {0, 1, 4, 7, -1}) {
        EXPECT_EQ(dialog_->VKTGetUsersChoiceOfFileChannelForDocTrack(track), 16) << track;
    }
    // An ampersand marks a shortcut letter in Windows control texts, so a name containing one
    // could lose it or have it doubled. Both the window text and the text in the Qt label are
    // compared.
    Wnd* label = dialog_->VKTGetRow(2)->GetDlgItem(kIdcChannelMapRowName);
    EXPECT_EQ(label->GetWindowText(), "Drums & Bass");
    EXPECT_EQ(qobject_cast<QLabel*>(label->GetWidget())->text(), "Drums & Bass")
        << "the name as the file has it";
}

TEST_F(ChannelMap, UnlockedRowsFollowTheNoteOnsReadFromTheFile) {
    OpenDoc(FixtureI());
    Open();
    // Only this message may have an effect. The next two are addressed to tracks that do have
    // rows, with status 0x81 and with a zero velocity byte, so rows 1 and 2 staying at 16 shows
    // that the message itself was turned down.
    Heard(1, NoteOn(0));
    Heard(2, 0x403D81);  // a note-off changes nothing
    Heard(3, 0x003C99);  // nor does a note-on of velocity 0
    Heard(4, NoteOn(5)); // a track without a row
    Heard(9, NoteOn(5)); // a track outside the document
    striptest::Drain();
    EXPECT_EQ(ShownRadio(0), 0) << "button 1057";
    EXPECT_EQ(ShownRadio(1), 16);
    EXPECT_EQ(ShownRadio(2), 16);
    EXPECT_TRUE(doc_->Take().empty());
}

TEST_F(ChannelMap, ChoicesLockAndRevertBecomeRequests) {
    OpenDoc(FixtureI());
    Open();
    Heard(1, NoteOn(0));
    Heard(2, NoteOn(1));
    striptest::Drain();
    // Choosing a channel also sets Lock. The request carries the document track, 1, and not the
    // row, 0.
    Click(dialog_->VKTGetRow(0), kIdcChannelMapRowChannel0 + 5);
    EXPECT_TRUE(LockBox(0));
    EXPECT_EQ(ShownRadio(0), 5);
    EXPECT_EQ(doc_->Take(), (std::vector<Posted>{{VKT_CHANNELMAP_USERHASCHOSENCHANNELN_UP, 1, 5}}));
    EXPECT_EQ(dialog_->VKTGetUsersChoiceOfFileChannelForDocTrack(1), 5);
    // The locked row keeps showing 5, but channel 3 is still remembered: Revert All below brings
    // the row to 3, not to the 0 heard first.
    Heard(1, NoteOn(3));
    striptest::Drain();
    EXPECT_EQ(ShownRadio(0), 5) << "locked: later note-ons leave it";

    // Lock on a row without a choice asks for channel 16, which is no remapping, and unlocking
    // posts the same request again.
    Click(dialog_->VKTGetRow(1), kIdcChannelMapRowLock);
    EXPECT_EQ(doc_->Take(), (std::vector<Posted>{{VKT_CHANNELMAP_USERHASCHOSENCHANNELN_UP, 2, 16}}));
    EXPECT_EQ(dialog_->VKTGetUsersChoiceOfFileChannelForDocTrack(2), 16) << "Lock alone remaps nothing";
    Click(dialog_->VKTGetRow(1), kIdcChannelMapRowLock);
    EXPECT_EQ(doc_->Take(), (std::vector<Posted>{{VKT_CHANNELMAP_USERHASCHOSENCHANNELN_UP, 2, 16}}));

    // Each row posts one request for 16, in row order, including the third row that was never
    // touched. The locks come off and each row returns to the channel it last heard.
    Click(dialog_, kIdcChannelMapRevertAll);
    EXPECT_EQ(doc_->Take(), (std::vector<Posted>{{VKT_CHANNELMAP_USERHASCHOSENCHANNELN_UP, 1, 16},
                                                 {VKT_CHANNELMAP_USERHASCHOSENCHANNELN_UP, 2, 16},
                                                 {VKT_CHANNELMAP_USERHASCHOSENCHANNELN_UP, 3, 16}}));
    EXPECT_EQ(ShownRadio(0), 3) << "its last heard channel";
    EXPECT_EQ(ShownRadio(1), 1);
    EXPECT_EQ(ShownRadio(2), 16) << "none before a note";
    EXPECT_FALSE(LockBox(0));
    EXPECT_EQ(dialog_->VKTGetUsersChoiceOfFileChannelForDocTrack(1), 16);
}

TEST_F(ChannelMap, LayoutByTheWorkAreaWithAFixedHeightAndALeastWidth) {
    const int sv = GetSystemMetrics(SM_CXVSCROLL);
    // The heights are the rows shown times 24 plus 95 for everything else: 3 rows give 72 + 95 =
    // 167, 4 give 191 and 1 gives 119. The width grows by a scroll bar when the seven tracks do
    // not all fit in the four rows shown.
    const struct {
        std::string name;
        int tracks;
        bool limit;
        int shown;
        bool bar;
        int cx, cy;
    } cases[] = {
        {"3 tracks", 3, false, 3, false, 639, 167},
        {"7 tracks, limited", 7, true, 4, true, 639 + sv, 191},
        {"1 track", 1, false, 1, false, 639, 119},
    };
    const WorkArea area(1920, 600);
    for (const auto& c : cases) {
        OpenDoc(Tracks(c.tracks));
        // The limit, like the work area above, is set before the dialog opens, because the size is
        // read straight after opening.
        env_.App().VKTSetLimitDialogBoxes(c.limit);
        Open();
        EXPECT_EQ(dialog_->VKTGetRowHeight(), 24) << c.name;
        EXPECT_EQ(dialog_->VKTGetSection()->VKTGetPage(), c.shown * 24) << c.name;
        const Rect r = WindowRect(*dialog_);
        EXPECT_EQ(r.Width(), c.cx) << c.name;
        EXPECT_EQ(r.Height(), c.cy) << c.name;
        // Zeroed first, so a limit the dialog failed to fill in would read 0 and not a leftover
        // value.
        MINMAXINFO info{};
        dialog_->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(info.ptMinTrackSize.x, 441) << c.name;
        EXPECT_EQ(info.ptMaxTrackSize.y, c.cy) << c.name << ": the height is fixed";
        // The right edge is dragged to leave 300 pixels, below the least width of 441; the dialog
        // must widen this rectangle in place.
        Rect dragged{r.left, r.top, r.left + 300, r.bottom};
        dialog_->SendMessage(WM_SIZING, WMSZ_RIGHT, reinterpret_cast<LPARAM>(&dragged));
        EXPECT_EQ(dragged.Width(), 441) << c.name << ": narrowing stops at the least width";
        // Closed within the loop, since the next pass replaces the document and the channel array
        // this dialog was given.
        delete dialog_;
        dialog_ = nullptr;
        EXPECT_EQ(slot_, nullptr) << "the slot is cleared";
    }
}

TEST_F(ChannelMap, DebugFlagThreeAppliesABurstAsItsLastCopy) {
    OpenDoc(FixtureI());
    Open();
    // The flag has to be on in the first pass. Row 0 has heard nothing yet, so Revert All shows 16
    // and the dropped note leaves it there. Had the pass without the flag come first, Revert All
    // would bring back channel 6. The channels differ between passes so that an old value cannot
    // pass for a new one.
    for (const bool flag : {true, false}) {
        env_.App().VKTSetDebugFlag(3, flag);
        Click(dialog_, kIdcChannelMapRevertAll);
        Heard(1, NoteOn(flag ? 4 : 6));
        // No Drain() stands between the two notes, so they form one burst. Only its last copy is
        // applied, although the first was meant for a different track.
        Heard(2, NoteOn(flag ? 5 : 7));
        striptest::Drain();
        EXPECT_EQ(ShownRadio(0), flag ? 16 : 6) << "flag " << flag << ": the first of the burst";
        EXPECT_EQ(ShownRadio(1), flag ? 5 : 7) << "flag " << flag << ": the last";
    }
}

namespace {
class CountingNotes : public VKT_MessagesCounter {
public:
    void VKT_MessagesSent(int) override {}
    void VKT_MessageSent(UINT) override {}
    // The comparison adds 1 for a note message and 0 for any other, so unrelated traffic does not
    // disturb the total.
    void VKT_MessageReceived(UINT message) override { received += message == VKT_NOTEVOLUME_INFILE_DN; }
    int received = 0;
};
} // namespace

// The copies a burst drops are still counted as received: the play statistics see every one.
TEST_F(ChannelMap, DebugFlagThreeCountsEveryCopyOfABurst) {
    OpenDoc(FixtureI());
    Open();
    env_.App().VKTSetDebugFlag(3, true);
    CountingNotes counter;
    doc_->VKT_SetMessagesCounter(&counter);
    // Four notes for one track are queued before anything is delivered; the row jumps to 11 while
    // the counter still reaches 4.
    for (const int channel : {2, 3, 4, 11}) {
        Heard(1, NoteOn(channel));
    }
    striptest::Drain();
    EXPECT_EQ(counter.received, 4);
    EXPECT_EQ(ShownRadio(0), 11) << "the burst reaches the row as its last copy";
    EXPECT_TRUE(doc_->Take().empty()) << "an unlocked row asks for nothing";

    // A lone copy is applied and counted as well.
    Heard(2, NoteOn(8));
    striptest::Drain();
    // The counter is a local, while the document lives until the fixture is destroyed, so it is
    // detached before it goes out of scope.
    doc_->VKT_SetMessagesCounter(nullptr);
    EXPECT_EQ(counter.received, 5);
    EXPECT_EQ(ShownRadio(1), 8);
}

TEST_F(ChannelMap, Picture) {
    OpenDoc(FixtureI());
    const WorkArea area(1920, 1080);
    Open();
    Heard(1, NoteOn(0));
    Heard(2, NoteOn(1));
    Heard(3, NoteOn(9));
    striptest::Drain();
    // After the notes each row shows a channel; this click makes the first one locked on a choice,
    // so the picture has both kinds of row.
    Click(dialog_->VKTGetRow(0), kIdcChannelMapRowChannel0 + 5);
    EXPECT_EQ(ShownRadio(0), 5);
    EXPECT_TRUE(dialog_->GetWidget()->grab().save(vkt_test::ScreenshotPath("channel-map.png")));
}
