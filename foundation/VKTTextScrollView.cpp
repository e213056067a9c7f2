/*
 * Shows, prints and copies numbered lines of text that a derived view hands out one at a time to a
 * callback. OnDraw serves both screen and printer: it selects the font, measures the line height,
 * computes the range of lines and passes it to VKTDrawView. Drawn lines report their width, so
 * painting can widen the scroll area. For printing, OnPreparePrinting settles the font, the lines
 * per page and the page count, and pPrintInfo then tells the range computation which page is
 * current.
 */
#include "foundation/VKTTextScrollView.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKTVArray.h"
#include "foundation/VKTWarning.h"
#include "platform/core/Clipboard.h"
#include "platform/drawing/Cursors.h"
#include "platform/framework/Document.h"
#include "platform/framework/Frame.h"
#include "platform/messages/CommandIds.h"
#include "platform/messages/Messages.h"

#include <algorithm>

namespace {

// CreatePointFont takes tenths of a point, so this is 10 points.
constexpr int kPointSizeTenths = 100;
constexpr const char* kFaceName = "Courier New";
// The initial scroll sizes, before the lines are known.
constexpr plat::Size kInitialScrollSize{100, 100};
// The horizontal page and line steps are fixed; the vertical ones follow the line height.
constexpr int kPageWidth = 100;
constexpr int kLineWidth = 10;
// The last line number handed to Derived_VKTProcessLines when every line is wanted.
constexpr int kAllLines = 0x7FFFFFFF;

// Deletes the strings of a copy's list however the copy ends.
class StringListOwner {
public:
    explicit StringListOwner(VKTVArray<plat::String*>& list) : list_(list) {}
    // The list holds bare pointers, so the strings are deleted before the list forgets them.
    ~StringListOwner() {
        for (int i = 0; i < list_.GetNUsed(); ++i) {
            delete *list_.GetAt(i);
        }
        list_.RemoveAll();
    }
    // A copy would delete the same strings twice.
    StringListOwner(const StringListOwner&) = delete;
    StringListOwner& operator=(const StringListOwner&) = delete;

private:
    VKTVArray<plat::String*>& list_;
};

} // namespace

VKTTextScrollView::VKTTextScrollView() {
    VKT_ROUTINE_INFO();
    // The screen font can be made at once, while the printer font waits until a printer DC
    // supplies its resolution.
    ScreenFont.CreatePointFont(kPointSizeTenths, kFaceName);
    OnCommandId(plat::ID_EDIT_COPY, [this] { OnEditCopy(); });
    OnCommandId(plat::ID_FILE_PRINT, [this] { VKTPrint(plat::PrintJobOptions{.parent = GetWidget()}); });
    OnCommandId(plat::ID_FILE_PRINT_DIRECT,
                [this] { VKTPrint(plat::PrintJobOptions{.direct = true, .parent = GetWidget()}); });
    OnCommandId(plat::ID_FILE_PRINT_PREVIEW, [this] { OnFilePrintPreview(); });
}

VKTTextScrollView::~VKTTextScrollView() {
    VKT_ROUTINE_INFO();
}

// ---- Set-up and sizes

void VKTTextScrollView::OnInitialUpdate() {
    VKT_ROUTINE_INFO();
    plat::ScrollView::OnInitialUpdate();
    SetScrollSizes(MapMode, kInitialScrollSize);
    // A memory DC allows measuring before the first paint.
    plat::MemoryDC dc;
    dc.CreateCompatibleDC();
    VKTSetLineHeightForScreen(VKTMeasureLineHeight(dc, VKTGetpCFontForView()));
    // A view that set its lines during the update above had them sized with a line height of 1.
    VKTSetPageSizeForScroll();
}

void VKTTextScrollView::VKTSetNLines(int NewNLines) {
    VKT_ROUTINE_INFO();
    vktcheck(NewNLines >= 0);
    NLines = NewNLines;
    // Tells a view with 0 lines from one that has not given its count yet; the latter keeps the
    // initial scroll sizes.
    NLinesSet = true;
    VKTSetPageSizeForScroll();
}

void VKTTextScrollView::VKTSetNColumns(int NewNColumns) {
    VKT_ROUTINE_INFO();
    // The width only grows. As resizing invalidates the view, a resize for lines that are no wider
    // would make painting trigger painting again.
    if (NewNColumns > NColumns) {
        NColumns = NewNColumns;
        VKTSetPageSizeForScroll();
    }
}

void VKTTextScrollView::VKTSetPageSizeForScroll() {
    VKT_ROUTINE_INFO();
    if (!NLinesSet) {
        return;
    }
    // At least 1, because the page size below divides by it.
    const int lineHeight = std::max(1, LineHeightForScreen);
    // 64-bit products: a view of millions of lines stays within the 32-bit positions.
    const auto total = [](int count, int unit) {
        return static_cast<int>(std::min<long long>(static_cast<long long>(count) * unit, kAllLines));
    };
    const int clientHeight = GetClientRect().Height();
    const plat::Size totalSize{total(NColumns, kColumnWidth), total(NLines, lineHeight)};
    // The page is a whole number of lines, so paging does not stop inside one: a client height of
    // 310 with lines of 16 gives 304.
    const plat::Size pageSize{kPageWidth, std::max(lineHeight, clientHeight / lineHeight * lineHeight)};
    const plat::Size lineSize{kLineWidth, lineHeight};
    SetScrollSizes(MapMode, totalSize, pageSize, lineSize);
    Invalidate(true);
}

int VKTTextScrollView::VKTGetLineHeight(const plat::DC* pDC) const {
    VKT_ROUTINE_INFO();
    // Screen and printer heights are kept apart so that printing does not disturb the layout on
    // the screen. A null DC counts as the screen.
    return pDC != nullptr && pDC->IsPrinting() ? LineHeightForPrinting : LineHeightForScreen;
}

void VKTTextScrollView::VKTSetLineHeight(const plat::DC* pDC, int LineHeight) {
    VKT_ROUTINE_INFO();
    if (pDC != nullptr && pDC->IsPrinting()) {
        VKTSetLineHeightForPrinting(LineHeight);
    } else {
        VKTSetLineHeightForScreen(LineHeight);
    }
}

void VKTTextScrollView::VKTSetLineHeightForPrinting(int LineHeight) {
    VKT_ROUTINE_INFO();
    LineHeightForPrinting = LineHeight;
}

void VKTTextScrollView::VKTSetLineHeightForScreen(int LineHeight) {
    VKT_ROUTINE_INFO();
    LineHeightForScreen = LineHeight;
}

int VKTTextScrollView::VKTMeasureLineHeight(plat::DC& dc, plat::Font* font) {
    VKT_ROUTINE_INFO_STATIC();
    // The fallback is 1 rather than 0, because line heights are used as divisors.
    if (font == nullptr || !font->IsCreated()) {
        return 1;
    }
    plat::Font* old = dc.SelectObject(font);
    plat::TEXTMETRIC tm{};
    const bool measured = dc.GetTextMetrics(&tm);
    // The caller's font goes back before either result is returned, so the DC leaves as it came.
    dc.SelectObject(old);
    return measured ? std::max(1, tm.tmHeight + tm.tmExternalLeading) : 1;
}

// ---- Drawing

void VKTTextScrollView::OnDraw(plat::DC* pDC) {
    VKT_ROUTINE_INFO();
    if (pDC == nullptr) {
        return;
    }
    plat::Font* font = pDC->IsPrinting() ? VKTGetpCFontForViewPrint() : VKTGetpCFontForView();
    plat::Font* old = nullptr;
    // Without a created font, old stays null, the stored line height is kept and nothing is
    // restored at the end.
    if (font != nullptr && font->IsCreated()) {
        old = pDC->SelectObject(font);
        plat::TEXTMETRIC tm{};
        if (pDC->GetTextMetrics(&tm)) {
            // Measured on the DC in use, so the line positions fit the font just selected. This
            // has to precede VKTPreDrawLines, which reads the height.
            VKTSetLineHeight(pDC, std::max(1, tm.tmHeight + tm.tmExternalLeading));
        }
    }
    int top = 0;
    int bottom = 0;
    int y = 0;
    VKTPreDrawLines(pDC, &top, &bottom, &y);
    VKTDrawView(pDC, top, bottom, y);
    if (old != nullptr) {
        pDC->SelectObject(old);
    }
}

void VKTTextScrollView::VKTPreDrawLines(const plat::DC* pDC, int* pTopLineN, int* pBottomLineN,
                                        int* pYForTopLineN) const {
    VKT_ROUTINE_INFO();
    const int lineHeight = std::max(1, VKTGetLineHeight(pDC));
    if (pDC != nullptr && pDC->IsPrinting()) {
        const int page = pPrintInfo != nullptr ? static_cast<int>(pPrintInfo->nCurPage) : 1;
        const int perPage = std::max(1, NLinesPerPage);
        const long long top = static_cast<long long>(page - 1) * perPage;
        const long long bottom = std::min<long long>(top + perPage - 1, static_cast<long long>(NLines) - 1);
        *pTopLineN = static_cast<int>(std::min<long long>(top, kAllLines));
        *pBottomLineN = static_cast<int>(bottom);
        *pYForTopLineN = 0;
        return;
    }
    const int scrollY = GetDeviceScrollPosition().y;
    const int clientHeight = GetClientRect().Height();
    *pTopLineN = scrollY / lineHeight;
    *pBottomLineN = static_cast<int>((static_cast<long long>(scrollY) + clientHeight) / lineHeight);
    *pYForTopLineN = *pTopLineN * lineHeight;
}

void VKTTextScrollView::VKTDrawLines(plat::DC* pDC, int TopLineN, int BottomLineN, int YForTopLineN) {
    VKT_ROUTINE_INFO();
    int y = YForTopLineN;
    // The callback advances y through this pointer. Both objects are locals, so the pass over the
    // lines must be complete when VKTProcessLines returns.
    VKTDrawLinesInfo info{pDC, &y};
    VKTProcessLines(&VKTTextScrollView::Derived_VKTDrawOneLineActionRoutine, &info, TopLineN, BottomLineN);
}

void VKTTextScrollView::VKTDrawLine(int y, const plat::String& vCString, plat::DC* pDC, int x) {
    VKT_ROUTINE_INFO();
    if (!pDC->TextOut(x, y, vCString) && pDC->IsPrinting()) {
        // The printer stopped taking output: the job ends after this page and reports it. On the
        // screen a text that reaches nothing (a window not shown now) is no failure.
        PrintOutputFailed = true;
    }
    // The left offset counts in columns as well, so a margin adds to the scroll width.
    const long long columns =
        (static_cast<long long>(x) + 7) / kColumnWidth + static_cast<long long>(vCString.size());
    // The limit keeps the column count times kColumnWidth within an int.
    VKTSetNColumns(static_cast<int>(std::min<long long>(columns, kAllLines / kColumnWidth)));
}

// ---- The virtual operations' base behaviour

int VKTTextScrollView::Derived_VKTDrawLinesGetMarginWidth(plat::DC*) {
    VKT_ROUTINE_INFO();
    return 0;
}

bool VKTTextScrollView::Derived_VKTIsLineSelected(int) {
    VKT_ROUTINE_INFO();
    return false;
}

bool VKTTextScrollView::Derived_VKTIsLineGreyed(int) {
    VKT_ROUTINE_INFO();
    return false;
}

void VKTTextScrollView::Derived_VKTDrawOneLineActionRoutine(const plat::String& vCString, int LineN,
                                                            void* pData) {
    VKT_ROUTINE_INFO();
    auto* info = static_cast<VKTDrawLinesInfo*>(pData);
    // The index is 0 for a plain line, 1 for greyed, 2 for selected and 3 for both, and the two
    // colour tables must keep this order.
    const int index = (VKTIsLineGreyed(LineN) ? 1 : 0) + (VKTIsLineSelected(LineN) ? 2 : 0);
    info->pDC->SetTextColor(kTextColours[index]);
    info->pDC->SetBkColor(kBackgroundColours[index]);
    // Draws at the current y first; the step that follows uses the height for the same DC, so
    // printed lines advance by the printer's height.
    VKTDrawLine(*info->pY, vCString, info->pDC, VKTDrawLinesGetMarginWidth(info->pDC));
    *info->pY += VKTGetLineHeight(info->pDC);
}

void VKTTextScrollView::Derived_VKTProcessLines(ActionRoutine, void*, int, int) {
    VKT_ROUTINE_INFO();
    // A view that leaves this to the base fails the check, as there are no lines to hand out here.
    vktcheck(0);
}

void VKTTextScrollView::Derived_VKTDrawView(plat::DC*, int, int, int) {
    VKT_ROUTINE_INFO();
    // Drawing a range is likewise left to the derived view, which can pass it on to VKTDrawLines.
    vktcheck(0);
}

plat::Font* VKTTextScrollView::Derived_VKTGetpCFontForView() {
    VKT_ROUTINE_INFO();
    return &ScreenFont;
}

plat::Font* VKTTextScrollView::Derived_VKTGetpCFontForViewPrint() {
    VKT_ROUTINE_INFO();
    return &PrinterFont;
}

// ---- Messages

void VKTTextScrollView::OnSize(plat::UINT nType, int cx, int cy) {
    VKT_ROUTINE_INFO();
    plat::ScrollView::OnSize(nType, cx, cy);
    // The vertical page depends on the client height, so it is recomputed after the base has
    // handled the new size.
    VKTSetPageSizeForScroll();
}

void VKTTextScrollView::OnKeyDown(plat::UINT nChar, plat::UINT nRepCnt, plat::UINT nFlags) {
    VKT_ROUTINE_INFO();
    // Page Up/Down, End, Home and the arrows, through the scroll view's handlers; others nothing.
    for (plat::UINT i = 0; i < nRepCnt; ++i) {
        ScrollForKey(nChar);
    }
    // The plain view's key handling: the scroll view's own would scroll a second time.
    plat::View::OnKeyDown(nChar, nRepCnt, nFlags);
}

bool VKTTextScrollView::OnScroll(plat::UINT nScrollCode, plat::UINT nPos, bool bDoScroll) {
    VKT_ROUTINE_INFO();
    // Both directions share one value: the low byte holds the horizontal code and the next byte
    // the vertical one.
    const plat::UINT hCode = nScrollCode & 0xFF;
    const plat::UINT vCode = (nScrollCode >> 8) & 0xFF;
    if (hCode == plat::SB_THUMBTRACK || vCode == plat::SB_THUMBTRACK) {
        plat::SCROLLINFO info;
        if (GetScrollInfo(hCode == plat::SB_THUMBTRACK ? plat::SB_HORZ : plat::SB_VERT, &info,
                          plat::SIF_ALL)) {
            // A scroll message carries only 16 bits of position, so dragging past 65535 needs the
            // 32-bit track position from the bar. If the query fails, the position passed in
            // stands.
            nPos = static_cast<plat::UINT>(info.nTrackPos);
        }
    }
    return plat::ScrollView::OnScroll(nScrollCode, nPos, bDoScroll);
}

void VKTTextScrollView::OnEditCopy() {
    VKT_ROUTINE_INFO();
    VKTCopySelectionToClipboard();
}

// ---- Printing

plat::PrintJobReport VKTTextScrollView::VKTPrint(const plat::PrintJobOptions& options) {
    VKT_ROUTINE_INFO();
    // A failure left over from an earlier job would make OnPrepareDC stop this one.
    PrintOutputFailed = false;
    const plat::PrintJobReport report = plat::RunPrintJob(*this, options);
    // The print information belongs to the job that just ended, so the pointer must not survive
    // it.
    pPrintInfo = nullptr;
    // A job can report Printed although a TextOut failed on the way, so the flag turns that into a
    // failure too. Other results are returned without a warning.
    if (report.result == plat::PrintResult::Failed ||
        (report.result == plat::PrintResult::Printed && PrintOutputFailed)) {
        VKT_Warning("The text could not be printed: the printer did not start, or it stopped taking output "
                    "after %i of %i pages.",
                    report.pagesPrinted, NPages);
        // The preview does not clear this flag itself, so it is cleared once the failure has been
        // reported.
        PrintOutputFailed = false;
        return plat::PrintJobReport{plat::PrintResult::Failed, report.pagesPrinted};
    }
    return report;
}

void VKTTextScrollView::OnFilePrintPreview() {
    VKT_ROUTINE_INFO();
    plat::RunPrintPreviewDialog(*this, GetWidget());
    pPrintInfo = nullptr;
}

void VKTTextScrollView::Derived_VKTCreatePrinterFont(plat::DC& printerDC) {
    VKT_ROUTINE_INFO();
    // Both preparation and the start of printing call this; the second call finds the font already
    // made.
    if (!PrinterFont.IsCreated()) {
        // Scaled by the printer's vertical resolution: 10 points at 600 dots per inch are about 83
        // pixels.
        PrinterFont.CreatePointFont(kPointSizeTenths, kFaceName, printerDC.GetDeviceCaps(plat::LOGPIXELSY));
    }
}

bool VKTTextScrollView::OnPreparePrinting(plat::PrintInfo& info) {
    VKT_ROUTINE_INFO();
    // As a preview, the preparation gets the printer without asking, so the page count is known
    // before the print dialog shows it.
    const bool preview = info.bPreview;
    info.bPreview = true;
    if (plat::DoPreparePrinting(info) && info.GetPrinterDC() != nullptr) {
        plat::DC& dc = *info.GetPrinterDC();
        Derived_VKTCreatePrinterFont(dc);
        VKTSetLineHeightForPrinting(VKTMeasureLineHeight(dc, VKTGetpCFontForViewPrint()));
        // A printable height of 6600 with lines of 110 gives 60 lines per page. The page count
        // below rounds up, so 130 lines take (130 + 59) / 60 = 3 pages.
        NLinesPerPage = std::max(1, dc.GetDeviceCaps(plat::VERTRES) / std::max(1, LineHeightForPrinting));
        // A view without lines prints one empty page.
        NPages = std::max(
            1, static_cast<int>((static_cast<long long>(NLines) + NLinesPerPage - 1) / NLinesPerPage));
        // Stays below kUnknownMaxPage, so a real count cannot be mistaken for that marker.
        info.SetMaxPage(static_cast<plat::UINT>(std::min<int>(NPages, plat::PrintInfo::kUnknownMaxPage - 1)));
    }
    // The caller's own mode is back before the second preparation, which now runs with the page
    // count already set.
    info.bPreview = preview;
    return plat::DoPreparePrinting(info);
}

void VKTTextScrollView::OnBeginPrinting(plat::DC& dc, plat::PrintInfo& info) {
    VKT_ROUTINE_INFO();
    // Covers a preparation that had no printer DC and therefore made no font.
    Derived_VKTCreatePrinterFont(dc);
    plat::PrintClient::OnBeginPrinting(dc, info);
}

void VKTTextScrollView::OnPrepareDC(plat::DC& dc, plat::PrintInfo* info) {
    VKT_ROUTINE_INFO();
    plat::PrintClient::OnPrepareDC(dc, info);
    // Comes after the base call so that the base cannot overwrite the decision. Without print
    // information this is no print job and there is nothing to stop.
    if (info != nullptr && PrintOutputFailed) {
        info->bContinuePrinting = false;
    }
}

void VKTTextScrollView::OnPrint(plat::DC& dc, plat::PrintInfo& info) {
    VKT_ROUTINE_INFO();
    // OnDraw receives only a DC, so the current page reaches VKTPreDrawLines through this member.
    pPrintInfo = &info;
    OnDraw(&dc);
}

void VKTTextScrollView::OnEndPrinting(plat::DC& dc, plat::PrintInfo& info) {
    VKT_ROUTINE_INFO();
    plat::PrintClient::OnEndPrinting(dc, info);
    pPrintInfo = nullptr;
}

// ---- Clipboard

void VKTTextScrollView::VKTCopySelectionToClipboard() {
    VKT_ROUTINE_INFO();
    const plat::WaitCursor wait;
    plat::String text = VKTGetAllLinesText();
    // CF_TEXT data ends with a null character, and the size passed on includes it.
    text += '\0';
    VKTWriteToClipboard(text.data(), static_cast<int>(text.size()), plat::CF_TEXT);
}

plat::String VKTTextScrollView::VKTGetAllLinesText() {
    VKT_ROUTINE_INFO();
    VKTVArray<plat::String*> list;
    // Declared after the list, so it is destroyed first, while the list still exists.
    const StringListOwner owner(list);
    // One empty string per line is laid out beforehand, so the callback can store by line number
    // in whatever order lines arrive, and a line that is not delivered stays blank.
    for (int i = 0; i < NLines; ++i) {
        *list.AppendNew() = new plat::String;
    }
    VKTProcessLines(&VKTTextScrollView::VKTCopySelectionActionRoutine, &list, 0, kAllLines);
    plat::String text;
    for (int i = 0; i < list.GetNUsed(); ++i) {
        text += **list.GetAt(i);
        text += '\n';
    }
    return text;
}

void VKTTextScrollView::VKTCopySelectionActionRoutine(const plat::String& vCString, int LineN, void* pData) {
    VKT_ROUTINE_INFO();
    auto* list = static_cast<VKTVArray<plat::String*>*>(pData);
    // A view that hands out more lines than it said it has: the list holds only those it said.
    if (LineN < 0 || LineN >= list->GetNUsed()) {
        return;
    }
    **list->GetAt(LineN) = vCString;
}

void VKTTextScrollView::VKTWriteToClipboard(const char* Buffer, int NBytes, plat::UINT format) {
    VKT_ROUTINE_INFO();
    vktcheck(NBytes >= 0);
    // Another program may hold the clipboard open; the copy is then dropped and the clipboard
    // keeps its contents.
    if (!plat::OpenClipboard()) {
        return;
    }
    // Removes the earlier contents in their other formats too, so they cannot be pasted beside the
    // new text.
    plat::EmptyClipboard();
    plat::SetClipboardData(format, Buffer, static_cast<std::size_t>(NBytes));
    plat::CloseClipboard();
}

// ---- Title

void VKTTextScrollView::VKT_SetViewTitle(const char* pViewTitle) {
    VKT_ROUTINE_INFO();
    // A null title becomes an empty one, which leaves the document's title alone in the caption.
    ViewTitle = pViewTitle != nullptr ? pViewTitle : "";
    VKT_UpdateViewWindowText();
}

void VKTTextScrollView::VKT_UpdateViewWindowText() {
    VKT_ROUTINE_INFO();
    plat::FrameWnd* frame = GetParentFrame();
    plat::Document* doc = GetDocument();
    // The title is already stored at this point, so a later call can show it once there is a frame
    // and a document.
    if (frame == nullptr || doc == nullptr) {
        return;
    }
    // Built afresh from the document's title, so repeated updates do not pile up suffixes: "Song"
    // with the view title "Log" becomes "Song -- Log".
    plat::String text = doc->GetTitle();
    if (!ViewTitle.empty()) {
        text += " -- ";
        text += ViewTitle;
    }
    frame->SetWindowText(text);
}
