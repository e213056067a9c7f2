/*
 * Lays out and draws a musical score on a device context, as a page of lines or as one bar alone.
 * VKTDoIt stores the settings and picks the fonts. A page line is then walked twice by the same
 * code, first with painting off to learn how many bars fit, then with painting on to draw them.
 * The walk follows the view's position-ordered mark list and carries the x and y objects, the
 * signatures in force and the accidental, beam, tie and multiplet helpers along. VKTBeginReplay
 * and VKTEndReplay set up and release the drawing state without a layout.
 */
#include "score/VKTscorepnt.h"

#include "document/VKTVeltrinoDoc.h"
#include "document/VKT_arrange_track_info.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "midi/MidiCalculations.h"
#include "platform/drawing/Cursors.h"
#include "platform/drawing/DC.h"
#include "platform/drawing/GdiObjects.h"
#include "platform/drawing/Printing.h"
#include "score/VKTAccidentalsGroupMark2.h"
#include "score/VKTFixedSizeFonts.h"
#include "score/VKTFontInfo.h"
#include "score/VKTMusicFont.h"
#include "score/VKTMusicSymbols.h"
#include "score/VKTScoreMetrics.h"
#include "score/VKTScoreViewPaintInfo.h"

#include <cstddef>
#include <cstring>

namespace {

int W(int code) {
    return VKTFontInfo::VKTGetGlyphWidth(code);
}

// The gaps of the layout, in parts of a black notehead's width.
int TwoThirdsHead() {
    // Multiplying first means truncation happens once: a head 11 wide gives 22 / 3 = 7, where 11 /
    // 3 * 2 would give 6.
    return W(VKT_SYMBOL_BLACK_HEAD) * 2 / 3;
}
int FourThirdsHead() {
    return W(VKT_SYMBOL_BLACK_HEAD) * 4 / 3;
}

// The notes of an instant: by staff, then the lowest note first, then the shortest value first.
int compare_mark_info_in_arrange_track_infos(const void* a, const void* b) {
    const auto* pa = static_cast<const VKT_NoteOrRest_mark_info_in_arrange_track_info*>(a);
    const auto* pb = static_cast<const VKT_NoteOrRest_mark_info_in_arrange_track_info*>(b);
    if (pa->StaffN != pb->StaffN) {
        return pa->StaffN < pb->StaffN ? -1 : 1;
    }
    if (pa->halflineN != pb->halflineN) {
        // Half-line numbers grow downwards, so the larger number is the lower note and sorts
        // first.
        return pa->halflineN > pb->halflineN ? -1 : 1;
    }
    const VKT_sub_beat_length& la = pa->NoteOrRest_mark_info_ptr->mark_length;
    const VKT_sub_beat_length& lb = pb->NoteOrRest_mark_info_ptr->mark_length;
    // Lengths are fractions, compared by cross-multiplying rather than dividing: 1/4 against 3/8
    // gives x = 1 * 8 = 8 and y = 3 * 4 = 12, so the quarter sorts first. The products are 64-bit
    // so that large terms cannot overflow an int. The result holds only for positive denominators.
    // Notes equal in staff, height and length return 0 and have no set order between them.
    const long long x = static_cast<long long>(la.n) * lb.d;
    const long long y = static_cast<long long>(lb.n) * la.d;
    return (x > y) - (x < y);
}

} // namespace

// The ties and multiplets helpers receive this while the object is still being built, so their
// constructors may keep the pointer but must not rely on members that are not yet constructed.
VKTscorepnt::VKTscorepnt() : vVKTTiesClass(this), vVKTMultipletsClass(this) {
    VKT_ROUTINE_INFO();
    vVKT_xclass.VKTSetpVKTscorepnt(this);
}

VKTscorepnt::~VKTscorepnt() {
    VKT_ROUTINE_INFO();
}

// ---- The forwarders.

bool VKTscorepnt::Base_BarCompletedHousekeepingOk(int barN, bool HitEndOfPiece_) {
    VKT_ROUTINE_INFO();
    // The answer steers the walk: EndOfBar_HitMarginQM ends the line on false, and EndOfPiece
    // counts the piece as finished only on true.
    return Derived_BarCompletedHousekeepingOk(barN, HitEndOfPiece_);
}

void VKTscorepnt::Base_VKTBlackFillRgn(int llx, int rrx, plat::Point points[4]) {
    // The [4] in the signature is only a pointer to the compiler, so the caller has to make sure
    // that four points are really there.
    VKT_ROUTINE_INFO();
    Derived_VKTBlackFillRgn(llx, rrx, points);
}

void VKTscorepnt::Base_VKTDrawMultipletDigitsAndLines(int ScoreViewTrackN, int lx, int rx, int LeftHalflineN,
                                                      int RightHalflineN, bool BeamsAbove, int number) {
    VKT_ROUTINE_INFO();
    Derived_VKTDrawMultipletDigitsAndLines(ScoreViewTrackN, lx, rx, LeftHalflineN, RightHalflineN, BeamsAbove,
                                           number);
}

int VKTscorepnt::Base_VKTDrawText(const plat::String& str, plat::Rect* lpRect, plat::UINT nFormat) {
    VKT_ROUTINE_INFO();
    return Derived_VKTDrawText(str, lpRect, nFormat);
}

void VKTscorepnt::Base_VKTDrawTie(int lx, int rx, int y, int y1, int y2, int y3, int y4, bool ConvexUpwards) {
    VKT_ROUTINE_INFO();
    Derived_VKTDrawTie(lx, rx, y, y1, y2, y3, y4, ConvexUpwards);
}

void VKTscorepnt::Base_VKTDrawVLineAcrossMultipleStavesForFullScore(int x1, int x2, int TopStaffN,
                                                                    int BottomStaffN) {
    VKT_ROUTINE_INFO();
    Derived_VKTDrawVLineAcrossMultipleStavesForFullScore(x1, x2, TopStaffN, BottomStaffN);
}

void VKTscorepnt::Base_VKTFillBezierCurve(const plat::Point* Points, const plat::BYTE* Types, int Count) {
    VKT_ROUTINE_INFO();
    Derived_VKTFillBezierCurve(Points, Types, Count);
}

void VKTscorepnt::Base_VKTRectangle(int x1, int y1, int x2, int y2) {
    VKT_ROUTINE_INFO();
    Derived_VKTRectangle(x1, y1, x2, y2);
}

void VKTscorepnt::Base_VKTRectangleForScoreViewTrack(int ScoreViewTrackN, int x1, int y1, int x2, int y2) {
    VKT_ROUTINE_INFO();
    Derived_VKTRectangleForScoreViewTrack(ScoreViewTrackN, x1, y1, x2, y2);
}

int VKTscorepnt::Base_VKTScoreViewTrackN2StaffN(int ScoreViewTrackN) {
    VKT_ROUTINE_INFO();
    // VKTPaintMarks stores this number with each note and uses it both to sort the notes and to
    // keep the accidentals of different staves apart.
    return Derived_VKTScoreViewTrackN2StaffN(ScoreViewTrackN);
}

void VKTscorepnt::Base_VKTTextOut(plat::UINT TextAlignment, int x, int y, const char* lpszString,
                                  int nCount) {
    VKT_ROUTINE_INFO();
    Derived_VKTTextOut(TextAlignment, x, y, lpszString, nCount);
}

void VKTscorepnt::Base_VKTTextOut(plat::UINT TextAlignment, int x, int y, const plat::String& str) {
    VKT_ROUTINE_INFO();
    Derived_VKTTextOut(TextAlignment, x, y, str);
}

void VKTscorepnt::Base_draw_mark_at_xy(int x, int y, int ScoreViewTrackN, int charN) {
    VKT_ROUTINE_INFO();
    Derived_draw_mark_at_xy(x, y, ScoreViewTrackN, charN);
}

void VKTscorepnt::Base_show_barN(int barN) {
    VKT_ROUTINE_INFO();
    Derived_show_barN(barN);
}

// ---- Fonts and descriptors.

plat::Font* VKTscorepnt::VKTSelectFont(int FontType) {
    VKT_ROUTINE_INFO();
    // Only the small text font can be chosen this way. The font that was selected before is
    // returned, and the caller must hand it to VKTRestoreFont when the text is done.
    vktcheck(FontType == VKTFontType_SmallText);
    plat::Font* pCFont = pSmallTextFont;
    vktcheck(pCFont != nullptr);
    return pDC->SelectObject(pCFont);
}

void VKTscorepnt::VKTRestoreFont(plat::Font* pFont) {
    VKT_ROUTINE_INFO();
    pDC->SelectObject(pFont);
}

const VKTStaffInfo& VKTscorepnt::VKTGetStaffInfoForStaffN(int StaffN) const {
    VKT_ROUTINE_INFO();
    // The staff table is built by VKTStaffInfosInit, so this works only after VKTDoIt or
    // VKTBeginReplay has run.
    vktcheckarray(VKTNScoreViewStaves, StaffN);
    return *pStaffInfos[static_cast<std::size_t>(StaffN)];
}

const VKTStaffInfo& VKTscorepnt::VKTGetStaffInfoForScoreViewTrack(int ScoreViewTrackN) {
    VKT_ROUTINE_INFO();
    // In a full score each track has the staff of the same number; otherwise all tracks share the
    // single staff 0, whatever their number.
    return VKTGetStaffInfoForStaffN(VKTFullScore ? ScoreViewTrackN : 0);
}

int VKTscorepnt::VKTGetScoreViewTrackNForDocTrackN(int DocTrackN) const {
    VKT_ROUTINE_INFO();
    vktcheckarray(VKTNDocTracks, DocTrackN);
    // VKTDoIt fills this map and its count, while VKTBeginReplay leaves both alone, so the lookup
    // relies on an earlier VKTDoIt.
    return VKTpDocTrackN2ScoreViewTrackNs[static_cast<std::size_t>(DocTrackN)];
}

void VKTscorepnt::VKTStaffInfosInit() {
    VKT_ROUTINE_INFO();
    // Reads the staff and track counts, the full-score flag, the track map and the document, so
    // callers set all of these first. The table holds plain pointers to the staff descriptions and
    // does not own them.
    pStaffInfos = std::make_unique<const VKTStaffInfo*[]>(static_cast<std::size_t>(VKTNScoreViewStaves));
    if (VKTFullScore) {
        // The loop below writes one entry per track into a table sized by staves, so the two
        // counts must agree or it would run past the end.
        vktcheck(VKTNScoreViewStaves == VKTNScoreViewTracks);
        for (int t = 0; t < VKTNScoreViewTracks; ++t) {
            const VKT_arrange_track_info* info = pVKTVeltrinoDoc->VKTGetAarrange_track_info(
                VKTpScoreViewTrackN2DocTrackNs[static_cast<std::size_t>(t)]);
            pStaffInfos[static_cast<std::size_t>(t)] = VKT_GetStaffTypeInfo(info->StaffType);
        }
    } else {
        vktcheck(VKTNScoreViewStaves == 1);
        pStaffInfos[0] = VKT_GetStaffTypeInfo(VKTStaffType_GrandStaff);
    }
}

// ---- The run.

void VKTscorepnt::VKTDoIt(VKTScoreViewPaintInfo* pView, plat::DC* pDC_, int StartingBarN,
                          VKTVeltrinoDoc* pDoc, int ClientHeight_, int ClientWidth_, int NDocTracks,
                          const int* pDocTrackN2ScoreViewTrackNs, int NScoreViewStaves, int NScoreViewTracks,
                          const int* pScoreViewTrackN2DocTrackNs, bool FullScore, bool IsPrinting,
                          bool OneBarMode_, bool ShowFont_, bool ShowGaps_, bool ShowMarkPositions_,
                          bool ShowScale_, bool DiagnosticVariableGaps) {
    VKT_ROUTINE_INFO();
    vpVKTscorepnt_to_VKTScoreView = pView;
    pDC = pDC_;
    VKTStartingBarN = StartingBarN;
    pVKTVeltrinoDoc = pDoc;
    ClientHeight = ClientHeight_;
    ClientWidth = ClientWidth_;
    VKTNDocTracks = NDocTracks;
    // Both track maps are copied, so the caller's arrays need not outlive this call. The counts
    // must match the arrays passed in, since that many ints are read from each.
    VKTpDocTrackN2ScoreViewTrackNs = std::make_unique<int[]>(static_cast<std::size_t>(NDocTracks));
    std::memcpy(VKTpDocTrackN2ScoreViewTrackNs.get(), pDocTrackN2ScoreViewTrackNs,
                sizeof(int) * static_cast<std::size_t>(NDocTracks));
    VKTNScoreViewStaves = NScoreViewStaves;
    VKTNScoreViewTracks = NScoreViewTracks;
    VKTpScoreViewTrackN2DocTrackNs = std::make_unique<int[]>(static_cast<std::size_t>(NScoreViewTracks));
    std::memcpy(VKTpScoreViewTrackN2DocTrackNs.get(), pScoreViewTrackN2DocTrackNs,
                sizeof(int) * static_cast<std::size_t>(NScoreViewTracks));
    VKTFullScore = FullScore;
    VKTIsPrinting = IsPrinting;
    OneBarMode = OneBarMode_;
    ShowFont = ShowFont_;
    ShowGaps = ShowGaps_;
    ShowMarkPositions = ShowMarkPositions_;
    ShowScale = ShowScale_;
    VKTDiagnosticVariableGaps = DiagnosticVariableGaps;

    vktcheck(vpVKTscorepnt_to_VKTScoreView != nullptr);
    vktcheck(VKTStartingBarN >= 1);
    vktcheck(VKTNScoreViewTracks >= 1);
    // Has to follow the assignments above, because it reads the maps and counts of this run.
    VKTStaffInfosInit();

    vVKTbeamingclass.VKTInit_in_VKTbeamingclass(this, &vVKTMultipletsClass, VKTNScoreViewTracks);
    vVKT_xclass.VKTSetpVKTscorepnt(this);
    vVKTTiesClass.VKTInit_in_VKTTiesClass(VKTNScoreViewTracks);
    vVKTMultipletsClass.VKTInit_in_VKTMultipletsClass(VKTNScoreViewTracks);

    // The matching font set must be put in use before its handles are fetched. The three members
    // are borrowed pointers, so they are good only as long as the font set stays as it is.
    // VKTDoneUsingMusicFont at the end closes what is opened here.
    if (VKTIsPrinting) {
        VKTFontInfo::VKTUsingPrinterMusicFont(pDC);
        pMusicFont = VKT_Ascaled_music_printer_hfont.get();
        pTextFont = VKT_Ascaled_text_printer_hfont.get();
        pSmallTextFont = VKT_Ascaled_small_text_printer_hfont.get();
    } else {
        VKTFontInfo::VKTUsingScreenMusicFont();
        pMusicFont = VKT_Ascaled_music_screen_hfont.get();
        pTextFont = VKT_Ascaled_text_screen_hfont.get();
        pSmallTextFont = VKT_Ascaled_small_text_screen_hfont.get();
    }
    vpVKTscorepnt_to_VKTScoreView->VKTPointingUnit = VKT_symbol_gap;

    // One bar alone takes its staff positions from the view instead of measuring them, so the view
    // must have filled VKTpStaffYs beforehand. This mode exists only for a full score on the
    // screen.
    if (OneBarMode) {
        vktcheck(VKTFullScore);
        vktcheck(!VKTIsPrinting);
        SetpKeySignatureFromBarN(VKTStartingBarN);
        vVKTAccidentalsMark2.VKTInitInVKTAccidentalsMark2(VKTStartingBarN, pCurrentKeySignature,
                                                          VKTNScoreViewStaves);
        vVKT_yclass.zap(this, VKTNScoreViewStaves);
        vktcheck(vpVKTscorepnt_to_VKTScoreView->VKTpStaffYs != nullptr);
        vVKT_yclass.Skipinit_for_measuring_Doinit_for_painting(
            vpVKTscorepnt_to_VKTScoreView->VKTpStaffYs.get());
        // No measuring walk takes place here, yet the accidentals object keeps a check on its call
        // order. It is therefore led through a short measuring pass, one line start and the start
        // of the next bar, before the painting pass begins.
        vVKTAccidentalsMark2.init_for_measuringInVKTAccidentalsMark2();
        vVKTAccidentalsMark2.StartOfLineInVKTAccidentalsMark2(VKTStartingBarN, pCurrentKeySignature);
        vVKTAccidentalsMark2.StartOfBar(VKTStartingBarN + 1);
        vVKTAccidentalsMark2.init_for_paintingInVKTAccidentalsMark2();
        painting = true;
        // With the same bar as first and last, the walk stops as soon as the following bar would
        // begin. For bar 7, EndOfBar_HitMarginQM is called with 8, and 8 > 7 ends the line.
        VKTmaybe_paint_marks_on_1_line(VKTStartingBarN, VKTStartingBarN);
        vVKT_yclass.finish();
    } else {
        if (!VKTIsPrinting) {
            // VKTPaintLine appends one record per line, so the records of the previous painting
            // must go first. A printing run leaves the screen's records untouched.
            vpVKTscorepnt_to_VKTScoreView->VKTZapVKTNotePositionsForLines();
        }
        VKTpaint_score_window();
    }
    VKTFontInfo::VKTDoneUsingMusicFont();
}

void VKTscorepnt::VKTBeginReplay(VKTScoreViewPaintInfo* pView, plat::DC* pDC_, VKTVeltrinoDoc* pDoc,
                                 int NScoreViewStaves, int NScoreViewTracks,
                                 const int* pScoreViewTrackN2DocTrackNs, bool FullScore, bool ShowGaps_,
                                 bool ShowMarkPositions_, bool ShowScale_, const int* pStaffYs,
                                 VKTNotePositionsForLine* pNotePositionsForTheLine) {
    VKT_ROUTINE_INFO();
    // Checked before anything is stored, so a bad call stops here and not halfway through the
    // set-up. Each successful call needs one VKTEndReplay after the drawing.
    vktcheck(pView != nullptr && pDC_ != nullptr && pStaffYs != nullptr && NScoreViewTracks >= 1);
    vpVKTscorepnt_to_VKTScoreView = pView;
    pDC = pDC_;
    pVKTVeltrinoDoc = pDoc;
    VKTNScoreViewStaves = NScoreViewStaves;
    VKTNScoreViewTracks = NScoreViewTracks;
    VKTpScoreViewTrackN2DocTrackNs = std::make_unique<int[]>(static_cast<std::size_t>(NScoreViewTracks));
    std::memcpy(VKTpScoreViewTrackN2DocTrackNs.get(), pScoreViewTrackN2DocTrackNs,
                sizeof(int) * static_cast<std::size_t>(NScoreViewTracks));
    VKTFullScore = FullScore;
    VKTIsPrinting = false;
    ShowGaps = ShowGaps_;
    ShowMarkPositions = ShowMarkPositions_;
    ShowScale = ShowScale_;
    // The record is borrowed: the caller owns it and must keep it alive for as long as play
    // positions may be added.
    pVKTNotePositionsForLine = pNotePositionsForTheLine;
    VKTStaffInfosInit();
    VKTFontInfo::VKTUsingScreenMusicFont();
    pMusicFont = VKT_Ascaled_music_screen_hfont.get();
    pTextFont = VKT_Ascaled_text_screen_hfont.get();
    pSmallTextFont = VKT_Ascaled_small_text_screen_hfont.get();
    vVKT_yclass.zap(this, VKTNScoreViewStaves);
    // pStaffYs needs one entry for each staff, as the loop below reads VKTNScoreViewStaves of
    // them.
    vVKT_yclass.Skipinit_for_measuring_Doinit_for_painting(pStaffYs);
    for (int s = 0; s < VKTNScoreViewStaves; ++s) {
        vVKT_yclass.Sety_adjustmentForScrollingScoreView(s, pStaffYs[s]);
    }
    // Kept in a member rather than a local, because the font is put back in a different method,
    // VKTEndReplay.
    pReplayOldFont = pDC->SelectObject(pMusicFont);
    pDC->SelectStockObject(plat::BLACK_BRUSH);
    pDC->SetBkMode(plat::TRANSPARENT);
    painting = true;
}

void VKTscorepnt::VKTReplayScale() {
    VKT_ROUTINE_INFO();
    // Needs the device context, fonts and staff positions from VKTBeginReplay, so it belongs
    // between that call and VKTEndReplay.
    painting = true;
    instrumentation_op();
}

void VKTscorepnt::VKTEndReplay() {
    VKT_ROUTINE_INFO();
    // Without a device context or a saved font there is nothing to put back. Both members are
    // cleared below, so the old font is restored at most once for each VKTBeginReplay.
    if (pDC != nullptr && pReplayOldFont != nullptr) {
        pDC->SelectObject(pReplayOldFont);
    }
    pReplayOldFont = nullptr;
    VKTFontInfo::VKTDoneUsingMusicFont();
    pDC = nullptr;
}

void VKTscorepnt::VKTpaint_score_window() {
    VKT_ROUTINE_INFO();
    // Both position objects are reset here and finished after the painting, so the margins and
    // line positions of one run do not carry over into the next.
    vVKT_xclass.zap();
    vVKT_yclass.zap(this, VKTNScoreViewStaves);
    VKTpaint_score_in_dc();
    vVKT_xclass.finish();
    vVKT_yclass.finish();
}

void VKTscorepnt::VKTpaint_score_in_dc() {
    VKT_ROUTINE_INFO();
    plat::Font* pOldFont = pDC->SelectObject(pMusicFont);
    pDC->SelectStockObject(plat::BLACK_BRUSH);
    pDC->SetBkMode(plat::TRANSPARENT);
    // The client area and margins must stand before the lines are painted: VKTPaintTitleAndFooter
    // reads these margins and then narrows them, and the line layout works within what is left.
    vVKT_xclass.set_client_area_width(ClientWidth);
    vVKT_xclass.set_left_margin(VKT_clef_width);
    vVKT_xclass.set_right_margin(VKT_clef_width);
    vVKT_yclass.set_client_area_height(ClientHeight);
    vVKT_yclass.set_top_margin(VKT_gap_between_lines);
    vVKT_yclass.set_bottom_margin(VKT_gap_between_lines);
    // The font display takes the place of the score; the two are not drawn together.
    if (ShowFont) {
        VKTpaint_marks_on_lines_ShowFont();
    } else {
        VKTpaint_marks_on_lines();
    }
    // The caller gets its device context back with the font it had; the brush and the background
    // mode stay as set above.
    pDC->SelectObject(pOldFont);
}

void VKTscorepnt::VKTpaint_marks_on_lines() {
    VKT_ROUTINE_INFO();
    const plat::WaitCursor wait;
    VKTScoreViewPaintInfo* view = vpVKTscorepnt_to_VKTScoreView;
    vktcheck(VKTStartingBarN >= 1);
    if (ShowScale) {
        painting = true;
        instrumentation_op();
    }
    // Comes before the first line, because the title and footer move the top and bottom margins
    // and so decide how many lines fit on the page.
    if (VKTIsPrinting && view->VKTpCPrintInfoWhilePrinting != nullptr) {
        VKTPaintTitleAndFooter();
    }

    // Starting at the first bar means that nothing has been shown yet. VKTMeasureLine and the end
    // of this method both compare against that value, so it must be set before the first line is
    // measured.
    view->VKTFirstBarNNotShown = VKTStartingBarN;
    SetpKeySignatureFromBarN(VKTStartingBarN);
    vVKTAccidentalsMark2.VKTInitInVKTAccidentalsMark2(VKTStartingBarN, pCurrentKeySignature,
                                                      VKTNScoreViewStaves);
    // Zero stands for no second line yet; the loop fills it in once, when it comes to the line
    // after the first.
    view->VKTFirstBarNOnSecondLine = 0;
    int previous_bottom_y = 0;
    int this_top_y = 0;
    vVKT_yclass.first_line();

    int bar = VKTStartingBarN;
    bool first_line = true;
    for (;;) {
        if (!first_line && view->VKTFirstBarNOnSecondLine == 0) {
            view->VKTFirstBarNOnSecondLine = bar;
        }
        // A line is measured before anything of it is drawn. A result below 1 ends the page, so a
        // line that does not fit leaves no half-drawn remains.
        const int n = VKTMeasureLine(bar);
        if (n < 1) {
            break;
        }
        // Drawn only once the next line is known to fit, so no separator is left hanging below the
        // last line. A full score of a single track goes without separators.
        if (!first_line && !(VKTFullScore && VKTNScoreViewTracks == 1)) {
            VKTDrawSystemSeparator(previous_bottom_y, this_top_y);
        }
        VKTPaintLine(bar, n);
        // The bottom must be read before the move and the top after it, as both calls speak of the
        // current line. The two values enclose the space for the next separator.
        previous_bottom_y = vVKT_yclass.get_bottom_y_for_current_line();
        vVKT_yclass.move_to_next_line();
        this_top_y = vVKT_yclass.get_top_y_for_current_line();
        bar += vVKT_xclass.get_Nbars_on_line();
        first_line = false;
    }

    // The play position and the manual beats are drawn over a finished screen page, and only if
    // the first bar not shown has moved on from the starting bar.
    if (!VKTIsPrinting && view->VKTFirstBarNNotShown != VKTStartingBarN) {
        if (view->VKTSynchroniseScoreApplied) {
            view->VKTCalculateAndDisplayPlayPosition(pDC);
        }
        view->VKTShowManualBeats(pDC);
    }
}

void VKTscorepnt::VKTPaintTitleAndFooter() {
    VKT_ROUTINE_INFO();
    VKTScoreViewPaintInfo* view = vpVKTscorepnt_to_VKTScoreView;
    const plat::String& title = pVKTVeltrinoDoc->GetTitle();
    const int left = vVKT_xclass.get_left_margin_x();
    const int right = vVKT_xclass.get_right_margin_x();
    // The title appears on the first page only, while the footer below is drawn on each page that
    // comes through here.
    if (view->VKTpCPrintInfoWhilePrinting->nCurPage == 1) {
        plat::Font* pOld = pDC->SelectObject(pTextFont);
        // The rectangle starts with no height. The first call, with DT_CALCRECT, draws nothing and
        // returns the height the wrapped title needs; the second call does the drawing.
        plat::Rect r{left, vVKT_yclass.get_top_margin_y(), right, vVKT_yclass.get_top_margin_y()};
        const int h = Base_VKTDrawText(title, &r,
                                       plat::DT_CENTER | plat::DT_WORDBREAK | plat::DT_CALCRECT |
                                           plat::DT_NOPREFIX | plat::DT_END_ELLIPSIS);
        // DT_CALCRECT may pull the right edge in to the text's own width. Setting it back centres
        // the title between the margins and not at the left.
        r.right = right;
        Base_VKTDrawText(title, &r,
                         plat::DT_CENTER | plat::DT_WORDBREAK | plat::DT_NOPREFIX | plat::DT_END_ELLIPSIS);
        vVKT_yclass.adjust_top_margin(h + VKT_gap_between_lines);
        pDC->SelectObject(pOld);
    }
    plat::Font* pOld = VKTSelectFont(VKTFontType_SmallText);
    plat::String footer = title;
    footer.AppendFormat(" - Page %i", static_cast<int>(view->VKTpCPrintInfoWhilePrinting->nCurPage));
    // Measured in a rectangle of its own, since the final place depends on the height: with the
    // bottom margin at 1000 and a footer 30 high, the text is drawn from 970 to 1000.
    plat::Rect m{left, vVKT_yclass.get_top_margin_y(), right, vVKT_yclass.get_top_margin_y()};
    const int h = Base_VKTDrawText(footer, &m,
                                   plat::DT_CENTER | plat::DT_WORDBREAK | plat::DT_CALCRECT |
                                       plat::DT_NOPREFIX | plat::DT_END_ELLIPSIS);
    plat::Rect r{left, vVKT_yclass.get_bottom_margin_y() - h, right, vVKT_yclass.get_bottom_margin_y()};
    Base_VKTDrawText(footer, &r,
                     plat::DT_CENTER | plat::DT_WORDBREAK | plat::DT_NOPREFIX | plat::DT_END_ELLIPSIS);
    // Raising the bottom margin keeps the score lines clear of the footer.
    vVKT_yclass.adjust_bottom_margin(h + VKT_gap_between_lines);
    VKTRestoreFont(pOld);
}

int VKTscorepnt::VKTMeasureLine(int bar) {
    VKT_ROUTINE_INFO();
    // The x, y and accidentals objects all have to enter their measuring pass before the walk,
    // because the walk itself does not tell them which pass it is.
    vVKT_xclass.init_for_measuring();
    vVKT_yclass.init_for_measuring();
    vVKTAccidentalsMark2.init_for_measuringInVKTAccidentalsMark2();
    painting = false;
    // Cleared here and not before painting, as VKTPaintLine needs the answer that this measuring
    // walk leaves behind.
    HitEndOfPiece = false;
    // A last bar of 0 means no limit: the walk goes on until the bar housekeeping refuses a bar or
    // the marks run out.
    VKTmaybe_paint_marks_on_1_line(bar, 0);

    // Running out of height is normal for later lines and just ends the page. If it happens to the
    // very first line, the message takes the place of an empty page.
    if (vVKT_yclass.hit_bottom_margin()) {
        if (bar == VKTStartingBarN) {
            VKTCantDisplayAnyScore(VKTStartingBarN);
        }
        return 0;
    }
    const int n = vVKT_xclass.Get_Ncomplete_bars();
    if (n < 1 && vpVKTscorepnt_to_VKTScoreView->VKTFirstBarNNotShown == VKTStartingBarN) {
        VKTCantDisplayAnyScore(VKTStartingBarN);
    }
    return n < 1 ? 0 : n;
}

void VKTscorepnt::VKTPaintLine(int bar, int n) {
    VKT_ROUTINE_INFO();
    // With variable gaps on, a line reaches to the right margin, except the one that ends the
    // piece, which stops after its last complete bar. Both inputs come from the measuring walk, so
    // this is worked out before the painting pass is started.
    LineRightX = (VKTDiagnosticVariableGaps && !HitEndOfPiece) ? vVKT_xclass.get_right_margin_x()
                                                               : vVKT_xclass.Get_right_x_for_complete_bars();
    vVKT_xclass.init_for_painting(VKTDiagnosticVariableGaps);
    vVKT_yclass.init_for_painting();
    if (!VKTIsPrinting) {
        VKTNotePositionsForLine* record = vpVKTscorepnt_to_VKTScoreView->VKTAppendNotePositionsForLine();
        record->top_y = vVKT_yclass.get_top_y_for_current_line();
        record->bottom_y = vVKT_yclass.get_bottom_y_for_current_line();
        record->first_barN = bar;
        // The range includes both ends: three bars starting at bar 5 give 5 to 7.
        record->last_barN = bar + n - 1;
        pVKTNotePositionsForLine = record;
    }
    vVKTAccidentalsMark2.init_for_paintingInVKTAccidentalsMark2();
    painting = true;
    vVKTTiesClass.StartDrawingInWindow();
    if (ShowScale) {
        int x = 2;
        // Draws eleven heads, each half an SCOREMETRICS_LD below the one before. The x flips
        // between two columns so that neighbours do not cover each other: with a head 10 wide it
        // goes 2, 14, 2, 14, since 10 + 6 - 2 = 14 and 10 + 6 - 14 = 2.
        for (int i = 0; i <= 10; ++i) {
            Base_draw_mark_at_xy(x, (i * SCOREMETRICS_LD + SCOREMETRICS_LT) / 2, 0, VKT_SYMBOL_BLACK_HEAD);
            x = W(VKT_SYMBOL_BLACK_HEAD) + 6 - x;
        }
    }
    VKTmaybe_paint_marks_on_1_line(bar, bar + n - 1);
    // Ties still open at the end of the line are taken to its right x, so this must come after the
    // marks have been walked.
    vVKTTiesClass.EndOfLine(LineRightX);
    if (!VKTIsPrinting) {
        // The pointer is valid only while this line is being painted. Clearing it makes a play
        // position added between lines trip the check in VKTAddPlayPositionInfo.
        pVKTNotePositionsForLine = nullptr;
        VKTPlayPositionInfoIsComplete();
    }
}

void VKTscorepnt::VKTmaybe_paint_marks_on_1_line(int starting_barN_for_line, int last_barN_for_line) {
    VKT_ROUTINE_INFO();
    vktcheck(starting_barN_for_line != 0);
    const VKTVArray<VKT_trackN_NoteOrRest_mark_info_ptr>& list =
        vpVKTscorepnt_to_VKTScoreView->VKTVArray_trackN_NoteOrRest_mark_info_ptr;
    const int N = list.GetNUsed();
    // The list is in the order of the marks' positions: the line's first mark by halving, since a
    // scrolling view lays out every bar of a long piece as a line of its own.
    int index = 0;
    int hi = N;
    // Finds the first mark whose bar is not before the wanted one. With marks in bars 1, 1, 2, 4
    // and a line starting at bar 2, mid = 2 brings hi down to 2, mid = 1 lifts index to 2, and the
    // search ends on the third mark. If bar 2 had no marks, it would end on the first mark after
    // it.
    while (index < hi) {
        const int mid = index + (hi - index) / 2;
        if (list.GetAt(mid)->pNoteOrRest_mark_info->start_rounded_song_pos.beat_pos.bars_from_start <
            starting_barN_for_line) {
            index = mid + 1;
        } else {
            hi = mid;
        }
    }
    // No mark lies at or after this bar, so nothing is drawn, not even the staves.
    if (index >= N) {
        return;
    }
    // The signatures are looked up before VKTStartDrawingLine, which draws them at the head of the
    // line.
    SetpKeySignatureFromBarN(starting_barN_for_line);
    vVKTAccidentalsMark2.StartOfLineInVKTAccidentalsMark2(starting_barN_for_line, pCurrentKeySignature);
    SetpTimeSignatureFromBarN(starting_barN_for_line);
    VKTStartDrawingLine(starting_barN_for_line);
    // The start of a line or bar brings its own gap, so the first instant after it must not add
    // another.
    bool no_gap = true;
    vVKTbeamingclass.InitForAllTracks();
    vVKTMultipletsClass.StartOfLine();

    int bar = starting_barN_for_line;
    for (;;) {
        if (index >= N) {
            EndOfPiece(bar + 1);
            break;
        }
        const VKT_trackN_NoteOrRest_mark_info_ptr* entry = list.GetAt(index);
        // The mark belongs to a later bar, so the current one is closed and the same mark is
        // looked at again. Bars are closed one at a time, which gives empty bars their bar lines:
        // from bar 2 with the next mark in bar 4, this branch runs for 3 and then for 4.
        if (entry->pNoteOrRest_mark_info->start_rounded_song_pos.beat_pos.bars_from_start > bar) {
            ++bar;
            // The number has already been raised, so the callee gets the bar that is about to
            // begin and not the one that ends. EndOfPiece is called with bar + 1 for the same
            // reason.
            if (EndOfBar_HitMarginQM(bar, last_barN_for_line)) {
                break;
            }
            vVKT_xclass.fixed_gap(FourThirdsHead());
            vVKT_xclass.variable_gap(100);
            no_gap = true;
            continue;
        }
        // Takes in the whole instant and moves index past all its marks, so the loop always gets
        // on.
        VKTPaintMarks(&entry, &no_gap, &index);
    }
    // Beams are stored during the walk and dealt with here, whichever way the loop was left.
    vVKTbeamingclass.ProcessStoredBeamingForAllTracks();
}

void VKTscorepnt::VKTStartDrawingLine(int starting_barN_for_line) {
    VKT_ROUTINE_INFO();
    // In one-bar mode only bar 1 gets the full head with braces, clefs and key signature; a page
    // gives it to each line.
    const bool full_start = !OneBarMode || starting_barN_for_line == 1;
    if (VKTFullScore) {
        if (starting_barN_for_line == 1) {
            VKTDrawTrackNamesForFullScore(false);
        } else if (!OneBarMode && VKTNScoreViewTracks >= 2) {
            VKTDrawTrackNamesForFullScore(true);
        }
    }
    if (full_start) {
        VKTDrawBraces();
    }
    // A page line's staves run to the line's right x; a bar laid out alone draws its own when it
    // completes, from here to its end.
    BarStaffLeftX = vVKT_xclass.get_x_to_paint_symbol_at();
    // Only when painting, because LineRightX is not known until the line has been measured.
    if (painting && !OneBarMode) {
        VKTDrawStaves(BarStaffLeftX, LineRightX);
    }
    Base_show_barN(starting_barN_for_line);
    if (full_start) {
        VKTDrawVLineAcrossAllStaves();
        vVKT_xclass.fixed_gap(TwoThirdsHead());
        VKTDrawClefs();
    }
    vVKT_xclass.fixed_gap(TwoThirdsHead());
    // The extra gap is added only when show_key_signature reports true, so a signature that
    // reports false takes no additional space.
    if (full_start && show_key_signature(&pCurrentKeySignature->basic_info)) {
        vVKT_xclass.fixed_gap(TwoThirdsHead());
    }
    // Page lines repeat the time signature at their start. A bar laid out alone shows it only if
    // the signature begins in that very bar.
    if (!OneBarMode || pCurrentTimeSignature->duration_info.first_barN == starting_barN_for_line) {
        show_time_signature(pCurrentTimeSignature->basic_info);
    }
    if (painting) {
        // Ties coming from the previous line start at this x, to the right of the clefs and
        // signatures.
        vVKTTiesClass.StartOfLineInVKTTiesClass(vVKT_xclass.get_x_to_paint_symbol_at());
    }
    vVKT_xclass.fixed_gap(FourThirdsHead());
    vVKT_xclass.variable_gap(50);
}

bool VKTscorepnt::EndOfBar_HitMarginQM(int barN, int last_barN_for_line) {
    VKT_ROUTINE_INFO();
    // Beams and multiplets are closed before any space is added for the bar line or a new
    // signature, since they belong to the bar that ends.
    vVKTbeamingclass.VKTEndOfBar();
    vVKTMultipletsClass.EndOfBar();
    gap_before_PossibleKeySignature_and_bar_line();

    // Signatures are elements of one array, so comparing the pointers is enough to see that
    // another one has come into force.
    const VKT_key_signature* old_key = pCurrentKeySignature;
    maintain_key_signature(barN);
    if (pCurrentKeySignature != old_key) {
        vVKTAccidentalsMark2.SetKeySignature(barN, pCurrentKeySignature);
        vVKT_xclass.fixed_gap(FourThirdsHead());
        if (cancel_key_signature(&old_key->basic_info, &pCurrentKeySignature->basic_info)) {
            vVKT_xclass.fixed_gap(TwoThirdsHead());
        }
        show_key_signature(&pCurrentKeySignature->basic_info);
    }
    // Follows SetKeySignature, so the new bar begins with the key that applies to it.
    vVKTAccidentalsMark2.StartOfBar(barN);
    // Must come before the time signature is moved on: the play position of this bar line is
    // counted in the beats of the bar that ends. After a change from 4 to 3 beats it would
    // otherwise be placed one beat too early.
    paint_bar_line(barN, false);

    // In one-bar mode a change of time signature is left to the next bar, which draws it at its
    // own start.
    if (!OneBarMode) {
        const VKT_time_signature* old_time = pCurrentTimeSignature;
        maintain_time_signature(barN);
        if (pCurrentTimeSignature != old_time) {
            vVKT_xclass.fixed_gap(TwoThirdsHead());
            show_time_signature(pCurrentTimeSignature->basic_info);
            vVKT_xclass.fixed_gap(TwoThirdsHead());
        }
    } else if (painting) {
        VKTDrawStaves(BarStaffLeftX, vVKT_xclass.get_x_to_paint_symbol_at());
        // A bar laid out alone is its own line: a tie leaving it runs to its right x, as the next
        // bar's tie comes from that bar's start.
        vVKTTiesClass.EndOfLine(vVKT_xclass.get_x_to_paint_symbol_at());
    }

    if (!Base_BarCompletedHousekeepingOk(barN, false)) {
        return true;
    }
    // A limit of 0 is the measuring pass and never stops here. When bars 5 to 7 are painted, barN
    // = 8 ends the line and is noted as the first bar not shown, which is where the following line
    // or page begins.
    if (last_barN_for_line != 0 && barN > last_barN_for_line) {
        vpVKTscorepnt_to_VKTScoreView->VKTFirstBarNNotShown = barN;
        return true;
    }
    return false;
}

void VKTscorepnt::gap_before_PossibleKeySignature_and_bar_line() {
    VKT_ROUTINE_INFO();
    vVKT_xclass.fixed_gap(TwoThirdsHead());
    vVKT_xclass.variable_gap(100);
}

void VKTscorepnt::paint_bar_line(int barN, bool FinalBarLine) {
    VKT_ROUTINE_INFO();
    vVKT_xclass.fixed_gap(TwoThirdsHead());
    // The position is recorded before the line is drawn, while x still stands at the place of the
    // bar line.
    if (painting) {
        VKTAddPlayPositionInfo(barN);
    }
    bar_line(FinalBarLine);
}

void VKTscorepnt::EndOfPiece(int barN) {
    VKT_ROUTINE_INFO();
    // Goes through the same steps as the end of a bar, without a look at new signatures because no
    // bar follows.
    vVKTbeamingclass.VKTEndOfPiece();
    vVKTMultipletsClass.EndOfPiece();
    gap_before_PossibleKeySignature_and_bar_line();
    paint_bar_line(barN, true);
    if (OneBarMode && painting) {
        VKTDrawStaves(BarStaffLeftX, vVKT_xclass.get_x_to_paint_symbol_at());
        vVKTTiesClass.EndOfLine(vVKT_xclass.get_x_to_paint_symbol_at());
    }
    // The piece counts as ended only if its last bar fitted. Otherwise HitEndOfPiece stays false
    // and the bar is left for another line.
    if (Base_BarCompletedHousekeepingOk(barN, true)) {
        vVKT_xclass.all_tracks_are_all_used_up();
        HitEndOfPiece = true;
    }
}

void VKTscorepnt::VKTPaintMarks(const VKT_trackN_NoteOrRest_mark_info_ptr** ppEntry, bool* pNoGap,
                                int* pIndex) {
    VKT_ROUTINE_INFO();
    const VKTVArray<VKT_trackN_NoteOrRest_mark_info_ptr>& list =
        vpVKTscorepnt_to_VKTScoreView->VKTVArray_trackN_NoteOrRest_mark_info_ptr;
    // Copied, because the entry pointer is moved on below while the position is still needed for
    // comparing marks and for the width at the end.
    const VKT_rounded_song_pos pos = (*ppEntry)->pNoteOrRest_mark_info->start_rounded_song_pos;
    vVKTbeamingclass.GotACollectionOfSimultaneousMarks(&pos, *pCurrentTimeSignature);
    // Separates this instant from the one before it in the same bar.
    if (!*pNoGap) {
        vVKT_xclass.fixed_gap(FourThirdsHead());
        vVKT_xclass.variable_gap(100);
    }
    *pNoGap = false;

    VKTVArray<VKT_NoteOrRest_mark_info_in_arrange_track_info> notes;
    vVKT_xclass.start_group();
    // Two groups are opened on purpose. The inner one holds the rests and is closed after the
    // loop; the outer one spans rests, accidentals and notes and is closed last, so the instant
    // takes up space as a whole.
    vVKT_xclass.start_group();
    // One instant is every mark at the same position by value: a crotchet's beat and a quaver's on
    // the same beat can write their fractions differently (0/1 and 0/2), and as two instants the
    // later staff's note would stand a column to the right of the note it sounds with.
    while (*pIndex < list.GetNUsed() &&
           list.GetAt(*pIndex)->pNoteOrRest_mark_info->start_rounded_song_pos == pos) {
        const VKT_trackN_NoteOrRest_mark_info_ptr* entry = list.GetAt(*pIndex);
        const VKT_NoteOrRest_mark_info& mark = *entry->pNoteOrRest_mark_info;
        // Rests are painted at once, each from the group's start so that they share a column.
        // Notes are only collected, because their accidentals have to be arranged together before
        // a head can be placed.
        if (mark.NoteOrRest_Type != NOTEORREST_TYPE_NOTE) {
            vVKTbeamingclass.WorkingOnScoreViewTrackN(entry->ScoreViewTrackN);
            vVKT_xclass.move_to_group_start();
            VKTPaintRest(mark);
            vVKTbeamingclass.FinishedWorkingOnScoreViewTrackN();
        } else {
            *notes.AppendNew() = {&mark, entry->ScoreViewTrackN,
                                  Base_VKTScoreViewTrackN2StaffN(entry->ScoreViewTrackN), 0, 0};
        }
        ++*pIndex;
    }
    *ppEntry = *pIndex < list.GetNUsed() ? list.GetAt(*pIndex) : nullptr;
    vVKT_xclass.stop_group();
    // Called for every instant, one of rests only too: the accidentals' call-order check expects
    // work between the start of a line and the next pass, even on a line without notes.
    vVKTAccidentalsMark2.WorkOutAccidentals(&notes);
    // Sorted after the accidentals are worked out, so WorkOutAccidentals gets the notes in list
    // order and the painting below gets them by staff from the lowest up.
    notes.Sort(compare_mark_info_in_arrange_track_infos);
    vVKT_xclass.move_to_group_start();

    // Works in fixed stages: count per staff, prepare, add, process, then read back. The counting
    // and adding loops must use the same test, or the numbers announced would not match what is
    // added.
    VKTAccidentalsGroupMark2 accidentals(VKTNScoreViewStaves);
    for (int i = 0; i < notes.GetNUsed(); ++i) {
        if (notes.GetAt(i)->AccidentalCharN != 0) {
            accidentals.CountAccidental(notes.GetAt(i)->StaffN);
        }
    }
    if (accidentals.GotSomeAccidentals()) {
        vVKT_xclass.start_group();
        accidentals.PrepareToAddAccidentals();
        for (int i = 0; i < notes.GetNUsed(); ++i) {
            const VKT_NoteOrRest_mark_info_in_arrange_track_info& e = *notes.GetAt(i);
            if (e.AccidentalCharN != 0) {
                accidentals.AddAccidental(e.AccidentalCharN, e.halflineN, e.StaffN);
            }
        }
        accidentals.ProcessAccidentals();
        accidentals.PrepareToReadBackAccidentals();
        int xOffset = 0, charN = 0, h = 0, staffN = 0;
        // Each accidental comes back with its own half-line and staff, so nothing here depends on
        // the order in which they were added. The offset counts from the group's start, hence the
        // move back each time.
        while (accidentals.ReadBackOneAccidental(&xOffset, &charN, &h, &staffN)) {
            vVKT_xclass.move_to_group_start();
            vVKT_xclass.offset_symbols_in_group(xOffset);
            paint_accidental_for_note(charN, h, staffN);
        }
        vVKT_xclass.stop_group();
        // Keeps the accidentals off the note heads. An instant without accidentals skips the whole
        // block and adds no space.
        vVKT_xclass.fixed_gap(W(VKT_SYMBOL_DOT));
    }

    vVKT_xclass.start_group();
    for (int i = 0; i < notes.GetNUsed(); ++i) {
        VKT_NoteOrRest_mark_info_in_arrange_track_info* e = notes.GetAt(i);
        vVKTbeamingclass.WorkingOnScoreViewTrackN(e->ScoreViewTrackN);
        // Sets the member, not a local, so it must be renewed for each note before VKTPaintNote is
        // called.
        halflineN = e->halflineN;
        vVKT_xclass.move_to_group_start();
        vktcheck(e->NoteOrRest_mark_info_ptr->NoteOrRest_Type == NOTEORREST_TYPE_NOTE);
        VKTPaintNote(e, *e->NoteOrRest_mark_info_ptr);
        vVKTbeamingclass.FinishedWorkingOnScoreViewTrackN();
    }
    // The beaming object supplies the width for this position, and it must be reported before the
    // groups close so that the following symbols start clear of it.
    vVKT_xclass.painted_symbol_width(vVKTbeamingclass.VKTGetCurrentWidth(pos));
    vVKT_xclass.stop_group();
    vVKT_xclass.stop_group();
}

// ---- Key and time signatures in force.

void VKTscorepnt::SetpKeySignatureFromBarN(int BarN) {
    VKT_ROUTINE_INFO();
    const VKTVArray<VKT_key_signature>& keys = vpVKTscorepnt_to_VKTScoreView->VKTVArray_key_signature;
    vktcheck(keys.GetNUsed() > 0);
    // The search starts over from the first signature, so any bar can be asked for, even one
    // before the current bar.
    pCurrentKeySignature = keys.GetAt(0);
    maintain_key_signature(BarN);
}

void VKTscorepnt::maintain_key_signature(int BarN) {
    VKT_ROUTINE_INFO();
    const VKTVArray<VKT_key_signature>& keys = vpVKTscorepnt_to_VKTScoreView->VKTVArray_key_signature;
    const VKT_key_signature* last = keys.GetAt(keys.GetNUsed() - 1);
    // Moves forward only, and never past the last signature, which therefore holds to the end of
    // the piece. With one signature ending at bar 4 and the next at bar 9, bar 4 keeps the first
    // and bar 5 moves to the second.
    while (pCurrentKeySignature != last && BarN > pCurrentKeySignature->duration_info.last_barN) {
        ++pCurrentKeySignature;
    }
}

void VKTscorepnt::SetpTimeSignatureFromBarN(int BarN) {
    VKT_ROUTINE_INFO();
    const VKTVArray<VKT_time_signature>& times = *pVKTVeltrinoDoc->VKTGet_varray_time_signature();
    vktcheck(times.GetNUsed() > 0);
    pCurrentTimeSignature = times.GetAt(0);
    maintain_time_signature(BarN);
}

void VKTscorepnt::maintain_time_signature(int BarN) {
    VKT_ROUTINE_INFO();
    const VKTVArray<VKT_time_signature>& times = *pVKTVeltrinoDoc->VKTGet_varray_time_signature();
    const VKT_time_signature* last = times.GetAt(times.GetNUsed() - 1);
    // A signature not marked good is passed over whatever its bars are, unless it is the last one,
    // where the search has to stop.
    while (pCurrentTimeSignature != last &&
           (!pCurrentTimeSignature->IsGood || BarN > pCurrentTimeSignature->duration_info.last_barN)) {
        ++pCurrentTimeSignature;
    }
}

// ---- Play-position records.

void VKTscorepnt::VKTAddPlayPositionInfo(const VKT_rounded_song_pos& pos, int x, int kind) {
    VKT_ROUTINE_INFO();
    // A printed page keeps no line records.
    if (VKTIsPrinting) {
        return;
    }
    vktcheck(pVKTNotePositionsForLine != nullptr);
    VKTNoteInfo* info = pVKTNotePositionsForLine->VKTVArray_NoteInfos.AppendNew();
    info->x = x;
    // The time is worked out with the signature in force now, so positions have to be added while
    // the walk is still in their bar.
    info->dt_from_start = VKTrounded_song_pos2dtFromStart(pos, *pCurrentTimeSignature);
    info->kind = kind;
}

void VKTscorepnt::VKTAddPlayPositionInfo(int barN) {
    VKT_ROUTINE_INFO();
    VKT_rounded_song_pos pos{};
    // The bar line before barN is timed as one beat past the end of the bar before it. With 4
    // beats and barN = 6 that is bar 5, beat 5, fraction 0/1, so it sorts after the notes within
    // bar 5.
    pos.beat_pos.bars_from_start = barN - 1;
    pos.beat_pos.beats_into_bar = pCurrentTimeSignature->basic_info.n + 1;
    pos.sub_beat_pos = {0, 1};
    VKTAddPlayPositionInfo(pos, vVKT_xclass.get_x_to_paint_symbol_at() + VKT_symbol_gap + 1,
                           VKTNOTEINFO_BAR_LINE);
}

void VKTscorepnt::VKTPlayPositionInfoIsComplete() {
    VKT_ROUTINE_INFO();
    // Puts the records of each line in order of time. It goes through all lines whenever one is
    // finished, so those sorted earlier are simply sorted again.
    for (VKTNotePositionsForLine& line : vpVKTscorepnt_to_VKTScoreView->VKTVArray_NotePositionsForLines) {
        line.VKTVArray_NoteInfos.Sort(VKT_CompareVKTNoteInfosBy_dt_from_start);
    }
}

// ---- Between lines, and a page that shows nothing.

void VKTscorepnt::VKTDrawSystemSeparator(int bottom_y_for_separator, int top_y_for_separator) {
    VKT_ROUTINE_INFO();
    // The gap between the two lines is split into 5.5 units. With bottom 100 and top 155, u is 10:
    // the strokes start at y = 145 and 133, each rises by 15 and is 18 - 10 = 8 thick, so they
    // stay within the gap.
    const double u = (top_y_for_separator - bottom_y_for_separator) / 5.5;
    const int x0 = vVKT_xclass.get_left_margin_x();
    const int w = W(VKT_SYMBOL_TREBLE_CLEF) * 3 / 2;
    const int rise = static_cast<int>(1.5 * u);
    const int step = static_cast<int>(1.2 * u);
    const int thickness = static_cast<int>(1.8 * u) - static_cast<int>(1.0 * u);
    int y = top_y_for_separator - static_cast<int>(1.0 * u);
    for (int i = 0; i < 2; ++i) {
        DrawParallelogram(x0, x0 + w, y, y - rise, thickness);
        y -= step;
    }
}

void VKTscorepnt::VKTCantDisplayAnyScore(int StartingBarN) {
    VKT_ROUTINE_INFO();
    plat::String text;
    text.Format("Bar %i is too big to display.", StartingBarN);
    if (!VKTIsPrinting) {
        text += "\nTry making the window bigger\nor the music smaller -\n(hit Alt-S, possibly lots of "
                "times,\nAlt-B "
                "makes it bigger again).";
    } else {
        // Printing steps over the bar that does not fit, so that the next page starts after it and
        // the job does not stick at the same bar.
        vpVKTscorepnt_to_VKTScoreView->VKTFirstBarNNotShown = StartingBarN + 1;
    }
    plat::Font* pOld = pDC->SelectObject(VKTGetpCFontFixedSize(pDC));
    // The tiny rectangle is only a starting point: DT_CALCRECT sets it to the size of the text,
    // line breaks included.
    plat::Rect r{0, 0, 1, 1};
    Base_VKTDrawText(text, &r, plat::DT_CENTER | plat::DT_CALCRECT | plat::DT_NOPREFIX);
    // Centres the text: 300 wide in a client area of 800 moves it right by 250. Text larger than
    // the area gets a negative offset and sticks out on both sides, which is why the drawing call
    // uses DT_NOCLIP.
    r.OffsetRect((vVKT_xclass.get_client_area_width() - r.right) / 2,
                 (vVKT_yclass.get_client_area_height() - r.bottom) / 2);
    Base_VKTDrawText(text, &r, plat::DT_CENTER | plat::DT_NOCLIP | plat::DT_NOPREFIX);
    pDC->SelectObject(pOld);
}
