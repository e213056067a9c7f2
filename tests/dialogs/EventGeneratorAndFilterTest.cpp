// The event generator and the event filter, offscreen in the program's frames with two recording
// devices: what OK sends and shows, the labels of each kind, the range boxes, the devices held
// open by the windows; the filter's one window and the records it posts to the application.
#include "dialogs/VKT_FilterMidiEventsDialog.h"
#include "dialogs/VKT_MidiEventDialog.h"
#include "resources/VKTDialogIds_Diagnostics.h"
#include "resources/VKTDialogTemplates.h"
#include "support/CaseNames.h"
#include "support/Screenshots.h"
#include "support/program/FrameTestShell.h"

#include "platform/messages/Messages.h"
#include "platform/windows/Button.h"
#include "playback/MidiInOut.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

using namespace plat;

namespace {

using Flags = std::array<bool, VKT_AllowedMidiEvents::NFlags>;

// Drives the event generator and the event filter through the program's commands and simulated
// mouse clicks, then compares the outcome with what the devices recorded, which boxes came up and
// which flags the application holds. The usual path is to open a window by command, change its
// controls, empty the recording, click, and read back. The filter hands its changes over as posted
// messages, so the clicking helper also pumps the queue before a test looks; tests that need a
// message still under way click without that helper. In the fixture, one shell with application,
// devices and boxes serves all steps and outlives the windows.
Flags FlagsOf(const VKT_AllowedMidiEvents& events) {
    Flags flags{};
    for (int i = 0; i < VKT_AllowedMidiEvents::NFlags; ++i) {
        flags[i] = events.IsAllowed(i);
    }
    return flags;
}

// Passes repeat until one handles nothing, because handling a posted message can post another; a
// single pass could leave the later ones to disturb the next step of a test.
void Drain() {
    guitest::RunFor(0);
    while (ProcessPostedMessages() != 0) {
    }
}

// The assertion leaves this helper only, not the calling test, so a test goes on after a missing
// control with the failure recorded. The drain at the end means that whatever the click posted has
// been handled when the helper returns.
void Click(Wnd* control) {
    ASSERT_NE(control, nullptr);
    QTest::mouseClick(control->GetWidget(), Qt::LeftButton);
    Drain();
}

class Diagnostics : public ::testing::Test {
protected:
    // The device selection is static and so carries over between tests; it is cleared before the
    // two devices are chosen. The selection numbers them 1 and 2, while the recording knows the
    // same two as 0 and 1.
    void SetUp() override {
        VKTRegisterDialogTemplates();
        VKT_MidiInOut::DeselectAllMidiOutDevices();
        VKT_MidiInOut::SetMidiOutDeviceSelectedForUse(1, true);
        VKT_MidiInOut::SetMidiOutDeviceSelectedForUse(2, true);
    }
    // Runs while the shell still exists, so the windows close with their application and devices
    // in place, and the drain handles what closing them posted.
    void TearDown() override {
        VKT_MidiEventDialog::VKT_DestroyAll();
        VKT_FilterMidiEventsDialog::VKT_DestroyTheWindow();
        Drain();
    }
    // The new window takes the next free index: with one generator open, before is 1 and the
    // second is found at index 1. The count is checked without stopping, as a method that returns
    // a value cannot use the fatal assertions, so callers test the pointer themselves.
    VKT_MidiEventDialog* OpenGenerator() {
        const int before = VKT_MidiEventDialog::VKT_GetNWindows();
        shell_.Command(32816);
        Drain();
        EXPECT_EQ(VKT_MidiEventDialog::VKT_GetNWindows(), before + 1);
        return VKT_MidiEventDialog::VKT_GetWindow(before);
    }
    // Taking the recording also empties it, so a second call sees only what was sent since the
    // first. Entries of other kinds are dropped here and cannot be checked afterwards.
    std::vector<RecordedMidiOut> Shorts() {
        std::vector<RecordedMidiOut> shorts;
        for (const RecordedMidiOut& m : shell_.recording.Take()) {
            if (m.kind == RecordedMidiOut::Kind::Short) {
                shorts.push_back(m);
            }
        }
        return shorts;
    }

    // A member of the fixture, so it is built before SetUp and destroyed after TearDown, afresh
    // for each test. The order of the names gives the recorded device numbers: the synth is 0, the
    // port 1.
    frametest::Shell shell_{{{"Recording Synth"}, {"Recording Port"}}};
};

TEST_F(Diagnostics, AFreshGeneratorSendsNoteOnChannelOneToBothDevicesAndShowsIt) {
    VKT_MidiEventDialog* generator = OpenGenerator();
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->GetWindowText(), "Veltrino - Generate MIDI events");
    EXPECT_EQ(generator->GetDlgItem(kIdcMidiEventChannel)->GetWindowText(), "1");
    EXPECT_EQ(generator->GetDlgItem(kIdcMidiEventData1)->GetWindowText(), "64");
    EXPECT_EQ(generator->GetDlgItem(kIdcMidiEventData2)->GetWindowText(), "64");
    EXPECT_EQ(generator->GetCheckedRadioButton(kIdcMidiEventNoteOff, kIdcMidiEventSysexEvent),
              kIdcMidiEventNoteOn);
    // The result is thrown away on purpose: this empties the recording, so that what follows
    // counts only the messages of the click.
    shell_.recording.Take();
    Click(generator->GetDlgItem(IDOK));
    // The message is packed from the low byte up: status 0x90 for note on with channel 1 as 0,
    // then note 64 as 0x40, then velocity 64 as 0x40, which makes 0x00404090.
    EXPECT_EQ(Shorts(), (std::vector<RecordedMidiOut>{RecordedMidiOut::Short(0, 0x00404090),
                                                      RecordedMidiOut::Short(1, 0x00404090)}));
    EXPECT_EQ(generator->GetDlgItem(kIdcMidiEventResult)->GetWindowText(),
              VKT_MidiInOut::VKT_DescribeMidiShortMsg(0x00404090));
    EXPECT_TRUE(IsWindow(generator->GetSafeHwnd())) << "the window stays open";
}

TEST_F(Diagnostics, ProgramChangeOnChannelTenWithProgramFiveSendsC905AndTheHiddenValue) {
    VKT_MidiEventDialog* generator = OpenGenerator();
    ASSERT_NE(generator, nullptr);
    Click(generator->GetDlgItem(kIdcMidiEventProgramChange));
    generator->GetDlgItem(kIdcMidiEventChannel)->SetWindowText("10");
    generator->GetDlgItem(kIdcMidiEventData1)->SetWindowText("5");
    shell_.recording.Take();
    Click(generator->GetDlgItem(IDOK));
    // Channel 10 goes out as 9, so the status byte is 0xC0 + 9 = 0xC9, and program 5 follows it.
    // The third byte is still 0x40, the 64 that the second edit has held since opening, although
    // program change hides that edit.
    EXPECT_EQ(Shorts(), (std::vector<RecordedMidiOut>{RecordedMidiOut::Short(0, 0x004005C9),
                                                      RecordedMidiOut::Short(1, 0x004005C9)}));
    // The control values keep the status without its channel and the channel as the user counts
    // it, from 1; the two are joined only in the message sent.
    EXPECT_EQ(generator->VKT_GetControlValues().StatusByte, 0xC0);
    EXPECT_EQ(generator->VKT_GetControlValues().ChannelN, 10);
}

// One kind of event: its radio button and the two labels expected. A label without text also
// stands for its edit and spin button being hidden.
struct LabelCase {
    const char* name;
    int radio;
    const char* first;
    const char* second;
};

class GeneratorLabels : public Diagnostics, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(GeneratorLabels, EachKindShowsItsLabelsAndOnlyTheEditsItUses) {
    const LabelCase& c = GetParam();
    VKT_MidiEventDialog* generator = OpenGenerator();
    ASSERT_NE(generator, nullptr);
    Click(generator->GetDlgItem(c.radio));
    EXPECT_EQ(generator->GetDlgItem(kIdcMidiEventData1Label)->GetWindowText(), c.first);
    EXPECT_EQ(generator->GetDlgItem(kIdcMidiEventData2Label)->GetWindowText(), c.second);
    // The comparison goes through std::string because the fields are plain character pointers, and
    // comparing those directly would compare addresses.
    const bool firstShown = std::string(c.first) != "";
    const bool secondShown = std::string(c.second) != "";
    EXPECT_EQ(generator->GetDlgItem(kIdcMidiEventData1)->IsWindowVisible(), firstShown);
    EXPECT_EQ(generator->GetDlgItem(kIdcMidiEventData1Spin)->IsWindowVisible(), firstShown);
    EXPECT_EQ(generator->GetDlgItem(kIdcMidiEventData2)->IsWindowVisible(), secondShown);
    EXPECT_EQ(generator->GetDlgItem(kIdcMidiEventData2Spin)->IsWindowVisible(), secondShown);
    EXPECT_TRUE(generator->GetDlgItem(kIdcMidiEventChannel)->IsWindowVisible());
    // The status follows from the button's place after note off: program change is the fourth
    // after it, giving 0x80 + 0x40 = 0xC0. The radio ids therefore have to stay consecutive and in
    // the order of the status bytes.
    EXPECT_EQ(VKT_MidiEventDialog::VKT_ButtonId2StatusByte(c.radio),
              0x80 + 0x10 * (c.radio - kIdcMidiEventNoteOff));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, GeneratorLabels,
    ::testing::Values(
        LabelCase{"note_off", kIdcMidiEventNoteOff, "Note (0-127)", "Velocity (0-127)"},
        LabelCase{"note_on", kIdcMidiEventNoteOn, "Note (0-127)", "Velocity (0-127)"},
        LabelCase{"key_aftertouch", kIdcMidiEventKeyAftertouch, "Note (0-127)", "Pressure (0-127)"},
        LabelCase{"control_change", kIdcMidiEventControlChange, "Controller (0-127)", "Value (0-127)"},
        LabelCase{"program_change", kIdcMidiEventProgramChange, "Program (0-127)", ""},
        LabelCase{"channel_aftertouch", kIdcMidiEventChannelAftertouch, "Pressure (0-127)", ""},
        LabelCase{"pitch_bend", kIdcMidiEventPitchBend, "LSB (0-127)", "MSB (0-127)"},
        LabelCase{"sysex_event", kIdcMidiEventSysexEvent, "", ""}),
    vkt_test::NameByField(&LabelCase::name));

// One edit with a text it must refuse, and the words of the box expected. The other two edits keep
// their valid starting values, so only the edit named here can cause the box.
struct RangeCase {
    const char* name;
    int edit;
    const char* text;
    const char* box;
};

class GeneratorRanges : public Diagnostics, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(GeneratorRanges, AValueOutOfRangeGivesTheBoxAndSendsNothing) {
    const RangeCase& c = GetParam();
    VKT_MidiEventDialog* generator = OpenGenerator();
    ASSERT_NE(generator, nullptr);
    // Setting the text directly puts the value in without any key filter of the edit, so the check
    // made on OK is what the test meets.
    generator->GetDlgItem(c.edit)->SetWindowText(c.text);
    shell_.recording.Take();
    shell_.boxes.Clear();
    Click(generator->GetDlgItem(IDOK));
    EXPECT_TRUE(Shorts().empty());
    // Fatal, because the next line reads the first box and there must be one.
    ASSERT_EQ(shell_.boxes.Count(), 1u);
    EXPECT_EQ(shell_.boxes.Boxes()[0].text, c.box);
    EXPECT_EQ(generator->GetDlgItem(kIdcMidiEventResult)->GetWindowText(), "");
}

// The values lie just outside the limits: 0 and 17 around the channels 1 to 16, and 128 above the
// highest data byte of 127.
INSTANTIATE_TEST_SUITE_P(
    Values, GeneratorRanges,
    ::testing::Values(
        RangeCase{"channel_17", kIdcMidiEventChannel, "17", "Please enter an integer between 1 and 16."},
        RangeCase{"channel_0", kIdcMidiEventChannel, "0", "Please enter an integer between 1 and 16."},
        RangeCase{"first_128", kIdcMidiEventData1, "128", "Please enter an integer between 0 and 127."},
        RangeCase{"second_128", kIdcMidiEventData2, "128", "Please enter an integer between 0 and 127."}),
    vkt_test::NameByField(&RangeCase::name));

TEST_F(Diagnostics, SysexEventSendsNothingAndKeepsTheLastMessageShown) {
    VKT_MidiEventDialog* generator = OpenGenerator();
    ASSERT_NE(generator, nullptr);
    Click(generator->GetDlgItem(IDOK));
    const String shown = generator->GetDlgItem(kIdcMidiEventResult)->GetWindowText();
    // Without a text here, the comparison at the end would hold even if nothing had ever been
    // shown.
    ASSERT_FALSE(shown.empty());
    Click(generator->GetDlgItem(kIdcMidiEventSysexEvent));
    // Channel 16 is the telling one: the kind's status 0xF0 plus 15 would make 0xFF.
    generator->GetDlgItem(kIdcMidiEventChannel)->SetWindowText("16");
    shell_.recording.Take();
    Click(generator->GetDlgItem(IDOK));
    EXPECT_TRUE(Shorts().empty()) << "no FF (System Reset) reaches the devices";
    EXPECT_EQ(generator->GetDlgItem(kIdcMidiEventResult)->GetWindowText(), shown);
}

// The handle count goes 0, 1, 1, 0 while the number of windows goes 0, 2, 1, 0: a second generator
// shares the open devices instead of opening them again, and only the last one to close lets them
// go.
TEST_F(Diagnostics, TwoGeneratorsKeepTheDevicesOpenUntilBothClose) {
    EXPECT_EQ(shell_.recording.OpenHandles(0), 0);
    VKT_MidiEventDialog* first = OpenGenerator();
    VKT_MidiEventDialog* second = OpenGenerator();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(shell_.recording.OpenHandles(0), 1);
    EXPECT_EQ(shell_.recording.OpenHandles(1), 1);
    Click(first->GetDlgItem(static_cast<int>(1101)));
    EXPECT_EQ(VKT_MidiEventDialog::VKT_GetNWindows(), 1);
    EXPECT_EQ(shell_.recording.OpenHandles(0), 1) << "the second window still holds them";
    Click(second->GetDlgItem(static_cast<int>(1101)));
    EXPECT_EQ(VKT_MidiEventDialog::VKT_GetNWindows(), 0);
    EXPECT_EQ(shell_.recording.OpenHandles(0), 0);
    EXPECT_EQ(shell_.recording.OpenHandles(1), 0);
}

TEST_F(Diagnostics, TheFilterOpensOnceLoadedWithTheApplicationsFlags) {
    // The flag is cleared before the window exists, so a box that merely started checked would be
    // found out below.
    shell_.app.VKTGetpAllowedMidiEvents()->SetAllowed(VKT_AllowedMidiEvents::PitchBend, false);
    shell_.Command(32797);
    VKT_FilterMidiEventsDialog* filter = VKT_FilterMidiEventsDialog::VKT_GetTheWindow();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->GetWindowText(), "Veltrino - Filter MIDI events");
    filter->ShowWindow(SW_MINIMIZE);
    // Changed while the filter is open but minimised. The second command must restore the same
    // window and also load the boxes again, or the box for note off would still show its old
    // state.
    shell_.app.VKTGetpAllowedMidiEvents()->SetAllowed(VKT_AllowedMidiEvents::NoteOff, false);
    shell_.Command(32797);
    EXPECT_EQ(VKT_FilterMidiEventsDialog::VKT_GetTheWindow(), filter);
    EXPECT_FALSE(filter->IsIconic());
    for (int i = 0; i < VKT_AllowedMidiEvents::NFlags; ++i) {
        auto* box = dynamic_cast<Button*>(filter->GetDlgItem(VKT_FilterMidiEventsDialog::kCheckBoxIds[i]));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetCheck(), shell_.app.VKTGetpAllowedMidiEvents()->IsAllowed(i) ? 1 : 0) << i;
    }
}

TEST_F(Diagnostics, EachClickLeavesTheApplicationWithTheBoxesAlsoWhileABoxIsUp) {
    shell_.Command(32797);
    VKT_FilterMidiEventsDialog* filter = VKT_FilterMidiEventsDialog::VKT_GetTheWindow();
    ASSERT_NE(filter, nullptr);
    // A fresh application allows all eight kinds. The array then follows the clicks, and is
    // compared whole, so a click that changed a neighbouring flag as well would fail.
    Flags expected{true, true, true, true, true, true, true, true};
    // Box 1 comes twice, to show that a second click allows the kind again. After the loop 0, 3, 6
    // and 7 are off.
    for (int i : {1, 3, 7, 1, 0, 6}) {
        Click(filter->GetDlgItem(VKT_FilterMidiEventsDialog::kCheckBoxIds[i]));
        expected[i] = !expected[i];
        EXPECT_EQ(FlagsOf(*shell_.app.VKTGetpAllowedMidiEvents()), expected) << i;
    }
    // A click while a box's loop runs reaches the application in that loop.
    bool appliedWhileUp = false;
    shell_.boxes.WhileShown([&](const MessageBoxRequest&) {
        // A bare mouse click, since the helper's drain would pump the posted message itself and
        // the wait below would prove nothing about the loop running under the box.
        QTest::mouseClick(filter->GetDlgItem(VKT_FilterMidiEventsDialog::kCheckBoxIds[4])->GetWidget(),
                          Qt::LeftButton);
        expected[4] = !expected[4];
        guitest::RunUntil([&] { return FlagsOf(*shell_.app.VKTGetpAllowedMidiEvents()) == expected; });
        appliedWhileUp = FlagsOf(*shell_.app.VKTGetpAllowedMidiEvents()) == expected;
    });
    MessageBox(shell_.main->GetSafeHwnd(), "A box", "Veltrino", MB_OK);
    // The callback holds references to locals of this test, so it is taken out before they go.
    shell_.boxes.WhileShown({});
    EXPECT_TRUE(appliedWhileUp);
    // Every record posted by the clicks has been received, including the one sent under the box.
    EXPECT_EQ(shell_.app.VKTGetNQueuedAllowedMidiEvents(), 0);
}

TEST(DiagnosticsExit, ARecordStillQueuedWhenTheApplicationGoesIsFreed) {
    // Checked by the sanitizer trees' leak check: the box's click is posted and never received.
    VKTRegisterDialogTemplates();
    // Held by pointer and outside the fixture, because the test has to end the application itself,
    // part way through its own steps.
    auto pShell = std::make_unique<frametest::Shell>(std::vector<RecordingDevice>{{"Recording Synth"}});
    pShell->Command(32797);
    VKT_FilterMidiEventsDialog* filter = VKT_FilterMidiEventsDialog::VKT_GetTheWindow();
    ASSERT_NE(filter, nullptr);
    // No drain follows, so the posted record stays in the queue: the count is 1 and the flag is
    // still as it was.
    QTest::mouseClick(filter->GetDlgItem(VKT_FilterMidiEventsDialog::kCheckBoxIds[1])->GetWidget(),
                      Qt::LeftButton);
    EXPECT_EQ(pShell->app.VKTGetNQueuedAllowedMidiEvents(), 1);
    EXPECT_TRUE(pShell->app.VKTGetpAllowedMidiEvents()->IsAllowed(1)) << "not received yet";
    // The program's end: the filter goes with ExitInstance, the record with the application.
    pShell->app.ExitInstance();
    EXPECT_EQ(VKT_FilterMidiEventsDialog::VKT_GetTheWindow(), nullptr);
    pShell.reset();
}

} // namespace

namespace {

TEST_F(Diagnostics, PicturesOfTheGeneratorAndTheFilter) {
    VKT_MidiEventDialog* generator = OpenGenerator();
    ASSERT_NE(generator, nullptr);
    // Sends a message first, so that the picture shows the result line filled.
    Click(generator->GetDlgItem(IDOK));
    EXPECT_TRUE(generator->GetWidget()->grab().save(vkt_test::ScreenshotPath("generator.png")));
    shell_.Command(32797);
    VKT_FilterMidiEventsDialog* filter = VKT_FilterMidiEventsDialog::VKT_GetTheWindow();
    ASSERT_NE(filter, nullptr);
    // One box is cleared, so that the picture shows both states of a check box.
    Click(filter->GetDlgItem(kIdcFilterNoteOn));
    EXPECT_TRUE(filter->GetWidget()->grab().save(vkt_test::ScreenshotPath("filter.png")));
}

} // namespace
