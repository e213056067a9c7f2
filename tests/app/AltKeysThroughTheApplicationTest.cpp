// Keys as real key events through the started application. Table 128's Alt keys reach the main
// frame before Qt's mnemonics (the score's "&Bigger!" and "&Smaller!" items of menu 171 and a
// "&Stop" button in a modeless dialog would take them otherwise); an Alt key outside the table
// keeps its mnemonic. While the About box runs its modal loop, the main frame takes no keys (no
// accelerator, no menu), and takes them again once the box has closed. The keyboard moves across
// every item of the menu bar, popups and commands alike, and Enter on a command item sends it.
#include "app/VKTCMainFrame.h"
#include "app/VKTVeltrinoApp.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/framework/FileDialog.h"
#include "platform/messages/CommandIds.h"
#include "platform/messages/Messages.h"
#include "platform/messages/TestMultimediaTimer.h"
#include "platform/sound/TestMidiOut.h"
#include "platform/windows/Dialog.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"
#include "resources/VKTAccelerators.h"
#include "resources/VKTDialogTemplates.h"
#include "resources/VKTMenus.h"
#include "resources/VKTStringTable.h"
#include "resources/VKTToolBar.h"
#include "support/GuiTestKit.h"
#include "support/SmfBuilder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace plat;

constexpr UINT ID_BIGGER = 32784;
constexpr UINT ID_SMALLER = 32875;
constexpr UINT ID_ESCAPE = 32786; // table 128's command for Escape
constexpr UINT kStopDialog = 9401;
constexpr int kStopButton = 300;

using guitest::RunFor;

// The application with a test target for the two score commands at the end of the route.
class TargetApp : public VKTVeltrinoApp {
public:
    TargetApp() : VKTVeltrinoApp(std::vector<String>{}) {
        OnCommandId(ID_BIGGER, [this] { ++bigger; });
        OnCommandId(ID_SMALLER, [this] { ++smaller; });
        OnCommandId(ID_ESCAPE, [this] { ++escapes; });
    }
    int bigger = 0;
    int smaller = 0;
    int escapes = 0;
};

class StopDialog : public Dialog {
public:
    StopDialog() : Dialog(kStopDialog, nullptr) {}
    bool OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == kStopButton) {
            ++clicked;
            return true;
        }
        return Dialog::OnCommand(wParam, lParam);
    }
    int clicked = 0;
};

class AltKeys : public ::testing::Test {
protected:
    AltKeys() {
        // Without a runtime folder the start runs alone.
        if (const char* value = std::getenv("XDG_RUNTIME_DIR")) {
            savedRuntime_ = value;
        }
        unsetenv("XDG_RUNTIME_DIR");
        VKT_FillStringTable();
        VKTRegisterMenus();
        VKTRegisterAccelerators();
        VKTRegisterToolBar();
        VKTRegisterIcon();
        VKTRegisterDialogTemplates();
        DialogTemplate t;
        t.id = kStopDialog;
        t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
        t.caption = "Play";
        t.cx = 120;
        t.cy = 40;
        t.items = {{WC_BUTTON, kStopButton, "&Stop", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 7, 7, 50, 14}};
        RegisterDialogTemplate(t);
        app.emplace();
        started = app->InitInstance();
    }
    ~AltKeys() override {
        app->CloseAllDocuments();
        app->ExitInstance();
        if (app->GetMainWnd() != nullptr) {
            app->GetMainWnd()->DestroyWindow();
        }
        ProcessPostedMessages();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
        if (savedRuntime_) {
            setenv("XDG_RUNTIME_DIR", savedRuntime_->c_str(), 1);
        }
    }
    QWidget* Frame() const { return app->VKTGetpCMainFrame()->GetWidget(); }
    // Runs the loop until a modal window is up (the caller runs inside its loop).
    static bool RunUntilModal() {
        QElapsedTimer t;
        t.start();
        while (QApplication::activeModalWidget() == nullptr && t.elapsed() < 2000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return QApplication::activeModalWidget() != nullptr;
    }
    void Activate(QWidget* window) {
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    std::optional<std::string> savedRuntime_;
    TestProfileFolder profile;
    ScriptedMessageBoxes boxes;
    RecordingMidiOut recording{{{"Synth A"}}};
    ManualMultimediaTimers timers;
    QTemporaryDir dir;
    std::optional<TargetApp> app;
    bool started = false;
};

TEST_F(AltKeys, AltBOverMenu171GivesBiggerOnce) {
    ASSERT_TRUE(started);
    const std::string path = dir.filePath("a.mid").toStdString();
    const vkt_test::Bytes bytes = vkt_test::SmfBuilder(1, 96)
                                      .Track(vkt_test::TrackBuilder()
                                                 .Event(0, {0x90, 0x3C, 0x40})
                                                 .Event(96, {0x80, 0x3C, 0x40})
                                                 .EndOfTrack(0))
                                      .Build();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_NE(app->OpenDocumentFile(path), nullptr);
    QStringList bar;
    for (QAction* action : static_cast<QMainWindow*>(Frame())->menuBar()->actions()) {
        bar << action->text();
    }
    ASSERT_TRUE(bar.contains("&Bigger!")) << "menu 171 is shown";
    Activate(Frame());
    QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : Frame();
    QTest::keyClick(focus, Qt::Key_B, Qt::AltModifier);
    RunFor(100);
    EXPECT_EQ(app->bigger, 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(AltKeys, AltSInAModelessDialogWithAFocusedStopButtonGivesSmallerOnceAndClicksNothing) {
    ASSERT_TRUE(started);
    StopDialog dialog;
    ASSERT_TRUE(dialog.Create(kStopDialog));
    Wnd* stop = dialog.GetDlgItem(kStopButton);
    ASSERT_NE(stop, nullptr);
    Activate(dialog.GetWidget());
    stop->SetFocus();
    QTest::keyClick(stop->GetWidget(), Qt::Key_S, Qt::AltModifier);
    RunFor(100);
    EXPECT_EQ(app->smaller, 1);
    EXPECT_EQ(dialog.clicked, 0);
    dialog.DestroyWindow();
}

TEST_F(AltKeys, AltFOpensTheFileMenu) {
    ASSERT_TRUE(started);
    Activate(Frame());
    QTest::keyClick(Frame(), Qt::Key_F, Qt::AltModifier);
    QElapsedTimer t;
    t.start();
    while (QApplication::activePopupWidget() == nullptr && t.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), "&File");
    menu->close();
    EXPECT_EQ(app->bigger + app->smaller, 0);
}

// With the About box up (its modal loop running), keys sent to the main frame and Alt keys in
// the box itself reach no accelerator and no menu of the main frame, and the box stays.
TEST_F(AltKeys, BehindTheAboutBoxCtrlOAltFAndAltBDoNothingAndAfterItCtrlOOpensTheFileDialog) {
    ASSERT_TRUE(started);
    ScriptedFileDialogs dialogs;
    Activate(Frame());
    QPointer<QWidget> box;
    bool boxStayed = false;
    size_t requestsInBox = 0;
    int biggerInBox = 0;
    bool popupInBox = false;
    // A stuck box ends the test instead of hanging it.
    QTimer::singleShot(10000, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(RunUntilModal());
        box = QApplication::activeModalWidget();
        QTest::keyClick(Frame(), Qt::Key_O, Qt::ControlModifier);
        QTest::keyClick(Frame(), Qt::Key_F, Qt::AltModifier);
        RunFor(50);
        popupInBox = QApplication::activePopupWidget() != nullptr;
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
        QTest::keyClick(Frame(), Qt::Key_B, Qt::AltModifier);
        QWidget* inBox = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : box.data();
        QTest::keyClick(inBox, Qt::Key_B, Qt::AltModifier);
        QTest::keyClick(inBox, Qt::Key_F, Qt::AltModifier);
        QTest::keyClick(inBox, Qt::Key_O, Qt::ControlModifier);
        RunFor(50);
        popupInBox = popupInBox || QApplication::activePopupWidget() != nullptr;
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
        requestsInBox = dialogs.Requests().size();
        biggerInBox = app->bigger;
        boxStayed = box != nullptr && box->isVisible() && QApplication::activeModalWidget() == box;
        // The box itself still takes its keys: Enter is its OK.
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : box.data(),
                        Qt::Key_Return);
    });
    app->VKTGetpCMainFrame()->OnCommand(ID_APP_ABOUT);
    EXPECT_EQ(requestsInBox, 0u) << "Ctrl+O opened the file dialog behind the box";
    EXPECT_FALSE(popupInBox) << "Alt+F opened a menu behind the box";
    EXPECT_EQ(biggerInBox, 0) << "Alt+B reached the main frame's accelerator";
    EXPECT_TRUE(boxStayed);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "Enter closes the box";
    // The user comes back to the main frame (the box's window had the window system's focus).
    Frame()->activateWindow();
    Activate(Frame());
    QTest::keyClick(Frame(), Qt::Key_O, Qt::ControlModifier);
    RunFor(50);
    ASSERT_EQ(dialogs.Requests().size(), 1u);
    EXPECT_TRUE(dialogs.Requests()[0].open);
}

// How the user opens the first popup before moving with the arrows.
enum class FirstPopup { ByMnemonic, ByMouse };

class MenuBarKeys : public AltKeys, public ::testing::WithParamInterface<FirstPopup> {
protected:
    QMenuBar* Bar() const { return static_cast<QMainWindow*>(Frame())->menuBar(); }
    // The widget a key from the keyboard goes to: the open popup, else the focus widget.
    static QWidget* KeyboardTarget() {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            return popup;
        }
        return QApplication::focusWidget();
    }
    static void Press(Qt::Key key) {
        QWidget* target = KeyboardTarget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key);
        RunFor(20);
    }
    std::string Current() const {
        return Bar()->activeAction() != nullptr ? Bar()->activeAction()->text().toStdString() : std::string();
    }
    // The bar's items in order, separators left out.
    std::vector<std::string> Items() const {
        std::vector<std::string> items;
        for (QAction* action : Bar()->actions()) {
            if (!action->isSeparator() && action->isVisible()) {
                items.push_back(action->text().toStdString());
            }
        }
        return items;
    }
    static bool Contains(const std::vector<std::string>& items, const std::string& item) {
        return std::find(items.begin(), items.end(), item) != items.end();
    }
    // Opens a file (menu 171 on the bar) and its "&File" popup, the way the parameter says.
    void OpenFilePopup() {
        const std::string path = dir.filePath("keys.mid").toStdString();
        const vkt_test::Bytes bytes = vkt_test::SmfBuilder(1, 96)
                                          .Track(vkt_test::TrackBuilder()
                                                     .Event(0, {0x90, 0x3C, 0x40})
                                                     .Event(96, {0x80, 0x3C, 0x40})
                                                     .EndOfTrack(0))
                                          .Build();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        ASSERT_NE(app->OpenDocumentFile(path), nullptr);
        ASSERT_TRUE(Contains(Items(), "&Bigger!")) << "menu 171 is shown";
        Activate(Frame());
        focusBefore = QApplication::focusWidget();
        ASSERT_NE(focusBefore, nullptr);
        if (GetParam() == FirstPopup::ByMnemonic) {
            QTest::keyClick(focusBefore, Qt::Key_F, Qt::AltModifier);
        } else {
            QAction* file = Bar()->actions().at(0);
            QTest::mouseClick(Bar(), Qt::LeftButton, {}, Bar()->actionGeometry(file).center());
        }
        RunFor(50);
        ASSERT_NE(QApplication::activePopupWidget(), nullptr);
        ASSERT_EQ(Current(), "&File");
    }
    // Presses the key until the bar's current item is `last` (a popup of many columns takes
    // one press per column); every item reached, in order.
    std::vector<std::string> MoveUntil(Qt::Key key, const std::string& last) {
        std::vector<std::string> reached{Current()};
        for (int presses = 0; presses < 100 && reached.back() != last; ++presses) {
            Press(key);
            if (Current() != reached.back()) {
                reached.push_back(Current());
            }
        }
        return reached;
    }
    QPointer<QWidget> focusBefore;
};

std::string FirstPopupName(const ::testing::TestParamInfo<FirstPopup>& info) {
    return info.param == FirstPopup::ByMnemonic ? "FileOpenedByAltF" : "FileOpenedByMouse";
}

TEST_P(MenuBarKeys, RightFromFileReachesHelpThroughEveryItemAndLeftComesBack) {
    ASSERT_TRUE(started);
    OpenFilePopup();
    const std::vector<std::string> items = Items();
    const auto help = std::find(items.begin(), items.end(), "&Help");
    ASSERT_NE(help, items.end());
    const std::vector<std::string> wanted(items.begin(), help + 1);
    ASSERT_TRUE(Contains(wanted, "&Smaller!"));
    EXPECT_EQ(MoveUntil(Qt::Key_Right, "&Help"), wanted);
    std::vector<std::string> back = wanted;
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(MoveUntil(Qt::Key_Left, "&File"), back);
    Press(Qt::Key_Escape);
    Press(Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(app->bigger + app->smaller, 0);
}

TEST_P(MenuBarKeys, EnterOnBiggerSendsItsCommandOnceAndGivesTheKeyboardBack) {
    ASSERT_TRUE(started);
    OpenFilePopup();
    ASSERT_EQ(MoveUntil(Qt::Key_Right, "&Bigger!").back(), "&Bigger!");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // The pointer leaving the bar leaves the keyboard's item where it is.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Bar(), &leave);
    ASSERT_EQ(Current(), "&Bigger!");
    Press(Qt::Key_Return);
    RunFor(100);
    EXPECT_EQ(app->bigger, 1);
    EXPECT_EQ(app->smaller, 0);
    EXPECT_EQ(Current(), "");
    EXPECT_EQ(QApplication::focusWidget(), focusBefore.data())
        << "the widget that had the keyboard has it again";
}

// Escape on a command item leaves the bar (it is the bar's key, not table 128's) and gives the
// keyboard back; the next Escape is the accelerator's again.
TEST_P(MenuBarKeys, EscapeOnSmallerLeavesTheBarAndTheNextEscapeIsTheAccelerators) {
    ASSERT_TRUE(started);
    OpenFilePopup();
    ASSERT_EQ(MoveUntil(Qt::Key_Right, "&Smaller!").back(), "&Smaller!");
    Press(Qt::Key_Escape);
    EXPECT_EQ(Current(), "");
    EXPECT_EQ(app->escapes, 0);
    EXPECT_EQ(QApplication::focusWidget(), focusBefore.data());
    Press(Qt::Key_Escape);
    RunFor(50);
    EXPECT_EQ(app->escapes, 1);
    EXPECT_EQ(app->bigger + app->smaller, 0);
}

INSTANTIATE_TEST_SUITE_P(BothWays, MenuBarKeys,
                         ::testing::Values(FirstPopup::ByMnemonic, FirstPopup::ByMouse), FirstPopupName);

} // namespace
