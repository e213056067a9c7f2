// Menus 128, 171, 181 and 183 item by item, and which items of menu 128 the framework shows grey.
#include "resources/VKTMenus.h"

#include "platform/framework/Application.h"
#include "platform/framework/Frame.h"
#include "platform/framework/Menu.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace plat;

// A popup as lines: "text id" per command, "-" per separator.
std::vector<std::string> Lines(const Menu& popup) {
    std::vector<std::string> lines;
    for (int i = 0; i < popup.GetMenuItemCount(); ++i) {
        // An id of 0 is taken as a separator, so such an entry yields "-" and its text is not
        // read.
        const UINT id = popup.GetMenuItemID(i);
        if (id == 0) {
            lines.push_back("-");
        } else {
            // The index has to go with MF_BYPOSITION, or it would be looked up as a command id.
            // The text keeps its ampersand and tab, so the first File item becomes "&New\tCtrl+N
            // 57600".
            lines.push_back(popup.GetMenuString(static_cast<UINT>(i), MF_BYPOSITION) + " " +
                            std::to_string(id));
        }
    }
    return lines;
}

// One expected entry of a bar, matched by position. With items, `title` is the popup's bare text,
// as in "&File"; without items it holds text and id together, as in "&Bigger! 32784". A popup with
// no entries can't be described, because an empty list already means a command.
struct PopupRow {
    const char* title;
    std::vector<std::string> items; // empty: a command standing on the bar, given in `title`
};

// The bar: each popup's title with its lines, each command on the bar as "text id".
void ExpectBar(const Menu& bar, const std::vector<PopupRow>& rows) {
    // The counts must agree first, because the loop indexes `rows` with positions of the bar.
    // ASSERT_EQ leaves the function on a mismatch, so `rows` is not read past its end.
    ASSERT_EQ(bar.GetMenuItemCount(), static_cast<int>(rows.size()));
    for (int i = 0; i < bar.GetMenuItemCount(); ++i) {
        const PopupRow& row = rows[static_cast<std::size_t>(i)];
        const Menu popup = bar.GetSubMenu(i);
        if (row.items.empty()) {
            // A command has no submenu, so a popup found here means the entry is of the wrong
            // kind.
            EXPECT_TRUE(popup.IsNull()) << row.title;
            EXPECT_EQ(bar.GetMenuString(static_cast<UINT>(i), MF_BYPOSITION) + " " +
                          std::to_string(bar.GetMenuItemID(i)),
                      row.title);
            // The checks below are for popups and would fail on the null submenu of a command.
            continue;
        }
        // Ends the comparison at a missing popup, so that Lines is not run on a null menu.
        ASSERT_FALSE(popup.IsNull()) << row.title;
        EXPECT_EQ(bar.GetMenuString(static_cast<UINT>(i), MF_BYPOSITION), row.title);
        // The lists are compared whole: a missing, extra or reordered line fails, and so does a
        // changed id or shortcut text.
        EXPECT_EQ(Lines(popup), row.items) << row.title;
    }
}

// Expected in both bar 128 and bar 171, so a change here alters two tests. The closing "-" is a
// real entry of the popup, a separator after "In", and counts in the comparison.
const std::vector<std::string> kOutputDevices{"All Output Devices on 32834",
                                              "All Output Devices off 32833",
                                              "Select Output Device... 32851",
                                              "Volume Control... 32858",
                                              "Volumes... 32871",
                                              "-",
                                              "In 32838",
                                              "-"};
// Shared by bars 128 and 171 as well. The lines stand in menu order, which is not the order of the
// ids: 32890 comes before 32859.
const std::vector<std::string> kDialogs{"VKT_MixerView_Dialog... 32890",
                                        "-",
                                        "Modal DB... 32859",
                                        "Modeless DB... 32860",
                                        "-",
                                        "VKT_ExampleModalDialog... 32885",
                                        "VKT_ExampleModelessDialog... 32787",
                                        "-",
                                        "VKT_ExperimentDialog... 32895",
                                        "VKTSliderDialog... 32891"};
const std::vector<std::string> kWindow{"&New Window 57648", "&Cascade 57650", "Tile &Horizontally 57651",
                                       "Tile &Vertically 57652", "&Arrange Icons 57649"};
const std::vector<std::string> kHelp{"&Help Topics 57667",           "-", "&About Veltrino... 57664",
                                     "I can't hear anything! 32828", "-", "Uninstall Veltrino 32829"};

// googletest builds a new fixture and calls SetUp for each test, so the menus are registered again
// every time and registration has to bear repetition within one process.
class MenusTest : public ::testing::Test {
protected:
    void SetUp() override { VKTRegisterMenus(); }
    // Returns a value, so the load is checked with EXPECT_TRUE: the ASSERT macros contain a bare
    // return and compile only in void functions. After a failed load the menu is still handed to
    // the caller.
    Menu Load(UINT id) {
        Menu m;
        EXPECT_TRUE(m.LoadMenu(id));
        return m;
    }
};

// Seven popups and no command directly on the bar. The grey-item test picks popups by these
// positions, from 0 for File to 6 for Help, so reordering the bar means changing its rows too.
TEST_F(MenusTest, Menu128) {
    ExpectBar(Load(128),
              {{"&File",
                {"&New\tCtrl+N 57600", "&Open...\tCtrl+O 57601", "-", "P&rint Setup... 57606", "-",
                 "Recent File 57616", "-", "E&xit 57665"}},
               {"&View", {"&Toolbar 59392", "&Status Bar 59393"}},
               {"Output Devices", kOutputDevices},
               {"Dialogs", kDialogs},
               {"&Diagnostics",
                {"Logging 32802", "Log comment... 32801", "Breakpoint 32790", "Extra features enabled 32795",
                 "-", "Adjust metrics 32889", "Show font 32819", "Show metrics 32886", "-",
                 "Filter MIDI events... 32797", "Instrument Patches... 32799", "Limit Dialog boxes 32800",
                 "Keyboard... 32888", "Messages... 32893", "MIDI event... 32816",
                 "Output buffer info... 32817", "Stop all notes 32824"}},
               {"&Window", kWindow},
               {"&Help", kHelp}});
}

// The bar has 18 entries: 11 popups and 7 commands that stand on the bar itself, namely Bigger,
// Smaller and the numbers 1 to 5. The commands are the rows with an empty list.
TEST_F(MenusTest, Menu171) {
    ExpectBar(
        Load(171),
        {{"&File",
          {"&New\tCtrl+N 57600", "&Open...\tCtrl+O 57601", "Open from directory... 32896", "&Close 57602",
           "-", "&Save\tCtrl+S 57603", "Save &As... 57604", "-", "&Print...\tCtrl+P 57607",
           "Print Pre&view 57609", "P&rint Setup... 57606", "-", "Properties... 32827", "-",
           "Recent File 57616", "-", "E&xit 57665"}},
         {"&Edit",
          {"&Undo\tCtrl+Z 57643", "-", "Cu&t\tCtrl+X 57635", "&Copy\tCtrl+C 57634", "&Paste\tCtrl+V 57637"}},
         {"&View", {"&Toolbar 59392", "&Status Bar 59393", "-", "Set &Font... 32785"}},
         {"MIDI",
          {"Play... 32902", "Play now 32904", "Stop 32906", "-", "Follow score 32852", "-",
           "Short score, all tracks 32846", "Full score, all tracks 32843",
           "Score, each track in a separate window 32845", "-", "Short score, selected tracks 32850",
           "Full score, selected tracks 32847", "Score, each selected track in a separate window 32849", "-",
           "Full score for manual beats, selected tracks 32848"}},
         {"Output Devices", kOutputDevices},
         {"&Bigger! 32784", {}},
         {"&Smaller! 32875", {}},
         {"Manual Beats",
          {"Add manual beats with mouse: 32805", "1 32811", "2 32809", "4 32806", "8 32810", "16 32812",
           "32 32807", "64 32808", "-", "Generate fixed manual beats 32815",
           "Manual beats added by listening: 32831", "Quantise 32804", "Delete 32803", "Manual beats: 32830",
           "Apply 32813", "Delete 32814"}},
         {"Mouse Action",
          {"nothing 32867", "-", "drag play position 32865", "add manual beats 32861",
           "drag a manual beat 32863", "drag manual beats added by listening 32864",
           "delete one manual beat 32862", "-", "mark tracks 32866", "reorder tracks 32868"}},
         {"Dialogs", kDialogs},
         {"&Diagnostics",
          {"Logging 32802",
           "Log comment... 32801",
           "Breakpoint 32790",
           "Extra features enabled 32795",
           "-",
           "Adjust dts 32789",
           "Adjust note velocities... 32878",
           "Transpose... 32894",
           "-",
           "Adjust metrics 32889",
           "Collapse duplicate chords 32793",
           "Show font 32819",
           "Show gaps 32820",
           "Show mark positions 32821",
           "Show metrics 32886",
           "Show scale 32822",
           "Smooth lines 32823",
           "Suppress duplicate notes 32825",
           "Variable gaps 32826",
           "-",
           "Analysed Track 32835",
           "File hex data 32836",
           "File MIDI Info 32837",
           "Key Signatures 32839",
           "Simple Track MIDI Info 32892",
           "Tempi 32853",
           "Time Signatures 32854",
           "Track events in hex 32856",
           "Track hex data 32855",
           "Track MIDI Info 32857",
           "-",
           "Save selected tracks... 32818",
           "Write text file... 32796",
           "-",
           "Channel Map... 32791",
           "Close Views 32792",
           "Conductor... 32794",
           "Filter MIDI events... 32797",
           "Fit view to window 32798",
           "Instrument Patches... 32799",
           "Limit Dialog boxes 32800",
           "Keyboard... 32888",
           "Messages... 32893",
           "MIDI event... 32816",
           "Output buffer info... 32817",
           "Stop all notes 32824"}},
         {"&Window", kWindow},
         {"&Help", kHelp},
         {"&1 32772", {}},
         {"&2 32773", {}},
         {"&3 32774", {}},
         {"&4 32775", {}},
         {"&5 32887", {}}});
}

// This menu is a bar with a single popup, so its commands are found one level down, in submenu 0.
TEST_F(MenusTest, Menu181) {
    ExpectBar(Load(181), {{"Add/Delete/Modify", {"Add... 32776", "Delete 32782", "Modify... 32783"}}});
}

TEST_F(MenusTest, Menu183) {
    ExpectBar(Load(183), {{"PopupForScoreView",
                           {"Barline needed here... 32872", "Add manual beat here 32873",
                            "Control Channel Volume 32874"}}});
}

// With the framework's own handlers only (the application's File commands, the frame's View and
// Window commands), everything else of menu 128 is grey: New, "In" and every id nobody handles.
TEST_F(MenusTest, Menu128ShowsNewInAndTheUnhandledIdsGrey) {
    // Declared before the frame is made and destroyed at the end of the test, after the frame has
    // been deleted.
    Application app;
    auto* frame = new MDIFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(128));
    app.SetMainWnd(frame);
    Menu bar = *frame->GetMenu();
    // `popup` is a position on the bar, while `id` is a command id looked up inside that popup.
    struct Row {
        int popup;
        UINT id;
        bool grey;
    };
    // Open (57601) and Exit (57665) are the two rows expected to be enabled; they show that the
    // update does not simply grey everything. Row {2, 32838} is "In" under Output Devices.
    const Row rows[] = {
        {0, 57600, true}, {0, 57601, false}, {0, 57665, false}, {2, 32834, true},
        {2, 32838, true}, {3, 32890, true},  {4, 32802, true},  {6, 57667, true},
    };
    for (const Row& r : rows) {
        Menu popup = bar.GetSubMenu(r.popup);
        // The update has to come before the state is read, since it is what settles which items
        // are grey for this frame.
        UpdateMenuItems(popup, frame);
        const UINT state = popup.GetMenuState(r.id, MF_BYCOMMAND);
        // The failure value is not a set of flags, so it is ruled out before a bit is tested;
        // otherwise an absent id could pass for a grey or an enabled item.
        ASSERT_NE(state, kMenuFailed) << r.id;
        // Only the grey bit is compared, so other flags such as a check mark do not matter.
        EXPECT_EQ((state & MF_GRAYED) != 0, r.grey) << r.id;
    }
    frame->DestroyWindow();
    // Qt carries out deferred deletions from an event loop, and none runs here. Sending them by
    // hand, with null for every receiver, deletes the frame within this test, while `app` still
    // exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
