// The score view's printing and preview: whole pages, each a painting from a starting bar, the
// first bar of page n + 1 being the bar at which page n stopped.
#include "score/VKTScoreView.h"

#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/drawing/DC.h"
#include "score/VKTMusicFont.h"

#include <algorithm>

namespace {

constexpr int kDebugFill = static_cast<int>(0xFDFDFDFDu);

} // namespace

plat::PrintJobReport VKTScoreView::VKTPrint(const plat::PrintJobOptions& options) {
    VKT_ROUTINE_INFO();
    return plat::RunPrintJob(*this, options);
}

bool VKTScoreView::OnPreparePrinting(plat::PrintInfo& info) {
    VKT_ROUTINE_INFO();
    VKTpCPrintInfo = &info;
    // As a preview the preparation takes the printer without asking: the fonts and the known page
    // count are ready before the dialog shows.
    const bool preview = info.bPreview;
    info.bPreview = true;
    if (plat::DoPreparePrinting(info) && info.GetPrinterDC() != nullptr) {
        VKT_make_scaled_music_printer_font(info.GetPrinterDC());
        if (VKTMaxPrinterPageN != 65535) {
            info.SetMaxPage(static_cast<plat::UINT>(VKTMaxPrinterPageN));
        }
    }
    info.bPreview = preview;
    return plat::DoPreparePrinting(info);
}

void VKTScoreView::OnBeginPrinting(plat::DC& dc, plat::PrintInfo& info) {
    VKT_ROUTINE_INFO();
    // The printer chosen in the dialog may differ from the default one the fonts were made for.
    VKT_make_scaled_music_printer_font(&dc);
    plat::PrintClient::OnBeginPrinting(dc, info);
}

void VKTScoreView::OnPrepareDC(plat::DC&, plat::PrintInfo* info) {
    VKT_ROUTINE_INFO();
    if (info != nullptr) {
        info->bContinuePrinting =
            !(VKTMaxPrinterPageN != 65535 && static_cast<int>(info->nCurPage) > VKTMaxPrinterPageN);
    }
}

void VKTScoreView::VKTLayOutPrinterPagesBefore(plat::DC* pDC, int PageN) {
    VKT_ROUTINE_INFO();
    const int bars = VKTpVeltrinoDoc->GetVKTDocLengthInBars();
    plat::PrintInfo* pInfo = VKTpCPrintInfoWhilePrinting;
    vktcheck(pInfo != nullptr);
    for (int page = 1; page < PageN; ++page) {
        if (page + 1 < VKTVArray_FirstBarNOnPrinterPage.GetNUsed() &&
            *VKTVArray_FirstBarNOnPrinterPage.GetAt(page + 1) != 0) {
            continue;
        }
        VKTSetStartingBarNForPrinting(VKTGetFirstBarNOnPrinterPageN(page));
        // Laid out on the printer with nothing reaching the paper.
        // The page's own number: the title on page 1 takes room.
        const plat::UINT CurPage = pInfo->nCurPage;
        pInfo->nCurPage = static_cast<plat::UINT>(page);
        const int saved = pDC->SaveDC();
        pDC->IntersectClipRect(0, 0, 0, 0);
        OnDraw(pDC);
        pDC->RestoreDC(saved);
        pInfo->nCurPage = CurPage;
        // A page that shows no bar still moves on, so that the count ends.
        const int next = std::max(VKTFirstBarNNotShown, VKTGetStartingBarNForPrinting() + 1);
        VKTSetFirstBarNOnPrinterPageN(next, page + 1);
        if (next >= bars + 1) {
            VKTMaxPrinterPageN = page;
            pInfo->SetMaxPage(static_cast<plat::UINT>(page));
            return;
        }
    }
}

void VKTScoreView::OnPrint(plat::DC& dc, plat::PrintInfo& info) {
    VKT_ROUTINE_INFO();
    const int PageN = static_cast<int>(info.nCurPage);
    VKTpCPrintInfoWhilePrinting = &info;
    if (PageN > 1 && (PageN >= VKTVArray_FirstBarNOnPrinterPage.GetNUsed() ||
                      *VKTVArray_FirstBarNOnPrinterPage.GetAt(PageN) == 0)) {
        // A range that starts after pages not laid out yet: lay them out first.
        VKTLayOutPrinterPagesBefore(&dc, PageN);
        if (VKTMaxPrinterPageN != 65535 && PageN > VKTMaxPrinterPageN) {
            VKTpCPrintInfoWhilePrinting = nullptr;
            return;
        }
    }
    VKTSetStartingBarNForPrinting(VKTGetFirstBarNOnPrinterPageN(PageN));
    OnDraw(&dc);
    VKTpCPrintInfoWhilePrinting = nullptr;
    VKTSetFirstBarNOnPrinterPageN(std::max(VKTFirstBarNNotShown, VKTGetStartingBarNForPrinting() + 1),
                                  PageN + 1);
    if (VKTFirstBarNNotShown >= VKTpVeltrinoDoc->GetVKTDocLengthInBars() + 1) {
        VKTMaxPrinterPageN = PageN;
        info.SetMaxPage(static_cast<plat::UINT>(PageN));
    }
}

void VKTScoreView::OnEndPrinting(plat::DC& dc, plat::PrintInfo& info) {
    VKT_ROUTINE_INFO();
    VKTpCPrintInfo = nullptr;
    VKT_delete_scaled_music_printer_fonts();
    plat::PrintClient::OnEndPrinting(dc, info);
}

int VKTScoreView::VKTGetFirstBarNOnPrinterPageN(int PageN) const {
    VKT_ROUTINE_INFO();
    if (PageN == 1) {
        return 1;
    }
    vktcheck(PageN > 1 && PageN < VKTVArray_FirstBarNOnPrinterPage.GetNUsed());
    const int BarN = *VKTVArray_FirstBarNOnPrinterPage.GetAt(PageN);
    vktcheck(BarN != 0);
    return BarN;
}

void VKTScoreView::VKTSetFirstBarNOnPrinterPageN(int FirstBarN, int PageN) {
    VKT_ROUTINE_INFO();
    vktcheck(PageN >= 0);
    while (VKTVArray_FirstBarNOnPrinterPage.GetNUsed() <= PageN) {
        *VKTVArray_FirstBarNOnPrinterPage.AppendNew() = 0;
    }
    *VKTVArray_FirstBarNOnPrinterPage.GetAt(PageN) = FirstBarN;
}

int VKTScoreView::VKTGetStartingBarNForPrinting() const {
    VKT_ROUTINE_INFO();
    vktcheck(VKTStartingBarNForPrinting >= 1 && VKTStartingBarNForPrinting != kDebugFill);
    return VKTStartingBarNForPrinting;
}

void VKTScoreView::VKTSetStartingBarNForPrinting(int BarN) {
    VKT_ROUTINE_INFO();
    vktcheck(BarN >= 1 && BarN != kDebugFill);
    VKTStartingBarNForPrinting = BarN;
}
