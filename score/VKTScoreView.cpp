// The page score view: construction, set-up, the merged lists, painting, paging and titles.
#include "score/VKTScoreView.h"

#include "document/VKTVeltrinoDoc.h"
#include "document/VKT_UpdateHints.h"
#include "document/VKT_ViewKinds.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKTStatus.h"
#include "platform/drawing/Cursors.h"
#include "platform/drawing/DC.h"
#include "platform/framework/Application.h"
#include "platform/framework/Frame.h"
#include "score/VKTFontInfo.h"
#include "score/VKTScoreMetrics.h"
#include "score/VKTStaffInfo.h"
#include "score/VKTscorepntForScoreView.h"

#include <algorithm>
#include <climits>

namespace {

// A debug heap's fill of freed memory: never a bar number.
constexpr int kDebugFill = static_cast<int>(0xFDFDFDFDu);

} // namespace

VKTScoreView::VKTScoreView() : vVKTScoreView_MessageRouter(this), vVKT_MouseFSM(this) {
    VKT_ROUTINE_INFO();
    static const bool kindListed = [] {
        VKT_ViewKindList::VKT_AddViewKind(VKT_VIEWTYPE_ScoreView, &VKT_IsViewKindOf<VKTScoreView>);
        return true;
    }();
    (void)kindListed;
    VKTCursorPen.CreatePen(plat::PS_SOLID, 2, plat::RGB(64, 64, 64));
    // The horizontal bar turns pages by bars.
    EnableScrollBarStyle(plat::SB_HORZ);
    VKTMapCommands();
    VKTMapPointingCommands();
}

VKTScoreView::~VKTScoreView() {
    VKT_ROUTINE_INFO();
    VKT_Shutdown();
}

void VKTScoreView::VKT_Shutdown() {
    VKT_ROUTINE_INFO();
    VKTpStaffYs.reset();
    VKTVArray_trackN_NoteOrRest_mark_info_ptr.RemoveAll();
    VKTVArray_key_signature.RemoveAll();
    VKTVArray_FirstBarNOnPrinterPage.RemoveAll();
    VKTZapVKTNotePositionsForLines();
    VKTpDocTrackN2ScoreViewTrackNs.reset();
    VKTpScoreViewTrackN2DocTrackNs.reset();
}

void VKTScoreView::VKTMoreInitInVKTScoreView(VKTVeltrinoDoc* pDoc, int NDocTracks,
                                             const int* pDocTrackN2ScoreViewTrackNs, int NScoreViewTracks,
                                             const int* pScoreViewTrackN2DocTrackNs, int PlayBarN,
                                             const VKT_PlayPositionInfo* pPlayPosition, bool FullScore,
                                             bool ForManualBeats, bool Scrolling) {
    VKT_ROUTINE_INFO();
    vktcheck(pDoc != nullptr && NDocTracks >= 0 && NScoreViewTracks >= 1);
    vktcheck(pDocTrackN2ScoreViewTrackNs != nullptr && pScoreViewTrackN2DocTrackNs != nullptr);
    // 1. The document, the counts (a short score has one staff) and the kinds of score are stored.
    VKTpVeltrinoDoc = pDoc;
    VKTNDocTracks = NDocTracks;
    VKTNScoreViewTracks = NScoreViewTracks;
    VKTNScoreViewStaves = FullScore ? NScoreViewTracks : 1;
    VKTFullScore = FullScore;
    VKTForManualBeats = ForManualBeats;
    VKTScrolling = Scrolling;
    // 2. The view owns copies of both track maps; the caller keeps its own.
    VKTpDocTrackN2ScoreViewTrackNs =
        std::make_unique<int[]>(static_cast<std::size_t>(std::max(1, NDocTracks)));
    std::copy(pDocTrackN2ScoreViewTrackNs, pDocTrackN2ScoreViewTrackNs + NDocTracks,
              VKTpDocTrackN2ScoreViewTrackNs.get());
    VKTpScoreViewTrackN2DocTrackNs = std::make_unique<int[]>(static_cast<std::size_t>(NScoreViewTracks));
    std::copy(pScoreViewTrackN2DocTrackNs, pScoreViewTrackN2DocTrackNs + NScoreViewTracks,
              VKTpScoreViewTrackN2DocTrackNs.get());
    // 3. The view follows the document's play positions, and Follow score is applied as it stands.
    VKTpPlayPositionCounter = pDoc->VKTGetPlayPositionCounter();
    VKTSynchroniseScoreApplied = VKTSynchroniseScore;
    // 4. The first bar on the screen, within the piece.
    const int FirstBarN = VKTClampBarN(VKTSynchroniseScore ? PlayBarN : 1);
    VKTFirstBarNNotShown = FirstBarN;
    vktcheck(FirstBarN >= 1);
    VKTStartingBarNForScreen = FirstBarN;
    if (pPlayPosition != nullptr) {
        VKTPlayPositionBarN = pPlayPosition->BarN;
        VKTPlayPositionDtFromStart = pPlayPosition->dtFromStart;
    }
    // 5. Each shown track's marks are built, once per track and document; the two maps agree.
    for (int t = 0; t < NScoreViewTracks; ++t) {
        const int DocTrackN = VKTpScoreViewTrackN2DocTrackNs[t];
        vktcheck(DocTrackN >= 0 && DocTrackN < NDocTracks);
        vktcheck(VKTpDocTrackN2ScoreViewTrackNs[DocTrackN] == t);
        pDoc->VKTGetAarrange_track_info(DocTrackN)->AnalyseForScoreViewOrAnalysedTrackView(DocTrackN, pDoc);
    }
    // 6. The merged mark list and the key signatures, each built once for the view's life, from
    // the analysis counted here.
    VKTMarksAnalysisN = pDoc->VKTGetNAnalyses();
    vktcheck(!processed_by_build_sorted_Gmark_array);
    {
        plat::WaitCursor wait;
        for (int t = 0; t < NScoreViewTracks; ++t) {
            VKT_SetStatusText("Processing track: %s",
                              pDoc->GetDocTrackName(VKTpScoreViewTrackN2DocTrackNs[t]));
        }
        build_sorted_Gmark_array(pDoc, NScoreViewTracks, VKTpScoreViewTrackN2DocTrackNs.get());
        VKT_SetStatusText("%s", "");
    }
    processed_by_build_sorted_Gmark_array = true;
    vktcheck(!processed_by_build_sorted_key_signature_array);
    build_sorted_key_signature_array(pDoc, NScoreViewTracks, VKTpScoreViewTrackN2DocTrackNs.get());
    processed_by_build_sorted_key_signature_array = true;
    // 7. A scrolling view has its staff offsets and asks for its idle-time layout.
    if (VKTScrolling) {
        VKTCalculateStaffYs();
        VKTTellDocToStartProcessing();
    }
    // 8. Only now may the view paint; its caption names the score's tracks.
    VKTInitialised = true;
    VKTSetWindowTitle();
}

void VKTScoreView::VKTTellDocToStartProcessing() {
    VKT_ROUTINE_INFO();
}

void VKTScoreView::VKTRebuildMarkLists() {
    VKT_ROUTINE_INFO();
    if (!VKTInitialised || VKTpVeltrinoDoc == nullptr) {
        return;
    }
    // The old lists point into the analysis that was just replaced: nothing may read them now.
    VKTHidePlayCursor();
    VKTVArray_trackN_NoteOrRest_mark_info_ptr.RemoveAll();
    VKTVArray_key_signature.RemoveAll();
    VKTZapVKTNotePositionsForLines();
    if (VKTpVeltrinoDoc->VKTGetNDocTracks__int16() != VKTNDocTracks) {
        // The tracks were added or lost: the view's maps no longer fit. The document closes such
        // a view; until then it shows nothing.
        VKTInitialised = false;
        Invalidate(true);
        return;
    }
    VKTMarksAnalysisN = VKTpVeltrinoDoc->VKTGetNAnalyses();
    for (int t = 0; t < VKTNScoreViewTracks; ++t) {
        const int DocTrackN = VKTpScoreViewTrackN2DocTrackNs[t];
        VKTpVeltrinoDoc->VKTGetAarrange_track_info(DocTrackN)->AnalyseForScoreViewOrAnalysedTrackView(
            DocTrackN, VKTpVeltrinoDoc);
    }
    build_sorted_Gmark_array(VKTpVeltrinoDoc, VKTNScoreViewTracks, VKTpScoreViewTrackN2DocTrackNs.get());
    build_sorted_key_signature_array(VKTpVeltrinoDoc, VKTNScoreViewTracks,
                                     VKTpScoreViewTrackN2DocTrackNs.get());
    VKTVArray_FirstBarNOnPrinterPage.RemoveAll();
    VKTMaxPrinterPageN = 65535;
    VKTStartingBarTooBig = false;
    VKTStartingBarNForScreen = VKTClampBarN(VKTStartingBarNForScreen);
    if (VKTScrolling) {
        VKTCalculateStaffYs();
    }
    Invalidate(true);
}

bool VKTScoreView::VKTMarksAreCurrent() const {
    VKT_ROUTINE_INFO();
    return VKTInitialised && VKTpVeltrinoDoc != nullptr &&
           VKTpVeltrinoDoc->VKTGetNAnalyses() == VKTMarksAnalysisN;
}

void VKTScoreView::OnUpdate(plat::View* sender, plat::LPARAM hint, plat::Object* hintObject) {
    VKT_ROUTINE_INFO();
    if (hint == VKT_HINT_MarksRemade) {
        VKTRebuildMarkLists();
        return;
    }
    plat::ScrollBarView::OnUpdate(sender, hint, hintObject);
}

int VKTScoreView::VKTClampBarN(int BarN) const {
    VKT_ROUTINE_INFO();
    const int bars = VKTpVeltrinoDoc != nullptr ? VKTpVeltrinoDoc->GetVKTDocLengthInBars() : 1;
    return std::clamp(BarN, 1, std::max(1, bars));
}

int VKTScoreView::VKTGetScoreViewTrackN2DocTrackN(int ScoreViewTrackN) const {
    VKT_ROUTINE_INFO();
    vktcheck(ScoreViewTrackN >= 0 && ScoreViewTrackN < VKTNScoreViewTracks);
    return VKTpScoreViewTrackN2DocTrackNs[ScoreViewTrackN];
}

// ---- Staff offsets of a scrolling view

void VKTScoreView::VKTCalculateStaffYs() {
    VKT_ROUTINE_INFO();
    vktcheck(VKTFullScore);
    VKTFontInfo::VKTUsingScreenMusicFont();
    VKTpStaffYs = std::make_unique<int[]>(static_cast<std::size_t>(VKTNScoreViewStaves));
    int y = VKT_stave_gap;
    for (int s = 0; s < VKTNScoreViewStaves; ++s) {
        VKTStaffYExtent e{};
        VKTCalculateStaffYExtent(
            &e, VKTpVeltrinoDoc->VKTGetAarrange_track_info(VKTpScoreViewTrackN2DocTrackNs[s]));
        VKTpStaffYs[s] = y - e.top_y;
        y += e.bottom_y - e.top_y;
        VKTStaffsBottomY = y;
        y += VKT_stave_gap;
    }
    VKTFontInfo::VKTDoneUsingMusicFont();
}

void VKTScoreView::VKTCalculateStaffYExtent(VKTStaffYExtent* pExtent,
                                            const VKT_arrange_track_info* pInfo) const {
    VKT_ROUTINE_INFO();
    const VKTStaffInfo* staff = VKT_GetStaffTypeInfo(pInfo->StaffType);
    vktcheck(staff != nullptr);
    int top = staff->TopLineHalflineN;
    int bottom = staff->BottomLineHalflineN;
    int TopPitchN = INT_MIN;
    int BottomPitchN = INT_MAX;
    pInfo->GetTopAndBottomPitchNs(&TopPitchN, &BottomPitchN);
    // A track without note marks (drums only) has no range: its staff's own lines are the extent.
    if (TopPitchN != INT_MIN && BottomPitchN != INT_MAX) {
        top = std::min(top, 75 - TopPitchN * 74 / 127);
        bottom = std::max(bottom, 75 - BottomPitchN * 74 / 127);
    }
    pExtent->top_y = ((top - 1) * SCOREMETRICS_LD) / 2;
    pExtent->bottom_y = ((bottom + 1) * SCOREMETRICS_LD + 2 * SCOREMETRICS_LT) / 2;
}

// ---- Painting

void VKTScoreView::OnDraw(plat::DC* pDC) {
    VKT_ROUTINE_INFO();
    if (pDC == nullptr) {
        return;
    }
    // 1. A frozen view shows only that changes are being applied; so does one after a fresh
    // analysis that it has not been rebuilt from yet (a close posted by an edit may still be on
    // its way): its lists point into freed marks.
    if (VKTFrozen || (VKTInitialised && !VKTMarksAreCurrent() && !VKTScrolling)) {
        pDC->TextOut(0, 0, "Applying changes");
        return;
    }
    // 2. Nothing paints before the set-up, behind a maximised sibling, minimised, or twice at once.
    if (!VKTInitialised || VKTpVeltrinoDoc == nullptr || VKTDrawing) {
        return;
    }
    VKTDrawing = true;
    bool draw = true;
    if (!pDC->IsPrinting()) {
        plat::Application* app = plat::GetApp();
        auto* mdi = app != nullptr ? dynamic_cast<plat::MDIFrameWnd*>(app->GetMainWnd()) : nullptr;
        if (mdi != nullptr) {
            bool maximised = false;
            plat::MDIChildWnd* active = mdi->MDIGetActive(&maximised);
            // A view hidden behind a maximised sibling paints nothing.
            if (maximised && active != GetParentFrame()) {
                draw = false;
            }
        }
        if (GetParentFrame() != nullptr && GetParentFrame()->IsIconic()) {
            draw = false;
        }
    }
    if (draw) {
        VKTDrawScore(pDC);
    }
    VKTDrawing = false;
}

int VKTScoreView::VKTGetStartingBarN(const plat::DC* pDC) const {
    VKT_ROUTINE_INFO();
    return pDC->IsPrinting() ? VKTGetStartingBarNForPrinting() : VKTStartingBarNForScreen;
}

void VKTScoreView::VKTDrawScore(plat::DC* pDC) {
    VKT_ROUTINE_INFO();
    const bool printing = pDC->IsPrinting();
    // 1. The user sees that the score is being laid out.
    VKT_SetStatusText("%s", "Formatting score");
    // 2. On the screen the repaint removes the play cursor and tries the starting bar afresh.
    if (!printing) {
        VKTPlayCursor.shown = false;
        VKTStartingBarTooBig = false;
        // A later edit may have shortened the piece.
        VKTStartingBarNForScreen = VKTClampBarN(VKTStartingBarNForScreen);
    }
    // 3. The page is the printer's printable area, or the client area on the screen.
    int height = 0;
    int width = 0;
    if (printing) {
        height = pDC->GetDeviceCaps(plat::VERTRES);
        width = pDC->GetDeviceCaps(plat::HORZRES);
    } else {
        const plat::Rect r = GetClientRect();
        height = r.Height();
        width = r.Width();
    }
    // 4. A scrolling view paints through here only when printing.
    vktcheck(!VKTScrolling || printing);
    // 5. The page is laid out and painted from its starting bar.
    {
        VKTscorepntForScoreView painter;
        painter.VKTDoIt(this, pDC, VKTGetStartingBarN(pDC), VKTpVeltrinoDoc, height, width, VKTNDocTracks,
                        VKTpDocTrackN2ScoreViewTrackNs.get(), VKTNScoreViewStaves, VKTNScoreViewTracks,
                        VKTpScoreViewTrackN2DocTrackNs.get(), VKTFullScore, printing,
                        VKTScrolling && !printing, VKTShowFont, VKTShowGaps, VKTShowMarkPositions,
                        VKTShowScale, VKTDiagnosticVariableGaps);
    }
    // 6. The scroll bar shows the bars on the screen; a starting bar that did not fit is not tried again.
    if (!printing) {
        VKTAdjustScrollBar();
        if (VKTStartingBarNForScreen == VKTFirstBarNNotShown) {
            VKTStartingBarTooBig = true;
        }
    }
    // 7. The status text is cleared.
    VKT_SetStatusText("%s", "");
}

void VKTScoreView::VKTZapVKTNotePositionsForLines() {
    VKT_ROUTINE_INFO();
    VKTScoreViewPaintInfo::VKTZapVKTNotePositionsForLines();
    VKTPlayCursor.line = nullptr;
    VKTPlayCursor.shown = false;
}

void VKTScoreView::VKT_NoteSizeChanged_Dn() {
    VKT_ROUTINE_INFO();
    Invalidate(true);
}

void VKTScoreView::VKT_FreezeView_Dn(bool Flag) {
    VKT_ROUTINE_INFO();
    const bool WasFrozen = VKTFrozen;
    VKTFrozen = Flag;
    // Every change ends in a fresh analysis before the views thaw: whatever the change table asks
    // of this view, its lists must point into the new marks before it paints again.
    if (WasFrozen && !Flag) {
        VKTRebuildMarkLists();
    }
    Invalidate(true);
}

plat::LRESULT VKTScoreView::WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    if (message == VKT_REINITIALISE) {
        return 0;
    }
    return plat::ScrollBarView::WindowProc(message, wParam, lParam);
}

// ---- Pages

void VKTScoreView::OnInitialUpdate() {
    VKT_ROUTINE_INFO();
    plat::ScrollBarView::OnInitialUpdate();
    if (VKTpVeltrinoDoc != nullptr) {
        vVKTScoreView_MessageRouter.VKT_RegisterNow(VKTpVeltrinoDoc);
    }
    plat::SCROLLINFO info;
    info.fMask = plat::SIF_ALL;
    info.nMin = 1;
    info.nMax = 99;
    info.nPage = 20;
    info.nPos = 1;
    info.nTrackPos = 1;
    SetScrollInfo(plat::SB_HORZ, &info);
}

void VKTScoreView::VKTAdjustScrollBar() {
    VKT_ROUTINE_INFO();
    plat::SCROLLINFO info;
    info.fMask = plat::SIF_ALL | plat::SIF_DISABLENOSCROLL;
    info.nMin = 1;
    info.nMax = std::max(1, VKTpVeltrinoDoc->GetVKTDocLengthInBars());
    info.nPage = static_cast<plat::UINT>(std::max(0, VKTFirstBarNNotShown - VKTStartingBarNForScreen));
    info.nPos = VKTStartingBarNForScreen;
    info.nTrackPos = VKTStartingBarNForScreen;
    SetScrollInfo(plat::SB_HORZ, &info);
}

void VKTScoreView::VKTScrollToBar(int BarN) {
    VKT_ROUTINE_INFO();
    if (BarN == VKTStartingBarNForScreen && VKTStartingBarTooBig) {
        return;
    }
    BarN = VKTClampBarN(BarN);
    vktcheck(BarN >= 1 && BarN != kDebugFill);
    VKTStartingBarNForScreen = BarN;
    VKTFirstBarNNotShown = BarN;
    VKTHidePlayCursor();
    Invalidate(true);
}

void VKTScoreView::VKTShowBar(int BarN) {
    VKT_ROUTINE_INFO();
    if (BarN < VKTStartingBarNForScreen || BarN >= VKTFirstBarNNotShown) {
        VKTScrollToBar(BarN);
    }
}

void VKTScoreView::OnHScroll(plat::UINT nSBCode, plat::UINT nPos) {
    VKT_ROUTINE_INFO();
    const int cur = VKTStartingBarNForScreen;
    const int shown = std::max(1, VKTFirstBarNNotShown - cur);
    const int bars = VKTpVeltrinoDoc != nullptr ? VKTpVeltrinoDoc->GetVKTDocLengthInBars() : 1;
    const int pos = static_cast<int>(nPos);
    switch (nSBCode) {
    case plat::SB_LINELEFT:
        if (cur > 1) {
            VKTScrollToBar(cur - 1);
        }
        break;
    case plat::SB_LINERIGHT:
        if (cur < bars) {
            VKTScrollToBar(cur + 1);
        }
        break;
    case plat::SB_PAGELEFT: {
        const int to = std::max(1, cur - shown);
        if (to != cur) {
            VKTScrollToBar(to);
        }
        break;
    }
    case plat::SB_PAGERIGHT:
        if (cur < VKTFirstBarNNotShown && cur < bars) {
            VKTScrollToBar(std::min(VKTFirstBarNNotShown, bars));
        }
        break;
    case plat::SB_THUMBPOSITION:
        VKT_SetStatusText("%s", "");
        VKTTip.VKTHideTip();
        if (pos != cur) {
            SetScrollPos(plat::SB_HORZ, pos);
            VKTScrollToBar(pos);
        }
        break;
    case plat::SB_THUMBTRACK:
        VKT_SetStatusText("Scroll to bar %i", pos);
        VKTTip.VKTShowTip("Bar: 99999");
        VKTTip.VKTSetTipText("Bar: %i", pos);
        break;
    case plat::SB_LEFT:
        if (cur != 1) {
            VKTScrollToBar(1);
        }
        break;
    case plat::SB_RIGHT: {
        const int to = std::max(1, bars + 1 - shown);
        if (to != cur) {
            VKTScrollToBar(to);
        }
        break;
    }
    default:
        break;
    }
    plat::ScrollBarView::OnHScroll(nSBCode, nPos);
}

void VKTScoreView::OnKeyDown(plat::UINT nChar, plat::UINT nRepCnt, plat::UINT nFlags) {
    VKT_ROUTINE_INFO();
    const plat::UINT repeats = std::max<plat::UINT>(1, nRepCnt);
    for (plat::UINT i = 0; i < repeats; ++i) {
        switch (nChar) {
        case plat::VK_PRIOR:
            OnHScroll(plat::SB_PAGELEFT, 0);
            break;
        case plat::VK_NEXT:
            OnHScroll(plat::SB_PAGERIGHT, 0);
            break;
        case plat::VK_END:
            OnHScroll(plat::SB_RIGHT, 0);
            break;
        case plat::VK_HOME:
            OnHScroll(plat::SB_LEFT, 0);
            break;
        case plat::VK_LEFT:
        case plat::VK_UP:
            OnHScroll(plat::SB_LINELEFT, 0);
            break;
        case plat::VK_RIGHT:
            OnHScroll(plat::SB_LINERIGHT, 0);
            break;
        case plat::VK_DOWN:
            if (VKTFirstBarNOnSecondLine != 0 && VKTpVeltrinoDoc != nullptr &&
                VKTFirstBarNOnSecondLine <= VKTpVeltrinoDoc->GetVKTDocLengthInBars()) {
                VKTScrollToBar(VKTFirstBarNOnSecondLine);
            }
            break;
        default:
            break;
        }
    }
    plat::ScrollBarView::OnKeyDown(nChar, nRepCnt, nFlags);
}

// ---- Titles

plat::String VKTScoreView::VKTGetWindowTitle() const {
    VKT_ROUTINE_INFO();
    plat::String title = VKTFullScore ? "Full Score: " : "Short Score: ";
    for (int t = 0; t < VKTNScoreViewTracks; ++t) {
        title += VKTpVeltrinoDoc->GetDocTrackName(VKTpScoreViewTrackN2DocTrackNs[t]);
        title += "; ";
    }
    title.resize(title.size() - 2);
    title += ".";
    return title;
}

void VKTScoreView::VKTSetWindowTitle() {
    VKT_ROUTINE_INFO();
    VKT_SetViewTitle(VKTGetWindowTitle());
}

void VKTScoreView::VKT_SetViewTitle(const plat::String& Title) {
    VKT_ROUTINE_INFO();
    VKTViewTitle = Title;
    VKT_UpdateViewWindowText();
}

void VKTScoreView::VKT_UpdateViewWindowText() {
    VKT_ROUTINE_INFO();
    plat::FrameWnd* frame = GetParentFrame();
    plat::Document* doc = GetDocument();
    if (frame == nullptr || doc == nullptr) {
        return;
    }
    plat::String text = doc->GetTitle();
    if (!VKTViewTitle.empty()) {
        text += " -- ";
        text += VKTViewTitle;
    }
    frame->SetWindowText(text);
}
