// The scrolling score view: set-up, the idle-time layout's calls, the scroll bar's range.
#include "score/VKTScoreViewScrolling.h"

#include "document/VKTVeltrinoDoc.h"
#include "document/VKT_ViewKinds.h"
#include "document/VKT_arrange_track_info.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/drawing/DC.h"
#include "score/VKTFontInfo.h"
#include "score/VKTInfoOnTracksRequiringProcessingForScrollingScoreView.h"
#include "score/VKTMusicFont.h"
#include "score/VKTMusicSymbols.h"
#include "score/VKTScoreMetrics.h"
#include "score/VKTStaffInfo.h"
#include "score/VKTTrackProcessingForScrollingScoreView.h"
#include "score/VKT_CMemDC.h"
#include "score/VKTscorepntForScoreView.h"
#include "score/VKTscorepntForTrackProcessingForScrollingScoreView.h"

#include <algorithm>
#include <cstdlib>

namespace {

using Record = VKTInfoOnTracksRequiringProcessingForScrollingScoreView;

// An offset no bar has written yet.
constexpr int kOffsetNotWritten = -1;
// Pixels kept clear above the bar numbers' ink at the window's top.
constexpr int kBarNumberMargin = 2;

} // namespace

// The position list made here serves the view for its whole life: the layout fills it,
// VKTStartAgain empties it, and following play and pointing read it. The router is just given the
// view; it is registered in OnInitialUpdate, when the document is known.
VKTScoreViewScrolling::VKTScoreViewScrolling()
    : VKTpNotePositionsForTheLine(std::make_unique<VKTNotePositionsForLine>()),
      vVKTScoreViewScrolling_MessageRouter(this) {
    VKT_ROUTINE_INFO();
    // Listed after the page view's line, which a scrolling view answers first: it is a page view
    // for every change.
    static const bool kindListed = [] {
        // Being the initialiser of a function-local static, this runs once, however many scrolling
        // views are made.
        VKT_ViewKindList::VKT_AddViewKind(VKT_VIEWTYPE_ScoreViewScrolling,
                                          &VKT_IsViewKindOf<VKTScoreViewScrolling>);
        return true;
    }();
    (void)kindListed;
}

VKTScoreViewScrolling::~VKTScoreViewScrolling() {
    VKT_ROUTINE_INFO();
    // A record still held is withdrawn before the offset table goes, since
    // VKTFinishedProcessingBar writes into that table. Without a document the processing class is
    // told directly. The view does not delete the record, it just drops its pointer.
    if (VKTpInfoOnTracksRequiringProcessing != nullptr) {
        if (VKTpVeltrinoDoc != nullptr) {
            VKTpVeltrinoDoc->VKTScrollingScoreViewIsDisappearing(this);
        } else {
            VKTTrackProcessingForScrollingScoreView::VKTScrollingScoreViewIsDisappearing(this);
        }
        VKTpInfoOnTracksRequiringProcessing = nullptr;
    }
    VKTpOffsetOfBarIn_VKTVArray_ProcessedInfo.reset();
    VKTVArray_XAtRightOfThisBar.RemoveAll();
}

void VKTScoreViewScrolling::VKTMoreInitInVKTScoreView(VKTVeltrinoDoc* pDoc, int NDocTracks,
                                                      const int* pDocTrackN2ScoreViewTrackNs,
                                                      int NScoreViewTracks,
                                                      const int* pScoreViewTrackN2DocTrackNs, int PlayBarN,
                                                      const VKT_PlayPositionInfo* pPlayPosition,
                                                      bool FullScore, bool ForManualBeats, bool Scrolling) {
    VKT_ROUTINE_INFO();
    // The offsets come first: the base's set-up registers the view, and nothing may find the
    // view's record without them.
    vktcheck(pDoc != nullptr);
    // Set ahead of the base's set-up because VKTResetOffsets reads the document's length through
    // it.
    VKTpVeltrinoDoc = pDoc;
    VKTResetOffsets();
    VKTLaidOutAtNoteSize = VKT_note_size;
    VKTScoreView::VKTMoreInitInVKTScoreView(pDoc, NDocTracks, pDocTrackN2ScoreViewTrackNs, NScoreViewTracks,
                                            pScoreViewTrackN2DocTrackNs, PlayBarN, pPlayPosition, FullScore,
                                            ForManualBeats, Scrolling);
}

void VKTScoreViewScrolling::VKTResetOffsets() {
    VKT_ROUTINE_INFO();
    // One entry more than the document has bars: 100 bars give 101 entries, numbered 0 to 100. The
    // size is fixed here, so a change in the number of bars needs a new table.
    VKTNOffsetOfBarIn_VKTVArray_ProcessedInfos = VKTpVeltrinoDoc->GetVKTDocLengthInBars() + 1;
    vktcheck(VKTNOffsetOfBarIn_VKTVArray_ProcessedInfos > 0);
    VKTpOffsetOfBarIn_VKTVArray_ProcessedInfo =
        std::make_unique<int[]>(static_cast<std::size_t>(VKTNOffsetOfBarIn_VKTVArray_ProcessedInfos));
    std::fill_n(VKTpOffsetOfBarIn_VKTVArray_ProcessedInfo.get(), VKTNOffsetOfBarIn_VKTVArray_ProcessedInfos,
                kOffsetNotWritten);
    // Entry 0 reads as 0 even before the layout has run; the others keep -1 until
    // VKTFinishedProcessingBar fills them.
    VKTpOffsetOfBarIn_VKTVArray_ProcessedInfo[0] = 0;
}

// Throws the layout away and begins a new one, keeping the bar at the window's left edge in place.
// The order matters: that bar is looked up while the old x positions still exist, the old record
// is withdrawn before the lists are emptied, and the staff offsets are made before the new layout
// is asked for.
void VKTScoreViewScrolling::VKTStartAgain() {
    VKT_ROUTINE_INFO();
    // The bar at the window's left edge, when the edge lies on the line.
    int LeftBarN = 0;
    const int n = VKTVArray_XAtRightOfThisBar.GetNUsed();
    // With right edges 50, 200 and 380 and VKTScrollX at 250, the loop stops at k = 2, because 380
    // is the first edge beyond 250 and bar 2 runs from 200 to 380. A position left of entry 0 or
    // past the last edge leaves LeftBarN at 0, and VKTScrollX is then kept as it is.
    if (n > 1 && VKTScrollX >= *VKTVArray_XAtRightOfThisBar.GetAt(0)) {
        for (int k = 1; k < n; ++k) {
            if (*VKTVArray_XAtRightOfThisBar.GetAt(k) > VKTScrollX) {
                LeftBarN = k;
                break;
            }
        }
    }
    if (VKTpInfoOnTracksRequiringProcessing != nullptr) {
        VKTpVeltrinoDoc->VKTScrollingScoreViewIsDisappearing(this);
        VKTpInfoOnTracksRequiringProcessing = nullptr;
    }
    VKTVArray_XAtRightOfThisBar.RemoveAll();
    VKTpNotePositionsForTheLine->VKTVArray_NoteInfos.RemoveAll();
    // This count has to fall together with the list. Left at its old value, it would let
    // VKTXOfTime read entries that are gone and VKTFinishedProcessingBar leave new ones unsorted.
    VKTNNoteInfosSorted = 0;
    VKTProcessingFinished = false;
    VKTTotalWidth = 0;
    VKTResetOffsets();
    VKTLaidOutAtNoteSize = VKT_note_size;
    VKTCalculateStaffYs();
    VKTTellDocToStartProcessing();
    plat::SCROLLINFO info;
    // An empty range with this flag shows the bar disabled instead of hiding it. The real range
    // follows in VKTUpdateHScrollBar once the total width is known.
    info.fMask = plat::SIF_ALL | plat::SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = 0;
    info.nPage = 1;
    info.nPos = 0;
    info.nTrackPos = 0;
    SetScrollInfo(plat::SB_HORZ, &info);
    // Lays out the bars before LeftBarN at once instead of waiting for idle time, because the new
    // left edge of that bar is the right edge of the one before. For LeftBarN 2 one bar is
    // processed and entry 1 becomes the scroll position. The second loop condition ends it when
    // the document now has fewer bars. The offset within the bar is not kept.
    if (LeftBarN >= 2 && VKTMarksAreCurrent()) {
        Record* r = VKTpInfoOnTracksRequiringProcessing;
        while (r->NBarsProcessed < LeftBarN - 1 && r->NBarsProcessed < r->NBarsinDoc) {
            r->ProcessOneBar();
        }
        VKTScrollX = *VKTVArray_XAtRightOfThisBar.GetAt(r->NBarsProcessed);
    } else if (LeftBarN == 1) {
        VKTScrollX = *VKTVArray_XAtRightOfThisBar.GetAt(0);
    }
    Invalidate(true);
}

// Returns true when the layout was begun again for a changed note size. While the marks are out of
// date it waits, since a new layout would need them; VKTRebuildMarkLists starts again once they
// are current.
bool VKTScoreViewScrolling::VKTStartAgainIfStale() {
    VKT_ROUTINE_INFO();
    if (VKTLaidOutAtNoteSize == VKT_note_size || !VKTMarksAreCurrent()) {
        return false;
    }
    VKTStartAgain();
    return true;
}

void VKTScoreViewScrolling::VKTRebuildMarkLists() {
    VKT_ROUTINE_INFO();
    // The base goes first because the new layout reads the lists it rebuilds. If the marks are
    // still not current afterwards, the old layout stays in place.
    VKTScoreView::VKTRebuildMarkLists();
    if (VKTMarksAreCurrent()) {
        VKTStartAgain();
    }
}

void VKTScoreViewScrolling::VKTMakeRoomForBarNumbers() {
    VKT_ROUTINE_INFO();
    // Without staff offsets or staves there is nothing to move, and a first track number beyond
    // the document's tracks has no staff type to look up. The offsets then stay unchanged.
    if (VKTpStaffYs == nullptr || VKTNScoreViewStaves < 1 ||
        VKTpScoreViewTrackN2DocTrackNs[0] >= VKTpVeltrinoDoc->VKTGetNDocTracks__int16()) {
        return;
    }
    // The numbers stand above the first staff, three half-lines over its top line; the staff
    // offsets leave room for the staff's notes only.
    const VKT_arrange_track_info* info =
        VKTpVeltrinoDoc->VKTGetAarrange_track_info(VKTpScoreViewTrackN2DocTrackNs[0]);
    const VKTStaffInfo* staff = VKT_GetStaffTypeInfo(info->StaffType);
    vktcheck(staff != nullptr);
    // The glyph lookups depend on the music font chosen here, so they lie between this call and
    // VKTDoneUsingMusicFont; a return added in between would skip the second call.
    VKTFontInfo::VKTUsingScreenMusicFont();
    int top = 0;
    // Takes the highest ink of the ten digits, so the room made does not depend on which bar
    // numbers appear. Tops are negative above the origin, hence the minimum.
    for (int digit = 0; digit < 10; ++digit) {
        top = std::min(top, VKTFontInfo::VKTGetpVKTGlyphInfo(VKT_SYMBOL_SMALL_DIGIT_0 + digit)->top);
    }
    const int halfline = staff->TopLineHalflineN - 3;
    const int InkTop = VKTpStaffYs[0] + (halfline * SCOREMETRICS_LD + SCOREMETRICS_LT) / 2 + top;
    VKTFontInfo::VKTDoneUsingMusicFont();
    // Ink reaching up to y = -5 gives 2 + 5 = 7, and the staves move down by 7 together, which
    // keeps their distances. Ink starting at 2 or lower moves nothing, so a second call on the
    // same offsets changes nothing either.
    const int down = kBarNumberMargin - InkTop;
    if (down > 0) {
        for (int s = 0; s < VKTNScoreViewStaves; ++s) {
            VKTpStaffYs[s] += down;
        }
    }
}

void VKTScoreViewScrolling::VKTTellDocToStartProcessing() {
    VKT_ROUTINE_INFO();
    vktcheck(VKTpVeltrinoDoc != nullptr);
    // The staff offsets were just made: the layout begins from them.
    VKTMakeRoomForBarNumbers();
    VKTpInfoOnTracksRequiringProcessing =
        VKTpVeltrinoDoc->VKTTracksRequireProcessingForScrollingScoreView(this);
}

void VKTScoreViewScrolling::VKTFinishedProcessingBar(int barN, int /*x*/, int offset) {
    VKT_ROUTINE_INFO();
    vktcheck(barN >= 0);
    vktcheck(barN < VKTNOffsetOfBarIn_VKTVArray_ProcessedInfos);
    VKTpOffsetOfBarIn_VKTVArray_ProcessedInfo[barN] = offset;
    // In a beam group the rests are recorded at once and the notes when the group is drawn: the
    // bar's entries are put in x order, so that the line can be searched.
    VKTVArray<VKTNoteInfo>& infos = VKTpNotePositionsForTheLine->VKTVArray_NoteInfos;
    const int n = infos.GetNUsed();
    // Sorts just the entries added since the last finished bar: with 40 sorted and 46 present,
    // entries 40 to 45. Earlier bars lie further left and are in order already. The stable sort
    // keeps entries at one x, such as the notes of a chord, in the order they were recorded.
    if (n > VKTNNoteInfosSorted) {
        VKTNoteInfo* first = infos.GetAt(VKTNNoteInfosSorted);
        std::stable_sort(first, first + (n - VKTNNoteInfosSorted),
                         [](const VKTNoteInfo& a, const VKTNoteInfo& b) { return a.x < b.x; });
    }
    // VKTXOfTime searches no further than this count, so entries of a bar still being laid out
    // stay out of its search.
    VKTNNoteInfosSorted = n;
}

int VKTScoreViewScrolling::VKTGet_OffsetOfBarIn_VKTVArray_ProcessedInfo(int BarN) const {
    VKT_ROUTINE_INFO();
    // Lets a caller ask for the bar before bar 0 without a test of its own. A bar from 1 on that
    // is not laid out yet gives -1, which is not a usable offset.
    if (BarN == -1) {
        return 0;
    }
    vktcheck(BarN >= 0);
    vktcheck(BarN < VKTNOffsetOfBarIn_VKTVArray_ProcessedInfos);
    return VKTpOffsetOfBarIn_VKTVArray_ProcessedInfo[BarN];
}

void VKTScoreViewScrolling::VKTProcessingHasFinished() {
    VKT_ROUTINE_INFO();
    // The flag and the width have to be set before the scroll bar is updated: VKTUpdateHScrollBar
    // returns at once while the flag is false and takes its range from the width.
    VKTProcessingFinished = true;
    VKTTotalWidth = VKTpInfoOnTracksRequiringProcessing->TotalWidthSoFar + VKT_clef_width;
    VKTUpdateHScrollBar();
}

void VKTScoreViewScrolling::VKTUpdateHScrollBar() {
    VKT_ROUTINE_INFO();
    if (!VKTProcessingFinished) {
        return;
    }
    plat::SCROLLINFO info;
    info.fMask = plat::SIF_ALL | plat::SIF_DISABLENOSCROLL;
    info.nMin = 0;
    // With the page set to the window's width, the bar's last position is nMax - nPage + 1: a line
    // of 1000 in a window of 300 ends at 701, the same limit as RightmostX in OnHScroll.
    info.nMax = VKTTotalWidth;
    info.nPage = static_cast<plat::UINT>(std::max(0, GetClientRect().Width()));
    info.nPos = VKTScrollX;
    info.nTrackPos = VKTScrollX;
    // Remembers where the thumb was put, so that VKTScrollTo can tell how far it lags behind the
    // line.
    VKTThumbX = VKTScrollX;
    SetScrollInfo(plat::SB_HORZ, &info);
}

void VKTScoreViewScrolling::VKTLayOutBar(VKTscorepntForTrackProcessingForScrollingScoreView* pPainter,
                                         plat::DC* pDC, int BarN,
                                         VKTInfoOnTracksRequiringProcessingForScrollingScoreView* pRecord) {
    VKT_ROUTINE_INFO();
    // Hands the painter this view's track tables and display options, together with the record and
    // the view's single position list, so the positions of successive bars gather in one list that
    // VKTFinishedProcessingBar sorts bar by bar.
    pPainter->VKTDoIt(this, pDC, BarN, VKTpVeltrinoDoc, 0, 0, VKTNDocTracks,
                      VKTpDocTrackN2ScoreViewTrackNs.get(), VKTNScoreViewStaves, VKTNScoreViewTracks,
                      VKTpScoreViewTrackN2DocTrackNs.get(), VKTFullScore, false, VKTScrolling, false,
                      VKTShowGaps, VKTShowMarkPositions, VKTShowScale, false,
                      VKTpNotePositionsForTheLine.get(), pRecord);
}

void VKTScoreViewScrolling::OnInitialUpdate() {
    VKT_ROUTINE_INFO();
    // Not the page view's: this view takes no freeze, note-size or manual-beat broadcasts.
    plat::SCROLLINFO info;
    info.fMask = plat::SIF_ALL | plat::SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = 0;
    info.nPage = 1;
    info.nPos = 0;
    info.nTrackPos = 0;
    SetScrollInfo(plat::SB_HORZ, &info);
    VKTScrollX = 0;
    VKTClientWidth = GetClientRect().Width();
    // The document comes from VKTMoreInitInVKTScoreView, which therefore has to run first; without
    // it the router is not registered here.
    if (VKTpVeltrinoDoc != nullptr) {
        vVKTScoreViewScrolling_MessageRouter.VKT_RegisterNow(VKTpVeltrinoDoc);
    }
    Invalidate(true);
}

void VKTScoreViewScrolling::OnSize(plat::UINT nType, int cx, int cy) {
    VKT_ROUTINE_INFO();
    VKTScoreView::OnSize(nType, cx, cy);
    VKTClientWidth = cx;
    // The bar's page follows the window's width. Before the layout has finished this call changes
    // nothing.
    VKTUpdateHScrollBar();
}

bool VKTScoreViewScrolling::OnEraseBkgnd(plat::DC* /*pDC*/) {
    VKT_ROUTINE_INFO();
    // While frozen the base erases; otherwise the replay covers every pixel it repaints.
    return !VKTIsFrozen();
}

void VKTScoreViewScrolling::VKTDrawScore(plat::DC* pDC) {
    VKT_ROUTINE_INFO();
    // Printing uses the base's page layout; the single long line is for the screen.
    if (pDC->IsPrinting()) {
        VKTScoreView::VKTDrawScore(pDC);
        return;
    }
    // This may replace the record, the staff offsets and the scroll position, so it comes before
    // they are read below. It also picks up a changed note size, for which this view gets no
    // broadcast.
    VKTStartAgainIfStale();
    VKT_CMemDC MemDC(pDC, nullptr);
    // The paint's DC is in window coordinates: the update rectangle is its clip box.
    plat::Rect update = MemDC.GetRect();
    if (VKTpInfoOnTracksRequiringProcessing == nullptr || VKTpStaffYs == nullptr) {
        return;
    }
    // After a fresh analysis the record alone is replayed; the staff descriptors read the
    // document's tracks, which must still be the view's.
    if (!VKTMarksAreCurrent() && VKTpVeltrinoDoc->VKTGetNDocTracks__int16() != VKTNDocTracks) {
        return;
    }
    VKTscorepntForScoreView painter;
    painter.VKTDrawScrollingScoreView(this, MemDC.Dc(), VKTpVeltrinoDoc, VKTpInfoOnTracksRequiringProcessing,
                                      VKTpStaffYs.get(), VKTNScoreViewStaves, VKTNScoreViewTracks,
                                      VKTpScoreViewTrackN2DocTrackNs.get(), VKTFullScore, VKTShowGaps,
                                      VKTShowMarkPositions, VKTShowScale, VKTScrollX, VKTClientWidth,
                                      VKTpNotePositionsForTheLine.get(), update);
}

// ---- Scrolling

void VKTScoreViewScrolling::VKTScrollTo(int x) {
    VKT_ROUTINE_INFO();
    VKTScrollTo(x, true);
}

void VKTScoreViewScrolling::VKTScrollTo(int x, bool ExactThumb) {
    VKT_ROUTINE_INFO();
    // Going from 100 to 130 gives dx = -30, which moves the picture 30 pixels left. VKTScrollX is
    // changed before the window is scrolled, so that the uncovered strip is painted at the new
    // position.
    const int dx = VKTScrollX - x;
    if (dx == 0) {
        return;
    }
    VKTScrollX = x;
    if (QWidget* client = GetClientWidget()) {
        plat::ScrollWindow(client, dx, 0);
    }
    // While following, the line moves a pixel or two at a time, and every new position paints
    // the bar again; its thumb moves a pixel only every line length / window width pixels.
    const int ThumbPixel = std::max(1, VKTTotalWidth / std::max(1, VKTClientWidth));
    if (ExactThumb || std::abs(x - VKTThumbX) >= ThumbPixel) {
        VKTThumbX = x;
        SetScrollPos(plat::SB_HORZ, x);
    }
}

void VKTScoreViewScrolling::OnHScroll(plat::UINT nSBCode, plat::UINT nPos) {
    VKT_ROUTINE_INFO();
    int TrackPos = static_cast<int>(nPos);
    if (nSBCode == plat::SB_THUMBTRACK || nSBCode == plat::SB_THUMBPOSITION) {
        // The message's position has 16 bits; the bar's tracking position has all 32.
        plat::SCROLLINFO info;
        if (GetScrollInfo(plat::SB_HORZ, &info, plat::SIF_TRACKPOS)) {
            TrackPos = info.nTrackPos;
        }
    }
    // Paging and the right end stop where line right stops: the window's right edge one pixel
    // past the line's end.
    const int RightmostX = std::max(0, VKTTotalWidth - VKTClientWidth + 1);
    const int Page = std::max(1, VKTClientWidth * 9 / 10);
    switch (nSBCode) {
    case plat::SB_LINELEFT:
        if (VKTScrollX > 0) {
            VKTScrollTo(VKTScrollX - 1);
        }
        break;
    case plat::SB_LINERIGHT:
        if (VKTScrollX + VKTClientWidth <= VKTTotalWidth) {
            VKTScrollTo(VKTScrollX + 1);
        }
        break;
    case plat::SB_THUMBPOSITION:
    case plat::SB_THUMBTRACK:
        VKTScrollTo(TrackPos);
        break;
    case plat::SB_LEFT:
        VKTScrollTo(0);
        break;
    case plat::SB_PAGELEFT:
        // Following play can leave VKTScrollX negative. The upper bound of at least 0 keeps the
        // bounds in the order std::clamp requires, and paging left from -300 then goes to 0.
        VKTScrollTo(std::clamp(VKTScrollX - Page, 0, std::max(0, VKTScrollX)));
        break;
    case plat::SB_PAGERIGHT:
        // With a limit of 4201 and a page of 720, paging from 3900 stops at 4201 instead of 4620.
        // From 4600, beyond the limit, the lower bound becomes 4201 too, so the view comes back to
        // the line's end.
        VKTScrollTo(std::clamp(VKTScrollX + Page, std::min(VKTScrollX, RightmostX), RightmostX));
        break;
    case plat::SB_RIGHT:
        VKTScrollTo(RightmostX);
        break;
    default:
        break;
    }
}

// ---- Following play

void VKTScoreViewScrolling::VKT_SetPlayPosition_Dn(
    const VKT_UpdatableObjectContainer<VKT_PlayPositionInfo>* pContainer) {
    VKT_ROUTINE_INFO();
    if (pContainer == nullptr) {
        return;
    }
    VKT_PlayPositionInfo copy;
    // A failed copy is passed over without touching VKTLastPlayPositionStamp, so a later message
    // with the same stamp is still accepted.
    if (!pContainer->VKTGetConsistentCopy(&copy)) {
        return;
    }
    // Drops positions that are not newer than the last one. Subtracting unsigned and reading the
    // result as signed keeps this right when the stamp wraps: 1 after 0xFFFFFFFF gives 2 and is
    // accepted, 5 after 7 gives -2 and is dropped.
    if (static_cast<std::int32_t>(static_cast<std::uint32_t>(copy.Stamp) -
                                  static_cast<std::uint32_t>(VKTLastPlayPositionStamp)) <= 0) {
        return;
    }
    VKTLastPlayPositionStamp = copy.Stamp;
    VKTPlayPositionBarN = copy.BarN;
    VKTPlayPositionDtFromStart = copy.dtFromStart;
    VKTFollowPlayPosition(copy.dtFromStart);
}

// Turns a time into an x on the line by interpolating between the neighbouring entries. It returns
// false, leaving pX alone, when no bar is finished or the time lies after the last sorted entry,
// as happens when play runs ahead of the layout.
bool VKTScoreViewScrolling::VKTXOfTime(int dtFromStart, std::int64_t* pX) const {
    VKT_ROUTINE_INFO();
    const VKTVArray<VKTNoteInfo>& infos = VKTpNotePositionsForTheLine->VKTVArray_NoteInfos;
    const int n = VKTNNoteInfosSorted;
    if (n == 0) {
        return false;
    }
    const VKTNoteInfo* first = infos.GetAt(0);
    // Searches by tick a list that was sorted by x, so it relies on both growing together along
    // the line.
    const VKTNoteInfo* it = std::lower_bound(
        first, first + n, dtFromStart, [](const VKTNoteInfo& e, int dt) { return e.dt_from_start < dt; });
    if (it == first + n) {
        return false;
    }
    // A time at or before the first entry takes that entry's x. The second test keeps span from
    // being zero in the division below.
    if (it == first || it->dt_from_start == (it - 1)->dt_from_start) {
        *pX = it->x;
        return true;
    }
    // With tick 480 at x 100 and tick 960 at x 180, time 600 gives (100 * 360 + 180 * 120) / 480 =
    // 120.
    const VKTNoteInfo& p = *(it - 1);
    const VKTNoteInfo& nx = *it;
    // x times ticks passes 2^31 on long pieces.
    const std::int64_t span = static_cast<std::int64_t>(nx.dt_from_start) - p.dt_from_start;
    *pX = (static_cast<std::int64_t>(p.x) * (nx.dt_from_start - static_cast<std::int64_t>(dtFromStart)) +
           static_cast<std::int64_t>(nx.x) * (static_cast<std::int64_t>(dtFromStart) - p.dt_from_start)) /
          span;
    return true;
}

void VKTScoreViewScrolling::VKTFollowPlayPosition(int dtFromStart) {
    VKT_ROUTINE_INFO();
    if (!VKTSynchroniseScore || VKTShowFont) {
        return;
    }
    std::int64_t x = 0;
    // When the time has no x yet, the view stays where it is.
    if (!VKTXOfTime(dtFromStart, &x)) {
        return;
    }
    // Puts the play position in the middle of the window: x 1000 in a window of 800 scrolls to
    // 600. Near the start the result is negative, x 100 giving -300, which leaves empty space left
    // of the line. The thumb may lag here, hence false.
    VKTScrollTo(static_cast<int>(x - VKTClientWidth / 2), false);
}

// ---- Pointing

int VKTScoreViewScrolling::VKTCPoint2LineNOfMusic(const plat::Point& point) const {
    VKT_ROUTINE_INFO();
    // The music is one line, numbered 0. Just the height is tested, with both edges included, so a
    // point left or right of the notes still belongs to the line.
    return point.y >= 0 && point.y <= VKTStaffsBottomY ? 0 : -1;
}

const VKTNotePositionsForLine* VKTScoreViewScrolling::VKTGetpLineOfMusic(int LineNOfMusic) const {
    VKT_ROUTINE_INFO();
    // Accepts the result of VKTCPoint2LineNOfMusic directly: -1 gives null, which the caller has
    // to check.
    return LineNOfMusic == 0 ? VKTpNotePositionsForTheLine.get() : nullptr;
}
