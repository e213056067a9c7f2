// "Select Output Device...": the chooser lists every device whose capabilities can be read, each
// entry keeping its device number, opens to show them all, and makes the one chosen with OK the
// only selected device (the popup, the output volumes dialog and a play in progress follow);
// OK with no choice, Cancel and Escape change nothing.
#include "support/program/FrameTestShell.h"

#include "dialogs/VKTMidiOutputDevicesDialog.h"
#include "dialogs/VKTVolumesDialog.h"
#include "foundation/VKTMessageNumbers.h"
#include "platform/framework/Menu.h"
#include "platform/windows/Button.h"
#include "playback/MidiInOut.h"
#include "resources/VKTBitmaps.h"
#include "resources/VKTDialogIds.h"
#include "resources/VKTDialogTemplates.h"
#include "resources/VKTIcons.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace plat;

// Most tests send this command through the main frame, so they cover what is done with the answer
// as well as the dialog. The first test makes the dialog itself in order to read its list.
constexpr UINT kSelectOutputDevice = 32851;

// The mapper and three devices, the second of which (program device 2) cannot be read.
struct ChooserShell : frametest::Shell {
    // The program counts the mapper as device 0, so these three are its devices 1, 2 and 3, while
    // the system counts them as 0, 1 and 2.
    ChooserShell() : frametest::Shell({{"Synth A"}, {"Port B"}, {"Port C"}}) {
        VKTRegisterDialogTemplates();
        VKTRegisterBitmaps();
        VKTRegisterIcons();
        // Takes the system's number: 1 is Port B, the program's device 2.
        recording.SetCapsReadable(1, false);
        // Clears any selection left from before, so each test starts with device 1 alone. The
        // tests in which nothing may change compare against exactly that.
        VKT_MidiInOut::DeselectAllMidiOutDevices();
        VKT_MidiInOut::SetMidiOutDeviceSelectedForUse(1, true);
    }
};

// Runs `act` on the modal dialog once it is up (the keys go to the focused control).
void WhenTheDialogIsUp(std::function<void()> act) {
    // Must be called before the dialog is opened. Opening blocks the caller, and the timer then
    // fires inside the dialog's own event loop. The function is copied because this call returns
    // long before it runs; what it refers to must live until the dialog ends. After two seconds it
    // runs even if no dialog came up.
    QTimer::singleShot(0, [act] {
        frametest::RunUntil([] { return QApplication::activeModalWidget() != nullptr; }, 2000);
        act();
    });
}

void Key(int key) {
    // Keys go where a user's would, to the focused control. The dialog itself is the fallback when
    // nothing has the focus.
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr) {
        target = QApplication::activeModalWidget();
    }
    // A failure here ends this function alone; the caller carries on with its next key.
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, static_cast<Qt::Key>(key));
    frametest::RunFor(10);
}

// Gives the program's device numbers in rising order, so a result can be compared with a plain
// list.
std::vector<int> Selected() {
    std::vector<int> selected;
    for (int n = 0; n < VKT_MidiInOut::GetNMidiOutDevices(); ++n) {
        if (VKT_MidiInOut::IsMidiOutDeviceSelectedForUse(n)) {
            selected.push_back(n);
        }
    }
    return selected;
}

} // namespace

TEST(OutputDeviceChooser, ListsTheReadableDevicesWithTheirNumbersAndOpensToShowThemAll) {
    ChooserShell shell;
    int chosen = -1;
    VKTMidiOutputDevicesDialog dialog(&chosen);
    std::vector<std::string> names;
    std::vector<DWORD> numbers;
    bool allShown = false;
    // Starts at a value that differs from "no choice", as allShown starts false, so the
    // expectations fail if the function never gets to run.
    int selection = 0;
    std::string caption;
    WhenTheDialogIsUp([&] {
        ComboBox* list = dialog.VKTGetList();
        for (int i = 0; i < list->GetCount(); ++i) {
            names.push_back(list->GetLBText(i));
            numbers.push_back(list->GetItemData(i));
        }
        selection = list->GetCurSel();
        caption = dialog.GetWindowText();
        auto* combo = qobject_cast<QComboBox*>(list->GetWidget());
        combo->showPopup();
        frametest::RunFor(10);
        // A scroll bar with a maximum of zero has nowhere to scroll, which means that all entries
        // fit in the open list.
        allShown = combo->view()->verticalScrollBar()->maximum() == 0;
        combo->hidePopup();
        // Ends the modal loop; without it DoModal below would not return.
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(names, (std::vector<std::string>{"Recording Mapper", "Synth A", "Port C"}));
    // The unreadable device leaves a gap: the third entry, at index 2, stands for device 3. Code
    // that used the index as the device number would choose the wrong one.
    EXPECT_EQ(numbers, (std::vector<DWORD>{0, 1, 3}));
    EXPECT_EQ(selection, CB_ERR) << "none chosen";
    EXPECT_TRUE(allShown);
    EXPECT_EQ(chosen, -1);
    EXPECT_EQ(caption, "Veltrino - Midi Output Devices");
}

TEST(OutputDeviceChooser, TheLastEntryAndOkMakeItTheOnlySelectedDeviceEverywhere) {
    ChooserShell shell;
    // Opened before the choice is made, so that its rows have to follow a change made elsewhere.
    shell.app.VKT_OpenVolumesDialogBox(true);
    VKTVolumesDialog* volumes = shell.app.VKTGetpVolumesDialog();
    ASSERT_NE(volumes, nullptr);
    frametest::RunFor(10);
    WhenTheDialogIsUp([] {
        // End moves to the last entry, Port C, and Return then presses OK.
        Key(Qt::Key_End);
        Key(Qt::Key_Return);
    });
    shell.Command(kSelectOutputDevice);
    EXPECT_EQ(Selected(), (std::vector<int>{3}));
    Menu popup = shell.BarPopup("Output Devices");
    ASSERT_FALSE(popup.IsNull());
    // Check marks are set when the menu is updated, so this is done before they are read.
    UpdateMenuItems(popup, shell.main);
    int checked = 0;
    for (int i = 0; i < popup.GetMenuItemCount(); ++i) {
        if ((popup.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0) {
            ++checked;
            EXPECT_EQ(popup.GetMenuItemID(i), 13u) << "device 3's item";
        }
    }
    EXPECT_EQ(checked, 1);
    for (int n = 0; n < volumes->VKTGetNDeviceRows(); ++n) {
        // Rows are numbered like the program's devices, so the checkbox must be set in row 3 and
        // clear in all the others, including device 1's, which was selected at the start.
        EXPECT_EQ(volumes->VKTGetDeviceCheckbox(n)->GetCheck() != 0, n == 3) << "row " << n;
    }
}

TEST(OutputDeviceChooser, WhilePlayingTheOldDevicesCloseAndTheChosenOneOpens) {
    ChooserShell shell;
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("long.mid", frametest::LongPiece()));
    ASSERT_NE(doc, nullptr);
    doc->VKT_PostMessage(VKT_PLAY_UP, 0, 0);
    ASSERT_TRUE(frametest::RunUntil([&] { return shell.timers.Running() == 1; }));
    ASSERT_TRUE(VKT_MidiInOut::IsMidiOutDeviceOpen(1));
    // Drops what starting to play recorded, so the list below begins with the change of device.
    shell.recording.Clear();
    WhenTheDialogIsUp([] {
        Key(Qt::Key_End);
        Key(Qt::Key_Return);
    });
    shell.Command(kSelectOutputDevice);
    EXPECT_FALSE(VKT_MidiInOut::IsMidiOutDeviceOpen(1));
    EXPECT_TRUE(VKT_MidiInOut::IsMidiOutDeviceOpen(3));
    std::vector<RecordedMidiOut> opensAndCloses;
    for (const RecordedMidiOut& m : shell.recording.Messages()) {
        // Notes and other messages depend on how far playing has come, so just the opens, closes
        // and resets are compared.
        if (m.kind == RecordedMidiOut::Kind::Open || m.kind == RecordedMidiOut::Kind::Close ||
            m.kind == RecordedMidiOut::Kind::Reset) {
            opensAndCloses.push_back(m);
        }
    }
    // Program device 1 is system device 0, device 3 system device 2 (reset as every device that
    // opens for playing is).
    EXPECT_EQ(opensAndCloses,
              (std::vector<RecordedMidiOut>{RecordedMidiOut::Reset(0), RecordedMidiOut::Closed(0),
                                            RecordedMidiOut::Opened(2), RecordedMidiOut::Reset(2)}));
    // Playing is stopped, and its timer awaited, before the shell and its devices are taken down.
    doc->VKT_PostMessage(VKT_STOPPLAYING_UP, 0, 0);
    frametest::RunUntil([&] { return shell.timers.Running() == 0; });
}

// The name becomes the last part of the test's name, and the keys are pressed in the order given.
struct NoChangeCase {
    const char* name;
    std::vector<int> keys;
};

class OutputDeviceChooserChangesNothing : public ::testing::TestWithParam<NoChangeCase> {};

TEST_P(OutputDeviceChooserChangesNothing, WithoutAChoiceConfirmed) {
    ChooserShell shell;
    const std::vector<int> keys = GetParam().keys;
    // The keys are captured by value, since the function runs later, from the dialog's event loop.
    WhenTheDialogIsUp([keys] {
        for (int key : keys) {
            Key(key);
        }
    });
    shell.Command(kSelectOutputDevice);
    // Shows that the keys did end the dialog, so the unchanged selection is its result and not the
    // state of one still open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the dialog ended";
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
}

INSTANTIATE_TEST_SUITE_P(Answers, OutputDeviceChooserChangesNothing,
                         ::testing::Values(NoChangeCase{"OkWithNoChoice", {Qt::Key_Return}},
                                           NoChangeCase{"EscapeAfterAChoice", {Qt::Key_End, Qt::Key_Escape}},
                                           NoChangeCase{"Escape", {Qt::Key_Escape}}),
                         [](const ::testing::TestParamInfo<NoChangeCase>& info) {
                             // GoogleTest accepts letters and digits here, which is why the names
                             // above are written without spaces.
                             return std::string(info.param.name);
                         });

TEST(OutputDeviceChooser, CancelChangesNothing) {
    ChooserShell shell;
    WhenTheDialogIsUp([] {
        // Makes a choice first, so that Cancel has something to throw away.
        Key(Qt::Key_End);
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        for (auto* button : modal->findChildren<QAbstractButton*>()) {
            // Finds the button by its label, so the test does not depend on the order of the
            // dialog's controls.
            if (button->text() == "Cancel") {
                QTest::mouseClick(button, Qt::LeftButton);
            }
        }
    });
    shell.Command(kSelectOutputDevice);
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
}
