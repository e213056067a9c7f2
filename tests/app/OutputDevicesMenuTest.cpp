// The Output Devices popup of the menu bar: its device items, their check marks through the
// commands 10 to 29 and the update handlers, with no document window, with one, with one
// maximised, and with a window whose template has no menu of its own.
#include "support/program/FrameTestShell.h"

#include "platform/framework/Menu.h"
#include "playback/MidiInOut.h"
#include "support/CaseNames.h"
#include "support/Screenshots.h"

#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using frametest::Shell;
using namespace plat;

// The popup as lines: "text id" per command with "[x]" when checked, "-" per separator.
std::vector<std::string> Lines(const Menu& popup) {
    // Rows are walked by position, not by command, because a separator answers id 0 and could not
    // be looked up by its id. Text, id and mark go into one string, so a single comparison covers
    // wording, order, command and check state.
    std::vector<std::string> lines;
    for (int i = 0; i < popup.GetMenuItemCount(); ++i) {
        const UINT id = popup.GetMenuItemID(i);
        if (id == 0) {
            lines.push_back("-");
            continue;
        }
        const UINT state = popup.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
        std::string line =
            popup.GetMenuString(static_cast<UINT>(i), MF_BYPOSITION) + " " + std::to_string(id);
        if ((state & MF_CHECKED) != 0) {
            line += " [x]";
        }
        lines.push_back(line);
    }
    return lines;
}

// The seven rows at positions 0 to 6, ahead of the devices. The mapper, device 0, follows at
// position 7 with command 10, so device n stands at position 7 + n with command 10 + n: device 3
// is at position 10 with command 13. The positions used in the tests below rest on this count.
const std::vector<std::string> kOwnItems{"All Output Devices on 32834",
                                         "All Output Devices off 32833",
                                         "Select Output Device... 32851",
                                         "Volume Control... 32858",
                                         "Volumes... 32871",
                                         "-",
                                         "In 32838"};

std::vector<std::string> With(std::vector<std::string> lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

bool IsChecked(const Menu& popup, int position) {
    return (popup.GetMenuState(static_cast<UINT>(position), MF_BYPOSITION) & MF_CHECKED) != 0;
}

TEST(OutputDevicesPopup, TheMapperAndOneDeviceEndThePopupOfEitherBar) {
    Shell shell(std::vector<RecordingDevice>{{"Recording Synth"}});
    // Without a document window: menu 128, as start-up fills it.
    Menu popup = shell.main->GetMenu()->GetSubMenu(2);
    EXPECT_EQ(Lines(popup), With(kOwnItems, {"Recording Mapper 10", "Recording Synth 11"}));
    // Runs the update handlers as the opening popup would. An item without a handler is greyed,
    // which separates "In" at position 6 from device 1 at position 8.
    UpdateMenuItems(popup, shell.main);
    EXPECT_NE(popup.GetMenuState(6, MF_BYPOSITION) & MF_GRAYED, 0u) << "nobody handles \"In\"";
    EXPECT_EQ(popup.GetMenuState(8, MF_BYPOSITION) & MF_GRAYED, 0u);

    // A document window's first activation fills the document menu's popup.
    ASSERT_NE(shell.Open(shell.Write("a.mid", frametest::LongPiece())), nullptr);
    // The popup held so far belongs to menu 128. The bar now shows the document menu, where the
    // popup stands at index 4 instead of 2, so it is fetched again by its title.
    popup = shell.BarPopup("Output Devices");
    ASSERT_FALSE(popup.IsNull());
    EXPECT_EQ(popup, shell.main->GetMenu()->GetSubMenu(4));
    EXPECT_EQ(Lines(popup), With(kOwnItems, {"Recording Mapper 10", "Recording Synth 11"}));
    UpdateMenuItems(popup, shell.main);
    EXPECT_NE(popup.GetMenuState(6, MF_BYPOSITION) & MF_GRAYED, 0u);
}

// Decides which bar is in place when the command arrives: None keeps menu 128, the other two bring
// in the document menu.
enum class Windows { None, One, OneMaximised };

class Command13 : public ::testing::TestWithParam<Windows> {};

TEST_P(Command13, FlipsDeviceThreeAndItsMarkAtPositionTenAndTheNextUpdateAgrees) {
    Shell shell({{"Synth A"}, {"Port B"}, {"Port C"}});
    if (GetParam() != Windows::None) {
        ASSERT_NE(shell.Open(shell.Write("a.mid", frametest::LongPiece())), nullptr);
        ASSERT_NE(shell.ActiveChild(), nullptr);
        if (GetParam() == Windows::OneMaximised) {
            shell.ActiveChild()->MDIMaximize();
            // Lets the event loop run briefly so that the maximising is dealt with before the bar
            // is read.
            frametest::RunFor(20);
        }
    }
    Menu popup = shell.BarPopup("Output Devices");
    ASSERT_FALSE(popup.IsNull());
    // Guards the arithmetic the loop relies on. Device 3 must also start unselected, or the two
    // rounds below would expect the states in the wrong order.
    ASSERT_EQ(popup.GetMenuItemID(10), 13u);
    ASSERT_FALSE(VKT_MidiInOut::IsMidiOutDeviceSelectedForUse(3));

    // The same command is sent twice: the first turns device 3 on, the second turns it off again.
    for (const bool selected : {true, false}) {
        shell.Command(13);
        EXPECT_EQ(VKT_MidiInOut::IsMidiOutDeviceSelectedForUse(3), selected);
        EXPECT_EQ(IsChecked(popup, 10), selected);
        EXPECT_FALSE(IsChecked(popup, 9)) << "device 2 stays as it was";
        // A stale mark is put right by the update as the popup opens.
        popup.CheckMenuItem(10, MF_BYPOSITION | (selected ? MF_UNCHECKED : MF_CHECKED));
        // The mark has just been set to the opposite of the device's state, so it can agree again
        // only if the update takes it from the selection.
        UpdateMenuItems(popup, shell.main);
        EXPECT_EQ(IsChecked(popup, 10), selected);
        EXPECT_EQ(popup.GetMenuState(10, MF_BYPOSITION) & MF_GRAYED, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, Command13,
                         ::testing::Values(Windows::None, Windows::One, Windows::OneMaximised),
                         [](const ::testing::TestParamInfo<Windows>& info) {
                             const auto& c = info.param;
                             return std::string(c == Windows::None  ? "no_window"
                                                : c == Windows::One ? "one_window"
                                                                    : "one_window_maximised");
                         });

TEST(OutputDevicesPopup, AWindowWithoutAMenuOverMenu128LeavesDiagnosticsItsItems) {
    Shell shell({{"Synth A"}, {"Port B"}, {"Port C"}});
    // A window of the ".MID.TXT" template, which has no menu: the bar keeps menu 128.
    auto* doc = dynamic_cast<VKTVeltrinoDoc*>(shell.textTemplate->CreateNewDocument());
    ASSERT_NE(doc, nullptr);
    // The steps of opening are made by hand: create the document, load it, make its frame, then
    // update the frame. Calling the template directly puts a .mid file into a window of the
    // ".MID.TXT" template.
    ASSERT_TRUE(doc->OnOpenDocument(shell.Write("a.mid", frametest::LongPiece())));
    MDIChildWnd* frame = shell.textTemplate->CreateNewFrame(doc, nullptr);
    ASSERT_NE(frame, nullptr);
    shell.textTemplate->InitialUpdateFrame(frame, doc);
    ASSERT_EQ(shell.main->MDIGetActive(), frame);
    ASSERT_EQ(*shell.main->GetMenu(), *shell.main->GetDefaultMenu());

    // Index 4 is Output Devices in the document menu but Diagnostics in menu 128. Filling by the
    // document menu's index here would add the devices to the wrong popup, so the item count and
    // the last command are both checked.
    const Menu diagnostics = shell.main->GetMenu()->GetSubMenu(4);
    EXPECT_EQ(shell.main->GetMenu()->GetMenuString(4, MF_BYPOSITION), "&Diagnostics");
    EXPECT_EQ(diagnostics.GetMenuItemCount(), 17);
    EXPECT_EQ(diagnostics.GetMenuItemID(16), 32824u);

    const Menu popup = shell.main->GetMenu()->GetSubMenu(2);
    // Seven own items, the mapper and three devices make 11. Command 12 is then device 2, at
    // position 7 + 2 = 9.
    EXPECT_EQ(popup.GetMenuItemCount(), 7 + 4);
    shell.Command(12);
    EXPECT_TRUE(VKT_MidiInOut::IsMidiOutDeviceSelectedForUse(2));
    EXPECT_TRUE(IsChecked(popup, 9));
}

TEST(OutputDevicesPopup, Picture) {
    Shell shell({{"Recording Synth"}, {"Recording Port"}});
    shell.Command(11);
    ASSERT_TRUE(VKT_MidiInOut::IsMidiOutDeviceSelectedForUse(1));
    QMenu* menu = nullptr;
    for (QAction* action : static_cast<QMainWindow*>(shell.main->GetWidget())->menuBar()->actions()) {
        if (action->text() == "Output Devices") {
            menu = action->menu();
        }
    }
    ASSERT_NE(menu, nullptr);
    // popup() returns at once, unlike exec(), so the test can go on to wait for the menu to be
    // visible and then give it time to paint before the grab.
    menu->popup(QPoint(0, 0));
    ASSERT_TRUE(frametest::RunUntil([menu] { return menu->isVisible(); }));
    frametest::RunFor(50);
    std::vector<std::string> shown;
    for (QAction* action : menu->actions()) {
        shown.push_back(
            action->isSeparator() ? "-" : action->text().toStdString() + (action->isChecked() ? " [x]" : ""));
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{"All Output Devices on", "All Output Devices off",
                                        "Select Output Device...", "Volume Control...", "Volumes...", "-",
                                        "In", "Recording Mapper", "Recording Synth [x]", "Recording Port"}));
    EXPECT_TRUE(menu->grab().save(vkt_test::ScreenshotPath("output-devices-popup.png")));
    menu->hide();
}

} // namespace
