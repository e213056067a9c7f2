// The mixer and the track volumes dialog open at once on one document of twelve tracks, ten with
// notes, as the user opens them (Dialogs > mixer, and the play dialog's "Volumes..."): whichever
// window the user acts in, the document's broadcasts bring both to the same settings, the
// document's own; each window posts only the requests of its own clicks and moves, and showing a
// broadcast posts nothing.
#include "MixerTestSupport.h"

#include "dialogs/VKTTracksDialog.h"
#include "dialogs/VKTVeltrinoDialog.h"
#include "dialogs/VKTVolumeChildDialog.h"
#include "dialogs/VKT_MixerControl_ChildDialog.h"
#include "document/VKT_MuteSoloSettings.h"
#include "document/VKT_TrackVolumeSetting.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_ControlMessages.h"
#include "foundation/VKT_MessageRouter.h"
#include "resources/VKTDialogIds.h"
#include "support/MixerFixtures.h"

#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/messages/WindowMessages.h"
#include "platform/windows/Button.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

using namespace plat;
using striptest::Posted;

namespace {

// Column k of the mixer and row k of the track volumes dialog show the k-th track with notes.
constexpr int kTrackOfColumn[] = {1, 2, 3, 4, 5, 7, 8, 9, 10, 11};
// Tracks 0 and 6 have no notes and are passed over: up to column 4 the track is the column plus 1,
// from column 5 on it is plus 2, so column 5 is track 7.
constexpr int kColumns = static_cast<int>(std::size(kTrackOfColumn));
constexpr int kTrackWithoutNotes = 6;
constexpr UINT kPlayCommand = 32902;
constexpr UINT kMixerCommand = 32890;

struct TrackState {
    int volume;
    bool mute, solo;
    bool operator==(const TrackState&) const = default;
};

// What one window shows: every column's (row's) slider, Mute and Solo, and the master slider.
struct Shown {
    std::vector<TrackState> tracks;
    int master;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Shown& s) {
    // Makes a failed check readable: a volume of 128 with Mute on prints as 128M, and the master
    // ends the line.
    for (const TrackState& t : s.tracks) {
        os << t.volume << (t.mute ? "M" : "") << (t.solo ? "S" : "") << " ";
    }
    return os << "master " << s.master;
}

class MixerAndTrackVolumes : public ::testing::Test {
protected:
    void SetUp() override {
        mixertest::RegisterResources();
        doc_ = mixertest::Open(env_, "Twelve.mid", vkt_test::TwelveTrackPiece());
        ASSERT_NE(doc_, nullptr);
        // The play dialog must come first, as the button that opens the track volumes dialog sits
        // in it. Draining lets posted work finish before that button is looked up.
        doc_->OnCmdMsg(kPlayCommand, CN_COMMAND, nullptr);
        striptest::Drain();
        VKTVeltrinoDialog* play = doc_->VKTGetVeltrinoDialog();
        ASSERT_NE(play, nullptr);
        QTest::mouseClick(play->GetDlgItem(kIdcVeltrinoVolumes)->GetWidget(), Qt::LeftButton);
        doc_->OnCmdMsg(kMixerCommand, CN_COMMAND, nullptr);
        striptest::Drain();
        volumes_ = play->VKTGetTracksDialog();
        mixer_ = doc_->VKTGetMixerViewDialog();
        ASSERT_NE(volumes_, nullptr);
        ASSERT_NE(mixer_, nullptr);
        ASSERT_EQ(volumes_->VKTGetNRows(), kColumns);
        ASSERT_EQ(mixer_->VKTGetLayout().RowsShown, kColumns);
        for (int k = 0; k < kColumns; ++k) {
            // The steps below name columns while the requests carry track numbers, so the match of
            // the two is settled before they run.
            ASSERT_EQ(volumes_->VKTGetRow(k)->VKTGetDocTrackN(), kTrackOfColumn[k]);
            ASSERT_EQ(mixer_->VKTGetStrip(k)->VKTGetDocTrackN(), kTrackOfColumn[k]);
        }
        // Requests posted while the windows opened are dropped, which leaves the first step with
        // only its own.
        doc_->posted.clear();
    }
    void TearDown() override {
        // doc_ is null if opening failed. The windows are closed while the document is still
        // alive, as it is destroyed only with the fixture's members.
        if (doc_) {
            doc_->VKT_CloseMixerViewDialogBox();
            doc_->VKTCloseVeltrinoDialogBox();
        }
    }

    Shown Mixer() {
        Shown s{{}, mixer_->VKTGetMainControls()->VKTGetMasterSlider()->GetPos()};
        for (int k = 0; k < kColumns; ++k) {
            VKT_MixerControl_ChildDialog* strip = mixer_->VKTGetStrip(k);
            const bool mute = strip->VKTGetToggle(kIdcMixerControlMute)->VKT_GetPressedState();
            const bool solo = strip->VKTGetToggle(kIdcMixerControlSolo)->VKT_GetPressedState();
            // The toggle's look and the strip's own flag are read separately, so a broadcast that
            // updated just one of them fails here, even if the look is the expected one.
            EXPECT_EQ(mute, strip->VKTGetMute()) << "column " << k << ": Mute looks as it is";
            EXPECT_EQ(solo, strip->VKTGetSolo()) << "column " << k << ": Solo looks as it is";
            s.tracks.push_back({strip->VKTGetSlider()->GetPos(), mute, solo});
        }
        return s;
    }
    Shown Volumes() {
        Shown s{{}, volumes_->VKTGetMasterSlider()->GetPos()};
        for (int k = 0; k < kColumns; ++k) {
            VKTVolumeChildDialog* row = volumes_->VKTGetRow(k);
            const bool mute = static_cast<Button*>(row->GetDlgItem(kIdcVolumeRowMute))->GetCheck() != 0;
            const bool solo = static_cast<Button*>(row->GetDlgItem(kIdcVolumeRowSolo))->GetCheck() != 0;
            EXPECT_EQ(mute, row->VKTGetMute()) << "row " << k << ": the Mute box shows the row's state";
            EXPECT_EQ(solo, row->VKTGetSolo()) << "row " << k << ": the Solo box shows the row's state";
            s.tracks.push_back({row->VKTGetVolumeSlider()->GetPos(), mute, solo});
        }
        return s;
    }
    // The document's own settings, as a window opening now would show them.
    Shown Document() {
        // No step expects -1, so a query left unanswered shows as a mismatch. The send returns
        // only after the document has handled it, which is why the address of a local can be
        // passed.
        int master = -1;
        doc_->VKT_SendMessage(VKT_MASTERVOLUMESETTING_GETNOW_UP, reinterpret_cast<WPARAM>(&master), 0);
        Shown s{{}, master};
        for (int track : kTrackOfColumn) {
            // Here wParam carries the track, so the pointer for the answer goes in lParam, unlike
            // the master's.
            int volume = -1;
            doc_->VKT_SendMessage(VKT_DOCTRACKVOLUMESETTING_GETNOW_UP, static_cast<WPARAM>(track),
                                  reinterpret_cast<LPARAM>(&volume));
            VKT_MuteSoloSettings settings;
            doc_->VKT_SendMessage(VKT_DOCTRACKMUTESOLOSETTINGS_GETNOW_UP, static_cast<WPARAM>(track),
                                  reinterpret_cast<LPARAM>(&settings));
            s.tracks.push_back({volume, settings.VKT_GetMute(), settings.VKT_GetSolo()});
        }
        return s;
    }

    // A null point makes QTest click the middle of the widget. A failed ASSERT leaves only this
    // function, so the step still goes on to its later checks.
    static void Click(Wnd* control, QPoint at = QPoint()) {
        ASSERT_NE(control, nullptr);
        QTest::mouseClick(control->GetWidget(), Qt::LeftButton, {}, at);
    }
    static void Drag(QWidget* knob, QPoint from, QPoint to) {
        QTest::mousePress(knob, Qt::LeftButton, {}, from);
        QTest::mouseMove(knob, to);
        QTest::mouseRelease(knob, Qt::LeftButton, {}, to);
    }

    // Members are destroyed in reverse order, so doc_ goes before the environment, message boxes
    // and profile that were set up ahead of it. The two dialog pointers own nothing and hold only
    // while the windows are open.
    mixertest::WorkArea area_{1920, 1080};
    plat::TestProfileFolder profile_;
    plat::ScriptedMessageBoxes boxes_;
    vkt_test::DocumentEnvironment env_;
    std::unique_ptr<striptest::RecordingDoc> doc_;
    VKTTracksDialog* volumes_ = nullptr;
    VKT_MixerView_Dialog* mixer_ = nullptr;
};

} // namespace

TEST_F(MixerAndTrackVolumes, BothWindowsStayInStep) {
    const LPARAM muteOn = VKT_MuteSoloSettings(true, false).VKT_GetValue();
    const LPARAM soloOn = VKT_MuteSoloSettings(false, true).VKT_GetValue();
    // The mixer's toggles are pressed inside their pictures.
    const QPoint inToggle(6, 6);
    struct Step {
        const char* action;
        std::function<void()> act;
        // An entry is message, wParam and lParam, and it names the track, not the column: Mute on
        // column 2 posts track 3.
        std::vector<Posted> posted;
        int others;                                     // the volume of the tracks not listed
        std::vector<std::pair<int, TrackState>> listed; // by column
        int master;
    };
    // The order matters: a step's expected state includes the mutes, solos and volumes left by
    // earlier ones. When one track's volume changes, the master becomes the mean of the ten
    // columns, rounded down: with column 1 at 64, (9 * 128 + 64) / 10 gives 121, muted and soloed
    // columns included. Dragging the master is no plain shift: 64 and 128 become 228 and 259.
    // Revert All also clears Mute and Solo, while the later reset to the defaults leaves them. A
    // slider action is expected to post its request twice.
    const Step steps[] = {
        {"Mute on mixer column 2",
         [&] { Click(mixer_->VKTGetStrip(2)->VKTGetToggle(kIdcMixerControlMute), inToggle); },
         {{VKT_TRACKMUTESOLOSETTINGS_UP, 3, muteOn}},
         128,
         {{2, {128, true, false}}},
         128},
        {"Solo on row 4 of the track volumes dialog",
         [&] { Click(volumes_->VKTGetRow(4)->GetDlgItem(kIdcVolumeRowSolo)); },
         {{VKT_TRACKMUTESOLOSETTINGS_UP, 5, soloOn}},
         128,
         {{2, {128, true, false}}, {4, {128, false, true}}},
         128},
        {"Page Down on mixer column 1's slider",
         [&] { QTest::keyClick(mixer_->VKTGetStrip(1)->VKTGetSlider()->GetWidget(), Qt::Key_PageDown); },
         {{VKT_TRACKVOLUMECHANGED_UP, VKT_TrackVolumeSetting(2, 64), 0},
          {VKT_TRACKVOLUMECHANGED_UP, VKT_TrackVolumeSetting(2, 64), 0}},
         128,
         {{1, {64, false, false}}, {2, {128, true, false}}, {4, {128, false, true}}},
         121},
        {"the master dragged to 256 in the track volumes dialog",
         [&] { striptest::DragSlider(volumes_->VKTGetMasterSlider(), 256); },
         {{VKT_MASTERVOLUMECHANGED_UP, 256, 0}, {VKT_MASTERVOLUMECHANGED_UP, 256, 0}},
         259,
         {{1, {228, false, false}}, {2, {259, true, false}}, {4, {259, false, true}}},
         256},
        {"Revert All in the track volumes dialog",
         [&] { Click(volumes_->GetDlgItem(kIdcTracksRevertAll)); },
         {{VKT_REVERTALLEMPHASISVOLUMEMUTESOLO_UP, 0, 0}},
         128,
         {},
         128},
        {"Mute on row 0 of the track volumes dialog",
         [&] { Click(volumes_->VKTGetRow(0)->GetDlgItem(kIdcVolumeRowMute)); },
         {{VKT_TRACKMUTESOLOSETTINGS_UP, 1, muteOn}},
         128,
         {{0, {128, true, false}}},
         128},
        {"Solo on mixer column 1",
         [&] { Click(mixer_->VKTGetStrip(1)->VKTGetToggle(kIdcMixerControlSolo), inToggle); },
         {{VKT_TRACKMUTESOLOSETTINGS_UP, 2, soloOn}},
         128,
         {{0, {128, true, false}}, {1, {128, false, true}}},
         128},
        {"Page Up on row 3's slider of the track volumes dialog",
         [&] {
             // Page Up lowers this slider from 128 to 64, whereas on the mixer's sliders it
             // raises: the next step takes column 5 from 128 to 192. The request names track 4,
             // the one in row 3.
             Wnd* slider = volumes_->VKTGetRow(3)->VKTGetVolumeSlider();
             slider->SetFocus();
             QTest::keyClick(slider->GetWidget(), Qt::Key_PageUp);
         },
         {{VKT_TRACKVOLUMECHANGED_UP, VKT_TrackVolumeSetting(4, 64), 0},
          {VKT_TRACKVOLUMECHANGED_UP, VKT_TrackVolumeSetting(4, 64), 0}},
         128,
         {{0, {128, true, false}}, {1, {128, false, true}}, {3, {64, false, false}}},
         121},
        // The master, the mean of the settings, is back at 128.
        {"Page Up on mixer column 5's slider",
         [&] { QTest::keyClick(mixer_->VKTGetStrip(5)->VKTGetSlider()->GetWidget(), Qt::Key_PageUp); },
         {{VKT_TRACKVOLUMECHANGED_UP, VKT_TrackVolumeSetting(7, 192), 0},
          {VKT_TRACKVOLUMECHANGED_UP, VKT_TrackVolumeSetting(7, 192), 0}},
         128,
         {{0, {128, true, false}},
          {1, {128, false, true}},
          {3, {64, false, false}},
          {5, {192, false, false}}},
         128},
        {"every emphasis and volume to the default (0x8056)",
         [&] { doc_->VKT_SetAllEmphasisAndVolumesToDefaultAndTellInterestedParties(); },
         {},
         128,
         {{0, {128, true, false}}, {1, {128, false, true}}},
         128},
        {"broadcasts for track 6, which has neither a row nor a column",
         [&] {
             const WPARAM t = kTrackWithoutNotes;
             // These go out as the document's reports, not as requests, so neither its settings
             // nor its recorded requests may change. A window that took the track number for a
             // column, or fell back on a neighbour, would show 300 or an unexpected Mute and Solo.
             VKT_MessageRouter::VKT_PostToRegistered(VKT_TRACKVOLUMECHANGED_DN, doc_.get(),
                                                     VKT_TrackVolumeSetting(kTrackWithoutNotes, 300), 0);
             VKT_MessageRouter::VKT_PostToRegistered(VKT_TRACKMUTESOLOSETTINGS_DN, doc_.get(), t,
                                                     VKT_MuteSoloSettings(true, true).VKT_GetValue());
             // 0x643C90 is a note on for key 60 with velocity 100; wParam names the track.
             VKT_MessageRouter::VKT_PostToRegistered(VKT_NOTEVOLUME_INFILE_DN, doc_.get(), t, 0x643C90);
             VKT_MessageRouter::VKT_PostToRegistered(VKT_NOTEVOLUME_SENTOUT_DN, doc_.get(), t, 0x643C90);
         },
         {},
         128,
         {{0, {128, true, false}}, {1, {128, false, true}}},
         128},
        {"Rec, Step, the knobs and the foot buttons of the mixer",
         [&] {
             // None of these controls may post a request or change a setting. The knobs are
             // dragged left and up, straight up, and straight right, so movement along both axes
             // is covered.
             VKT_MixerControl_ChildDialog* strip = mixer_->VKTGetStrip(3);
             Click(strip->VKTGetToggle(kIdcMixerControlRec), inToggle);
             Click(strip->GetDlgItem(kIdcMixerControlFootButton));
             Drag(strip->VKTGetKnob(kIdcMixerControlKnobPan)->GetWidget(), QPoint(10, 10), QPoint(2, 4));
             VKT_MixerView_MainControls_ChildDialog* main = mixer_->VKTGetMainControls();
             Click(main->VKTGetButton(kIdcMainControlsStep));
             Drag(main->VKTGetKnob(true)->GetWidget(), QPoint(15, 15), QPoint(15, 2));
             Drag(main->VKTGetKnob(false)->GetWidget(), QPoint(15, 15), QPoint(28, 15));
         },
         {},
         128,
         {{0, {128, true, false}}, {1, {128, false, true}}},
         128},
    };
    for (const Step& s : steps) {
        s.act();
        // Draining lets the requests reach the document and its broadcasts reach both windows.
        // Take() then hands over the record and empties it, so a step is compared with its own
        // posts only.
        striptest::Drain();
        EXPECT_EQ(doc_->Take(), s.posted) << s.action;
        // Starts with the common volume in each column, neither muted nor soloed, then the listed
        // columns replace theirs. For the third step that is 128 throughout, then 64 in column 1,
        // Mute in 2 and Solo in 4, with the master at 121.
        Shown expected{std::vector<TrackState>(kColumns, TrackState{s.others, false, false}), s.master};
        for (const auto& [column, state] : s.listed) {
            expected.tracks[static_cast<std::size_t>(column)] = state;
        }
        // The document is asked by message while the windows are read from their controls, so a
        // window that lags can be told from a wrong setting.
        EXPECT_EQ(Document(), expected) << s.action << ": the document";
        EXPECT_EQ(Mixer(), expected) << s.action << ": the mixer";
        EXPECT_EQ(Volumes(), expected) << s.action << ": the track volumes dialog";
    }
    // Checked on its own, since the comparisons above hold only volumes, Mute, Solo and the
    // master, not Rec.
    EXPECT_TRUE(mixer_->VKTGetStrip(3)->VKTGetToggle(kIdcMixerControlRec)->VKT_GetPressedState())
        << "Rec keeps its look and nothing else";
}
