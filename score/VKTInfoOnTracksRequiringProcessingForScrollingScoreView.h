// One scrolling score view's layout, built a bar at a time: how far it has got, and its display
// list, a flat list of 32-bit words holding every drawing call of the bars laid out so far, in
// drawing order, for the view to replay with x shifted by its scroll position.
//
// An object in the list is its code, its argument words and the check word SAFE_MARKER; some
// objects go on with blocks of bytes, each stored in (length + 3) / 4 words (the unused bytes of
// the last word zero) and followed by its own SAFE_MARKER. The list is written and read by the same
// program in one run: a read past its end or a missing marker is a fault of the program and a
// failed check. GUI thread only.
#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/String.h"
#include "platform/drawing/GdiTypes.h"
#include "score/VKTDisplayListWords.h"

#include <cstdint>
#include <vector>

class VKTScoreViewScrolling;

inline constexpr std::int32_t SAFE_MARKER = static_cast<std::int32_t>(0xEA57CB91u);

// The codes of the drawing calls kept in a display list; 0, 3 and 10 are never written.
enum ProcessedInfoType : std::int32_t {
    ProcessedInfoType_VKTBlackFillRgn = 1,
    ProcessedInfoType_VKTDrawMultipletDigitsAndLines = 2,
    ProcessedInfoType_VKTDrawTie = 4,
    ProcessedInfoType_VKTDrawVLineAcrossMultipleStavesForFullScore = 5,
    ProcessedInfoType_VKTFillBezierCurve = 6,
    ProcessedInfoType_VKTRectangle = 7,
    ProcessedInfoType_VKTRectangleForScoreViewTrack = 8,
    ProcessedInfoType_VKTTextOut = 9,
    ProcessedInfoType_draw_mark_at_xy = 11,
    ProcessedInfoType_show_barN = 12,
    ProcessedInfoType_EndOfPiece = 13,
};

// One object read back from a display list. Arguments land in Args as the code's call takes them:
// code 1 llx and rrx in 0-1 and the four points in 2-9 (x0, y0 ... x3, y3); codes 2, 4, 5, 8, 11,
// 12 from 0; code 7 x1, y1, x2, y2 in 1-4; code 6 Count in 2 with its points and types here;
// code 9 alignment, x, y and the count in 0-3 with the characters in Text.
struct VKTProcessedInfoObject {
    std::int32_t Code = 0;
    int Index = 0; // the next word to read
    std::int32_t Args[10] = {};
    std::vector<plat::Point> Points;
    std::vector<plat::BYTE> Types;
    plat::String Text;
};

class VKTInfoOnTracksRequiringProcessingForScrollingScoreView {
public:
    VKTInfoOnTracksRequiringProcessingForScrollingScoreView();
    virtual ~VKTInfoOnTracksRequiringProcessingForScrollingScoreView();
    VKTInfoOnTracksRequiringProcessingForScrollingScoreView(
        const VKTInfoOnTracksRequiringProcessingForScrollingScoreView&) = delete;
    VKTInfoOnTracksRequiringProcessingForScrollingScoreView&
    operator=(const VKTInfoOnTracksRequiringProcessingForScrollingScoreView&) = delete;

    // With the screen glyph table current: the line starts after the clef, the view's x list gets
    // its first element, and no bar is laid out yet of the document's bars.
    void VKTInitInVKTInfoOnTracksRequiringProcessingForScrollingScoreView();
    // Lays out the view's next bar into the display list on the application's memory DC.
    bool ProcessOneBar();
    // Whether the view may have bars laid out now (its marks are those of the document's analysis
    // and the note size is the one it was laid out at).
    bool VKTCanLayOut() const;
    // Bar barN (the next one) has been laid out and ends at x: the view learns where the objects
    // after it begin and where it ends.
    void FinishedProcessingBar(int barN, int x);
    // The last bar has been laid out: the end object closes the list and the view gets its range.
    void EndOfPiece();

    // The writer.
    void AddProcessedInfo(std::int32_t code, std::initializer_list<std::int32_t> words);
    void AddProcessedInfoFromMemoryAddress(const void* address, int length);
    void AddProcessedInfo_VKTBlackFillRgn(int llx, int rrx, const plat::Point points[4]);
    void AddProcessedInfo_VKTDrawMultipletDigitsAndLines(int ScoreViewTrackN, int lx, int rx,
                                                         int LeftHalflineN, int RightHalflineN,
                                                         bool BeamsAbove, int number);
    // Draws nothing later: text in rectangles is not kept.
    void AddProcessedInfo_VKTDrawText();
    void AddProcessedInfo_VKTDrawTie(int lx, int rx, int y, int y1, int y2, int y3, int y4,
                                     bool ConvexUpwards);
    void AddProcessedInfo_VKTDrawVLineAcrossMultipleStavesForFullScore(int x1, int x2, int TopStaffN,
                                                                       int BottomStaffN);
    void AddProcessedInfo_VKTFillBezierCurve(const plat::Point* Points, const plat::BYTE* Types, int Count);
    void AddProcessedInfo_VKTRectangle(int x1, int y1, int x2, int y2);
    void AddProcessedInfo_VKTRectangleForScoreViewTrack(int ScoreViewTrackN, int x1, int y1, int x2, int y2);
    void AddProcessedInfo_VKTTextOut(plat::UINT TextAlignment, int x, int y, const char* lpszString,
                                     int nCount);
    void AddProcessedInfo_VKTTextOut(plat::UINT TextAlignment, int x, int y, const plat::String& str);
    void AddProcessedInfo_draw_mark_at_xy(int x, int y, int ScoreViewTrackN, int charN);
    void AddProcessedInfo_show_barN(int barN);

    // The reader.
    void InitGetNextObjectForScrollingScoreView(VKTProcessedInfoObject* pObject, int ListIndex) const;
    // The next object; false at the end of the words and at the end object.
    bool GetNextObjectForScrollingScoreView(VKTProcessedInfoObject* pObject) const;
    void FinishedWithObjectForScrollingScoreView(VKTProcessedInfoObject* pObject) const;

    VKTScoreViewScrolling* pVKTScoreViewScrolling = nullptr;
    int NBarsProcessed = 0;
    int NBarsinDoc = 0;
    bool Finished = false;
    VKTDisplayListWords VKTVArray_ProcessedInfo;
    int TotalWidthSoFar = 0;

private:
    void GetProcessedInfo(VKTProcessedInfoObject* pObject, std::initializer_list<std::int32_t*> places) const;
    void GetProcessedInfoFromMemoryAddress(VKTProcessedInfoObject* pObject, void* destination,
                                           int length) const;
};
