// Alt keys that an accelerator table translates reach the application before Qt's mnemonics and
// shortcuts, in the main frame and in modeless dialogs; other Alt keys keep their mnemonics.
#include "support/GuiTestKit.h"

#include "platform/core/TestMessageBoxes.h"
#include "platform/windows/Dialog.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace guitest;

// The table and dialog numbers are the keys under which AltShell registers its resources, and the
// tests and classes below look them up by the same numbers.
constexpr UINT kStopTable = 9300;
constexpr UINT ID_STOP = 32875;
constexpr UINT kStopDialog = 9301;
constexpr int kStopButton = 300;

// An application that offers Alt keys of any window to its main frame's table, as the program's
// application does.
class AltKeysApp : public Application {
public:
    // The accelerator is tried against the main frame whichever window the key was meant for,
    // which is how a key pressed in a dialog can become a main-frame command. Returning true
    // consumes the message; anything else takes the base class's path.
    bool PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_SYSKEYDOWN && GetMainWnd() != nullptr &&
            TranslateAccelerator(GetMainWnd(), LoadAccelerators(kStopTable), msg)) {
            return true;
        }
        return Application::PreTranslateMessage(msg);
    }
};

class StopDialog : public Dialog {
public:
    StopDialog() : Dialog(kStopDialog, nullptr) {}
    // Counts presses of the Stop button, so a test can tell a click caused by the mnemonic from
    // the accelerator's command.
    bool OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == kStopButton) {
            ++clicked;
            return true;
        }
        return Dialog::OnCommand(wParam, lParam);
    }
    int clicked = 0;
};

// The resources, table and dialog template are registered before the frame and dialogs that look
// them up by number. The frame must be the application's main window before a key arrives, or the
// hook skips the table.
struct AltShell {
    AltShell() {
        RegisterTestResources();
        RegisterAcceleratorTable(kStopTable,
                                 {{FVIRTKEY | FALT, 'B', ID_BIGGER}, {FVIRTKEY | FALT, 'S', ID_STOP}});
        DialogTemplate t;
        t.id = kStopDialog;
        t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
        t.caption = "Play";
        t.cx = 120;
        t.cy = 40;
        // The & makes Alt+S this button's mnemonic, in deliberate conflict with the Alt+S entry in
        // the table.
        t.items = {{WC_BUTTON, kStopButton, "&Stop", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 7, 7, 50, 14}};
        RegisterDialogTemplate(t);
        app.AddDocTemplate(DocTemplate::Make<TestDoc, TestChild, TestView>(kDocMenu));
        main = new TestMain;
        // An ASSERT macro cannot be used in a constructor because it expands to a return
        // statement, hence EXPECT.
        EXPECT_TRUE(main->LoadFrame(kMainMenu));
        app.SetMainWnd(main);
        main->ShowWindow(SW_SHOW);
        main->Handle(ID_STOP, &log);
    }
    ~AltShell() {
        app.CloseAllDocuments();
        main->DestroyWindow();
        // Deferred deletions are run here, while the application object is still alive; members
        // are destroyed only after this body ends.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    AltKeysApp app;
    TestMain* main = nullptr;
    CallLog log;
};

TEST(AltKeys, AltBOverAMenuBarHoldingBiggerGivesTheCommandOnce) {
    ScriptedMessageBoxes boxes;
    AltShell shell;
    QTemporaryDir dir;
    const std::string path = dir.filePath("a.mid").toStdString();
    std::ofstream(path) << "x";
    ASSERT_NE(shell.app.OpenDocumentFile(path), nullptr);
    auto* view = dynamic_cast<TestView*>(shell.main->GetActiveFrame()->GetActiveView());
    ASSERT_NE(view, nullptr);
    // Qt handles focus and shortcuts according to the active window, so the key is sent only once
    // the activation has taken effect.
    QApplication::setActiveWindow(shell.main->GetWidget());
    ASSERT_TRUE(QTest::qWaitForWindowActive(shell.main->GetWidget()));
    view->GetWidget()->setFocus();
    QTest::keyClick(view->GetWidget(), Qt::Key_B, Qt::AltModifier);
    // Leaves time for posted commands and for an unwanted second delivery, so the exact count
    // below means once and not just at least once.
    RunFor(50);
    EXPECT_EQ(view->bigger, 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST(AltKeys, AltSInAModelessDialogGivesTheCommandOnceAndClicksNothing) {
    AltShell shell;
    StopDialog dialog;
    ASSERT_TRUE(dialog.Create(kStopDialog));
    Wnd* stop = dialog.GetDlgItem(kStopButton);
    ASSERT_NE(stop, nullptr);
    QApplication::setActiveWindow(dialog.GetWidget());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.GetWidget()));
    // With the focus on the button itself, its mnemonic has the best chance to win; the command
    // must still go to the main frame.
    stop->SetFocus();
    QTest::keyClick(stop->GetWidget(), Qt::Key_S, Qt::AltModifier);
    RunFor(50);
    EXPECT_EQ(shell.log, (CallLog{"main frame"}));
    EXPECT_EQ(dialog.clicked, 0);
    dialog.DestroyWindow();
}

TEST(AltKeys, AnAltKeyOutsideTheTableKeepsItsMnemonic) {
    AltShell shell;
    QWidget* frame = shell.main->GetWidget();
    QApplication::setActiveWindow(frame);
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    // Alt+F is not in the table, so the hook passes it on and Qt opens the menu whose title is
    // marked with that letter.
    QTest::keyClick(frame, Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(RunUntil([] { return QApplication::activePopupWidget() != nullptr; }, 1000));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), "&File");
    // An open popup would stay the active one and could catch the input of later tests.
    menu->close();
}

} // namespace
