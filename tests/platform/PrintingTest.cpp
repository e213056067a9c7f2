// Printing: the hooks run in the framework's order, page by page, into a PDF whose page count
// matches; a client that learns its page count only while printing stops after its last page.
#include "platform/drawing/Printing.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace plat;

// Counts pages by scanning the raw file for page objects instead of parsing the PDF. It returns -1
// when the file cannot be opened, so a missing file never matches an expected count, not even 0.
int PdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    // Latin-1 maps each byte to exactly one character, so the binary streams in the PDF cannot
    // upset the conversion.
    const QString text = QString::fromLatin1(file.readAll());
    // The lookahead leaves out "/Type /Pages", the nodes of the page tree; without it a document
    // of 3 pages with one tree node would count as 4. The optional white space accepts
    // "/Type/Page" as well.
    return static_cast<int>(text.count(QRegularExpression("/Type\\s*/Page(?!s)")));
}

// Records every hook. With knownPages > 0 it sets the maximum page in OnPreparePrinting; with
// lastPage > 0 it learns the count only when it prints that page.
class RecordingClient : public PrintClient {
public:
    // One entry for each hook call, with the page number for the hooks that run per page, so a
    // test can compare the whole sequence at once.
    std::vector<std::string> calls;
    UINT knownPages = 0;
    UINT lastPage = 0;
    bool prepareResult = true;
    int vertres = 0;

    bool OnPreparePrinting(PrintInfo& info) override {
        calls.push_back("prepare");
        if (knownPages > 0) {
            // The maximum is set before DoPreparePrinting, so the preparation already sees the
            // page count.
            info.SetMaxPage(knownPages);
        }
        // With prepareResult false the && skips DoPreparePrinting altogether and the job gets the
        // refusal directly.
        return prepareResult && DoPreparePrinting(info);
    }
    void OnBeginPrinting(DC& dc, PrintInfo& info) override {
        calls.push_back("begin");
        // Kept from inside the job, so that a test can later compare it with a printer DC of its
        // own.
        vertres = dc.GetDeviceCaps(VERTRES);
        PrintClient::OnBeginPrinting(dc, info);
    }
    void OnPrepareDC(DC& dc, PrintInfo* info) override {
        calls.push_back("prepareDC " + std::to_string(info->nCurPage));
        // Setting the flag here replaces the base class's decision, which ends a job of unknown
        // length after one page. With lastPage 4 the maximum is still unknown on pages 1 to 4, so
        // each of them continues.
        if (lastPage > 0) {
            // Continue until the page after the one that reached the end.
            info->bContinuePrinting =
                info->GetMaxPage() == PrintInfo::kUnknownMaxPage || info->nCurPage <= info->GetMaxPage();
        } else {
            PrintClient::OnPrepareDC(dc, info);
        }
    }
    void OnPrint(DC& dc, PrintInfo& info) override {
        calls.push_back("print " + std::to_string(info.nCurPage));
        // PreviewFlag inherits this hook, so the same checks hold for preview pages that reach it.
        EXPECT_TRUE(dc.IsPrinting());
        EXPECT_TRUE(dc.CanDraw());
        EXPECT_EQ(info.rectDraw.bottom, dc.GetDeviceCaps(VERTRES));
        dc.TextOut(100, 100, "Page");
        // The maximum becomes known only in the middle of the job, while the last page is being
        // printed.
        if (lastPage > 0 && info.nCurPage == lastPage) {
            info.SetMaxPage(lastPage);
        }
    }
    void OnEndPrinting(DC& dc, PrintInfo& info) override {
        calls.push_back("end");
        PrintClient::OnEndPrinting(dc, info);
    }
};

// A printer that writes into a temporary folder of its own. The folder is declared before the
// printer and is therefore destroyed after it, so the output path stays valid for the printer's
// whole life.
struct PdfPrinter {
    QTemporaryDir dir;
    QPrinter printer{QPrinter::HighResolution};
    QString path;
    PdfPrinter() {
        path = dir.filePath("out.pdf");
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // A fixed resolution makes the measures predictable: the tests expect LOGPIXELSY to be
        // 150.
        printer.setResolution(150);
    }
};

TEST(Printing, HooksRunInOrderPageByPageIntoAPdf) {
    PdfPrinter pdf;
    RecordingClient client;
    client.knownPages = 3;
    const PrintJobReport report = RunPrintJob(client, PrintJobOptions{.printer = &pdf.printer});
    EXPECT_EQ(report.result, PrintResult::Printed);
    EXPECT_EQ(report.pagesPrinted, 3);
    const std::vector<std::string> expected = {"prepare",     "begin",       "prepareDC 1",
                                               "print 1",     "prepareDC 2", "print 2",
                                               "prepareDC 3", "print 3",     "end"};
    EXPECT_EQ(client.calls, expected);
    EXPECT_EQ(PdfPageCount(pdf.path), 3);
    // At 150 dots per inch a page 11 inches high has 1650 pixels before its margins, so 1000
    // leaves ample room, while a page measured in screen pixels would fall short.
    EXPECT_GT(client.vertres, 1000) << "a printer page measures in printer pixels";
    // The printer DC's capabilities are the printer's: page in device pixels, its resolution.
    PrinterDC dc(&pdf.printer);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), pdf.printer.width());
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), client.vertres);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 150);
    // The physical height covers the whole paper and VERTRES only the printable part, so the two
    // are equal only without vertical margins.
    EXPECT_GE(dc.GetDeviceCaps(PHYSICALHEIGHT), client.vertres);
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_FALSE(dc.CanDraw()) << "before its document starts a printer DC only measures";
    EXPECT_FALSE(dc.TextOut(0, 0, "x"));
}

TEST(Printing, ACountLearntWhilePrintingEndsAfterTheLastPage) {
    PdfPrinter pdf;
    RecordingClient client;
    client.lastPage = 4;
    const PrintJobReport report = RunPrintJob(client, PrintJobOptions{.printer = &pdf.printer});
    EXPECT_EQ(report.pagesPrinted, 4);
    // The last entry is "end", so the one before it must be the last page's print: no "prepareDC
    // 5" comes between them.
    EXPECT_EQ(client.calls[client.calls.size() - 2], "print 4")
        << "the job ends at the page it learnt was last";
    EXPECT_EQ(PdfPageCount(pdf.path), 4);
}

TEST(Printing, UnknownCountPrintsOnePageByDefault) {
    PdfPrinter pdf;
    RecordingClient client;
    // Neither knownPages nor lastPage is set, so OnPrepareDC leaves the decision to the base
    // class.
    const PrintJobReport report = RunPrintJob(client, PrintJobOptions{.printer = &pdf.printer});
    EXPECT_EQ(report.pagesPrinted, 1);
    EXPECT_EQ(PdfPageCount(pdf.path), 1);
}

TEST(Printing, CancelledPreparationRunsNoOtherHook) {
    PdfPrinter pdf;
    RecordingClient client;
    client.prepareResult = false;
    EXPECT_EQ(RunPrintJob(client, PrintJobOptions{.printer = &pdf.printer}).result, PrintResult::Cancelled);
    // Not even "end" is expected, because OnBeginPrinting never ran and there is nothing to undo.
    EXPECT_EQ(client.calls, std::vector<std::string>{"prepare"});
}

TEST(Printing, APrinterThatCannotStartFailsAndStillEnds) {
    // A PDF printer without a file to write cannot begin.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName("/nonexistent-folder/out.pdf");
    RecordingClient client;
    client.knownPages = 2;
    const PrintJobReport report = RunPrintJob(client, PrintJobOptions{.printer = &printer});
    EXPECT_EQ(report.result, PrintResult::Failed);
    EXPECT_EQ(report.pagesPrinted, 0);
    // OnBeginPrinting runs before the document is started, so OnEndPrinting must still follow to
    // release what it set up; no page hook runs.
    const std::vector<std::string> expected = {"prepare", "begin", "end"};
    EXPECT_EQ(client.calls, expected);
}

TEST(Printing, PreviewRendersThePagesWithThePreviewFlag) {
    struct PreviewFlag : RecordingClient {
        bool sawPreview = false;
        bool OnPreparePrinting(PrintInfo& info) override {
            // Read in the first hook, which proves that the flag is set before the client prepares
            // anything.
            sawPreview = info.bPreview;
            return RecordingClient::OnPreparePrinting(info);
        }
    } preview;
    preview.knownPages = 2;
    QWidget* widget = CreatePrintPreviewWidget(preview);
    EXPECT_EQ(UpdatePrintPreview(widget), 2);
    EXPECT_TRUE(preview.sawPreview);
    // The widget has no parent, so the test deletes it, while the client it was made from still
    // exists. The checks above are EXPECTs, which do not return early and skip this.
    delete widget;
}

} // namespace
