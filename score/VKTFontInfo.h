// Measuring the music font: the glyph tables of the screen and of the printer, the one table that
// is current while a score is painted, and the metrics computed from it. GUI thread only: paints
// never interleave, so one current table serves every score view.
#pragma once

#include "platform/drawing/DC.h"
#include "platform/drawing/GdiObjects.h"
#include "score/VKTGlyphInfo.h"
#include "score/VKTGlyphSizes.h"

// Codes 0 to 255 of the screen music font, measured whenever the screen fonts are rebuilt.
extern VKTGlyphSizes VKTScreenGlyphSizes;
// Codes 0 to 255 of the printer music font, measured at the start of every printer paint.
extern VKTGlyphSizes VKTPrinterGlyphSizes;
// The current table: none, the screen's or the printer's. Every glyph query goes to it.
extern VKTGlyphSizes* pVKTGlyphSizes;

class VKTFontInfo {
public:
    // Measures every code of the screen table with the screen music font, on a memory device
    // context compatible with the screen.
    static void VKTGetMusicFontInfoForScreen(plat::Font* pCFontForScreenMusic);
    // Remembers the printer music font for measuring at the next printer paint (null forgets it).
    static void VKTGetMusicFontInfoForPrinter(plat::Font* pCFontForPrinterMusic);
    static plat::Font* VKTGetRememberedPrinterMusicFont() { return pVKTPrinterMusicFont; }
    // Measures VKTMinChar..VKTMaxChar with the font selected into the DC, then selects back the
    // font that was there.
    static void VKTGetGlyphSizes(VKTGlyphSizes* pGlyphSizes, plat::DC* pCDC, plat::Font* pCFont);
    // The ink box of one code in the DC's font; a code without ink measures 1 by 1 at the origin.
    static void VKTGetGlyphSize(int ch, VKTGlyphInfo* pGlyphInfo, plat::DC* pCDC);

    // A paint begins with one of these two and ends with VKTDoneUsingMusicFont; making a table
    // current while one is current is a failed check.
    static void VKTUsingScreenMusicFont();
    // Measures the remembered printer music font on pCDC, making the printer fonts for that DC
    // first when none are remembered.
    static void VKTUsingPrinterMusicFont(plat::DC* pCDC);
    static void VKTDoneUsingMusicFont();

    // The record of a code in the current table; a failed check with no table current or a code
    // outside the table.
    static VKTGlyphInfo* VKTGetpVKTGlyphInfo(int charN);
    static int VKTGetGlyphWidth(int charN);
    // The score metrics from the current table; also centres the black notehead on its half-line.
    static void VKTCalculateVariousScoreMetrics();

private:
    static plat::Font* pVKTPrinterMusicFont;
};
