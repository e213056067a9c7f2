/*
 * Lays out a scrolling score bar by bar and keeps the resulting drawing calls as a flat list of
 * 32-bit words that can be replayed later. A record is a code, its arguments and a marker word;
 * points, text and other byte runs follow with a marker of their own. Initialisation comes first,
 * then the bars in order from 1, then the end of the piece. A reader walks the list with its own
 * index in a VKTProcessedInfoObject, so writer and reader must agree on the order and size of
 * every part of a record.
 */
#include "score/VKTInfoOnTracksRequiringProcessingForScrollingScoreView.h"

#include "app/VKTVeltrinoApp.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKTStatus.h"
#include "score/VKTFontInfo.h"
#include "score/VKTScoreMetrics.h"
#include "score/VKTScoreViewScrolling.h"
#include "score/VKTscorepntForTrackProcessingForScrollingScoreView.h"

#include <algorithm>
#include <cstring>

namespace {

// Rounds up to whole words: 5 bytes take 2 words, 0 bytes take none.
int WordsFor(int length) {
    return (length + 3) / 4;
}

} // namespace

VKTInfoOnTracksRequiringProcessingForScrollingScoreView::
    VKTInfoOnTracksRequiringProcessingForScrollingScoreView() {
    VKT_ROUTINE_INFO();
}

VKTInfoOnTracksRequiringProcessingForScrollingScoreView::
    ~VKTInfoOnTracksRequiringProcessingForScrollingScoreView() {
    VKT_ROUTINE_INFO();
}

// Bars start to the right of the clef, so the screen font is made current just long enough to
// refresh VKT_clef_width. No other table may be current at that moment. The first entry of
// VKTVArray_XAtRightOfThisBar is that starting x, which puts the right edge of bar N at index N.
void VKTInfoOnTracksRequiringProcessingForScrollingScoreView::
    VKTInitInVKTInfoOnTracksRequiringProcessingForScrollingScoreView() {
    VKT_ROUTINE_INFO();
    vktcheck(pVKTScoreViewScrolling != nullptr);
    VKTFontInfo::VKTUsingScreenMusicFont();
    TotalWidthSoFar = VKT_clef_width;
    VKTFontInfo::VKTDoneUsingMusicFont();
    pVKTScoreViewScrolling->VKTVArray_XAtRightOfThisBar.RemoveAll();
    *pVKTScoreViewScrolling->VKTVArray_XAtRightOfThisBar.AppendNew() = TotalWidthSoFar;
    NBarsProcessed = 0;
    NBarsinDoc = pVKTScoreViewScrolling->VKTGetpVeltrinoDoc()->GetVKTDocLengthInBars();
    Finished = false;
}

// Without a view, or while the view's marks are out of date, there is nothing to lay out from.
bool VKTInfoOnTracksRequiringProcessingForScrollingScoreView::VKTCanLayOut() const {
    VKT_ROUTINE_INFO();
    return pVKTScoreViewScrolling != nullptr && pVKTScoreViewScrolling->VKTMarksAreCurrent();
}

// Lays out the bar after the last finished one, with a painter that lives for this bar only.
// NBarsProcessed does not move here but in FinishedProcessingBar, which accepts no other bar than
// this next one.
bool VKTInfoOnTracksRequiringProcessingForScrollingScoreView::ProcessOneBar() {
    VKT_ROUTINE_INFO();
    VKTScoreViewScrolling* v = pVKTScoreViewScrolling;
    vktcheck(v != nullptr);
    vktcheck(v->VKTIsScrolling());
    VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
    vktcheck(app != nullptr);
    VKTscorepntForTrackProcessingForScrollingScoreView painter;
    v->VKTLayOutBar(&painter, &app->VKTMemoryDC, NBarsProcessed + 1, this);
    return true;
}

void VKTInfoOnTracksRequiringProcessingForScrollingScoreView::FinishedProcessingBar(int barN, int x) {
    VKT_ROUTINE_INFO();
    // 1.
    vktcheck(barN == NBarsProcessed + 1);
    // The view is told the word count at the end of this bar's records, before the bar's right
    // edge is added to its array.
    if (pVKTScoreViewScrolling != nullptr) {
        // 2.
        pVKTScoreViewScrolling->VKTFinishedProcessingBar(barN, x, VKTVArray_ProcessedInfo.GetNUsed());
        // 3.
        const int NBars = pVKTScoreViewScrolling->VKTVArray_XAtRightOfThisBar.GetNUsed();
        // The array already holds the clef entry, so before bar 1 is added it has 1 entry and
        // before bar 5 it has 5. A mismatch would shift the edges of all later bars.
        vktcheck(barN == NBars);
        // 4.
        *pVKTScoreViewScrolling->VKTVArray_XAtRightOfThisBar.AppendNew() = x;
    }
    TotalWidthSoFar = x;
    // 5.
    VKT_SetStatusText("Done bar %i, total width so far is %i", barN, x);
    // 6.
    ++NBarsProcessed;
}

// Allowed only when every bar counted at initialisation is done. The flag and the closing record
// are in place before the view is told, so it can already read a complete list.
void VKTInfoOnTracksRequiringProcessingForScrollingScoreView::EndOfPiece() {
    VKT_ROUTINE_INFO();
    vktcheck(NBarsProcessed == NBarsinDoc);
    Finished = true;
    AddProcessedInfo(ProcessedInfoType_EndOfPiece, {});
    if (pVKTScoreViewScrolling != nullptr) {
        pVKTScoreViewScrolling->VKTProcessingHasFinished();
    }
}

// A record with n arguments takes n + 2 words: bar number 7 is stored as the code, 7 and the
// marker. GetProcessedInfo relies on the marker to notice that it has read the wrong number of
// arguments.
void VKTInfoOnTracksRequiringProcessingForScrollingScoreView::AddProcessedInfo(
    std::int32_t code, std::initializer_list<std::int32_t> words) {
    VKT_ROUTINE_INFO();
    *VKTVArray_ProcessedInfo.AppendNew() = code;
    for (const std::int32_t w : words) {
        *VKTVArray_ProcessedInfo.AppendNew() = w;
    }
    *VKTVArray_ProcessedInfo.AppendNew() = SAFE_MARKER;
}

void VKTInfoOnTracksRequiringProcessingForScrollingScoreView::AddProcessedInfoFromMemoryAddress(
    const void* address, int length) {
    VKT_ROUTINE_INFO();
    vktcheck(length >= 0);
    // A word at a time: the list's words are contiguous only within a block.
    const auto* bytes = static_cast<const unsigned char*>(address);
    // The last word may be filled only in part; its other bytes stay zero because new words are
    // zero. Five bytes give two words and the marker, and a length of 0 gives the marker alone
    // without touching the address.
    for (int done = 0; done < length; done += 4) {
        std::memcpy(VKTVArray_ProcessedInfo.AppendNew(), bytes + done,
                    static_cast<std::size_t>(std::min(4, length - done)));
    }
    *VKTVArray_ProcessedInfo.AppendNew() = SAFE_MARKER;
}

void VKTInfoOnTracksRequiringProcessingForScrollingScoreView::AddProcessedInfo_VKTBlackFillRgn(
    int llx, int rrx, const plat::Point points[4]) {
    VKT_ROUTINE_INFO();
    AddProcessedInfo(ProcessedInfoType_VKTBlackFillRgn, {llx, rrx});
    const std::int32_t xy[8] = {points[0].x, points[0].y, points[1].x, points[1].y,
                                points[2].x, points[2].y, points[3].x, points[3].y};
    // The corners form a second part with its own marker, so the whole record is 13 words: 4 for
    // the code, the two x values and a marker, then 8 coordinates and a marker.
    AddProcessedInfoFromMemoryAddress(xy, sizeof xy);
}

void VKTInfoOnTracksRequiringProcessingForScrollingScoreView::AddProcessedInfo_VKTDrawMultipletDigitsAndLines(
    int ScoreViewTrackN, int lx, int rx, int LeftHalflineN, int RightHalflineN, bool BeamsAbove, int number) {
    VKT_ROUTINE_INFO();
    AddProcessedInfo(ProcessedInfoType_VKTDrawMultipletDigitsAndLines,
                     {ScoreViewTrackN, lx, rx, LeftHalflineN, RightHalflineN, BeamsAbove ? 1 : 0, number});
}

void VKTInfoOnTracksRequiringProcessingForScrollingScoreView::AddProcessedInfo_VKTDrawText() {
    VKT_ROUTINE_INFO();
}

void VKTInfoOnTracksRequiringProcessingForScrollingScoreView::AddProcessedInfo_VKTDrawTie(
    int lx, int rx, int y, int y1, int y2, int y3, int y4, bool ConvexUpwards) {
    VKT_ROUTINE_INFO();
    AddProcessedInfo(ProcessedInfoType_VKTDrawTie, {lx, rx, y, y1, y2, y3, y4, ConvexUpwards ? 1 : 0});
}

void VKTInfoOnTracksRequiringProcessingForScrollingScoreView::
    AddProcessedInfo_VKTDrawVLineAcrossMultipleStavesForFullScore(int x1, int x2, int TopStaffN,
                                                                  int BottomStaffN) {
    VKT_ROUTINE_INFO();
    AddProcessedInfo(ProcessedInfoType_VKTDrawVLineAcrossMultipleStavesForFullScore,
                     {x1, x2, TopStaffN, BottomStaffN});
}

// Stores three parts: the count, the coordinates and one type byte per point. Coordinates are
// first copied into 32-bit words, so the stored form does not depend on how the point type is laid
// out. Four points take 3 + 9 + 2 = 14 words, markers included.
void VKTInfoOnTracksRequiringProcessingForScrollingScoreView::AddProcessedInfo_VKTFillBezierCurve(
    const plat::Point* Points, const plat::BYTE* Types, int Count) {
    VKT_ROUTINE_INFO();
    vktcheck(Count >= 0);
    AddProcessedInfo(ProcessedInfoType_VKTFillBezierCurve, {Count});
    std::vector<std::int32_t> xy;
    for (int i = 0; i < Count; ++i) {
        xy.push_back(Points[i].x);
        xy.push_back(Points[i].y);
    }
    AddProcessedInfoFromMemoryAddress(xy.data(), 8 * Count);
    AddProcessedInfoFromMemoryAddress(Types, Count);
}

void VKTInfoOnTracksRequiringProcessingForScrollingScoreView::AddProcessedInfo_VKTRectangle(int x1, int y1,
                                                                                            int x2, int y2) {
    VKT_ROUTINE_INFO();
    AddProcessedInfo(ProcessedInfoType_VKTRectangle, {x1, y1, x2, y2});
}

void VKTInfoOnTracksRequiringProcessingForScrollingScoreView::AddProcessedInfo_VKTRectangleForScoreViewTrack(
    int ScoreViewTrackN, int x1, int y1, int x2, int y2) {
    VKT_ROUTINE_INFO();
    AddProcessedInfo(ProcessedInfoType_VKTRectangleForScoreViewTrack, {ScoreViewTrackN, x1, y1, x2, y2});
}

// The length is stored ahead of the characters, and no terminator is added, so the reader must
// size its text from the fourth argument.
void VKTInfoOnTracksRequiringProcessingForScrollingScoreView::AddProcessedInfo_VKTTextOut(
    plat::UINT TextAlignment, int x, int y, const char* lpszString, int nCount) {
    VKT_ROUTINE_INFO();
    vktcheck(nCount >= 0);
    AddProcessedInfo(ProcessedInfoType_VKTTextOut, {static_cast<std::int32_t>(TextAlignment), x, y, nCount});
    AddProcessedInfoFromMemoryAddress(lpszString, nCount);
}

void VKTInfoOnTracksRequiringProcessingForScrollingScoreView::AddProcessedInfo_VKTTextOut(
    plat::UINT TextAlignment, int x, int y, const plat::String& str) {
    VKT_ROUTINE_INFO();
    AddProcessedInfo_VKTTextOut(TextAlignment, x, y, str.c_str(), static_cast<int>(str.size()));
}

void VKTInfoOnTracksRequiringProcessingForScrollingScoreView::AddProcessedInfo_draw_mark_at_xy(
    int x, int y, int ScoreViewTrackN, int charN) {
    VKT_ROUTINE_INFO();
    AddProcessedInfo(ProcessedInfoType_draw_mark_at_xy, {x, y, ScoreViewTrackN, charN});
}

void VKTInfoOnTracksRequiringProcessingForScrollingScoreView::AddProcessedInfo_show_barN(int barN) {
    VKT_ROUTINE_INFO();
    AddProcessedInfo(ProcessedInfoType_show_barN, {barN});
}

// ListIndex must be where a record begins, since the next word is read as a code. An index equal
// to the word count is allowed and simply ends the reading at once.
void VKTInfoOnTracksRequiringProcessingForScrollingScoreView::InitGetNextObjectForScrollingScoreView(
    VKTProcessedInfoObject* pObject, int ListIndex) const {
    VKT_ROUTINE_INFO();
    vktcheck(ListIndex >= 0 && ListIndex <= VKTVArray_ProcessedInfo.GetNUsed());
    pObject->Index = ListIndex;
}

void VKTInfoOnTracksRequiringProcessingForScrollingScoreView::GetProcessedInfo(
    VKTProcessedInfoObject* pObject, std::initializer_list<std::int32_t*> places) const {
    VKT_ROUTINE_INFO();
    const int Nints = static_cast<int>(places.size());
    // The comparison is strict because the marker needs a word too: one argument at index 1 needs
    // at least 3 words in the list.
    vktcheck(pObject->Index >= 0 && pObject->Index + Nints < VKTVArray_ProcessedInfo.GetNUsed());
    for (std::int32_t* place : places) {
        *place = *VKTVArray_ProcessedInfo.GetAt(pObject->Index++);
    }
    const std::int32_t CheckInt = *VKTVArray_ProcessedInfo.GetAt(pObject->Index++);
    vktcheck(CheckInt == SAFE_MARKER);
}

// Mirrors AddProcessedInfoFromMemoryAddress: exactly length bytes reach the destination, while the
// index passes over the padded last word and the marker. The length must equal the one written, or
// the marker check fails.
void VKTInfoOnTracksRequiringProcessingForScrollingScoreView::GetProcessedInfoFromMemoryAddress(
    VKTProcessedInfoObject* pObject, void* destination, int length) const {
    VKT_ROUTINE_INFO();
    const int Nints = WordsFor(length);
    vktcheck(length >= 0 && pObject->Index >= 0 &&
             pObject->Index + Nints < VKTVArray_ProcessedInfo.GetNUsed());
    auto* bytes = static_cast<unsigned char*>(destination);
    for (int done = 0; done < length; done += 4) {
        std::memcpy(bytes + done, VKTVArray_ProcessedInfo.GetAt(pObject->Index++),
                    static_cast<std::size_t>(std::min(4, length - done)));
    }
    const std::int32_t CheckInt = *VKTVArray_ProcessedInfo.GetAt(pObject->Index++);
    vktcheck(CheckInt == SAFE_MARKER);
}

// Reads one record into the object and leaves the index on the next code. False means the end of
// the list or of the piece; Code and Args then still describe the previous object. After the
// end-of-piece code the index stands on that record's marker, so reading must stop at the first
// false.
bool VKTInfoOnTracksRequiringProcessingForScrollingScoreView::GetNextObjectForScrollingScoreView(
    VKTProcessedInfoObject* pObject) const {
    VKT_ROUTINE_INFO();
    if (pObject->Index >= VKTVArray_ProcessedInfo.GetNUsed()) {
        return false;
    }
    const std::int32_t code = *VKTVArray_ProcessedInfo.GetAt(pObject->Index++);
    std::int32_t* a = pObject->Args;
    switch (code) {
    // New words are zero, so a zero here is no record's code and fails the check.
    case 0:
        vktcheck(0);
        break;
    case ProcessedInfoType_EndOfPiece:
        return false;
    case ProcessedInfoType_VKTBlackFillRgn:
        GetProcessedInfo(pObject, {&a[0], &a[1]});
        // The 32 bytes fill Args[2] to Args[9], so Args needs at least ten places.
        GetProcessedInfoFromMemoryAddress(pObject, &a[2], 8 * static_cast<int>(sizeof(std::int32_t)));
        break;
    case ProcessedInfoType_VKTDrawMultipletDigitsAndLines:
        GetProcessedInfo(pObject, {&a[0], &a[1], &a[2], &a[3], &a[4], &a[5], &a[6]});
        break;
    case ProcessedInfoType_VKTDrawTie:
        GetProcessedInfo(pObject, {&a[0], &a[1], &a[2], &a[3], &a[4], &a[5], &a[6], &a[7]});
        break;
    case ProcessedInfoType_VKTDrawVLineAcrossMultipleStavesForFullScore:
    case ProcessedInfoType_draw_mark_at_xy:
        GetProcessedInfo(pObject, {&a[0], &a[1], &a[2], &a[3]});
        break;
    case ProcessedInfoType_VKTFillBezierCurve: {
        // The count goes to Args[2]; Args[0] and Args[1] keep their old values for this code.
        GetProcessedInfo(pObject, {&a[2]});
        const int Count = a[2];
        // Each point took two words, so a count above the list's length cannot be right, and it is
        // refused before any memory is sized by it.
        vktcheck(Count >= 0 && Count <= VKTVArray_ProcessedInfo.GetNUsed());
        std::vector<std::int32_t> xy(2 * static_cast<std::size_t>(Count));
        GetProcessedInfoFromMemoryAddress(pObject, xy.data(), 8 * Count);
        pObject->Points.resize(static_cast<std::size_t>(Count));
        for (int i = 0; i < Count; ++i) {
            pObject->Points[static_cast<std::size_t>(i)] = {xy[2 * static_cast<std::size_t>(i)],
                                                            xy[2 * static_cast<std::size_t>(i) + 1]};
        }
        pObject->Types.resize(static_cast<std::size_t>(Count));
        GetProcessedInfoFromMemoryAddress(pObject, pObject->Types.data(), Count);
        break;
    }
    case ProcessedInfoType_VKTRectangle:
        // Args[0] is left alone, so the corners sit in the same places as for the rectangle of a
        // track, where Args[0] is the track.
        GetProcessedInfo(pObject, {&a[1], &a[2], &a[3], &a[4]});
        break;
    case ProcessedInfoType_VKTRectangleForScoreViewTrack:
        GetProcessedInfo(pObject, {&a[0], &a[1], &a[2], &a[3], &a[4]});
        break;
    case ProcessedInfoType_VKTTextOut: {
        GetProcessedInfo(pObject, {&a[0], &a[1], &a[2], &a[3]});
        const int nCount = a[3];
        // A word holds at most 4 characters, which bounds the text before it is allocated.
        vktcheck(nCount >= 0 && nCount <= 4 * VKTVArray_ProcessedInfo.GetNUsed());
        pObject->Text.assign(static_cast<std::size_t>(nCount), '\0');
        GetProcessedInfoFromMemoryAddress(pObject, pObject->Text.data(), nCount);
        break;
    }
    case ProcessedInfoType_show_barN:
        GetProcessedInfo(pObject, {&a[0]});
        break;
    default:
        // Codes without an object consume no words.
        break;
    }
    pObject->Code = code;
    return true;
}

// Empties what the last read filled beyond Args, chosen by Code, so it must run before the object
// is used for another record.
void VKTInfoOnTracksRequiringProcessingForScrollingScoreView::FinishedWithObjectForScrollingScoreView(
    VKTProcessedInfoObject* pObject) const {
    VKT_ROUTINE_INFO();
    if (pObject->Code == ProcessedInfoType_VKTFillBezierCurve) {
        pObject->Points.clear();
        pObject->Types.clear();
    } else if (pObject->Code == ProcessedInfoType_VKTTextOut) {
        pObject->Text.clear();
    }
}
