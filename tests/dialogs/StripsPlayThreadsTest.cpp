// The play strips while the piece plays through the whole engine: the recording back-end, the
// manual timer fired by the test, the play thread and the GUI queue drained after each tick.
#include "StripTestSupport.h"

#include "dialogs/VKTElapsedTimeChildDialog.h"
#include "dialogs/VKTRelativeTempoChildDialog.h"
#include "dialogs/VKTTempoChildDialog.h"
#include "dialogs/VKTTransposeChildDialog.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_MessageRouter.h"
#include "resources/VKTDialogIds.h"
#include "resources/VKTDialogTemplates.h"

#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/messages/Messages.h"
#include "platform/messages/TestMultimediaTimer.h"
#include "platform/sound/TestMidiOut.h"
#include "playback/MidiInOut.h"
#include "playback/TimerCallback.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace plat;
using striptest::Posted;

using striptest::RunPostedUntilThenDrain;
using striptest::TickListener;

namespace {

// Runs the four play strips against a document that really plays, with timer ticks fired by hand
// and MIDI output recorded. SetUp opens the piece, registers a tick listener and stacks the strips
// in one host. Tick() fires the timer, waits until the play thread has reported back, drains the
// queues and checks that the running time strip agrees with the document. The test drags the
// sliders as a user would and compares the posted requests and the distance played.
class StripsPlayThreads : public ::testing::Test {
protected:
    void SetUp() override {
        VKT_MidiInOut::init(NullHWND);
        VKT_MidiInOut::SelectSingleMidiOutDevice(1);
        VKTRegisterDialogTemplates();
        doc_ = striptest::OpenPieceP(env_);
        ASSERT_NE(doc_, nullptr);
        listener_ = std::make_unique<TickListener>(doc_.get());
        relative_ = std::make_unique<VKTRelativeTempoChildDialog>(doc_.get());
        tempo_ = std::make_unique<VKTTempoChildDialog>(doc_.get());
        elapsed_ = std::make_unique<VKTElapsedTimeChildDialog>(doc_.get());
        int n = 1;
        int top = 0;
        for (VKTGenericChildDialog* strip : std::initializer_list<VKTGenericChildDialog*>{
                 transpose_.get(), relative_.get(), tempo_.get(), elapsed_.get()}) {
            // The strips are 40 pixels high and start 50 apart, at 0, 50, 100 and 150, with ids
            // from 1 to 4.
            const Rect at{0, top, 420, top + 40};
            strip->VKTCreateGenericChildDialog(&host_, &at, n++, nullptr);
            top += 50;
        }
        striptest::Drain();
        // Whatever the creation of the strips posted is dropped, so the test starts from an empty
        // record.
        doc_->posted.clear();
    }
    void TearDown() override {
        // TearDown also runs after SetUp has failed, when the document may be null. Playing is
        // stopped before the output devices are closed.
        if (doc_ && doc_->VKT_IsDocumentBeingPlayedNow()) {
            doc_->VKT_StopPlaying(false);
        }
        VKT_MidiInOut::VKTExitMidiOutDevices();
    }
    // One timer tick, then the play thread and the GUI queue drained.
    void Tick(int n = 1) {
        for (int i = 0; i < n && doc_->VKT_IsDocumentBeingPlayedNow(); ++i) {
            // Read before the timer fires, so a report that arrives at once is still counted as
            // new.
            const int before = listener_->ticks;
            timers_.Fire(1);
            RunPostedUntilThenDrain(
                [&] { return listener_->ticks > before || !doc_->VKT_IsDocumentBeingPlayedNow(); });
            // The wait also ends when playing stops, since no further report would come then. A
            // failed ASSERT below leaves Tick() only; the test that called it carries on.
            const VKT_PlayPositionInfo& p = doc_->VKTGetPlayPositionInfo();
            ASSERT_EQ(elapsed_->VKTGetSlider()->GetPos(), p.TimerTicksFromStart);
            ASSERT_EQ(elapsed_->GetDlgItem(kIdcElapsedTimeBarEdit)->GetWindowText(),
                      plat::StringPrintf("%d", p.BarN));
        }
    }
    int Shown() { return elapsed_->VKTGetSlider()->GetPos(); }

    // The order of these members matters, because they are destroyed from the last to the first:
    // the strips, the host and the listener go before the document they work with, and the timers,
    // the recorder and the profile outlast the document.
    plat::TestProfileFolder profile_;
    plat::ScriptedMessageBoxes boxes_;
    plat::RecordingMidiOut recording_;
    plat::ManualMultimediaTimers timers_;
    vkt_test::DocumentEnvironment env_;
    std::unique_ptr<striptest::RecordingDoc> doc_;
    std::unique_ptr<TickListener> listener_;
    striptest::RecordingHost host_{300, 220};
    std::unique_ptr<VKTTransposeChildDialog> transpose_ = std::make_unique<VKTTransposeChildDialog>();
    std::unique_ptr<VKTRelativeTempoChildDialog> relative_;
    std::unique_ptr<VKTTempoChildDialog> tempo_;
    std::unique_ptr<VKTElapsedTimeChildDialog> elapsed_;
};

} // namespace

TEST_F(StripsPlayThreads, TheStripsFollowThePlayAndSetTempoRelativeTempoAndPosition) {
    ASSERT_TRUE(doc_->VKT_StartPlaying());
    // Tick() fires the timer by hand, so the test waits until the play has set one running.
    RunPostedUntilThenDrain([&] { return timers_.Running() == 1; });
    Tick(400);
    EXPECT_EQ(Shown(), 400);
    // A tick is 10 dt and a 4/4 bar 4000 dt, so 400 ticks reach the start of bar 2; 1000 ticks are
    // two and a half bars in, which is bar 3.
    EXPECT_EQ(elapsed_->GetDlgItem(kIdcElapsedTimeBarEdit)->GetWindowText(), "2");
    Tick(600);
    EXPECT_EQ(Shown(), 1000);
    EXPECT_EQ(elapsed_->GetDlgItem(kIdcElapsedTimeBarEdit)->GetWindowText(), "3");
    EXPECT_TRUE(doc_->Take().empty()) << "the strips' own updates post nothing";
    EXPECT_TRUE(doc_->VKT_IsDocumentBeingPlayedNow());

    // Tempo 240: twice the file's speed, locked.
    striptest::DragSlider(tempo_->VKTGetSlider(), 240);
    striptest::Drain();
    // 60000000 / 240 = 250000 microseconds per crotchet.
    EXPECT_EQ(doc_->Take().front(), (Posted{VKT_PLAYATANDLOCKTOTHISTEMPOUSPERQN_UP, 250000, 0}));
    EXPECT_TRUE(tempo_->VKTIsLocked());
    int from = Shown();
    Tick(100);
    // The position counts ticks at the file's tempo. At double speed each timer tick covers 20 dt
    // instead of 10, so 100 ticks move it by 200.
    EXPECT_EQ(Shown() - from, 200);

    // Revert: the file's tempo again, the slider where it was.
    tempo_->VKTRevert();
    striptest::Drain();
    EXPECT_EQ(doc_->Take(), (std::vector<Posted>{{VKT_REVERTTOFILETEMPO_UP, 0, 0}}));
    EXPECT_FALSE(tempo_->VKTIsLocked());
    // Reverting changes the tempo that is played, not the slider.
    EXPECT_EQ(tempo_->VKTGetSlider()->GetPos(), 240);

    // Relative tempo 50: half speed.
    striptest::DragSlider(relative_->VKTGetSlider(), 50);
    striptest::Drain();
    EXPECT_EQ(doc_->Take().front(), (Posted{VKT_RELATIVETEMPOSETTING_UP, 50, 0}));
    from = Shown();
    Tick(100);
    // 50 is half of the file's own speed, which also shows that the revert worked: half of tempo
    // 240 would have given 100.
    EXPECT_EQ(Shown() - from, 50);

    // Transpose +5 reaches only its parent: the notes go out unchanged.
    striptest::DragSlider(transpose_->VKTGetSlider(), 5);
    striptest::Drain();
    EXPECT_TRUE(doc_->Take().empty());
    // The relative tempo of 50 still holds, so 200 ticks move the position by 100, or 1000 dt: one
    // crotchet, with one new note in it.
    Tick(200);
    int notes = 0;
    for (const RecordedMidiOut& m : recording_.Take()) {
        // The upper four bits of the status byte mark a note-on for any channel, and the next byte
        // is the key. This is the first Take(), so it covers the play from its start.
        if (m.kind == RecordedMidiOut::Kind::Short && (m.value & 0xF0) == 0x90) {
            EXPECT_EQ((m.value >> 8) & 0x7F, 60u);
            ++notes;
        }
    }
    EXPECT_GT(notes, 0);
    EXPECT_TRUE(doc_->VKT_IsDocumentBeingPlayedNow());

    // Dragging the running time stops playing and moves the position; playing does not resume.
    striptest::DragSlider(elapsed_->VKTGetSlider(), 2000);
    striptest::Drain();
    const auto posted = doc_->Take();
    ASSERT_EQ(posted.size(), 4u);
    EXPECT_EQ(posted[0], (Posted{VKT_STOPPLAYING_UP, 0, 0}));
    EXPECT_EQ(posted[1].message, VKT_SETPLAYPOSITION_UP);
    // The 2 is made a WPARAM before the shift, because 2 << 30 does not fit in an int. The lower
    // bits hold the new position in ticks.
    EXPECT_EQ(posted[1].wParam, (WPARAM{2} << 30) | 2000);
    EXPECT_FALSE(doc_->VKT_IsDocumentBeingPlayedNow());
    EXPECT_EQ(Shown(), 2000);
    EXPECT_EQ(doc_->VKTGetPlayPositionInfo().TimerTicksFromStart, 2000);
    // 2000 ticks are 20000 dt, exactly five bars, so bar 6 begins there.
    EXPECT_EQ(elapsed_->GetDlgItem(kIdcElapsedTimeBarEdit)->GetWindowText(), "6");
}
