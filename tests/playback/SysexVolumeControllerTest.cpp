// The sysex volume controller: its default, settings stored, broadcast and sent to the open devices, the
// file's volume reported, its router, reports from other threads, misuse.
#include "playback/VKT_SysexVolumeController.h"

#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_MessageRouter.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/messages/Messages.h"
#include "platform/sound/TestMidiOut.h"
#include "playback/MidiInOut.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

using namespace plat;
using Rec = RecordedMidiOut;

namespace {

// Drives the sysex volume controller through router messages and checks what comes out on two
// sides: the messages a Listener collects as Heard records, and the sysex bytes the recording
// back-end takes for the devices. Requests go in as the _UP messages with a null document, and
// reports come back as the _DN ones. A posted message takes effect only when Drain runs the queue,
// while a sent one is handled inside the call. The fixture creates one controller per test and
// leaves the devices closed until OpenDevices; the tests without the fixture create and destroy
// the controller themselves.
struct Heard {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Heard&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Heard.
// std::hex sticks to the stream, hence the std::dec before lParam, which also leaves the stream
// decimal for whatever is printed next.
void PrintTo(const Heard& h, std::ostream* out) {
    *out << "{0x" << std::hex << h.message << ", 0x" << h.wParam << ", " << std::dec << h.lParam << "}";
}

// A listener of any document, as the play thread's router and the sysex volume window are.
class Listener : public VKT_MessageRouter {
public:
    // The null document matches the one the controller reports under. Each listener adds two
    // registrations to the registry's count.
    Listener() {
        VKT_RegisterForMessage(VKT_SYSEXVOLUMESETTING_DN, nullptr);
        VKT_RegisterForMessage(VKT_SYSEXVOLUMESETTING_INFILE_DN, nullptr);
    }
    ~Listener() override { Destroy(); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        heard.push_back({message, wParam, lParam});
        return 0;
    }
    std::vector<Heard> heard;
};

int document; // a document, by address: nothing of the controller answers for it

// One pass is not enough: handling a posted setting makes the controller post its own report, so
// the loop runs until a pass finds nothing left.
void Drain() {
    while (ProcessPostedMessages() > 0) {
    }
}

// Devices 1 and 2 (recorded as system devices 0 and 1) are selected; a device user opens them.
class SysexVolumeController : public ::testing::Test {
protected:
    // The fixture's members are already constructed here, so the test profile and the recording
    // back-end are in place before init, and the listener is registered before the controller
    // exists. The first Drain keeps messages left by an earlier test from reaching this one.
    void SetUp() override {
        Drain();
        VKT_MidiInOut::init(NullHWND);
        VKT_MidiInOut::SetMidiOutDeviceSelectedForUse(1, true);
        VKT_MidiInOut::SetMidiOutDeviceSelectedForUse(2, true);
        VKT_SysexVolumeController::VKT_CreateIt();
    }
    // The device user has to go first. Left to the member's destructor, it would be released only
    // after VKTExitMidiOutDevices had run.
    void TearDown() override {
        user_.reset();
        VKT_SysexVolumeController::VKT_DestroyIt();
        VKT_MidiInOut::VKTExitMidiOutDevices();
        Drain();
    }
    void OpenDevices() {
        user_.emplace();
        // Drops whatever opening the devices recorded, so tests compare only what is sent
        // afterwards.
        recording_.Clear();
    }
    static VKT_SysexVolumeControllerSettings Fetch() {
        // Starts from a value that no test expects, so a record the controller did not fill in
        // cannot pass for an answer. Its address travels in wParam, which works because the send
        // is handled before this local goes out of scope.
        VKT_SysexVolumeControllerSettings settings(-1, true);
        EXPECT_EQ(VKT_MessageRouter::VKT_SendToFirstRegistered(VKT_SYSEXVOLUMESETTING_GETNOW_UP, nullptr,
                                                               reinterpret_cast<WPARAM>(&settings), 0),
                  1);
        return settings;
    }

    TestProfileFolder profile_;
    ScriptedMessageBoxes boxes_;
    RecordingMidiOut recording_;
    // Empty means no device is open, which is how the tests stand for "nothing plays".
    std::optional<VKT_UserOf_MidiInOut> user_;
    Listener listener_;
};

// Gives the expected message once per system device, 0 before 1. The setting's low byte goes
// before its high byte: 0x6000 gives the data bytes 00 60.
std::vector<Rec> MasterVolumeToBothDevices(BYTE low, BYTE high) {
    const std::vector<BYTE> bytes{0xF0, 0x7F, 0x7F, 0x04, 0x01, low, high, 0xF7};
    return {Rec::Long(0, bytes), Rec::Long(1, bytes)};
}

TEST_F(SysexVolumeController, StartsAtTheDefaultUnlockedAndAnswersOnlyWithNoDocument) {
    EXPECT_EQ(Fetch(), VKT_SysexVolumeControllerSettings(0x6000, false));
    VKT_SysexVolumeControllerSettings untouched(7, true);
    EXPECT_EQ(VKT_MessageRouter::VKT_SendToFirstRegistered(VKT_SYSEXVOLUMESETTING_GETNOW_UP, &document,
                                                           reinterpret_cast<WPARAM>(&untouched), 0),
              0);
    // The 0 above means no router answered, so the record must still hold what it was built with.
    EXPECT_EQ(untouched, VKT_SysexVolumeControllerSettings(7, true));
    EXPECT_EQ(VKT_MessageRouter::VKT_PostToRegistered(VKT_SYSEXVOLUMESETTING_UP, &document, 0x1234, 1), 0);
    EXPECT_EQ(VKT_MessageRouter::VKT_PostToRegistered(VKT_SYSEXVOLUMESETTING_UP, nullptr, 0x1234, 1), 1);
    EXPECT_EQ(VKT_MessageRouter::VKT_PostToRegistered(VKT_SYSEXVOLUMESETTING_INFILE_UP, nullptr, 0x1234, 0),
              1);
}

TEST_F(SysexVolumeController, SettingWhileNothingPlaysStoresAndBroadcastsButSendsNothing) {
    // wParam carries the setting and lParam the lock flag.
    VKT_MessageRouter::VKT_PostToRegistered(VKT_SYSEXVOLUMESETTING_UP, nullptr, 0x2A15, 1);
    Drain();
    EXPECT_EQ(listener_.heard, (std::vector<Heard>{{VKT_SYSEXVOLUMESETTING_DN, 0x2A15, 1}}));
    EXPECT_EQ(Fetch(), VKT_SysexVolumeControllerSettings(0x2A15, true));
    EXPECT_TRUE(recording_.Messages().empty());
}

TEST_F(SysexVolumeController, SettingWhileDevicesAreOpenSendsTheMasterVolumeToEachOpenDevice) {
    OpenDevices();
    VKT_MessageRouter::VKT_PostToRegistered(VKT_SYSEXVOLUMESETTING_UP, nullptr, 0x7F00, 0);
    EXPECT_TRUE(recording_.Messages().empty()) << "posted: nothing before the GUI queue is handled";
    Drain();
    // The low byte is the message's first data byte.
    EXPECT_EQ(recording_.Take(), MasterVolumeToBothDevices(0x00, 0x7F));
    EXPECT_EQ(listener_.heard, (std::vector<Heard>{{VKT_SYSEXVOLUMESETTING_DN, 0x7F00, 0}}));
    EXPECT_EQ(Fetch(), VKT_SysexVolumeControllerSettings(0x7F00, false));
    // The same setting again goes out again: a freshly opened device needs it.
    VKT_MessageRouter::VKT_PostToRegistered(VKT_SYSEXVOLUMESETTING_UP, nullptr, 0x7F00, 0);
    Drain();
    EXPECT_EQ(recording_.Take(), MasterVolumeToBothDevices(0x00, 0x7F));
}

TEST_F(SysexVolumeController, ASentSettingReachesTheDevicesBeforeTheSendReturns) {
    // How the play thread hands the user's setting to the devices it has just opened.
    OpenDevices();
    const VKT_SysexVolumeControllerSettings settings = Fetch();
    // Returns 0 although the controller handles it; only the GETNOW query answers 1.
    EXPECT_EQ(VKT_MessageRouter::VKT_SendToFirstRegistered(VKT_SYSEXVOLUMESETTING_UP, nullptr,
                                                           static_cast<WPARAM>(settings.SysexVolumeSetting),
                                                           settings.Locked ? 1 : 0),
              0);
    EXPECT_EQ(recording_.Take(), MasterVolumeToBothDevices(0x00, 0x60));
    // The device messages go out inside the send, but the report to listeners is posted and
    // arrives only with the next Drain.
    EXPECT_TRUE(listener_.heard.empty());
    Drain();
    EXPECT_EQ(listener_.heard, (std::vector<Heard>{{VKT_SYSEXVOLUMESETTING_DN, 0x6000, 0}}));
}

// A master volume met in the file is reported to the listeners whether the user's setting is
// locked or not, and whether devices are open or not; it changes the setting in neither case and
// the controller sends nothing for it (the play engine decides whether the file's message goes out).
struct InFileCase {
    // Becomes the test's name suffix, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    bool locked;
    bool devicesOpen;
};
class SysexVolumeControllerInFile : public SysexVolumeController,
                                    public ::testing::WithParamInterface<InFileCase> {};

TEST_P(SysexVolumeControllerInFile, IsReportedAndLeavesTheSettingAlone) {
    const InFileCase& c = GetParam();
    // Stored while the devices are still closed, so the 0x4000 itself sends nothing that could be
    // mistaken for a reaction to the file's volume.
    VKT_MessageRouter::VKT_PostToRegistered(VKT_SYSEXVOLUMESETTING_UP, nullptr, 0x4000, c.locked ? 1 : 0);
    Drain();
    // Forgets the report of the 0x4000 setting, leaving only what the file's volume causes.
    listener_.heard.clear();
    if (c.devicesOpen) {
        OpenDevices();
    }
    VKT_MessageRouter::VKT_PostToRegistered(VKT_SYSEXVOLUMESETTING_INFILE_UP, nullptr, 0x1B05, 0);
    Drain();
    EXPECT_EQ(listener_.heard, (std::vector<Heard>{{VKT_SYSEXVOLUMESETTING_INFILE_DN, 0x1B05, 0}}));
    EXPECT_EQ(Fetch(), VKT_SysexVolumeControllerSettings(0x4000, c.locked));
    EXPECT_TRUE(recording_.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SysexVolumeControllerInFile,
                         ::testing::Values(InFileCase{"Unlocked", false, false},
                                           InFileCase{"Locked", true, false},
                                           InFileCase{"UnlockedWhilePlaying", false, true},
                                           InFileCase{"LockedWhilePlaying", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SysexVolumeController, ReportsEveryChangeInOrderToEveryListener) {
    Listener second;
    VKT_MessageRouter::VKT_PostToRegistered(VKT_SYSEXVOLUMESETTING_UP, nullptr, 0x0102, 0);
    VKT_MessageRouter::VKT_PostToRegistered(VKT_SYSEXVOLUMESETTING_INFILE_UP, nullptr, 0x0304, 0);
    // A lock flag of 5 is reported as 1: the controller passes on a truth value, not the number it
    // was given.
    VKT_MessageRouter::VKT_PostToRegistered(VKT_SYSEXVOLUMESETTING_UP, nullptr, 0x0506, 5);
    Drain();
    const std::vector<Heard> expected{{VKT_SYSEXVOLUMESETTING_DN, 0x0102, 0},
                                      {VKT_SYSEXVOLUMESETTING_INFILE_DN, 0x0304, 0},
                                      {VKT_SYSEXVOLUMESETTING_DN, 0x0506, 1}};
    EXPECT_EQ(listener_.heard, expected);
    EXPECT_EQ(second.heard, expected);
}

TEST_F(SysexVolumeController, DestroyingItTakesItsRouterOutOfTheRegistry) {
    // The controller holds three registrations: the query, the setting and the file's volume. What
    // remains is the listener's share.
    const int listenersRegistrations = VKT_MessageRouter::VKT_RegistrationCount() - 3;
    VKT_SysexVolumeController::VKT_DestroyIt();
    EXPECT_EQ(VKT_SysexVolumeController::VKT_GetIt(), nullptr);
    EXPECT_EQ(VKT_MessageRouter::VKT_RegistrationCount(), listenersRegistrations);
    EXPECT_EQ(VKT_MessageRouter::VKT_PostToRegistered(VKT_SYSEXVOLUMESETTING_UP, nullptr, 1, 0), 0);
    // Works only because destroying cleared the pointer that creation checks. It also gives
    // TearDown a controller to destroy.
    VKT_SysexVolumeController::VKT_CreateIt();
    EXPECT_NE(VKT_SysexVolumeController::VKT_GetIt(), nullptr);
    EXPECT_EQ(Fetch(), VKT_SysexVolumeControllerSettings(0x6000, false));
}

// The play engine reports a file's master volume from its own thread; the controller handles the
// reports on the GUI thread, in order.
TEST(SysexVolumeControllerThreads, ReportsPostedFromAnotherThreadAreHandledOnTheGuiThreadInOrder) {
    Drain();
    VKT_SysexVolumeController::VKT_CreateIt();
    {
        // The inner block ends the listener's life before the controller is destroyed.
        Listener listener;
        constexpr int kReports = 200;
        std::thread player([] {
            for (int i = 0; i < kReports; ++i) {
                VKT_MessageRouter::VKT_PostToRegistered(VKT_SYSEXVOLUMESETTING_INFILE_UP, nullptr,
                                                        static_cast<WPARAM>(i), 0);
            }
        });
        // Bounds the wait, so a lost report ends in a failed size check instead of a hang.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (listener.heard.size() < kReports && std::chrono::steady_clock::now() < deadline) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        // Join comes before the assertions: a failed ASSERT returns from the test, and destroying
        // a thread that is still joinable terminates the program. After it no more posts can come,
        // so the Drain that follows is final.
        player.join();
        Drain();
        ASSERT_EQ(listener.heard.size(), static_cast<std::size_t>(kReports));
        for (int i = 0; i < kReports; ++i) {
            ASSERT_EQ(listener.heard[static_cast<std::size_t>(i)],
                      (Heard{VKT_SYSEXVOLUMESETTING_INFILE_DN, static_cast<WPARAM>(i), 0}));
        }
        // 200 file reports have left the settings as a default-constructed record has them.
        EXPECT_EQ(VKT_SysexVolumeController::VKT_GetIt()->VKT_GetSettings(),
                  VKT_SysexVolumeControllerSettings());
    }
    VKT_SysexVolumeController::VKT_DestroyIt();
}

// No message-box responder here, so the check's box text reaches stderr.
TEST(SysexVolumeControllerDeathTest, ASecondCreationFailsTheCheck) {
    VKT_SysexVolumeController::VKT_CreateIt();
    // The statement runs in a child process, so this process still has just the first controller,
    // which the next line destroys.
    EXPECT_DEATH(VKT_SysexVolumeController::VKT_CreateIt(), "pVKT_SysexVolumeController == nullptr");
    VKT_SysexVolumeController::VKT_DestroyIt();
}

// The query's wParam is the address of the record to fill in, so 0 here is a null record.
TEST(SysexVolumeControllerDeathTest, AQueryWithoutARecordFailsTheCheck) {
    VKT_SysexVolumeController::VKT_CreateIt();
    EXPECT_DEATH(
        VKT_MessageRouter::VKT_SendToFirstRegistered(VKT_SYSEXVOLUMESETTING_GETNOW_UP, nullptr, 0, 0),
        "settings != nullptr");
    VKT_SysexVolumeController::VKT_DestroyIt();
}

} // namespace
