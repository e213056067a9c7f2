// The program's icon (icon 128) on every window the user meets: the main frame, each kind of
// child frame (the arrange view's, a score's, a listing's), drawn in the child frame's caption,
// and the top-level windows (the play dialog, the mixer).
#include "support/program/FrameTestShell.h"

#include "dialogs/VKTVeltrinoDialog.h"
#include "dialogs/VKT_MixerView_Dialog.h"
#include "platform/drawing/Resources.h"
#include "resources/VKTBitmaps.h"
#include "resources/VKTDialogTemplates.h"
#include "resources/VKTIcons.h"
#include "support/MixerFixtures.h"

#include <QIcon>
#include <QImage>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace plat;

constexpr UINT kFullScoreAllTracks = 32843;
constexpr UINT kTempi = 32853;
constexpr UINT kPlayCommand = 32902;
constexpr UINT kMixerCommand = 32890;

QImage Image(const QIcon& icon) {
    return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage ProgramIcon() {
    return Image(LoadIcon(128).ToQIcon());
}

// True when the opaque pixels of `icon` stand somewhere in the top `rows` of `picture`.
bool Shows(const QImage& picture, const QImage& icon, int rows) {
    const QImage p = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y + icon.height() <= std::min(rows, p.height()); ++y) {
        for (int x = 0; x + icon.width() <= p.width(); ++x) {
            bool same = true;
            for (int j = 0; same && j < icon.height(); ++j) {
                for (int i = 0; same && i < icon.width(); ++i) {
                    const QRgb c = icon.pixel(i, j);
                    same = qAlpha(c) < 255 || (p.pixel(x + i, y + j) & 0xFFFFFF) == (c & 0xFFFFFF);
                }
            }
            if (same) {
                return true;
            }
        }
    }
    return false;
}

// The caption draws the icon at the style's size for it, scaled from the icon's images.
bool ShowsAtSomeSize(const QImage& picture, const QIcon& icon, int rows) {
    for (int size = 14; size <= 24; ++size) {
        if (Shows(picture, icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32),
                  rows)) {
            return true;
        }
    }
    return false;
}

TEST(ProgramIcon, EveryChildFrameAndTopLevelWindowCarriesIt) {
    struct IconShell : frametest::Shell {
        IconShell() {
            VKTRegisterDialogTemplates();
            VKTRegisterBitmaps();
            VKTRegisterIcons();
            app.VKTMakeDocTemplateForVKTScoreView();
        }
    } shell;
    const QImage icon = ProgramIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(Image(shell.main->GetWidget()->windowIcon()), icon) << "the main frame";

    VKTVeltrinoDoc* doc = shell.Open(shell.Write("twelve.mid", vkt_test::TwelveTrackPiece()));
    ASSERT_NE(doc, nullptr);
    shell.Command(kFullScoreAllTracks);
    shell.Command(kTempi);
    ASSERT_EQ(shell.main->GetChildren().size(), 3u) << "arrange view, score, tempi";
    for (const MDIChildWnd* child : shell.main->GetChildren()) {
        auto* sub = static_cast<QMdiSubWindow*>(child->GetWidget());
        SCOPED_TRACE(child->GetWindowText());
        EXPECT_EQ(Image(sub->windowIcon()), icon);
        sub->showNormal();
        frametest::RunFor(20);
        EXPECT_TRUE(ShowsAtSomeSize(sub->grab().toImage(), LoadIcon(128).ToQIcon(), 40))
            << "not in the caption";
    }

    shell.Command(kPlayCommand);
    shell.Command(kMixerCommand);
    const Wnd* play = doc->VKTGetVeltrinoDialog();
    const Wnd* mixer = doc->VKTGetMixerViewDialog();
    ASSERT_NE(play, nullptr);
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(Image(play->GetWidget()->windowIcon()), icon) << "the play dialog";
    EXPECT_EQ(Image(mixer->GetWidget()->windowIcon()), icon) << "the mixer";
}

} // namespace
