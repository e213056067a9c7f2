// The track volumes dialog over real documents: its layout by the work area, scrolling and the
// extra columns, what it posts for the user's clicks and moves, how it follows the document's
// broadcasts (whoever asked for the change), the coalescing of a burst under debug flag 3, its
// opening, placing, hiding and deletion by its owner, and a picture of it with its level bars.
#include "StripTestSupport.h"

#include "dialogs/VKTScrollableTracksDialog.h"
#include "dialogs/VKTTracksDialog.h"
#include "dialogs/VKTVolumeChildDialog.h"
#include "document/VKT_MuteSoloSettings.h"
#include "document/VKT_TrackVolumeSetting.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_ControlMessages.h"
#include "foundation/VKT_MessageRouter.h"
#include "resources/VKTDialogIds.h"
#include "resources/VKTDialogTemplates.h"

#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/drawing/SystemMetrics.h"
#include "platform/windows/Button.h"
#include "platform/windows/WindowStyles.h"
#include "support/Screenshots.h"

#include <QDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace plat;
using striptest::Posted;

namespace {

// Track 0 a conductor (4/4, 480 a crotchet); the other tracks have notes, one channel each in
// turn, apart from the tracks listed as silent, which have only a name.
vkt_test::Bytes Piece(int tracks, std::set<int> silent = {}) {
    // At 480 ticks to the crotchet a 4/4 bar lasts 4 * 480 = 1920 ticks, so the conductor ends at
    // tick 7680, just where the four bars of the voices end. The time signature's 2 is a power of
    // two, as in a MIDI file, and means crotchets.
    vkt_test::SmfBuilder smf(1, 480);
    vkt_test::TrackBuilder conductor;
    conductor.TimeSignature(0, 4, 2).Tempo(0, 500000).EndOfTrack(4 * 1920);
    smf.Track(conductor);
    // Counted apart from t, so that a silent track uses up no channel: in Twelve() tracks 1-5 take
    // channels 0-4 and track 7 takes channel 5.
    int channel = 0;
    for (int t = 1; t < tracks; ++t) {
        vkt_test::TrackBuilder track;
        // Track 3 has an ampersand in its name because a label can take "&" as the mark of a
        // shortcut letter; the first test checks that row 2 still returns the whole name.
        track.TrackName(0, t == 3 ? std::string("Bass & Drums") : std::string("Voice ") + std::to_string(t));
        if (silent.count(t) == 0) {
            for (int bar = 0; bar < 4; ++bar) {
                // The times are gaps since the event before, so the same two calls in every pass
                // put one bar-long note straight after another. The % 16 keeps the channel valid
                // in a piece with more than 16 voices, such as Piece(21).
                track.NoteOn(0, channel % 16, 60 + t, 100).NoteOff(1920, channel % 16, 60 + t, 0);
            }
            ++channel;
        }
        track.EndOfTrack(0);
        smf.Track(track);
    }
    return smf.Build();
}

// The fixture of these tests: 12 tracks, track 6 without notes, so rows 0..9 show tracks 1-5 and
// 7-11.
vkt_test::Bytes Twelve() {
    return Piece(12, {6});
}

// Indexed by row, giving the document's track number. Rows and tracks drift apart at the silent
// track: row 4 is track 5 but row 5 is track 7, so a test must look the track up here and not add
// one to the row.
constexpr int kTrackOfRow[] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11};
constexpr int kSilentTrack = 6;

// Sets a work area for as long as the object lives, whichever way the test leaves its scope.
// Create it before the dialog, which takes its layout from the work area while it is being built.
struct WorkArea {
    WorkArea(int right, int bottom) {
        const Rect area{0, 0, right, bottom};
        SetWorkAreaForTesting(&area);
    }
    ~WorkArea() { SetWorkAreaForTesting(nullptr); }
};

// What the dialog shows: each row's slider, Mute and Solo, and the master slider.
struct Shown {
    // One entry per row in row order, so volumes[1] belongs to track 2.
    std::vector<int> volumes;
    // These two sets hold row numbers, not track numbers: muting track 3 appears here as {2}.
    std::set<int> mutedRows;
    std::set<int> soloRows;
    int master;
    // Compares all four members, so a step that should change one slider also fails if it disturbs
    // another row, a box or the master.
    bool operator==(const Shown&) const = default;
};

// GoogleTest prints a failed comparison through this operator; without it a mismatch between two
// Shown values would come out as raw bytes.
std::ostream& operator<<(std::ostream& os, const Shown& s) {
    os << "volumes";
    for (int v : s.volumes) {
        os << " " << v;
    }
    os << "; muted rows";
    for (int r : s.mutedRows) {
        os << " " << r;
    }
    os << "; solo rows";
    for (int r : s.soloRows) {
        os << " " << r;
    }
    return os << "; master " << s.master;
}

// A test calls OpenDoc, then Open (or builds a dialog of its own), acts, drains the message queue,
// and compares Now() with the expected Shown and doc_->Take() with the requests it expects. The
// drain matters because requests and broadcasts are posted: before it, neither the document nor
// the dialog has seen them.
class TrackVolumes : public ::testing::Test {
protected:
    // The dialog is built from a registered template, so this has to come before a test constructs
    // one.
    void SetUp() override { VKTRegisterDialogTemplates(); }
    void TearDown() override {
        // The dialog goes first, while the document it listens to still exists; doc_ is destroyed
        // later with the other members. In tests that build local dialogs, dialog_ is null and the
        // delete does nothing.
        delete dialog_;
        // Both settings are switched off again whatever the last case of a test left them at.
        env_.App().VKTSetLimitDialogBoxes(false);
        env_.App().VKTSetDebugFlag(3, false);
    }
    // Opens the bytes as a document whose requests are recorded.
    void OpenDoc(const vkt_test::Bytes& bytes) {
        doc_ = std::make_unique<striptest::RecordingDoc>();
        // doc_ owns the document. With auto-delete on, a document of this kind may delete itself
        // when it closes, and the unique_ptr would then delete it a second time.
        doc_->SetAutoDelete(false);
        // ASSERT_TRUE leaves just this helper on failure; the calling test carries on with its
        // next line.
        ASSERT_TRUE(doc_->OnOpenDocument(env_.Write("TWELVE.MID", bytes)));
        doc_->SetTitle("TWELVE.MID");
        // Drained before the list is cleared, so that messages left over from opening the document
        // cannot turn up later among the requests a test counts.
        striptest::Drain();
        doc_->posted.clear();
    }
    // The dialog as the play dialog opens it, in slot_.
    VKTTracksDialog* Open(int x = 0, const Rect& area = {0, 0, 1920, 1080}) {
        // The address of slot_ is passed, not its value: the dialog is stored there when it is
        // created and found there again on a later call.
        dialog_ = VKTTracksDialog::VKTOpenOrRestore(&slot_, doc_.get(), x, area);
        striptest::Drain();
        doc_->posted.clear();
        return dialog_;
    }
    Shown Now() {
        // The master is read first, then the rows in order. Positions and checks come from the
        // controls themselves, so the result is what a user would see.
        Shown s{{}, {}, {}, dialog_->VKTGetMasterSlider()->GetPos()};
        for (int r = 0; r < dialog_->VKTGetNRows(); ++r) {
            VKTVolumeChildDialog* row = dialog_->VKTGetRow(r);
            s.volumes.push_back(row->VKTGetVolumeSlider()->GetPos());
            const bool muteBox = static_cast<Button*>(row->GetDlgItem(kIdcVolumeRowMute))->GetCheck() != 0;
            const bool soloBox = static_cast<Button*>(row->GetDlgItem(kIdcVolumeRowSolo))->GetCheck() != 0;
            // The box and the row's own flag are compared on each reading, so all tests that call
            // Now() also check that they agree. EXPECT_EQ lets the reading go on after a mismatch.
            EXPECT_EQ(muteBox, row->VKTGetMute()) << "row " << r << ": the Mute box shows the row's state";
            EXPECT_EQ(soloBox, row->VKTGetSolo()) << "row " << r << ": the Solo box shows the row's state";
            if (muteBox) {
                s.mutedRows.insert(r);
            }
            if (soloBox) {
                s.soloRows.insert(r);
            }
        }
        return s;
    }
    // The document's own settings, as a window opening now would show them.
    int DocVolume(int track) {
        // The message is sent, not posted, so the document has written its answer through the
        // pointer by the time the call returns. A result of -1 lies outside the slider range
        // 0..384 and means nothing was written.
        int volume = -1;
        doc_->VKT_SendMessage(VKT_DOCTRACKVOLUMESETTING_GETNOW_UP, static_cast<WPARAM>(track),
                              reinterpret_cast<LPARAM>(&volume));
        return volume;
    }
    // A request as another window (the mixer, the play thread) posts it: not recorded as the
    // dialog's.
    void OtherWindowPosts(UINT message, WPARAM wParam, LPARAM lParam) {
        // The qualified name goes straight to the base class's function. An unqualified call would
        // go through RecordingDoc, and Take() would then report this request as one of the
        // dialog's.
        doc_->VKTVeltrinoDoc::VKT_PostMessage(message, wParam, lParam);
    }
    void Click(Wnd* control) {
        // A missing control ends the click here instead of dereferencing null. mouseClick is given
        // no position, so it hits the middle of the widget.
        ASSERT_NE(control, nullptr);
        QTest::mouseClick(control->GetWidget(), Qt::LeftButton);
    }
    Shown Uniform(int volume, std::set<int> muted = {}, std::set<int> solo = {}, int master = 128) {
        // Ten rows are fixed here, so this fits the piece from Twelve() and no other. The default
        // master of 128 holds while all ten rows stand at 128.
        return {std::vector<int>(10, volume), muted, solo, master};
    }

    // The order matters: members are built from the top and destroyed from the bottom, so the
    // profile folder and message boxes are in place before the environment, and the document goes
    // before the environment it was opened in.
    plat::TestProfileFolder profile_;
    plat::ScriptedMessageBoxes boxes_;
    vkt_test::DocumentEnvironment env_;
    std::unique_ptr<striptest::RecordingDoc> doc_;
    // The owner's pointer to the dialog. The dialog sets it back to null when it is deleted, as
    // the placing test checks.
    VKT_GenericModelessDialog* slot_ = nullptr;
    // The same dialog by its own type, for calling its functions. Nothing clears this copy, so a
    // test that deletes through slot_ must null it, or TearDown deletes the dialog twice.
    VKTTracksDialog* dialog_ = nullptr;
};

Rect WindowRect(const Wnd& w) {
    Rect r;
    w.GetWindowRect(&r);
    return r;
}

// Whether the section shows its bar: its window is larger than its client area.
bool HasBar(VKTScrollableTracksDialog* section) {
    // The two rectangles have different origins, the parent's and the section's own, so their
    // sizes are compared and not their edges.
    Rect window, client;
    section->GetWindowRectInParent(&window);
    section->GetClientRect(&client);
    return window.Width() != client.Width() || window.Height() != client.Height();
}

} // namespace

TEST_F(TrackVolumes, RowsForTheTracksWithNotesInDocumentOrder) {
    OpenDoc(Twelve());
    Open();
    EXPECT_EQ(dialog_->GetWindowText(), "Volumes for TWELVE.MID");
    ASSERT_EQ(dialog_->VKTGetNRows(), 10);
    for (int r = 0; r < 10; ++r) {
        EXPECT_EQ(dialog_->VKTGetRow(r)->VKTGetDocTrackN(), kTrackOfRow[r]) << "row " << r;
        // Checks the lookup both ways: row to track above, track to row here.
        EXPECT_EQ(dialog_->VKTGetRowOfDocTrack(kTrackOfRow[r]), r);
    }
    EXPECT_EQ(dialog_->VKTGetRowOfDocTrack(0), -1) << "the conductor has no notes";
    EXPECT_EQ(dialog_->VKTGetRowOfDocTrack(kSilentTrack), -1);
    EXPECT_EQ(dialog_->VKTGetRow(2)->GetDlgItem(kIdcVolumeRowName)->GetWindowText(), "Bass & Drums");
    EXPECT_EQ(dialog_->VKTGetRow(5)->GetDlgItem(kIdcVolumeRowName)->GetWindowText(), "Voice 7");
    EXPECT_EQ(Now(), Uniform(128));
    VKT_CSliderCtrl* slider = dialog_->VKTGetRow(0)->VKTGetVolumeSlider();
    // 0 to 384 is three times the default of 128, so a track can be raised as well as lowered. One
    // page is 64, half the default.
    EXPECT_EQ(slider->GetRangeMin(), 0);
    EXPECT_EQ(slider->GetRangeMax(), 384);
    EXPECT_EQ(slider->GetPageSize(), 64);
    EXPECT_EQ(dialog_->VKTGetMasterSlider()->GetRangeMax(), 384);
    EXPECT_EQ(dialog_->VKTGetMasterSlider()->GetPageSize(), 64);
    // The level bars run 0..127, the range of a MIDI velocity, not the 0..384 of the volume
    // slider. They are disabled because they display and take no input.
    for (VKT_CSliderCtrl* bar :
         {dialog_->VKTGetRow(0)->VKTGetVolumeInFileBar(), dialog_->VKTGetRow(0)->VKTGetVolumeSentOutBar()}) {
        EXPECT_EQ(bar->GetRangeMax(), 127);
        EXPECT_EQ(bar->GetPos(), 0);
        EXPECT_TRUE(bar->GetStyle() & TBS_NOTHUMB) << "an empty bar shows no thumb";
        EXPECT_FALSE(bar->IsWindowEnabled());
    }
    // The captions of the extra columns stay hidden until More is clicked.
    EXPECT_FALSE(dialog_->GetDlgItem(kIdcTracksVolumeInFileCaption)->IsWindowVisible());
    EXPECT_TRUE(doc_->Take().empty()) << "opening asks the document and posts nothing";
}

TEST_F(TrackVolumes, OpensWithTheDocumentsSettings) {
    OpenDoc(Twelve());
    // A volume request carries track and volume together in wParam, while a mute and solo request
    // has the track in wParam and the settings in lParam.
    OtherWindowPosts(VKT_TRACKVOLUMECHANGED_UP, VKT_TrackVolumeSetting(2, 64), 0);
    OtherWindowPosts(VKT_TRACKMUTESOLOSETTINGS_UP, 3, VKT_MuteSoloSettings(true, false).VKT_GetValue());
    OtherWindowPosts(VKT_TRACKMUTESOLOSETTINGS_UP, 5, VKT_MuteSoloSettings(false, true).VKT_GetValue());
    // The document must have handled the three requests before the dialog opens; otherwise they
    // would reach the open dialog as broadcasts, and the test would not show what it reads on
    // opening.
    striptest::Drain();
    Open();
    // Tracks 3 and 5 are rows 2 and 4. The master of 121 agrees with the average of the ten rows,
    // rounded down: (9 * 128 + 64) / 10 = 121.6.
    Shown expected = Uniform(128, {2}, {4}, 121);
    expected.volumes[1] = 64;
    EXPECT_EQ(Now(), expected);
}

TEST_F(TrackVolumes, LayoutByTheWorkArea) {
    OpenDoc(Twelve());
    const int sv = GetSystemMetrics(SM_CXVSCROLL);
    struct Case {
        int bottom;
        bool limit;
        // How many rows are shown decides the height: the rest of the dialog takes 109 pixels and
        // a row takes 24, so 10 rows give 349, 4 give 205 and 6 give 253. With a bar, the width
        // grows by the bar's own width, so the rows keep theirs.
        int shown;
        bool bar;
        int cx, cy;
    } cases[] = {
        {600, false, 10, false, 447, 349},
        {600, true, 4, true, 447 + sv, 205},
        {300, false, 6, true, 447 + sv, 253},
    };
    for (const Case& c : cases) {
        const std::string name = "bottom " + std::to_string(c.bottom) + (c.limit ? ", limited" : "");
        // Both the work area and the limit are set before the dialog is built, since its size is
        // settled in the constructor. At the end of a pass the dialog is destroyed before the work
        // area is given up.
        const WorkArea area(1920, c.bottom);
        env_.App().VKTSetLimitDialogBoxes(c.limit);
        // A local dialog with no slot: it is built and measured here without being opened through
        // VKTOpenOrRestore.
        VKTTracksDialog dialog(nullptr, doc_.get(), nullptr);
        VKTScrollableTracksDialog* section = dialog.VKTGetSection();
        ASSERT_NE(section, nullptr);
        const int row = dialog.VKTGetRowHeight();
        EXPECT_EQ(row, 24) << name;
        EXPECT_EQ(section->VKTGetPage(), c.shown * row) << name;
        EXPECT_EQ(HasBar(section), c.bar) << name;
        EXPECT_EQ(WindowRect(dialog).Width(), c.cx) << name;
        EXPECT_EQ(WindowRect(dialog).Height(), c.cy) << name;
        Rect client;
        section->GetClientRect(&client);
        // Counts the rows lying wholly inside the section's client area. The right edge is tested
        // too, so a scroll bar covering the end of the rows would bring the count to 0.
        int whollyVisible = 0;
        for (int r = 0; r < 10; ++r) {
            Rect place;
            dialog.VKTGetRow(r)->GetWindowRectInParent(&place);
            EXPECT_EQ(place.top, r * row) << name << " row " << r;
            if (place.top >= 0 && place.bottom <= client.bottom && place.right <= client.right) {
                ++whollyVisible;
            }
        }
        EXPECT_EQ(whollyVisible, c.shown) << name << ": the rows shown are unclipped";
    }
}

TEST_F(TrackVolumes, TwentyRowsLimitedPageDownAndTheExtraColumnsMeasuredOnce) {
    OpenDoc(Piece(21));
    // Set before Open, because the limit is applied when the dialog is laid out. It leaves 4 of
    // the 20 rows showing.
    env_.App().VKTSetLimitDialogBoxes(true);
    Open();
    ASSERT_EQ(dialog_->VKTGetNRows(), 20);
    VKTScrollableTracksDialog* section = dialog_->VKTGetSection();
    ASSERT_EQ(section->VKTGetPage(), 4 * 24);
    EXPECT_TRUE(HasBar(section));
    // A page down moves 72, the page of 96 less one row, so the last row seen stays in view at the
    // top. The furthest position is 20 * 24 - 96 = 384: from 360 the step is cut short to 384, and
    // a further page down stays there.
    for (int position : {72, 144, 216, 288, 360, 384, 384}) {
        section->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_PAGEDOWN, 0), 0);
        EXPECT_EQ(section->VKTGetVerticalPosition(), position);
        // The section's own position and the scroll bar's must move together, or the thumb would
        // stand at the wrong place.
        EXPECT_EQ(section->GetScrollPos(SB_VERT), position);
    }
    Rect last;
    // Scrolled to 384, the bottom of row 19 lies at 480 - 384 = 96, exactly the height of the
    // page.
    dialog_->VKTGetRow(19)->GetWindowRectInParent(&last);
    Rect client;
    section->GetClientRect(&client);
    EXPECT_EQ(last.bottom, client.bottom) << "the 20th row at the bottom";

    // The three widths are taken before the first click, and the changes in the steps count from
    // them and not from the previous step.
    const int width = WindowRect(*dialog_).Width();
    const int sectionWidth = WindowRect(*section).Width();
    const int rowWidth = WindowRect(*dialog_->VKTGetRow(0)).Width();
    Wnd* more = dialog_->GetDlgItem(kIdcTracksMore);
    struct Step {
        int change;
        const char* button;
    } steps[] = {{198, "Less <<"}, {0, "More >>"}, {198, "Less <<"}};
    // The third step is the one that shows the columns are measured once: a second More must add
    // 198 to the first width again, not to rows that are already wide.
    for (const Step& s : steps) {
        Click(more);
        EXPECT_EQ(WindowRect(*dialog_).Width(), width + s.change) << s.button;
        EXPECT_EQ(WindowRect(*section).Width(), sectionWidth + s.change) << s.button;
        EXPECT_EQ(more->GetWindowText(), s.button);
        EXPECT_EQ(dialog_->GetDlgItem(kIdcTracksVolumeInFileCaption)->IsWindowVisible(), s.change != 0);
        EXPECT_EQ(dialog_->GetDlgItem(kIdcTracksVolumeSentOutCaption)->IsWindowVisible(), s.change != 0);
        for (int r = 0; r < 20; ++r) {
            // Less does not narrow the rows; the section becomes narrower and cuts them off. So
            // the rows keep the added 198 in all three steps.
            EXPECT_EQ(WindowRect(*dialog_->VKTGetRow(r)).Width(), rowWidth + 198)
                << s.button << " row " << r << ": widened once, then clipped";
        }
    }
    // Still 198 after More, Less and More, so the extra width has not been added up.
    EXPECT_EQ(dialog_->VKTGetExtraColumns().VKTGetExtraWidth(), 198);
    EXPECT_TRUE(doc_->Take().empty());
}

// Both windows of a document show the same settings, whichever asked for the change: the
// dialog's own clicks and moves post requests (and only those), the other windows' requests and
// the document's own resets reach it as broadcasts, which post nothing.
TEST_F(TrackVolumes, InStepWithTheDocumentsBroadcasts) {
    OpenDoc(Twelve());
    Open();
    const LPARAM mute = VKT_MuteSoloSettings(true, false).VKT_GetValue();
    const LPARAM solo = VKT_MuteSoloSettings(false, true).VKT_GetValue();
    // Rows 2 and 4 are muted and soloed by the first two steps, and 121 is again the average with
    // one row at 64.
    Shown at64 = Uniform(128, {2}, {4}, 121);
    at64.volumes[1] = 64;
    // Raising the master from 121 to 256 fits a shrinking of each track's distance to 384 by (384
    // - 256) / (384 - 121) = 128 / 263: 128 becomes 384 - 124.6, cut to 259, and 64 becomes 384 -
    // 155.7, cut to 228.
    Shown at256 = Uniform(259, {2}, {4}, 256);
    at256.volumes[1] = 228;
    // Setting every emphasis and volume to the default keeps the document's master, and so the
    // master slider keeps showing it.
    Shown reset = Uniform(128, {2}, {4}, 121);
    // The steps build on each other: each starts from what the one before left, so moving or
    // removing one changes what the later ones should show. The actions are stored as functions
    // and run in the loop below.
    struct Step {
        const char* action;
        std::function<void()> act;
        std::vector<Posted> posted;
        Shown shown;
    } steps[] = {
        {"another window mutes track 3",
         [&] { OtherWindowPosts(VKT_TRACKMUTESOLOSETTINGS_UP, 3, mute); },
         {},
         Uniform(128, {2})},
        {"Solo on row 4",
         [&] { Click(dialog_->VKTGetRow(4)->GetDlgItem(kIdcVolumeRowSolo)); },
         {{VKT_TRACKMUTESOLOSETTINGS_UP, 5, solo}},
         Uniform(128, {2}, {4})},
        {"another window puts track 2 at 64",
         [&] { OtherWindowPosts(VKT_TRACKVOLUMECHANGED_UP, VKT_TrackVolumeSetting(2, 64), 0); },
         {},
         at64},
        {"the master dragged to 256",
         [&] { striptest::DragSlider(dialog_->VKTGetMasterSlider(), 256); },
         {{VKT_MASTERVOLUMECHANGED_UP, 256, 0}, {VKT_MASTERVOLUMECHANGED_UP, 256, 0}},
         at256},
        {"Revert All",
         [&] { Click(dialog_->GetDlgItem(kIdcTracksRevertAll)); },
         {{VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_UP, 0, 0}},
         Uniform(128)},
        {"Page Up on row 0's slider",
         [&] {
             // Page Up lowers the position by one page, 128 - 64 = 64. The press and release of
             // the key are expected to give the same request twice, as the master's drag does.
             Wnd* slider = dialog_->VKTGetRow(0)->VKTGetVolumeSlider();
             slider->SetFocus();
             QTest::keyClick(slider->GetWidget(), Qt::Key_PageUp);
         },
         {{VKT_TRACKVOLUMECHANGED_UP, VKT_TrackVolumeSetting(1, 64), 0},
          {VKT_TRACKVOLUMECHANGED_UP, VKT_TrackVolumeSetting(1, 64), 0}},
         [] {
             // Built in a lambda because a single row differs from the rest. The master falls to
             // 121, the same average as when it was track 2 that stood at 64.
             Shown s{std::vector<int>(10, 128), {}, {}, 121};
             s.volumes[0] = 64;
             return s;
         }()},
        {"a right click on row 0's slider",
         [&] {
             // A right click puts the slider back to 128 and, unlike a drag or a key, asks just
             // once.
             QTest::mouseClick(dialog_->VKTGetRow(0)->VKTGetVolumeSlider()->GetWidget(), Qt::RightButton);
         },
         {{VKT_TRACKVOLUMECHANGED_UP, VKT_TrackVolumeSetting(1, 128), 0}},
         Uniform(128)},
        {"Mute on row 2, Solo from another window, track 2 at 64",
         [&] {
             // The three changes are queued before the drain in the loop, so the dialog's own
             // request and those of another window are handled in one go. Just the Mute is
             // recorded as posted by the dialog.
             Click(dialog_->VKTGetRow(2)->GetDlgItem(kIdcVolumeRowMute));
             OtherWindowPosts(VKT_TRACKMUTESOLOSETTINGS_UP, 5, solo);
             OtherWindowPosts(VKT_TRACKVOLUMECHANGED_UP, VKT_TrackVolumeSetting(2, 64), 0);
         },
         {{VKT_TRACKMUTESOLOSETTINGS_UP, 3, mute}},
         at64},
        {"every emphasis and volume to the default (0x8056)",
         [&] { doc_->VKT_SetAllEmphasisAndVolumesToDefaultAndTellInterestedParties(); },
         {},
         reset},
        {"broadcasts for track 6, which has no notes",
         [&] {
             const WPARAM t = kSilentTrack;
             // These broadcasts go through the router and bypass the document, whose settings stay
             // as they were. The dialog finds no row for track 6 and must change nothing, neither
             // a row nor the master.
             VKT_MessageRouter::VKT_PostToRegistered(VKT_TRACKVOLUMECHANGED_DN, doc_.get(),
                                                     VKT_TrackVolumeSetting(kSilentTrack, 300), 0);
             VKT_MessageRouter::VKT_PostToRegistered(VKT_TRACKMUTESOLOSETTINGS_DN, doc_.get(), t,
                                                     VKT_MuteSoloSettings(true, true).VKT_GetValue());
             VKT_MessageRouter::VKT_PostToRegistered(VKT_NOTEVOLUME_INFILE_DN, doc_.get(), t, 0x649A);
             VKT_MessageRouter::VKT_PostToRegistered(VKT_NOTEVOLUME_SENTOUT_DN, doc_.get(), t, 0x649A);
         },
         {},
         reset},
    };
    for (const Step& s : steps) {
        s.act();
        // The requests travel to the document and come back as broadcasts during this drain;
        // comparing before it would show the old state.
        striptest::Drain();
        EXPECT_EQ(doc_->Take(), s.posted) << s.action;
        EXPECT_EQ(Now(), s.shown) << s.action;
        // Compares with the live document as well as with the written expectation, so an error in
        // the table cannot hide a dialog that has lost step.
        EXPECT_EQ(dialog_->VKTGetMasterSlider()->GetPos(), doc_->VKTGetDocMasterVolume())
            << s.action << ": the master shows the document's";
        for (int r = 0; r < 10; ++r) {
            EXPECT_EQ(dialog_->VKTGetRow(r)->VKTGetVolumeSlider()->GetPos(), DocVolume(kTrackOfRow[r]))
                << s.action << ": row " << r << " shows the document's setting";
        }
    }
}

// Debug flag 3: a burst of track-volume broadcasts (the document rescales every track when the
// master moves) reaches the dialog as its last copy only; with the flag off every row follows.
TEST_F(TrackVolumes, DebugFlagThreeAppliesABurstAsItsLastCopy) {
    OpenDoc(Twelve());
    Open();
    // The case with the flag off comes between the other two so that all rows catch up with the
    // document before the flag is tried again with a falling master.
    struct Case {
        bool flag;
        int master;
    } cases[] = {{true, 256}, {false, 192}, {true, 64}};
    for (const Case& c : cases) {
        // Read before the request, since with the flag on most rows are expected to keep exactly
        // these positions.
        const Shown before = Now();
        env_.App().VKTSetDebugFlag(3, c.flag);
        OtherWindowPosts(VKT_MASTERVOLUMECHANGED_UP, static_cast<WPARAM>(c.master), 0);
        striptest::Drain();
        const Shown after = Now();
        EXPECT_EQ(after.master, c.master) << "the master broadcast is never dropped";
        for (int r = 0; r < 10; ++r) {
            // With the flag on, the last copy in the burst is the one for the last track, 11, so
            // row 9 alone moves. With it off, all rows do.
            const bool follows = !c.flag || r == 9;
            EXPECT_EQ(after.volumes[static_cast<std::size_t>(r)],
                      follows ? DocVolume(kTrackOfRow[r]) : before.volumes[static_cast<std::size_t>(r)])
                << "flag " << c.flag << ", master " << c.master << ", row " << r;
        }
        // Guards the check above: had the document left track 1 where it was, a row that kept its
        // position would prove nothing.
        EXPECT_NE(DocVolume(kTrackOfRow[0]), before.volumes[0]) << "the document did move track 1";
        EXPECT_TRUE(doc_->Take().empty());
    }
}

// The level bars follow the velocity of each track's latest note, in the file and as sent out;
// anything but a Note On with a velocity empties them.
TEST_F(TrackVolumes, LevelBarsShowTheLatestNoteOn) {
    OpenDoc(Twelve());
    Open();
    // The bars are in the extra columns, so without More the visibility check at the end of the
    // loop would fail.
    Click(dialog_->GetDlgItem(kIdcTracksMore));
    struct Case {
        const char* what;
        UINT request;
        int track;
        // A short MIDI message packed from the low byte up: status, first data byte, second data
        // byte. 0x643C90 is 0x90 Note On, 0x3C note 60, 0x64 velocity 100. A Note On with velocity
        // 0 counts as a Note Off, and 0xB5 is a control change, so its 0x64 must not appear as a
        // level.
        LPARAM message;
        int row;
        bool sentOut;
        int shown;
    } cases[] = {
        {"Note On 100 in the file", VKT_NOTEVOLUME_INFILE_UP, 1, 0x643C90, 0, false, 100},
        {"sent out at 50", VKT_NOTEVOLUME_SENTOUT_UP, 1, 0x323C90, 0, true, 50},
        {"track 7 on channel 6", VKT_NOTEVOLUME_SENTOUT_UP, 7, 0x7F4195, 5, true, 127},
        {"Note Off in the file", VKT_NOTEVOLUME_INFILE_UP, 1, 0x403C80, 0, false, 0},
        {"Note On 0 sent out", VKT_NOTEVOLUME_SENTOUT_UP, 1, 0x003C90, 0, true, 0},
        {"a control change", VKT_NOTEVOLUME_SENTOUT_UP, 7, 0x6407B5, 5, true, 0},
    };
    // The order matters: the first three cases fill three bars and the last three empty the same
    // ones, so a 0 there shows that the bar was cleared and not that it was never set.
    for (const Case& c : cases) {
        OtherWindowPosts(c.request, static_cast<WPARAM>(c.track), c.message);
        striptest::Drain();
        VKTVolumeChildDialog* row = dialog_->VKTGetRow(c.row);
        VKT_CSliderCtrl* bar = c.sentOut ? row->VKTGetVolumeSentOutBar() : row->VKTGetVolumeInFileBar();
        EXPECT_EQ(bar->GetPos(), c.shown) << c.what;
        // The thumb is there exactly when the level is not 0, so an empty bar does not look like
        // one at its lowest level.
        EXPECT_EQ((bar->GetStyle() & TBS_NOTHUMB) == 0, c.shown != 0) << c.what << ": the thumb";
        EXPECT_TRUE(bar->IsWindowVisible()) << c.what;
    }
    EXPECT_TRUE(doc_->Take().empty());
}

TEST_F(TrackVolumes, PlacedAtTheRightEdgeHiddenByCloseBroughtBackAsLeftDeletedByItsOwner) {
    OpenDoc(Twelve());
    const Rect area{0, 0, 1920, 1080};
    const WorkArea workArea(1920, 1080);
    Open(600, area);
    ASSERT_EQ(slot_, dialog_);
    Rect placed = WindowRect(*dialog_);
    // With room to the right, the left edge is exactly the x given to Open, and the bottom edge
    // rests on the bottom of the area.
    EXPECT_EQ(placed.left, 600);
    EXPECT_EQ(placed.bottom, 1080);
    EXPECT_TRUE(dialog_->IsWindowVisible());
    delete slot_; // as its owner, the play dialog, deletes it through the slot
    // The dialog is gone and dialog_ still points at it; TearDown would delete it again if the
    // test stopped before the next Open.
    dialog_ = nullptr;
    EXPECT_EQ(slot_, nullptr) << "deleting it clears its owner's slot";

    // At its width of 447 the dialog would reach 2247, past the edge at 1920, so it has to move
    // left to start at 1473.
    Open(1800, area);
    placed = WindowRect(*dialog_);
    EXPECT_EQ(placed.right, 1920) << "pulled left to fit the work area";
    EXPECT_EQ(placed.bottom, 1080);
    Click(dialog_->GetDlgItem(kIdcTracksMore));
    // Taken after More, so the comparison below covers the added width as well as the place.
    const Rect widened = WindowRect(*dialog_);
    Click(dialog_->GetDlgItem(static_cast<int>(VKT_ID_CLOSEBUTTON)));
    striptest::Drain();
    EXPECT_FALSE(dialog_->IsWindowVisible()) << "Close hides it";
    // Closing hides the window without destroying it, so the slot must still hold the dialog for
    // the next opening to find.
    ASSERT_EQ(slot_, dialog_);
    OtherWindowPosts(VKT_TRACKVOLUMECHANGED_UP, VKT_TrackVolumeSetting(2, 64), 0);
    striptest::Drain();
    EXPECT_EQ(dialog_->VKTGetRow(1)->VKTGetVolumeSlider()->GetPos(), 64) << "hidden, it still follows";
    // Called directly and not through Open, which would clear the recorded requests; the last
    // check therefore covers everything since the second Open. The x of 0 has no effect, because a
    // dialog already in the slot is shown again where it was.
    VKTTracksDialog* again = VKTTracksDialog::VKTOpenOrRestore(&slot_, doc_.get(), 0, area);
    EXPECT_EQ(again, dialog_) << "the same window returns";
    EXPECT_TRUE(dialog_->IsWindowVisible());
    EXPECT_EQ(WindowRect(*dialog_), widened) << "where and as wide as it was left";
    EXPECT_EQ(dialog_->GetDlgItem(kIdcTracksMore)->GetWindowText(), "Less <<");
    dialog_->SendMessage(WM_CLOSE);
    striptest::Drain();
    EXPECT_FALSE(dialog_->IsWindowVisible()) << "the close box hides it too";
    EXPECT_EQ(slot_, dialog_);
    EXPECT_TRUE(doc_->Take().empty());
}

TEST_F(TrackVolumes, Picture) {
    OpenDoc(Twelve());
    const WorkArea area(1920, 1080);
    Open();
    Click(dialog_->GetDlgItem(kIdcTracksMore));
    OtherWindowPosts(VKT_TRACKMUTESOLOSETTINGS_UP, 3, VKT_MuteSoloSettings(true, false).VKT_GetValue());
    OtherWindowPosts(VKT_TRACKMUTESOLOSETTINGS_UP, 5, VKT_MuteSoloSettings(false, true).VKT_GetValue());
    OtherWindowPosts(VKT_TRACKVOLUMECHANGED_UP, VKT_TrackVolumeSetting(2, 64), 0);
    // Track 8 is row 6, since the silent track has no row. At 320 it shows a slider well above the
    // default.
    OtherWindowPosts(VKT_TRACKVOLUMECHANGED_UP, VKT_TrackVolumeSetting(8, 320), 0);
    striptest::Drain();
    const int velocities[] = {100, 50, 0, 127, 80, 30, 0, 110, 64, 90};
    for (int r = 0; r < 10; ++r) {
        // The same packing as in the level bar test: Note On in the low byte, note 60, then the
        // velocity.
        const LPARAM inFile = 0x90 | (60 << 8) | (velocities[r] << 16);
        // A volume of 128 leaves a velocity as it is and others scale it: row 1 sends 50 * 64 /
        // 128 = 25. Row 2 is muted and sends 0.
        const int sent = r == 2 ? 0 : velocities[r] * DocVolume(kTrackOfRow[r]) / 128;
        // Held to 127, the most a MIDI data byte can carry, because a volume above 128 can take
        // the product past it.
        const LPARAM sentOut = 0x90 | (60 << 8) | ((sent > 127 ? 127 : sent) << 16);
        OtherWindowPosts(VKT_NOTEVOLUME_INFILE_UP, static_cast<WPARAM>(kTrackOfRow[r]), inFile);
        OtherWindowPosts(VKT_NOTEVOLUME_SENTOUT_UP, static_cast<WPARAM>(kTrackOfRow[r]), sentOut);
    }
    striptest::Drain();
    // One bar is checked before the picture is saved, to show that the notes have reached the
    // dialog by then.
    EXPECT_EQ(dialog_->VKTGetRow(0)->VKTGetVolumeInFileBar()->GetPos(), 100);
    EXPECT_TRUE(dialog_->GetWidget()->grab().save(vkt_test::ScreenshotPath("track-volumes.png")));
}

TEST_F(TrackVolumes, OneRowKeepsTheTemplateHeightNoRowShrinksByOne) {
    const WorkArea area(1920, 1080);
    // The heights follow the sum of the layout test: 109 with no rows, and 109 + 24 = 133 with
    // one. No bar is needed, so the width stays 447.
    struct Case {
        const char* name;
        vkt_test::Bytes bytes;
        int rows;
        int cy;
    } cases[] = {{"one track with notes", Piece(2), 1, 133}, {"no track with notes", Piece(2, {1}), 0, 109}};
    for (const Case& c : cases) {
        // Replaces the document of the previous pass. That is possible because the dialog of that
        // pass was local and has already been destroyed.
        OpenDoc(c.bytes);
        VKTTracksDialog dialog(nullptr, doc_.get(), nullptr);
        EXPECT_EQ(dialog.VKTGetNRows(), c.rows) << c.name;
        EXPECT_EQ(WindowRect(dialog).Width(), 447) << c.name;
        EXPECT_EQ(WindowRect(dialog).Height(), c.cy) << c.name;
        EXPECT_FALSE(HasBar(dialog.VKTGetSection())) << c.name;
    }
}
