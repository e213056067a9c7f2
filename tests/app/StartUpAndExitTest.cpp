// The application's start-up and exit as the program runs them: the settings it reads and
// writes, the output devices' state and the main frame's menus after start-up, and what exit
// writes and closes. Three recording devices, settings in a temporary folder, scripted boxes.
#include "app/VKTCFrameWndForScoreView.h"
#include "app/VKTCMainFrame.h"
#include "app/VKTVeltrinoApp.h"
#include "dialogs/VKTVeltrinoDialog.h"
#include "dialogs/VKT_InstrumentPatches_Dialog.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKT_MessageRouter.h"
#include "platform/core/Profile.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/framework/Document.h"
#include "platform/framework/Menu.h"
#include "platform/messages/HiddenWindow.h"
#include "platform/messages/InstanceChannel.h"
#include "platform/messages/Messages.h"
#include "platform/messages/TestMultimediaTimer.h"
#include "platform/sound/TestMidiOut.h"
#include "playback/MidiInOut.h"
#include "playback/VKT_SysexVolumeController.h"
#include "resources/VKTAccelerators.h"
#include "resources/VKTBinaryResources.h"
#include "resources/VKTDialogTemplates.h"
#include "resources/VKTMenus.h"
#include "resources/VKTStringTable.h"
#include "resources/VKTToolBar.h"
#include "support/CaseNames.h"
#include "support/GuiTestKit.h"
#include "support/SmfBuilder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace plat;

// Without a runtime folder no instance lock is taken, so each test's start runs alone.
class NoRuntimeFolder {
public:
    // Takes the variable out of the process's environment for as long as the object lives. A
    // variable that was not set leaves saved_ empty, so the destructor knows there is nothing to
    // put back.
    NoRuntimeFolder() {
        const char* value = std::getenv("XDG_RUNTIME_DIR");
        if (value != nullptr) {
            // The text is copied before unsetenv runs, because getenv's pointer leads into the
            // environment itself and need not stay valid once the variable is removed.
            saved_ = value;
        }
        unsetenv("XDG_RUNTIME_DIR");
    }
    // The last argument 1 makes setenv overwrite, so the saved value also replaces one that a test
    // has set in the meantime.
    ~NoRuntimeFolder() {
        if (saved_) {
            setenv("XDG_RUNTIME_DIR", saved_->c_str(), 1);
        }
    }

private:
    // Empty means the variable was not set at all, which is not the same as set to an empty text.
    std::optional<std::string> saved_;
};

// The order gives the back-end's numbers 0, 1 and 2. The application counts the mapper as its
// device 0, so these three are its devices 1, 2 and 3.
std::vector<RecordingDevice> ThreeDevices() {
    return {{"Synth A"}, {"Port B"}, {"Port C"}};
}

// Each test gets a fresh fixture: the fakes are built as members first, then the constructor's
// body registers the resources, and the application itself is made only when a test starts it.
// Tests write the settings they need before that start, since start-up reads them. The
// destructor's body runs before any member goes, so exit still finds the settings folder, the
// scripted boxes and the recorder in place.
class StartUp : public ::testing::Test {
protected:
    StartUp() {
        VKT_FillStringTable();
        VKTRegisterMenus();
        VKTRegisterAccelerators();
        VKTRegisterToolBar();
        VKTRegisterIcon();
        VKTRegisterDialogTemplates();
        // The music font, which the first score installs.
        VKTRegisterBinaryResources();
    }
    // Covers tests that do not call Exit themselves or that a failed ASSERT ended early. After an
    // explicit Exit it does nothing.
    ~StartUp() override { Exit(); }

    // Starts without command-line arguments. Tests that need some make the application themselves
    // and call InitInstance directly; Exit serves both ways.
    bool Start() {
        app = std::make_unique<VKTVeltrinoApp>(std::vector<String>{});
        started = app->InitInstance();
        return started;
    }
    // Closes down in a fixed order: documents first, then ExitInstance, then the main window, then
    // whatever these steps posted, and the application object last, so late messages and deletions
    // still find it alive.
    void Exit() {
        if (app == nullptr) {
            return;
        }
        app->CloseAllDocuments();
        app->ExitInstance();
        // There is no main window after a start that handed its files to a running instance.
        if (app->GetMainWnd() != nullptr) {
            app->GetMainWnd()->DestroyWindow();
        }
        ProcessPostedMessages();
        // Qt holds back objects given to deleteLater until an event loop gets to them. Sending
        // these events by hand destroys them now, so that a count of the remaining windows after
        // Exit does not include them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
    }
    VKTCMainFrame* Main() const { return app->VKTGetpCMainFrame(); }
    // The title is compared with its ampersand, as in "&Window". Bar entries without a popup are
    // passed over, and the result is null when no title matches.
    QMenu* BarMenu(const QString& title) const {
        for (QAction* action : static_cast<QMainWindow*>(Main()->GetWidget())->menuBar()->actions()) {
            if (action->menu() != nullptr && action->text() == title) {
                return action->menu();
            }
        }
        return nullptr;
    }

    // Declared first, so it is built before the other members and destroyed after them: the
    // variable stays away until the application and the fakes are gone.
    NoRuntimeFolder noRuntimeFolder;
    TestProfileFolder profile;
    ScriptedMessageBoxes boxes;
    RecordingMidiOut recording{ThreeDevices()};
    ManualMultimediaTimers timers;
    std::unique_ptr<VKTVeltrinoApp> app;
    // Holds InitInstance's result. The hand-over test writes it on a second thread and reads it
    // only after joining that thread.
    bool started = false;
};

TEST_F(StartUp, PutsTheDevicesCheckedAsSavedOpensNoneAndMakesTheSysexController) {
    // The number in an entry's name is the application's device number, so 0_IsOpen is the mapper
    // and 1_IsOpen is "Synth A". Only that one is saved as selected.
    Profile::WriteInt("MidiOutDevices", "0_IsOpen", 0);
    Profile::WriteInt("MidiOutDevices", "1_IsOpen", 1);
    Profile::WriteInt("MidiOutDevices", "2_IsOpen", 0);
    ASSERT_TRUE(Start());
    const Menu popup = Main()->GetMenu()->GetSubMenu(2);
    std::vector<std::string> devices;
    // The devices begin at position 7 of the popup. The loop runs to the popup's end, so an item
    // too many after the devices would fail the comparison as well.
    for (int i = 7; i < popup.GetMenuItemCount(); ++i) {
        const bool checked = (popup.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0;
        devices.push_back(std::to_string(popup.GetMenuItemID(i)) + (checked ? " [x]" : ""));
    }
    // Item 10 is the mapper, then the three devices.
    EXPECT_EQ(devices, (std::vector<std::string>{"10", "11 [x]", "12", "13"}));
    // A check mark means selected for use, not open: even "Synth A", checked above, has received
    // nothing.
    EXPECT_TRUE(recording.Messages().empty());
    EXPECT_NE(VKT_SysexVolumeController::VKT_GetIt(), nullptr);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(StartUp, TheWindowPopupEndsWithResumeAndStopAndMinimise) {
    ASSERT_TRUE(Start());
    QMenu* window = BarMenu("&Window");
    ASSERT_NE(window, nullptr);
    // The menu is not popped up here, so the signal Qt sends just before showing one is sent by
    // hand. The items are read after it, as a user would find them.
    emit window->aboutToShow();
    std::vector<std::string> items;
    for (QAction* action : window->actions()) {
        // Only items that carry the system command property are collected; for the others
        // property() returns an invalid value. Text and number are joined, so the check covers
        // both and their order.
        if (action->property("vktSysCommand").isValid()) {
            items.push_back(action->text().toStdString() + " " +
                            std::to_string(action->property("vktSysCommand").toUInt()));
        }
    }
    EXPECT_EQ(items, (std::vector<std::string>{"Resume playing 1023", "Stop playing and minimise 1028"}));
}

// An empty `stored` means the entry is not written at all. It is a case of its own beside a stored
// 0, though both start with the features off.
struct FeaturesCase {
    std::optional<int> stored;
    bool on;
};

class ExtraFeatures : public StartUp, public ::testing::WithParamInterface<FeaturesCase> {};

TEST_P(ExtraFeatures, StartAsTheStoredIntegerSays) {
    if (GetParam().stored) {
        // Written before Start, because the value is taken over during start-up.
        Profile::WriteInt("Settings", "VKTFeaturesEnabled", *GetParam().stored);
    }
    ASSERT_TRUE(Start());
    EXPECT_EQ(app->VKTGetFeaturesEnabled(), GetParam().on);
}

// Every stored value but 0 counts as on, including the negative -1 and the 7, so a comparison with
// 1 or a test for greater than 0 would fail here.
INSTANTIATE_TEST_SUITE_P(Values, ExtraFeatures,
                         ::testing::Values(FeaturesCase{std::nullopt, false}, FeaturesCase{0, false},
                                           FeaturesCase{1, true}, FeaturesCase{-1, true},
                                           FeaturesCase{7, true}),
                         [](const ::testing::TestParamInfo<FeaturesCase>& info) {
                             // gtest accepts only letters, digits and underscores in a case's
                             // name, and each name must be unique, so a value such as -1 cannot be
                             // used as it is printed.
                             const auto& c = info.param;
                             return c.stored ? vkt_test::CaseNameOf("stored", *c.stored)
                                             : std::string("nothing_stored");
                         });

// tm counts years from 1900 and months from 0, so 2027 becomes 127 and March is 2. Noon keeps the
// date clear of midnight, so an hour's shift for daylight saving cannot move it to another day,
// and -1 leaves it to mktime to find out whether that applies.
std::time_t FifthOfMarch2027() {
    std::tm t{};
    t.tm_year = 2027 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

TEST_F(StartUp, VersionsRecordsTheFirstRunOfEachPathOnce) {
    // The application is not started here: the function is static and takes both the path and the
    // time, so the dates do not depend on the day of the run.
    const std::time_t first = FifthOfMarch2027();
    VKTVeltrinoApp::VKTRegisterVersion("/opt/veltrino/bin/veltrino", first);
    EXPECT_EQ(Profile::GetString("Versions", "/opt/veltrino/bin/veltrino"), "05 Mar 2027");
    // Later starts keep it, also when it was edited.
    VKTVeltrinoApp::VKTRegisterVersion("/opt/veltrino/bin/veltrino", first + 40 * 86400);
    EXPECT_EQ(Profile::GetString("Versions", "/opt/veltrino/bin/veltrino"), "05 Mar 2027");
    // "x" is no date, so its survival shows that an entry's presence alone decides, not whether
    // its text can be read as a date.
    Profile::WriteString("Versions", "/opt/veltrino/bin/veltrino", "x");
    VKTVeltrinoApp::VKTRegisterVersion("/opt/veltrino/bin/veltrino", first + 40 * 86400);
    EXPECT_EQ(Profile::GetString("Versions", "/opt/veltrino/bin/veltrino"), "x");
    // Another path adds its own value; each path is one name.
    VKTVeltrinoApp::VKTRegisterVersion("/home/u/veltrino", first + 40 * 86400);
    // The slashes do not split a path into several names. The list comes in alphabetical order,
    // although the /opt path was written first.
    EXPECT_EQ(Profile::GetEntryNames("Versions"),
              (std::vector<String>{"/home/u/veltrino", "/opt/veltrino/bin/veltrino"}));
    // 40 days after 5 March: 26 of them reach 31 March and the other 14 lead to 14 April.
    EXPECT_EQ(Profile::GetString("Versions", "/home/u/veltrino"), "14 Apr 2027");
}

TEST_F(StartUp, StartRecordsTheExecutablesAbsolutePath) {
    ASSERT_TRUE(Start());
    const String path = QCoreApplication::applicationFilePath().toStdString();
    // The expected text comes from the application's own formatter, so this checks the path and
    // the day; the wording of a date is checked against fixed texts in the test before.
    EXPECT_EQ(Profile::GetString("Versions", path.c_str()),
              VKTVeltrinoApp::VKTFormatVersionDate(std::time(nullptr)));
}

TEST_F(StartUp, ExitWritesAChangedSelectionOnlyAndClosesTheOpenDevices) {
    Profile::WriteInt("MidiOutDevices", "1_IsOpen", 1);
    // The count before the start serves as the baseline, so registrations that exist already in
    // this process do not matter.
    const int registrationsBefore = VKT_MessageRouter::VKT_RegistrationCount();
    ASSERT_TRUE(Start());
    EXPECT_GT(VKT_MessageRouter::VKT_RegistrationCount(), registrationsBefore)
        << "the sysex controller's router";
    // Device 2 has no stored entry and becomes selected here, which makes it the one change for
    // exit to write.
    VKT_MidiInOut::ToggleMidiOutDeviceSelectedForUse(2);
    ASSERT_TRUE(VKT_MidiInOut::OpenMidiOutDevice(1, false, false));
    ASSERT_TRUE(VKT_MidiInOut::OpenMidiOutDevice(2, false, false));
    // Drops what opening the two devices recorded, so that the list below holds the messages of
    // exit alone.
    recording.Clear();
    Exit();
    // The default of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(Profile::GetInt("MidiOutDevices", "2_IsOpen", -1), 1);
    EXPECT_EQ(Profile::GetInt("MidiOutDevices", "1_IsOpen", -1), 1);
    // The mapper and device 3 were neither stored nor toggled, so exit must not create entries for
    // them.
    EXPECT_FALSE(Profile::Contains("MidiOutDevices", "0_IsOpen"));
    EXPECT_FALSE(Profile::Contains("MidiOutDevices", "3_IsOpen"));
    using R = RecordedMidiOut;
    const std::vector<R> messages = recording.Messages();
    // Each device is reset before it is closed, the lower number first. The application's devices
    // 1 and 2 appear as 0 and 1, because the back-end does not count the mapper.
    EXPECT_EQ(messages, (std::vector<R>{R::Reset(0), R::Closed(0), R::Reset(1), R::Closed(1)}))
        << "device numbers are the back-end's";
    EXPECT_EQ(VKT_SysexVolumeController::VKT_GetIt(), nullptr);
    EXPECT_EQ(VKT_MessageRouter::VKT_RegistrationCount(), registrationsBefore)
        << "its router's records are gone";
}

// Every file under the folder with its bytes.
std::map<QString, QByteArray> FilesUnder(const QString& folder) {
    // The map is sorted by path, so two snapshots compare equal whatever order the folder was
    // listed in, and a file added or removed shows as well as changed bytes.
    std::map<QString, QByteArray> files;
    // Without the Hidden flag, files whose names begin with a dot would be left out.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            files[path] = file.readAll();
        }
    }
    return files;
}

// The instance that runs already: its main frame answers the probe and takes blocks.
class RunningInstance : public HiddenWindow {
public:
    // The probe is answered with its own message number. A block is counted and then still goes to
    // the base class, as does every other message.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == VKTVeltrinoApp::VKTGetProbeMessage()) {
            return static_cast<LRESULT>(message);
        }
        if (message == WM_COPYDATA) {
            ++blocks;
        }
        return HiddenWindow::WindowProc(message, wParam, lParam);
    }
    int blocks = 0;
};

TEST_F(StartUp, AStartThatHandsItsFilesOverLeavesTheSettingsFilesUnchangedByteForByte) {
    Profile::WriteInt("MidiOutDevices", "1_IsOpen", 1);
    // The path differs from the test program's own, so a start that registered itself would add an
    // entry and change the file.
    Profile::WriteString("Versions", "/opt/veltrino/veltrino", "05 Mar 2027");
    Profile::WriteString("Recent File List", "File1", "/music/a.mid");
    const std::map<QString, QByteArray> before = FilesUnder(QString::fromStdString(profile.Path()));
    // Two empty snapshots would be equal too and prove nothing.
    ASSERT_FALSE(before.empty());

    // The running instance, in a runtime folder of this test's own.
    // A short path, as a real runtime folder has: the socket's path must fit 107 bytes.
    QTemporaryDir runtime(QStringLiteral("/tmp/vkt-XXXXXX"));
    ASSERT_TRUE(runtime.isValid());
    // Undoes for this test what the fixture's NoRuntimeFolder did: with a runtime folder the
    // instance lock is taken, which is what the second start has to run into.
    setenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()).constData(), 1);
    chmod(QFile::encodeName(runtime.path()).constData(), 0700);
    const String name = VKTVeltrinoApp::VKTcreateExclusionName(VKTVeltrinoApp::VKTExclusionIdentifier);
    // The test's own process takes the lock and so plays the running instance. The window is
    // created next, since the listener needs its handle.
    ASSERT_EQ(CreateInstanceLock(name), InstanceLock::Acquired);
    RunningInstance running;
    ASSERT_TRUE(running.Create());
    InstanceListener listener;
    ASSERT_TRUE(listener.Listen(name, running.GetSafeHwnd()));

    // The second start. Its first step only probes, asks and sends, so it runs on a thread of its
    // own while this thread's loop answers as the running instance.
    boxes.Answer(IDYES);
    app = std::make_unique<VKTVeltrinoApp>(std::vector<String>{"a.mid"});
    // Atomic because this thread polls it while the other one sets it. `started` can stay a plain
    // bool, as join makes its value visible here before it is read.
    std::atomic<bool> done{false};
    std::thread second([&] {
        started = app->InitInstance();
        done = true;
    });
    // The loop has to turn while the second start waits for its answers from this thread. Joining
    // at once would leave both threads waiting for each other.
    guitest::RunUntil([&] { return done.load(); }, 5000);
    second.join();
    ProcessPostedMessages();
    // A start that handed over reports false, has sent one single block and has made no main
    // window.
    EXPECT_FALSE(started);
    EXPECT_EQ(running.blocks, 1);
    EXPECT_EQ(app->GetMainWnd(), nullptr);

    // Exit comes before the comparison because ExitInstance writes settings too, and it must leave
    // them alone after a start like this.
    Exit();
    EXPECT_EQ(FilesUnder(QString::fromStdString(profile.Path())), before);
}

TEST_F(StartUp, AFileAndFullScoreOnTheCommandLineOpenTheFileThenMaximiseItsFrameAndTheMainFrame) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("a.mid").toStdString();
    // One middle C, lasting 96 dts at division 96, which is a quarter note.
    const vkt_test::Bytes bytes = vkt_test::SmfBuilder(1, 96)
                                      .Track(vkt_test::TrackBuilder()
                                                 .Event(0, {0x90, 0x3C, 0x40})
                                                 .Event(96, {0x80, 0x3C, 0x40})
                                                 .EndOfTrack(0))
                                      .Build();
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the application opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    app = std::make_unique<VKTVeltrinoApp>(std::vector<String>{path, "-FullScore"});
    ASSERT_TRUE(app->InitInstance());
    // Straight after InitInstance there is only the file's own frame. The score's frame comes
    // later, once the message loop runs, and makes it two.
    ASSERT_EQ(Main()->GetChildren().size(), 1u);
    EXPECT_EQ(Main()->GetActiveDocument()->GetPathName(), path);
    // The full score of all tracks opens as the active child, which is then maximised, and then
    // the main frame.
    const auto score = [&] { return dynamic_cast<VKTCFrameWndForScoreView*>(Main()->MDIGetActive()); };
    // The wait may also end without the condition being met, so each part of it is checked again
    // below and a failure names the missing one.
    guitest::RunUntil([&] { return Main()->IsZoomed() && score() != nullptr && score()->IsZoomed(); });
    EXPECT_EQ(Main()->GetChildren().size(), 2u);
    ASSERT_NE(score(), nullptr);
    EXPECT_TRUE(score()->IsZoomed());
    EXPECT_TRUE(Main()->IsZoomed());
}

// Exit with the play dialog's instruments window, its channel map and the instrument patches
// window open: every window goes before the application does, and every router's records with it.
TEST_F(StartUp, ExitWithTheInstrumentsChannelMapAndPatchesWindowsOpenLeavesNothing) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("a.mid").toStdString();
    // A program change to 40 and one note, all on the channel with index 2 (status bytes C2, 92
    // and 82).
    const vkt_test::Bytes bytes = vkt_test::SmfBuilder(1, 96)
                                      .Track(vkt_test::TrackBuilder()
                                                 .Event(0, {0xC2, 40})
                                                 .Event(0, {0x92, 0x3C, 0x40})
                                                 .Event(96, {0x82, 0x3C, 0x40})
                                                 .EndOfTrack(0))
                                      .Build();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const int registrationsBefore = VKT_MessageRouter::VKT_RegistrationCount();
    // Compared with the count after exit, not with zero, since earlier tests in this process may
    // have left top-level widgets.
    const int topLevelsBefore = static_cast<int>(QApplication::topLevelWidgets().size());
    ASSERT_TRUE(Start());
    // Nothing is stored in the settings, so the start left the extra features off; they are
    // switched on after it.
    app->VKTSetFeaturesEnabled(true);
    auto* doc = dynamic_cast<VKTVeltrinoDoc*>(app->OpenDocumentFile(path));
    ASSERT_NE(doc, nullptr);
    doc->VKTOpenVeltrinoDialogBox(true);
    ProcessPostedMessages();
    VKTVeltrinoDialog* play = doc->VKTGetVeltrinoDialog();
    ASSERT_NE(play, nullptr);
    play->VKTOpenInstrumentsDialogBox();
    Main()->SendMessage(WM_COMMAND, 32791, 0); // Diagnostics > Channel Map...
    Main()->SendMessage(WM_COMMAND, 32799, 0); // Diagnostics > Instrument Patches...
    ProcessPostedMessages();
    // These checks make sure the windows were really open. Without them the checks after Exit
    // would pass without showing anything.
    ASSERT_NE(play->VKTGetChannelsDialog(), nullptr);
    ASSERT_NE(play->VKTGetChannelMapDialog(), nullptr);
    ASSERT_NE(VKT_InstrumentPatches_Dialog::VKT_GetTheWindow(), nullptr);
    EXPECT_TRUE(boxes.Boxes().empty());

    // No window or document is closed by the test first, so it falls to Exit to take them all
    // down.
    Exit();
    EXPECT_EQ(VKT_InstrumentPatches_Dialog::VKT_GetTheWindow(), nullptr);
    EXPECT_EQ(VKT_MessageRouter::VKT_RegistrationCount(), registrationsBefore) << "a router left behind";
    EXPECT_EQ(static_cast<int>(QApplication::topLevelWidgets().size()), topLevelsBefore)
        << "a window left behind";
}

} // namespace
