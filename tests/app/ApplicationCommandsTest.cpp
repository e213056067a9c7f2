// The application's own commands, sent through the main frame as the menus send them: the
// diagnostics switches and their check marks, the debug flags, "Stop all notes", the volume
// control, and the rows whose windows do not exist yet, which stay grey.
#include "support/program/FrameTestShell.h"

#include "platform/core/Profile.h"
#include "platform/drawing/PrintSetup.h"
#include "platform/messages/CmdTarget.h"
#include "playback/MidiInOut.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>

namespace {

using frametest::Shell;
using namespace plat;

struct ItemState {
    bool enabled;
    int check;
    // Lets a test compare the enabling and the check mark in one EXPECT_EQ.
    bool operator==(const ItemState&) const = default;
};

// Asks for the item's state afresh through the main frame, so a change of a setting or flag shows
// at the next call without opening a menu.
ItemState Update(Shell& shell, UINT id) {
    TestCmdUI ui(id);
    ui.DoUpdate(shell.main, true);
    return {ui.m_bEnabled, ui.m_nCheck};
}

TEST(ApplicationCommands, ExtraFeaturesIsUsableOnlyWhileTheSettingIsNonzeroAndCheckedAsTheFlag) {
    Shell shell;
    EXPECT_EQ(Update(shell, 32795), (ItemState{false, 0}));
    // The setting is read at each update; the flag itself stays as it was.
    Profile::WriteInt("Settings", "VKTFeaturesEnabled", 1);
    EXPECT_EQ(Update(shell, 32795), (ItemState{true, 0}));
    // The setting only makes the command usable. The flag is turned on by the command itself.
    EXPECT_FALSE(shell.app.VKTGetFeaturesEnabled());
    shell.Command(32795);
    EXPECT_TRUE(shell.app.VKTGetFeaturesEnabled());
    EXPECT_EQ(Update(shell, 32795), (ItemState{true, 1}));
    Profile::WriteInt("Settings", "VKTFeaturesEnabled", 0);
    // Enabling and check mark have separate sources: the setting is 0 again, so the item is grey,
    // but the flag is still on, so the mark stays.
    EXPECT_EQ(Update(shell, 32795), (ItemState{false, 1}));
    EXPECT_EQ(Profile::GetInt("Settings", "VKTFeaturesEnabled", -1), 0) << "the command writes nothing";
}

TEST(ApplicationCommands, LimitDialogBoxesFlipsAndIsCheckedAsTheFlag) {
    Shell shell;
    EXPECT_EQ(Update(shell, 32800), (ItemState{true, 0}));
    shell.Command(32800);
    EXPECT_TRUE(shell.app.VKTGetLimitDialogBoxes());
    EXPECT_EQ(Update(shell, 32800), (ItemState{true, 1}));
    shell.Command(32800);
    EXPECT_FALSE(shell.app.VKTGetLimitDialogBoxes());
}

TEST(ApplicationCommands, EachDebugCommandFlipsItsOwnFlag) {
    // The flags run from 1 to 5, but the ids do not run on with them: the fifth is 32887, not
    // 32776.
    const std::map<UINT, int> flagOf{{32772, 1}, {32773, 2}, {32774, 3}, {32775, 4}, {32887, 5}};
    Shell shell;
    for (const auto& [id, flag] : flagOf) {
        shell.Command(id);
        // Looking at all five flags after each command also catches one that flips a neighbour's
        // flag.
        for (int n = 1; n <= 5; ++n) {
            EXPECT_EQ(shell.app.VKTGetDebugFlag(n), n == flag) << "after " << id << ", flag " << n;
        }
        // The second sending also clears the flag for the next round, which expects no flag but
        // its own to be on.
        shell.Command(id);
        EXPECT_FALSE(shell.app.VKTGetDebugFlag(flag)) << id;
    }
}

TEST(ApplicationCommands, StopAllNotesSendsEachOpenDeviceEightyControllersAndAReset) {
    Shell shell({{"Synth A"}, {"Port B"}, {"Port C"}});
    // The number given here counts from 1 and the recorded device from 0, so opening 1 and 3 is
    // expected to show up as devices 0 and 2. "Port B" stays closed and must be missing from the
    // maps.
    ASSERT_TRUE(VKT_MidiInOut::OpenMidiOutDevice(1, false, false));
    ASSERT_TRUE(VKT_MidiInOut::OpenMidiOutDevice(3, false, false));
    // Drops whatever was recorded while the devices were opened, so only the command's own
    // messages are counted.
    shell.recording.Clear();
    shell.Command(32824);
    std::map<int, int> controllers;
    std::map<int, int> resets;
    std::map<int, int> others;
    for (const RecordedMidiOut& m : shell.recording.Messages()) {
        // The low byte of a short message is its status. Masking off the channel in the low four
        // bits leaves 0xB0 for a controller on any channel, for example 0xB3 & 0xF0.
        if (m.kind == RecordedMidiOut::Kind::Short && (m.value & 0xF0) == 0xB0) {
            ++controllers[m.device];
        } else if (m.kind == RecordedMidiOut::Kind::Reset) {
            ++resets[m.device];
        } else {
            // Everything that is neither a controller nor a reset lands here, so the empty map at
            // the end proves that nothing else was sent.
            ++others[m.device];
        }
    }
    EXPECT_EQ(controllers, (std::map<int, int>{{0, 80}, {2, 80}}));
    EXPECT_EQ(resets, (std::map<int, int>{{0, 1}, {2, 1}}));
    EXPECT_TRUE(others.empty());
}

TEST(ApplicationCommands, AVolumeControlThatCannotStartGivesTheBox) {
    Shell shell;
    QTemporaryDir emptyPath;
    // Copied into a string, since the pointer from getenv may no longer hold the old value once
    // setenv has changed it.
    const std::string saved = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    // The folder is empty, so no program can be found by name through PATH.
    setenv("PATH", emptyPath.path().toLocal8Bit().constData(), 1);
    shell.Command(32858);
    // Restored before the first check, so a failing ASSERT cannot leave the rest of the process
    // without its PATH.
    setenv("PATH", saved.c_str(), 1);
    ASSERT_EQ(shell.boxes.Count(), 1u);
    const MessageBoxRequest box = shell.boxes.Boxes()[0];
    EXPECT_EQ(box.text, "The volume control (pavucontrol) could not be started.");
    // The mask keeps only the icon bits, so the choice of buttons does not matter here.
    EXPECT_EQ(box.flags & MB_ICONMASK, MB_ICONINFORMATION);
}

TEST(ApplicationCommands, RowsOfWindowsNotYetMadeAreGreyAndTheOthersUsable) {
    Shell shell;
    for (UINT id : {32801u, 32802u}) {
        EXPECT_FALSE(Update(shell, id).enabled) << id;
    }
    for (UINT id :
         {57664u, 32790u, 32797u, 32799u, 32800u, 32816u, 32824u, 32828u, 32829u, 32833u, 32834u, 32851u,
          32858u, 32871u, 32888u, 32772u, 32887u, 32859u, 32860u, 32787u, 32885u, 32891u, 32895u}) {
        EXPECT_TRUE(Update(shell, id).enabled) << id;
    }
}

TEST(ApplicationCommands, PrintSetupRunsTheSetUpOnTheApplicationsPrinterOwnedByTheMainFrame) {
    Shell shell;
    ScriptedPrintSetup setup;
    setup.Script([](QPrinter&) { return true; });
    EXPECT_TRUE(Update(shell, 57606).enabled);
    shell.Command(57606);
    EXPECT_EQ(setup.Count(), 1);
    EXPECT_EQ(setup.LastParent(), shell.main->GetWidget());
}

// Counts the paints a widget and the widgets inside it get.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) {
        // The filter goes on the widget and on those inside it at any depth at this moment.
        // Widgets made later are not counted.
        widget->installEventFilter(this);
        for (QWidget* inside : widget->findChildren<QWidget*>()) {
            inside->installEventFilter(this);
        }
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
    int paints = 0;
};

TEST(ApplicationCommands, EachDebugCommandRedrawsTheMainFrameAndItsChildren) {
    Shell shell;
    ASSERT_NE(shell.Open(shell.Write("a.mid", frametest::LongPiece())), nullptr);
    // Lets the paints of the newly opened window finish, so they are not counted as the command's.
    frametest::RunFor(50);
    QWidget* view = shell.ActiveChild()->GetActiveView()->GetWidget();
    for (UINT id : {32772u, 32773u, 32774u, 32775u, 32887u}) {
        // New counters in each round start at zero. The main one also counts paints of the widgets
        // inside it, so the view needs its own to show that the redraw reached it.
        PaintCounter mainPaints(shell.main->GetWidget());
        PaintCounter viewPaints(view);
        shell.Command(id);
        EXPECT_GE(mainPaints.paints, 1) << id;
        EXPECT_GE(viewPaints.paints, 1) << id << ": the view inside the child frame";
    }
}

TEST(ApplicationCommands, TheVolumeControlGetsDescriptorsZeroToTwoOnly) {
    Shell shell;
    QTemporaryDir bin;
    const QString listing = bin.filePath("fds");
    {
        // A volume control that lists its descriptors, leaving out the one the listing used.
        QFile script(bin.filePath("pavucontrol"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The listing is written under another name and then renamed, so the waiting loop below
        // cannot find a half-written file.
        script.write(
            "#!/usr/bin/env python3\n"
            "import os\n"
            "out = os.environ['VKT_TEST_FD_LISTING']\n"
            "fds = [f for f in os.listdir('/proc/self/fd') if os.path.exists('/proc/self/fd/' + f)]\n"
            "open(out + '.tmp', 'w').write(' '.join(sorted(fds, key=int)))\n"
            "os.rename(out + '.tmp', out)\n");
        // Closing writes out the text and ends the write access. Linux refuses to run a file that
        // is still open for writing.
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // A descriptor the program holds without close-on-exec, as an inherited lock would be.
    const int held = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(held, 3);
    const std::string saved = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    // The script's folder comes first, so it is found before an installed pavucontrol. The old
    // PATH stays behind it because the script's first line has to find python3.
    setenv("PATH", (bin.path().toStdString() + ":" + saved).c_str(), 1);
    setenv("VKT_TEST_FD_LISTING", listing.toLocal8Bit().constData(), 1);
    shell.Command(32858);
    setenv("PATH", saved.c_str(), 1);
    unsetenv("VKT_TEST_FD_LISTING");
    QElapsedTimer waited;
    waited.start();
    // The started program runs on its own, so the test waits for its result, ten seconds at most.
    // The held descriptor is closed only afterwards.
    while (!QFile::exists(listing) && waited.elapsed() < 10000) {
        QThread::msleep(10);
    }
    ::close(held);
    QFile file(listing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the volume control ran";
    EXPECT_EQ(file.readAll().toStdString(), "0 1 2");
    EXPECT_EQ(shell.boxes.Count(), 0u);
}

} // namespace
