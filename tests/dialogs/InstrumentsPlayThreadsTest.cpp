// The instruments dialog and the instrument patches window while a piece plays through the whole
// engine: the recording back-end, the manual timer fired by the test, the play thread and the GUI
// queue drained after each tick. The program changes the user's choices send, the file's own that
// a lock keeps back, and the patch record the device layer feeds.
#include "StripTestSupport.h"

#include "app/VKTVeltrinoApp.h"
#include "dialogs/VKTChannelsDialog.h"
#include "dialogs/VKTInstrumentPickerPlusSpinnerChildDialog.h"
#include "dialogs/VKTInstrumentPickerPlusSpinnerPlusLockRevertChildDialog.h"
#include "dialogs/VKT_InstrumentPatches_CButton.h"
#include "dialogs/VKT_InstrumentPatches_Dialog.h"
#include "dialogs/VKT_InstrumentsForChannels.h"
#include "document/VKT_MessagesCounter.h"
#include "foundation/VKTMessageNumbers.h"
#include "resources/VKTDialogIds.h"
#include "resources/VKTDialogTemplates.h"

#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/drawing/SystemMetrics.h"
#include "platform/framework/Menu.h"
#include "platform/messages/TestMultimediaTimer.h"
#include "platform/sound/TestMidiOut.h"
#include "platform/windows/Button.h"
#include "platform/windows/WindowStyles.h"
#include "playback/MidiInOut.h"

#include <QAbstractButton>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

using namespace plat;
using striptest::Posted;
using striptest::RunPostedUntilThenDrain;

namespace {

// Fixture I: division 480, 4/4; track 0 the conductor; track 1 with program 40 and channel volume
// 100 at 0, crotchets, program 41 at bar 3; track 2 on channel 2 with program 42 and notes; track
// 3 "Drums & Bass" on channel 10; track 4 a name only. Track 1 plays on `channelOfOne` (from 0).
vkt_test::Bytes FixtureI(int channelOfOne = 0) {
    vkt_test::SmfBuilder smf(1, 480);
    vkt_test::TrackBuilder conductor;
    conductor.TimeSignature(0, 4, 2).Tempo(0, 500000).EndOfTrack(4 * 1920);
    smf.Track(conductor);
    vkt_test::TrackBuilder one;
    one.TrackName(0, "One").Event(0, {0xC0 | channelOfOne, 40}).Event(0, {0xB0 | channelOfOne, 7, 100});
    for (int beat = 0; beat < 16; ++beat) {
        if (beat == 8) {
            one.Event(0, {0xC0 | channelOfOne, 41});
        }
        one.NoteOn(0, channelOfOne, 60, 90).NoteOff(480, channelOfOne, 60);
    }
    smf.Track(one.EndOfTrack(0));
    vkt_test::TrackBuilder two;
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
    vkt_test::TrackBuilder named;
    smf.Track(named.TrackName(0, "Name only").EndOfTrack(0));
    return smf.Build();
}

// The timer ticks of a bar of fixture I: 2 s at 5 ms a tick.
constexpr int kTicksPerBar = 400;

// The messages the dialog sends or posts to the document.
class AskedMessages : public VKT_MessagesCounter {
public:
    void VKT_MessagesSent(int) override {}
    void VKT_MessageSent(UINT message) override { sent.push_back(message); }
    void VKT_MessageReceived(UINT) override {}
    std::vector<UINT> sent;
};

[[maybe_unused]] QRgb Qrgb(COLORREF c) {
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

class InstrumentsPlayThreads : public ::testing::Test {
protected:
    void SetUp() override {
        VKT_MidiInOut::init(NullHWND);
        VKT_MidiInOut::SelectSingleMidiOutDevice(1);
        VKTRegisterDialogTemplates();
        // The device layer reports each program it sends to the application, as start-up arranges.
        VKTVeltrinoApp::VKTSetMidiInOutAppServices();
        VKT_InstrumentsForChannels::VKT_TheRecord().VKT_Clear();
    }
    void TearDown() override {
        if (doc_ && doc_->VKT_IsDocumentBeingPlayedNow()) {
            doc_->VKT_StopPlaying(false);
        }
        delete dialog_;
        VKT_InstrumentPatches_Dialog::VKT_DestroyTheWindow();
        striptest::Drain();
        VKT_MidiInOut::SetAppServices(VKT_MidiInOutAppServices{});
        VKT_MidiInOut::VKTExitMidiOutDevices();
        VKT_InstrumentsForChannels::VKT_TheRecord().VKT_Clear();
    }
    void OpenDoc(const vkt_test::Bytes& bytes) {
        doc_ = std::make_unique<striptest::RecordingDoc>();
        doc_->SetAutoDelete(false);
        ASSERT_TRUE(doc_->OnOpenDocument(env_.Write("I.MID", bytes)));
        doc_->SetTitle("I.MID");
        listener_ = std::make_unique<striptest::TickListener>(doc_.get());
        striptest::Drain();
        doc_->posted.clear();
    }
    void StartPlaying() {
        ASSERT_TRUE(doc_->VKT_StartPlaying());
        RunPostedUntilThenDrain([&] { return timers_.Running() == 1; });
    }
    // n timer ticks, each followed by the play thread's reports and the GUI queue drained.
    void Tick(int n) {
        for (int i = 0; i < n && doc_->VKT_IsDocumentBeingPlayedNow(); ++i) {
            const int before = listener_->ticks;
            timers_.Fire(1);
            RunPostedUntilThenDrain(
                [&] { return listener_->ticks > before || !doc_->VKT_IsDocumentBeingPlayedNow(); });
        }
    }
    // The program changes sent since the last call, as (channel, program).
    std::vector<std::pair<int, int>> ProgramsSent() {
        std::vector<std::pair<int, int>> out;
        for (const RecordedMidiOut& m : recording_.Take()) {
            if (m.kind == RecordedMidiOut::Kind::Short && (m.value & 0xF0) == 0xC0) {
                out.emplace_back(static_cast<int>(m.value & 0x0F), static_cast<int>((m.value >> 8) & 0x7F));
            }
        }
        return out;
    }
    VKTChannelsDialog* OpenInstruments() {
        dialog_ = new VKTChannelsDialog(&slot_, doc_.get(), doc_->GetTitle(), zeros_, nullptr);
        striptest::Drain();
        return dialog_;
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
    VKT_InstrumentPicker* PickerOf(int channel) {
        return dialog_->VKTGetRow(channel)->VKTGetPickerPlusSpinner()->VKTGetPicker();
    }
    bool LockBox(int channel) {
        return static_cast<Button*>(dialog_->VKTGetRow(channel)->GetDlgItem(kIdcChannelRowLock))
                   ->GetCheck() != 0;
    }

    plat::TestProfileFolder profile_;
    plat::ScriptedMessageBoxes boxes_;
    plat::RecordingMidiOut recording_;
    plat::ManualMultimediaTimers timers_;
    vkt_test::DocumentEnvironment env_;
    std::unique_ptr<striptest::RecordingDoc> doc_;
    std::unique_ptr<striptest::TickListener> listener_;
    VKT_GenericModelessDialog* slot_ = nullptr;
    VKTChannelsDialog* dialog_ = nullptr;
    int zeros_[16] = {};
};

} // namespace

TEST_F(InstrumentsPlayThreads, ThePatchesWindowShowsTheProgramAPlaySentOnItsChannel) {
    OpenDoc(FixtureI(3));
    VKT_InstrumentPatches_Dialog::VKT_Open();
    striptest::Drain();
    VKT_InstrumentPatches_Dialog* patches = VKT_InstrumentPatches_Dialog::VKT_GetTheWindow();
    ASSERT_NE(patches, nullptr);
    StartPlaying();
    Tick(10);
    const std::vector<std::pair<int, int>> sent = ProgramsSent();
    EXPECT_NE(std::find(sent.begin(), sent.end(), std::make_pair(3, 40)), sent.end());

    EXPECT_EQ(VKT_InstrumentsForChannels::VKT_TheRecord().VKT_GetInstrumentN(3), 40);
    EXPECT_EQ(VKT_InstrumentsForChannels::VKT_TheRecord().VKT_GetInstrumentN(1), 42);
    EXPECT_EQ(patches->VKT_GetPicker(3)->GetVKTInstrumentN(), 40);
    EXPECT_EQ(patches->VKT_GetPicker(3)->VKTGetPicker()->VKT_ObjectText(40), "Violin");
    EXPECT_EQ(patches->VKT_GetPicker(2)->GetVKTInstrumentN(), 0) << "a channel the piece left alone";
#if !defined(__SANITIZE_THREAD__)
    // The grid as painted: channel 3's cell of program 40 yellow, its band's program 0 no longer.
    // (Not under ThreadSanitizer: Qt paints and converts the picture on its thread pool, and
    // Debian's Qt is not instrumented, so its own hand-over between those threads reads as a race.)
    const QImage grid =
        patches->VKT_GetGrid()->GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    auto colour = [&](int channel, int program) {
        const Rect cell = patches->VKT_GetGrid()->VKT_GetCellRect(channel, program);
        return grid.pixel((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    };
    EXPECT_EQ(colour(3, 40), qRgb(255, 255, 0));
    EXPECT_EQ(colour(3, 0), Qrgb(GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(colour(2, 0), qRgb(255, 255, 0));
#endif
}

TEST_F(InstrumentsPlayThreads, TheInstrumentsDialogInPlayLocksRevertsAndOverrides) {
    OpenDoc(FixtureI());
    StartPlaying();
    Tick(kTicksPerBar + 10); // into bar 2
    ASSERT_TRUE(doc_->VKT_IsDocumentBeingPlayedNow());
    ProgramsSent();
    doc_->posted.clear();

    // Opened in play: it asks the document for its channels' state and volumes, and shows the
    // programs and volumes so far.
    AskedMessages asked;
    doc_->VKT_SetMessagesCounter(&asked);
    OpenInstruments();
    doc_->VKT_SetMessagesCounter(nullptr);
    EXPECT_EQ(asked.sent,
              (std::vector<UINT>{VKT_CHANNELSCONTROLLER_GETNOW_UP, VKT_CHANNELVOLUMES_GETNOW_UP}));
    ASSERT_EQ(dialog_->VKTGetNRows(), 3);
    EXPECT_EQ(PickerOf(0)->GetVKTInstrumentN(), 40);
    EXPECT_EQ(PickerOf(1)->GetVKTInstrumentN(), 42);
    EXPECT_EQ(PickerOf(9)->GetVKTInstrumentN(), 0);
    EXPECT_EQ(dialog_->VKTGetRow(0)->VKTGetVolumeInFile()->GetPos(), 100);
    EXPECT_EQ(dialog_->VKTGetRow(0)->VKTGetVolumeSentOut()->GetPos(), 100);
    EXPECT_EQ(dialog_->VKTGetRow(1)->VKTGetVolumeSentOut()->GetPos(), 96);
    EXPECT_NE(dialog_->VKTGetRow(1)->VKTGetVolumeInFile()->GetStyle() & TBS_NOTHUMB, 0u);

    // Row "1" to 50: locked, asked for, sent once.
    Choose(PickerOf(0), 50);
    Tick(5);
    EXPECT_TRUE(LockBox(0));
    EXPECT_EQ(doc_->Take(), (std::vector<Posted>{{VKT_CHANNELUSERCHOOSESINSTRUMENTN_UP, 0, 50}}));
    EXPECT_EQ(ProgramsSent(), (std::vector<std::pair<int, int>>{{0, 50}}));

    // The file's program 41 at bar 3 is kept back by the lock.
    Tick(kTicksPerBar);
    ASSERT_GE(doc_->VKTGetPlayPositionInfo().BarN, 3);
    EXPECT_TRUE(ProgramsSent().empty());
    EXPECT_EQ(PickerOf(0)->GetVKTInstrumentN(), 50);
    EXPECT_EQ(dialog_->VKTGetRow(0)->VKTGetFileInstrumentN(), 41);

    // Revert: the file's program now, Viola, goes out.
    Click(dialog_->VKTGetRow(0), kIdcChannelRowRevert);
    Tick(5);
    EXPECT_EQ(doc_->Take(), (std::vector<Posted>{{VKT_CHANNELINSTRUMENTREVERTED_UP, 0, 0}}));
    EXPECT_EQ(PickerOf(0)->GetVKTInstrumentN(), 41);
    EXPECT_EQ(PickerOf(0)->VKT_ObjectText(41), "Viola");
    EXPECT_EQ(ProgramsSent(), (std::vector<std::pair<int, int>>{{0, 41}}));

    // The all-channels strip alone sends nothing; Override sends its program on all 16 channels.
    Choose(dialog_->VKTGetAllChannelsStrip()->VKTGetPicker(), 19);
    Tick(5);
    EXPECT_EQ(doc_->Take(), (std::vector<Posted>{{VKT_CHANNELUSERCHOOSESINSTRUMENTN_UP, 16, 19}}));
    EXPECT_TRUE(ProgramsSent().empty());
    Click(dialog_, kIdcChannelsOverride);
    Tick(5);
    EXPECT_EQ(doc_->Take(), (std::vector<Posted>{{VKT_OVERRIDEALLINSTRUMENTSSETTING_UP, 1, 0}}));
    for (const int channel : {0, 1, 9}) {
        EXPECT_TRUE(PickerOf(channel)->Get_VKTGrey()) << channel;
    }
    EXPECT_FALSE(dialog_->VKTGetAllChannelsStrip()->VKTGetPicker()->Get_VKTGrey());
    std::vector<std::pair<int, int>> all;
    for (int channel = 0; channel < 16; ++channel) {
        all.emplace_back(channel, 19);
    }
    std::vector<std::pair<int, int>> sent = ProgramsSent();
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, all);

    // Override off: each channel its own program again.
    Click(dialog_, kIdcChannelsOverride);
    Tick(5);
    EXPECT_EQ(doc_->Take(), (std::vector<Posted>{{VKT_OVERRIDEALLINSTRUMENTSSETTING_UP, 0, 0}}));
    EXPECT_FALSE(PickerOf(0)->Get_VKTGrey());
    sent = ProgramsSent();
    std::sort(sent.begin(), sent.end());
    ASSERT_EQ(sent.size(), 16u);
    EXPECT_EQ(sent[0], std::make_pair(0, 41));
    EXPECT_EQ(sent[1], std::make_pair(1, 42));

    Click(dialog_, kIdcChannelsLockAll);
    EXPECT_EQ(doc_->Take(), (std::vector<Posted>{{VKT_LOCKUNLOCKALLINSTRUMENTS_UP, 1, 0}}));
    EXPECT_TRUE(LockBox(0) && LockBox(1) && LockBox(9));
    Click(dialog_, kIdcChannelsRevertAll);
    EXPECT_EQ(doc_->Take(), (std::vector<Posted>{{VKT_REVERTALLINSTRUMENTS_UP, 0, 0}}));
    Tick(5);
    EXPECT_TRUE(doc_->VKT_IsDocumentBeingPlayedNow());
    EXPECT_TRUE(boxes_.Boxes().empty());
}
