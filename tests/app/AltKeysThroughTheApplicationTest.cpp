// Alt keys as real key events through the started application: table 128's Alt keys reach the
// main frame before Qt's mnemonics (the score's "&Bigger!" and "&Smaller!" items of menu 171 and
// a "&Stop" button in a modeless dialog would take them otherwise); an Alt key outside the table
// keeps its mnemonic.
#include "app/VKTCMainFrame.h"
#include "app/VKTVeltrinoApp.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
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
#include "support/SmfBuilder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace {

using namespace plat;

constexpr UINT ID_BIGGER = 32784;
constexpr UINT ID_SMALLER = 32875;
constexpr UINT kStopDialog = 9401;
constexpr int kStopButton = 300;

void RunFor(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// The application with a test target for the two score commands at the end of the route.
class TargetApp : public VKTVeltrinoApp {
public:
    TargetApp() : VKTVeltrinoApp(std::vector<String>{}) {
        OnCommandId(ID_BIGGER, [this] { ++bigger; });
        OnCommandId(ID_SMALLER, [this] { ++smaller; });
    }
    int bigger = 0;
    int smaller = 0;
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

} // namespace
