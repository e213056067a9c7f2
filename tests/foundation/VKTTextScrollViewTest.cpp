// The text scroll view: scroll sizes in whole lines and 8-pixel columns, paging and scrolling by
// keys and by the thumb past 65535 pixels, lines drawn in their colours, printing whole lines per
// page into a PDF (one empty page for no lines; a printer that fails ends with a box), copying every
// line to the clipboard as Latin-1 text with "\n" after each line, and the frame's title.
#include "foundation/VKTTextScrollView.h"

#include "platform/core/Clipboard.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/drawing/DC.h"
#include "platform/drawing/GdiObjects.h"
#include "platform/messages/CommandIds.h"
#include "support/CaseNames.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace plat;

// Lines held by the test; `extraLines` more are handed out than VKTSetNLines was told.
class LinesView : public VKTTextScrollView {
public:
    // One request to draw, as the view made it: the first and last line wanted and the y at which
    // the first one goes. On the screen the last number may lie beyond the existing lines; in
    // print it stops at the last line.
    struct DrawCall {
        bool printing;
        int top;
        int bottom;
        int y;
    };

    void SetLines(std::vector<std::string> newLines) {
        lines = std::move(newLines);
        // The count told to the view is the size of the vector, so the two agree unless a test
        // raises extraLines.
        VKTSetNLines(static_cast<int>(lines.size()));
    }

    std::vector<std::string> lines;
    int extraLines = 0;
    int margin = 0;
    std::vector<bool> selected;
    std::vector<bool> greyed;
    std::vector<DrawCall> drawCalls;
    std::vector<int> linesHandedOut;
    // Ends the printer's document while drawing this page (0: never), as a printer that stops.
    UINT stopPrinterOnPage = 0;
    bool nullScreenFont = false;

protected:
    int Derived_VKTDrawLinesGetMarginWidth(DC*) override { return margin; }
    bool Derived_VKTIsLineSelected(int n) override {
        // The list may be shorter than the lines. A line without an entry counts as not selected,
        // so a test fills in just the entries it needs.
        return n < static_cast<int>(selected.size()) && selected[n];
    }
    bool Derived_VKTIsLineGreyed(int n) override { return n < static_cast<int>(greyed.size()) && greyed[n]; }
    void Derived_VKTProcessLines(ActionRoutine action, void* pData, int first, int last) override {
        // The extra lines are counted here although the view was never told of them, so a caller
        // asking for too wide a range really receives them and has to hold to its own count.
        const int count = static_cast<int>(lines.size()) + extraLines;
        // The range is cut to the lines at hand, because a caller may ask past the end: a view
        // scrolled to the bottom asks for one line more than there is.
        for (int n = std::max(0, first); n <= last && n < count; ++n) {
            // Noted before the action runs, so a line counts as handed out whether or not its text
            // reaches the device.
            linesHandedOut.push_back(n);
            const std::string text = n < static_cast<int>(lines.size()) ? lines[n] : "extra";
            (this->*action)(text, n, pData);
        }
    }
    void Derived_VKTDrawView(DC* pDC, int top, int bottom, int y) override {
        drawCalls.push_back({pDC->IsPrinting(), top, bottom, y});
        // A call is added for each page, so the number of calls so far is the page number,
        // provided that the list was empty when printing began.
        if (stopPrinterOnPage != 0 && pDC->IsPrinting() && drawCalls.size() == stopPrinterOnPage) {
            // The cast holds because IsPrinting was tested first. The drawing below still goes
            // ahead, now on a printer whose document has ended, which is how the view meets the
            // failure.
            static_cast<PrinterDC*>(pDC)->EndDoc();
        }
        VKTDrawLines(pDC, top, bottom, y);
    }
    Font* Derived_VKTGetpCFontForView() override {
        return nullScreenFont ? nullptr : VKTTextScrollView::Derived_VKTGetpCFontForView();
    }
};

std::vector<std::string> Numbered(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back("Line " + std::to_string(i));
    }
    return lines;
}

// A view in a window whose client area is exactly 200 x clientHeight (the bars stay hidden).
void ShowIn(LinesView& view, int clientHeight) {
    view.Create(nullptr);
    auto* area = static_cast<QAbstractScrollArea*>(view.GetWidget());
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->resize(200, clientHeight);
    area->show();
}

// GetDeviceScrollSizes hands back four values through references; the page is the one kept here.
Size PageSize(const VKTTextScrollView& view) {
    int mode = 0;
    Size total, page, line;
    view.GetDeviceScrollSizes(mode, total, page, line);
    return page;
}

Size TotalSize(const VKTTextScrollView& view) {
    return view.GetTotalSize();
}

// Measures the font independently of the view, to have something to compare the view with. The
// size is given in tenths of a point, so 100 means 10 points. The font is declared before the
// device context and so outlives the context it is selected into.
int ScreenLineHeight() {
    Font font;
    font.CreatePointFont(100, "Courier New");
    MemoryDC dc;
    dc.SelectObject(&font);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    return tm.tmHeight + tm.tmExternalLeading;
}

// ---- Sizes

TEST(VKTTextScrollView, InitialUpdateTakesTheLineHeightOfTheScreenFont) {
    LinesView view;
    // Until the font has been measured the height is 1 and not 0, so it can serve as a divisor
    // from the start.
    EXPECT_EQ(view.VKTGetLineHeightForScreen(), 1);
    view.OnInitialUpdate();
    EXPECT_EQ(view.VKTGetLineHeightForScreen(), ScreenLineHeight());
    EXPECT_GT(view.VKTGetLineHeightForScreen(), 10) << "Courier New, 10 points";
    // Before the lines are known: 100 x 100.
    EXPECT_EQ(TotalSize(view), (Size{100, 100}));
    view.SetLines(Numbered(130));
    EXPECT_EQ(TotalSize(view).cy, 130 * ScreenLineHeight());
}

struct PageCase {
    int clientHeight;
    int lineHeight;
    // The client height rounded down to whole lines, but never less than one line: 50 / 16 gives 3
    // lines, or 48 pixels, while 10 / 16 gives none and is raised to 16.
    int expectedPage;
};

class VKTTextScrollViewPages : public ::testing::TestWithParam<PageCase> {};

TEST_P(VKTTextScrollViewPages, AreTheClientHeightInWholeLinesAndAtLeastOneLine) {
    const PageCase& c = GetParam();
    LinesView view;
    ShowIn(view, c.clientHeight);
    // Set by hand, without OnInitialUpdate, so that the expected sizes do not depend on the fonts
    // of the machine.
    view.VKTSetLineHeightForScreen(c.lineHeight);
    view.SetLines(Numbered(1000));
    EXPECT_EQ(PageSize(view), (Size{100, c.expectedPage}));
    int mode = 0;
    Size total, page, line;
    view.GetDeviceScrollSizes(mode, total, page, line);
    EXPECT_EQ(mode, MM_TEXT);
    EXPECT_EQ(line, (Size{10, c.lineHeight}));
    // The total width is still 0, because no column count was set and no line has been drawn; the
    // height follows from the line count alone.
    EXPECT_EQ(total, (Size{0, 1000 * c.lineHeight}));
}

INSTANTIATE_TEST_SUITE_P(Cases, VKTTextScrollViewPages,
                         ::testing::Values(PageCase{50, 16, 48}, PageCase{10, 16, 16}, PageCase{16, 16, 16},
                                           PageCase{100, 16, 96}, PageCase{47, 15, 45}),
                         [](const ::testing::TestParamInfo<PageCase>& info) {
                             const auto& c = info.param;
                             return vkt_test::CaseNameOf("client", c.clientHeight, "line", c.lineHeight);
                         });

TEST(VKTTextScrollView, ColumnsGrowWithTheWidestLineDrawnAndNeverShrink) {
    LinesView view;
    view.VKTSetNLines(1);
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(300, 50));
    MemoryDC dc;
    dc.SelectObject(&bitmap);
    dc.SelectObject(view.VKTGetpCFontForView());
    // 10 characters at a margin of 20 pixels: (20 + 7) / 8 + 10 columns.
    view.VKTDrawLine(0, "0123456789", &dc, 20);
    // The margin is rounded up to whole columns: 27 / 8 gives 3, and the 10 characters make it 13.
    // At 8 pixels a column the total width is 13 * 8 = 104.
    EXPECT_EQ(view.VKTGetNColumns(), 13);
    EXPECT_EQ(TotalSize(view).cx, 104);
    // This line needs 2 columns by itself. The count stays at the widest seen so far, and the
    // smaller number set below does not lower it either.
    view.VKTDrawLine(0, "ab", &dc, 0);
    EXPECT_EQ(view.VKTGetNColumns(), 13);
    view.VKTSetNColumns(5);
    EXPECT_EQ(view.VKTGetNColumns(), 13);
}

// ---- Keys and the thumb

struct KeyCase {
    const char* name;
    int qtKey;
    int count;
    Point start;
    Point expected;
};

class VKTTextScrollViewKeys : public ::testing::TestWithParam<KeyCase> {};

// 1000 lines of 16 pixels in a client area 100 high (page 96), 400 columns wide.
TEST_P(VKTTextScrollViewKeys, ScrollOncePerRepeat) {
    const KeyCase& c = GetParam();
    LinesView view;
    ShowIn(view, 100);
    view.VKTSetLineHeightForScreen(16);
    // 400 columns of 8 pixels are 3200, far wider than the client area of 200, which leaves room
    // for the sideways keys to scroll.
    view.VKTSetNColumns(400);
    view.SetLines(Numbered(1000));
    view.ScrollToPosition(c.start);
    // A start that the view had clipped would make the expected position meaningless, so the test
    // stops here if it was not taken as given.
    ASSERT_EQ(view.GetScrollPosition(), c.start);
    // The last argument is the repeat count carried by a single event; the view must scroll that
    // many times for it.
    QKeyEvent key(QEvent::KeyPress, c.qtKey, Qt::NoModifier, QString(), false, static_cast<quint16>(c.count));
    QApplication::sendEvent(view.GetWidget(), &key);
    EXPECT_EQ(view.GetScrollPosition(), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, VKTTextScrollViewKeys,
                         ::testing::Values(KeyCase{"page down x3", Qt::Key_PageDown, 3, {0, 0}, {0, 3 * 96}},
                                           KeyCase{"page up", Qt::Key_PageUp, 1, {0, 1000}, {0, 1000 - 96}},
                                           KeyCase{"page up at the top", Qt::Key_PageUp, 2, {0, 50}, {0, 0}},
                                           KeyCase{"down x2", Qt::Key_Down, 2, {0, 160}, {0, 192}},
                                           KeyCase{"up", Qt::Key_Up, 1, {0, 160}, {0, 144}},
                                           KeyCase{"right x4", Qt::Key_Right, 4, {0, 0}, {40, 0}},
                                           KeyCase{"left", Qt::Key_Left, 1, {30, 0}, {20, 0}},
                                           KeyCase{"home", Qt::Key_Home, 1, {50, 5000}, {50, 0}},
                                           KeyCase{"end", Qt::Key_End, 1, {0, 0}, {0, 16000 - 100}},
                                           KeyCase{"another key", Qt::Key_A, 1, {0, 320}, {0, 320}}),
                         vkt_test::NameByField(&KeyCase::name));

TEST(VKTTextScrollView, ThumbTrackingTakesTheBarsWholePositionPast65535) {
    LinesView view;
    ShowIn(view, 100);
    view.VKTSetLineHeightForScreen(16);
    view.SetLines(Numbered(10000)); // 160000 pixels
    QScrollBar* bar = static_cast<QAbstractScrollArea*>(view.GetWidget())->verticalScrollBar();
    bar->setSliderDown(true);
    bar->setSliderPosition(70001);
    // The position as a 16-bit scroll message would carry it.
    view.OnVScroll(SB_THUMBTRACK, 70001 & 0xFFFF);
    // The argument has lost its upper bits: 70001 - 65536 = 4465. Arriving at 70001 shows that the
    // position was taken from the bar itself.
    EXPECT_EQ(view.GetScrollPosition().y, 70001);
    bar->setSliderDown(false);
    // Other codes keep the position they are given.
    view.OnVScroll(SB_THUMBPOSITION, 1234);
    EXPECT_EQ(view.GetScrollPosition().y, 1234);
}

// ---- Drawing

struct VisibleCase {
    int scrollY;
    int clientHeight;
};

class VKTTextScrollViewVisibleLines : public ::testing::TestWithParam<VisibleCase> {};

TEST_P(VKTTextScrollViewVisibleLines, AreTheShownLinesWithThePartlyShownOneBelow) {
    const VisibleCase& c = GetParam();
    LinesView view;
    ShowIn(view, c.clientHeight);
    view.OnInitialUpdate();
    view.SetLines(Numbered(100));
    // The largest case, 100000, asks for more than 100 lines can fill and is clipped, so the
    // expectations below start from the position the view reports.
    view.ScrollToPosition(Point{0, c.scrollY});
    const int lh = view.VKTGetLineHeightForScreen();
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(200, c.clientHeight));
    MemoryDC dc;
    dc.SelectObject(&bitmap);
    view.OnDraw(&dc);
    ASSERT_EQ(view.drawCalls.size(), 1u);
    // With a line height of 16, position 150 and client height 61 would give top 150 / 16 = 9,
    // bottom 211 / 16 = 13 and y = 9 * 16 = 144. The y is the start of the top line, even when
    // part of that line is scrolled out of sight.
    const int top = view.GetScrollPosition().y / lh;
    EXPECT_EQ(view.drawCalls[0].top, top);
    EXPECT_EQ(view.drawCalls[0].bottom, (view.GetScrollPosition().y + c.clientHeight) / lh);
    EXPECT_EQ(view.drawCalls[0].y, top * lh);
    // Only existing lines are handed out, in order.
    ASSERT_FALSE(view.linesHandedOut.empty());
    EXPECT_EQ(view.linesHandedOut.front(), top);
    // Scrolled to the very end, position plus client height equals the total, so the bottom line
    // asked for is 100, one past the last. It must not be handed out.
    EXPECT_LE(view.linesHandedOut.back(), 99);
}

INSTANTIATE_TEST_SUITE_P(Cases, VKTTextScrollViewVisibleLines,
                         ::testing::Values(VisibleCase{0, 100}, VisibleCase{7, 100}, VisibleCase{150, 61},
                                           VisibleCase{100000, 100}),
                         [](const ::testing::TestParamInfo<VisibleCase>& info) {
                             const auto& c = info.param;
                             return vkt_test::CaseNameOf("scrolled", c.scrollY, "client", c.clientHeight);
                         });

struct ColourCase {
    const char* name;
    bool selected;
    bool greyed;
    COLORREF text;
    COLORREF background;
};

class VKTTextScrollViewColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(VKTTextScrollViewColours, FollowSelectionAndGreying) {
    const ColourCase& c = GetParam();
    LinesView view;
    view.OnInitialUpdate();
    view.SetLines({"\xDB\xDB\xDB\xDB\xDB\xDB"});
    view.selected = {c.selected};
    view.greyed = {c.greyed};
    Bitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(100, 40));
    MemoryDC dc;
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(Rect{0, 0, 100, 40}, RGB(0, 0x80, 0)); // neither colour
    view.OnDraw(&dc);
    const int lh = view.VKTGetLineHeightForScreen();
    int textPixels = 0;
    int backgroundPixels = 0;
    for (int y = 0; y < lh; ++y) {
        for (int x = 0; x < 40; ++x) {
            const COLORREF p = dc.GetPixel(x, y);
            // Colours are compared exactly, so blended pixels at the edges of the characters count
            // for neither side. That is why the test asks for more than 20 of each and not for a
            // full split.
            textPixels += p == c.text ? 1 : 0;
            backgroundPixels += p == c.background ? 1 : 0;
        }
    }
    EXPECT_GT(textPixels, 20) << c.name;
    EXPECT_GT(backgroundPixels, 20) << c.name;
    EXPECT_EQ(dc.GetPixel(90, lh + 5), RGB(0, 0x80, 0)) << "nothing below or beside the line";
}

// Greying decides the text colour before selection does: a line that is both has grey text, not
// white. The background depends on selection alone.
INSTANTIATE_TEST_SUITE_P(Cases, VKTTextScrollViewColours,
                         ::testing::Values(ColourCase{"plain", false, false, 0x000000, 0xFFFFFF},
                                           ColourCase{"greyed", false, true, 0x7F7F7F, 0xFFFFFF},
                                           ColourCase{"selected", true, false, 0xFFFFFF, 0x000000},
                                           ColourCase{"selected and greyed", true, true, 0x7F7F7F, 0x000000}),
                         vkt_test::NameByField(&ColourCase::name));

TEST(VKTTextScrollView, ATextThatReachesNothingOnTheScreenIsNoFailure) {
    // No font of the view's own and no bitmap to draw into: every text reaches nothing, and
    // drawing goes on through every line, each one counted as drawn.
    LinesView view;
    // The override then returns null for the screen font, and the drawing has to cope with having
    // none to select.
    view.nullScreenFont = true;
    ShowIn(view, 100);
    view.SetLines({"A", "BB"});
    MemoryDC dc;
    EXPECT_TRUE(dc.TextOut(0, 0, "A")) << "on the screen, a text that reaches nothing is no failure";
    view.OnDraw(&dc);
    EXPECT_EQ(view.linesHandedOut, (std::vector<int>{0, 1}));
    EXPECT_EQ(view.VKTGetNColumns(), 2) << "the widest line, BB, at margin 0";
}

// ---- Printing

int PdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // No expected page count is negative, so a file that cannot be opened fails the
        // comparison.
        return -1;
    }
    const QString text = QString::fromLatin1(file.readAll());
    // The lookahead leaves out "/Type /Pages", the node that groups the pages; counting it would
    // give a number too high. Reading as Latin-1 maps every byte to one character, so the binary
    // parts of the file do no harm.
    return static_cast<int>(text.count(QRegularExpression("/Type\\s*/Page(?!s)")));
}

struct PdfPrinter {
    // Declared before the printer and so destroyed after it: the folder is still there while the
    // printer goes away.
    QTemporaryDir dir;
    QPrinter printer{QPrinter::HighResolution};
    QString path;
    PdfPrinter() {
        path = dir.filePath("out.pdf");
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // A fixed resolution keeps the line height in printer pixels predictable for the test that
        // expects it between 20 and 30.
        printer.setResolution(150);
    }
    // The options hold a pointer to the member, so this object must live until printing has ended.
    PrintJobOptions Options() { return PrintJobOptions{.printer = &printer, .direct = true}; }
};

// Prints one line to find out how many fit on a page. The number depends on the fonts and the
// paper, so the tests build their cases on it and do not fix it.
int PrintedLinesPerPage() {
    LinesView view;
    PdfPrinter pdf;
    view.SetLines({"x"});
    view.VKTPrint(pdf.Options());
    return view.VKTGetNLinesPerPage();
}

TEST(VKTTextScrollViewPrinting, PagesHoldWholeLinesAndTheLastPageTheRest) {
    const int perPage = PrintedLinesPerPage();
    // The last case below puts 10 lines on a third page, which holds only if a page takes at least
    // 10 lines.
    ASSERT_GT(perPage, 20);
    struct Case {
        int lines;
        int pages;
    };
    // Pages are lines divided by lines per page, rounded up. With 50 to a page, 51 lines take 2
    // pages, and 130 lines take (130 + 49) / 50 = 3.
    const Case cases[] = {
        {1, 1}, {perPage, 1}, {perPage + 1, 2}, {130, (130 + perPage - 1) / perPage}, {2 * perPage + 10, 3}};
    for (const Case& c : cases) {
        // A new view and a new printer for every case, so the recorded calls start empty and no
        // case reads the PDF of another.
        LinesView view;
        PdfPrinter pdf;
        view.SetLines(Numbered(c.lines));
        const PrintJobReport report = view.VKTPrint(pdf.Options());
        EXPECT_EQ(report.result, PrintResult::Printed) << c.lines;
        EXPECT_EQ(report.pagesPrinted, c.pages) << c.lines;
        EXPECT_EQ(view.VKTGetNPages(), c.pages) << c.lines;
        EXPECT_EQ(PdfPageCount(pdf.path), c.pages) << c.lines;
        // The loop below indexes the calls by page, so a wrong number has to stop the test here.
        ASSERT_EQ(view.drawCalls.size(), static_cast<std::size_t>(c.pages)) << c.lines;
        for (int page = 0; page < c.pages; ++page) {
            const LinesView::DrawCall& call = view.drawCalls[page];
            EXPECT_TRUE(call.printing);
            EXPECT_EQ(call.top, page * perPage) << c.lines << " page " << page + 1;
            // The last page ends with the last line. With 50 to a page and 110 lines, page 3 runs
            // from 100 to min(150, 110) - 1 = 109.
            EXPECT_EQ(call.bottom, std::min(page * perPage + perPage, c.lines) - 1) << c.lines;
            // Every printed page starts again at the top, unlike the screen, where y grows with
            // the line number.
            EXPECT_EQ(call.y, 0);
        }
        // Every line was handed out once, in order.
        ASSERT_EQ(view.linesHandedOut.size(), static_cast<std::size_t>(c.lines));
        EXPECT_EQ(view.linesHandedOut.back(), c.lines - 1);
    }
}

TEST(VKTTextScrollViewPrinting, ThePrinterLineHeightComesFromThePrinterFont) {
    LinesView view;
    PdfPrinter pdf;
    view.SetLines(Numbered(3));
    view.VKTPrint(pdf.Options());
    // 10 points at 150 pixels per inch: an em of about 21 pixels.
    EXPECT_GT(view.VKTGetLineHeightForPrinting(), 20);
    EXPECT_LT(view.VKTGetLineHeightForPrinting(), 30);
    // The division drops the remainder: a strip at the foot of the page that is too low for a
    // whole line stays empty.
    EXPECT_EQ(view.VKTGetNLinesPerPage(), pdf.printer.pageRect(QPrinter::DevicePixel).toRect().height() /
                                              view.VKTGetLineHeightForPrinting());
}

TEST(VKTTextScrollViewPrinting, PreviewShowsThePagesThatPrintingMakes) {
    LinesView view;
    view.SetLines(Numbered(130));
    QWidget* preview = CreatePrintPreviewWidget(view);
    const int pages = UpdatePrintPreview(preview);
    EXPECT_GE(pages, 1);
    EXPECT_EQ(pages, view.VKTGetNPages());
    // The lines per page are read from the view after the preview has laid out its pages.
    // PrintedLinesPerPage would not do, since it measures on a different printer.
    EXPECT_EQ(pages, (130 + view.VKTGetNLinesPerPage() - 1) / view.VKTGetNLinesPerPage());
    delete preview;
    // The view prints afterwards as before.
    PdfPrinter pdf;
    EXPECT_EQ(view.VKTPrint(pdf.Options()).result, PrintResult::Printed);
}

TEST(VKTTextScrollViewPrinting, AViewWithoutLinesPrintsOneEmptyPage) {
    LinesView view;
    PdfPrinter pdf;
    view.SetLines({});
    const PrintJobReport report = view.VKTPrint(pdf.Options());
    EXPECT_EQ(report.result, PrintResult::Printed);
    // Rounding up 0 lines would give 0 pages, so this case needs a minimum of one. The page is
    // printed although no line is asked for.
    EXPECT_EQ(report.pagesPrinted, 1);
    EXPECT_EQ(PdfPageCount(pdf.path), 1);
    EXPECT_TRUE(view.linesHandedOut.empty());
}

TEST(VKTTextScrollViewPrinting, APrinterThatCannotBeginEndsWithABoxAndTheViewStaysUsable) {
    ScriptedMessageBoxes boxes;
    LinesView view;
    view.SetLines({"A", "BB"});
    QPrinter bad(QPrinter::HighResolution);
    bad.setOutputFormat(QPrinter::PdfFormat);
    // The folder does not exist, so the output file cannot be created and the job fails before its
    // first page.
    bad.setOutputFileName("/nonexistent-folder/for/sure/out.pdf");
    const PrintJobReport report = view.VKTPrint(PrintJobOptions{.printer = &bad, .direct = true});
    EXPECT_EQ(report.result, PrintResult::Failed);
    EXPECT_EQ(report.pagesPrinted, 0);
    // An assertion, because the next lines read the first box and there must be one.
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.find("could not be printed"), std::string::npos) << boxes.Boxes()[0].text;
    EXPECT_EQ(boxes.Boxes()[0].caption, "Veltrino Warning");

    // Printing again, and copying, still work.
    PdfPrinter pdf;
    EXPECT_EQ(view.VKTPrint(pdf.Options()).result, PrintResult::Printed);
    EXPECT_EQ(PdfPageCount(pdf.path), 1);
    view.VKTCopySelectionToClipboard();
    EXPECT_EQ(GetClipboardText(), "A\nBB\n");
    // Still the one box from the failed job: the printing and the copying that followed added
    // none.
    EXPECT_EQ(boxes.Count(), 1u);
}

TEST(VKTTextScrollViewPrinting, APrinterThatStopsTakingOutputEndsWithABox) {
    ScriptedMessageBoxes boxes;
    LinesView view;
    // Three full pages, so that a page is left undrawn after the printer stops on the second.
    view.SetLines(Numbered(3 * PrintedLinesPerPage()));
    view.stopPrinterOnPage = 2;
    PdfPrinter pdf;
    const PrintJobReport report = view.VKTPrint(pdf.Options());
    EXPECT_EQ(report.result, PrintResult::Failed);
    // An upper bound only: whether the page on which the printer stopped is counted as printed is
    // left open.
    EXPECT_LE(report.pagesPrinted, 2);
    EXPECT_EQ(view.drawCalls.size(), 2u) << "no page after the printer stopped";
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Boxes()[0].text.find("stopped taking output"), std::string::npos);

    // The view prints again afterwards.
    view.stopPrinterOnPage = 0;
    view.drawCalls.clear();
    // A fresh printer with its own folder, so the page count below cannot come from what the
    // stopped job left behind.
    PdfPrinter again;
    EXPECT_EQ(view.VKTPrint(again.Options()).result, PrintResult::Printed);
    EXPECT_EQ(PdfPageCount(again.path), 3);
    EXPECT_EQ(boxes.Count(), 1u);
}

// ---- Clipboard

struct CopyCase {
    const char* name;
    std::vector<std::string> lines;
    // Lines the view hands out beyond the number it gave to VKTSetNLines; none of them may appear
    // in the expected text.
    int extraLines;
    QString expected;
};

class VKTTextScrollViewCopy : public ::testing::TestWithParam<CopyCase> {};

TEST_P(VKTTextScrollViewCopy, PutsEveryLineWithANewlineAsLatin1Text) {
    const CopyCase& c = GetParam();
    LinesView view;
    view.SetLines(c.lines);
    // Raised after SetLines, so the view has been told the number of real lines and knows nothing
    // of these.
    view.extraLines = c.extraLines;
    view.selected = {true}; // whatever is selected, every line goes
    // Gives the clipboard a known content that must disappear. Where the expected text is empty, a
    // copy that did nothing would leave "old" and be noticed.
    QApplication::clipboard()->setText("old");
    view.VKTCopySelectionToClipboard();
    EXPECT_EQ(QApplication::clipboard()->text(), c.expected) << c.name;
    EXPECT_FALSE(QApplication::clipboard()->text().contains(QChar(0))) << "no terminating zero";
    // Reads the text back a second way, as bytes, so a character above 127 must come back as the
    // same single byte it had in the line.
    EXPECT_EQ(GetClipboardText(), c.expected.toLatin1().toStdString()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VKTTextScrollViewCopy,
    ::testing::Values(CopyCase{"A, BB and an empty line", {"A", "BB", ""}, 0, "A\nBB\n\n"},
                      CopyCase{"no lines", {}, 0, ""},
                      // Bytes above 127 are Latin-1 characters: E9 is e acute.
                      CopyCase{
                          "8-bit bytes", {"\xE9t\xE9", "\xFF"}, 0, QString::fromLatin1("\xE9t\xE9\n\xFF\n")},
                      // A view that hands out more lines than it said: only those it said are copied.
                      CopyCase{"more lines than said", {"A", "B"}, 5, "A\nB\n"},
                      CopyCase{"lines but none said", {}, 3, ""}),
    vkt_test::NameByField(&CopyCase::name));

TEST(VKTTextScrollView, TheCopyCommandCopiesEveryLine) {
    LinesView view;
    view.SetLines({"one", "two"});
    EXPECT_TRUE(view.IsCommandEnabled(ID_EDIT_COPY));
    // The command goes through the view's own dispatch, not straight to the copy routine, so this
    // also covers the link between the two.
    ASSERT_TRUE(view.OnCmdMsg(ID_EDIT_COPY, CN_COMMAND, nullptr));
    EXPECT_EQ(GetClipboardText(), "one\ntwo\n");
}

TEST(VKTTextScrollView, ACopyWhileTheClipboardIsOpenDoesNothing) {
    LinesView view;
    view.SetLines({"new"});
    ASSERT_TRUE(CopyTextToClipboard("before"));
    // The test itself holds the clipboard open, so the view cannot open it and has to leave the
    // old text alone.
    ASSERT_TRUE(OpenClipboard());
    view.VKTCopySelectionToClipboard();
    // Closed before the text is read back, and so that later tests find the clipboard free.
    CloseClipboard();
    EXPECT_EQ(GetClipboardText(), "before");
}

// ---- The operations a derived view must supply

class BareView : public VKTTextScrollView {};

TEST(VKTTextScrollViewDeathTest, AViewWithoutItsLinesFailsTheCheck) {
    // BareView overrides nothing, so the copy reaches a base operation that only fails its check.
    // The count of 2 gives the copy some lines to ask for.
    EXPECT_DEATH(
        {
            BareView view;
            view.VKTSetNLines(2);
            view.VKTCopySelectionToClipboard();
        },
        "vktcheck:\n\\(0\\)\nis not true");
    // Drawing gets to such a check as well, here without any line count having been set.
    EXPECT_DEATH(
        {
            BareView view;
            MemoryDC dc;
            view.OnDraw(&dc);
        },
        "vktcheck:\n\\(0\\)\nis not true");
}

} // namespace
