// Installing the music font, the six scaled fonts at the note size, the glyph tables and the
// metrics computed from the current one.
#include "MusicFontTestSupport.h"

#include "platform/core/Arithmetic.h"
#include "platform/drawing/Fonts.h"
#include "platform/drawing/GdiTypes.h"
#include "platform/drawing/Resources.h"
#include "score/VKTFixedSizeFonts.h"
#include "score/VKTFontInfo.h"
#include "score/VKTGlyphSizes.h"
#include "score/VKTMusicFont.h"
#include "score/VKTScoreMetrics.h"
#include "support/CaseNames.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <gtest/gtest.h>

#include <memory>

using namespace musicfont;

namespace {

class FontInfo : public ::testing::Test {
protected:
    void SetUp() override {
        Install();
        // The size is a global that the zoom tests change. Setting it and then changing it by 0
        // rebuilds the fonts at 96, so each test starts alike.
        VKT_note_size = 96;
        VKT_change_note_size(0);
    }
    void TearDown() override {
        // A test that stops at a failed ASSERT may leave a table current, and the next call that
        // makes one current would then hit its assertion.
        pVKTGlyphSizes = nullptr;
        VKT_note_size = 96;
    }
};

int CellHeight(plat::Font* font) {
    plat::MemoryDC dc;
    dc.SelectObject(font);
    plat::TEXTMETRIC tm;
    EXPECT_TRUE(dc.GetTextMetrics(&tm));
    // The height of the font as realised in a DC, which can differ from the one asked for: a
    // request of 0 yields a cell of 16.
    return tm.tmHeight;
}

int AskedHeight(const std::unique_ptr<plat::Font>& font) {
    plat::LOGFONT logFont;
    EXPECT_TRUE(font && font->GetLogFont(&logFont));
    return logFont.lfHeight;
}

// A PDF printer whose page is exactly `factor` times as wide in pixels as the screen.
struct WidePrinter {
    // The page width in points is screen * 0.75, which is screen / 96 inches, and at 96 * factor
    // pixels per inch that gives screen * factor pixels. A screen of 1920 makes 1440 points or 20
    // inches, so factor 4 gives 7680 pixels.
    explicit WidePrinter(int factor) : printer(QPrinter::HighResolution) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QStringLiteral("font-info-printer.pdf"));
        const int screen = plat::MemoryDC().GetDeviceCaps(plat::HORZRES);
        printer.setResolution(96 * factor);
        // Together with the zero margins this makes the printable width the whole page; otherwise
        // HORZRES would fall short of the exact multiple.
        printer.setFullPage(true);
        printer.setPageSize(QPageSize(QSizeF(screen * 0.75, screen), QPageSize::Point));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    }
    QPrinter printer;
};

} // namespace

TEST(GlyphSizes, RecordsStartZeroed) {
    VKTGlyphSizes sizes(0, 255);
    for (int ch = 0; ch <= 255; ch++) {
        const VKTGlyphInfo& g = sizes.pVKTGlyphInfo[ch];
        // The fields are combined with OR, so a single nonzero one makes the result nonzero.
        EXPECT_EQ(g.top | g.bottom | g.left | g.right | g.width | g.height | g.vertical_adjustment, 0) << ch;
    }
}

TEST_F(FontInfo, ScaledFontsCarryTheOneLogicalFontDescription) {
    // The table points at the global owners and not at the fonts, so a font that was never made
    // shows up as a failed ASSERT.
    const struct {
        const std::unique_ptr<plat::Font>* font;
        const char* face;
        int height;
    } fonts[] = {
        {&VKT_Ascaled_music_screen_hfont, "VKTMusicalSymbols", 96},
        {&VKT_Ascaled_text_screen_hfont, "Times New Roman", 96},
        {&VKT_Ascaled_small_text_screen_hfont, "Times New Roman", 19},
        // No printer is known yet: the printer fonts have height 0.
        {&VKT_Ascaled_music_printer_hfont, "VKTMusicalSymbols", 0},
        {&VKT_Ascaled_text_printer_hfont, "Times New Roman", 0},
        {&VKT_Ascaled_small_text_printer_hfont, "Times New Roman", 0},
    };
    for (const auto& f : fonts) {
        plat::LOGFONT lf;
        ASSERT_TRUE(*f.font && (*f.font)->GetLogFont(&lf)) << f.face;
        EXPECT_EQ(lf.lfFaceName, f.face);
        EXPECT_EQ(lf.lfHeight, f.height) << f.face;
        EXPECT_EQ(lf.lfWidth, 0);
        EXPECT_EQ(lf.lfEscapement, 0);
        EXPECT_EQ(lf.lfOrientation, 0);
        EXPECT_EQ(lf.lfWeight, 400);
        EXPECT_FALSE(lf.lfItalic);
        EXPECT_FALSE(lf.lfUnderline);
        EXPECT_FALSE(lf.lfStrikeOut);
        EXPECT_EQ(lf.lfCharSet, 1);
        EXPECT_EQ(lf.lfOutPrecision, 0);
        EXPECT_EQ(lf.lfClipPrecision, 0x80);
        EXPECT_EQ(lf.lfQuality, 0);
        EXPECT_EQ(lf.lfPitchAndFamily, 0);
    }
    // The description alone would also match if another face were substituted. The serving face
    // and the measured height show that the installed font is really in use.
    EXPECT_EQ(plat::GetServingFaceName(*VKT_Ascaled_music_screen_hfont), "VKTMusicalSymbols");
    EXPECT_EQ(CellHeight(VKT_Ascaled_music_screen_hfont.get()), 96);
}

TEST_F(FontInfo, NoteSizeClampsAtZeroAndStillMakesAllSixFonts) {
    VKT_note_size = 5;
    // 5 - 10 would be -5, which has to end at 0 and not as a negative height, since that has a
    // different meaning in a font request.
    VKT_change_note_size(-10);
    EXPECT_EQ(VKT_note_size, 0);
    for (auto* font : {&VKT_Ascaled_music_screen_hfont, &VKT_Ascaled_text_screen_hfont,
                       &VKT_Ascaled_small_text_screen_hfont, &VKT_Ascaled_music_printer_hfont,
                       &VKT_Ascaled_text_printer_hfont, &VKT_Ascaled_small_text_printer_hfont}) {
        ASSERT_TRUE(*font && (*font)->IsCreated());
        EXPECT_EQ(AskedHeight(*font), 0);
        EXPECT_EQ(CellHeight(font->get()), 16) << "height 0 is the default cell";
    }
    VKTFontInfo::VKTUsingScreenMusicFont();
    EXPECT_GT(SCOREMETRICS_LG, 0) << "the screen table was measured at the default cell";
    VKTFontInfo::VKTDoneUsingMusicFont();
}

TEST_F(FontInfo, ZoomRebuildsTheFontsAndRemeasuresTheScreenTable) {
    VKT_change_note_size(+10);
    EXPECT_EQ(VKT_note_size, 106);
    EXPECT_EQ(AskedHeight(VKT_Ascaled_music_screen_hfont), 106);
    // The small text font follows the note size at about a fifth of it: 19 at 96 and 21 at 106.
    EXPECT_EQ(AskedHeight(VKT_Ascaled_small_text_screen_hfont), 21);
    VKTFontInfo::VKTUsingScreenMusicFont();
    EXPECT_EQ(SCOREMETRICS_LD, 14);
    VKTFontInfo::VKTDoneUsingMusicFont();
}

TEST_F(FontInfo, SecondReadyInstallsNothingAndKeepsTheZoom) {
    // Zooming first makes a repeated installation visible, as the size is no longer the 96 that
    // the fixture set.
    VKT_change_note_size(+10);
    const plat::Font* before = VKT_Ascaled_music_screen_hfont.get();
    EXPECT_TRUE(VKTIsFontReadyToUse());
    EXPECT_EQ(VKT_note_size, 106);
    EXPECT_EQ(VKT_Ascaled_music_screen_hfont.get(), before) << "no rebuild";
}

TEST_F(FontInfo, MissingResourceInstallsNothingAndTheNextCallTriesAgain) {
    VKT_remove_font_resource();
    EXPECT_EQ(VKT_Ascaled_music_screen_hfont, nullptr);
    // With the registered resources gone the installation has nothing to load. They are registered
    // again below, which shows that a failed attempt is not remembered and leaves the font usable
    // for later tests.
    plat::ClearResources();
    EXPECT_FALSE(VKTAddFontMemResource());
    EXPECT_FALSE(VKTIsFontReadyToUse());
    EXPECT_EQ(VKT_Ascaled_music_screen_hfont, nullptr);
    VKTRegisterBinaryResources();
    EXPECT_TRUE(VKTIsFontReadyToUse());
    EXPECT_NE(VKT_Ascaled_music_screen_hfont, nullptr);
}

TEST_F(FontInfo, RemovingDeletesTheSixFontsAndTheInstalledFont) {
    VKT_remove_font_resource();
    for (auto* font : {&VKT_Ascaled_music_screen_hfont, &VKT_Ascaled_text_screen_hfont,
                       &VKT_Ascaled_small_text_screen_hfont, &VKT_Ascaled_music_printer_hfont,
                       &VKT_Ascaled_text_printer_hfont, &VKT_Ascaled_small_text_printer_hfont}) {
        EXPECT_EQ(*font, nullptr);
    }
    // The remembered pointer does not own the font, so it must be cleared together with the
    // deleted font.
    EXPECT_EQ(VKTFontInfo::VKTGetRememberedPrinterMusicFont(), nullptr);
    plat::Font music;
    // Creating a font by the removed name still succeeds, because another face is substituted. The
    // proof of removal is therefore the serving face and not the return value.
    ASSERT_TRUE(
        music.CreateFont(96, 0, 0, 0, 400, false, false, false, 1, 0, 0, 0, 0, VKT_MusicFontFaceName));
    EXPECT_NE(plat::GetServingFaceName(music), "VKTMusicalSymbols") << "the face is gone";
    VKT_remove_font_resource(); // a second removal has nothing to remove
    EXPECT_TRUE(VKTIsFontReadyToUse());
}

TEST_F(FontInfo, PrinterFourTimesTheScreenWidth) {
    WidePrinter wide(4);
    plat::PrinterDC dc(&wide.printer);
    ASSERT_EQ(dc.GetDeviceCaps(plat::HORZRES), 4 * plat::MemoryDC().GetDeviceCaps(plat::HORZRES));
    VKT_make_scaled_music_printer_font(&dc);
    // The music font grows by the full ratio of the widths, 96 * 4 = 384. The two text fonts come
    // out smaller, at 240 and 108, and the screen's fonts keep their size.
    EXPECT_EQ(AskedHeight(VKT_Ascaled_music_printer_hfont), 384);
    EXPECT_EQ(AskedHeight(VKT_Ascaled_text_printer_hfont), 240);
    EXPECT_EQ(AskedHeight(VKT_Ascaled_small_text_printer_hfont), 108);
    EXPECT_EQ(AskedHeight(VKT_Ascaled_small_text_screen_hfont), 19);
    EXPECT_EQ(VKTFontInfo::VKTGetRememberedPrinterMusicFont(), VKT_Ascaled_music_printer_hfont.get());

    VKTFontInfo::VKTUsingPrinterMusicFont(&dc);
    EXPECT_EQ(pVKTGlyphSizes, &VKTPrinterGlyphSizes);
    EXPECT_EQ(SCOREMETRICS_LD, 45) << "the printer table holds the cell-384 measurements";
    VKTFontInfo::VKTDoneUsingMusicFont();
    // A zoom keeps the recorded printer width.
    VKT_change_note_size(+10);
    // The note size is now 106, and 106 * 4 = 424 although no printer DC is passed this time.
    EXPECT_EQ(AskedHeight(VKT_Ascaled_music_printer_hfont), 424);
}

TEST_F(FontInfo, PrinterPaintAfterTheEndOfPrintingMakesItsOwnPrinterFonts) {
    WidePrinter wide(2);
    plat::PrinterDC dc(&wide.printer);
    VKT_make_scaled_music_printer_font(&dc);
    // Leaves the state found after printing has ended: no printer fonts and none remembered.
    VKT_delete_scaled_music_printer_fonts();
    EXPECT_EQ(VKT_Ascaled_music_printer_hfont, nullptr);
    EXPECT_EQ(VKTFontInfo::VKTGetRememberedPrinterMusicFont(), nullptr);

    // With no fonts left, the call makes them from the DC it is given, at 96 * 2 = 192, and
    // measures the printer table anew.
    VKTFontInfo::VKTUsingPrinterMusicFont(&dc);
    ASSERT_NE(VKT_Ascaled_music_printer_hfont, nullptr);
    EXPECT_EQ(AskedHeight(VKT_Ascaled_music_printer_hfont), 192);
    EXPECT_NE(VKT_Ascaled_text_printer_hfont, nullptr);
    EXPECT_EQ(SCOREMETRICS_LD, 24);
    VKTFontInfo::VKTDoneUsingMusicFont();
}

TEST_F(FontInfo, ScreenTableIsCurrentUntilDone) {
    EXPECT_EQ(pVKTGlyphSizes, nullptr);
    VKTFontInfo::VKTUsingScreenMusicFont();
    EXPECT_EQ(pVKTGlyphSizes, &VKTScreenGlyphSizes);
    EXPECT_EQ(SCOREMETRICS_LG, 10);
    EXPECT_EQ(VKTFontInfo::VKTGetGlyphWidth(154), 30);
    // Codes 0 and 255 are the two ends of the table, so this also shows that both bounds are
    // included.
    EXPECT_EQ(VKTFontInfo::VKTGetpVKTGlyphInfo(0)->width, 1);
    EXPECT_EQ(VKTFontInfo::VKTGetpVKTGlyphInfo(255)->width, 1);
    VKTFontInfo::VKTDoneUsingMusicFont();
    EXPECT_EQ(pVKTGlyphSizes, nullptr);
}

// A glyph table of the test's own: the metrics follow from the black head, the dot, the spacing
// unit and the treble clef.
struct TableCase {
    int headHeight;
    int LT, LD, BD, BT, BG;
};

class MetricsOnATable : public ::testing::TestWithParam<TableCase> {};

TEST_P(MetricsOnATable, LineThicknessDistanceAndBeams) {
    const TableCase c = GetParam();
    VKTGlyphSizes table(0, 255);
    // The head is laid around the baseline so that it needs no centring: a height of 9 runs from
    // -4 to 4, a height of 4 from -2 to 1.
    table.pVKTGlyphInfo[207] =
        VKTGlyphInfo{-c.headHeight / 2, c.headHeight - c.headHeight / 2 - 1, 0, 11, 12, c.headHeight, 0};
    table.pVKTGlyphInfo[46] = VKTGlyphInfo{0, 0, 0, 5, 6, 1, 0};
    table.pVKTGlyphInfo[124] = VKTGlyphInfo{0, 0, 0, 2, 3, 1, 0};
    table.pVKTGlyphInfo[154] = VKTGlyphInfo{-50, 30, 0, 29, 30, 81, 0};
    // The current table is a local here, so it must be released before the test returns.
    pVKTGlyphSizes = &table;
    VKTFontInfo::VKTCalculateVariousScoreMetrics();
    EXPECT_EQ(SCOREMETRICS_LG, c.headHeight);
    EXPECT_EQ(SCOREMETRICS_LT, c.LT);
    EXPECT_EQ(SCOREMETRICS_LD, c.LD);
    EXPECT_EQ(SCOREMETRICS_BD, c.BD);
    EXPECT_EQ(SCOREMETRICS_BT, c.BT);
    EXPECT_EQ(SCOREMETRICS_BG, c.BG);
    EXPECT_EQ(VKT_stave_gap, 2 * c.headHeight);
    EXPECT_EQ(VKT_ledger_line_overhang, 4);
    // The head's width of 12 plus an overhang of 4 on either side. The widths are the same in each
    // case, so from here on the expected values are constants.
    EXPECT_EQ(VKT_ledger_line_length, 20);
    EXPECT_EQ(VKT_spacing_width, 3);
    EXPECT_EQ(VKT_symbol_gap, 5);
    EXPECT_EQ(VKT_clef_width, 30);
    EXPECT_EQ(VKT_gap_between_lines, 40);
    pVKTGlyphSizes = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Cases, MetricsOnATable,
                         ::testing::Values(TableCase{4, 1, 5, 3, 2, 1}, TableCase{20, 4, 24, 18, 12, 6},
                                           TableCase{1, 1, 2, 1, 1, 0}, TableCase{9, 1, 10, 7, 5, 2}),
                         [](const ::testing::TestParamInfo<TableCase>& info) {
                             const auto& c = info.param;
                             return vkt_test::CaseNameOf("head", c.headHeight);
                         });

struct AdjustmentCase {
    // The adjustment is added to y, so 1 moves the head down. A head from -6 to 4 moves to -5 to
    // 5, and one from -4 to 5 moves up to -5 to 4. An even height cannot be centred exactly, so -5
    // to 4 already counts as centred.
    int top, bottom, adjustment;
};

class HeadCentring : public ::testing::TestWithParam<AdjustmentCase> {};

TEST_P(HeadCentring, OnePixelOffCentreIsMovedBack) {
    const AdjustmentCase c = GetParam();
    VKTGlyphSizes table(0, 255);
    table.pVKTGlyphInfo[207] = VKTGlyphInfo{c.top, c.bottom, 0, 11, 12, c.bottom - c.top + 1, 0};
    pVKTGlyphSizes = &table;
    // The calculation writes the adjustment into the head's record, which starts at 0 here. The
    // other records stay zeroed, as this result depends on the head alone.
    VKTFontInfo::VKTCalculateVariousScoreMetrics();
    EXPECT_EQ(VKTFontInfo::VKTGetpVKTGlyphInfo(207)->vertical_adjustment, c.adjustment);
    pVKTGlyphSizes = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Cases, HeadCentring,
                         ::testing::Values(AdjustmentCase{-6, 4, 1}, AdjustmentCase{-4, 5, -1},
                                           AdjustmentCase{-5, 5, 0}, AdjustmentCase{-5, 4, 0}),
                         [](const ::testing::TestParamInfo<AdjustmentCase>& info) {
                             const auto& c = info.param;
                             return vkt_test::CaseNameOf("top", c.top, "bottom", c.bottom);
                         });

TEST(FixedSizeFonts, ScreenArialAndPrinterArialAtEighteenPoints) {
    VKTCreateFixedSizeFonts();
    plat::MemoryDC screen;
    plat::Font* font = VKTGetpCFontFixedSize(&screen);
    plat::LOGFONT lf;
    ASSERT_TRUE(font->GetLogFont(&lf));
    EXPECT_EQ(lf.lfFaceName, "Arial");
    EXPECT_EQ(lf.lfHeight, 18);
    EXPECT_EQ(lf.lfWidth, 7);
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_EQ(lf.lfCharSet, 1);

    WidePrinter wide(4);
    plat::PrinterDC printer(&wide.printer);
    // The document is started before the printer font is requested, and the next line makes sure
    // that the DC really counts as printing.
    ASSERT_TRUE(printer.StartDoc());
    ASSERT_TRUE(printer.IsPrinting());
    VKTInitCFontFixedSizeForPrinterIfNecessary(&printer);
    plat::Font* printerFont = VKTGetpCFontFixedSize(&printer);
    EXPECT_NE(printerFont, font);
    printer.SelectObject(printerFont);
    plat::TEXTMETRIC tm;
    ASSERT_TRUE(printer.GetTextMetrics(&tm));
    // 18 points at 384 pixels per inch: an em of 96 pixels.
    EXPECT_NEAR(tm.tmHeight - tm.tmInternalLeading, 96, 1);
    // A second call must keep the existing font, because it is still selected into the printer DC.
    VKTInitCFontFixedSizeForPrinterIfNecessary(&printer);
    EXPECT_EQ(VKTGetpCFontFixedSize(&printer), printerFont);
    printer.EndDoc();
}

// Each paint makes exactly one table current and releases it; a query needs a table and a code
// inside it.
TEST(FontInfoDeathTest, TableMadeCurrentWhileOneIs) {
    Install();
    // The statement runs in a child process, so the table it makes current does not stay current
    // for the tests that follow.
    EXPECT_DEATH(
        {
            VKTFontInfo::VKTUsingScreenMusicFont();
            VKTFontInfo::VKTUsingScreenMusicFont();
        },
        "pVKTGlyphSizes == nullptr");
}

TEST(FontInfoDeathTest, DoneWithNoTableCurrent) {
    EXPECT_DEATH(VKTFontInfo::VKTDoneUsingMusicFont(), "pVKTGlyphSizes != nullptr");
}

TEST(FontInfoDeathTest, CodeOutsideTheTable) {
    Install();
    // The table ends at code 255, so 256 is the first code beyond it. A table is made current
    // first, so that the range check fails and not the check for a missing table.
    EXPECT_DEATH(
        {
            VKTFontInfo::VKTUsingScreenMusicFont();
            VKTFontInfo::VKTGetpVKTGlyphInfo(256);
        },
        "charN <= pVKTGlyphSizes->VKTMaxChar");
}

TEST(FontInfoDeathTest, QueryWithNoTableCurrent) {
    EXPECT_DEATH(VKTFontInfo::VKTGetGlyphWidth(207), "pVKTGlyphSizes != nullptr");
}
