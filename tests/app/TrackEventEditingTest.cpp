// The track event list's editing as the user does it (right-click on a line's half, the popup's
// item, the dialog, drags with the left button), each edit saved and read back by midicsv and the
// strict checker; and the time-map lists' popup.
#include "InformationViewsTestSupport.h"

#include "app/VKTCFrameWndForScoreView.h"
#include "app/VKTKeySignaturesView.h"
#include "app/VKTMidiInfoView.h"
#include "app/VKTTempiView.h"
#include "app/VKTTimeSignaturesView.h"
#include "app/VKTVeltrinoApp.h"
#include "dialogs/VKTInstrumentPickerPlusSpinnerChildDialog.h"
#include "dialogs/VKTKeySignatureDialog.h"
#include "dialogs/VKTNoteOnOffDialog.h"
#include "dialogs/VKTSetTempoDialog.h"
#include "dialogs/VKTTimeInfoDialog.h"
#include "dialogs/VKTTimeSignatureDialog.h"
#include "dialogs/VKT_ControlChange_Dialog.h"
#include "dialogs/VKT_ControllerPicker.h"
#include "dialogs/VKT_InstrumentPicker.h"
#include "dialogs/VKT_NoteVelocities_Dialog.h"
#include "dialogs/VKT_ObjectPicker.h"
#include "dialogs/VKT_ProgramChange_Dialog.h"
#include "dialogs/VKT_SequenceOrTrackName_Dialog.h"
#include "dialogs/VKT_SysexEvent_Dialog.h"
#include "dialogs/VKT_TimeInfo_ChildDialog.h"
#include "document/VKTVeltrinoDoc.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/drawing/DC.h"
#include "platform/framework/Menu.h"
#include "platform/messages/Messages.h"
#include "resources/VKTCommandIds.h"
#include "resources/VKTDialogIds.h"
#include "score/MusicFontTestSupport.h"
#include "score/VKTMusicFont.h"
#include "score/VKTScoreView.h"
#include "support/CaseNames.h"
#include "support/StrictSmfChecker.h"
#include "support/program/DocumentTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using frametest::Shell;
using infoviews::DialogAnswer;
using namespace plat;
using vkt_test::Bytes;
using vkt_test::SmfBuilder;
using vkt_test::TrackBuilder;

// These open the time-map lists from the main window, as OpenList does further down.
constexpr UINT ID_MIDI_KEYSIGNATURES = 32839;
constexpr UINT ID_MIDI_TEMPI = 32853;
constexpr UINT ID_MIDI_TIMESIGNATURES = 32854;

// ---- The user's hands on a dialog's controls.

void Drain() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        while (ProcessPostedMessages() > 0) {
        }
    }
}

// Selects the edit's whole text and types the text key by key.
void Retype(const Wnd& dialog, int id, const std::string& text) {
    QWidget* w = dialog.GetDlgItem(id)->GetWidget();
    w->setFocus();
    // With everything selected, the first key typed replaces the old text. An empty text types no
    // key, so it would leave the old contents in place, merely selected.
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(w, QString::fromLatin1(text.c_str()));
    Drain();
}

// Opens the list from its first entry with the keyboard and steps down to the index.
void Choose(const Wnd& dialog, int id, int index) {
    QWidget* w = dialog.GetDlgItem(id)->GetWidget();
    w->setFocus();
    // Home makes the index absolute, whatever entry the dialog had chosen on opening. Index 0 then
    // sends no further key, and index 6 sends six steps down.
    QTest::keyClick(w, Qt::Key_Home);
    for (int i = 0; i < index; ++i) {
        QTest::keyClick(w, Qt::Key_Down);
    }
    Drain();
}

// A push button clicked; a check box or radio button selected with the space bar.
void Click(const Wnd& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(dialog.GetDlgItem(id)->GetWidget());
    // The assertion returns from this helper only, which is why the function is void. The caller
    // carries on, with the failure recorded.
    ASSERT_NE(button, nullptr) << id;
    if (qobject_cast<QPushButton*>(button) != nullptr) {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    } else {
        button->setFocus();
        // The space bar turns a check box over, so clicking one that is already ticked clears it.
        // A radio button that is already chosen stays chosen.
        QTest::keyClick(button, Qt::Key_Space);
    }
    Drain();
}

// An object picker clicked and its menu answered with object n.
void Pick(Wnd& picker, int n) {
    // The answer must be in place before the click, because the picker's menu opens in the course
    // of it. Object n has the command id of the first object plus n, so object 40 is the first
    // command plus 40.
    ScriptedPopupMenus menus(VKT_ObjectPickerFirstCommand + static_cast<UINT>(n));
    QTest::mouseClick(picker.GetWidget(), Qt::LeftButton, {}, QPoint(20, 8));
    Drain();
}

// Fixture E: format 1, division 480. Track 0 (midicsv's 1): its name, 500000 us a quarter, 4/4,
// the end at 3840. Track 1 (midicsv's 2), lines 0-9: its name, program 0, volume 100, C4 for 480
// ended by a note-off of velocity 64, E4 ended by a running-status note-on of velocity 0, G4 both
// on and off in running status, the end at 1920.
Bytes FixtureE() {
    // The two-byte deltas 83 60 give 3 * 128 + 96 = 480, and 9E 00 gives 30 * 128 = 3840. In track
    // 1 the lines are: 0 name, 1 program, 2 volume, 3 C4 on, 4 C4 off at 480, 5 E4 on at 480, 6 E4
    // off at 960, 7 G4 on at 960, 8 G4 off at 1440, 9 the end at 1920. The tests below pick events
    // by these line numbers.
    return SmfBuilder(1, 480)
        .Track(TrackBuilder().Raw({0x00, 0xFF, 0x03, 0x09, 'C',  'o',  'n',  'd',  'u',  'c',  't',
                                   'o',  'r',  0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xFF,
                                   0x58, 0x04, 0x04, 0x02, 0x18, 0x08, 0x9E, 0x00, 0xFF, 0x2F, 0x00}))
        .Track(TrackBuilder().Raw({0x00, 0xFF, 0x03, 0x05, 'P',  'i',  'a',  'n',  'o',  0x00, 0xC0, 0x00,
                                   0x00, 0xB0, 0x07, 0x64, 0x00, 0x90, 0x3C, 0x50, 0x83, 0x60, 0x80, 0x3C,
                                   0x40, 0x00, 0x90, 0x40, 0x50, 0x83, 0x60, 0x40, 0x00, 0x00, 0x43, 0x50,
                                   0x83, 0x60, 0x43, 0x00, 0x83, 0x60, 0xFF, 0x2F, 0x00}))
        .Build();
}

// The document counts tracks from 0 and midicsv from 1, so the edits of this track appear in lines
// that begin with 2.
constexpr int kPianoTrack = 1;

// Copies the document's bytes as they are now, so an image taken before an edit can be compared
// with one taken after it.
Bytes ImageOf(const VKTVeltrinoDoc& doc) {
    return Bytes(doc.VKTGetAData(), doc.VKTGetAData() + doc.VKTGetNBytes());
}

std::vector<std::string> MidiCsv(const std::string& path) {
    std::vector<std::string> lines;
    // The error output is merged into the listing, so a complaint by midicsv shows up as a line
    // that no expected listing contains.
    FILE* pipe = popen(("midicsv '" + path + "' 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return {"midicsv failed to start"};
    }
    char buf[4096];
    while (std::fgets(buf, sizeof buf, pipe) != nullptr) {
        std::string line(buf);
        // Takes off either kind of line ending, so the lines compare equal to the plain strings in
        // the tables.
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            line.pop_back();
        }
        lines.push_back(line);
    }
    if (pclose(pipe) != 0) {
        // Put at the front, so that SetUp's check for the header line fails at once when the tool
        // is missing or rejects the file.
        lines.insert(lines.begin(), "midicsv failed");
    }
    return lines;
}

// A file that cannot be opened gives no bytes, which then fails the comparison with the document's
// image.
Bytes ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What an edit leaves of E's listing: lines removed, then lines replaced, then lines put in before
// others (as they stand after the replacements).
struct CsvChange {
    std::vector<std::string> removed;
    // The tables fill these three fields by position: removed, then inserted, then replaced. The
    // replacements are nevertheless carried out before the insertions, so the line named second
    // here has to be written as it reads after them.
    std::vector<std::pair<std::string, std::string>> insertedBefore; // (new line, the line it precedes)
    std::vector<std::pair<std::string, std::string>> replaced;       // (old, new)
};

// Works on its own copy, so the original listing stays good for further comparisons. Lines are
// matched whole and only the first match is changed. A line that is not found fails the test, but
// the remaining changes are still applied, so the final comparison shows the rest of the
// difference.
std::vector<std::string> Applied(std::vector<std::string> lines, const CsvChange& change) {
    for (const std::string& r : change.removed) {
        const auto at = std::find(lines.begin(), lines.end(), r);
        EXPECT_NE(at, lines.end()) << r;
        if (at != lines.end()) {
            lines.erase(at);
        }
    }
    // The pairs run in order, each on the result of the one before. A new text equal to the old
    // text of a later pair could therefore be picked up again, so the pairs must be listed with
    // that in mind.
    for (const auto& [from, to] : change.replaced) {
        const auto at = std::find(lines.begin(), lines.end(), from);
        EXPECT_NE(at, lines.end()) << from;
        if (at != lines.end()) {
            *at = to;
        }
    }
    for (const auto& [line, before] : change.insertedBefore) {
        const auto at = std::find(lines.begin(), lines.end(), before);
        EXPECT_NE(at, lines.end()) << before;
        // When the line to precede is missing, the new one is added at the end, which is a valid
        // place to insert. For a note added past the end of the track, the end line has first been
        // replaced by "2, 2400, End_track", and the note goes in before that.
        lines.insert(at, line);
    }
    return lines;
}

// Its members are public because the helper templates and the tables' functions work on the
// fixture from outside, through a reference.
class TrackEventEditing : public ::testing::Test {
public:
    void SetUp() override {
        // Switched on first: with the features off, the list shows no popup and starts no drag, as
        // a later test checks.
        shell.app.VKTSetFeaturesEnabled(true);
        originalPath = shell.Write("E.mid", FixtureE());
        doc = shell.Open(originalPath);
        ASSERT_NE(doc, nullptr);
        // Image and listing are both taken before any edit. They are what the tests mean by an
        // unchanged file.
        original = ImageOf(*doc);
        originalCsv = MidiCsv(originalPath);
        ASSERT_FALSE(originalCsv.empty());
        // A failed run of midicsv would put another text in this place, so the cause is reported
        // here and not as a puzzling difference in a later listing.
        ASSERT_EQ(originalCsv[0].rfind("0, 0, Header", 0), 0u) << originalCsv[0];
        list = doc->VKTCreateVKTMidiInfoView(kPianoTrack);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->VKTGetNLines(), 10);
    }

    // Only compares the pointer with those in the document and never follows it, so it may be
    // asked after an edit has closed the list.
    bool ListIsOpen() const {
        return std::find(doc->GetViews().begin(), doc->GetViews().end(), list) != doc->GetViews().end();
    }

    // A point in the upper or lower half of a line of the list.
    Point At(int line, bool upper) const {
        const int h = list->VKTGetLineHeightForScreen();
        return Point{20, line * h + (upper ? 1 : h - 2) - list->GetDeviceScrollPosition().y};
    }

    // Right-click on the half of the line, the popup answered with the command.
    void Popup(int line, bool upper, UINT command) { PopupOn(list, line, upper, command); }
    // Takes any of the text lists, so the time-map lists use it too. Tests that only want to look
    // at the menu pass command 0.
    void PopupOn(VKTTextScrollView* view, int line, bool upper, UINT command) {
        ScriptedPopupMenus menus(command);
        const int h = view->VKTGetLineHeightForScreen();
        infoviews::RightClick(view,
                              Point{20, line * h + (upper ? 1 : h - 2) - view->GetDeviceScrollPosition().y});
        ProcessPostedMessages();
        // When no menu came up, lastMenu still holds the one from an earlier call. Tests therefore
        // check this flag before they read the menu.
        lastMenuShown = menus.Count() == 1;
        if (lastMenuShown) {
            lastMenu = menus.LastMenu();
        }
        // The chosen command may have posted further work, such as the rebuilding of the views,
        // and that has to be done before the test looks at the result.
        ProcessPostedMessages();
    }

    // The left button pressed on the source half and released on the target half.
    void Drag(int fromLine, bool fromUpper, int toLine, bool toUpper) {
        QWidget* client = list->GetClientWidget();
        // Both points are worked out before the button goes down, so they refer to the same scroll
        // position.
        const Point a = At(fromLine, fromUpper);
        const Point b = At(toLine, toUpper);
        const auto send = [client](QEvent::Type type, Point p, Qt::MouseButtons buttons) {
            const QPointF local(p.x, p.y);
            QMouseEvent e(type, local, client->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
            // The event is delivered directly and handled before the call returns, so press, move
            // and release arrive in this order with nothing between them.
            QCoreApplication::sendEvent(client, &e);
        };
        send(QEvent::MouseButtonPress, a, Qt::LeftButton);
        send(QEvent::MouseMove, b, Qt::LeftButton);
        // At the release no button is held any more, so the set of held buttons is empty while the
        // event still names the left one.
        send(QEvent::MouseButtonRelease, b, Qt::NoButton);
        ProcessPostedMessages();
    }

    void DoubleClick() {
        QWidget* client = list->GetClientWidget();
        const QPointF local(20, 3);
        // Sends the double-click event alone, without the press and release that come before it
        // with a real mouse, at a point near the top of the view.
        QMouseEvent e(QEvent::MouseButtonDblClick, local, client->mapToGlobal(local), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(client, &e);
        ProcessPostedMessages();
    }

    // Saves, checks the file strictly, re-opens it to the same analysis; midicsv's listing.
    std::vector<std::string> SaveAndList() {
        const std::string path = shell.dir.filePath("saved.mid").toStdString();
        EXPECT_TRUE(doc->OnSaveDocument(path));
        const Bytes saved = ReadAll(path);
        EXPECT_EQ(saved, ImageOf(*doc));
        EXPECT_EQ(vkt_test::CheckStrictSmf(saved), "");
        // A separate document, so the analysis comes from the file alone and owes nothing to the
        // one that was edited.
        auto again = vkt_test::NewDocument();
        EXPECT_TRUE(again->OnOpenDocument(path));
        ProcessPostedMessages();
        EXPECT_EQ(vkt_test::DumpAnalysis(*again), vkt_test::DumpAnalysis(*doc));
        return MidiCsv(path);
    }

    // The boxes pile up during a test, so an expected list has to name each box shown since the
    // start.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : shell.boxes.Boxes()) {
            texts.push_back(box.text);
        }
        return texts;
    }

    // Declared before the shell, so it is built first and destroyed last and covers the program's
    // whole life. The order of these two members must stay.
    const infoviews::TrackNamesViewIsArrangeView arrangeKind;
    Shell shell;
    std::string originalPath;
    // The program owns the document and the list. An edit can close the list and leave the pointer
    // stale, so a test that goes on with the list checks ListIsOpen first and opens a new one if
    // needed.
    VKTVeltrinoDoc* doc = nullptr;
    VKTMidiInfoView* list = nullptr;
    Bytes original;
    std::vector<std::string> originalCsv;
    Menu lastMenu;
    bool lastMenuShown = false;
};

TEST_F(TrackEventEditing, MenuIsTheAddPopupWithItsSevenItemsThenDeleteAndModify) {
    Popup(3, true, 0);
    ASSERT_TRUE(lastMenuShown);
    ASSERT_EQ(lastMenu.GetMenuItemCount(), 3);
    EXPECT_EQ(lastMenu.GetMenuString(0, MF_BYPOSITION), "Add");
    EXPECT_EQ(lastMenu.GetMenuString(1, MF_BYPOSITION), "Delete");
    EXPECT_EQ(lastMenu.GetMenuString(2, MF_BYPOSITION), "Modify...");
    const Menu add = lastMenu.GetSubMenu(0);
    const std::vector<std::string> items = {
        "Control change...",      "Key signature...",  "Note on/off...", "Program change...",
        "Sequence/Track name...", "Time signature...", "Sysex event..."};
    ASSERT_EQ(add.GetMenuItemCount(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(add.GetMenuString(static_cast<UINT>(i), MF_BYPOSITION), items[static_cast<std::size_t>(i)]);
    }
    // The view remembers the line and the half that were clicked, and its commands go by them: an
    // add goes before the line for the upper half and after it for the lower.
    EXPECT_EQ(list->VKTGetRightClickedLineN(), 3);
    EXPECT_TRUE(list->VKTGetRightClickedAboveCentreOfLine());
}

struct EnablingCase {
    const char* name;
    int line;
    bool upper;
    bool add, del, modify;
};

class TrackEventMenuEnabling : public TrackEventEditing,
                               public ::testing::WithParamInterface<EnablingCase> {};

TEST_P(TrackEventMenuEnabling, ItemsFollowTheClickedLineAndHalf) {
    const EnablingCase& c = GetParam();
    Popup(c.line, c.upper, 0);
    ASSERT_TRUE(lastMenuShown);
    // The "Add" popup's items are updated as it opens.
    Menu add = lastMenu.GetSubMenu(0);
    // Without this update the items would keep their initial state, since the scripted answer
    // opens no submenu.
    UpdateMenuItems(add, list->GetParentFrame());
    const auto enabled = [this](UINT id) {
        // The lookup by command also has to find items inside the "Add" submenu, as both kinds of
        // id are asked through the top menu.
        return (lastMenu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) == 0;
    };
    for (UINT id : {ID_ADDDELETEMODIFY_ADD_CONTROLCHANGE, ID_ADDDELETEMODIFY_ADD_KEYSIGNATURE,
                    ID_ADDDELETEMODIFY_ADD_NOTEONOFF, ID_ADDDELETEMODIFY_ADD_PROGRAMCHANGE,
                    ID_ADDDELETEMODIFY_ADD_SEQUENCEORTRACKNAME, ID_ADDDELETEMODIFY_ADD_TIMESIGNATURE,
                    ID_ADDDELETEMODIFY_ADD_SYSEXEVENT}) {
        EXPECT_EQ(enabled(id), c.add) << id;
    }
    EXPECT_EQ(enabled(ID_ADDDELETEMODIFY_DELETE), c.del);
    EXPECT_EQ(enabled(ID_ADDDELETEMODIFY_MODIFY), c.modify);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TrackEventMenuEnabling,
    ::testing::Values(EnablingCase{"UpperHalfOfLineZero", 0, true, true, true, true},
                      EnablingCase{"UpperHalfOfTheEndOfTrack", 9, true, true, false, true},
                      EnablingCase{"LowerHalfOfTheEndOfTrack", 9, false, false, false, true},
                      EnablingCase{"BelowTheLastLine", 14, true, false, false, false}),
    vkt_test::NameByField(&EnablingCase::name));

TEST_F(TrackEventEditing, DeleteTakesTheStatusGiverOutAndTheRunningStatusNotesStayNotes) {
    Popup(5, true, ID_ADDDELETEMODIFY_DELETE);
    EXPECT_FALSE(ListIsOpen());
    EXPECT_EQ(SaveAndList(), Applied(originalCsv, {{"2, 480, Note_on_c, 0, 64, 80"}, {}, {}}));
}

TEST_F(TrackEventEditing, DragOfASimultaneousEventReordersAndOfAnotherChangesNothing) {
    Drag(2, true, 1, true);
    EXPECT_EQ(SaveAndList(), Applied(originalCsv, {{"2, 0, Control_c, 0, 7, 100"},
                                                   {{"2, 0, Control_c, 0, 7, 100", "2, 0, Program_c, 0, 0"}},
                                                   {}}));
    const Bytes reordered = ImageOf(*doc);
    // The drop may have closed the list. The next drag needs a live one, whose lines now follow
    // the new order.
    if (!ListIsOpen()) {
        list = doc->VKTCreateVKTMidiInfoView(kPianoTrack);
        ASSERT_NE(list, nullptr);
    }
    Drag(5, true, 2, true);
    EXPECT_EQ(ImageOf(*doc), reordered);
    EXPECT_TRUE(BoxTexts().empty());
}

struct NoDropCase {
    const char* name;
    int line;
    bool upper;
};

class TrackEventDropsThatChangeNothing : public TrackEventEditing,
                                         public ::testing::WithParamInterface<NoDropCase> {};

// Line 2 (a control change at 0) dropped on itself, just below itself, or past the end of track,
// which lies later.
TEST_P(TrackEventDropsThatChangeNothing, KeepTheFile) {
    Drag(2, true, GetParam().line, GetParam().upper);
    EXPECT_EQ(ImageOf(*doc), original);
    EXPECT_FALSE(doc->IsModified());
}

INSTANTIATE_TEST_SUITE_P(Drops, TrackEventDropsThatChangeNothing,
                         ::testing::Values(NoDropCase{"OwnLineUpperHalf", 2, true},
                                           NoDropCase{"OwnLineLowerHalf", 2, false},
                                           NoDropCase{"NextLineUpperHalf", 3, true},
                                           NoDropCase{"EndOfTrackLowerHalf", 9, false}),
                         vkt_test::NameByField(&NoDropCase::name));

TEST_F(TrackEventEditing, AdjustNoteVelocitiesSetsOnsAndOffsAndKeepsTheZeroOns) {
    // The dialog runs inside the command, so its answer is prepared before the command is sent.
    DialogAnswer<VKT_NoteVelocities_Dialog> answer([](VKT_NoteVelocities_Dialog& d) {
        d.GetDlgItem(kIdcNoteVelocitiesOnStart)->SetWindowText("110");
        d.GetDlgItem(kIdcNoteVelocitiesOffStart)->SetWindowText("30");
        infoviews::ClickButton(d, IDOK);
    });
    shell.Command(ID_DIAGNOSTICS_ADJUSTNOTEVELOCITIES);
    ASSERT_TRUE(answer.answered);
    ProcessPostedMessages();
    // A note-on of velocity 0 ends a note. Raising it to 110 would start a note in place of ending
    // one, so the zero velocities of E4 and G4 stay, while true note-ons go to 110 and the
    // note-off goes to 30.
    EXPECT_EQ(SaveAndList(),
              Applied(originalCsv, {{},
                                    {},
                                    {{"2, 0, Note_on_c, 0, 60, 80", "2, 0, Note_on_c, 0, 60, 110"},
                                     {"2, 480, Note_off_c, 0, 60, 64", "2, 480, Note_off_c, 0, 60, 30"},
                                     {"2, 480, Note_on_c, 0, 64, 80", "2, 480, Note_on_c, 0, 64, 110"},
                                     {"2, 960, Note_on_c, 0, 67, 80", "2, 960, Note_on_c, 0, 67, 110"}}}));
}

TEST_F(TrackEventEditing, AdjustNoteVelocitiesCancelledChangesNothing) {
    // The cancel is pressed straight away, with the dialog's fields as they opened.
    DialogAnswer<VKT_NoteVelocities_Dialog> answer(
        [](VKT_NoteVelocities_Dialog& d) { infoviews::ClickButton(d, IDCANCEL); });
    shell.Command(ID_DIAGNOSTICS_ADJUSTNOTEVELOCITIES);
    ASSERT_TRUE(answer.answered);
    ProcessPostedMessages();
    EXPECT_EQ(ImageOf(*doc), original);
    EXPECT_FALSE(doc->IsModified());
}

// Events without an editor here: the dispatch reads them (a status in force for the running
// ones) and says so.
struct NoEditorCase {
    const char* name;
    Bytes track;
    int line;
    const char* box;
};

class TrackEventNoEditor : public ::testing::TestWithParam<NoEditorCase> {};

// Builds its own program and not the fixture's, since each case opens a different small file.
TEST_P(TrackEventNoEditor, ModifySaysSoAndChangesNothing) {
    const NoEditorCase& c = GetParam();
    const infoviews::TrackNamesViewIsArrangeView arrangeKind;
    Shell shell;
    shell.app.VKTSetFeaturesEnabled(true);
    VKTVeltrinoDoc* doc =
        shell.Open(shell.Write("n.mid", SmfBuilder(0, 96).Track(TrackBuilder().Raw(c.track)).Build()));
    ASSERT_NE(doc, nullptr);
    const Bytes before = ImageOf(*doc);
    VKTMidiInfoView* list = doc->VKTCreateVKTMidiInfoView(0);
    ASSERT_NE(list, nullptr);
    ScriptedPopupMenus menus(ID_ADDDELETEMODIFY_MODIFY);
    const int h = list->VKTGetLineHeightForScreen();
    // The list is new and not scrolled, so the line number times the height is enough. The added 1
    // puts the point in the upper half.
    infoviews::RightClick(list, Point{20, c.line * h + 1});
    ProcessPostedMessages();
    std::vector<std::string> texts;
    for (const auto& box : shell.boxes.Boxes()) {
        texts.push_back(box.text);
    }
    // Exactly one box may appear. A second one, from a handler that went on after the refusal,
    // would fail here.
    EXPECT_EQ(texts, std::vector<std::string>{c.box});
    EXPECT_EQ(ImageOf(*doc), before);
    EXPECT_FALSE(doc->IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TrackEventNoEditor,
    ::testing::Values(
        NoEditorCase{"SetTempo",
                     {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xFF, 0x2F, 0x00},
                     0,
                     "Failed to modify Midi event"},
        NoEditorCase{"TimeSignature",
                     {0x00, 0xFF, 0x58, 0x04, 0x03, 0x02, 0x18, 0x08, 0x00, 0xFF, 0x2F, 0x00},
                     0,
                     "Failed to modify Midi event"},
        NoEditorCase{
            "PitchBend", {0x00, 0xE0, 0x00, 0x40, 0x00, 0xFF, 0x2F, 0x00}, 0, "Failed to modify Midi event"},
        NoEditorCase{"RunningStatusPitchBend",
                     {0x00, 0xE0, 0x00, 0x40, 0x10, 0x10, 0x40, 0x00, 0xFF, 0x2F, 0x00},
                     1,
                     "Failed to modify Midi event"},
        NoEditorCase{
            "ChannelPressure", {0x00, 0xD0, 0x40, 0x00, 0xFF, 0x2F, 0x00}, 0, "Failed to modify Midi event"},
        NoEditorCase{"ControllerAbove5F",
                     {0x00, 0xB0, 0x79, 0x00, 0x00, 0xFF, 0x2F, 0x00},
                     0,
                     "Failed to modify Midi event"},
        NoEditorCase{"RunningStatusControllerAbove5F",
                     {0x00, 0xB0, 0x07, 0x64, 0x00, 0x79, 0x00, 0x00, 0xFF, 0x2F, 0x00},
                     1,
                     "Failed to modify Midi event"},
        NoEditorCase{"KeySignature", {0x00, 0xFF, 0x59, 0x02, 0x02, 0x00, 0x00, 0xFF, 0x2F, 0x00}, 0, "NYI"},
        NoEditorCase{"TextEvent", {0x00, 0xFF, 0x01, 0x02, 'h', 'i', 0x00, 0xFF, 0x2F, 0x00}, 0, "NYI"}),
    vkt_test::NameByField(&NoEditorCase::name));

TEST_F(TrackEventEditing, KeyAndTimeSignatureAddsAreNotYetThere) {
    Popup(3, true, ID_ADDDELETEMODIFY_ADD_KEYSIGNATURE);
    // The second popup works on the same list, which is still open because the first add changed
    // nothing.
    Popup(3, true, ID_ADDDELETEMODIFY_ADD_TIMESIGNATURE);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"NYI", "NYI"}));
    EXPECT_EQ(ImageOf(*doc), original);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(TrackEventEditing, AStaleLineBetweenAnEditAndTheRebuildDoesNothing) {
    // Event 5 goes without the list hearing of it yet: its ten lines stand for nine events.
    ASSERT_TRUE(doc->VKTDeleteEventInDocTrack(VKTCHANGETYPE_NoteOnOff, 5, kPianoTrack));
    ASSERT_EQ(list->VKTGetNLines(), 10);
    const Bytes afterDelete = ImageOf(*doc);
    // The remaining events are numbered 0 to 8, so 9 is a line of the list but no event of the
    // track. Both handlers have to check the number against the document and not against the
    // list's own line count.
    list->VKTModify(9);
    list->VKTDelete(9);
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(ImageOf(*doc), afterDelete);
}

TEST_F(TrackEventEditing, DoubleClickSaysNotYetThere) {
    DoubleClick();
    ProcessPostedMessages();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"NYI"});
    EXPECT_EQ(ImageOf(*doc), original);
}

TEST_F(TrackEventEditing, FeaturesOffNoMenuNoDragButTheDoubleClickSaysNotYetThere) {
    // Switched off with the list already open, so the setting has to be read at each action and
    // not just when the view is made.
    shell.app.VKTSetFeaturesEnabled(false);
    Popup(3, true, ID_ADDDELETEMODIFY_DELETE);
    EXPECT_FALSE(lastMenuShown);
    Drag(2, true, 1, true);
    EXPECT_FALSE(list->VKTIsDragging());
    // The double-click does not depend on the setting, so its box is the only one expected.
    DoubleClick();
    ProcessPostedMessages();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"NYI"});
    EXPECT_EQ(ImageOf(*doc), original);
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(TrackEventEditing, FitViewToWindowScalesTheViewAndClicksFollowTheScale) {
    shell.Command(ID_DIAGNOSTICS_FITVIEWTOWINDOW);
    ASSERT_TRUE(list->IsScaleToFit());
    // The view's logical size becomes a fixed square when it is scaled to fit, whatever the length
    // of the list.
    EXPECT_EQ(list->GetTotalSize().cx, 500);
    EXPECT_EQ(list->GetTotalSize().cy, 500);
    // The client point of line 3's upper half in the view's logical points.
    Point logical{20, 3 * list->VKTGetLineHeightForScreen() + 1};
    Point client = logical;
    list->LPtoDP(&client);
    int line = -1;
    bool upper = false;
    list->VKT_CPoint2LineNAndClickedAboveCentreOfLine(client, &line, &upper);
    // Only the line is compared; the half is returned as well but not checked.
    EXPECT_EQ(line, 3);
}

TEST(TimeMapListEditing, AddIsGreyInAFileOfNoTracks) {
    const infoviews::TrackNamesViewIsArrangeView arrangeKind;
    Shell shell;
    shell.app.VKTSetFeaturesEnabled(true);
    // A file with a header and no track chunk opens, but it has no track that could take a tempo
    // event.
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("none.mid", SmfBuilder(1, 96).Build()));
    ASSERT_NE(doc, nullptr);
    const Bytes before = ImageOf(*doc);
    shell.Command(ID_MIDI_TEMPI);
    auto* tempi = dynamic_cast<VKTTempiView*>(shell.ActiveChild()->GetActiveView());
    ASSERT_NE(tempi, nullptr);
    // The answer is the grey item itself, so the unchanged file at the end also covers that
    // choice.
    ScriptedPopupMenus menus(ID_ADDDELETEMODIFY_ADD);
    infoviews::RightClick(tempi, Point{20, 1});
    ProcessPostedMessages();
    ASSERT_EQ(menus.Count(), 1);
    EXPECT_NE(menus.LastMenu().GetMenuState(ID_ADDDELETEMODIFY_ADD, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_EQ(menus.LastMenu().GetMenuState(ID_ADDDELETEMODIFY_DELETE, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    EXPECT_EQ(ImageOf(*doc), before);
    EXPECT_FALSE(doc->IsModified());
}

// ---- The edits of the file E table: each as the user makes it, then Save.

// The time-map list the command opens, with the frame active.
template <class V> V* OpenList(TrackEventEditing& t, UINT command) {
    t.shell.Command(command);
    return t.shell.ActiveChild() != nullptr ? dynamic_cast<V*>(t.shell.ActiveChild()->GetActiveView())
                                            : nullptr;
}

// The editor of class D answered by `act` for the popup's command on the half of the line.
template <class D>
void EditFromPopup(TrackEventEditing& t, VKTTextScrollView* view, int line, bool upper, UINT command,
                   std::function<void(D&)> act) {
    // The answer object must live through the popup call, because the editor opens and ends within
    // it. The given function fills in the fields and must leave the dialog open, since OK is
    // pressed here afterwards.
    DialogAnswer<D> answer([&](D& d) {
        act(d);
        Click(d, IDOK);
    });
    t.PopupOn(view, line, upper, command);
    // Fails when no dialog of class D was shown, for example because the command opened another
    // editor or none.
    EXPECT_TRUE(answer.answered);
    Drain();
}

template <class D>
void EditTrackLine(TrackEventEditing& t, int line, bool upper, UINT command, std::function<void(D&)> act) {
    // Uses the fixture's list, which has to be open still, so each case makes one edit through it.
    EditFromPopup<D>(t, t.list, line, upper, command, std::move(act));
}

void Time(VKTEventEditorDialog& d, const char* dt) {
    // The time fields belong to a child dialog shared by the event editors, so they are looked up
    // there and not in the editor itself.
    Retype(*d.VKTGetTimeInfo(), kIdcTimeInfodtFromStart, dt);
}

// A case is an edit made by hand together with what it may change in the listing. Anything else
// that differs fails the comparison.
struct TableCase {
    const char* name;
    std::function<void(TrackEventEditing&)> act;
    CsvChange change;
};

class FileETable : public TrackEventEditing, public ::testing::WithParamInterface<TableCase> {};

TEST_P(FileETable, TheSavedFileDiffersOnlyByTheEdit) {
    GetParam().act(*this);
    // The first box's text is read only when the check fails, that is, only when there is a box,
    // so the index is good.
    EXPECT_TRUE(BoxTexts().empty()) << BoxTexts()[0];
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(SaveAndList(), Applied(originalCsv, GetParam().change));
}

// The time-map cases edit midicsv's track 1, the others its track 2. In each change the three
// groups are the removed, the inserted and the replaced lines, in that order.
const TableCase kTableCases[] = {
    {"Modify5Velocity100",
     [](TrackEventEditing& t) {
         // Only the velocity is typed, so time, key and channel have to come back from the dialog
         // just as it opened with them.
         EditTrackLine<VKTNoteOnOffDialog>(t, 5, true, ID_ADDDELETEMODIFY_MODIFY, [](VKTNoteOnOffDialog& d) {
             Retype(d, kIdcNoteOnOffVelocity, "100");
         });
     },
     {{}, {}, {{"2, 480, Note_on_c, 0, 64, 80", "2, 480, Note_on_c, 0, 64, 100"}}}},
    {"Modify5Time720MoveEvent",
     [](TrackEventEditing& t) {
         // The note-on leaves 480 and lands at 720, before its note-off at 960. Moving the event
         // alone must leave every other time as it was.
         EditTrackLine<VKTNoteOnOffDialog>(t, 5, true, ID_ADDDELETEMODIFY_MODIFY, [](VKTNoteOnOffDialog& d) {
             Time(d, "720");
             Click(*d.VKTGetTimeInfo(), kIdcTimeInfoMoveEvent);
         });
     },
     {{"2, 480, Note_on_c, 0, 64, 80"},
      {{"2, 720, Note_on_c, 0, 64, 80", "2, 960, Note_on_c, 0, 64, 0"}},
      {}}},
    {"Modify5Time960Velocity100InsertTime",
     [](TrackEventEditing& t) {
         EditTrackLine<VKTNoteOnOffDialog>(t, 5, true, ID_ADDDELETEMODIFY_MODIFY, [](VKTNoteOnOffDialog& d) {
             Time(d, "960");
             Retype(d, kIdcNoteOnOffVelocity, "100");
             Click(*d.VKTGetTimeInfo(), kIdcTimeInfoInsertOrRemoveTime);
         });
     },
     {{},
      {},
      {{"1, 3840, End_track", "1, 4320, End_track"},
       {"2, 480, Note_off_c, 0, 60, 64", "2, 960, Note_off_c, 0, 60, 64"},
       {"2, 480, Note_on_c, 0, 64, 80", "2, 960, Note_on_c, 0, 64, 100"},
       {"2, 960, Note_on_c, 0, 64, 0", "2, 1440, Note_on_c, 0, 64, 0"},
       {"2, 960, Note_on_c, 0, 67, 80", "2, 1440, Note_on_c, 0, 67, 80"},
       {"2, 1440, Note_on_c, 0, 67, 0", "2, 1920, Note_on_c, 0, 67, 0"},
       {"2, 1920, End_track", "2, 2400, End_track"}}}},
    {"Modify7UnderRunningStatusOctave4C",
     [](TrackEventEditing& t) {
         // The key is the octave's index times 12 plus the note's index: 6 * 12 + 0 = 72. The
         // event has no status byte of its own, so the change must leave the running status intact
         // for the note-off that follows.
         EditTrackLine<VKTNoteOnOffDialog>(t, 7, true, ID_ADDDELETEMODIFY_MODIFY, [](VKTNoteOnOffDialog& d) {
             Choose(d, kIdcNoteOnOffOctave, 6);
             Choose(d, kIdcNoteOnOffNote, 0);
         });
     },
     {{}, {}, {{"2, 960, Note_on_c, 0, 67, 80", "2, 960, Note_on_c, 0, 72, 80"}}}},
    {"Upper9AddNoteOnAb3",
     [](TrackEventEditing& t) {
         // An add opens as a note-off, so note-on has to be chosen. The key is 5 * 12 + 8 = 68.
         // The time is left alone, so the event takes that of the clicked line, 1920, and goes in
         // just before the end.
         EditTrackLine<VKTNoteOnOffDialog>(t, 9, true, ID_ADDDELETEMODIFY_ADD_NOTEONOFF,
                                           [](VKTNoteOnOffDialog& d) {
                                               Click(d, kIdcNoteOnOffNoteOn);
                                               Choose(d, kIdcNoteOnOffNote, 8);
                                               Choose(d, kIdcNoteOnOffOctave, 5);
                                               Retype(d, kIdcNoteOnOffVelocity, "90");
                                           });
     },
     {{}, {{"2, 1920, Note_on_c, 0, 68, 90", "2, 1920, End_track"}}, {}}},
    {"Upper4AddControlChangeAt240",
     [](TrackEventEditing& t) {
         // The clicked line lies at 480, but the typed time 240 decides the place. Entry 1 of the
         // channel list is the channel midicsv writes as 1, since both count from 0.
         EditTrackLine<VKT_ControlChange_Dialog>(t, 4, true, ID_ADDDELETEMODIFY_ADD_CONTROLCHANGE,
                                                 [](VKT_ControlChange_Dialog& d) {
                                                     Time(d, "240");
                                                     Choose(d, kIdcControlChangeChannel, 1);
                                                     Pick(*d.VKTGetPicker(), 10);
                                                     Retype(d, kIdcControlChangeValue, "30");
                                                 });
     },
     {{}, {{"2, 240, Control_c, 1, 10, 30", "2, 480, Note_off_c, 0, 60, 64"}}, {}}},
    // An add reads no mode: "Insert or remove time" puts the event in by time and moves nothing.
    {"Upper4AddWithInsertTimeModeIgnored",
     [](TrackEventEditing& t) {
         // Only the time is typed, so the rest of the line shows what an add starts with: a
         // note-off of key 48 with velocity 64.
         EditTrackLine<VKTNoteOnOffDialog>(t, 4, true, ID_ADDDELETEMODIFY_ADD_NOTEONOFF,
                                           [](VKTNoteOnOffDialog& d) {
                                               Time(d, "240");
                                               Click(*d.VKTGetTimeInfo(), kIdcTimeInfoInsertOrRemoveTime);
                                           });
     },
     {{}, {{"2, 240, Note_off_c, 0, 48, 64", "2, 480, Note_off_c, 0, 60, 64"}}, {}}},
    // Past the end of the track the end moves with the new event.
    {"Upper9AddNoteAfterTheEnd",
     [](TrackEventEditing& t) {
         // Note and end both lie at 2400, with the note first, because the end has to remain the
         // track's last event.
         EditTrackLine<VKTNoteOnOffDialog>(t, 9, true, ID_ADDDELETEMODIFY_ADD_NOTEONOFF,
                                           [](VKTNoteOnOffDialog& d) { Time(d, "2400"); });
     },
     {{},
      {{"2, 2400, Note_off_c, 0, 48, 64", "2, 2400, End_track"}},
      {{"2, 1920, End_track", "2, 2400, End_track"}}}},
    {"Lower0AddProgramChangeViolin",
     [](TrackEventEditing& t) {
         EditTrackLine<VKT_ProgramChange_Dialog>(
             t, 0, false, ID_ADDDELETEMODIFY_ADD_PROGRAMCHANGE,
             [](VKT_ProgramChange_Dialog& d) { Pick(*d.VKTGetStrip()->VKTGetPicker(), 40); });
     },
     {{}, {{"2, 0, Program_c, 0, 40", "2, 0, Program_c, 0, 0"}}, {}}},
    {"Upper0AddTrackName",
     [](TrackEventEditing& t) {
         // The upper half of the first line means the very start of the track, so the new name
         // goes before the old one.
         EditTrackLine<VKT_SequenceOrTrackName_Dialog>(
             t, 0, true, ID_ADDDELETEMODIFY_ADD_SEQUENCEORTRACKNAME,
             [](VKT_SequenceOrTrackName_Dialog& d) { Retype(d, kIdcSequenceOrTrackNameText, "Left hand"); });
     },
     {{}, {{"2, 0, Title_t, \"Left hand\"", "2, 0, Title_t, \"Piano\""}}, {}}},
    {"Upper3AddSysexTyped",
     [](TrackEventEditing& t) {
         // The digits are read in pairs: 43 10 4C 00 F7 are the five bytes 67, 16, 76, 0 and 247.
         // The leading status byte F0 is not typed, and the length 5 is worked out from the data.
         EditTrackLine<VKT_SysexEvent_Dialog>(
             t, 3, true, ID_ADDDELETEMODIFY_ADD_SYSEXEVENT,
             [](VKT_SysexEvent_Dialog& d) { Retype(d, kIdcSysexEventData, "43104c00f7"); });
     },
     {{}, {{"2, 0, System_exclusive, 5, 67, 16, 76, 0, 247", "2, 0, Note_on_c, 0, 60, 80"}}, {}}},
    {"Modify9EndOfTrackTo3840",
     [](TrackEventEditing& t) {
         // The end of track has no values other than its time, so its editor is the time dialog
         // alone. The other track's end, also at 3840, is not touched.
         EditTrackLine<VKTTimeInfoDialog>(t, 9, true, ID_ADDDELETEMODIFY_MODIFY, [](VKTTimeInfoDialog& d) {
             Retype(*d.VKTGetTimeInfo(), kIdcTimeInfodtFromStart, "3840");
         });
     },
     {{}, {}, {{"2, 1920, End_track", "2, 3840, End_track"}}}},
    {"Modify0GrandPiano",
     [](TrackEventEditing& t) {
         // The name grows from 5 to 11 characters, so the event's length and the track chunk's
         // length both change and the events after it move up in the file.
         EditTrackLine<VKT_SequenceOrTrackName_Dialog>(
             t, 0, true, ID_ADDDELETEMODIFY_MODIFY, [](VKT_SequenceOrTrackName_Dialog& d) {
                 Retype(d, kIdcSequenceOrTrackNameText, "Grand Piano");
             });
     },
     {{}, {}, {{"2, 0, Title_t, \"Piano\"", "2, 0, Title_t, \"Grand Piano\""}}}},
    {"Modify1Channel2NylonGuitar",
     [](TrackEventEditing& t) {
         // Channel and program are changed in one edit, and only this event changes channel; the
         // notes stay on channel 0.
         EditTrackLine<VKT_ProgramChange_Dialog>(t, 1, true, ID_ADDDELETEMODIFY_MODIFY,
                                                 [](VKT_ProgramChange_Dialog& d) {
                                                     Choose(d, kIdcProgramChangeChannel, 1);
                                                     Pick(*d.VKTGetStrip()->VKTGetPicker(), 24);
                                                 });
     },
     {{}, {}, {{"2, 0, Program_c, 0, 0", "2, 0, Program_c, 1, 24"}}}},
    {"Modify2Value50",
     [](TrackEventEditing& t) {
         // The controller is not picked again, so number 7 has to come back from the picker as it
         // was opened.
         EditTrackLine<VKT_ControlChange_Dialog>(
             t, 2, true, ID_ADDDELETEMODIFY_MODIFY,
             [](VKT_ControlChange_Dialog& d) { Retype(d, kIdcControlChangeValue, "50"); });
     },
     {{}, {}, {{"2, 0, Control_c, 0, 7, 100", "2, 0, Control_c, 0, 7, 50"}}}},
    {"TempiAdd1920At90",
     [](TrackEventEditing& t) {
         auto* tempi = OpenList<VKTTempiView>(t, ID_MIDI_TEMPI);
         ASSERT_NE(tempi, nullptr);
         EditFromPopup<VKTSetTempoDialog>(t, tempi, 0, true, ID_ADDDELETEMODIFY_ADD,
                                          [](VKTSetTempoDialog& d) {
                                              Time(d, "1920");
                                              Retype(d, kIdcSetTempoValue, "90");
                                          });
     },
     {{}, {{"1, 1920, Tempo, 666667", "1, 3840, End_track"}}, {}}},
    {"TempiModify1To100",
     [](TrackEventEditing& t) {
         auto* tempi = OpenList<VKTTempiView>(t, ID_MIDI_TEMPI);
         ASSERT_NE(tempi, nullptr);
         EditFromPopup<VKTSetTempoDialog>(t, tempi, 1, true, ID_ADDDELETEMODIFY_MODIFY,
                                          [](VKTSetTempoDialog& d) { Retype(d, kIdcSetTempoValue, "100"); });
     },
     {{}, {}, {{"1, 0, Tempo, 500000", "1, 0, Tempo, 600000"}}}},
    {"TempiModify1ToTime960",
     [](TrackEventEditing& t) {
         auto* tempi = OpenList<VKTTempiView>(t, ID_MIDI_TEMPI);
         ASSERT_NE(tempi, nullptr);
         // Only the time changes, so the value 500000 has to survive the move. From 0 to 960
         // nothing in the file sets a tempo any more.
         EditFromPopup<VKTSetTempoDialog>(t, tempi, 1, true, ID_ADDDELETEMODIFY_MODIFY,
                                          [](VKTSetTempoDialog& d) { Time(d, "960"); });
     },
     {{"1, 0, Tempo, 500000"}, {{"1, 960, Tempo, 500000", "1, 3840, End_track"}}, {}}},
    {"TempiDelete1",
     [](TrackEventEditing& t) {
         auto* tempi = OpenList<VKTTempiView>(t, ID_MIDI_TEMPI);
         ASSERT_NE(tempi, nullptr);
         // A delete asks nothing, so the popup is used directly, with no dialog to answer.
         t.PopupOn(tempi, 1, true, ID_ADDDELETEMODIFY_DELETE);
     },
     {{"1, 0, Tempo, 500000"}, {}, {}}},
    {"TimeSignaturesAdd3Over4At1920",
     [](TrackEventEditing& t) {
         auto* list = OpenList<VKTTimeSignaturesView>(t, ID_MIDI_TIMESIGNATURES);
         ASSERT_NE(list, nullptr);
         // The file holds the denominator as a power of two, so 4 appears as 2. The last two
         // figures, 192 and 8, are set by the add; the modify in the next case keeps the ones it
         // finds.
         EditFromPopup<VKTTimeSignatureDialog>(t, list, 0, true, ID_ADDDELETEMODIFY_ADD,
                                               [](VKTTimeSignatureDialog& d) {
                                                   Time(d, "1920");
                                                   Retype(d, kIdcTimeSignatureNumerator, "3");
                                                   Retype(d, kIdcTimeSignatureDenominator, "4");
                                               });
     },
     {{}, {{"1, 1920, Time_signature, 3, 2, 192, 8", "1, 3840, End_track"}}, {}}},
    {"TimeSignaturesModify1To6Over8",
     [](TrackEventEditing& t) {
         auto* list = OpenList<VKTTimeSignaturesView>(t, ID_MIDI_TIMESIGNATURES);
         ASSERT_NE(list, nullptr);
         // 8 is 2 to the power 3, hence the 3 in the listing. The 24 and 8 that follow come from
         // the old event and must be kept.
         EditFromPopup<VKTTimeSignatureDialog>(t, list, 1, true, ID_ADDDELETEMODIFY_MODIFY,
                                               [](VKTTimeSignatureDialog& d) {
                                                   Retype(d, kIdcTimeSignatureNumerator, "6");
                                                   Retype(d, kIdcTimeSignatureDenominator, "8");
                                               });
     },
     {{}, {}, {{"1, 0, Time_signature, 4, 2, 24, 8", "1, 0, Time_signature, 6, 3, 24, 8"}}}},
    {"KeySignaturesAddDMajor",
     [](TrackEventEditing& t) {
         auto* list = OpenList<VKTKeySignaturesView>(t, ID_MIDI_KEYSIGNATURES);
         ASSERT_NE(list, nullptr);
         EditFromPopup<VKTKeySignatureDialog>(
             t, list, 0, true, ID_ADDDELETEMODIFY_ADD,
             [](VKTKeySignatureDialog& d) { Click(d, kIdcKeySignatureCMajor - 2); });
     },
     {{}, {{"1, 0, Key_signature, 2, \"major\"", "1, 0, Title_t, \"Conductor\""}}, {}}},
};

INSTANTIATE_TEST_SUITE_P(Edits, FileETable, ::testing::ValuesIn(kTableCases),
                         vkt_test::NameByField(&TableCase::name));

// ---- What changes nothing: the file and its modified flag are kept.

template <class D>
void CancelFromPopup(TrackEventEditing& t, VKTTextScrollView* view, int line, bool upper, UINT command,
                     std::function<void(D&)> act = {}) {
    // The given function may be left out, so it is tested before it is called. It may fill in
    // fields or even press OK, provided the dialog is still open afterwards for the Cancel.
    DialogAnswer<D> answer([&](D& d) {
        if (act) {
            act(d);
        }
        Click(d, IDCANCEL);
    });
    t.PopupOn(view, line, upper, command);
    EXPECT_TRUE(answer.answered);
    Drain();
}

struct UnchangedCase {
    const char* name;
    std::function<void(TrackEventEditing&)> act;
    // Each box's text begins so.
    std::vector<std::string> boxes;
};

class FileEUnchanged : public TrackEventEditing, public ::testing::WithParamInterface<UnchangedCase> {};

TEST_P(FileEUnchanged, KeepsTheFileAndItsModifiedFlag) {
    GetParam().act(*this);
    const std::vector<std::string> texts = BoxTexts();
    // Fatal, because the loop below uses the same index for both lists.
    ASSERT_EQ(texts.size(), GetParam().boxes.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Compares the beginning only, so a case can leave out the rest of a longer text.
        EXPECT_EQ(texts[i].rfind(GetParam().boxes[i], 0), 0u) << texts[i];
    }
    EXPECT_EQ(ImageOf(*doc), original);
    EXPECT_FALSE(doc->IsModified());
}

const UnchangedCase kUnchangedCases[] = {
    {"CancelNoteModify",
     [](TrackEventEditing& t) {
         // A value is typed before the cancel, so an editor that wrote its fields back on the way
         // out would be caught.
         CancelFromPopup<VKTNoteOnOffDialog>(
             t, t.list, 5, true, ID_ADDDELETEMODIFY_MODIFY,
             [](VKTNoteOnOffDialog& d) { Retype(d, kIdcNoteOnOffVelocity, "1"); });
     },
     {}},
    {"CancelNoteAdd",
     [](TrackEventEditing& t) {
         CancelFromPopup<VKTNoteOnOffDialog>(t, t.list, 9, true, ID_ADDDELETEMODIFY_ADD_NOTEONOFF);
     },
     {}},
    {"CancelControlChangeModify",
     [](TrackEventEditing& t) {
         CancelFromPopup<VKT_ControlChange_Dialog>(t, t.list, 2, true, ID_ADDDELETEMODIFY_MODIFY);
     },
     {}},
    {"CancelProgramChangeAdd",
     [](TrackEventEditing& t) {
         CancelFromPopup<VKT_ProgramChange_Dialog>(t, t.list, 1, true, ID_ADDDELETEMODIFY_ADD_PROGRAMCHANGE);
     },
     {}},
    {"CancelNameModify",
     [](TrackEventEditing& t) {
         CancelFromPopup<VKT_SequenceOrTrackName_Dialog>(t, t.list, 0, true, ID_ADDDELETEMODIFY_MODIFY);
     },
     {}},
    {"CancelSysexAdd",
     [](TrackEventEditing& t) {
         CancelFromPopup<VKT_SysexEvent_Dialog>(t, t.list, 3, true, ID_ADDDELETEMODIFY_ADD_SYSEXEVENT);
     },
     {}},
    {"CancelEndOfTrackSaysFailed",
     [](TrackEventEditing& t) {
         // Here the cancel is answered with the box for a failed modify, unlike the other editors,
         // where a cancel is silent.
         CancelFromPopup<VKTTimeInfoDialog>(t, t.list, 9, true, ID_ADDDELETEMODIFY_MODIFY);
     },
     {"Failed to modify Midi event"}},
    {"EndOfTrackOkAtItsOwnTime",
     [](TrackEventEditing& t) {
         // OK is pressed with the time unchanged. Nothing is written, and the modified flag stays
         // clear.
         EditTrackLine<VKTTimeInfoDialog>(t, 9, true, ID_ADDDELETEMODIFY_MODIFY, [](VKTTimeInfoDialog&) {});
     },
     {}},
    {"ControlChangeAtAnotherTimeIsNotYetThere",
     [](TrackEventEditing& t) {
         // The value alone can be changed, as the table above shows. A new time for this kind of
         // event is refused with a box, and the event stays as it was.
         EditTrackLine<VKT_ControlChange_Dialog>(t, 2, true, ID_ADDDELETEMODIFY_MODIFY,
                                                 [](VKT_ControlChange_Dialog& d) { Time(d, "240"); });
     },
     {"NYI"}},
    {"ProgramChangeAtAnotherTimeIsNotYetThere",
     [](TrackEventEditing& t) {
         EditTrackLine<VKT_ProgramChange_Dialog>(t, 1, true, ID_ADDDELETEMODIFY_MODIFY,
                                                 [](VKT_ProgramChange_Dialog& d) { Time(d, "240"); });
     },
     {"NYI"}},
    {"NameAtAnotherTimeIsNotYetThere",
     [](TrackEventEditing& t) {
         EditTrackLine<VKT_SequenceOrTrackName_Dialog>(
             t, 0, true, ID_ADDDELETEMODIFY_MODIFY,
             [](VKT_SequenceOrTrackName_Dialog& d) { Time(d, "240"); });
     },
     {"NYI"}},
    {"NoteWarpTimeIsNotYetThere",
     [](TrackEventEditing& t) {
         EditTrackLine<VKTNoteOnOffDialog>(t, 5, true, ID_ADDDELETEMODIFY_MODIFY, [](VKTNoteOnOffDialog& d) {
             // The time has to differ from the event's own, 480, for the chosen way of moving to
             // matter.
             Time(d, "720");
             Click(*d.VKTGetTimeInfo(), kIdcTimeInfoWarpTime);
         });
     },
     {"NYI"}},
    {"RemovingTimeThatHoldsEventsGivesUpTheNoteToo",
     [](TrackEventEditing& t) {
         // From 960 to 240: the events at 480 lie in the time removed.
         EditTrackLine<VKTNoteOnOffDialog>(t, 7, true, ID_ADDDELETEMODIFY_MODIFY, [](VKTNoteOnOffDialog& d) {
             // Time and velocity are changed together, and the edit is all or nothing: as the time
             // cannot be removed, the new velocity is dropped as well.
             Time(d, "240");
             Retype(d, kIdcNoteOnOffVelocity, "100");
             Click(*d.VKTGetTimeInfo(), kIdcTimeInfoInsertOrRemoveTime);
         });
     },
     {"Can't remove time between 240 dts from start and 960 dts from start"}},
    {"TempoOf3IsRefusedThenCancel",
     [](TrackEventEditing& t) {
         auto* tempi = OpenList<VKTTempiView>(t, ID_MIDI_TEMPI);
         ASSERT_NE(tempi, nullptr);
         CancelFromPopup<VKTSetTempoDialog>(t, tempi, 1, true, ID_ADDDELETEMODIFY_MODIFY,
                                            [](VKTSetTempoDialog& d) {
                                                Retype(d, kIdcSetTempoValue, "3");
                                                // The first OK is refused with a box and leaves the
                                                // dialog open, so the helper still has a dialog to
                                                // cancel.
                                                Click(d, IDOK);
                                            });
     },
     {"Please enter an integer between 4 and 6000."}},
    {"CancelTempoAdd",
     [](TrackEventEditing& t) {
         auto* tempi = OpenList<VKTTempiView>(t, ID_MIDI_TEMPI);
         ASSERT_NE(tempi, nullptr);
         CancelFromPopup<VKTSetTempoDialog>(t, tempi, 0, true, ID_ADDDELETEMODIFY_ADD);
     },
     {}},
    {"CancelTimeSignatureModify",
     [](TrackEventEditing& t) {
         auto* list = OpenList<VKTTimeSignaturesView>(t, ID_MIDI_TIMESIGNATURES);
         ASSERT_NE(list, nullptr);
         CancelFromPopup<VKTTimeSignatureDialog>(t, list, 1, true, ID_ADDDELETEMODIFY_MODIFY);
     },
     {}},
    {"CancelKeySignatureAdd",
     [](TrackEventEditing& t) {
         auto* list = OpenList<VKTKeySignaturesView>(t, ID_MIDI_KEYSIGNATURES);
         ASSERT_NE(list, nullptr);
         CancelFromPopup<VKTKeySignatureDialog>(t, list, 0, true, ID_ADDDELETEMODIFY_ADD);
     },
     {}},
    {"TheDefaultTempoRecordIsNotDeleted",
     [](TrackEventEditing& t) {
         auto* tempi = OpenList<VKTTempiView>(t, ID_MIDI_TEMPI);
         ASSERT_NE(tempi, nullptr);
         // Calls the view directly, without the popup. Record 0 is the default and record 1 the
         // file's only tempo, so 5 is out of range. None of the three calls may open a dialog, as
         // nothing here would answer one.
         tempi->VKTDelete(0);
         tempi->VKTModify(0);
         tempi->VKTDelete(5);
     },
     {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, FileEUnchanged, ::testing::ValuesIn(kUnchangedCases),
                         vkt_test::NameByField(&UnchangedCase::name));

// The time dialog of the end of track offers from the event before it to one dt before bar
// 10000, and in bars too long for an int up to 2147483646.
struct EndOfTrackRangeCase {
    const char* name;
    Bytes file;
    int track;
    int line;
    const char* range;
};

class EndOfTrackRange : public ::testing::TestWithParam<EndOfTrackRangeCase> {};

// Opens the time dialog for the end of track, reads the range it shows and cancels. The box that
// follows such a cancel is not looked at here.
TEST_P(EndOfTrackRange, TheTimeDialogShowsIt) {
    const EndOfTrackRangeCase& c = GetParam();
    const infoviews::TrackNamesViewIsArrangeView arrangeKind;
    Shell shell;
    shell.app.VKTSetFeaturesEnabled(true);
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("r.mid", c.file));
    ASSERT_NE(doc, nullptr);
    VKTMidiInfoView* list = doc->VKTCreateVKTMidiInfoView(c.track);
    ASSERT_NE(list, nullptr);
    std::string range;
    DialogAnswer<VKTTimeInfoDialog> answer([&](VKTTimeInfoDialog& d) {
        // Read while the dialog is open, since the control is gone once it has ended.
        range = d.VKTGetTimeInfo()->GetDlgItem(kIdcTimeInfodtFromStartRange)->GetWindowText();
        Click(d, IDCANCEL);
    });
    ScriptedPopupMenus menus(ID_ADDDELETEMODIFY_MODIFY);
    infoviews::RightClick(list, Point{20, c.line * list->VKTGetLineHeightForScreen() + 1});
    Drain();
    ASSERT_TRUE(answer.answered);
    EXPECT_EQ(range, c.range);
}

Bytes LongBars() {
    return SmfBuilder(0, 32767)
        .Track(
            TrackBuilder().TimeSignature(0, 255, 0).NoteOn(0, 0, 60, 90).NoteOff(3840, 0, 60).EndOfTrack(0))
        .Build();
}

// In file E the event before the end is the G4 note-off at 1440. Bar 10000 begins after 9999 bars
// of 1920 dts, at 19198080, and one dt less is 19198079. In the long-bar file that product does
// not fit an int, so the limit is held at 2147483646, one below the largest int.
INSTANTIATE_TEST_SUITE_P(
    Files, EndOfTrackRange,
    ::testing::Values(EndOfTrackRangeCase{"FileE", FixtureE(), kPianoTrack, 9, "1440 .. 19198079"},
                      EndOfTrackRangeCase{"LongBarsAtDivision32767", LongBars(), 0, 3, "3840 .. 2147483646"}),
    vkt_test::NameByField(&EndOfTrackRangeCase::name));

// Events read under the running status of the event before them, and a sysex read through the
// chunk's cursor: their editors open with the values of the bytes.
struct OtherFile {
    // A constructor cannot use the fatal assertions, which return from the function. It records
    // the failure, skips the rest when there is no document, and leaves the list null for the
    // tests to assert on.
    OtherFile(const Bytes& track) {
        shell.app.VKTSetFeaturesEnabled(true);
        doc = shell.Open(shell.Write("o.mid", SmfBuilder(0, 96).Track(TrackBuilder().Raw(track)).Build()));
        EXPECT_NE(doc, nullptr);
        if (doc != nullptr) {
            original = ImageOf(*doc);
            list = doc->VKTCreateVKTMidiInfoView(0);
        }
    }
    void Modify(int line) {
        ScriptedPopupMenus menus(ID_ADDDELETEMODIFY_MODIFY);
        // The list is newly opened and not scrolled, so no scroll position is taken off.
        infoviews::RightClick(list, Point{20, line * list->VKTGetLineHeightForScreen() + 1});
        Drain();
    }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : shell.boxes.Boxes()) {
            texts.push_back(box.text);
        }
        return texts;
    }
    // Must stay ahead of the shell, as in the fixture above, so that it is in place before the
    // program starts.
    const infoviews::TrackNamesViewIsArrangeView arrangeKind;
    Shell shell;
    VKTVeltrinoDoc* doc = nullptr;
    VKTMidiInfoView* list = nullptr;
    Bytes original;
};

TEST(TrackEventModify, ARunningStatusControlChangeOpensWithItsControllerAndValue) {
    // The second event is only 0A 30, read under the B3 of the first. Its controller is 10 and its
    // value 30 in hexadecimal, 48. The low half of B3 is 3, which the dialog shows as channel 4,
    // counting from 1.
    OtherFile f({0x00, 0xB3, 0x07, 0x64, 0x00, 0x0A, 0x30, 0x00, 0xFF, 0x2F, 0x00});
    ASSERT_NE(f.list, nullptr);
    int controller = -1;
    std::string value, channel;
    DialogAnswer<VKT_ControlChange_Dialog> answer([&](VKT_ControlChange_Dialog& d) {
        controller = d.VKTGetPicker()->GetVKT_ObjectN();
        value = d.GetDlgItem(kIdcControlChangeValue)->GetWindowText();
        channel = d.GetDlgItem(kIdcControlChangeChannel)->GetWindowText();
        Retype(d, kIdcControlChangeValue, "50");
        Click(d, IDOK);
    });
    f.Modify(1);
    ASSERT_TRUE(answer.answered);
    EXPECT_EQ(controller, 10);
    EXPECT_EQ(value, "48");
    EXPECT_EQ(channel, "4");
    EXPECT_TRUE(f.BoxTexts().empty());
    // Still under the running status of the event before it.
    Bytes expected = f.original;
    const Bytes needle = {0x0A, 0x30};
    // The expected file is made from the original by changing one byte, the value after controller
    // 0A, from 48 to 50. An edit that wrote the status byte out in full would make the file longer
    // and fail.
    const auto at = std::search(expected.begin(), expected.end(), needle.begin(), needle.end());
    ASSERT_NE(at, expected.end());
    *(at + 1) = 50;
    EXPECT_EQ(ImageOf(*f.doc), expected);
}

TEST(TrackEventModify, ASysexOpensWithItsBytesAndOkIsNotYetThere) {
    // The byte after F0 is the length, 5, and it is not part of the data the dialog shows.
    OtherFile f({0x00, 0xF0, 0x05, 0x43, 0x10, 0x4C, 0x00, 0xF7, 0x00, 0xFF, 0x2F, 0x00});
    ASSERT_NE(f.list, nullptr);
    std::string text;
    DialogAnswer<VKT_SysexEvent_Dialog> answer([&](VKT_SysexEvent_Dialog& d) {
        text = d.GetDlgItem(kIdcSysexEventData)->GetWindowText();
        Click(d, IDOK);
    });
    f.Modify(0);
    ASSERT_TRUE(answer.answered);
    // Each byte is written as a space and two digits, with a line break after the fourth, so the
    // fifth byte starts a new line.
    EXPECT_EQ(text, " 43 10 4C 00\r\n F7");
    EXPECT_EQ(f.BoxTexts(), std::vector<std::string>{"NYI"});
    EXPECT_EQ(ImageOf(*f.doc), f.original);
    EXPECT_FALSE(f.doc->IsModified());
}

// ---- The score's popup: the exact time asked in the time dialog.

constexpr UINT ID_MIDI_SCOREALLDOCTRACKSFULLSCORE = 32843;

// File E's score (track 2 is the only one with notes) in its page frame, painted once.
class ScorePopupOnFileE : public TrackEventEditing {
public:
    void SetUp() override {
        // The font and the score's window template are set up before the base class opens the
        // document, so they are ready when the score is asked for.
        musicfont::Install();
        VKT_note_size = 96;
        VKT_make_scaled_music_screen_font();
        shell.app.VKTMakeDocTemplateForVKTScoreView();
        VKTManualBeatTypeForMouse = VKTMANUALBEATTYPE_Crotchet;
        TrackEventEditing::SetUp();
        // A fatal failure in the base SetUp ends only that function. Without this check the lines
        // below would go on with a null document.
        if (HasFatalFailure()) {
            return;
        }
        shell.Command(ID_MIDI_SCOREALLDOCTRACKSFULLSCORE);
        auto* frame = dynamic_cast<VKTCFrameWndForScoreView*>(shell.main->MDIGetActive());
        ASSERT_NE(frame, nullptr);
        view = frame->VKTGetpVKTScoreView();
        ASSERT_NE(view, nullptr);
        shell.main->GetWidget()->resize(1400, 800);
        shell.main->GetWidget()->show();
        frame->GetWidget()->resize(1250, 560);
        frame->GetWidget()->show();
        const int before = WindowContentPaintCount(view->GetClientWidget());
        // The note positions are filled in when the score is painted, so the test waits for a
        // paint after the resizing. A click before that would find no time under the point.
        frametest::RunUntil([&] { return WindowContentPaintCount(view->GetClientWidget()) > before; }, 1500);
        Drain();
        ASSERT_FALSE(view->VKTVArray_NotePositionsForLines.empty());
        const VKTNotePositionsForLine& line = view->VKTVArray_NotePositionsForLines.front();
        ASSERT_GT(line.VKTVArray_NoteInfos.GetNUsed(), 0);
        // The first painted entry of the first line: the dialog opens at its time, 0.
        point = QPoint(line.VKTVArray_NoteInfos.GetAt(0)->x, (line.top_y + line.bottom_y) / 2);
        ASSERT_EQ(view->VKTGetDtFromStartFromCPoint(Point{point.x(), point.y()}), 0);
    }
    // The note value is a global and would carry over into the next test after one that changed
    // it.
    void TearDown() override { VKTManualBeatTypeForMouse = VKTMANUALBEATTYPE_Crotchet; }

    // Right-click on the score, the popup answered with the item, the time dialog by `act`.
    void FromPopup(UINT item, std::function<void(VKTTimeInfoDialog&)> act) {
        DialogAnswer<VKTTimeInfoDialog> answer([&](VKTTimeInfoDialog& d) {
            // Read before the given function types over it. When no dialog opens, the text from an
            // earlier call stays, so dialogOpened is to be checked first.
            openedAt = d.VKTGetTimeInfo()->GetDlgItem(kIdcTimeInfodtFromStart)->GetWindowText();
            act(d);
        });
        {
            ScriptedPopupMenus menus(item);
            QTest::mouseClick(view->GetClientWidget(), Qt::RightButton, Qt::NoModifier, point);
            Drain();
            menuShown = menus.Count() == 1;
            // The enabling is asked only after a menu was really shown, as there is no last menu
            // otherwise.
            itemEnabled = menuShown && menus.LastEnabled();
        }
        dialogOpened = answer.answered;
        Drain();
    }
    // Expects the dialog to open at 0, so it fits only the point chosen in SetUp. Tests that move
    // the point use FromPopup directly.
    void Ok(UINT item, const char* dt) {
        FromPopup(item, [dt](VKTTimeInfoDialog& d) {
            Retype(*d.VKTGetTimeInfo(), kIdcTimeInfodtFromStart, dt);
            Click(d, IDOK);
        });
        EXPECT_TRUE(menuShown);
        EXPECT_TRUE(itemEnabled);
        EXPECT_TRUE(dialogOpened);
        EXPECT_EQ(openedAt, "0");
    }
    void Cancel(UINT item) {
        FromPopup(item, [](VKTTimeInfoDialog& d) {
            // A new time is typed before the cancel, so that using it by mistake would change the
            // file or the beats.
            Retype(*d.VKTGetTimeInfo(), kIdcTimeInfodtFromStart, "240");
            Click(d, IDCANCEL);
        });
        EXPECT_TRUE(dialogOpened);
    }

    VKTScoreView* view = nullptr;
    QPoint point;
    std::string openedAt;
    bool menuShown = false;
    bool itemEnabled = false;
    bool dialogOpened = false;
};

TEST_F(ScorePopupOnFileE, BarlineNeededAt240MovesTheMusicSoThatItBeginsBar2) {
    // Time 240 has to become the start of bar 2, at 1920, so 1680 dts are inserted: the first note
    // goes from 0 to 1680 and the first track's end from 3840 to 5520. The name, the program and
    // the volume stay at 0.
    Ok(ID_POPUPFORSCOREVIEW_BARLINENEEDEDHERE, "240");
    EXPECT_TRUE(BoxTexts().empty()) << BoxTexts()[0];
    EXPECT_TRUE(doc->IsModified());
    // 1920 - 240 dts go in front of each track's first note or first timed event.
    EXPECT_EQ(SaveAndList(),
              Applied(originalCsv, {{},
                                    {},
                                    {{"1, 3840, End_track", "1, 5520, End_track"},
                                     {"2, 0, Note_on_c, 0, 60, 80", "2, 1680, Note_on_c, 0, 60, 80"},
                                     {"2, 480, Note_off_c, 0, 60, 64", "2, 2160, Note_off_c, 0, 60, 64"},
                                     {"2, 480, Note_on_c, 0, 64, 80", "2, 2160, Note_on_c, 0, 64, 80"},
                                     {"2, 960, Note_on_c, 0, 64, 0", "2, 2640, Note_on_c, 0, 64, 0"},
                                     {"2, 960, Note_on_c, 0, 67, 80", "2, 2640, Note_on_c, 0, 67, 80"},
                                     {"2, 1440, Note_on_c, 0, 67, 0", "2, 3120, Note_on_c, 0, 67, 0"},
                                     {"2, 1920, End_track", "2, 3600, End_track"}}}));
}

TEST_F(ScorePopupOnFileE, AddManualBeatAt720AddsOneCrotchetBeatAndNoEvent) {
    Ok(ID_POPUPFORSCOREVIEW_MANUALBEAT_ADDHERE, "720");
    EXPECT_TRUE(BoxTexts().empty()) << BoxTexts()[0];
    // The beat is kept in the document's own list and not as a MIDI event. That is why the image
    // and the saved listing stay as they were.
    ASSERT_EQ(doc->VKTGet_varray_ManualBeatInfo()->GetNUsed(), 1);
    const VKT_ManualBeatInfo beat = *doc->VKTGet_varray_ManualBeatInfo()->GetAt(0);
    EXPECT_EQ(beat.dtFromStart, 720);
    EXPECT_EQ(beat.dtFromStart_Target, 720);
    EXPECT_EQ(beat.vVKT_ManualBeatType, VKTMANUALBEATTYPE_Crotchet);
    EXPECT_EQ(beat.AddedByListening, 0);
    EXPECT_EQ(ImageOf(*doc), original);
    EXPECT_EQ(SaveAndList(), originalCsv);
}

TEST_F(ScorePopupOnFileE, AddManualBeatTakesTheNoteValueChosenForTheMouse) {
    // Set after SetUp, which resets it to a crotchet, and put back by TearDown.
    VKTManualBeatTypeForMouse = VKTMANUALBEATTYPE_Quaver;
    Ok(ID_POPUPFORSCOREVIEW_MANUALBEAT_ADDHERE, "720");
    ASSERT_EQ(doc->VKTGet_varray_ManualBeatInfo()->GetNUsed(), 1);
    EXPECT_EQ(doc->VKTGet_varray_ManualBeatInfo()->GetAt(0)->vVKT_ManualBeatType, VKTMANUALBEATTYPE_Quaver);
}

TEST_F(ScorePopupOnFileE, TheTimeDialogOpensAtTheTimeBetweenTwoMarksUnderThePoint) {
    // Two neighbouring entries of the first line at different times; the point a third of the way.
    const VKTVArray<VKTNoteInfo>& infos = view->VKTVArray_NotePositionsForLines.front().VKTVArray_NoteInfos;
    int i = 1;
    // Skips marks at the same time, between which there is nothing to interpolate, and marks less
    // than 3 pixels apart, where a third of the distance would round to 0 and leave the point on
    // the first mark.
    while (i < infos.GetNUsed() && (infos.GetAt(i)->dt_from_start == infos.GetAt(i - 1)->dt_from_start ||
                                    infos.GetAt(i)->x - infos.GetAt(i - 1)->x < 3)) {
        ++i;
    }
    ASSERT_LT(i, infos.GetNUsed());
    const VKTNoteInfo p = *infos.GetAt(i - 1);
    const VKTNoteInfo n = *infos.GetAt(i);
    point.setX(p.x + (n.x - p.x) / 3);
    // Integer interpolation along x, cut off to a whole dt. With marks at x 100 and 130 for times
    // 0 and 480, the point is 110 and the time 0 + 480 * 10 / 30 = 160.
    const int expected =
        p.dt_from_start + (n.dt_from_start - p.dt_from_start) * (point.x() - p.x) / (n.x - p.x);
    // Makes sure the expected time differs from the first mark's, so a dialog that merely took the
    // nearest mark on the left would fail.
    ASSERT_GT(expected, p.dt_from_start);
    FromPopup(ID_POPUPFORSCOREVIEW_MANUALBEAT_ADDHERE, [](VKTTimeInfoDialog& d) { Click(d, IDOK); });
    ASSERT_TRUE(dialogOpened);
    EXPECT_EQ(openedAt, std::to_string(expected));
    ASSERT_EQ(doc->VKTGet_varray_ManualBeatInfo()->GetNUsed(), 1);
    EXPECT_EQ(doc->VKTGet_varray_ManualBeatInfo()->GetAt(0)->dtFromStart, expected);
}

struct ScorePopupRefusal {
    const char* name;
    std::function<void(ScorePopupOnFileE&)> act;
    std::vector<std::string> boxes;
};

// Adds the list of manual beats to what must stay unchanged, because a beat would not show in the
// file's bytes.
class ScorePopupChangesNothing : public ScorePopupOnFileE,
                                 public ::testing::WithParamInterface<ScorePopupRefusal> {};

TEST_P(ScorePopupChangesNothing, KeepsTheFileItsModifiedFlagAndTheBeats) {
    GetParam().act(*this);
    EXPECT_EQ(BoxTexts(), GetParam().boxes);
    EXPECT_EQ(ImageOf(*doc), original);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->VKTGet_varray_ManualBeatInfo()->GetNUsed(), 0);
}

// With bars of 1920 dts, time 1920 is already the first moment of bar 2, so the warning must come
// there as well as later in the bar. The other cases end without a box.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScorePopupChangesNothing,
    ::testing::Values(
        ScorePopupRefusal{"BarlineNeededInBar2OnlyWarns",
                          [](ScorePopupOnFileE& t) { t.Ok(ID_POPUPFORSCOREVIEW_BARLINENEEDEDHERE, "1920"); },
                          {"Only the first bar line may be adjusted."}},
        ScorePopupRefusal{"BarlineNeededLaterInBar2OnlyWarns",
                          [](ScorePopupOnFileE& t) { t.Ok(ID_POPUPFORSCOREVIEW_BARLINENEEDEDHERE, "2000"); },
                          {"Only the first bar line may be adjusted."}},
        ScorePopupRefusal{"PointRightOfTheLastMarkOpensNoDialog",
                          [](ScorePopupOnFileE& t) {
                              const VKTNotePositionsForLine& line =
                                  t.view->VKTVArray_NotePositionsForLines.front();
                              const VKTVArray<VKTNoteInfo>& infos = line.VKTVArray_NoteInfos;
                              // One pixel past the last mark there is no following mark to
                              // interpolate towards, so no time can be offered.
                              t.point.setX(infos.GetAt(infos.GetNUsed() - 1)->x + 1);
                              for (const UINT id : {ID_POPUPFORSCOREVIEW_BARLINENEEDEDHERE,
                                                    ID_POPUPFORSCOREVIEW_MANUALBEAT_ADDHERE}) {
                                  t.FromPopup(id, [](VKTTimeInfoDialog& d) { Click(d, IDOK); });
                                  EXPECT_TRUE(t.menuShown) << id;
                                  // The popup itself still appears; it is the chosen item that
                                  // stops before the dialog.
                                  EXPECT_FALSE(t.dialogOpened) << id;
                              }
                          },
                          {}},
        ScorePopupRefusal{"BarlineNeededCancelled",
                          [](ScorePopupOnFileE& t) { t.Cancel(ID_POPUPFORSCOREVIEW_BARLINENEEDEDHERE); },
                          {}},
        ScorePopupRefusal{"AddManualBeatCancelled",
                          [](ScorePopupOnFileE& t) { t.Cancel(ID_POPUPFORSCOREVIEW_MANUALBEAT_ADDHERE); },
                          {}},
        ScorePopupRefusal{"FeaturesOffNoPopupAndTheItemsDoNothing",
                          [](ScorePopupOnFileE& t) {
                              t.shell.app.VKTSetFeaturesEnabled(false);
                              t.FromPopup(ID_POPUPFORSCOREVIEW_BARLINENEEDEDHERE,
                                          [](VKTTimeInfoDialog& d) { Click(d, IDOK); });
                              EXPECT_FALSE(t.menuShown);
                              EXPECT_FALSE(t.dialogOpened);
                              // Sent without the popup, the items open no dialog either.
                              for (const UINT id : {ID_POPUPFORSCOREVIEW_BARLINENEEDEDHERE,
                                                    ID_POPUPFORSCOREVIEW_MANUALBEAT_ADDHERE}) {
                                  // A fresh answer for each item, so a dialog opened by the first
                                  // cannot be counted for the second.
                                  DialogAnswer<VKTTimeInfoDialog> answer(
                                      [](VKTTimeInfoDialog& d) { Click(d, IDOK); });
                                  t.view->GetParentFrame()->SetActiveView(t.view);
                                  // Goes straight to the view's handler, past the popup, so the
                                  // handler has to check the setting for itself.
                                  t.view->OnCmdMsg(id, CN_COMMAND, nullptr);
                                  Drain();
                                  EXPECT_FALSE(answer.answered) << id;
                              }
                          },
                          {}}),
    vkt_test::NameByField(&ScorePopupRefusal::name));

} // namespace
