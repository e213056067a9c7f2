// The repeat dialog over the whole program: opened by the toolbar's Repeat (32905) and the play
// dialog's, its settings read back by the repeat player, the runs it makes played through the
// recording back-end with the manual timer (the play thread and the GUI queue drained after each
// tick), its validation and locks, its layout and its picture; the document's side: the end of
// the piece, the part lists after an edit, the request to play from the start, the deletion.
#include "StripTestSupport.h"

#include "dialogs/VKTVeltrinoDialog.h"
#include "dialogs/VKT_Repeat_ChildDialog.h"
#include "dialogs/VKT_Repeat_Dialog.h"
#include "document/VKTVeltrinoDoc_ChangesInfo.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_ControlMessages.h"
#include "foundation/VKT_MessageRouter.h"
#include "playback/VKT_DDV_MinInt.h"
#include "resources/VKTDialogIds.h"
#include "resources/VKTDialogTemplates.h"
#include "resources/VKTIcons.h"
#include "support/CaseNames.h"
#include "support/Screenshots.h"
#include "support/program/FrameTestShell.h"

#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/drawing/SystemMetrics.h"
#include "platform/messages/Messages.h"
#include "platform/windows/DataExchange.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"
#include "playback/MidiInOut.h"

#include <QComboBox>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace plat;
using striptest::Posted;

namespace {

const Rect kWorkArea{0, 0, 1280, 760};
constexpr UINT ID_BUTTON_VKT_REPEAT = 32905;
constexpr UINT ID_BUTTON_VKT_PLAY = 32902;
const char kPhase1AtZero[] = "Please enter an integer greater than or equal to 1.";

// Fixture R: a conductor track (4/4, 100000 us a crotchet: a bar is 80 timer ticks) and the tracks
// "A", "B", "C", each with one crotchet, on beats 1, 2 and 3 (channels 1 to 3, keys 60 to 62);
// one bar long.
vkt_test::Bytes FixtureR() {
    vkt_test::SmfBuilder smf(1, 96);
    vkt_test::TrackBuilder conductor;
    conductor.TimeSignature(0, 4, 2).Tempo(0, 100000).EndOfTrack(384);
    smf.Track(conductor);
    const char* const names[] = {"A", "B", "C"};
    for (int t = 0; t < 3; ++t) {
        vkt_test::TrackBuilder track;
        track.TrackName(0, names[t])
            .NoteOn(static_cast<std::uint32_t>(96 * t), t, 60 + t, 100)
            .NoteOff(96, t, 60 + t)
            .EndOfTrack(static_cast<std::uint32_t>(384 - 96 * (t + 1)));
        smf.Track(track);
    }
    return smf.Build();
}

// At each start of playing, which part is emphasised ("all" for none); and the ticks played.
class StartListener : public VKT_MessageRouter {
public:
    explicit StartListener(VKTVeltrinoDoc* doc) : doc_(doc) {
        doc->VKT_RegisterForMessage(VKT_STARTINGTOPLAY_DN, this);
        doc->VKT_RegisterForMessage(VKT_TIMERCALLBACK_ONETICK_DN, this);
        doc->VKT_RegisterForMessage(VKT_SETPLAYPOSITION_DN, this);
    }
    LRESULT WindowProc(UINT message, WPARAM, LPARAM) override {
        if (message == VKT_TIMERCALLBACK_ONETICK_DN) {
            ++ticks;
        } else if (message == VKT_SETPLAYPOSITION_DN) {
            ++positions;
        } else if (message == VKT_STARTINGTOPLAY_DN) {
            std::string part = "all";
            for (int t = 0; t < doc_->VKTGetNDocTracks__int16(); ++t) {
                if (doc_->VKTGetDocTrackEmphasis(t)) {
                    part = doc_->GetDocTrackName(t);
                }
            }
            starts.push_back(part);
        }
        return 0;
    }
    VKTVeltrinoDoc* doc_;
    int ticks = 0;
    int positions = 0;
    std::vector<std::string> starts;
};

void Click(Wnd* control) {
    QTest::mouseClick(control->GetWidget(), Qt::LeftButton);
    striptest::Drain();
}

// Typed into an edit: the text changes as the user's typing changes it.
void Type(Wnd* edit, const char* text) {
    edit->SetWindowText(text);
    striptest::Drain();
}

// The user picks an entry of a phase's part list.
void Choose(VKT_Repeat_ChildDialog* phase, int index) {
    auto* q = qobject_cast<QComboBox*>(phase->VKTGetPartList()->GetWidget());
    ASSERT_NE(q, nullptr);
    q->setCurrentIndex(index);
    Q_EMIT q->activated(index);
    striptest::Drain();
}

bool Checked(Button* button) {
    return button->GetCheck() == BST_CHECKED;
}

bool HasFocus(const Wnd* control) {
    const Wnd* focus = Wnd::GetFocus();
    return focus != nullptr && focus->GetSafeHwnd() == control->GetSafeHwnd();
}

Rect RectInParent(const Wnd* w) {
    Rect r;
    w->GetWindowRectInParent(&r);
    return r;
}

std::vector<std::string> Entries(VKT_Repeat_ChildDialog* phase) {
    std::vector<std::string> out;
    for (int i = 0; i < phase->VKTGetPartList()->GetCount(); ++i) {
        out.push_back(phase->VKTGetPartList()->GetLBText(i));
    }
    return out;
}

bool WasPosted(const std::vector<Posted>& posted, UINT message) {
    return std::any_of(posted.begin(), posted.end(), [&](const Posted& p) { return p.message == message; });
}

class RepeatShell : public ::testing::Test {
protected:
    explicit RepeatShell(bool quiet) : quiet_(quiet) {}
    void SetUp() override {
        VKTRegisterDialogTemplates();
        VKTRegisterIcons();
        SetWorkAreaForTesting(&kWorkArea);
        VKT_MidiInOut::SelectSingleMidiOutDevice(1);
        shell_.app.VKTSetFeaturesEnabled(true);
        // The stepped plays paint nothing: Qt fills large areas on its own threads, which
        // ThreadSanitizer cannot see through in Debian's Qt.
        if (quiet_) {
            shell_.main->GetWidget()->setUpdatesEnabled(false);
        }
        doc_ = dynamic_cast<striptest::RecordingDoc*>(shell_.Open(shell_.Write("R.MID", FixtureR())));
        ASSERT_NE(doc_, nullptr);
        listener_ = std::make_unique<StartListener>(doc_);
        striptest::Drain();
        doc_->posted.clear();
    }
    void TearDown() override { SetWorkAreaForTesting(nullptr); }

    VKT_Repeat_Dialog* Open(UINT command = ID_BUTTON_VKT_REPEAT) {
        shell_.Command(command);
        VKT_Repeat_Dialog* dialog = doc_->VKTGetRepeatDialog();
        if (dialog != nullptr && quiet_) {
            dialog->GetWidget()->setUpdatesEnabled(false);
        }
        striptest::Drain();
        return dialog;
    }

    // Plays on a tick at a time until the document has stopped (and nothing started again), or
    // `act` has been called once `actAt` starts were heard; at most `limit` ticks.
    void PlayOn(int actAt = -1, const std::function<void()>& act = {}, int limit = 2000) {
        bool acted = false;
        for (int i = 0; i < limit; ++i) {
            if (!acted && act && static_cast<int>(listener_->starts.size()) == actAt) {
                acted = true;
                act();
            }
            if (!doc_->VKT_IsDocumentBeingPlayedNow()) {
                striptest::Drain();
                if (!doc_->VKT_IsDocumentBeingPlayedNow()) {
                    return;
                }
            }
            Tick();
        }
        ADD_FAILURE() << "still playing after " << limit << " ticks";
    }

    // One timer tick once the play thread has started its timer (a play starts it a little after
    // the document starts), followed by the play thread and the GUI queue.
    void Tick() {
        striptest::RunPostedUntilThenDrain(
            [&] { return shell_.timers.Running() == 1 || !doc_->VKT_IsDocumentBeingPlayedNow(); });
        const int before = listener_->ticks;
        const std::size_t starts = listener_->starts.size();
        shell_.timers.Fire(1);
        striptest::RunPostedUntilThenDrain([&] {
            return listener_->ticks > before || listener_->starts.size() != starts ||
                   !doc_->VKT_IsDocumentBeingPlayedNow();
        });
    }

    frametest::Shell shell_{{{"Recording Synth"}}, [] { return new striptest::RecordingDoc; }};
    bool quiet_;
    striptest::RecordingDoc* doc_ = nullptr;
    std::unique_ptr<StartListener> listener_;
};

class RepeatDialogThreads : public RepeatShell {
protected:
    RepeatDialogThreads() : RepeatShell(true) {}
};

class RepeatDialog : public RepeatShell {
protected:
    RepeatDialog() : RepeatShell(false) {}
};

// ---- The runs: the part emphasised at each start of playing.

struct RunCase {
    const char* name;
    void (*settings)(VKT_Repeat_Dialog*);
    int actAt; // the number of starts heard when `act` runs, -1 for never
    void (*act)(VKT_Repeat_Dialog*);
    std::vector<std::string> starts;
    bool stopPosted;      // the run ended by asking the document to stop
    const char* box;      // the only validation box's text, or null for none
    bool startOn, stopOn; // Start and Stop at the end
};

const RunCase kRunCases[] = {
    {"NewDialogUntilStopped_StopAfterTheThird",
     [](VKT_Repeat_Dialog*) {},
     3,
     [](VKT_Repeat_Dialog* d) { Click(d->VKTGetStopButton()); },
     {"all", "all", "all"},
     true,
     nullptr,
     true,
     false},
    {"TwoCycles_PhaseOneTwiceAll_PhaseTwoOnceB",
     [](VKT_Repeat_Dialog* d) {
         Type(d->GetDlgItem(kIdcRepeatNCycles), "2");
         Type(d->VKTGetPhase(0)->VKTGetNTimesEdit(), "2");
         Type(d->VKTGetPhase(1)->VKTGetNTimesEdit(), "1");
         Choose(d->VKTGetPhase(1), 1);
     },
     -1,
     nullptr,
     {"all", "all", "B", "all", "all", "B"},
     false,
     nullptr,
     true,
     false},
    {"PhaseTwoEmphasizingWithoutPart_EndsAtTheNextEnd",
     [](VKT_Repeat_Dialog* d) { Type(d->VKTGetPhase(1)->VKTGetNTimesEdit(), "1"); },
     1,
     [](VKT_Repeat_Dialog* d) { Click(d->VKTGetPhase(1)->VKTGetEmphasizingButton()); },
     {"all"},
     false,
     nullptr,
     false,
     false},
    {"PhaseOneAtZero_RefusedStartDisabled",
     [](VKT_Repeat_Dialog* d) { Type(d->VKTGetPhase(0)->VKTGetNTimesEdit(), "0"); },
     -1,
     nullptr,
     {},
     false,
     kPhase1AtZero,
     false,
     false},
};

void PrintTo(const RunCase& c, std::ostream* os) {
    *os << c.name;
}

class RepeatRunsThreads : public RepeatDialogThreads, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RepeatRunsThreads, EmphasiseThesePartsAtTheStarts) {
    const RunCase& c = GetParam();
    VKT_Repeat_Dialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    c.settings(dialog);
    Click(dialog->VKTGetStartButton());
    PlayOn(c.actAt, [&] { c.act(dialog); });
    EXPECT_EQ(listener_->starts, c.starts);
    EXPECT_FALSE(doc_->VKT_IsDocumentBeingPlayedNow());
    EXPECT_EQ(shell_.timers.Running(), 0);
    EXPECT_FALSE(dialog->VKTIsRepeatPlaying()) << "the run ended";
    EXPECT_EQ(WasPosted(doc_->posted, VKT_STOPPLAYING_UP), c.stopPosted);
    const std::vector<MessageBoxRequest> boxes = shell_.boxes.Boxes();
    if (c.box == nullptr) {
        EXPECT_TRUE(boxes.empty());
    } else {
        ASSERT_FALSE(boxes.empty());
        for (const MessageBoxRequest& box : boxes) {
            EXPECT_EQ(box.text, c.box);
        }
    }
    EXPECT_EQ(dialog->VKTGetStartButton()->IsWindowEnabled(), c.startOn);
    EXPECT_EQ(dialog->VKTGetStopButton()->IsWindowEnabled(), c.stopOn);
}

INSTANTIATE_TEST_SUITE_P(Table, RepeatRunsThreads, ::testing::ValuesIn(kRunCases),
                         vkt_test::NameByField(&RunCase::name));

// ---- The rest of a run's life.

// Start: Stop takes the focus and becomes the default button, and back.
TEST_F(RepeatDialogThreads, StartAndStopHandTheFocusAndTheDefaultButtonOver) {
    VKT_Repeat_Dialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(HasFocus(dialog->VKTGetStartButton()));
    EXPECT_TRUE(dialog->VKTGetStartButton()->IsWindowEnabled());
    EXPECT_FALSE(dialog->VKTGetStopButton()->IsWindowEnabled());
    EXPECT_EQ(dialog->GetDefID(), static_cast<UINT>(kIdcRepeatStart));
    Click(dialog->VKTGetStartButton());
    EXPECT_TRUE(dialog->VKTIsRepeatPlaying());
    EXPECT_FALSE(dialog->VKTGetStartButton()->IsWindowEnabled());
    EXPECT_TRUE(dialog->VKTGetStopButton()->IsWindowEnabled());
    EXPECT_TRUE(HasFocus(dialog->VKTGetStopButton()));
    EXPECT_EQ(dialog->GetDefID(), static_cast<UINT>(kIdcRepeatStop));
    Click(dialog->VKTGetStopButton());
    EXPECT_FALSE(dialog->VKTIsRepeatPlaying());
    EXPECT_TRUE(HasFocus(dialog->VKTGetStartButton()));
    EXPECT_EQ(dialog->GetDefID(), static_cast<UINT>(kIdcRepeatStart));
    PlayOn();
    EXPECT_EQ(listener_->starts, (std::vector<std::string>{"all"}));
}

// The play dialog's Stop ends the play, not the run: the next end of the piece goes on with it.
TEST_F(RepeatDialogThreads, AStopFromThePlayDialogKeepsTheRun) {
    VKT_Repeat_Dialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    shell_.Command(ID_BUTTON_VKT_PLAY);
    VKTVeltrinoDialog* play = doc_->VKTGetVeltrinoDialog();
    ASSERT_NE(play, nullptr);
    play->GetWidget()->setUpdatesEnabled(false);
    Click(dialog->VKTGetStartButton());
    for (int i = 0; i < 10; ++i) {
        Tick();
    }
    Click(play->GetDlgItem(kIdcVeltrinoStop));
    striptest::RunPostedUntilThenDrain([&] { return !doc_->VKT_IsDocumentBeingPlayedNow(); });
    EXPECT_TRUE(dialog->VKTIsRepeatPlaying());
    EXPECT_TRUE(dialog->VKTGetStopButton()->IsWindowEnabled());
    // Played on from where it stopped: its end starts the next repetition.
    doc_->VKT_PostMessage(VKT_PLAY_UP, 0, 0);
    striptest::RunPostedUntilThenDrain([&] { return doc_->VKT_IsDocumentBeingPlayedNow(); });
    PlayOn(3, [&] { Click(dialog->VKTGetStopButton()); });
    EXPECT_EQ(listener_->starts, (std::vector<std::string>{"all", "all", "all"}));
}

// While the document is locked Start, Stop and Close do nothing; Close then asks the document to
// stop and hides the window, whose settings the toolbar's and the play dialog's Repeat show again.
TEST_F(RepeatDialogThreads, LockedButtonsDoNothingAndCloseStopsAndHides) {
    VKT_Repeat_Dialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Type(dialog->VKTGetPhase(1)->VKTGetNTimesEdit(), "3");
    Choose(dialog->VKTGetPhase(1), 2);
    doc_->VKTSetFlagToLockDoc(true);
    Click(dialog->VKTGetStartButton());
    EXPECT_FALSE(dialog->VKTIsRepeatPlaying());
    EXPECT_TRUE(listener_->starts.empty());
    doc_->VKTSetFlagToLockDoc(false);
    Click(dialog->VKTGetStartButton());
    ASSERT_TRUE(dialog->VKTIsRepeatPlaying());
    doc_->posted.clear();
    doc_->VKTSetFlagToLockDoc(true);
    Click(dialog->VKTGetStopButton());
    Click(dialog->GetDlgItem(static_cast<int>(VKT_ID_CLOSEBUTTON)));
    dialog->SendMessage(WM_CLOSE);
    striptest::Drain();
    EXPECT_TRUE(dialog->VKTIsRepeatPlaying());
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_TRUE(doc_->posted.empty());
    doc_->VKTSetFlagToLockDoc(false);

    Click(dialog->GetDlgItem(static_cast<int>(VKT_ID_CLOSEBUTTON)));
    EXPECT_EQ(doc_->posted, (std::vector<Posted>{{VKT_STOPPLAYING_UP, 0, 0}}));
    EXPECT_FALSE(dialog->IsWindowVisible());
    EXPECT_FALSE(dialog->VKTIsRepeatPlaying());
    PlayOn();
    EXPECT_EQ(listener_->starts, (std::vector<std::string>{"all"}));

    for (const UINT how : {ID_BUTTON_VKT_REPEAT, 0u}) {
        if (how == 0u) {
            // The play dialog's Repeat (1024), enabled.
            dialog->ShowWindow(SW_HIDE);
            shell_.Command(ID_BUTTON_VKT_PLAY);
            VKTVeltrinoDialog* play = doc_->VKTGetVeltrinoDialog();
            ASSERT_NE(play, nullptr);
            play->GetWidget()->setUpdatesEnabled(false);
            ASSERT_TRUE(play->GetDlgItem(kIdcVeltrinoRepeat)->IsWindowEnabled());
            Click(play->GetDlgItem(kIdcVeltrinoRepeat));
        } else {
            EXPECT_EQ(Open(how), dialog);
        }
        EXPECT_EQ(doc_->VKTGetRepeatDialog(), dialog) << how;
        EXPECT_TRUE(dialog->IsWindowVisible()) << how;
        EXPECT_EQ(dialog->VKTGetPhase(1)->VKTGetNTimesEdit()->GetWindowText(), "3") << how;
        EXPECT_EQ(dialog->VKTGetPhase(1)->VKTGetPartList()->GetCurSel(), 2) << how;
        EXPECT_TRUE(Checked(dialog->VKTGetPhase(1)->VKTGetEmphasizingButton())) << how;
    }
}

// A Start during a play stops it first, as a skip does, and plays from the start: the stop's
// all-notes-off and reset, the devices opened again, then the piece's first note.
TEST_F(RepeatDialogThreads, StartDuringAPlayStopsItThenPlaysFromTheStart) {
    VKT_Repeat_Dialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    doc_->VKT_PostMessage(VKT_PLAY_UP, 0, 0);
    striptest::RunPostedUntilThenDrain([&] { return doc_->VKT_IsDocumentBeingPlayedNow(); });
    for (int i = 0; i < 30; ++i) {
        Tick();
    }
    shell_.recording.Clear();
    Click(dialog->VKTGetStartButton());
    ASSERT_TRUE(doc_->VKT_IsDocumentBeingPlayedNow());
    EXPECT_EQ(doc_->VKTGetPlayPositionInfo().TimerTicksFromStart, 0);
    Tick();
    const std::vector<RecordedMidiOut> sent = shell_.recording.Take();
    const auto isNoteOn = [](const RecordedMidiOut& m) {
        return m.kind == RecordedMidiOut::Kind::Short && (m.value & 0xF0u) == 0x90u && (m.value >> 16) != 0;
    };
    const auto reset = std::find_if(sent.begin(), sent.end(), [](const RecordedMidiOut& m) {
        return m.kind == RecordedMidiOut::Kind::Reset;
    });
    ASSERT_NE(reset, sent.end()) << "the play was not stopped";
    // All notes off on every channel before the reset.
    EXPECT_GE(std::count_if(sent.begin(), reset,
                            [](const RecordedMidiOut& m) {
                                return m.kind == RecordedMidiOut::Kind::Short && (m.value & 0xF0u) == 0xB0u;
                            }),
              16);
    const auto open = std::find_if(
        reset, sent.end(), [](const RecordedMidiOut& m) { return m.kind == RecordedMidiOut::Kind::Open; });
    ASSERT_NE(open, sent.end()) << "not played again";
    EXPECT_EQ(std::find_if(sent.begin(), open, isNoteOn), open) << "a note before the new play";
    const auto first = std::find_if(open, sent.end(), isNoteOn);
    ASSERT_NE(first, sent.end());
    EXPECT_EQ(first->value & 0xFFFFu, 0x3C90u) << "A's note, at the start";
    EXPECT_EQ(listener_->starts, (std::vector<std::string>{"all", "all"}));
    Click(dialog->VKTGetStopButton());
    PlayOn();
}

// The document's request with a part outside its tracks with notes is refused before anything
// changes.
TEST_F(RepeatDialogThreads, APlayRequestForAPartBeyondTheTracksWithNotesChangesNothing) {
    doc_->VKT_SetDocTrackEmphasisAndTellInterestedParties(2, true);
    for (const int part : {5, 3, -2}) {
        EXPECT_EQ(doc_->VKT_SendMessage(VKT_PLAYFROMSTARTWITHEMPHASIS_UP, static_cast<WPARAM>(part), 0), 0)
            << part;
        striptest::Drain();
        EXPECT_FALSE(doc_->VKT_IsDocumentBeingPlayedNow()) << part;
        EXPECT_TRUE(doc_->VKTGetDocTrackEmphasis(2)) << part;
        EXPECT_TRUE(listener_->starts.empty()) << part;
    }
    // The last part there is, and none: each plays.
    for (const int part : {2, -1}) {
        EXPECT_EQ(doc_->VKT_SendMessage(VKT_PLAYFROMSTARTWITHEMPHASIS_UP,
                                        static_cast<WPARAM>(static_cast<LPARAM>(part)), 0),
                  1)
            << part;
        striptest::Drain();
        doc_->VKT_StopPlaying(false);
        striptest::Drain();
    }
    EXPECT_EQ(listener_->starts, (std::vector<std::string>{"C", "all"}));
}

// ---- The dialog stopped.

TEST_F(RepeatDialog, ANewDialogRepeatsPhaseOneOnceUntilStopped) {
    const int positions = listener_->positions;
    VKT_Repeat_Dialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(listener_->positions, positions) << "opening publishes no play position";
    EXPECT_EQ(dialog->GetWindowText(), "Repeat " + doc_->GetTitle());
    EXPECT_TRUE(dialog->IsWindowVisible());
    EXPECT_TRUE(Checked(dialog->VKTGetIndefinitelyButton()));
    EXPECT_FALSE(Checked(dialog->VKTGetForNTimesButton()));
    EXPECT_EQ(dialog->GetDlgItem(kIdcRepeatNCycles)->GetWindowText(), "1");
    int lower = 0, upper = 0;
    dialog->VKTGetSpinner()->GetRange32(lower, upper);
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(upper, 999);
    for (int phase = 0; phase < 2; ++phase) {
        VKT_Repeat_ChildDialog* strip = dialog->VKTGetPhase(phase);
        EXPECT_EQ(strip->GetParent(), dialog);
        EXPECT_EQ(strip->VKTGetId(), static_cast<UINT>(phase + 1));
        EXPECT_EQ(strip->VKTGetNTimesEdit()->GetWindowText(), phase == 0 ? "1" : "0");
        strip->VKTGetSpinner()->GetRange32(lower, upper);
        EXPECT_EQ(lower, phase == 0 ? 1 : 0);
        EXPECT_EQ(upper, 999);
        EXPECT_TRUE(Checked(strip->VKTGetAllPartsButton()));
        EXPECT_FALSE(Checked(strip->VKTGetEmphasizingButton()));
        EXPECT_EQ(Entries(strip), (std::vector<std::string>{"A", "B", "C"}));
        EXPECT_EQ(strip->VKTGetPartList()->GetCurSel(), CB_ERR);
        // Each strip sits at its placeholder's corner.
        EXPECT_EQ(RectInParent(strip).TopLeft(),
                  RectInParent(dialog->GetDlgItem(phase == 0 ? kIdcRepeatPhase1Placeholder
                                                             : kIdcRepeatPhase2Placeholder))
                      .TopLeft());
    }
    EXPECT_TRUE(dialog->VKT_CompletedOk());
    EXPECT_EQ(dialog->VKT_GetRequiredNOfPlaysOfCompleteCycle(), -1);
    VKT_RepeatPlay_PhaseInfo info;
    ASSERT_TRUE(dialog->VKT_GetRepeatPlay_PhaseInfo(0, &info));
    EXPECT_EQ(info.NOfPlays, 1);
    EXPECT_EQ(info.DocTrackWithNotesNToBeEmphasized, -1);
    ASSERT_TRUE(dialog->VKT_GetRepeatPlay_PhaseInfo(1, &info));
    EXPECT_EQ(info.NOfPlays, 0);
    EXPECT_FALSE(dialog->VKT_GetRepeatPlay_PhaseInfo(2, &info));
    EXPECT_FALSE(dialog->VKT_GetRepeatPlay_PhaseInfo(-1, &info));
    EXPECT_TRUE(dialog->VKTGetStartButton()->IsWindowEnabled());
    EXPECT_FALSE(dialog->VKTGetStopButton()->IsWindowEnabled());
    EXPECT_TRUE(shell_.boxes.Boxes().empty());
    // The toolbar's Repeat is there for every document.
    EXPECT_TRUE(doc_->IsCommandEnabled(ID_BUTTON_VKT_REPEAT));
}

TEST_F(RepeatDialog, AChosenPartChecksEmphasizingAndTypingACountChecksTheCountButton) {
    VKT_Repeat_Dialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    VKT_Repeat_ChildDialog* phase = dialog->VKTGetPhase(0);
    Choose(phase, 1);
    EXPECT_TRUE(Checked(phase->VKTGetEmphasizingButton()));
    EXPECT_FALSE(Checked(phase->VKTGetAllPartsButton()));
    VKT_RepeatPlay_PhaseInfo info;
    ASSERT_TRUE(dialog->VKT_GetRepeatPlay_PhaseInfo(0, &info));
    EXPECT_EQ(info.DocTrackWithNotesNToBeEmphasized, 1);
    Click(phase->VKTGetAllPartsButton());
    ASSERT_TRUE(dialog->VKT_GetRepeatPlay_PhaseInfo(0, &info));
    EXPECT_EQ(info.DocTrackWithNotesNToBeEmphasized, -1) << "all parts: the choice is not read";

    Type(dialog->GetDlgItem(kIdcRepeatNCycles), "7");
    EXPECT_TRUE(Checked(dialog->VKTGetForNTimesButton()));
    EXPECT_FALSE(Checked(dialog->VKTGetIndefinitelyButton()));
    EXPECT_EQ(dialog->VKT_GetRequiredNOfPlaysOfCompleteCycle(), 7);
    Click(dialog->VKTGetIndefinitelyButton());
    EXPECT_FALSE(Checked(dialog->VKTGetForNTimesButton()));
    EXPECT_EQ(dialog->VKT_GetRequiredNOfPlaysOfCompleteCycle(), -1);
    EXPECT_TRUE(shell_.boxes.Boxes().empty());
}

// Under a validation box the settings are busy: not complete, no phase (the record untouched),
// one cycle; each lock on its own dialog.
TEST_F(RepeatDialog, ReadsUnderAValidationBoxAnswerBusy) {
    VKT_Repeat_Dialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    struct Seen {
        bool completed = true;
        bool phase = true;
        int cycles = 0;
        VKT_RepeatPlay_PhaseInfo record{77, 5};
        bool phaseOneBusy = false;
    };
    std::vector<Seen> seen;
    shell_.boxes.WhileShown([&](const MessageBoxRequest&) {
        Seen s;
        s.completed = dialog->VKT_CompletedOk();
        s.phase = dialog->VKT_GetRepeatPlay_PhaseInfo(1, &s.record);
        s.cycles = dialog->VKT_GetRequiredNOfPlaysOfCompleteCycle();
        s.phaseOneBusy = dialog->VKTGetPhase(0)->VKTIsReading();
        seen.push_back(s);
    });
    // The dialog's own count: its read holds the dialog's lock.
    Type(dialog->GetDlgItem(kIdcRepeatNCycles), "0");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(shell_.boxes.Boxes()[0].text, kPhase1AtZero);
    EXPECT_EQ(shell_.boxes.Boxes()[0].flags & MB_ICONEXCLAMATION, static_cast<UINT>(MB_ICONEXCLAMATION));
    EXPECT_FALSE(seen[0].completed);
    EXPECT_FALSE(seen[0].phase);
    EXPECT_EQ(seen[0].record.NOfPlays, 77);
    EXPECT_EQ(seen[0].record.DocTrackWithNotesNToBeEmphasized, 5);
    EXPECT_EQ(seen[0].cycles, 1);
    EXPECT_FALSE(dialog->VKTGetStartButton()->IsWindowEnabled());
    EXPECT_FALSE(dialog->VKTGetStopButton()->IsWindowEnabled());
    shell_.boxes.WhileShown({});
    Type(dialog->GetDlgItem(kIdcRepeatNCycles), "1");
    shell_.boxes.Clear();

    // A phase's count: its read holds the strip's lock; the dialog's reads of it answer busy.
    shell_.boxes.WhileShown([&](const MessageBoxRequest&) {
        Seen s;
        s.completed = dialog->VKTGetPhase(0)->VKT_CompletedOk();
        s.phase = dialog->VKTGetPhase(0)->VKT_GetRepeatPlay_PhaseInfo(&s.record);
        s.phaseOneBusy = dialog->VKTGetPhase(0)->VKTIsReading();
        seen.push_back(s);
    });
    Type(dialog->VKTGetPhase(0)->VKTGetNTimesEdit(), "0");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[1].completed);
    EXPECT_FALSE(seen[1].phase);
    EXPECT_EQ(seen[1].record.NOfPlays, 77);
    EXPECT_TRUE(seen[1].phaseOneBusy);
    EXPECT_FALSE(dialog->VKTGetStartButton()->IsWindowEnabled());
    shell_.boxes.WhileShown({});
    // Back at the minimum: the read passes, Start comes back.
    Type(dialog->VKTGetPhase(0)->VKTGetNTimesEdit(), "1");
    EXPECT_TRUE(dialog->VKTGetStartButton()->IsWindowEnabled());
    EXPECT_EQ(shell_.boxes.Count(), 1u);
}

struct MinIntCase {
    const char* name;
    bool save;
    int value;
    int minimum;
    bool fails;
};
const MinIntCase kMinIntCases[] = {
    {"AtTheMinimumPasses", true, 1, 1, false},    {"AboveTheMinimumPasses", true, 2, 1, false},
    {"BelowTheMinimumFails", true, 0, 1, true},   {"BelowZeroFails", true, -1, 0, true},
    {"LoadingChecksNothing", false, 0, 1, false},
};

void PrintTo(const MinIntCase& c, std::ostream* os) {
    *os << c.name;
}

class RepeatMinInt : public RepeatDialog, public ::testing::WithParamInterface<MinIntCase> {};

TEST_P(RepeatMinInt, ChecksOnlyWhileSaving) {
    const MinIntCase& c = GetParam();
    VKT_Repeat_Dialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    DataExchange dx(dialog, c.save);
    bool failed = false;
    try {
        VKT_DDV_MinInt(&dx, kIdcRepeatNCycles, c.value, c.minimum);
    } catch (...) {
        failed = true;
    }
    EXPECT_EQ(failed, c.fails);
    const std::vector<MessageBoxRequest> boxes = shell_.boxes.Boxes();
    ASSERT_EQ(boxes.size(), c.fails ? 1u : 0u);
    if (c.fails) {
        EXPECT_EQ(boxes[0].text,
                  StringPrintf("Please enter an integer greater than or equal to %d.", c.minimum));
        EXPECT_TRUE(HasFocus(dialog->GetDlgItem(kIdcRepeatNCycles)));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RepeatMinInt, ::testing::ValuesIn(kMinIntCases),
                         vkt_test::NameByField(&MinIntCase::name));

TEST_F(RepeatDialog, WidensBySixtyPixelsWithCloseAndThePhasesAndKeepsItsHeight) {
    VKT_Repeat_Dialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Rect window;
    dialog->GetWindowRect(&window);
    EXPECT_EQ(window.Width(), DialogUnitsToPixelsX(420));
    EXPECT_EQ(window.Height(), DialogUnitsToPixelsY(108));
    struct Moved {
        const Wnd* control;
        int dLeft, dRight;
    } controls[] = {{dialog->GetDlgItem(static_cast<int>(VKT_ID_CLOSEBUTTON)), 60, 60},
                    {dialog->GetDlgItem(kIdcRepeatPhasesBox), 0, 60},
                    {dialog->VKTGetPhase(0), 0, 60},
                    {dialog->VKTGetPhase(1), 0, 60},
                    {dialog->VKTGetPhase(1)->VKTGetPartList(), 0, 60},
                    {dialog->VKTGetStartButton(), 0, 0},
                    {dialog->VKTGetPhase(0)->VKTGetEmphasizingButton(), 0, 0}};
    std::vector<Rect> before;
    for (const Moved& c : controls) {
        before.push_back(RectInParent(c.control));
    }
    dialog->MoveWindow(window.left, window.top, window.Width() + 60, window.Height());
    striptest::Drain();
    for (std::size_t i = 0; i < std::size(controls); ++i) {
        const Rect r = RectInParent(controls[i].control);
        EXPECT_EQ(r.left - before[i].left, controls[i].dLeft) << i;
        EXPECT_EQ(r.right - before[i].right, controls[i].dRight) << i;
        EXPECT_EQ(r.top, before[i].top) << i;
        EXPECT_EQ(r.bottom, before[i].bottom) << i;
    }
    QWidget* w = dialog->GetWidget();
    w->resize(window.Width() + 60, window.Height() + 40);
    EXPECT_EQ(w->height(), window.Height());
    MINMAXINFO info{};
    info.ptMaxTrackSize = {5000, 5000};
    dialog->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, DialogUnitsToPixelsX(7) + DialogUnitsToPixelsX(194));
    EXPECT_EQ(info.ptMinTrackSize.y, window.Height());
    EXPECT_EQ(info.ptMaxTrackSize.y, window.Height());
}

// An edit's new analysis refills both part lists: a choice still in the list stays, one beyond
// it is cleared and its phase is incomplete. (A document without windows: an edit closes the
// test frames' views.)
TEST(RepeatDialogEdit, AnEditLeavingAAndBClearsAChoiceOfC) {
    VKTRegisterDialogTemplates();
    TestProfileFolder profile;
    ScriptedMessageBoxes boxes;
    vkt_test::DocumentEnvironment env;
    env.App().VKTSetFeaturesEnabled(true);
    auto doc = std::make_unique<striptest::RecordingDoc>();
    doc->SetAutoDelete(false);
    ASSERT_TRUE(doc->OnOpenDocument(env.Write("R.MID", FixtureR())));
    doc->SetTitle("R.MID");
    doc->VKTOpenRepeatDialogBox();
    VKT_Repeat_Dialog* dialog = doc->VKTGetRepeatDialog();
    ASSERT_NE(dialog, nullptr);
    striptest::Drain();
    Choose(dialog->VKTGetPhase(0), 1);
    Type(dialog->VKTGetPhase(1)->VKTGetNTimesEdit(), "1");
    Choose(dialog->VKTGetPhase(1), 2);
    ASSERT_TRUE(dialog->VKT_CompletedOk());
    {
        // C's note-on, then its note-off (which has become its second event): one change.
        VKT_ChangesInfo change(doc.get(), VKTCHANGETYPE_NoteOnOff);
        ASSERT_TRUE(doc->VKTDeleteEventInDocTrack(VKTCHANGETYPE_NoteOnOff, 1, 3));
        ASSERT_TRUE(doc->VKTDeleteEventInDocTrack(VKTCHANGETYPE_NoteOnOff, 1, 3));
    }
    striptest::Drain();
    ASSERT_EQ(doc->VKTGetNDocTracksWithNotes(), 2);
    for (int phase = 0; phase < 2; ++phase) {
        EXPECT_EQ(Entries(dialog->VKTGetPhase(phase)), (std::vector<std::string>{"A", "B"})) << phase;
    }
    EXPECT_EQ(dialog->VKTGetPhase(0)->VKTGetPartList()->GetCurSel(), 1);
    EXPECT_EQ(dialog->VKTGetPhase(1)->VKTGetPartList()->GetCurSel(), CB_ERR);
    EXPECT_TRUE(Checked(dialog->VKTGetPhase(1)->VKTGetEmphasizingButton()));
    EXPECT_FALSE(dialog->VKTGetPhase(1)->VKT_CompletedOk());
    EXPECT_FALSE(dialog->VKT_CompletedOk());
    EXPECT_FALSE(dialog->VKTGetStartButton()->IsWindowEnabled());
    EXPECT_FALSE(dialog->VKTGetStopButton()->IsWindowEnabled());
    Click(dialog->VKTGetStartButton());
    EXPECT_FALSE(dialog->VKTIsRepeatPlaying());
    EXPECT_FALSE(doc->VKT_IsDocumentBeingPlayedNow());
    // The analysis again for a score option refills them too; the same tracks keep the choice.
    doc->VKTAnalyseAgainForScoreOptions();
    striptest::Drain();
    EXPECT_EQ(Entries(dialog->VKTGetPhase(0)), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(dialog->VKTGetPhase(0)->VKTGetPartList()->GetCurSel(), 1);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// Closing the document while its repeat dialog is hidden deletes the dialog with it.
TEST_F(RepeatDialog, TheDocumentsDestructionDeletesTheHiddenDialog) {
    VKT_Repeat_Dialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Click(dialog->GetDlgItem(static_cast<int>(VKT_ID_CLOSEBUTTON)));
    ASSERT_FALSE(dialog->IsWindowVisible());
    ASSERT_EQ(doc_->VKTGetRepeatDialog(), dialog);
    const HWND hwnd = dialog->GetSafeHwnd();
    const HWND strip = dialog->VKTGetPhase(0)->GetSafeHwnd();
    listener_.reset();
    doc_->OnCloseDocument();
    striptest::Drain();
    EXPECT_EQ(Wnd::FromHandle(hwnd), nullptr);
    EXPECT_EQ(Wnd::FromHandle(strip), nullptr);
}

TEST_F(RepeatDialog, PictureOfTwoCyclesWithPhaseTwoEmphasizingB) {
    VKT_Repeat_Dialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Type(dialog->GetDlgItem(kIdcRepeatNCycles), "2");
    Type(dialog->VKTGetPhase(0)->VKTGetNTimesEdit(), "2");
    Type(dialog->VKTGetPhase(1)->VKTGetNTimesEdit(), "1");
    Choose(dialog->VKTGetPhase(1), 1);
    dialog->VKTGetStartButton()->SetFocus();
    striptest::Drain();
    EXPECT_TRUE(dialog->GetWidget()->grab().save(vkt_test::ScreenshotPath("repeat.png")));
}

} // namespace
