/*
 * Drives print jobs and previews through one page loop. RunPrintJob and RenderPreview each build a
 * Job and a PrintInfo on the stack, link them and pass them to PrintPages, which calls the
 * client's hooks. The client's OnPreparePrinting reaches DoPreparePrinting, which fills in the
 * Job's printer, page range and device context for the loop to use. The preview entry points set
 * up a printer and a repaint signal that leads back to the same loop.
 */
#include "platform/drawing/Printing.h"

#include "platform/drawing/PrintSetup.h"

#include <QObject>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include <algorithm>

namespace plat {

// The working state of one run. The options and the printer are borrowed and must outlast it; the
// dc is destroyed with it.
struct PrintInfo::Job {
    const PrintJobOptions* options = nullptr;
    // Given by the options or the preview, else the application's printer.
    QPrinter* printer = nullptr;
    std::unique_ptr<PrinterDC> dc;
    // The range the print dialog chose (0: all pages).
    UINT fromPage = 0;
    UINT toPage = 0;
};

UINT PrintInfo::GetFromPage() const {
    const UINT from = job != nullptr && job->fromPage != 0 ? job->fromPage : minPage_;
    return std::max(from, minPage_);
}

// A dialog range of 2 to 9 with a maximum page of 5 gives pages 2 to 5.
UINT PrintInfo::GetToPage() const {
    const UINT to = job != nullptr && job->toPage != 0 ? job->toPage : maxPage_;
    return std::min(to, maxPage_);
}

DC* PrintInfo::GetPrinterDC() const {
    return job != nullptr ? job->dc.get() : nullptr;
}

void PrintClient::OnBeginPrinting(DC&, PrintInfo&) {}

void PrintClient::OnPrepareDC(DC&, PrintInfo* info) {
    if (info != nullptr) {
        info->bContinuePrinting = info->GetMaxPage() != PrintInfo::kUnknownMaxPage || info->nCurPage == 1;
    }
}

void PrintClient::OnEndPrinting(DC&, PrintInfo&) {}

bool DoPreparePrinting(PrintInfo& info) {
    PrintInfo::Job* job = info.job;
    if (job == nullptr) {
        return false;
    }
    if (job->printer == nullptr) {
        // Print setup's choices hold for every later job.
        job->printer = &ApplicationPrinter();
    }
    // Looks at options->printer, not job->printer, which by now is filled in even when the caller
    // gave none.
    const bool ask =
        !info.bPreview && !info.bDirect && job->options != nullptr && job->options->printer == nullptr;
    if (ask) {
        QPrintDialog dialog(job->printer, job->options->parent);
        dialog.setMinMax(static_cast<int>(info.GetMinPage()), static_cast<int>(info.GetMaxPage()));
        if (dialog.exec() != QDialog::Accepted) {
            return false;
        }
        if (job->printer->printRange() == QPrinter::PageRange) {
            // Raised to at least 1, because 0 in these fields means that no range was chosen.
            job->fromPage = static_cast<UINT>(std::max(1, job->printer->fromPage()));
            job->toPage = static_cast<UINT>(std::max(1, job->printer->toPage()));
        }
    }
    if (!ask && job->fromPage == 0 && job->printer->printRange() == QPrinter::PageRange) {
        // A printer given with a page range (no dialog to choose one) prints that range.
        job->fromPage = static_cast<UINT>(std::max(1, job->printer->fromPage()));
        job->toPage = static_cast<UINT>(std::max(1, job->printer->toPage()));
    }
    // A repeated call keeps the existing dc, so pointers from GetPrinterDC stay valid.
    if (!job->dc) {
        job->dc = std::make_unique<PrinterDC>(job->printer);
    }
    return true;
}

namespace {

// Runs the hooks once the printer is known. `info.job` is set.
PrintJobReport PrintPages(PrintClient& client, PrintInfo& info) {
    PrintJobReport report;
    // A client that returns true without having called DoPreparePrinting has no dc and also ends
    // as Cancelled.
    if (!client.OnPreparePrinting(info) || info.job->dc == nullptr) {
        report.result = PrintResult::Cancelled;
        return report;
    }
    PrinterDC& dc = *info.job->dc;
    client.OnBeginPrinting(dc, info);
    if (!dc.StartDoc()) {
        client.OnEndPrinting(dc, info);
        report.result = PrintResult::Failed;
        return report;
    }
    report.result = PrintResult::Printed;
    const UINT first = info.GetFromPage();
    // GetToPage is read afresh for each page, because the client may learn its maximum while
    // printing. If OnPrint sets it to 3 during page 1, pages 2 and 3 follow; if it stays unknown,
    // the default OnPrepareDC ends the job at page 2.
    for (UINT page = first; page <= info.GetToPage(); ++page) {
        info.nCurPage = page;
        // Set again for each page, so a hook that leaves the flag alone lets the page print.
        info.bContinuePrinting = true;
        client.OnPrepareDC(dc, &info);
        if (!info.bContinuePrinting) {
            break;
        }
        // The first page is drawn straight after StartDoc; only later pages call StartPage.
        if (page != first && !dc.StartPage()) {
            report.result = PrintResult::Failed;
            break;
        }
        info.rectDraw = Rect{0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES)};
        client.OnPrint(dc, info);
        ++report.pagesPrinted;
        if (!dc.EndPage()) {
            report.result = PrintResult::Failed;
            break;
        }
        if (page == PrintInfo::kUnknownMaxPage) {
            break;
        }
    }
    // EndDoc stands first in the condition so that it also runs after a failed page.
    if (!dc.EndDoc() && report.result == PrintResult::Printed) {
        report.result = PrintResult::Failed;
    }
    client.OnEndPrinting(dc, info);
    return report;
}

// Ties the preview's printer to its widget: as a child object it is deleted after
// QPrintPreviewWidget's own destructor has run, so the printer outlasts the code that uses it.
struct PreviewState : QObject {
    PrintClient* client = nullptr;
    std::unique_ptr<QPrinter> printer;
};

void RenderPreview(PrintClient& client, QPrinter* printer) {
    PrintJobOptions options;
    options.printer = printer;
    PrintInfo::Job job;
    job.options = &options;
    job.printer = printer;
    PrintInfo info;
    info.bPreview = true;
    info.job = &job;
    PrintPages(client, info);
}

} // namespace

PrintJobReport RunPrintJob(PrintClient& client, const PrintJobOptions& options) {
    PrintInfo::Job job;
    job.options = &options;
    job.printer = options.printer;
    PrintInfo info;
    info.bDirect = options.direct;
    info.job = &job;
    return PrintPages(client, info);
}

QWidget* CreatePrintPreviewWidget(PrintClient& client, QWidget* parent) {
    auto printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    printer->setPageLayout(ApplicationPrinter().pageLayout());
    auto* widget = new QPrintPreviewWidget(printer.get(), parent);
    auto* state = new PreviewState;
    state->setParent(widget);
    state->client = &client;
    QPrinter* raw = printer.get();
    state->printer = std::move(printer);
    QObject::connect(widget, &QPrintPreviewWidget::paintRequested, state,
                     [state, raw](QPrinter*) { RenderPreview(*state->client, raw); });
    return widget;
}

int UpdatePrintPreview(QWidget* previewWidget) {
    auto* widget = qobject_cast<QPrintPreviewWidget*>(previewWidget);
    if (widget == nullptr) {
        return 0;
    }
    widget->updatePreview();
    return widget->pageCount();
}

void RunPrintPreviewDialog(PrintClient& client, QWidget* parent) {
    // Declared before the dialog, so that it is destroyed after it.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(ApplicationPrinter().pageLayout());
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&client](QPrinter* p) { RenderPreview(client, p); });
    dialog.exec();
}

} // namespace plat
