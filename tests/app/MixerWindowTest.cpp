// The mixer as the user opens it from the Dialogs menu: shown with the document's position,
// restored rather than made twice, destroyed with the document and before a new analysis; the
// item is grey while no document is open.
#include "support/program/FrameTestShell.h"

#include "dialogs/VKT_MixerView_Dialog.h"
#include "resources/VKTBitmaps.h"
#include "resources/VKTDialogIds.h"
#include "resources/VKTDialogTemplates.h"
#include "resources/VKTIcons.h"
#include "support/MixerFixtures.h"

#include "platform/messages/Messages.h"
#include "platform/messages/WindowMessages.h"

#include <gtest/gtest.h>

namespace {

using frametest::Shell;
using namespace plat;

constexpr UINT kMixerCommand = 32890;

struct MixerShell : Shell {
    MixerShell() {
        VKTRegisterDialogTemplates();
        VKTRegisterBitmaps();
        VKTRegisterIcons();
    }
};

TEST(MixerWindow, OpensWithThePositionRestoresAndClosesWithTheDocument) {
    MixerShell shell;
    EXPECT_FALSE(shell.main->IsCommandEnabled(kMixerCommand)) << "no document: nothing handles it";
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("twelve.mid", vkt_test::TwelveTrackPiece()));
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(shell.main->IsCommandEnabled(kMixerCommand));
    doc->VKT_SetPlayPosition(VKT_PlayPositionSource_BarN, 3);
    ProcessPostedMessages();

    shell.Command(kMixerCommand);
    VKT_MixerView_Dialog* mixer = doc->VKTGetMixerViewDialog();
    ASSERT_NE(mixer, nullptr);
    EXPECT_TRUE(mixer->IsWindowVisible());
    EXPECT_EQ(mixer->VKTGetNColumns(), 10);
    ProcessPostedMessages();
    EXPECT_EQ(mixer->VKTGetMainControls()->VKTGetBarN(), 3) << "the position broadcast again";
    EXPECT_EQ(mixer->VKTGetMainControls()->GetDlgItem(kIdcMainControlsBarEdit)->GetWindowText(), "3");

    // Minimised, the command brings the same window back.
    mixer->ShowWindow(SW_MINIMIZE);
    EXPECT_TRUE(mixer->IsIconic());
    shell.Command(kMixerCommand);
    EXPECT_EQ(doc->VKTGetMixerViewDialog(), mixer);
    EXPECT_FALSE(mixer->IsIconic());

    // A new analysis destroys it and clears the slot.
    HWND hwnd = mixer->GetSafeHwnd();
    EXPECT_TRUE(doc->VKTProcessFileAgain());
    EXPECT_EQ(doc->VKTGetMixerViewDialog(), nullptr);
    EXPECT_FALSE(IsWindow(hwnd));

    // Opened again, it goes with the document.
    shell.Command(kMixerCommand);
    mixer = doc->VKTGetMixerViewDialog();
    ASSERT_NE(mixer, nullptr);
    hwnd = mixer->GetSafeHwnd();
    doc->OnCloseDocument();
    ProcessPostedMessages();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_FALSE(shell.main->IsCommandEnabled(kMixerCommand));
}

TEST(MixerWindow, TheCloseBoxDestroysItAndClearsTheSlot) {
    MixerShell shell;
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("twelve.mid", vkt_test::TwelveTrackPiece()));
    ASSERT_NE(doc, nullptr);
    shell.Command(kMixerCommand);
    VKT_MixerView_Dialog* mixer = doc->VKTGetMixerViewDialog();
    ASSERT_NE(mixer, nullptr);
    const HWND hwnd = mixer->GetSafeHwnd();
    mixer->SendMessage(WM_CLOSE, 0, 0);
    ProcessPostedMessages();
    EXPECT_FALSE(IsWindow(hwnd));
    EXPECT_EQ(doc->VKTGetMixerViewDialog(), nullptr);
    shell.Command(kMixerCommand);
    EXPECT_NE(doc->VKTGetMixerViewDialog(), nullptr) << "a new one";
}

} // namespace
