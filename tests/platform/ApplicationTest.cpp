// The application object: the idle contract, the pre-dispatch hook with accelerators, and the
// routing of commands through view, document, frame, main frame and application.
#include "support/GuiTestKit.h"

#include "platform/core/TestMessageBoxes.h"
#include "platform/messages/HiddenWindow.h"
#include "platform/messages/Messages.h"
#include "support/CaseNames.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <fstream>

using namespace guitest;

namespace {

// Records the count passed to each idle call. Counts 0, 1 and 2 return true and 3 returns false,
// so one complete round is four calls.
class IdleApp : public Application {
public:
    bool OnIdle(long count) override {
        counts.push_back(count);
        return count < 3; // asks for more time three times
    }
    std::vector<long> counts;
};

// Answers every message itself with 0 and without the base class, so the counter shows how many
// messages were dispatched to the window.
class Receiver : public HiddenWindow {
public:
    LRESULT WindowProc(UINT, WPARAM, LPARAM) override {
        ++received;
        return 0;
    }
    int received = 0;
};

TEST(ApplicationIdle, CountsUpWhileAskedStopsAndResumesAfterAMessage) {
    IdleApp app;
    app.NoteMessage(); // the loop starts
    ASSERT_TRUE(RunUntil([&] { return app.counts.size() >= 4; }));
    // The wait above ends as soon as four calls are in; this extra time would let a wrong fifth
    // call appear.
    RunFor(30);
    EXPECT_EQ(app.counts, (std::vector<long>{0, 1, 2, 3})) << "idle stops once OnIdle returns false";

    Receiver receiver;
    ASSERT_TRUE(receiver.Create());
    ASSERT_TRUE(receiver.PostMessage(WM_APP + 1));
    // The posted message starts a new round at 0, bringing the total from four calls to eight.
    ASSERT_TRUE(RunUntil([&] { return app.counts.size() >= 8; }));
    RunFor(30);
    EXPECT_EQ(receiver.received, 1);
    EXPECT_EQ(app.counts, (std::vector<long>{0, 1, 2, 3, 0, 1, 2, 3}));

    // Input is a new message too.
    QWidget widget;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier);
    // The widget is plain Qt and no window of the framework, yet its key event has to restart the
    // idle round as well.
    QApplication::sendEvent(&widget, &key);
    ASSERT_TRUE(RunUntil([&] { return app.counts.size() >= 12; }));
    EXPECT_EQ(std::vector<long>(app.counts.begin() + 8, app.counts.end()), (std::vector<long>{0, 1, 2, 3}));
}

TEST(ApplicationIdle, RunEndsWithThePostedQuitCodeAndExitInstance) {
    IdleApp app;
    Receiver receiver;
    ASSERT_TRUE(receiver.Create());
    // Posted before Run, so the message waits in the queue and is delivered by the loop that Run
    // starts.
    receiver.PostMessage(WM_APP + 2);
    // The quit request has to come from inside the loop, since Run blocks until then. The lambda
    // may refer to the local app because the test is still inside Run when it fires.
    QTimer::singleShot(20, [&] { app.PostQuitMessage(7); });
    EXPECT_EQ(app.Run(), 7);
    EXPECT_EQ(receiver.received, 1);
    EXPECT_FALSE(app.counts.empty());
}

TEST(ApplicationAccelerators, AKeyInTheTableReachesItsCommandThroughTheHookBeforeDispatch) {
    ScriptedMessageBoxes boxes;
    QTemporaryDir dir;
    const std::string path = dir.filePath("a.mid").toStdString();
    std::ofstream(path) << "x";
    Shell shell;
    ASSERT_NE(shell.app.OpenDocumentFile(path), nullptr);
    TestView* view = shell.ActiveView();
    ASSERT_NE(view, nullptr);

    // The event goes straight to the view's widget, so the hook has to catch it on the way there;
    // no active window or focus is involved.
    QKeyEvent altB(QEvent::KeyPress, Qt::Key_B, Qt::AltModifier);
    QApplication::sendEvent(view->GetWidget(), &altB);
    EXPECT_EQ(view->bigger, 1) << "Alt+B is translated into its command";
    EXPECT_TRUE(view->sysKeys.empty()) << "a translated key is not dispatched to the view";

    QKeyEvent plainB(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier);
    QApplication::sendEvent(view->GetWidget(), &plainB);
    QKeyEvent altC(QEvent::KeyPress, Qt::Key_C, Qt::AltModifier);
    QApplication::sendEvent(view->GetWidget(), &altC);
    EXPECT_EQ(view->bigger, 1) << "other modifiers or keys do not match";
    // Only Alt+C is listed: Alt+B was consumed by the table, and a plain B is not a system key.
    EXPECT_EQ(view->sysKeys, (std::vector<UINT>{'C'})) << "an untranslated key reaches the view";

    // A command that nobody handles (Ctrl+N) is translated but sent nowhere.
    QKeyEvent ctrlN(QEvent::KeyPress, Qt::Key_N, Qt::ControlModifier);
    QApplication::sendEvent(view->GetWidget(), &ctrlN);
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST(ApplicationAccelerators, KeysInAnotherTopLevelWindowAreNotTranslated) {
    Shell shell;
    CallLog log;
    // The frame's handler makes a translated Alt+B visible without a document or view being open.
    shell.main->Handle(ID_BIGGER, &log);
    // Having no parent makes the widget a top-level window of its own, outside the main frame.
    QWidget dialog; // a modeless dialog's window
    QKeyEvent altB(QEvent::KeyPress, Qt::Key_B, Qt::AltModifier);
    QApplication::sendEvent(&dialog, &altB);
    EXPECT_TRUE(log.empty());
    // Sending the same key to the main frame shows that the accelerator works, so the empty log
    // above was due to the window and not to a missing table entry.
    QApplication::sendEvent(shell.main->GetWidget(), &altB);
    EXPECT_EQ(log, (CallLog{"main frame"}));
}

// Which of the five targets handle the command, in routing order; the first one must get it.
struct RouteCase {
    bool view, document, frame, main, application;
    const char* expected; // nullptr: nobody, and the command is disabled
};

class CommandRouting : public ::testing::TestWithParam<RouteCase> {};

// Each flag gives one target a handler that writes its name to a shared log. Comparing the whole
// log proves both that the expected target ran and that no target after it did.
TEST_P(CommandRouting, OnlyTheFirstTargetInRoutingOrderHandlesIt) {
    const RouteCase& c = GetParam();
    ScriptedMessageBoxes boxes;
    QTemporaryDir dir;
    const std::string path = dir.filePath("r.mid").toStdString();
    std::ofstream(path) << "x";
    Shell shell;
    auto* doc = static_cast<TestDoc*>(shell.app.OpenDocumentFile(path));
    ASSERT_NE(doc, nullptr);
    constexpr UINT id = 40000;
    CallLog log;
    if (c.view) {
        shell.ActiveView()->Handle(id, &log);
    }
    if (c.document) {
        doc->Handle(id, &log);
    }
    if (c.frame) {
        shell.ActiveChild()->Handle(id, &log);
    }
    if (c.main) {
        shell.main->Handle(id, &log);
    }
    if (c.application) {
        shell.app.Handle(id, &log);
    }
    // The enabled state follows from whether some target on the route has a handler. The query
    // comes before the command and must leave the log empty, or the comparison below would fail.
    EXPECT_EQ(shell.main->IsCommandEnabled(id), c.expected != nullptr);
    EXPECT_EQ(shell.main->OnCommand(id), c.expected != nullptr);
    EXPECT_EQ(log, c.expected ? CallLog{c.expected} : CallLog{});

    // The same command posted as WM_COMMAND (as menus and toolbars send it).
    log.clear();
    // The id travels in the low word of wParam. 40000 fits in those 16 bits, so the high word
    // stays 0, as for a menu command.
    ASSERT_TRUE(PostMessage(shell.main->GetSafeHwnd(), WM_COMMAND, id, 0));
    ProcessPostedMessages();
    EXPECT_EQ(log, c.expected ? CallLog{c.expected} : CallLog{});
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandRouting,
                         ::testing::Values(RouteCase{true, true, true, true, true, "view"},
                                           RouteCase{false, true, true, true, true, "document"},
                                           RouteCase{false, false, true, true, true, "frame"},
                                           RouteCase{false, false, false, true, true, "main frame"},
                                           RouteCase{false, false, false, false, true, "application"},
                                           RouteCase{true, false, false, false, true, "view"},
                                           RouteCase{false, true, false, true, false, "document"},
                                           RouteCase{false, false, false, false, false, nullptr}),
                         [](const ::testing::TestParamInfo<RouteCase>& info) {
                             // GoogleTest needs a different name for each case. The text lists the
                             // targets that have a handler, and no two rows have the same set of
                             // them.
                             const auto& c = info.param;
                             std::string text = std::string(c.view ? "view " : "") +
                                                (c.document ? "document " : "") + (c.frame ? "frame " : "") +
                                                (c.main ? "main " : "") +
                                                (c.application ? "application " : "");
                             return vkt_test::CaseNameOf(text.empty() ? "none" : text, "to",
                                                         c.expected != nullptr ? c.expected : "nobody");
                         });

TEST(CommandRouting, AnUpdateHandlerThatDisablesStopsTheCommand) {
    Shell shell;
    CallLog log;
    shell.app.Handle(ID_PLAY, &log);
    // Control case: while nothing disables it, the command goes all the way to the application,
    // the last target on the route.
    EXPECT_TRUE(shell.main->OnCommand(ID_PLAY));
    EXPECT_EQ(log.size(), 1u);
    // A derived frame's later entry wins over the base's.
    struct Main2 : TestMain {
        Main2() {
            OnUpdateCommandId(ID_PLAY, [](CmdUI* ui) { ui->Enable(false); });
        }
    };
    Main2 other;
    // The application's handler is still registered, but the frame's update handler decides first.
    // The command is then refused as well, and the log stays at one entry.
    EXPECT_FALSE(other.IsCommandEnabled(ID_PLAY));
    EXPECT_FALSE(other.OnCommand(ID_PLAY));
    EXPECT_EQ(log.size(), 1u);
}

// A dialog as a command target: its controls follow its update handlers.
TEST(CommandRouting, ADialogsControlsFollowItsUpdateHandlers) {
    // The three ids cover the combinations: 100 has a command handler only, 101 an update handler
    // only, and 102 has neither.
    struct Dialog : CmdTarget {
        Dialog() {
            OnCommandId(100, [this] { ++clicked; });
            OnUpdateCommandId(101, [](CmdUI* ui) {
                ui->Enable(true);
                ui->SetCheck(1);
                ui->SetText("Locked");
            });
        }
        int clicked = 0;
    } dialog;
    struct Case {
        UINT id;
        bool enabled;
        int check;
        const char* text;
    };
    for (const Case c : {Case{100, true, 0, ""}, Case{101, true, 1, "Locked"}, Case{102, false, 0, ""}}) {
        TestCmdUI state(c.id);
        // The first argument is the target that is asked, and the state object carries the id. 100
        // comes out enabled just by having a command handler, while 102 comes out disabled.
        state.DoUpdate(&dialog, true);
        EXPECT_EQ(state.m_bEnabled, c.enabled) << c.id;
        EXPECT_EQ(state.m_nCheck, c.check) << c.id;
        EXPECT_EQ(state.m_strText, c.text) << c.id;
    }
    EXPECT_TRUE(dialog.OnCmdMsg(100, CN_COMMAND, nullptr));
    // Exactly one click also shows that asking for the state of 100 in the loop did not run its
    // command.
    EXPECT_EQ(dialog.clicked, 1);
}

} // namespace
