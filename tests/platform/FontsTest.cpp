// Fonts: a private font installed from memory bytes and removed at exit, the unhinted ink box of
// one glyph checked against the pixels the glyph inks, and the stock fonts.
#include "platform/drawing/Fonts.h"

#include "TinyFont.h"
#include "platform/drawing/DC.h"

#include <QFile>
#include <QFontDatabase>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace plat;

// Liberation Serif's bytes with its family renamed, so that the font can only come from memory:
// every "Liberation Serif" in the name table (8-bit and UTF-16BE records) becomes a name of the
// same length that no installed font has.
QByteArray RenamedSerifBytes() {
    QFile file("/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf");
    if (!file.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    QByteArray bytes = file.readAll();
    const QString from = "Liberation Serif";
    const QString to = "VeltrinoTestFace";
    bytes.replace(from.toLatin1(), to.toLatin1());
    QByteArray from16, to16;
    for (int i = 0; i < from.size(); ++i) {
        from16.append('\0').append(from[i].toLatin1());
        to16.append('\0').append(to[i].toLatin1());
    }
    bytes.replace(from16, to16);
    return bytes;
}

struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

Box InkOf(const Bitmap& bitmap) {
    Box box;
    const Size size = bitmap.GetSize();
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            if (bitmap.GetPixel(x, y) != RGB(255, 255, 255)) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
        }
    }
    return box;
}

class PrivateFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        bytes = RenamedSerifBytes();
        if (bytes.isEmpty()) {
            GTEST_SKIP() << "LiberationSerif-Regular.ttf is not installed";
        }
    }
    void TearDown() override { RemoveAllFontMemResources(); }
    QByteArray bytes;
};

TEST_F(PrivateFontTest, InstalledFromMemoryAndGoneAfterTheExitCall) {
    ASSERT_FALSE(QFontDatabase::families().contains("VeltrinoTestFace"));
    DWORD count = 0;
    const PrivateFontHandle handle =
        AddFontMemResource(bytes.constData(), static_cast<std::size_t>(bytes.size()), &count);
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(PrivateFontFamilyName(handle), "VeltrinoTestFace");
    EXPECT_TRUE(QFontDatabase::families().contains("VeltrinoTestFace"));
    Font font;
    LOGFONT lf;
    lf.lfHeight = 40;
    lf.lfFaceName = "VeltrinoTestFace";
    ASSERT_TRUE(font.CreateFontIndirect(lf));
    EXPECT_EQ(GetServingFaceName(font), "VeltrinoTestFace");

    RemoveAllFontMemResources();
    EXPECT_FALSE(IsFontMemResourceInstalled(handle));
    EXPECT_FALSE(QFontDatabase::families().contains("VeltrinoTestFace"));
    EXPECT_FALSE(RemoveFontMemResource(handle)) << "a second removal finds nothing";
    // A font made before the removal keeps working.
    MemoryDC dc;
    dc.SelectObject(&font);
    EXPECT_GT(dc.GetTextExtent("abc").cx, 0);
}

TEST_F(PrivateFontTest, BytesThatAreNotAFontInstallNothing) {
    const char junk[] = "not a font at all";
    DWORD count = 7;
    EXPECT_EQ(AddFontMemResource(junk, sizeof junk, &count), 0u);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(AddFontMemResource(nullptr, 10), 0u);
}

// The ink box of a glyph against the pixels it inks when drawn 200 pixels high; returns the inked
// box for further checks.
Box CheckInkBox(const char* face, unsigned char code, const char* name) {
    Font font;
    EXPECT_TRUE(font.CreateFont(200, 0, 0, 0, 0, false, false, false, 1, 0, 0x80, 0, 0, face)) << name;
    GLYPHMETRICS gm;
    EXPECT_TRUE(GetGlyphInkBox(font, code, &gm)) << name;
    Bitmap bitmap;
    EXPECT_TRUE(bitmap.CreateCompatibleBitmap(300, 320));
    MemoryDC dc;
    dc.SelectObject(&bitmap);
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_BASELINE | TA_LEFT);
    const int x = 60, baseline = 240;
    const char text[1] = {static_cast<char>(code)};
    EXPECT_TRUE(dc.TextOut(x, baseline, text, 1));
    const Box ink = InkOf(bitmap);
    EXPECT_GE(ink.right, 0) << name << ": nothing drawn";
    // Top = -OY, bottom = -OY + BY - 1, left = OX, right = OX + BX - 1, from the origin.
    EXPECT_NEAR(ink.top, baseline - gm.gmptGlyphOriginY, 1) << name;
    EXPECT_NEAR(ink.bottom, baseline - gm.gmptGlyphOriginY + static_cast<int>(gm.gmBlackBoxY) - 1, 1) << name;
    EXPECT_NEAR(ink.left, x + gm.gmptGlyphOriginX, 1) << name;
    EXPECT_NEAR(ink.right, x + gm.gmptGlyphOriginX + static_cast<int>(gm.gmBlackBoxX) - 1, 1) << name;
    // The DC reports the same box for its selected font.
    GLYPHMETRICS viaDc;
    EXPECT_TRUE(dc.GetGlyphOutline(code, &viaDc));
    EXPECT_EQ(viaDc.gmBlackBoxY, gm.gmBlackBoxY) << name;
    Box relative = ink;
    relative.top -= baseline;
    relative.bottom -= baseline;
    return relative;
}

TEST_F(PrivateFontTest, GlyphInkBoxMatchesTheInkedPixels) {
    ASSERT_NE(AddFontMemResource(bytes.constData(), static_cast<std::size_t>(bytes.size())), 0u);
    const Box p = CheckInkBox("VeltrinoTestFace", 'p', "p has a descender");
    EXPECT_GT(p.bottom, 30) << "the descender reaches below the baseline";
    const Box h = CheckInkBox("VeltrinoTestFace", 'H', "H sits on the baseline");
    EXPECT_NEAR(h.bottom, -1, 1);
    EXPECT_LT(h.top, -100);
}

TEST_F(PrivateFontTest, CodesBelow32AreGlyphsToo) {
    // A symbol font as the score's: glyphs at 16 and 17 (clefs there), a rectangle each.
    const QByteArray tiny = tinyfont::Build(
        "VKTTinyGlyphs",
        {{16, 100, -100, 500, 700, 600}, {17, 50, 0, 350, 300, 400}, {'p', 100, -200, 500, 500, 600}});
    ASSERT_NE(AddFontMemResource(tiny.constData(), static_cast<std::size_t>(tiny.size())), 0u);
    // 200 pixels of cell are 200 pixels of em here (ascender + descender = 1000 units).
    const Box clef = CheckInkBox("VKTTinyGlyphs", 16, "code 16");
    EXPECT_NEAR(clef.top, -140, 1);
    EXPECT_NEAR(clef.bottom, 19, 1);
    const Box small = CheckInkBox("VKTTinyGlyphs", 17, "code 17");
    EXPECT_NEAR(small.top, -60, 1);
    CheckInkBox("VKTTinyGlyphs", 'p', "p of the tiny font");
    Font font;
    ASSERT_TRUE(font.CreateFont(200, 0, 0, 0, 0, false, false, false, 1, 0, 0, 0, 0, "VKTTinyGlyphs"));
    MemoryDC dc;
    dc.SelectObject(&font);
    EXPECT_EQ(dc.GetTextExtent("\x10\x11").cx, 120 + 80) << "advances 600 and 400 units";
}

TEST_F(PrivateFontTest, InkEdgesOnPixelBordersDoNotReachTheNextPixel) {
    // At a cell of 70 pixels a unit is 0.07 pixels: the edges at 0, 300, -100 and 500 units fall on
    // pixel borders (0, 21, 7 and -35) up to the rounding of the outline's coordinates.
    const QByteArray tiny = tinyfont::Build("VKTTinyEdges", {{65, 0, -100, 300, 500, 300}});
    ASSERT_NE(AddFontMemResource(tiny.constData(), static_cast<std::size_t>(tiny.size())), 0u);
    for (int cell : {70, 10, 700}) {
        Font font;
        ASSERT_TRUE(font.CreateFont(cell, 0, 0, 0, 0, false, false, false, 1, 0, 0, 0, 0, "VKTTinyEdges"));
        GLYPHMETRICS gm;
        ASSERT_TRUE(GetGlyphInkBox(font, 65, &gm));
        EXPECT_EQ(gm.gmptGlyphOriginX, 0) << cell;
        EXPECT_EQ(static_cast<int>(gm.gmBlackBoxX), cell * 3 / 10) << cell;
        EXPECT_EQ(gm.gmptGlyphOriginY, cell / 2) << cell;
        EXPECT_EQ(static_cast<int>(gm.gmBlackBoxY), cell * 6 / 10) << cell;
    }
}

TEST(Fonts, FacesTheProgramNamesResolveToLiberation) {
    EXPECT_EQ(ResolveFaceName("Times New Roman"), "Liberation Serif");
    EXPECT_EQ(ResolveFaceName("arial"), "Liberation Sans");
    EXPECT_EQ(ResolveFaceName("Courier New"), "Liberation Mono");
    EXPECT_EQ(ResolveFaceName("Something"), "Something");
    Font times;
    ASSERT_TRUE(times.CreatePointFont(100, "Courier New"));
    EXPECT_EQ(GetServingFaceName(times), "Liberation Mono");
    LOGFONT lf;
    ASSERT_TRUE(times.GetLogFont(&lf));
    EXPECT_EQ(lf.lfHeight, -13) << "10 points at 96 dpi";
}

TEST(Fonts, StockFontsExist) {
    for (int which : {ANSI_VAR_FONT, ANSI_FIXED_FONT, SYSTEM_FONT, DEFAULT_GUI_FONT}) {
        Font* font = GetStockFont(which);
        ASSERT_NE(font, nullptr) << which;
        EXPECT_TRUE(font->IsCreated()) << which;
    }
    EXPECT_EQ(GetStockFont(BLACK_PEN), nullptr);
    MemoryDC dc;
    TEXTMETRIC tm;
    dc.SelectStockObject(ANSI_VAR_FONT);
    dc.GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmHeight, 13);
}

} // namespace
