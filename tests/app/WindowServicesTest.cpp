// The application's services for the play engine and the device code before the output volumes
// dialog exists: no device volume is known, the check makes the dialog hidden; whether a document
// plays.
#include "support/program/FrameTestShell.h"

#include "dialogs/VKTVolumesDialog.h"
#include "dialogs/VKT_InstrumentPatches_Dialog.h"
#include "dialogs/VKT_InstrumentsForChannels.h"
#include "dialogs/VKT_Keyboard_Dialog.h"
#include "foundation/VKT_MessageRouter.h"
#include "platform/core/Profile.h"
#include "playback/MidiInOut.h"
#include "resources/VKTBitmaps.h"
#include "resources/VKTDialogTemplates.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using frametest::RunUntil;
using frametest::Shell;

// With the dialog absent a query must report failure through its return value alone, so the volume
// starts at a recognisable number that any write would replace.
TEST(WindowServices, BeforeTheVolumesDialogExistsNoDeviceVolumeIsKnownAndTheCheckMakesItHidden) {
    Shell shell;
    VKT_MidiInOut::SelectSingleMidiOutDevice(1);
    plat::WORD volume = 0x1234;
    EXPECT_FALSE(shell.app.VKTGetVolumeForMidiOutDeviceNFromVolumesDialog(1, &volume));
    EXPECT_EQ(volume, 0x1234) << "the volume is left untouched";
    // Neither a change of devices nor a new instrument may create the dialog as a side effect; the
    // null pointer checked below proves that both calls coped without one.
    shell.app.VKTMidiOutDevicesSelectionChanged();
    shell.app.VKTSetInstrumentForChannel(0, 40);
    EXPECT_EQ(shell.app.VKTGetpVolumesDialog(), nullptr);
    // The first pass runs the check with no dialog, the second with the one the first pass made.
    // Both values of the flag are tried, because a check that wrote a constant through the pointer
    // would pass with one of them.
    for (const bool lockFlag : {false, true}) {
        bool flag = lockFlag;
        EXPECT_TRUE(shell.app.VKTOutputVolumes_AreTheyOk(plat::NullHWND, &flag));
        EXPECT_EQ(flag, lockFlag) << "the document's lock is left as it was";
    }
    ASSERT_NE(shell.app.VKTGetpVolumesDialog(), nullptr);
    EXPECT_FALSE(shell.app.VKTGetpVolumesDialog()->IsWindowVisible()) << "made hidden";
    EXPECT_TRUE(shell.app.VKTGetVolumeForMidiOutDeviceNFromVolumesDialog(1, &volume));
    EXPECT_EQ(volume, 32767);
    EXPECT_EQ(shell.boxes.Count(), 0u);
}

TEST(WindowServices, WeArePlayingNowFollowsTheDocuments) {
    Shell shell;
    VKT_MidiInOut::SelectSingleMidiOutDevice(1);
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("a.mid", frametest::LongPiece()));
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(VKTVeltrinoApp::VKTWeArePlayingNow());
    shell.Command(32904); // Play now
    // Play is under way once one timer runs, so the test waits for that before it asks.
    ASSERT_TRUE(RunUntil([&] { return shell.timers.Running() == 1; }));
    EXPECT_TRUE(VKTVeltrinoApp::VKTWeArePlayingNow());
    shell.Command(32906); // Stop
    // The end of play is waited for, not expected at the moment the Stop command returns.
    EXPECT_TRUE(RunUntil([] { return !VKTVeltrinoApp::VKTWeArePlayingNow(); }));
}

TEST(WindowServices, InstrumentPatchesOpensOnceAndFollowsTheProgramsTheDevicesSend) {
    Shell shell;
    // The record is shared by the whole process, so it is cleared here and again at the end;
    // otherwise programs left by one test would show in another.
    VKT_InstrumentsForChannels::VKT_TheRecord().VKT_Clear();
    VKTVeltrinoApp::VKTSetMidiInOutAppServices();
    VKT_MidiInOut::SelectSingleMidiOutDevice(1);
    auto devicesOpen = std::make_unique<VKT_UserOf_MidiInOut>();
    VKT_MidiInOut::SendProgramChangeToMidiOutDevices(2, 33);
    EXPECT_EQ(VKT_InstrumentsForChannels::VKT_TheRecord().VKT_GetInstrumentN(2), 33) << "kept while closed";
    shell.Command(32799);
    VKT_InstrumentPatches_Dialog* window = VKT_InstrumentPatches_Dialog::VKT_GetTheWindow();
    ASSERT_NE(window, nullptr);
    shell.Command(32799);
    EXPECT_EQ(VKT_InstrumentPatches_Dialog::VKT_GetTheWindow(), window) << "at most one";
    // Channel 2 already has 33 in the record, yet its picker shows 0: opening the window does not
    // copy the record. The next program change, 40, reaches both.
    EXPECT_EQ(window->VKT_GetPicker(2)->GetVKTInstrumentN(), 0) << "the pickers start at 0";
    VKT_MidiInOut::SendProgramChangeToMidiOutDevices(2, 40);
    EXPECT_EQ(window->VKT_GetPicker(2)->GetVKTInstrumentN(), 40);
    EXPECT_EQ(VKT_InstrumentsForChannels::VKT_TheRecord().VKT_GetInstrumentN(2), 40);
    devicesOpen.reset();
    // The end of the run with the window open: it goes before the application does.
    shell.app.ExitInstance();
    EXPECT_EQ(VKT_InstrumentPatches_Dialog::VKT_GetTheWindow(), nullptr);
    VKT_InstrumentsForChannels::VKT_TheRecord().VKT_Clear();
}

TEST(WindowServices, KeyboardOpensOnceAndAtExitGoesWithItsRouter) {
    Shell shell;
    VKTRegisterDialogTemplates();
    VKTRegisterBitmaps();
    // Registrations are compared with this starting count, not with zero. Opening the keyboard
    // adds two, and after the exit the count must be back here, or a router would still list a
    // window that is gone.
    const int registered = VKT_MessageRouter::VKT_RegistrationCount();
    shell.Command(32888);
    VKT_GenericModelessDialog* window = shell.app.VKTGetpKeyboardDialog();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(VKT_MessageRouter::VKT_RegistrationCount(), registered + 2);
    // Minimising first gives the second command something to do: it must bring back the same
    // window, not make another.
    window->ShowWindow(plat::SW_MINIMIZE);
    shell.Command(32888);
    EXPECT_EQ(shell.app.VKTGetpKeyboardDialog(), window) << "one window, restored";
    EXPECT_FALSE(window->IsIconic());
    shell.app.ExitInstance();
    EXPECT_EQ(shell.app.VKTGetpKeyboardDialog(), nullptr);
    EXPECT_EQ(VKT_MessageRouter::VKT_RegistrationCount(), registered);
}

} // namespace
