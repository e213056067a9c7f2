// The "Dialogs" popup's six testbed commands as the menus send them: the pair kept once restored
// (also from a minimised window), the experiment and slider windows opened anew each time, the
// modal pair run and ended, the items' enabling with and without a document, and the testbeds
// still open at exit destroyed first.
#include "support/CaseNames.h"
#include "support/SmfBuilder.h"
#include "support/program/FrameTestShell.h"

#include "dialogs/VKT_Modal_Dialog.h"
#include "dialogs/VKT_Modeless_Dialog.h"
#include "foundation/VKT_GenericModelessDialog.h"
#include "platform/messages/CmdTarget.h"
#include "platform/windows/Dialog.h"
#include "platform/windows/WindowStyles.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

using frametest::Shell;
using namespace plat;

// The ids are written as plain numbers, so the tests send exactly what a menu would send. The
// mixer's id is only asked for its enabling; no test here runs that command.
constexpr UINT ID_MIXER = 32890;
constexpr UINT ID_MODALDB = 32859;
constexpr UINT ID_MODELESSDB = 32860;
constexpr UINT ID_EXAMPLEMODAL = 32885;
constexpr UINT ID_EXAMPLEMODELESS = 32787;
constexpr UINT ID_EXPERIMENT = 32895;
constexpr UINT ID_SLIDER = 32891;

// Sends a menu-style update request through the main frame and reads the answer from the request
// itself, so the state is known without a menu being opened.
bool Enabled(Shell& shell, UINT id) {
    TestCmdUI ui(id);
    ui.DoUpdate(shell.main, true);
    return ui.m_bEnabled;
}

// The shown top-level windows with that caption.
int ShownWindows(const char* caption) {
    // Hidden windows are skipped, so a closed window that Qt still lists does not count.
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowTitle() == QString::fromLatin1(caption)) {
            ++n;
        }
    }
    return n;
}

class TestbedCommands : public ::testing::Test {
protected:
    // Runs before the shell member is destroyed, so windows that a test left open cannot outlive
    // the program or be counted by the next test. After the exit test it finds both kept windows
    // already gone and must accept that.
    void TearDown() override { shell.app.VKTDestroyTestbedWindows(); }
    Shell shell;
};

// ---- The two kept once.

struct KeptCase {
    const char* name;
    UINT command;
    const char* caption;
    bool minimised;
};

class KeptOnce : public TestbedCommands, public ::testing::WithParamInterface<KeptCase> {
protected:
    // Looks the pointer up at each call, because it turns null when the window is closed and
    // changes when a new one is opened. One window is known by a global, the other through the
    // application object.
    Wnd* Kept() const {
        if (GetParam().command == ID_MODELESSDB) {
            return pVKT_Modeless_Dialog;
        }
        return shell.app.VKTGetExampleModelessDialog();
    }
};

TEST_P(KeptOnce, ChosenTwiceShowsOneWindowRestored) {
    const KeptCase& c = GetParam();
    shell.Command(c.command);
    Wnd* first = Kept();
    ASSERT_NE(first, nullptr);
    if (c.minimised) {
        // Only the minimised cases take this step. The others repeat the command on a window
        // already in view, so the second choice must work from both states.
        first->ShowWindow(SW_MINIMIZE);
        ASSERT_TRUE(first->IsIconic());
    }
    shell.Command(c.command);
    EXPECT_EQ(Kept(), first) << "no second window";
    EXPECT_FALSE(first->IsIconic());
    EXPECT_TRUE(first->GetWidget()->isVisible());
    EXPECT_EQ(ShownWindows(c.caption), 1);
    // Closed, the next choice opens a new window.
    first->SendMessage(WM_CLOSE);
    // Runs whatever the close has posted before the pointer is read, so a destruction that
    // finishes late is still seen.
    ProcessPostedMessages();
    EXPECT_EQ(Kept(), nullptr);
    shell.Command(c.command);
    EXPECT_NE(Kept(), nullptr);
    EXPECT_EQ(ShownWindows(c.caption), 1);
}

// Each command comes in twice, once with its window left normal and once minimised, so a failure
// names the state that broke it.
INSTANTIATE_TEST_SUITE_P(
    Commands, KeptOnce,
    ::testing::Values(KeptCase{"ModelessDB", ID_MODELESSDB, "Modeless Dialog", false},
                      KeptCase{"ModelessDBMinimised", ID_MODELESSDB, "Modeless Dialog", true},
                      KeptCase{"ExampleModeless", ID_EXAMPLEMODELESS, "Dialog", false},
                      KeptCase{"ExampleModelessMinimised", ID_EXAMPLEMODELESS, "Dialog", true}),
    vkt_test::NameByField(&KeptCase::name));

// ---- The two opened anew.

struct AnewCase {
    const char* name;
    UINT command;
    const char* caption;
};

class OpenedAnew : public TestbedCommands, public ::testing::WithParamInterface<AnewCase> {};

TEST_P(OpenedAnew, ChosenTwiceOpensTwoAndClosingOneLeavesTheOther) {
    const AnewCase& c = GetParam();
    // Counts are taken relative to this one, because the caption "Dialog" is shared by several of
    // the testbeds.
    const int before = ShownWindows(c.caption);
    shell.Command(c.command);
    shell.Command(c.command);
    EXPECT_EQ(ShownWindows(c.caption) - before, 2);
    QWidget* one = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->windowTitle() == QString::fromLatin1(c.caption)) {
            // Either of the two windows will do, since only the number left over is checked.
            one = w;
            break;
        }
    }
    ASSERT_NE(one, nullptr);
    one->close(); // the caption's close box
    ProcessPostedMessages();
    // Empties the program's own message queue first and then Qt's, so that neither holds back part
    // of the close.
    QApplication::processEvents();
    EXPECT_EQ(ShownWindows(c.caption) - before, 1);
}

INSTANTIATE_TEST_SUITE_P(Commands, OpenedAnew,
                         ::testing::Values(AnewCase{"Experiment", ID_EXPERIMENT, "Dialog"},
                                           AnewCase{"Slider", ID_SLIDER, "Veltrino - Slider"}),
                         vkt_test::NameByField(&AnewCase::name));

// ---- The modal pair: run modally, ended by Cancel.

struct ModalCase {
    const char* name;
    UINT command;
    const char* caption;
};

class RunModally : public TestbedCommands, public ::testing::WithParamInterface<ModalCase> {};

TEST_P(RunModally, TheCommandRunsTheDialogUntilItEnds) {
    std::string seen;
    bool wasModal = false;
    QTimer timer;
    // The command below does not return while the dialog runs, so the dialog has to be read and
    // ended from inside its own loop. The timer ticks there.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* d = dynamic_cast<Dialog*>(Wnd::GetActiveWindow());
        // Ticks that come before the modal loop is running do nothing, and the next one tries
        // again.
        if (d != nullptr && d->IsModalRunning()) {
            // Stopped before the cancel is sent, so no later tick can act on a dialog that is
            // already ending.
            timer.stop();
            seen = d->GetWindowText();
            wasModal = true;
            d->SendMessage(WM_COMMAND, IDCANCEL, 0);
        }
    });
    timer.start(5);
    shell.Command(GetParam().command);
    EXPECT_TRUE(wasModal);
    EXPECT_EQ(seen, GetParam().caption);
    EXPECT_EQ(ShownWindows(GetParam().caption), 0) << "gone when the handler returns";
}

INSTANTIATE_TEST_SUITE_P(Commands, RunModally,
                         ::testing::Values(ModalCase{"ModalDB", ID_MODALDB, "Modal Dialog"},
                                           ModalCase{"ExampleModal", ID_EXAMPLEMODAL, "Dialog"}),
                         vkt_test::NameByField(&ModalCase::name));

// ---- Enabling.

TEST_F(TestbedCommands, WithoutADocumentTheMixerIsGreyAndTheSixWork) {
    EXPECT_FALSE(Enabled(shell, ID_MIXER));
    for (UINT id :
         {ID_MODALDB, ID_MODELESSDB, ID_EXAMPLEMODAL, ID_EXAMPLEMODELESS, ID_EXPERIMENT, ID_SLIDER}) {
        EXPECT_TRUE(Enabled(shell, id)) << id;
    }
}

TEST_F(TestbedCommands, WithADocumentAllSevenAreEnabled) {
    // One track with a single note, on at 0 and off 96 later, is enough: only the presence of a
    // document matters here.
    const vkt_test::Bytes bytes = vkt_test::SmfBuilder(1, 96)
                                      .Track(vkt_test::TrackBuilder()
                                                 .Event(0, {0x90, 0x3C, 0x40})
                                                 .Event(96, {0x80, 0x3C, 0x40})
                                                 .EndOfTrack(0))
                                      .Build();
    ASSERT_NE(shell.Open(shell.Write("one.mid", bytes)), nullptr);
    for (UINT id : {ID_MIXER, ID_MODALDB, ID_MODELESSDB, ID_EXAMPLEMODAL, ID_EXAMPLEMODELESS, ID_EXPERIMENT,
                    ID_SLIDER}) {
        EXPECT_TRUE(Enabled(shell, id)) << id;
    }
}

// ---- Exit.

TEST_F(TestbedCommands, TheExitDestroysEveryTestbedStillOpenBeforeItsOtherSteps) {
    // The slider is sent twice, so the exit has to deal with two windows from one command as well
    // as with the two kept once.
    for (UINT id : {ID_MODELESSDB, ID_EXAMPLEMODELESS, ID_EXPERIMENT, ID_SLIDER, ID_SLIDER}) {
        shell.Command(id);
    }
    ASSERT_NE(pVKT_Modeless_Dialog, nullptr);
    ASSERT_NE(shell.app.VKTGetExampleModelessDialog(), nullptr);
    ASSERT_EQ(ShownWindows("Veltrino - Slider"), 2);
    shell.app.ExitInstance();
    EXPECT_EQ(pVKT_Modeless_Dialog, nullptr);
    EXPECT_EQ(shell.app.VKTGetExampleModelessDialog(), nullptr);
    EXPECT_EQ(ShownWindows("Veltrino - Slider"), 0);
    // This caption covers both the example modeless dialog and the experiment window.
    EXPECT_EQ(ShownWindows("Dialog"), 0);
    EXPECT_EQ(ShownWindows("Modeless Dialog"), 0);
}

} // namespace
