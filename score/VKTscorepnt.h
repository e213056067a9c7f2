// The abstract score painter: it lays the shown tracks' marks out as lines of whole bars from a
// starting bar and draws them, either a page filled line after line (the page view or one printed
// page) or exactly one bar (the scrolling view's layout). Every line is laid out twice: measured,
// to learn how many bars fit and how far each staff's ink reaches, then painted. The painter draws
// only through its pure virtual operations, which a device painter and a recording painter
// implement; its own code reaches them through the non-virtual Base_ forwarders. A painter lives for
// one paint. GUI thread only.
#pragma once

#include "foundation/VKTVArray.h"
#include "midi/VKT_song_pos.h"
#include "midi/Veltrino.h"
#include "platform/core/Geometry.h"
#include "platform/core/String.h"
#include "platform/drawing/GdiTypes.h"
#include "score/VKTAccidentalsMark2.h"
#include "score/VKTMultipletsClass.h"
#include "score/VKTNoteInfo.h"
#include "score/VKTNoteValues.h"
#include "score/VKTStaffInfo.h"
#include "score/VKTTiesClass.h"
#include "score/VKT_trackN_NoteOrRest_mark_info_ptr.h"
#include "score/VKT_xclass.h"
#include "score/VKT_yclass.h"
#include "score/VKTbeamingclass.h"

#include <memory>

class VKTScoreViewPaintInfo;
class VKTVeltrinoDoc;

namespace plat {
class DC;
class Font;
} // namespace plat

// The fonts a painter selects for text; 0 is the small text font (names and footer).
enum VKTFontType {
    VKTFontType_SmallText = 0,
};

class VKTscorepnt {
public:
    VKTscorepnt();
    virtual ~VKTscorepnt();
    VKTscorepnt(const VKTscorepnt&) = delete;
    VKTscorepnt& operator=(const VKTscorepnt&) = delete;

    // Lays out and draws a page from StartingBarN (or, in one-bar mode, that bar alone). The maps
    // are copied. The view's bars shown, line records and pointing unit are updated.
    void VKTDoIt(VKTScoreViewPaintInfo* pView, plat::DC* pDC_, int StartingBarN, VKTVeltrinoDoc* pDoc,
                 int ClientHeight, int ClientWidth, int NDocTracks, const int* pDocTrackN2ScoreViewTrackNs,
                 int NScoreViewStaves, int NScoreViewTracks, const int* pScoreViewTrackN2DocTrackNs,
                 bool FullScore, bool IsPrinting, bool OneBarMode, bool ShowFont_, bool ShowGaps_,
                 bool ShowMarkPositions_, bool ShowScale_, bool DiagnosticVariableGaps);

    // The forwarders to the drawing operations.
    bool Base_BarCompletedHousekeepingOk(int barN, bool HitEndOfPiece);
    void Base_VKTBlackFillRgn(int llx, int rrx, plat::Point points[4]);
    void Base_VKTDrawMultipletDigitsAndLines(int ScoreViewTrackN, int lx, int rx, int LeftHalflineN,
                                             int RightHalflineN, bool BeamsAbove, int number);
    int Base_VKTDrawText(const plat::String& str, plat::Rect* lpRect, plat::UINT nFormat);
    void Base_VKTDrawTie(int lx, int rx, int y, int y1, int y2, int y3, int y4, bool ConvexUpwards);
    void Base_VKTDrawVLineAcrossMultipleStavesForFullScore(int x1, int x2, int TopStaffN, int BottomStaffN);
    void Base_VKTFillBezierCurve(const plat::Point* Points, const plat::BYTE* Types, int Count);
    void Base_VKTRectangle(int x1, int y1, int x2, int y2);
    void Base_VKTRectangleForScoreViewTrack(int ScoreViewTrackN, int x1, int y1, int x2, int y2);
    int Base_VKTScoreViewTrackN2StaffN(int ScoreViewTrackN);
    void Base_VKTTextOut(plat::UINT TextAlignment, int x, int y, const char* lpszString, int nCount);
    void Base_VKTTextOut(plat::UINT TextAlignment, int x, int y, const plat::String& str);
    void Base_draw_mark_at_xy(int x, int y, int ScoreViewTrackN, int charN);
    void Base_show_barN(int barN);

    // Called back by beaming when it places the heads of an instant.
    void VKTnote_head(int charN, int x, int HalflineN, const VKT_NoteOrRest_mark_info& mark);
    void VKTnote_dots(int Ndots, int x, int HalflineN, const VKT_NoteOrRest_mark_info& mark);
    // A painted item's position for following play (nothing while printing, where no line record is
    // kept).
    void VKTAddPlayPositionInfo(const VKT_rounded_song_pos& pos, int x, int kind);
    // A bar line's record: the tick where bar barN starts, just right of the bar line to be drawn.
    void VKTAddPlayPositionInfo(int barN);

    // Lines of the staff of a track, staff-relative y; they count as the staff's ink.
    void VKT_hline(int x, int y, int ScoreViewTrackN, int length, int thickness);
    void VKT_vline(int x, int y, int ScoreViewTrackN, int length, int thickness);
    // A filled slanted bar, straight on the DC, in both passes.
    void DrawParallelogram(int lx, int rx, int lefty, int righty, int thickness);
    // Draws N in digits from Digit0 on half-line halflineN; returns the number's width.
    int DrawNUsingDigits(int N, int Digit0, int x, int halflineN, int ScoreViewTrackN, plat::UINT Alignment);

    plat::Font* VKTSelectFont(int FontType);
    void VKTRestoreFont(plat::Font* pFont);

    // The descriptor of a track's staff, and of a staff.
    const VKTStaffInfo& VKTGetStaffInfoForScoreViewTrack(int ScoreViewTrackN);
    const VKTStaffInfo& VKTGetStaffInfoForStaffN(int StaffN) const;
    int VKTGetNScoreViewTracks() const { return VKTNScoreViewTracks; }
    bool VKTGetFullScore() const { return VKTFullScore; }
    int VKTGetScoreViewTrackNForDocTrackN(int DocTrackN) const;

    // Where to draw or measure.
    plat::DC* pDC = nullptr;
    // False during a line's measuring pass; true during its painting pass and a whole one-bar run.
    bool painting = false;
    bool ShowGaps = false;
    bool ShowMarkPositions = false;
    // The half-line of the note being painted.
    int halflineN = 0;
    VKTNotePositionsForLine* pVKTNotePositionsForLine = nullptr;

    VKTbeamingclass vVKTbeamingclass;
    VKTAccidentalsMark2 vVKTAccidentalsMark2;
    VKT_xclass vVKT_xclass;
    VKT_yclass vVKT_yclass;
    VKTTiesClass vVKTTiesClass;
    VKTMultipletsClass vVKTMultipletsClass;

protected:
    // A replay of recorded calls on pDC_ (a scrolling view's paint): the inputs, the staff
    // descriptors, the screen glyph table and fonts, the y layout told the fixed staff offsets, the
    // music font, black brush and transparent mode selected and the painting flag set; nothing is
    // measured. VKTEndReplay puts the font back and lets the glyph table and the DC go.
    void VKTBeginReplay(VKTScoreViewPaintInfo* pView, plat::DC* pDC_, VKTVeltrinoDoc* pDoc,
                        int NScoreViewStaves, int NScoreViewTracks, const int* pScoreViewTrackN2DocTrackNs,
                        bool FullScore, bool ShowGaps_, bool ShowMarkPositions_, bool ShowScale_,
                        const int* pStaffYs, VKTNotePositionsForLine* pNotePositionsForTheLine);
    void VKTEndReplay();
    // "Show scale" during a replay.
    void VKTReplayScale();

    virtual bool Derived_BarCompletedHousekeepingOk(int barN, bool HitEndOfPiece) = 0;
    virtual void Derived_VKTBlackFillRgn(int llx, int rrx, plat::Point points[4]) = 0;
    virtual void Derived_VKTDrawMultipletDigitsAndLines(int ScoreViewTrackN, int lx, int rx,
                                                        int LeftHalflineN, int RightHalflineN,
                                                        bool BeamsAbove, int number) = 0;
    virtual int Derived_VKTDrawText(const plat::String& str, plat::Rect* lpRect, plat::UINT nFormat) = 0;
    virtual void Derived_VKTDrawTie(int lx, int rx, int y, int y1, int y2, int y3, int y4,
                                    bool ConvexUpwards) = 0;
    virtual void Derived_VKTDrawVLineAcrossMultipleStavesForFullScore(int x1, int x2, int TopStaffN,
                                                                      int BottomStaffN) = 0;
    virtual void Derived_VKTFillBezierCurve(const plat::Point* Points, const plat::BYTE* Types,
                                            int Count) = 0;
    virtual void Derived_VKTRectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void Derived_VKTRectangleForScoreViewTrack(int ScoreViewTrackN, int x1, int y1, int x2,
                                                       int y2) = 0;
    virtual int Derived_VKTScoreViewTrackN2StaffN(int ScoreViewTrackN) = 0;
    virtual void Derived_VKTTextOut(plat::UINT TextAlignment, int x, int y, const char* lpszString,
                                    int nCount) = 0;
    virtual void Derived_VKTTextOut(plat::UINT TextAlignment, int x, int y, const plat::String& str) = 0;
    virtual void Derived_draw_mark_at_xy(int x, int y, int ScoreViewTrackN, int charN) = 0;
    virtual void Derived_show_barN(int barN) = 0;

    // Inputs of the run.
    VKTScoreViewPaintInfo* vpVKTscorepnt_to_VKTScoreView = nullptr;
    int VKTStartingBarN = 0;
    VKTVeltrinoDoc* pVKTVeltrinoDoc = nullptr;
    int ClientHeight = 0;
    int ClientWidth = 0;
    int VKTNDocTracks = 0;
    std::unique_ptr<int[]> VKTpDocTrackN2ScoreViewTrackNs;
    int VKTNScoreViewStaves = 0;
    int VKTNScoreViewTracks = 0;
    std::unique_ptr<int[]> VKTpScoreViewTrackN2DocTrackNs;
    bool VKTFullScore = false;
    bool VKTIsPrinting = false;
    bool OneBarMode = false;
    bool ShowFont = false;
    bool ShowScale = false;
    bool VKTDiagnosticVariableGaps = false;
    plat::Font* pReplayOldFont = nullptr;

    // State of the run.
    std::unique_ptr<const VKTStaffInfo*[]> pStaffInfos;
    plat::Font* pMusicFont = nullptr;
    plat::Font* pTextFont = nullptr;
    plat::Font* pSmallTextFont = nullptr;
    bool HitEndOfPiece = false;
    const VKT_key_signature* pCurrentKeySignature = nullptr;
    const VKT_time_signature* pCurrentTimeSignature = nullptr;
    // Which of VKTnote_mark and VKTrest_mark VKTappend_lt calls.
    void (VKTscorepnt::*pCurrentMarkPainter)(mark_length, int,
                                             VKT_NoteOrRest_mark_info_in_arrange_track_info*,
                                             const VKT_NoteOrRest_mark_info&) = nullptr;

private:
    // The page, line, bar and instant loops.
    void VKTStaffInfosInit();
    void VKTpaint_score_window();
    void VKTpaint_score_in_dc();
    void VKTpaint_marks_on_lines();
    // The phases of painting lines: a printed page's title (page 1) and footer, whose heights leave
    // the margins; measuring the line that starts at `bar` without painting, giving the number of
    // complete bars it holds (0 when none fits, with the "too big" message where nothing is shown
    // yet); painting that line of `n` bars with its play positions.
    void VKTPaintTitleAndFooter();
    int VKTMeasureLine(int bar);
    void VKTPaintLine(int bar, int n);
    void VKTpaint_marks_on_lines_ShowFont();
    void VKTmaybe_paint_marks_on_1_line(int starting_barN_for_line, int last_barN_for_line);
    void VKTStartDrawingLine(int starting_barN_for_line);
    bool EndOfBar_HitMarginQM(int barN, int last_barN_for_line);
    void EndOfPiece(int barN);
    void gap_before_PossibleKeySignature_and_bar_line();
    void paint_bar_line(int barN, bool FinalBarLine);
    void VKTPaintMarks(const VKT_trackN_NoteOrRest_mark_info_ptr** ppEntry, bool* pNoGap, int* pIndex);
    void VKTPlayPositionInfoIsComplete();
    void VKTDrawSystemSeparator(int bottom_y_for_separator, int top_y_for_separator);
    void VKTCantDisplayAnyScore(int StartingBarN);
    void SetpKeySignatureFromBarN(int BarN);
    void maintain_key_signature(int BarN);
    void SetpTimeSignatureFromBarN(int BarN);
    void maintain_time_signature(int BarN);
    // The line's right x of the page loop (where staves end).
    int LineRightX = 0;
    // Where the staff lines of the bar in progress start (one-bar mode).
    int BarStaffLeftX = 0;

    // Diagnostics.
    void instrumentation_op();
    void corner(int x, int y);
    void Diagnostichline(int x, int y, int length, int thickness);
    void Diagnosticvline(int x, int y, int length, int thickness);

    // Symbols.
    void ledger_line(int halflineN_, int ScoreViewTrackN, int x);
    void draw_mark_at_y(int y, int ScoreViewTrackN, int charN);
    void draw_mark_at_halflineN(int halflineN_, int ScoreViewTrackN, int charN);
    void draw_mark_at_halflineN(int x, int halflineN_, int ScoreViewTrackN, int charN);
    plat::String VKTGetTrackName(int ScoreViewTrackN, bool Shortened);
    int VKTGetWidthOfString(const plat::String& s);
    void VKTDrawTrackNamesForFullScore(bool Shortened);
    void VKTDrawStaves(int left_x, int right_x);
    void VKTDrawStaffHLinesForShortScore(int left_x, int right_x);
    void VKTDrawStaffHLinesForFullScore(int left_x, int right_x);
    void VKTDrawGrandStaffHLinesForOnePart(int left_x, int right_x, int ScoreViewTrackN);
    void VKTDrawTrebleStaffHLinesForOnePart(int left_x, int right_x, int ScoreViewTrackN);
    void VKTDrawBassStaffHLinesForOnePart(int left_x, int right_x, int ScoreViewTrackN);
    void VKTDrawOneStaff(int left_x, int right_x, int TopHalflineN, int BottomHalflineN,
                         int HalflineNForNotWantedHLine, int ScoreViewTrackN);
    void VKTDrawBraces();
    void VKTDrawBracesForFullScore();
    void VKTDrawBracesForShortScore();
    void VKTDrawGrandStaffBraceForOnePart(int StaffN);
    void VKTDrawClefs();
    void VKTDrawClefsForFullScore();
    void VKTDrawClefsForShortScore();
    void VKTDrawClefForOneStaffForFullScore(int ScoreViewTrackN, const VKTStaffInfo& staff);
    void VKTDrawVLineAcrossAllStaves();
    void VKTDrawVLineAcrossAllStavesForFullScore();
    void VKTDrawVLineAcrossAllStavesForShortScore();
    void bar_line(bool FinalBarLine);
    void VKTDrawBarLineForFullScore(bool FinalBarLine);
    void VKTDrawBarLineForShortScore(bool FinalBarLine);
    void VKTDrawBarLineForOneStaffForFullScore(bool FinalBarLine, int ScoreViewTrackN,
                                               const VKTStaffInfo& staff);
    void VKTDrawBarLine(bool FinalBarLine, int ScoreViewTrackN, int TopLineHalflineN,
                        int BottomLineHalflineN);
    bool show_key_signature(const VKT_key_signature_basic_info* basic);
    bool cancel_key_signature(const VKT_key_signature_basic_info* old_,
                              const VKT_key_signature_basic_info* new_);
    void VKTDrawKeySignatureForOneStaff(const VKT_key_signature_basic_info* basic, int StaffN);
    void VKTDrawCancelledKeySignatureForOneStaff(const VKT_key_signature_basic_info* basic, int StaffN);
    void show_key_signature_sharps(int count, int charN, int ScoreViewTrackN, const VKTStaffInfo& staff);
    void show_key_signature_flats(int count, int charN, int ScoreViewTrackN, const VKTStaffInfo& staff);
    void show_key_signature_sharps(int count, int charN, int ScoreViewTrackN, const VKTSubStaffInfo& stave);
    void show_key_signature_flats(int count, int charN, int ScoreViewTrackN, const VKTSubStaffInfo& stave);
    void paint_accidental_on_halfline_in_key_signature(int charN, int halflineN_, int ScoreViewTrackN);
    void show_time_signature(const VKT_time_signature_basic_info& basic);
    void VKTDrawTimeSignatureForFullScore(const VKT_time_signature_basic_info& basic);
    void VKTDrawTimeSignatureForShortScore(const VKT_time_signature_basic_info& basic);
    void VKTDrawTimeSignatureForOneStaffForFullScore(int ScoreViewTrackN, const VKTStaffInfo& staff,
                                                     const VKT_time_signature_basic_info& basic);
    void show_time_signature_on_stave(const VKT_time_signature_basic_info& basic, int halflineN_,
                                      int ScoreViewTrackN);
    int show_time_signature_as_digits(int halflineN_, int ScoreViewTrackN, int n, int Width);
    void VKTPaintNote(VKT_NoteOrRest_mark_info_in_arrange_track_info* pEntry,
                      const VKT_NoteOrRest_mark_info& mark);
    void VKTPaintRest(const VKT_NoteOrRest_mark_info& mark);
    void VKTappend_lt(int n, int d, VKT_NoteOrRest_mark_info_in_arrange_track_info* pEntry,
                      const VKT_NoteOrRest_mark_info& mark);
    void VKTnote_mark(mark_length value, int Ndots, VKT_NoteOrRest_mark_info_in_arrange_track_info* pEntry,
                      const VKT_NoteOrRest_mark_info& mark);
    void VKTrest_mark(mark_length value, int Ndots, VKT_NoteOrRest_mark_info_in_arrange_track_info* pEntry,
                      const VKT_NoteOrRest_mark_info& mark);
    void VKTrest_head(mark_length value, int Ndots, const VKT_NoteOrRest_mark_info& mark);
    int VKTGethalflineNForRest(int DocTrackN, const VKT_NoteOrRest_mark_info& mark);
    void paint_accidental_for_note(int charN, int halflineN_, int ScoreViewTrackN);
    // The staff of a mark's track, checked.
    int VKTStaffNForMark(const VKT_NoteOrRest_mark_info& mark, int* pScoreViewTrackN);
};
