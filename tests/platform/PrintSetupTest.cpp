// Print setup: the choices taken in the set-up dialog (scripted here) hold for the print jobs that
// follow without a printer of their own; a cancelled set-up changes nothing.
#include "platform/drawing/PrintSetup.h"
#include "platform/drawing/Printing.h"

#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace plat;

// One page; notes the printable area the job gave it.
class OnePageClient : public PrintClient {
public:
    bool OnPreparePrinting(PrintInfo& info) override {
        info.SetMaxPage(1);
        return DoPreparePrinting(info);
    }
    void OnPrint(DC& dc, PrintInfo&) override {
        width = dc.GetDeviceCaps(HORZRES);
        height = dc.GetDeviceCaps(VERTRES);
        dc.TextOut(10, 10, "Page");
    }
    int width = 0;
    int height = 0;
};

// The set-up answer of a user who picks a landscape page printed to a PDF file.
ScriptedPrintSetup::Answer LandscapeIntoPdf(const QString& path) {
    return [path](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setResolution(150);
        printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    };
}

TEST(PrintSetup, TheChoicesHoldForEveryLaterJobWithoutAPrinterOfItsOwn) {
    QTemporaryDir dir;
    ScriptedPrintSetup setup;
    const QString path = dir.filePath("setup.pdf");
    setup.Script(LandscapeIntoPdf(path));
    QWidget parent;
    EXPECT_TRUE(DoPrintSetup(&parent));
    EXPECT_EQ(setup.Count(), 1);
    EXPECT_EQ(setup.LastParent(), &parent);
    for (int job = 0; job < 2; ++job) {
        OnePageClient client;
        const PrintJobReport report = RunPrintJob(client, PrintJobOptions{.direct = true});
        EXPECT_EQ(report.result, PrintResult::Printed) << job;
        EXPECT_GT(client.width, client.height) << "job " << job << " prints on the landscape page";
        EXPECT_TRUE(QFileInfo::exists(path)) << job;
        QFile::remove(path);
    }
}

TEST(PrintSetup, ACancelledSetupLeavesThePrinterAsItWas) {
    QTemporaryDir dir;
    ScriptedPrintSetup setup;
    setup.Script(LandscapeIntoPdf(dir.filePath("first.pdf")));
    ASSERT_TRUE(DoPrintSetup(nullptr));
    // The script is used up: the user cancels.
    EXPECT_FALSE(DoPrintSetup(nullptr));
    EXPECT_EQ(setup.Count(), 2);
    EXPECT_EQ(ApplicationPrinter().pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(ApplicationPrinter().outputFileName(), dir.filePath("first.pdf"));
}

TEST(PrintSetup, TheTestInterfaceEndsWithTheSystemsDefaultPrinterAgain) {
    QTemporaryDir dir;
    {
        ScriptedPrintSetup setup;
        setup.Script(LandscapeIntoPdf(dir.filePath("gone.pdf")));
        ASSERT_TRUE(DoPrintSetup(nullptr));
    }
    EXPECT_TRUE(ApplicationPrinter().outputFileName().isEmpty());
    EXPECT_EQ(ApplicationPrinter().pageLayout().orientation(), QPageLayout::Portrait);
}

} // namespace
