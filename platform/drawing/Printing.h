// Printing and print preview in the framework's order, on Qt PrintSupport.
//
// A job runs its client's hooks in this order: OnPreparePrinting (which calls DoPreparePrinting to
// get the printer: the print dialog, or without asking in preview and direct printing), then
// OnBeginPrinting, the document starts, then for each page from the first: OnPrepareDC, which may
// clear bContinuePrinting to end the job before that page, then OnPrint; then the document ends and
// OnEndPrinting runs. OnEndPrinting runs whenever OnBeginPrinting ran, also after a failure.
//
// The page count may be unknown until printing reaches the end (a view that learns it only while
// printing): the maximum page is kUnknownMaxPage until the client sets it, and while it is unknown
// the default OnPrepareDC lets only page 1 print. GUI thread only.
#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Types.h"
#include "platform/drawing/DC.h"

#include <memory>

class QPrinter;
class QWidget;

namespace plat {

struct PrintInfo {
    static constexpr UINT kUnknownMaxPage = 0xFFFF;

    // Previewing (no dialog; pages go to the preview).
    bool bPreview = false;
    // Printing without the print dialog.
    bool bDirect = false;
    // Cleared by OnPrepareDC to end the job before the current page.
    bool bContinuePrinting = true;
    // The page being printed, from 1.
    UINT nCurPage = 1;
    // The printable area of the page in device pixels, set before each OnPrint.
    Rect rectDraw;

    void SetMinPage(UINT page) { minPage_ = page; }
    void SetMaxPage(UINT page) { maxPage_ = page; }
    UINT GetMinPage() const { return minPage_; }
    UINT GetMaxPage() const { return maxPage_; }
    // The range chosen in the print dialog, within the minimum and maximum pages.
    UINT GetFromPage() const;
    UINT GetToPage() const;

    // The printer's DC once DoPreparePrinting succeeded (it measures; it draws once the document
    // has started), else null.
    DC* GetPrinterDC() const;

    // Set by the job.
    struct Job;
    Job* job = nullptr;

private:
    UINT minPage_ = 1;
    UINT maxPage_ = kUnknownMaxPage;
};

class PrintClient {
public:
    virtual ~PrintClient() = default;
    // Returns DoPreparePrinting(info) (after setting the page range when it is known). False
    // cancels the job.
    virtual bool OnPreparePrinting(PrintInfo& info) = 0;
    virtual void OnBeginPrinting(DC& dc, PrintInfo& info);
    // The default: while the maximum page is unknown, only page 1 prints.
    virtual void OnPrepareDC(DC& dc, PrintInfo* info);
    virtual void OnPrint(DC& dc, PrintInfo& info) = 0;
    virtual void OnEndPrinting(DC& dc, PrintInfo& info);
};

// Gets the job's printer (the one given, else the application's printer, as print setup left it):
// in preview, in direct printing, or when the job was given a printer, without asking; otherwise
// through the print dialog (false when the user cancels).
bool DoPreparePrinting(PrintInfo& info);

enum class PrintResult {
    Printed,
    // OnPreparePrinting returned false (the dialog was cancelled).
    Cancelled,
    // The printer did not start, or stopped taking output (becoming inactive) during a page.
    Failed,
};

struct PrintJobOptions {
    // The printer to print on (for example a PDF printer); null: the application's printer.
    QPrinter* printer = nullptr;
    // No print dialog.
    bool direct = false;
    // The print dialog's parent.
    QWidget* parent = nullptr;
};

struct PrintJobReport {
    PrintResult result = PrintResult::Cancelled;
    // Pages handed to OnPrint.
    int pagesPrinted = 0;
};

// One print job through the client's hooks.
PrintJobReport RunPrintJob(PrintClient& client, const PrintJobOptions& options = {});

// Print preview: a widget that shows the client's pages (rendered with bPreview set, the hooks in
// the same order) and renders them again on request. The widget owns its printer; the client
// must outlive it.
QWidget* CreatePrintPreviewWidget(PrintClient& client, QWidget* parent = nullptr);
// Renders the preview's pages again; returns the number of pages it shows.
int UpdatePrintPreview(QWidget* previewWidget);
// Runs the preview in a modal dialog with its own print button.
void RunPrintPreviewDialog(PrintClient& client, QWidget* parent = nullptr);

} // namespace plat
