// Notes that sound together stand one above the other in the page score view as the document opens
// it: each column fixture shown as a full score on the screen (its notehead records read back by
// tick), then printed to PDF and turned into pictures, screenshots/columns-<fixture>-<page>.png.
#include "app/VKTCFrameWndForScoreView.h"
#include "score/MusicFontTestSupport.h"
#include "score/VKTMusicFont.h"
#include "score/VKTScoreView.h"
#include "support/Screenshots.h"
#include "support/program/ColumnFixtures.h"
#include "support/program/FrameTestShell.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QWidget>

#include <sstream>
#include <string>

namespace {

using columns_test::ColumnFixture;

constexpr plat::UINT ID_FULL_ALL = 32843;

std::string ScreenshotPath(const std::string& name) {
    return vkt_test::ScreenshotPath(QString::fromStdString(name)).toStdString();
}

// Runs pdfinfo and returns the number on its "Pages:" line. The result is -1 when the program
// cannot be started, takes longer than 20 seconds or prints no such line.
int PdfPages(const QString& pdf) {
    QProcess p;
    p.start("pdfinfo", {pdf});
    if (!p.waitForFinished(20000)) {
        return -1;
    }
    std::istringstream in(p.readAllStandardOutput().toStdString());
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("Pages:", 0) == 0) {
            // Skips the six characters of "Pages:"; stoi passes over the blanks that follow, so
            // "Pages:   3" gives 3.
            return std::stoi(line.substr(6));
        }
    }
    return -1;
}

bool HavePdfToPpm() {
    QProcess p;
    p.start("pdftoppm", {"-v"});
    // Asks just whether the program started and ended without crashing; its exit code is not
    // looked at.
    return p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit;
}

// Counts dark pixels on every second row and column, about a quarter of the picture, so a result
// of 200 stands for roughly 800 dark pixels. A pixel is dark when all three channels are below 64.
int Ink(const QImage& image) {
    int ink = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            ink += (qRed(p) < 64 && qGreen(p) < 64 && qBlue(p) < 64) ? 1 : 0;
        }
    }
    return ink;
}

class ScoreColumnsTest : public ::testing::TestWithParam<ColumnFixture> {
protected:
    void SetUp() override {
        musicfont::Install();
        // The size is set before the scaled screen font is made from it, and the score view's
        // template is added before Show sends the command that needs it.
        VKT_note_size = 96;
        VKT_make_scaled_music_screen_font();
        shell.app.VKTMakeDocTemplateForVKTScoreView();
    }

    static int Paints(VKTScoreView* view) { return plat::WindowContentPaintCount(view->GetClientWidget()); }

    static void Settle(VKTScoreView* view) {
        // The count is taken first and the wait ends when it rises, so a paint must still be due
        // when this is called. Running out of the 1500 ms is not reported; the checks on the view
        // have to notice it.
        const int before = Paints(view);
        frametest::RunUntil([&] { return Paints(view) > before; }, 1500);
        plat::ProcessPostedMessages();
    }

    // The fixture's file opened and shown as a full score from its starting bar; the view, or null.
    VKTScoreView* Show(const ColumnFixture& f) {
        if (shell.Open(shell.Write(f.name + ".mid", f.file)) == nullptr) {
            return nullptr;
        }
        shell.Command(ID_FULL_ALL);
        // The command should leave a score frame active. If another kind of window is still in
        // front, the cast gives null and the caller's assertion stops the test.
        auto* frame = dynamic_cast<VKTCFrameWndForScoreView*>(shell.main->MDIGetActive());
        if (frame == nullptr) {
            return nullptr;
        }
        VKTScoreView* view = frame->VKTGetpVKTScoreView();
        shell.main->GetWidget()->resize(1800, 1300);
        frame->GetWidget()->move(0, 0);
        frame->GetWidget()->resize(1600, 1000);
        frame->GetWidget()->show();
        Settle(view);
        view->VKTScrollToBar(f.startingBar);
        // Forces a paint even when the view already stands at the starting bar; without one,
        // Settle would wait out its full time.
        view->Invalidate(true);
        Settle(view);
        return view;
    }

    frametest::Shell shell;
};

TEST_P(ScoreColumnsTest, OnTheScreenAndPrinted) {
    const ColumnFixture& f = GetParam();
    ASSERT_FALSE(f.file.empty());
    VKTScoreView* view = Show(f);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->VKTGetNScoreViewTracks(), static_cast<int>(f.docTracks.size()));
    ASSERT_EQ(view->VKTGetStartingBarNForScreen(), f.startingBar);
    ASSERT_FALSE(view->VKTGetStartingBarTooBig());
    // The first bar not shown is an exclusive limit: with a last bar of 4 it has to be at least 5.
    EXPECT_GT(view->VKTFirstBarNNotShown, f.lastBar) << "every bar checked is on the screen";
    columns_test::ExpectOneColumnPerInstant(view->VKTVArray_NotePositionsForLines, f);

    // Comes after the screen checks, so those count even on a machine without the tool.
    if (!HavePdfToPpm()) {
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed: tools/install-deps";
    }
    const QString pdf = shell.dir.filePath(QString::fromStdString(f.name) + ".pdf");
    {
        // The block ends the printer's life before the PDF is read by the other programs.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setResolution(150);
        ASSERT_EQ(view->VKTPrint(plat::PrintJobOptions{.printer = &printer}).result,
                  plat::PrintResult::Printed);
    }
    const int pages = PdfPages(pdf);
    // A failed page count of -1 is caught here; the loop over the pages would otherwise run zero
    // times and pass.
    EXPECT_GE(pages, 1);
    const std::string stem = "columns-" + f.name;
    // Pages of an earlier run that printed more pages would stay beside the new ones.
    const QFileInfo first(QString::fromStdString(ScreenshotPath(stem + "-1.png")));
    QDir folder = first.dir();
    for (const QString& old : folder.entryList({QString::fromStdString(stem) + "-*.png"}, QDir::Files)) {
        folder.remove(old);
    }
    QProcess ppm;
    // The last argument is a stem: pdftoppm adds the page number and ".png" to it, which gives the
    // names the loop below opens.
    ppm.start("pdftoppm", {"-png", "-r", "100", pdf, QString::fromStdString(ScreenshotPath(stem))});
    ASSERT_TRUE(ppm.waitForFinished(30000));
    EXPECT_EQ(ppm.exitCode(), 0);
    for (int page = 1; page <= pages; ++page) {
        const QImage picture(
            QString::fromStdString(ScreenshotPath(stem + "-" + std::to_string(page) + ".png")));
        ASSERT_FALSE(picture.isNull()) << "page " << page;
        // A blank page has no ink at all, so this tells a drawn page from an empty one.
        EXPECT_GT(Ink(picture), 200) << "page " << page;
    }
}

INSTANTIATE_TEST_SUITE_P(TwoOrMoreStaves, ScoreColumnsTest,
                         ::testing::ValuesIn(columns_test::ColumnFixtures()),
                         [](const ::testing::TestParamInfo<ColumnFixture>& info) {
                             std::string name;
                             for (const char c : info.param.name) {
                                 // Test names may not contain hyphens, so "a-b" becomes "a_b".
                                 name += c == '-' ? '_' : c;
                             }
                             return name;
                         });

} // namespace
