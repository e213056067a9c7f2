// Menus, toolbar and status bar of the main frame; documents in MDI child frames with their menu
// bars, activation, updates, New Window and closing; the recent-file list; dropped files; popups
// edited by position and tracked at the cursor.
#include "support/GuiTestKit.h"

#include "platform/core/Profile.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/drawing/Resources.h"
#include "platform/framework/FileDialog.h"
#include "platform/messages/Messages.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include <gtest/gtest.h>

#include <fstream>
#include <map>

using namespace guitest;

namespace {

// The cast has no check, so the frame's widget has to be a QMainWindow. QMainWindow::menuBar()
// makes an empty bar where there is none, so the result is not null.
QMenuBar* MenuBarOf(MDIFrameWnd* frame) {
    return static_cast<QMainWindow*>(frame->GetWidget())->menuBar();
}

// The titles come from left to right with their ampersands kept, so tests compare with "&File" and
// first() is the leftmost entry. Commands that stand on the bar without a popup are listed too.
QStringList TopLevelTitles(MDIFrameWnd* frame) {
    QStringList titles;
    for (QAction* a : MenuBarOf(frame)->actions()) {
        titles << a->text();
    }
    return titles;
}

// Opens the bar's popup (running its update handlers as the user's click would) and returns it.
QMenu* OpenPopup(MDIFrameWnd* frame, const QString& title) {
    // The title has to match exactly, ampersand included. The check for a popup skips a plain
    // command on the bar, such as "&Bigger!", even when its text matches.
    for (QAction* a : MenuBarOf(frame)->actions()) {
        if (a->text() == title && a->menu() != nullptr) {
            // popup() returns at once, unlike exec(), so the test goes on while the menu is open
            // and has to hide it itself.
            a->menu()->popup(QPoint(0, 0));
            return a->menu();
        }
    }
    return nullptr;
}

// Looks at the menu's own level, not into its submenus, and gives null when nothing matches. An
// action without data would read as id 0, so isValid() is asked first.
QAction* ActionFor(QMenu* menu, UINT id) {
    for (QAction* a : menu->actions()) {
        if (a->data().isValid() && a->data().toUInt() == id) {
            return a;
        }
    }
    return nullptr;
}

// Gives each test its own temporary directory, which holds both its files and its settings, and a
// script for the message boxes. Both are fixture members, so they outlive a Shell that stands in
// the test's body.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // setPath() works on QSettings objects made after it, so it has to run before a test makes
        // its Shell or Application. Both formats are moved because Qt keeps a separate path for
        // each.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path() + "/config");
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path() + "/config");
    }
    std::string MakeFile(const char* name, const char* bytes = "MThd") {
        const std::string path = dir.filePath(name).toStdString();
        // The temporary stream is closed at the end of this statement, so the bytes are on disk
        // before the path is returned. A second call with the same name replaces the contents.
        std::ofstream(path) << bytes;
        return path;
    }
    ScriptedMessageBoxes boxes;
    QTemporaryDir dir;
};

TEST_F(FrameTest, AnUnhandledIdIsGreyAndAnUpdateHandlersCheckMarkShowsInTheOpenedMenu) {
    Shell shell;
    ASSERT_NE(shell.app.OpenDocumentFile(MakeFile("a.mid")), nullptr);
    // Opening the popup is what runs the update handlers, so the item states below are read after
    // it.
    QMenu* midi = OpenPopup(shell.main, "MIDI");
    ASSERT_NE(midi, nullptr);
    ASSERT_NE(ActionFor(midi, ID_NOBODY), nullptr);
    EXPECT_FALSE(ActionFor(midi, ID_NOBODY)->isEnabled()) << "nobody handles it";
    EXPECT_TRUE(ActionFor(midi, ID_PLAY)->isEnabled()) << "the document handles it";
    EXPECT_TRUE(ActionFor(midi, ID_FOLLOW)->isChecked()) << "the view's update handler checks it";
    EXPECT_TRUE(ActionFor(midi, ID_FOLLOW)->isEnabled())
        << "with a command handler, a check-only update leaves it enabled";
    midi->hide();

    // The flag changes while the menu is closed, so the check mark can go only if the next opening
    // asks the view's update handler again.
    shell.ActiveView()->follow = false;
    midi = OpenPopup(shell.main, "MIDI");
    EXPECT_FALSE(ActionFor(midi, ID_FOLLOW)->isChecked());
    midi->hide();

    QMenu* file = OpenPopup(shell.main, "&File");
    EXPECT_TRUE(ActionFor(file, ID_FILE_OPEN)->isEnabled()) << "the application's";
    file->hide();

    // The default menu (no document window) greys New, which nobody handles.
    shell.app.CloseAllDocuments();
    // Closing the last document brings back the default bar with its own "&File" popup, so the
    // popup is looked up again instead of using the earlier pointer.
    file = OpenPopup(shell.main, "&File");
    ASSERT_NE(ActionFor(file, ID_FILE_NEW), nullptr);
    EXPECT_FALSE(ActionFor(file, ID_FILE_NEW)->isEnabled());
    EXPECT_TRUE(ActionFor(file, ID_FILE_OPEN)->isEnabled());
    EXPECT_TRUE(ActionFor(file, ID_APP_EXIT)->isEnabled());
    file->hide();
}

TEST_F(FrameTest, ChoosingAMenuItemSendsItsCommandToTheActiveView) {
    Shell shell;
    ASSERT_NE(shell.app.OpenDocumentFile(MakeFile("a.mid")), nullptr);
    QAction* bigger = nullptr;
    for (QAction* a : MenuBarOf(shell.main)->actions()) {
        if (a->text() == "&Bigger!") {
            bigger = a;
        }
    }
    ASSERT_NE(bigger, nullptr) << "a command standing on the menu bar itself";
    bigger->trigger();
    EXPECT_EQ(shell.ActiveView()->bigger, 0) << "sent after the menu has closed";
    // The command was queued when the item was triggered. This delivers it, which is why the count
    // is 0 before the call and 1 after it.
    ProcessPostedMessages();
    EXPECT_EQ(shell.ActiveView()->bigger, 1);
}

TEST_F(FrameTest, ToolbarUpdateHandlersRunAtIdleAndTheStatusBarShowsPrompts) {
    Shell shell;
    ToolBar& bar = shell.main->toolBar;
    // Four buttons and the separator between Open and Play make five.
    ASSERT_EQ(bar.GetCount(), 5);
    EXPECT_EQ(bar.GetToolTip(ID_PLAY), "Play");
    // Before idle every button is as it was made.
    EXPECT_TRUE(bar.IsButtonEnabled(ID_FILE_NEW));
    shell.app.NoteMessage();
    // NoteMessage() starts a round of idle work, and the wait lasts until that round has run out.
    // The button states are settled only then.
    ASSERT_TRUE(RunUntil([&] { return !shell.app.IsIdleActive(); }));
    EXPECT_FALSE(bar.IsButtonEnabled(ID_FILE_NEW)) << "no handler anywhere";
    EXPECT_TRUE(bar.IsButtonEnabled(ID_FILE_OPEN)) << "the application's";
    EXPECT_FALSE(bar.IsButtonEnabled(ID_PLAY)) << "no document yet";

    ASSERT_NE(shell.app.OpenDocumentFile(MakeFile("a.mid")), nullptr);
    // No idle work has run since the document opened, so Play still shows the state of the last
    // round.
    EXPECT_FALSE(bar.IsButtonEnabled(ID_PLAY)) << "updated only at idle";
    shell.app.NoteMessage(); // the message that opened it
    // Waits for the button itself, not for the end of idle work. The test stops here if the update
    // does not come.
    ASSERT_TRUE(RunUntil([&] { return bar.IsButtonEnabled(ID_PLAY); }));
    EXPECT_TRUE(bar.IsButtonChecked(ID_FOLLOW));

    // The prompt: the text before "\n"; "Ready" once the menu closes.
    EXPECT_EQ(shell.main->statusBar.GetPaneText(0), "Ready");
    QMenu* midi = OpenPopup(shell.main, "MIDI");
    // hover() sends the action's hovered signal directly, so the prompt can be tested without
    // moving a mouse.
    ActionFor(midi, ID_PLAY)->hover();
    EXPECT_EQ(shell.main->statusBar.GetPaneText(0), "Play the active MIDI file");
    midi->hide();
    EXPECT_EQ(shell.main->statusBar.GetPaneText(0), "Ready");
}

TEST_F(FrameTest, ToolbarButtonsShowTheImagesOfTheBitmapOfTheSameId) {
    // Three images of 16 x 15 for four buttons: red, green, blue; the fourth button has none.
    QImage strip(3 * 16, 15, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    for (int i = 0; i < 3; ++i) {
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Image i fills the columns from i * 16 to i * 16 + 15, so the blue one, number 2,
                // lies in columns 32 to 47.
                strip.setPixel(i * 16 + x, y, colours[i]);
            }
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(strip.save(&buffer, "BMP"));
    // The bitmap is registered under the same id as the main menu, and before the Shell is made,
    // because the toolbar takes its images while the frame is being built.
    ASSERT_TRUE(RegisterBitmapResource(kMainMenu, bytes.constData(), static_cast<std::size_t>(bytes.size())));
    Shell shell;
    // Cleared once the toolbar exists, so the buttons checked below have to hold their own images.
    // It also keeps this bitmap from reaching later tests.
    ClearResources();
    auto* bar = shell.main->GetWidget()->findChild<QToolBar*>();
    ASSERT_NE(bar, nullptr);
    // An unknown id and a button without an icon both give a null image, so the null check at the
    // end of the test relies on ID_FOLLOW being on the bar.
    auto imageOf = [bar](UINT id) -> QImage {
        for (QAction* a : bar->actions()) {
            if (a->data().isValid() && a->data().toUInt() == id) {
                return a->icon().isNull() ? QImage() : a->icon().pixmap(QSize(16, 15)).toImage();
            }
        }
        return QImage();
    };
    // The separator between Open and Play takes no image.
    const struct {
        UINT id;
        QRgb colour;
    } cases[] = {{ID_FILE_NEW, colours[0]}, {ID_FILE_OPEN, colours[1]}, {ID_PLAY, colours[2]}};
    for (const auto& c : cases) {
        const QImage image = imageOf(c.id);
        ASSERT_FALSE(image.isNull()) << c.id;
        EXPECT_EQ(image.size(), QSize(16, 15)) << c.id;
        // Pixel (8, 7) is the middle of a 16 x 15 image, away from its edges. The mask drops the
        // alpha byte, which may differ after the trip through a pixmap.
        EXPECT_EQ(image.pixel(8, 7) & 0xFFFFFF, c.colour & 0xFFFFFF) << c.id;
    }
    EXPECT_TRUE(imageOf(ID_FOLLOW).isNull()) << "past the end of the bitmap";
}

TEST_F(FrameTest, TwoDocumentsEachHaveTheirFrameAndMenuBarAndTheActiveViewFollowsActivation) {
    Shell shell;
    // Taken before a document is open, so these are the titles of the default bar. They are
    // compared later with those of the bar that comes with a document.
    const QStringList mainTitles = TopLevelTitles(shell.main);
    Document* a = shell.app.OpenDocumentFile(MakeFile("a.mid"));
    TestChild* frameA = shell.ActiveChild();
    TestView* viewA = shell.ActiveView();
    const QStringList docTitles = TopLevelTitles(shell.main);
    Document* b = shell.app.OpenDocumentFile(MakeFile("b.mid.txt"));
    TestChild* frameB = shell.ActiveChild();
    TestView* viewB = shell.ActiveView();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetDocTemplate(), shell.midTemplate);
    EXPECT_EQ(b->GetDocTemplate(), shell.textTemplate) << "chosen by the file's ending, case ignored";
    EXPECT_NE(frameA, frameB);
    EXPECT_EQ(shell.main->GetChildren().size(), 2u);
    EXPECT_EQ(viewA->GetDocument(), a);
    EXPECT_EQ(viewB->GetDocument(), b);

    EXPECT_NE(docTitles, mainTitles);
    EXPECT_EQ(docTitles.first(), "&File");
    EXPECT_EQ(TopLevelTitles(shell.main), (QStringList{"&File", "Text", "&Window"}));
    EXPECT_EQ(shell.main->GetActiveDocument(), b);

    // Opening a.mid has already activated its view, so the count is noted here and the test asks
    // for exactly one more activation.
    const int activationsA = viewA->activations;
    frameA->MDIActivate();
    // One activation has to move four things together: the active frame, the active view, the menu
    // bar and the main window's title.
    EXPECT_EQ(shell.main->GetActiveFrame(), frameA);
    EXPECT_EQ(shell.main->GetActiveFrame()->GetActiveView(), viewA);
    EXPECT_EQ(viewA->activations, activationsA + 1);
    EXPECT_EQ(TopLevelTitles(shell.main), docTitles);
    EXPECT_EQ(shell.main->GetWindowText(), "Veltrino - a.mid");

    // Commands go to the active view only.
    shell.main->OnCommand(ID_BIGGER);
    EXPECT_EQ(viewA->bigger, 1);
    EXPECT_EQ(viewB->bigger, 0);

    // Going back to the second frame shows that the bar follows activation in both directions, not
    // just when a document is opened.
    frameB->MDIActivate();
    EXPECT_EQ(shell.main->GetActiveFrame()->GetActiveView(), viewB);
    EXPECT_EQ(TopLevelTitles(shell.main), (QStringList{"&File", "Text", "&Window"}));
}

TEST_F(FrameTest, NewWindowGivesASecondViewAndUpdatesWithAHintReachTheOtherViews) {
    Shell shell;
    auto* a = static_cast<TestDoc*>(shell.app.OpenDocumentFile(MakeFile("a.mid", "bytes")));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->bytes, "bytes");
    TestView* first = shell.ActiveView();
    TestChild* firstFrame = shell.ActiveChild();
    Document* b = shell.app.OpenDocumentFile(MakeFile("b.mid"));
    TestView* other = shell.ActiveView();
    // New Window works on the active document. b.mid was opened last, so a.mid's frame has to come
    // to the front first.
    firstFrame->MDIActivate();

    shell.main->OnCommand(ID_WINDOW_NEW);
    TestView* second = shell.ActiveView();
    ASSERT_NE(second, first);
    EXPECT_NE(shell.ActiveChild(), firstFrame);
    EXPECT_EQ(second->GetDocument(), a);
    EXPECT_EQ(a->GetViews().size(), 2u);
    // The second window changes the first one's caption as well: "a.mid" becomes "a.mid:1" once
    // "a.mid:2" exists.
    EXPECT_EQ(shell.ActiveChild()->GetWindowText(), "a.mid:2");
    EXPECT_EQ(firstFrame->GetWindowText(), "a.mid:1");

    Object hint;
    const int before = first->updates;
    const int otherBefore = other->updates;
    // The first argument is the sender, whose view is left out because it has already made the
    // change. The number and the object reach the other views of this document as they are given.
    a->UpdateAllViews(first, 42, &hint);
    EXPECT_EQ(second->lastHint, 42);
    EXPECT_EQ(second->lastObject, &hint);
    EXPECT_EQ(first->updates, before) << "not the sender";
    EXPECT_EQ(other->updates, otherBefore) << "not another document's view";
    EXPECT_EQ(b->GetViews().size(), 1u);
}

TEST_F(FrameTest, ClosingTheLastFrameOfADocumentDestroysItAndARefusalKeepsTheFrame) {
    Shell shell;
    // The count of living documents is static and shared between tests, so the checks compare with
    // its value at the start and not with zero.
    const int aliveBefore = TestDoc::alive;
    Document* a = shell.app.OpenDocumentFile(MakeFile("a.mid"));
    ASSERT_NE(a, nullptr);
    TestChild* firstFrame = shell.ActiveChild();
    shell.main->OnCommand(ID_WINDOW_NEW);
    TestChild* secondFrame = shell.ActiveChild();
    EXPECT_EQ(TestDoc::alive, aliveBefore + 1);

    // Closing through the window's own close (the title bar button).
    static_cast<QMdiSubWindow*>(secondFrame->GetWidget())->close();
    EXPECT_EQ(TestDoc::alive, aliveBefore + 1) << "the first frame still shows it";
    EXPECT_EQ(a->GetViews().size(), 1u);
    EXPECT_EQ(shell.main->GetChildren().size(), 1u);
    EXPECT_EQ(shell.main->MDIGetActive(), firstFrame);

    // A modified document asks; Cancel keeps the frame and the document.
    a->SetModifiedFlag(true);
    // The answer has to be scripted before the close, because the question is asked inside
    // close().
    boxes.Answer(IDCANCEL);
    static_cast<QMdiSubWindow*>(firstFrame->GetWidget())->close();
    EXPECT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(TestDoc::alive, aliveBefore + 1);
    EXPECT_EQ(shell.main->GetChildren().size(), 1u);

    // With the flag cleared, the next close asks nothing and goes through.
    a->SetModifiedFlag(false);
    const QStringList docTitles = TopLevelTitles(shell.main);
    static_cast<QMdiSubWindow*>(firstFrame->GetWidget())->close();
    // The document was destroyed with its last frame, so a must not be used from here on. The
    // remaining checks ask the counter, the main frame and the template.
    EXPECT_EQ(TestDoc::alive, aliveBefore);
    EXPECT_TRUE(shell.main->GetChildren().empty());
    EXPECT_EQ(shell.main->MDIGetActive(), nullptr);
    EXPECT_NE(TopLevelTitles(shell.main), docTitles) << "the default menu is back";
    EXPECT_EQ(TopLevelTitles(shell.main).first(), "&File");
    EXPECT_TRUE(shell.midTemplate->GetDocuments().empty());
}

TEST_F(FrameTest, AFileThatCannotBeReadLeavesNoFrameAndNoDocument) {
    Shell shell;
    const int aliveBefore = TestDoc::alive;
    // The directory exists but the file was not made in it, so reading fails after opening has
    // begun. The failure shows in three ways: a null result, one message box, and no document or
    // frame left behind.
    EXPECT_EQ(shell.app.OpenDocumentFile(dir.filePath("missing.mid").toStdString()), nullptr);
    EXPECT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(TestDoc::alive, aliveBefore);
    EXPECT_TRUE(shell.main->GetChildren().empty());
}

TEST_F(FrameTest, OpeningAnOpenFileAgainActivatesItsFrame) {
    Shell shell;
    const std::string path = MakeFile("a.mid");
    Document* a = shell.app.OpenDocumentFile(path);
    TestChild* frameA = shell.ActiveChild();
    // The second document takes the activation away from the first, so frameA can be active at the
    // end only if opening the same path again brought it back.
    shell.app.OpenDocumentFile(MakeFile("b.mid"));
    EXPECT_EQ(shell.app.OpenDocumentFile(path), a);
    EXPECT_EQ(shell.ActiveChild(), frameA);
    EXPECT_EQ(shell.main->GetChildren().size(), 2u);
}

TEST_F(FrameTest, FileOpenOffersTheRegisteredTemplatesFilters) {
    Shell shell;
    ScriptedFileDialogs dialogs;
    const std::string path = MakeFile("c.MID");
    // Scripted before the command, because the dialog runs and returns inside OnCommand. The
    // upper-case ending in the path also shows that a template is found whatever the case.
    dialogs.Answer(path);
    shell.main->OnCommand(ID_FILE_OPEN);
    ASSERT_EQ(dialogs.Requests().size(), 1u);
    EXPECT_TRUE(dialogs.Requests()[0].open);
    EXPECT_EQ(dialogs.Requests()[0].filters,
              (std::vector<String>{"MIDI files (*.MID)", "Midi text files (*.MID.TXT)"}));
    ASSERT_NE(shell.main->GetActiveDocument(), nullptr);
    EXPECT_EQ(shell.main->GetActiveDocument()->GetTitle(), "c.MID");
}

TEST_F(FrameTest, TheRecentFileListKeepsTheSixteenMostRecentAcrossARestart) {
    std::vector<std::string> paths;
    for (int i = 0; i < 20; ++i) {
        // These files are not created: adding a path to the list does not need the file to exist.
        paths.push_back(dir.filePath(QString("f%1.mid").arg(i)).toStdString());
    }
    {
        // The first application lives in its own block, so it is gone before the second one reads
        // the settings, as in a real restart.
        Application app;
        app.SetRegistryKey("Brandwyke");
        app.LoadStdProfileSettings(16);
        for (const std::string& p : paths) {
            app.AddToRecentFileList(p);
        }
        // After the loop the list holds f19 down to f4, as the last four additions pushed out f0
        // to f3. Moving f10 to the top pushes out nothing and gives f10, f19 to f11, then f9 to
        // f4: 1 + 9 + 6 = 16 entries.
        app.AddToRecentFileList(paths[10]); // again: moves to the top, not listed twice
        EXPECT_EQ(app.ExitInstance(), 0);
    }
    // Kept in the program's settings, where plat::Profile reads them.
    EXPECT_EQ(Profile::GetString("Recent File List", "File1"), paths[10]);
    // The stored names count from File1 while the list counts from 0, so File16 and index 15 are
    // the same entry, f4.
    EXPECT_EQ(Profile::GetString("Recent File List", "File16"), paths[4]);
    EXPECT_FALSE(Profile::Contains("Recent File List", "File17"));
    Application again;
    // The same key as before, so that the second application reads the settings the first one
    // wrote.
    again.SetRegistryKey("Brandwyke");
    again.LoadStdProfileSettings(16);
    RecentFileList* list = again.GetRecentFileList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 16);
    EXPECT_EQ((*list)[0], paths[10]);
    EXPECT_EQ((*list)[1], paths[19]);
    EXPECT_EQ((*list)[15], paths[4]);
}

TEST_F(FrameTest, ARecentPathKeepsItsBytesAcrossARestart) {
    // A file name in an 8-bit encoding (byte E9), which is not valid UTF-8.
    const String path = dir.path().toStdString() + "/caf\xE9 & co.mid";
    {
        Application app;
        app.LoadStdProfileSettings(16);
        // ExitInstance is not called here, unlike in the test above, so the list has to be stored
        // by the time the application is destroyed.
        app.AddToRecentFileList(path);
    }
    Application again;
    again.LoadStdProfileSettings(16);
    ASSERT_EQ(again.GetRecentFileList()->GetCount(), 1);
    EXPECT_EQ((*again.GetRecentFileList())[0], path);
}

TEST_F(FrameTest, TheRecentFilesShowInTheFileMenuAndOpenFromThere) {
    Shell shell;
    shell.app.LoadStdProfileSettings(16);
    const std::string a = MakeFile("a.mid");
    const std::string b = MakeFile("b.mid");
    shell.app.OpenDocumentFile(a);
    shell.app.OpenDocumentFile(b);
    // With no document open the main frame shows its default bar, and it is that bar's "&File"
    // popup that is read below.
    shell.app.CloseAllDocuments();
    ASSERT_TRUE(shell.main->GetChildren().empty());

    QMenu* file = OpenPopup(shell.main, "&File");
    QStringList texts;
    for (QAction* act : file->actions()) {
        texts << act->text();
    }
    file->hide();
    // b was opened last and so has number 1. The empty texts are the separators around the recent
    // files.
    EXPECT_EQ(texts, (QStringList{"&New\tCtrl+N", "&Open...\tCtrl+O", "", QString::fromStdString("&1 " + b),
                                  QString::fromStdString("&2 " + a), "", "E&xit"}));

    // Adding 1 picks the second entry, which is a. Opening it moves it to the top and pushes b
    // down to second place.
    shell.main->OnCommand(ID_FILE_MRU_FILE1 + 1);
    ASSERT_NE(shell.main->GetActiveDocument(), nullptr);
    EXPECT_EQ(shell.main->GetActiveDocument()->GetPathName(), a);
    EXPECT_EQ((*shell.app.GetRecentFileList())[0], a);

    // A file that has gone is reported and leaves the list.
    std::remove(b.c_str());
    // The same id now means b, since the order changed above. Its file is gone, so the entry is
    // dropped and the count falls from 2 to 1.
    shell.main->OnCommand(ID_FILE_MRU_FILE1 + 1);
    EXPECT_EQ(shell.app.GetRecentFileList()->GetCount(), 1);
}

TEST_F(FrameTest, ADroppedFileOpens) {
    Shell shell;
    shell.main->DragAcceptFiles();
    const std::string path = MakeFile("dropped.mid", "dropped bytes");
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    // A drop follows the drag's entry, as the window system delivers them.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // sendEvent() delivers the event before it returns, so the answer can be read from the event
    // on the next line. The events point to the mime data without owning it, so it has to outlive
    // them.
    QApplication::sendEvent(shell.main->GetWidget(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(shell.main->GetWidget(), &drop);
    auto* doc = static_cast<TestDoc*>(shell.main->GetActiveDocument());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetTitle(), "dropped.mid");
    EXPECT_EQ(doc->bytes, "dropped bytes");

    // Without DragAcceptFiles nothing opens.
    shell.main->DragAcceptFiles(false);
    QDragEnterEvent enterAgain(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(shell.main->GetWidget(), &enterAgain);
    // The drop is sent whatever became of the drag's entry, so the drop handler is tested on its
    // own as well.
    QDropEvent again(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(shell.main->GetWidget(), &again);
    EXPECT_EQ(shell.main->GetChildren().size(), 1u);
}

TEST_F(FrameTest, APopupEditedByPositionKeepsItsOtherItems) {
    // The "Output Devices" popup: device items replace everything from position 7 on.
    Menu bar = Menu::CreateMenu();
    Menu devices = Menu::CreatePopupMenu();
    const char* texts[] = {"All Output Devices on", "All Output Devices off", "Select Output Device...",
                           "Volume Control...", "Volumes..."};
    for (UINT i = 0; i < 5; ++i) {
        // Gives the ids 32834 to 32838 at positions 0 to 4. The separator, "In" and the second
        // separator then take positions 5, 6 and 7.
        devices.AppendMenu(MF_STRING, 32834 + i, texts[i]);
    }
    devices.AppendMenu(MF_SEPARATOR);
    devices.AppendMenu(MF_STRING, 32838, "In");
    devices.AppendMenu(MF_SEPARATOR);
    bar.AppendMenu(MF_POPUP, devices, "Output Devices");

    Menu popup = bar.GetSubMenu(0); // the same popup, as a handle
    // Items move up after each removal, so position 7 is deleted again and again until seven items
    // are left. Here the popup starts with 8, so one pass is enough.
    while (popup.GetMenuItemCount() > 7) {
        ASSERT_TRUE(popup.DeleteMenu(7, MF_BYPOSITION));
    }
    // Position 7 is just past the last item, so this insertion appends. The second device then
    // goes to position 8 in the same way.
    EXPECT_TRUE(popup.InsertMenu(7 + 0, MF_BYPOSITION | MF_STRING, 10 + 0, "MIDI Mapper"));
    EXPECT_TRUE(popup.InsertMenu(7 + 1, MF_BYPOSITION | MF_STRING, 10 + 1, "Synth"));
    // CheckMenuItem returns the state from before the call, so the same call gives unchecked first
    // and checked the second time. A position that does not exist gives kMenuFailed.
    EXPECT_EQ(popup.CheckMenuItem(8, MF_BYPOSITION | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(popup.CheckMenuItem(8, MF_BYPOSITION | MF_CHECKED), MF_CHECKED) << "the previous state";
    EXPECT_EQ(popup.CheckMenuItem(99, MF_BYPOSITION | MF_CHECKED), kMenuFailed);

    // Seven kept items and two devices make nine. They are counted through the first handle
    // although they were added through the other, which shows that both name one popup.
    ASSERT_EQ(devices.GetMenuItemCount(), 9) << "the menu bar's popup changed";
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(devices.GetMenuItemID(i), 32834u + static_cast<UINT>(i));
        EXPECT_EQ(devices.GetMenuString(static_cast<UINT>(i), MF_BYPOSITION), texts[i]);
    }
    // A separator has no command, so its id reads as 0.
    EXPECT_EQ(devices.GetMenuItemID(5), 0u);
    EXPECT_EQ(devices.GetMenuString(6, MF_BYPOSITION), "In");
    EXPECT_EQ(devices.GetMenuItemID(7), 10u);
    EXPECT_EQ(devices.GetMenuItemID(8), 11u);
    EXPECT_EQ(devices.GetMenuState(8, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(devices.GetMenuState(7, MF_BYPOSITION) & MF_CHECKED, 0u);
    // By command, found through the bar.
    EXPECT_EQ(bar.CheckMenuItem(10, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(devices.GetMenuState(7, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED);
    // Both "Volumes..." (32834 + 4) and "In" have the id 32838, and one item is removed. Whichever
    // it is, the items behind it move up, so "MIDI Mapper" goes from position 7 to 6.
    EXPECT_TRUE(bar.DeleteMenu(32838, MF_BYCOMMAND));
    EXPECT_EQ(devices.GetMenuString(6, MF_BYPOSITION), "MIDI Mapper");
    // Inserting by command goes into the popup that holds the named item, before it.
    Menu sub = Menu::CreatePopupMenu();
    sub.AppendMenu(MF_STRING, 99, "inner");
    // Id 11 is "Synth", at position 7 after the deletion above. "More" takes that place and
    // "Synth" moves to 8, while the bar keeps its single item.
    EXPECT_TRUE(bar.InsertMenu(11, MF_BYCOMMAND, sub, "More"));
    EXPECT_EQ(devices.GetMenuString(7, MF_BYPOSITION), "More");
    EXPECT_EQ(devices.GetSubMenu(7), sub);
    EXPECT_EQ(devices.GetMenuItemID(8), 11u);
    EXPECT_EQ(bar.GetMenuItemCount(), 1);
    // No item has this id, so there is no place to insert before, and the call fails.
    EXPECT_FALSE(bar.InsertMenu(12345, MF_BYCOMMAND, 1, "nowhere"));
}

TEST_F(FrameTest, AnEditedPopupOfTheMenuBarShowsItsNewItemsWhenOpened) {
    Shell shell;
    ASSERT_NE(shell.app.OpenDocumentFile(MakeFile("a.mid")), nullptr);
    Menu midi = shell.main->GetMenu()->GetSubMenu(1);
    ASSERT_EQ(midi.GetMenuString(0, MF_BYPOSITION), "Play...");
    // The edit is made on the frame's menu and not on the Qt menu, so it can show only if opening
    // the popup brings the items up to date.
    midi.InsertMenu(1, MF_BYPOSITION | MF_STRING, ID_BIGGER, "Bigger");
    QMenu* qmenu = OpenPopup(shell.main, "MIDI");
    QStringList texts;
    for (QAction* a : qmenu->actions()) {
        texts << a->text();
    }
    qmenu->hide();
    // The whole list is compared, which shows the new item in its place and the old ones still
    // there in their old order.
    EXPECT_EQ(texts, (QStringList{"Play...", "Bigger", "Follow score", "Nobody's"}));
}

TEST_F(FrameTest, TheMenuBarShowsItsItemsGreyedAsTheirFlagsSay) {
    Shell shell;
    ASSERT_NE(shell.app.OpenDocumentFile(MakeFile("a.mid")), nullptr);
    Menu* bar = shell.main->GetMenu();
    // EnableMenuItem returns the state from before the call, so MF_ENABLED means that the item was
    // not grey yet.
    EXPECT_EQ(bar->EnableMenuItem(1, MF_BYPOSITION | MF_GRAYED), MF_ENABLED); // the "MIDI" popup
    EXPECT_EQ(bar->EnableMenuItem(ID_BIGGER, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
    // The calls above change the menu's flags. DrawMenuBar carries them over to the actions on the
    // bar.
    shell.main->DrawMenuBar();
    std::map<QString, bool> enabled;
    for (QAction* a : MenuBarOf(shell.main)->actions()) {
        enabled[a->text()] = a->isEnabled();
    }
    // A map compares by title, so this checks the states without depending on the order of the
    // items on the bar.
    EXPECT_EQ(enabled, (std::map<QString, bool>{
                           {"&File", true}, {"MIDI", false}, {"&Bigger!", false}, {"&Window", true}}));
    EXPECT_EQ(bar->EnableMenuItem(1, MF_BYPOSITION | MF_ENABLED), MF_GRAYED);
    shell.main->DrawMenuBar();
    for (QAction* a : MenuBarOf(shell.main)->actions()) {
        if (a->text() == "MIDI") {
            EXPECT_TRUE(a->isEnabled());
        }
    }
}

TEST_F(FrameTest, ACommandFromAPopupAtTheCursorReachesTheActiveView) {
    Shell shell;
    ASSERT_NE(shell.app.OpenDocumentFile(MakeFile("a.mid")), nullptr);
    // Two documents are opened so that a command sent to the wrong view would show in the first
    // one's count.
    TestView* first = shell.ActiveView();
    shell.app.OpenDocumentFile(MakeFile("b.mid"));
    TestView* active = shell.ActiveView();
    ASSERT_NE(first, active);

    Menu menu;
    ASSERT_TRUE(menu.LoadMenu(kPopupMenu));
    {
        // While this object lives it answers for the user, so no real popup opens. The block ends
        // its life before the real popup is tested further down.
        ScriptedPopupMenus chooser(ID_POPUP_CMD);
        EXPECT_EQ(menu.GetSubMenu(0).TrackPopupMenu(TPM_RIGHTBUTTON, 5, 5, shell.main), ID_POPUP_CMD);
        EXPECT_EQ(chooser.Count(), 1);
        EXPECT_EQ(chooser.LastMenu().GetMenuState(ID_NOBODY, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED)
            << "the popup's update handlers ran";
    }
    // TrackPopupMenu has returned the chosen id, but the command itself is queued and reaches the
    // view here.
    ProcessPostedMessages();
    EXPECT_EQ(active->popupCommands, 1);
    EXPECT_EQ(first->popupCommands, 0);

    // The real popup, chosen by the user.
    QTimer::singleShot(50, [] {
        // TrackPopupMenu does not return while the popup is open, so the choice has to come from a
        // timer that fires in the meantime. The cast gives null if no popup is open.
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (popup != nullptr) {
            for (QAction* a : popup->actions()) {
                if (a->data().isValid() && a->data().toUInt() == ID_POPUP_CMD) {
                    a->trigger();
                }
            }
            // Closes the popup even when no item matched. Otherwise TrackPopupMenu would go on
            // waiting and the test would hang.
            popup->close();
        }
    });
    menu.GetSubMenu(0).TrackPopupMenu(TPM_RIGHTBUTTON, 5, 5, shell.main);
    ProcessPostedMessages();
    // The count runs on from the scripted choice, so 2 means that each way of choosing delivered
    // the command once.
    EXPECT_EQ(active->popupCommands, 2);
}

TEST_F(FrameTest, TheWindowMenuCarriesTheSystemMenuItems) {
    Shell shell;
    shell.main->GetSystemMenu()->AppendMenu(MF_SEPARATOR);
    shell.main->GetSystemMenu()->AppendMenu(MF_STRING, 1023, "Resume playing");
    shell.main->GetSystemMenu()->AppendMenu(MF_STRING, 1028, "Stop playing and minimise");
    QMenu* window = OpenPopup(shell.main, "&Window");
    ASSERT_NE(window, nullptr);
    QAction* stop = nullptr;
    for (QAction* a : window->actions()) {
        if (a->text() == "Stop playing and minimise") {
            stop = a;
        }
    }
    ASSERT_NE(stop, nullptr);
    // The system menu's items are added without displacing the menu's own, so New Window is still
    // the first.
    EXPECT_EQ(window->actions().first()->text(), "&New Window");
    stop->trigger();
    window->hide();
    ProcessPostedMessages();
    // The whole list is compared, so the id has to arrive once, as a system command, with nothing
    // else beside it.
    EXPECT_EQ(shell.main->sysCommands, (std::vector<UINT>{1028}));
}

TEST_F(FrameTest, ClosingTheMainFrameClosesEveryDocumentUnlessOneRefuses) {
    const int aliveBefore = TestDoc::alive;
    // Made with new because the main frame goes away in the middle of the test. After the second
    // OnClose shell->main must not be used, but the application can still be asked.
    auto* shell = new Shell;
    Document* a = shell->app.OpenDocumentFile(MakeFile("a.mid"));
    shell->app.OpenDocumentFile(MakeFile("b.mid"));
    a->SetModifiedFlag(true);
    boxes.Answer(IDCANCEL);
    shell->main->OnClose();
    EXPECT_EQ(shell->app.GetMainWnd(), shell->main) << "refused";
    // One refusal keeps both documents, including b.mid, which has no changes and could have
    // closed.
    EXPECT_EQ(TestDoc::alive, aliveBefore + 2);
    a->SetModifiedFlag(false);
    shell->main->OnClose();
    EXPECT_EQ(shell->app.GetMainWnd(), nullptr);
    EXPECT_EQ(TestDoc::alive, aliveBefore);
    delete shell;
}

TEST_F(FrameTest, TheWindowMenuArrangesTheChildFrames) {
    Shell shell;
    // A fixed size leaves room for two child frames, so the checks do not depend on the default
    // window size.
    shell.main->GetWidget()->resize(800, 600);
    shell.app.OpenDocumentFile(MakeFile("a.mid"));
    TestChild* a = shell.ActiveChild();
    shell.app.OpenDocumentFile(MakeFile("b.mid"));
    TestChild* b = shell.ActiveChild();
    // Both widgets lie in the same parent, so their geometries share one origin and can be
    // compared directly.
    auto geometry = [](TestChild* f) { return f->GetWidget()->geometry(); };

    EXPECT_TRUE(shell.main->OnCommand(ID_WINDOW_TILE_VERT));
    EXPECT_EQ(geometry(a).top(), geometry(b).top()) << "side by side";
    EXPECT_NE(geometry(a).left(), geometry(b).left());
    EXPECT_FALSE(geometry(a).intersects(geometry(b)));

    EXPECT_TRUE(shell.main->OnCommand(ID_WINDOW_TILE_HORZ));
    EXPECT_EQ(geometry(a).left(), geometry(b).left()) << "one above the other";
    EXPECT_FALSE(geometry(a).intersects(geometry(b)));

    EXPECT_TRUE(shell.main->OnCommand(ID_WINDOW_CASCADE));
    EXPECT_NE(geometry(a).topLeft(), geometry(b).topLeft());
    EXPECT_TRUE(geometry(a).intersects(geometry(b))) << "overlapping, offset";
    EXPECT_TRUE(shell.main->OnCommand(ID_WINDOW_ARRANGE));

    // The arranging commands depend on there being a child frame, so they are disabled once the
    // last one is closed.
    shell.app.CloseAllDocuments();
    EXPECT_FALSE(shell.main->IsCommandEnabled(ID_WINDOW_CASCADE)) << "no child frame to arrange";
}

// A child frame that takes the document's title out of its style keeps the caption its view sets.
class PlainCaptionChild : public TestChild {
public:
    bool PreCreateWindow(CreateStruct& cs) override {
        // The style bit is cleared before the base class sees the structure, so the frame is made
        // without it. The call goes straight to MDIChildWnd and not through TestChild.
        cs.style &= ~FWS_ADDTOTITLE;
        return MDIChildWnd::PreCreateWindow(cs);
    }
};

TEST_F(FrameTest, AChildFrameWithoutTheTitleStyleKeepsItsOwnCaption) {
    // The Shell comes first because the template below needs a running application and a main
    // frame to put its child frame in.
    Shell shell;
    auto* plain = DocTemplate::Make<TestDoc, PlainCaptionChild, TestView>(kDocMenu);
    Document* doc = plain->OpenDocumentFile(MakeFile("p.mid"));
    ASSERT_NE(doc, nullptr);
    FrameWnd* frame = doc->GetViews().front()->GetParentFrame();
    // Without the style the document's name is not put in the caption, so it is empty until
    // someone sets it.
    EXPECT_EQ(frame->GetWindowText(), "");
    frame->SetWindowText("p.mid -- Tempi");
    // Renaming tells the document's frames. The child keeps the caption set above, while the main
    // window's title takes the new name.
    doc->SetTitle("renamed.mid");
    EXPECT_EQ(frame->GetWindowText(), "p.mid -- Tempi");
    EXPECT_EQ(shell.main->GetWindowText(), "Veltrino - renamed.mid");
    delete plain; // a private template: the program owns it; its documents close with it
    EXPECT_TRUE(shell.main->GetChildren().empty());
}

} // namespace

namespace {

// A child frame that gives its own size, and one that gives its place and size.
class SizedChild : public TestChild {
public:
    // Only the size is given. The position stays as it came in, which leaves the frame to be
    // placed by the cascade.
    bool PreCreateWindow(CreateStruct& cs) override {
        cs.cx = 333;
        cs.cy = 222;
        return MDIChildWnd::PreCreateWindow(cs);
    }
};
class PlacedChild : public TestChild {
public:
    // Gives all four values, so both the position and the size have to be taken as they are.
    bool PreCreateWindow(CreateStruct& cs) override {
        cs.x = 40;
        cs.y = 30;
        cs.cx = 300;
        cs.cy = 200;
        return MDIChildWnd::PreCreateWindow(cs);
    }
};
class SizedMain : public MDIFrameWnd {
public:
    // The same rule for a main frame: the values are set before the base class is called and have
    // to survive it.
    bool PreCreateWindow(CreateStruct& cs) override {
        cs.x = 10;
        cs.y = 20;
        cs.cx = 640;
        cs.cy = 480;
        return MDIFrameWnd::PreCreateWindow(cs);
    }
};

TEST_F(FrameTest, AFrameThatSetsItsOwnPlaceOrSizeKeepsIt) {
    Shell shell;
    // A default frame first, so that the next cascade step is not the top left.
    ASSERT_NE(shell.midTemplate->OpenDocumentFile(MakeFile("first.mid")), nullptr);
    // These two templates are not handed to the application, so the test owns them and deletes
    // them below.
    auto* sized = DocTemplate::Make<TestDoc, SizedChild, TestView>(kDocMenu);
    auto* placed = DocTemplate::Make<TestDoc, PlacedChild, TestView>(kDocMenu);
    Document* a = sized->OpenDocumentFile(MakeFile("a.mid"));
    Document* b = placed->OpenDocumentFile(MakeFile("b.mid"));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // The rectangle is copied, so it can still be compared whatever happens to the frame later.
    const QRect aPlace = a->GetViews().front()->GetParentFrame()->GetWidget()->geometry();
    EXPECT_EQ(aPlace.size(), QSize(333, 222));
    EXPECT_GT(aPlace.x(), 0) << "its place is still the cascade's";
    // The cascade moves by the same amount to the right and down, so equal coordinates above 0
    // show a cascade step and not the top left corner.
    EXPECT_EQ(aPlace.x(), aPlace.y());
    EXPECT_EQ(b->GetViews().front()->GetParentFrame()->GetWidget()->geometry(), QRect(40, 30, 300, 200));
    // Deleting a template closes its documents and their frames, so a and b must not be used after
    // these two lines.
    delete sized;
    delete placed;

    auto* main = new SizedMain; // frames delete themselves when destroyed
    ASSERT_TRUE(main->LoadFrame(kMainMenu));
    EXPECT_EQ(main->GetWidget()->geometry(), QRect(10, 20, 640, 480));
    // DestroyWindow also frees the frame, so a delete here would free it twice.
    main->DestroyWindow();
}

} // namespace
