// The first thing a fresh process prints is a score whose first bar does not fit the page: the page
// says so in the text font (read back with pdftotext), though no other view has printed before and
// made the printer's text font. The page is screenshots/printed-first-too-big-1.png.
#include "app/VKTCFrameWndForScoreView.h"
#include "score/MusicFontTestSupport.h"
#include "score/VKTMusicFont.h"
#include "score/VKTScoreView.h"
#include "support/Screenshots.h"
#include "support/program/FrameTestShell.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QWidget>

#include <string>
#include <unistd.h>

namespace {

constexpr plat::UINT ID_FULL_ALL = 32843;

bool HavePdfToText() {
    QProcess p;
    p.start("pdftotext", {"-v"});
    return p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit;
}

std::string PdfText(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {pdf, "-"});
    if (!p.waitForFinished(20000)) {
        return std::string();
    }
    return p.readAllStandardOutput().toStdString();
}

// Sixty staves, each a crotchet a beat, far too tall for one page.
vkt_test::Bytes SixtyStaves() {
    vkt_test::SmfBuilder file(1, 96);
    file.Track(vkt_test::TrackBuilder().Tempo(0, 500000).TimeSignature(0, 4, 2).EndOfTrack(0));
    for (int t = 0; t < 60; ++t) {
        vkt_test::TrackBuilder track;
        track.TrackName(0, "Part " + std::to_string(t + 1));
        for (int beat = 0; beat < 8; ++beat) {
            track.NoteOn(0, t % 16, 36 + t, 64).NoteOff(96, t % 16, 36 + t);
        }
        file.Track(track.EndOfTrack(0));
    }
    return file.Build();
}

// Opens the piece as a full score and prints it to the PDF; the framework's print result.
plat::PrintResult PrintSixtyStaves(const QString& pdf) {
    musicfont::Install();
    VKT_note_size = 96;
    VKT_make_scaled_music_screen_font();
    frametest::Shell shell;
    shell.app.VKTMakeDocTemplateForVKTScoreView();
    if (shell.Open(shell.Write("sixty.mid", SixtyStaves())) == nullptr) {
        return plat::PrintResult::Failed;
    }
    shell.Command(ID_FULL_ALL);
    auto* frame = dynamic_cast<VKTCFrameWndForScoreView*>(shell.main->MDIGetActive());
    if (frame == nullptr) {
        return plat::PrintResult::Failed;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setResolution(150);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(1, 1);
    return frame->VKTGetpVKTScoreView()->VKTPrint(plat::PrintJobOptions{.printer = &printer}).result;
}

// A death test's child is a fresh run of this program that runs only this test: nothing has been
// printed in it before.
TEST(ScorePrintedFirstDeathTest, BarTooBigToDisplayIsWrittenInTheTextFont) {
    if (!HavePdfToText()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: tools/install-deps";
    }
    // The child keeps the parent's temporary folder.
    const QString pdf = QDir(QDir::tempPath()).filePath("printed-first.pdf");
    QFile::remove(pdf);
    EXPECT_EXIT(_exit(PrintSixtyStaves(pdf) == plat::PrintResult::Printed ? 0 : 1),
                ::testing::ExitedWithCode(0), "");
    ASSERT_TRUE(QFile::exists(pdf));
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("Bar 1 is too big to display."), std::string::npos) << text;
    EXPECT_EQ(text.find("Try making the window bigger"), std::string::npos) << "no hint on paper";
    // The page as a picture: screenshots/printed-first-too-big-1.png.
    QProcess ppm;
    ppm.start("pdftoppm", {"-png", "-r", "50", pdf, vkt_test::ScreenshotPath("printed-first-too-big")});
    EXPECT_TRUE(ppm.waitForFinished(30000));
}

} // namespace
