/*
 * Measures the ink box of each code in the music font and turns a few of those boxes into the
 * staff and spacing metrics kept in globals. A screen paint only makes the table measured earlier
 * current, while a printer paint first measures its table on its own DC. Both then recompute the
 * shared metrics, which keep the values of the last table made current even after
 * VKTDoneUsingMusicFont. Glyph queries need a current table, and beginning a paint fails its check
 * until the previous one has cleared it.
 */
#include "score/VKTFontInfo.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/drawing/GdiTypes.h"
#include "score/VKTMusicFont.h"
#include "score/VKTMusicSymbols.h"
#include "score/VKTScoreMetrics.h"

VKTGlyphSizes VKTScreenGlyphSizes(0, 255);
VKTGlyphSizes VKTPrinterGlyphSizes(0, 255);
VKTGlyphSizes* pVKTGlyphSizes = nullptr;

plat::Font* VKTFontInfo::pVKTPrinterMusicFont = nullptr;

namespace {

// The screen fonts are measured on a memory DC, which measures like the screen. Never destroyed:
// it must not outlive the application's font services at exit.
plat::DC* MeasuringDC() {
    static plat::MemoryDC* const dc = new plat::MemoryDC;
    return dc;
}

} // namespace

void VKTFontInfo::VKTGetMusicFontInfoForScreen(plat::Font* pCFontForScreenMusic) {
    VKT_ROUTINE_INFO_STATIC();
    VKTGetGlyphSizes(&VKTScreenGlyphSizes, MeasuringDC(), pCFontForScreenMusic);
}

void VKTFontInfo::VKTGetMusicFontInfoForPrinter(plat::Font* pCFontForPrinterMusic) {
    VKT_ROUTINE_INFO_STATIC();
    pVKTPrinterMusicFont = pCFontForPrinterMusic;
}

void VKTFontInfo::VKTGetGlyphSizes(VKTGlyphSizes* pGlyphSizes, plat::DC* pCDC, plat::Font* pCFont) {
    VKT_ROUTINE_INFO_STATIC();
    plat::Font* pOldFont = pCDC->SelectObject(pCFont);
    for (int ch = pGlyphSizes->VKTMinChar; ch <= pGlyphSizes->VKTMaxChar; ch++) {
        VKTGetGlyphSize(ch, &pGlyphSizes->pVKTGlyphInfo[ch - pGlyphSizes->VKTMinChar], pCDC);
    }
    pCDC->SelectObject(pOldFont);
}

void VKTFontInfo::VKTGetGlyphSize(int ch, VKTGlyphInfo* pGlyphInfo, plat::DC* pCDC) {
    VKT_ROUTINE_INFO_STATIC();
    plat::GLYPHMETRICS gm{};
    // Whatever the device reports is used: a code the font lacks measures its empty glyph.
    pCDC->GetGlyphOutline(static_cast<plat::UINT>(ch), &gm);
    const int BX = static_cast<int>(gm.gmBlackBoxX);
    const int BY = static_cast<int>(gm.gmBlackBoxY);
    // The reported origin counts upwards from the baseline, so it is negated for y growing
    // downwards. Both edges are inclusive, hence the - 1: an origin of 5 with a box 10 high gives
    // top -5, bottom 4 and height 10.
    pGlyphInfo->top = -gm.gmptGlyphOriginY;
    pGlyphInfo->bottom = -gm.gmptGlyphOriginY + BY - 1;
    pGlyphInfo->left = gm.gmptGlyphOriginX;
    pGlyphInfo->right = gm.gmptGlyphOriginX + BX - 1;
    pGlyphInfo->width = pGlyphInfo->right - pGlyphInfo->left + 1;
    pGlyphInfo->height = pGlyphInfo->bottom - pGlyphInfo->top + 1;
    // Measuring drops any earlier correction; VKTCalculateVariousScoreMetrics sets it again for
    // the black head.
    pGlyphInfo->vertical_adjustment = 0;
}

void VKTFontInfo::VKTUsingScreenMusicFont() {
    VKT_ROUTINE_INFO_STATIC();
    vktcheck(pVKTGlyphSizes == nullptr);
    pVKTGlyphSizes = &VKTScreenGlyphSizes;
    VKTCalculateVariousScoreMetrics();
}

void VKTFontInfo::VKTUsingPrinterMusicFont(plat::DC* pCDC) {
    VKT_ROUTINE_INFO_STATIC();
    vktcheck(pVKTGlyphSizes == nullptr);
    // The font pointer is read again below, after the call that makes the fonts.
    if (pVKTPrinterMusicFont == nullptr) {
        VKT_make_scaled_music_printer_font(pCDC);
    }
    VKTGetGlyphSizes(&VKTPrinterGlyphSizes, pCDC, pVKTPrinterMusicFont);
    pVKTGlyphSizes = &VKTPrinterGlyphSizes;
    VKTCalculateVariousScoreMetrics();
}

void VKTFontInfo::VKTDoneUsingMusicFont() {
    VKT_ROUTINE_INFO_STATIC();
    vktcheck(pVKTGlyphSizes != nullptr);
    pVKTGlyphSizes = nullptr;
}

VKTGlyphInfo* VKTFontInfo::VKTGetpVKTGlyphInfo(int charN) {
    VKT_ROUTINE_INFO_STATIC();
    vktcheck(pVKTGlyphSizes != nullptr);
    vktcheck(charN >= pVKTGlyphSizes->VKTMinChar && charN <= pVKTGlyphSizes->VKTMaxChar);
    return &pVKTGlyphSizes->pVKTGlyphInfo[charN - pVKTGlyphSizes->VKTMinChar];
}

int VKTFontInfo::VKTGetGlyphWidth(int charN) {
    VKT_ROUTINE_INFO_STATIC();
    return VKTGetpVKTGlyphInfo(charN)->width;
}

void VKTFontInfo::VKTCalculateVariousScoreMetrics() {
    VKT_ROUTINE_INFO_STATIC();
    // Integer division rounds down: a dot 4 wide gives an overhang of 2, so a head 12 wide gets a
    // ledger line of 16.
    VKT_ledger_line_overhang = VKTGetGlyphWidth(VKT_SYMBOL_DOT) * 2 / 3;
    VKT_ledger_line_length = VKTGetGlyphWidth(VKT_SYMBOL_BLACK_HEAD) + 2 * VKT_ledger_line_overhang;
    SCOREMETRICS_LG = VKTGetpVKTGlyphInfo(VKT_SYMBOL_BLACK_HEAD)->height;
    SCOREMETRICS_LT = SCOREMETRICS_LG / 5;
    // A head less than 5 pixels high would give a line thickness of 0.
    if (SCOREMETRICS_LT == 0) {
        SCOREMETRICS_LT = 1;
    }
    SCOREMETRICS_LD = SCOREMETRICS_LG + SCOREMETRICS_LT;
    // A head one pixel off centre on its half-line is moved back onto it.
    VKTGlyphInfo* pHead = VKTGetpVKTGlyphInfo(VKT_SYMBOL_BLACK_HEAD);
    // A sum of 0 or -1 counts as centred. A box from -6 to 4 sums to -2 and moves down to -5..5;
    // one from -4 to 5 sums to 1 and moves up to -5..4. Only the adjustment changes, not the box,
    // so repeating this on the same table gives the same result.
    const int s = pHead->top + pHead->bottom;
    if (s == -2) {
        pHead->vertical_adjustment = 1;
    } else if (s == 1) {
        pHead->vertical_adjustment = -1;
    }
    VKT_spacing_width = VKTGetGlyphWidth(VKT_SYMBOL_SPACING);
    VKT_symbol_gap = VKTGetGlyphWidth(VKT_SYMBOL_SPACING) * 3 / 2 + 1;
    VKT_clef_width = VKTGetGlyphWidth(VKT_SYMBOL_TREBLE_CLEF);
    VKT_gap_between_lines = VKTGetpVKTGlyphInfo(VKT_SYMBOL_TREBLE_CLEF)->height / 2;
    VKT_stave_gap = 2 * SCOREMETRICS_LG;
}
