// The play dialog over the whole engine: opened with MIDI > Play... in the program's frames, the
// piece played through the recording back-end with the manual timer, the play thread and the GUI
// queue drained after each tick. Extra features are on.
#include "StripTestSupport.h"

#include "dialogs/VKTVeltrinoDialog.h"
#include "dialogs/VKT_ChannelMap_ChildDialog.h"
#include "dialogs/VKT_ChannelMap_Dialog.h"
#include "document/VKT_MessagesCounter.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_ControlMessages.h"
#include "foundation/VKT_MessageRouter.h"
#include "resources/VKTDialogIds.h"
#include "resources/VKTDialogTemplates.h"
#include "resources/VKTIcons.h"
#include "support/program/FrameTestShell.h"

#include "platform/drawing/SystemMetrics.h"
#include "platform/messages/Messages.h"
#include "platform/windows/Button.h"
#include "platform/windows/WindowStyles.h"
#include "playback/MidiInOut.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

using namespace plat;
using striptest::Posted;

using striptest::RunPostedUntilThenDrain;

namespace {

const Rect kWorkArea{0, 0, 1280, 760};

// Counts the document's per-tick reports and records its manual-beat reports.
class Listener : public VKT_MessageRouter {
public:
    explicit Listener(VKTVeltrinoDoc* doc) {
        doc->VKT_RegisterForMessage(VKT_TIMERCALLBACK_ONETICK_DN, this);
        doc->VKT_RegisterForMessage(VKT_MANUALBEATADDED_DN, this);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == VKT_TIMERCALLBACK_ONETICK_DN) {
            ++ticks;
        } else if (message == VKT_MANUALBEATADDED_DN) {
            beats.push_back({message, wParam, lParam});
        }
        return 0;
    }
    int ticks = 0;
    std::vector<Posted> beats;
};

// The start and stop reports the document's routers take, in order.
class StartsAndStops : public VKT_MessagesCounter {
public:
    void VKT_MessagesSent(int) override {}
    void VKT_MessageSent(UINT) override {}
    void VKT_MessageReceived(UINT message) override {
        if (message == VKT_STARTINGTOPLAY_DN || message == VKT_STOPPINGPLAYING_DN) {
            received.push_back(message);
        }
    }
    std::vector<UINT> received;
};

void Click(Wnd* control) {
    QTest::mouseClick(control->GetWidget(), Qt::LeftButton);
    striptest::Drain();
}

// A key pressed and let go on a control that need not have the focus. Each press is an event of
// its own: the platform tells a key handed on to the parents by the event's identity.
void PressKey(Wnd* control) {
    static std::vector<std::unique_ptr<QKeyEvent>> presses;
    presses.push_back(
        std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QString(" "), false));
    QApplication::sendEvent(control->GetWidget(), presses.back().get());
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QString(" "), false);
    QApplication::sendEvent(control->GetWidget(), &up);
    striptest::Drain();
}

class PlayDialogThreads : public ::testing::Test {
protected:
    void SetUp() override {
        VKTRegisterDialogTemplates();
        VKTRegisterIcons();
        SetWorkAreaForTesting(&kWorkArea);
        VKT_MidiInOut::SelectSingleMidiOutDevice(1);
        shell_.app.VKTSetFeaturesEnabled(true);
        // Nothing is painted here: Qt fills tall areas in pieces on its thread pool, and Debian's
        // Qt is not instrumented, so ThreadSanitizer would take Qt's own hand-over between those
        // threads for a race. The pictures are taken by the tests of the stopped dialog.
        shell_.main->GetWidget()->setUpdatesEnabled(false);
        doc_ =
            dynamic_cast<striptest::RecordingDoc*>(shell_.Open(shell_.Write("P.MID", striptest::PieceP())));
        ASSERT_NE(doc_, nullptr);
        listener_ = std::make_unique<Listener>(doc_);
        striptest::Drain();
        doc_->posted.clear();
    }
    void TearDown() override { SetWorkAreaForTesting(nullptr); }

    VKTVeltrinoDialog* Open() {
        shell_.Command(32902);
        VKTVeltrinoDialog* dialog = doc_->VKTGetVeltrinoDialog();
        if (dialog != nullptr) {
            dialog->GetWidget()->setUpdatesEnabled(false);
        }
        striptest::Drain();
        return dialog;
    }
    // One timer tick at a time while the document plays, each followed by the play thread and the
    // GUI queue; after each the strip shows the published running time and its bar.
    void Tick(VKTVeltrinoDialog* dialog, int n) {
        VKTElapsedTimeChildDialog* strip = dialog->VKTGetElapsedTimeStrip();
        for (int i = 0; i < n && doc_->VKT_IsDocumentBeingPlayedNow(); ++i) {
            const int before = listener_->ticks;
            shell_.timers.Fire(1);
            RunPostedUntilThenDrain(
                [&] { return listener_->ticks > before || !doc_->VKT_IsDocumentBeingPlayedNow(); });
            const VKT_PlayPositionInfo& p = doc_->VKTGetPlayPositionInfo();
            ASSERT_EQ(strip->VKTGetSlider()->GetPos(), p.TimerTicksFromStart);
            ASSERT_EQ(strip->GetDlgItem(kIdcElapsedTimeBarEdit)->GetWindowText(), StringPrintf("%d", p.BarN));
        }
    }
    void StartPlaying() {
        doc_->VKT_PostMessage(VKT_PLAY_UP, 0, 0);
        striptest::Drain();
        RunPostedUntilThenDrain([&] { return shell_.timers.Running() == 1; });
        doc_->posted.clear();
    }

    frametest::Shell shell_{{{"Recording Synth"}}, [] { return new striptest::RecordingDoc; }};
    striptest::RecordingDoc* doc_ = nullptr;
    std::unique_ptr<Listener> listener_;
};

int Shown(VKTVeltrinoDialog* dialog) {
    return dialog->VKTGetElapsedTimeStrip()->VKTGetSlider()->GetPos();
}

} // namespace

TEST_F(PlayDialogThreads, PlaysThePieceFromTheDialog) {
    // Play...: one dialog in the bottom-left corner of the work area, showing the stopped piece.
    VKTVeltrinoDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Rect placed;
    dialog->GetWindowRect(&placed);
    // Asked for x 0: the window manager keeps the frame on the screen, so the frame's edge is there.
    EXPECT_EQ(dialog->GetWidget()->frameGeometry().left(), 0);
    EXPECT_EQ(placed.left,
              dialog->GetWidget()->geometry().left() - dialog->GetWidget()->frameGeometry().left());
    EXPECT_EQ(placed.bottom, kWorkArea.bottom);
    EXPECT_EQ(dialog->GetWindowText(), "Play " + doc_->GetTitle());
    VKTElapsedTimeChildDialog* elapsed = dialog->VKTGetElapsedTimeStrip();
    EXPECT_EQ(elapsed->VKTGetSlider()->GetRangeMin(), 0);
    EXPECT_EQ(elapsed->VKTGetSlider()->GetRangeMax(), 3200);
    EXPECT_EQ(Shown(dialog), 0);
    EXPECT_EQ(elapsed->GetDlgItem(kIdcElapsedTimeBarEdit)->GetWindowText(), "1");
    int lower = 0, upper = 0;
    elapsed->VKTGetSpinner()->GetRange32(lower, upper);
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(upper, 9);
    EXPECT_EQ(dialog->VKTGetTempoStrip()->VKTGetSlider()->GetPos(), 120);
    EXPECT_EQ(dialog->VKTGetRelativeTempoStrip()->VKTGetSlider()->GetPos(), 100);
    EXPECT_FALSE(dialog->VKTGetTempoStrip()->VKTIsLocked());
    EXPECT_FALSE(doc_->VKTGetTempoLocked());

    // Play... again on the minimised dialog: the same one, restored and active, where it was.
    dialog->ShowWindow(SW_MINIMIZE);
    striptest::Drain();
    EXPECT_TRUE(dialog->IsIconic());
    EXPECT_EQ(Open(), dialog);
    EXPECT_FALSE(dialog->IsIconic());
    EXPECT_EQ(Wnd::GetActiveWindow(), dialog);
    Rect again;
    dialog->GetWindowRect(&again);
    EXPECT_EQ(again, placed);
    doc_->posted.clear();

    // Play asks the document to play; the toggle shows what the document reports.
    StartsAndStops reports;
    doc_->VKT_SetMessagesCounter(&reports);
    Click(dialog->VKTGetPlayButton());
    EXPECT_EQ(doc_->Take(), (std::vector<Posted>{{VKT_PLAY_UP, 0, 0}}));
    RunPostedUntilThenDrain([&] { return shell_.timers.Running() == 1; });
    EXPECT_EQ(reports.received, (std::vector<UINT>{VKT_STARTINGTOPLAY_DN}));
    EXPECT_TRUE(dialog->VKTGetPlayButton()->VKT_GetPressedState());
    EXPECT_TRUE(dialog->VKTGetPlayButton()->GetState() & BST_PUSHED);

    Tick(dialog, 400);
    EXPECT_EQ(Shown(dialog), 400);
    EXPECT_EQ(elapsed->GetDlgItem(kIdcElapsedTimeBarEdit)->GetWindowText(), "2");
    Tick(dialog, 600);
    EXPECT_EQ(Shown(dialog), 1000);
    EXPECT_EQ(elapsed->GetDlgItem(kIdcElapsedTimeBarEdit)->GetWindowText(), "3");
    EXPECT_TRUE(doc_->Take().empty()) << "the strips' own updates post nothing";
    EXPECT_TRUE(doc_->VKT_IsDocumentBeingPlayedNow());

    // A Beat tap while playing: a crotchet added by listening where the piece is; Beat keeps the focus.
    dialog->VKTGetPlayButton()->SetFocus();
    PressKey(dialog->VKTGetBeatButton());
    const auto* beats = doc_->VKTGet_varray_ManualBeatInfo();
    ASSERT_EQ(beats->GetNUsed(), 1);
    const VKT_ManualBeatInfo& beat = *beats->GetAt(0);
    EXPECT_EQ(beat.dtFromStart, 10000);
    EXPECT_EQ(beat.dtFromStart_Target, 10000);
    EXPECT_EQ(beat.vVKT_ManualBeatType, VKTMANUALBEATTYPE_Crotchet);
    EXPECT_EQ(beat.AddedByListening, 1);
    EXPECT_EQ(listener_->beats, (std::vector<Posted>{{VKT_MANUALBEATADDED_DN, 10000, 1}}));
    EXPECT_EQ(Wnd::GetFocus(), dialog->VKTGetBeatButton());
    EXPECT_TRUE(doc_->Take().empty());

    // Tempo 240: locked, and the running time goes twice as fast.
    VKTTempoChildDialog* tempo = dialog->VKTGetTempoStrip();
    striptest::DragSlider(tempo->VKTGetSlider(), 240);
    striptest::Drain();
    EXPECT_EQ(doc_->Take().front(), (Posted{VKT_PLAYATANDLOCKTOTHISTEMPOUSPERQN_UP, 250000, 0}));
    EXPECT_TRUE(tempo->VKTIsLocked());
    int from = Shown(dialog);
    Tick(dialog, 100);
    EXPECT_EQ(Shown(dialog) - from, 200);

    // Revert: Lock cleared, the slider left where it is for the document's report of the file's
    // tempo, which the playing engine gives at once.
    from = Shown(dialog);
    QTest::mouseClick(tempo->GetDlgItem(kIdcTempoRevert)->GetWidget(), Qt::LeftButton);
    EXPECT_FALSE(tempo->VKTIsLocked());
    EXPECT_EQ(tempo->VKTGetSlider()->GetPos(), 240);
    striptest::Drain();
    EXPECT_EQ(doc_->Take(), (std::vector<Posted>{{VKT_REVERTTOFILETEMPO_UP, 0, 0}}));
    EXPECT_EQ(Shown(dialog), from);
    for (int i = 0; i < 20 && tempo->VKTGetSlider()->GetPos() != 120; ++i) {
        Tick(dialog, 1);
    }
    EXPECT_EQ(tempo->VKTGetSlider()->GetPos(), 120);

    // Relative tempo 50: the strip shows the document's report of it; half speed.
    VKTRelativeTempoChildDialog* relative = dialog->VKTGetRelativeTempoStrip();
    striptest::DragSlider(relative->VKTGetSlider(), 50);
    relative->VKTGetSlider()->SetPos(77);
    striptest::Drain();
    EXPECT_EQ(doc_->Take().front(), (Posted{VKT_RELATIVETEMPOSETTING_UP, 50, 0}));
    EXPECT_EQ(relative->VKTGetSlider()->GetPos(), 50);
    from = Shown(dialog);
    Tick(dialog, 100);
    EXPECT_EQ(Shown(dialog) - from, 50);

    // Transpose +5 reaches nothing: the notes go out unchanged.
    shell_.recording.Take();
    striptest::DragSlider(dialog->VKTGetTransposeStrip()->VKTGetSlider(), 5);
    striptest::Drain();
    EXPECT_TRUE(doc_->Take().empty());
    Tick(dialog, 200);
    int notes = 0;
    for (const RecordedMidiOut& m : shell_.recording.Take()) {
        if (m.kind == RecordedMidiOut::Kind::Short && (m.value & 0xF0) == 0x90) {
            EXPECT_EQ((m.value >> 8) & 0x7F, 60u);
            ++notes;
        }
    }
    EXPECT_GT(notes, 0);
    EXPECT_TRUE(doc_->VKT_IsDocumentBeingPlayedNow());

    // Dragging the running time stops playing and moves there, with a new stamp.
    const std::int32_t stampBefore = doc_->VKTGetPlayPositionInfo().Stamp;
    reports.received.clear();
    striptest::DragSlider(elapsed->VKTGetSlider(), 2000);
    striptest::Drain();
    auto posted = doc_->Take();
    ASSERT_GE(posted.size(), 2u);
    EXPECT_EQ(posted[0], (Posted{VKT_STOPPLAYING_UP, 0, 0}));
    EXPECT_EQ(posted[1].message, VKT_SETPLAYPOSITION_UP);
    EXPECT_EQ(posted[1].wParam, (WPARAM{2} << 30) | 2000);
    EXPECT_GT(posted[1].lParam, stampBefore);
    EXPECT_FALSE(doc_->VKT_IsDocumentBeingPlayedNow());
    EXPECT_EQ(reports.received, (std::vector<UINT>{VKT_STOPPINGPLAYING_DN}));
    EXPECT_FALSE(dialog->VKTGetPlayButton()->VKT_GetPressedState());
    EXPECT_EQ(Shown(dialog), 2000) << "the answer is shown";
    VKT_UpdatableObjectContainer<VKT_PlayPositionInfo> old;
    old.VKTUpdate({static_cast<std::int32_t>(posted.back().lParam - 1), 2, 5000, 500, 0});
    VKT_MessageRouter::VKT_PostToRegistered(VKT_SETPLAYPOSITION_DN, doc_, reinterpret_cast<WPARAM>(&old), 0);
    striptest::Drain();
    EXPECT_EQ(Shown(dialog), 2000) << "a broadcast stamped before the request";

    // The spinner at bar 3: stop, then bar 4.
    doc_->VKT_SetPlayPosition(VKT_PlayPositionSource_BarN, 3);
    striptest::Drain();
    doc_->posted.clear();
    elapsed->VKTGetSpinner()->Press(true);
    striptest::Drain();
    posted = doc_->Take();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0], (Posted{VKT_STOPPLAYING_UP, 0, 0}));
    EXPECT_EQ(posted[1].wParam, VKT_MakeSetPlayPositionWParam(VKT_PlayPositionSource_BarN, 4));
    EXPECT_EQ(Shown(dialog), 1200);

    // Back to start, and the skips of five seconds, stopped and playing.
    struct Skip {
        int at;
        int button;
        WPARAM sent;
        int after;
    } skips[] = {{1200, kIdcVeltrinoBackToStart, 0x80000000u, 0},
                 {300, kIdcVeltrinoSkipBackwards, 0xFFFFFC18u, 0},
                 {2500, kIdcVeltrinoSkipForwards, 1000, 3200}};
    for (const Skip& s : skips) {
        doc_->VKT_SetPlayPosition(VKT_PlayPositionSource_TimerTicks, s.at);
        striptest::Drain();
        doc_->posted.clear();
        Click(dialog->GetDlgItem(s.button));
        EXPECT_EQ(doc_->Take(), (std::vector<Posted>{{VKT_SKIPBYNTICKS_UP, s.sent, 0}})) << s.button;
        EXPECT_EQ(Shown(dialog), s.after) << s.button;
    }
    doc_->VKT_SetPlayPosition(VKT_PlayPositionSource_TimerTicks, 500);
    striptest::Drain();
    StartPlaying();
    Tick(dialog, 10);
    reports.received.clear();
    from = Shown(dialog);
    Click(dialog->GetDlgItem(kIdcVeltrinoSkipForwards));
    RunPostedUntilThenDrain([&] { return shell_.timers.Running() == 1; });
    EXPECT_EQ(reports.received, (std::vector<UINT>{VKT_STOPPINGPLAYING_DN, VKT_STARTINGTOPLAY_DN}));
    EXPECT_TRUE(dialog->VKTGetPlayButton()->VKT_GetPressedState());
    EXPECT_EQ(Shown(dialog), from + 1000);
    Tick(dialog, 10);
    EXPECT_GT(Shown(dialog), from + 1000) << "playing goes on";

    // The end of the piece releases the toggle (still at half speed).
    Tick(dialog, 4000);
    EXPECT_FALSE(doc_->VKT_IsDocumentBeingPlayedNow());
    EXPECT_FALSE(dialog->VKTGetPlayButton()->VKT_GetPressedState());
    doc_->VKT_SetMessagesCounter(nullptr);

    // A Beat tap while stopped does nothing: no beat, and it does not start playing.
    doc_->posted.clear();
    PressKey(dialog->VKTGetBeatButton());
    EXPECT_EQ(beats->GetNUsed(), 1);
    EXPECT_FALSE(doc_->VKT_IsDocumentBeingPlayedNow());
    EXPECT_TRUE(doc_->Take().empty());

    // "!": stop, and the main frame minimised.
    Click(dialog->GetDlgItem(kIdcVeltrinoStopAndMinimise));
    EXPECT_EQ(doc_->Take(), (std::vector<Posted>{{VKT_STOPPLAYING_UP, 0, 0}}));
    EXPECT_TRUE(shell_.main->IsIconic());

    // Closing the document destroys the dialog and empties the slot.
    const HWND hwnd = dialog->GetSafeHwnd();
    doc_->SetAutoDelete(false);
    doc_->OnCloseDocument();
    EXPECT_EQ(doc_->VKTGetVeltrinoDialog(), nullptr);
    EXPECT_EQ(Wnd::FromHandle(hwnd), nullptr);
    listener_.reset();
    delete doc_;
}

// The channel map forces the track's notes onto the chosen channel: at the start of playing the play
// engine asks the map, and a choice made while playing reaches the play thread from the next note,
// each note-off going where its note-on went.
TEST_F(PlayDialogThreads, TheChannelMapsChoiceReachesTheStartAndARunningPlay) {
    VKTVeltrinoDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    shell_.Command(32791);
    VKT_ChannelMap_Dialog* map = dialog->VKTGetChannelMapDialog();
    ASSERT_NE(map, nullptr);
    map->GetWidget()->setUpdatesEnabled(false);
    ASSERT_EQ(map->VKTGetNRows(), 1);
    Click(map->VKTGetRow(0)->GetDlgItem(kIdcChannelMapRowChannel0 + 5));
    EXPECT_EQ(map->VKTGetUsersChoiceOfFileChannelForDocTrack(map->VKTGetDocTrackOfRow(0)), 5);
    shell_.recording.Take();
    StartPlaying();
    Tick(dialog, 150);
    // Each note's channel as it went out: on, then off (a note-on of velocity 0 or a note-off).
    const auto channels = [&] {
        std::vector<int> on, off;
        for (const RecordedMidiOut& m : shell_.recording.Take()) {
            if (m.kind != RecordedMidiOut::Kind::Short) {
                continue;
            }
            const DWORD status = m.value & 0xF0;
            const bool noteOn = status == 0x90 && ((m.value >> 16) & 0x7F) != 0;
            const bool noteOff = status == 0x80 || (status == 0x90 && !noteOn);
            if (noteOn) {
                on.push_back(static_cast<int>(m.value & 0x0F));
            } else if (noteOff) {
                off.push_back(static_cast<int>(m.value & 0x0F));
            }
        }
        return std::make_pair(on, off);
    };
    auto [on, off] = channels();
    ASSERT_FALSE(on.empty());
    for (const int c : on) {
        EXPECT_EQ(c, 5) << "channel 6 from the first note";
    }
    for (const int c : off) {
        EXPECT_EQ(c, 5);
    }
    Click(map->VKTGetRow(0)->GetDlgItem(kIdcChannelMapRowChannel0 + 2));
    Tick(dialog, 150);
    auto [on2, off2] = channels();
    ASSERT_FALSE(on2.empty());
    for (const int c : on2) {
        EXPECT_EQ(c, 2) << "the running play follows the new choice";
    }
    ASSERT_FALSE(off2.empty());
    EXPECT_EQ(off2.front(), 5) << "the note sounding then stops where it started";
    doc_->VKT_PostMessage(VKT_STOPPLAYING_UP, 0, 0);
    striptest::Drain();
}
