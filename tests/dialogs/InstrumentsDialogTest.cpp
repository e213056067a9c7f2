// The instruments dialog over real documents: a row per channel the file uses, its layout by the
// work area, what it posts for the user's actions, how it follows the programs and channel volumes
// the document broadcasts (also while hidden), the file's own programs that Revert shows, and
// "More >>".
#include "StripTestSupport.h"

#include "dialogs/VKTChannelsDialog.h"
#include "dialogs/VKTScrollableChannelsDialog.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_ControlMessages.h"
#include "resources/VKTDialogIds.h"
#include "resources/VKTDialogTemplates.h"

#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/drawing/SystemMetrics.h"
#include "platform/framework/Menu.h"
#include "platform/windows/Button.h"
#include "platform/windows/WindowStyles.h"
#include "support/Screenshots.h"

#include <QAbstractButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace plat;
using striptest::Posted;

namespace {

// Fixture I: division 480, 4/4; track 0 the conductor; track 1 on channel 1 with program 40 and
// channel volume 100 at 0, crotchets, program 41 at bar 3; track 2 on channel 2 with program 42
// and notes; track 3 "Drums & Bass" on channel 10; track 4 a name only.
vkt_test::Bytes FixtureI() {
    // At 480 ticks a crotchet, a 4/4 bar is 1920 ticks. The first argument of each event is the
    // time since the one before it in the same track, not a position in the piece.
    vkt_test::SmfBuilder smf(1, 480);
    vkt_test::TrackBuilder conductor;
    // The time signature's lower number is a power of two, so 4 and 2 mean 4/4. A tempo of 500000
    // microseconds a crotchet is 120 beats a minute.
    conductor.TimeSignature(0, 4, 2).Tempo(0, 500000).EndOfTrack(4 * 1920);
    smf.Track(conductor);
    vkt_test::TrackBuilder one;
    one.TrackName(0, "One").Event(0, {0xC0, 40}).Event(0, {0xB0, 7, 100});
    for (int beat = 0; beat < 16; ++beat) {
        // Beat 8 starts at 8 * 480 = 3840 ticks, the first tick of bar 3. The note before it has
        // already moved the time there, so a delta of 0 puts the program just ahead of that beat's
        // note.
        if (beat == 8) {
            one.Event(0, {0xC0, 41});
        }
        one.NoteOn(0, 0, 60, 90).NoteOff(480, 0, 60);
    }
    smf.Track(one.EndOfTrack(0));
    vkt_test::TrackBuilder two;
    // The low four bits of the status byte are the channel from 0, so 0xC1 sets the program of the
    // channel labelled "2".
    two.TrackName(0, "Two").Event(0, {0xC1, 42});
    for (int bar = 0; bar < 4; ++bar) {
        two.NoteOn(0, 1, 64, 80).NoteOff(1920, 1, 64);
    }
    smf.Track(two.EndOfTrack(0));
    vkt_test::TrackBuilder drums;
    drums.TrackName(0, "Drums & Bass");
    for (int bar = 0; bar < 4; ++bar) {
        drums.NoteOn(0, 9, 36, 100).NoteOff(1920, 9, 36);
    }
    smf.Track(drums.EndOfTrack(0));
    // This track has no channel events, so it must not add a row to the dialog.
    vkt_test::TrackBuilder named;
    smf.Track(named.TrackName(0, "Name only").EndOfTrack(0));
    return smf.Build();
}

// A conductor and one track of notes on each of the channels listed.
vkt_test::Bytes OnChannels(const std::vector<int>& channels) {
    // Only notes are written, no programs or volumes. An empty list leaves the conductor alone,
    // which gives the case of a file that uses no channel.
    vkt_test::SmfBuilder smf(1, 480);
    vkt_test::TrackBuilder conductor;
    conductor.TimeSignature(0, 4, 2).Tempo(0, 500000).EndOfTrack(1920);
    smf.Track(conductor);
    for (const int channel : channels) {
        vkt_test::TrackBuilder track;
        track.NoteOn(0, channel, 60, 100).NoteOff(480, channel, 60);
        smf.Track(track.EndOfTrack(0));
    }
    return smf.Build();
}

// Sets a work area for as long as the object lives. The destructor takes it away again, so one
// case's size does not carry over into the next case or test.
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

bool HasBar(Wnd* section) {
    // A scroll bar takes its room from the client area, so the section has one when its window and
    // client sizes differ.
    Rect window, client;
    section->GetWindowRectInParent(&window);
    section->GetClientRect(&client);
    return window.Width() != client.Width() || window.Height() != client.Height();
}

class InstrumentsDialog : public ::testing::Test {
protected:
    void SetUp() override { VKTRegisterDialogTemplates(); }
    void TearDown() override {
        // The dialog has to go while doc_ still exists, as it was built on that document. Fixture
        // members are destroyed only after TearDown, and deleting a null pointer does nothing for
        // the tests that never call Open.
        delete dialog_;
        // The limit is a setting of the application, not of one dialog, so it is put back to off
        // here.
        env_.App().VKTSetLimitDialogBoxes(false);
    }
    void OpenDoc(const vkt_test::Bytes& bytes) {
        doc_ = std::make_unique<striptest::RecordingDoc>();
        // doc_ owns the document through its unique_ptr, so the document must not also delete
        // itself.
        doc_->SetAutoDelete(false);
        ASSERT_TRUE(doc_->OnOpenDocument(env_.Write("I.MID", bytes)));
        doc_->SetTitle("I.MID");
        striptest::Drain();
        // Forgets what loading posted, so that later checks start from an empty record.
        doc_->posted.clear();
    }
    VKTChannelsDialog* Open() {
        // The dialog is given the address of slot_, where a test can later see whether it is still
        // registered. A test that calls Open twice must delete the first dialog itself, because
        // dialog_ is simply overwritten.
        dialog_ = new VKTChannelsDialog(&slot_, doc_.get(), doc_->GetTitle(), zeros_, nullptr);
        striptest::Drain();
        return dialog_;
    }
    // A report as the play thread sends it: the program (as the file has the byte) on the channel.
    void PlayThreadReportsProgram(int channel, int programByte, bool sent = true) {
        // The qualified name calls the base class's function directly, so the report is not
        // recorded as if the dialog had posted it. The program sits above the low eight bits and
        // the channel in them: program 41 on channel 0 is 0x2900. The first value is 1 for a
        // program that was sent and 0 for one held back.
        doc_->VKTVeltrinoDoc::VKT_PostMessage(VKT_PROGRAMCHANGETOMIDIOUT_UP, sent ? 1 : 0,
                                              static_cast<LPARAM>((programByte << 8) | channel));
        striptest::Drain();
    }
    void Click(Wnd* parent, int id) {
        qobject_cast<QAbstractButton*>(parent->GetDlgItem(id)->GetWidget())->click();
        striptest::Drain();
    }
    void Choose(VKT_InstrumentPicker* picker, int program) {
        ScriptedPopupMenus menus(0x8000 + static_cast<UINT>(program));
        QTest::mouseClick(picker->GetWidget(), Qt::LeftButton, {}, QPoint(10, 8));
        striptest::Drain();
    }
    // Works only for a channel that has a row; VKTGetRow returns null for the others.
    VKT_InstrumentPicker* PickerOf(int channel) {
        return dialog_->VKTGetRow(channel)->VKTGetPickerPlusSpinner()->VKTGetPicker();
    }
    bool LockBox(int channel) {
        return static_cast<Button*>(dialog_->VKTGetRow(channel)->GetDlgItem(kIdcChannelRowLock))
                   ->GetCheck() != 0;
    }

    // Members are destroyed in reverse order, so doc_ goes before the environment it was opened
    // in, and the profile folder goes last.
    plat::TestProfileFolder profile_;
    plat::ScriptedMessageBoxes boxes_;
    vkt_test::DocumentEnvironment env_;
    std::unique_ptr<striptest::RecordingDoc> doc_;
    VKT_GenericModelessDialog* slot_ = nullptr;
    VKTChannelsDialog* dialog_ = nullptr;
    int zeros_[16] = {};
};

} // namespace

TEST_F(InstrumentsDialog, LayoutByTheChannelsAndTheWorkArea) {
    // The width of a vertical scroll bar depends on the system, so the expected widths add it only
    // where a bar is due.
    const int sv = GetSystemMetrics(SM_CXVSCROLL);
    std::vector<int> all;
    for (int c = 0; c < 16; ++c) {
        all.push_back(c);
    }
    // The expected height is 191 plus 24 for each row shown: 3 rows give 263, 16 give 575 and 4
    // give 287. With the bottom at 500, 11 rows give 455; a twelfth would make 479, and the layout
    // does not take it.
    struct Case {
        std::string name;
        vkt_test::Bytes bytes;
        int bottom;
        bool limit;
        int rows;
        int shown;
        bool bar;
        int cx, cy;
    } cases[] = {
        {"fixture I", FixtureI(), 600, false, 3, 3, false, 278, 263},
        {"16 channels", OnChannels(all), 600, false, 16, 16, false, 278, 575},
        {"16 channels, bottom 500", OnChannels(all), 500, false, 16, 11, true, 278 + sv, 455},
        {"16 channels, limited", OnChannels(all), 600, true, 16, 4, true, 278 + sv, 287},
        {"1 channel", OnChannels({5}), 600, false, 1, 1, false, 278, 215},
        {"no channel", OnChannels({}), 600, false, 0, 0, false, 278, 191},
    };
    for (const Case& c : cases) {
        OpenDoc(c.bytes);
        // The work area and the limit must both be set before the dialog is built, as its size is
        // checked straight after construction.
        const WorkArea area(1920, c.bottom);
        env_.App().VKTSetLimitDialogBoxes(c.limit);
        // A local dialog, so it is gone before the next pass replaces doc_. It passes null for the
        // slot, unlike Open.
        VKTChannelsDialog dialog(nullptr, doc_.get(), "I.MID", zeros_, nullptr);
        striptest::Drain();
        EXPECT_EQ(dialog.VKTGetNRows(), c.rows) << c.name;
        EXPECT_EQ(dialog.VKTGetRowHeight(), 24) << c.name;
        ASSERT_NE(dialog.VKTGetSection(), nullptr) << c.name;
        // The page is the visible height in pixels, so 11 rows shown out of 16 give 264.
        EXPECT_EQ(dialog.VKTGetSection()->VKTGetPage(), c.shown * 24) << c.name;
        EXPECT_EQ(HasBar(dialog.VKTGetSection()), c.bar) << c.name;
        const Rect r = WindowRect(dialog);
        EXPECT_EQ(r.Width(), c.cx) << c.name;
        EXPECT_EQ(r.Height(), c.cy) << c.name;
    }
}

TEST_F(InstrumentsDialog, RowsForTheChannelsTheFileUsesInChannelOrder) {
    OpenDoc(FixtureI());
    Open();
    EXPECT_EQ(dialog_->GetWindowText(), "Instruments for I.MID");
    ASSERT_EQ(dialog_->VKTGetNRows(), 3);
    const struct {
        int channel;
        const char* label;
    } rows[] = {{0, "1"}, {1, "2"}, {9, "10"}};
    // Starts below 0 so that a first row at the very top still counts as lower than the last one.
    int top = -1;
    for (const auto& r : rows) {
        auto* row = dialog_->VKTGetRow(r.channel);
        ASSERT_NE(row, nullptr) << r.label;
        EXPECT_EQ(row->GetDlgItem(kIdcChannelRowLabel)->GetWindowText(), r.label);
        EXPECT_EQ(row->VKTGetId(), static_cast<UINT>(r.channel)) << "the row's child id";
        Rect at;
        row->GetWindowRectInParent(&at);
        EXPECT_GT(at.top, top) << "in channel order";
        top = at.top;
    }
    EXPECT_EQ(dialog_->VKTGetRow(4), nullptr);
    // The ids 0 to 15 belong to the channels, so the all-channels strip takes the next one, 16.
    // The same number stands for the channel in its messages.
    EXPECT_EQ(dialog_->VKTGetAllChannelsStrip()->GetDlgCtrlID(), 16);
    EXPECT_TRUE(dialog_->VKTGetAllChannelsStrip()->VKTGetPicker()->Get_VKTGrey()) << "override off";
    EXPECT_FALSE(PickerOf(0)->Get_VKTGrey());
    EXPECT_EQ(doc_->Take(), (std::vector<Posted>{})) << "opening asks the document and posts nothing";
}

TEST_F(InstrumentsDialog, UserActionsBecomeRequestsToTheDocument) {
    OpenDoc(FixtureI());
    Open();
    doc_->posted.clear();
    Choose(PickerOf(0), 50);
    EXPECT_TRUE(LockBox(0));
    // The choice ticks Lock as well, but only one request goes out; there is no separate message
    // for the lock.
    EXPECT_EQ(doc_->Take(), (std::vector<Posted>{{VKT_CHANNELUSERCHOOSESINSTRUMENTN_UP, 0, 50}}));
    Click(dialog_->VKTGetRow(0), kIdcChannelRowRevert);
    EXPECT_EQ(doc_->Take(), (std::vector<Posted>{{VKT_CHANNELINSTRUMENTREVERTED_UP, 0, 0}}));
    EXPECT_FALSE(LockBox(0));
    Click(dialog_->VKTGetRow(1), kIdcChannelRowLock);
    EXPECT_EQ(doc_->Take(), (std::vector<Posted>{{VKT_CHANNELINSTRUMENTLOCKEDSETTING_UP, 1, 1}}));

    Choose(dialog_->VKTGetAllChannelsStrip()->VKTGetPicker(), 19);
    EXPECT_EQ(doc_->Take(), (std::vector<Posted>{{VKT_CHANNELUSERCHOOSESINSTRUMENTN_UP, 16, 19}}));
    // Override swaps which pickers are grey: the rows turn grey and the all-channels strip becomes
    // active. The second click swaps them back.
    Click(dialog_, kIdcChannelsOverride);
    EXPECT_EQ(doc_->Take(), (std::vector<Posted>{{VKT_OVERRIDEALLINSTRUMENTSSETTING_UP, 1, 0}}));
    for (const int channel : {0, 1, 9}) {
        EXPECT_TRUE(PickerOf(channel)->Get_VKTGrey()) << channel;
    }
    EXPECT_FALSE(dialog_->VKTGetAllChannelsStrip()->VKTGetPicker()->Get_VKTGrey());
    Click(dialog_, kIdcChannelsOverride);
    EXPECT_EQ(doc_->Take(), (std::vector<Posted>{{VKT_OVERRIDEALLINSTRUMENTSSETTING_UP, 0, 0}}));
    EXPECT_FALSE(PickerOf(0)->Get_VKTGrey());

    Click(dialog_, kIdcChannelsLockAll);
    // One request covers all the rows. The boxes change without each row posting its own lock
    // message, which would show up in this exact comparison.
    EXPECT_EQ(doc_->Take(), (std::vector<Posted>{{VKT_LOCKUNLOCKALLINSTRUMENTS_UP, 1, 0}}));
    EXPECT_TRUE(LockBox(0) && LockBox(1) && LockBox(9));
    Click(dialog_, kIdcChannelsUnlockAll);
    EXPECT_EQ(doc_->Take(), (std::vector<Posted>{{VKT_LOCKUNLOCKALLINSTRUMENTS_UP, 0, 0}}));
    EXPECT_FALSE(LockBox(0) || LockBox(1) || LockBox(9));
    // Override is switched on again, and its own request thrown away, so that Revert all has
    // something to switch off. It does so with its single request and posts no override message.
    Click(dialog_, kIdcChannelsOverride);
    doc_->Take();
    Click(dialog_, kIdcChannelsRevertAll);
    EXPECT_EQ(doc_->Take(), (std::vector<Posted>{{VKT_REVERTALLINSTRUMENTS_UP, 0, 0}}));
    EXPECT_FALSE(dialog_->VKTGetOverride());
    EXPECT_FALSE(PickerOf(0)->Get_VKTGrey());
}

TEST_F(InstrumentsDialog, OpensWithTheDocumentsStateAndRevertsToTheFilesProgram) {
    OpenDoc(FixtureI());
    // As a play past bar 3 leaves it: channel 1's programs 40 then 41, channel 2's 42.
    PlayThreadReportsProgram(0, 40);
    PlayThreadReportsProgram(1, 42);
    PlayThreadReportsProgram(0, 41);
    // The reports came before the dialog existed, so the programs it shows can only come from what
    // the document kept.
    Open();
    EXPECT_EQ(PickerOf(0)->GetVKTInstrumentN(), 41);
    EXPECT_EQ(PickerOf(1)->GetVKTInstrumentN(), 42);
    EXPECT_EQ(PickerOf(9)->GetVKTInstrumentN(), 0);
    Choose(PickerOf(0), 50);
    // Channel 0 was given 40 and then 41. Revert goes to the later one, the program in force at
    // this point of the piece.
    Click(dialog_->VKTGetRow(0), kIdcChannelRowRevert);
    EXPECT_EQ(PickerOf(0)->GetVKTInstrumentN(), 41) << "Viola, the file's program, not Grand Piano";
    EXPECT_EQ(PickerOf(0)->VKT_ObjectText(41), "Viola");
    Click(dialog_->VKTGetRow(9), kIdcChannelRowRevert);
    EXPECT_EQ(PickerOf(9)->GetVKTInstrumentN(), 0) << "a channel the file gave no program reverts to 0";

    // Reopened while the document's override is on.
    doc_->VKTVeltrinoDoc::VKT_PostMessage(VKT_OVERRIDEALLINSTRUMENTSSETTING_UP, 1, 0);
    striptest::Drain();
    // The old dialog is deleted by hand because Open overwrites dialog_. TearDown then deletes the
    // new one.
    delete dialog_;
    Open();
    EXPECT_TRUE(dialog_->VKTGetOverride());
    EXPECT_TRUE(static_cast<Button*>(dialog_->GetDlgItem(kIdcChannelsOverride))->GetCheck() != 0);
    EXPECT_TRUE(PickerOf(0)->Get_VKTGrey());
    EXPECT_FALSE(dialog_->VKTGetAllChannelsStrip()->VKTGetPicker()->Get_VKTGrey());
    // The new dialog learns the file's program afresh from the document; the user's 50 and the
    // Revert in the first dialog have not altered it.
    EXPECT_EQ(dialog_->VKTGetRow(0)->VKTGetFileInstrumentN(), 41);
}

TEST_F(InstrumentsDialog, FollowsTheProgramsAndVolumesBroadcastAlsoWhileHidden) {
    OpenDoc(FixtureI());
    Open();
    doc_->VKTVeltrinoDoc::VKT_PostMessage(VKT_CONTROLCHANGE_CHANNELVOLUME_INFILE_UP, 0, 100);
    doc_->VKTVeltrinoDoc::VKT_PostMessage(VKT_CONTROLCHANGE_CHANNELVOLUME_SENTOUT_UP, 0, 100);
    striptest::Drain();
    // The two volume messages carry the channel first and the volume second, and each moves only
    // its own bar. Row "2" got neither, so it stays at 96 without a thumb.
    EXPECT_EQ(dialog_->VKTGetRow(0)->VKTGetVolumeInFile()->GetPos(), 100);
    EXPECT_EQ(dialog_->VKTGetRow(0)->VKTGetVolumeSentOut()->GetPos(), 100);
    EXPECT_EQ(dialog_->VKTGetRow(1)->VKTGetVolumeSentOut()->GetPos(), 96);
    EXPECT_NE(dialog_->VKTGetRow(1)->VKTGetVolumeInFile()->GetStyle() & TBS_NOTHUMB, 0u);

    // The choice locks the row, so the file's 41 reported next, marked as not sent, must leave 50
    // on show.
    Choose(PickerOf(0), 50);
    PlayThreadReportsProgram(0, 41, false);
    EXPECT_EQ(PickerOf(0)->GetVKTInstrumentN(), 50) << "locked: the row stays";
    PlayThreadReportsProgram(4, 30);
    EXPECT_EQ(dialog_->VKTGetNRows(), 3) << "a channel without a row changes nothing";

    // Close only hides the dialog. It stays in its slot and goes on receiving broadcasts, so it is
    // up to date when shown again.
    Click(dialog_, VKT_ID_CLOSEBUTTON);
    EXPECT_FALSE(dialog_->IsWindowVisible());
    EXPECT_EQ(slot_, dialog_) << "hidden, not destroyed";
    PlayThreadReportsProgram(1, 43);
    EXPECT_EQ(PickerOf(1)->GetVKTInstrumentN(), 43);
    // A damaged file's program byte keeps its low seven bits, as on the way out.
    PlayThreadReportsProgram(1, 0x90);
    // 0x90 is 144, and its low seven bits are 144 - 128 = 16. Row "2" is not locked, so the number
    // shown and the file's program both become 16.
    EXPECT_EQ(PickerOf(1)->GetVKTInstrumentN(), 16);
    EXPECT_EQ(dialog_->VKTGetRow(1)->VKTGetFileInstrumentN(), 16);
}

TEST_F(InstrumentsDialog, MoreShowsTheVolumeColumnsAndLessHidesThem) {
    OpenDoc(FixtureI());
    Open();
    // Both widths are taken before the first click, and every step is compared with them, not with
    // the step before.
    const int width = WindowRect(*dialog_).Width();
    const int rowWidth = WindowRect(*dialog_->VKTGetRow(0)).Width();
    Wnd* more = dialog_->GetDlgItem(kIdcChannelsMore);
    // The third step is there to catch a second widening: after More, Less and More again the
    // dialog must be 198 wider than at first, not 396.
    const struct {
        int widthAdded;
        const char* caption;
        bool captions;
    } steps[] = {{198, "Less <<", true}, {0, "More >>", false}, {198, "Less <<", true}};
    for (const auto& s : steps) {
        Click(dialog_, kIdcChannelsMore);
        EXPECT_EQ(WindowRect(*dialog_).Width(), width + s.widthAdded) << s.caption;
        EXPECT_EQ(more->GetWindowText(), s.caption);
        EXPECT_EQ(dialog_->GetDlgItem(kIdcChannelsVolumeInFileCaption)->IsWindowVisible(), s.captions);
        EXPECT_EQ(dialog_->GetDlgItem(kIdcChannelsVolumeSentOutCaption)->IsWindowVisible(), s.captions);
        // The rows are widened at the first More and keep that width. Less narrows only the dialog
        // around them.
        EXPECT_EQ(WindowRect(*dialog_->VKTGetRow(0)).Width(), rowWidth + 198) << "rows widened once";
    }
}

TEST_F(InstrumentsDialog, Picture) {
    OpenDoc(FixtureI());
    // A fixed work area keeps the dialog's layout in the picture independent of the screen the
    // test runs on.
    const WorkArea area(1920, 1080);
    PlayThreadReportsProgram(0, 40);
    PlayThreadReportsProgram(1, 42);
    doc_->VKTVeltrinoDoc::VKT_PostMessage(VKT_CONTROLCHANGE_CHANNELVOLUME_INFILE_UP, 0, 100);
    doc_->VKTVeltrinoDoc::VKT_PostMessage(VKT_CONTROLCHANGE_CHANNELVOLUME_SENTOUT_UP, 0, 100);
    // This volume equals the default of 96, but being reported it gives the bar a thumb. Channel
    // 1's other bar gets no report, so the picture shows both looks.
    doc_->VKTVeltrinoDoc::VKT_PostMessage(VKT_CONTROLCHANGE_CHANNELVOLUME_SENTOUT_UP, 1, 96);
    striptest::Drain();
    Open();
    Click(dialog_, kIdcChannelsMore);
    Choose(PickerOf(0), 50);
    EXPECT_TRUE(LockBox(0));
    // The check is only that the picture could be written; nothing compares it with an earlier
    // one.
    EXPECT_TRUE(dialog_->GetWidget()->grab().save(vkt_test::ScreenshotPath("instruments.png")));
}
