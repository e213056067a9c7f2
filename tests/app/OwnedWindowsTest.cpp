// The play dialog and the mixer, made with no owner, belong to the main frame's window (transient
// for it, so the window manager keeps them above it); the mixer, which its program gives no
// place, opens centred on the main frame, also with no window manager to place it, and inside
// the work area; the play dialog stands where its program puts it.
#include "support/program/FrameTestShell.h"

#include "dialogs/VKTVeltrinoDialog.h"
#include "dialogs/VKT_MixerView_Dialog.h"
#include "platform/drawing/SystemMetrics.h"
#include "resources/VKTBitmaps.h"
#include "resources/VKTDialogTemplates.h"
#include "resources/VKTIcons.h"
#include "support/MixerFixtures.h"

#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using namespace plat;

constexpr UINT kPlayCommand = 32902;
constexpr UINT kMixerCommand = 32890;

struct Desktop1280x800 {
    Desktop1280x800() {
        const Rect area{0, 0, 1280, 800};
        SetWorkAreaForTesting(&area);
    }
    ~Desktop1280x800() { SetWorkAreaForTesting(nullptr); }
};

struct OwnerShell : Desktop1280x800, frametest::Shell {
    OwnerShell() {
        VKTRegisterDialogTemplates();
        VKTRegisterBitmaps();
        VKTRegisterIcons();
    }
};

QPoint Centre(const QRect& r) {
    return QPoint(r.left() + r.width() / 2, r.top() + r.height() / 2);
}

void ExpectOwnedByTheMainFrame(const Wnd* dialog, const OwnerShell& shell) {
    QWidget* w = dialog->GetWidget();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->parentWidget(), shell.main->GetWidget());
    ASSERT_NE(w->windowHandle(), nullptr);
    EXPECT_EQ(w->windowHandle()->transientParent(), shell.main->GetWidget()->windowHandle());
}

TEST(OwnedWindows, ThePlayDialogBelongsToTheMainFrameAndStandsWhereTheDocumentPutsIt) {
    OwnerShell shell;
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("long.mid", frametest::LongPiece()));
    ASSERT_NE(doc, nullptr);
    shell.Command(kPlayCommand);
    VKTVeltrinoDialog* play = doc->VKTGetVeltrinoDialog();
    ASSERT_NE(play, nullptr);
    ExpectOwnedByTheMainFrame(play, shell);
    Rect rect;
    play->GetWindowRect(&rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.bottom, 800);
}

TEST(OwnedWindows, TheMixerBelongsToTheMainFrameAndOpensCentredOnItInsideTheWorkArea) {
    OwnerShell shell;
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("twelve.mid", vkt_test::TwelveTrackPiece()));
    ASSERT_NE(doc, nullptr);
    QWidget* mainWindow = shell.main->GetWidget();
    shell.Command(kMixerCommand);
    VKT_MixerView_Dialog* mixer = doc->VKTGetMixerViewDialog();
    ASSERT_NE(mixer, nullptr);
    ExpectOwnedByTheMainFrame(mixer, shell);
    const QRect place = mixer->GetWidget()->frameGeometry();
    const QPoint offset = Centre(place) - Centre(mainWindow->frameGeometry());
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
    EXPECT_GT(place.top(), 100) << "not over the menu bar";
    EXPECT_TRUE(QRect(0, 0, 1280, 800).contains(place));

    // With the main frame at the right edge, the new mixer stays on the desktop.
    doc->VKT_CloseMixerViewDialogBox();
    mainWindow->setGeometry(700, 300, 580, 500);
    shell.Command(kMixerCommand);
    mixer = doc->VKTGetMixerViewDialog();
    ASSERT_NE(mixer, nullptr);
    const QRect moved = mixer->GetWidget()->frameGeometry();
    EXPECT_TRUE(QRect(0, 0, 1280, 800).contains(moved))
        << moved.x() << "," << moved.y() << " " << moved.width() << "x" << moved.height();
}

} // namespace
