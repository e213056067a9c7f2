// The music font as the program carries it: its names and licence, its code points, its ink boxes
// and the score metrics they give across the zoom range.
#include "MusicFontTestSupport.h"

#include "platform/drawing/Fonts.h"
#include "score/VKTFontInfo.h"
#include "score/VKTScoreMetrics.h"

#include <QByteArray>
#include <QFont>
#include <QRawFont>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>

using namespace musicfont;

namespace {

// Font files store numbers with the high byte first. The casts to unsigned char matter where char
// is signed: a byte of 0x80 or more would otherwise become negative and fill the upper bits. Both
// offset and offset + 1 must lie inside the string.
int Be16(const std::string& bytes, std::size_t offset) {
    return (static_cast<unsigned char>(bytes[offset]) << 8) | static_cast<unsigned char>(bytes[offset + 1]);
}

std::uint32_t Be32(const std::string& bytes, std::size_t offset) {
    // Widening to unsigned before the shift keeps a high half of 0x8000 or more from overflowing
    // an int. The bytes 00 01 02 03 give 0x00010203.
    return (static_cast<std::uint32_t>(Be16(bytes, offset)) << 16) |
           static_cast<std::uint32_t>(Be16(bytes, offset + 2));
}

// The name table's records: (platform, name id) -> text (UTF-16BE read as Latin-1 or wider).
std::map<std::pair<int, int>, std::u16string> NameRecords(const std::string& font) {
    // Walks the font's table directory, 16 bytes per entry from byte 12, until it meets the tag
    // "name". Without such a table the map stays empty, and the at() calls in the test then throw.
    std::map<std::pair<int, int>, std::u16string> names;
    const int tables = Be16(font, 4);
    for (int i = 0; i < tables; i++) {
        const std::size_t record = 12 + 16 * static_cast<std::size_t>(i);
        if (font.compare(record, 4, "name") != 0) {
            continue;
        }
        const std::size_t table = Be32(font, record + 8);
        const int count = Be16(font, table + 2);
        // Text offsets in the records count from this storage area, not from the start of the
        // table or the file.
        const std::size_t strings = table + static_cast<std::size_t>(Be16(font, table + 4));
        for (int n = 0; n < count; n++) {
            const std::size_t r = table + 6 + 12 * static_cast<std::size_t>(n);
            const int platform = Be16(font, r);
            const int id = Be16(font, r + 6);
            const std::size_t length = static_cast<std::size_t>(Be16(font, r + 8));
            const std::size_t offset = strings + static_cast<std::size_t>(Be16(font, r + 10));
            std::u16string text;
            // The length is in bytes and each unit takes two, so "Regular" has length 14 and gives
            // 7 units. The condition drops an odd last byte.
            for (std::size_t k = 0; k + 1 < length; k += 2) {
                text.push_back(static_cast<char16_t>(Be16(font, offset + k)));
            }
            // Encoding and language are not part of the key, so a later record with the same
            // platform and name id replaces the earlier one.
            names[{platform, id}] = text;
        }
    }
    return names;
}

std::u16string U16(const char* latin1) {
    std::u16string text;
    for (const char* p = latin1; *p != '\0'; p++) {
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(*p)));
    }
    return text;
}

} // namespace

TEST(MusicFont, InstalledFromTheResourceUnderItsFamilyName) {
    const std::string bytes = ResourceBytes();
    ASSERT_GT(bytes.size(), 10000u);
    plat::DWORD faces = 0;
    const plat::PrivateFontHandle handle = plat::AddFontMemResource(bytes.data(), bytes.size(), &faces);
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(faces, 1u);
    EXPECT_EQ(plat::PrivateFontFamilyName(handle), "VKTMusicalSymbols");
    plat::RemoveFontMemResource(handle);
}

TEST(MusicFont, NamesCarryTheCopyrightAndTheLicence) {
    const auto names = NameRecords(ResourceBytes());
    std::set<int> ids;
    for (const auto& [key, text] : names) {
        EXPECT_EQ(key.first, 3) << "only Windows names";
        ids.insert(key.second);
    }
    // Comparing whole sets catches an extra name as well as a missing one.
    EXPECT_EQ(ids, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 10, 13, 14}));
    const std::u16string copyright = names.at({3, 0});
    EXPECT_NE(copyright.find(u"Janek Warcho\u0142 and the LilyPond authors"), std::u16string::npos);
    EXPECT_NE(copyright.find(u"Reserved Font Names \"Emmentaler\" and \"Feta\""), std::u16string::npos);
    EXPECT_NE(copyright.find(u"Modifications copyright (c) 2026 the VKTMusicalSymbols authors."),
              std::u16string::npos);
    for (int id : {1, 4, 6}) {
        EXPECT_EQ(names.at({3, id}), U16("VKTMusicalSymbols"));
    }
    EXPECT_EQ(names.at({3, 2}), U16("Regular"));
    EXPECT_EQ(names.at({3, 3}), U16("VKTMusicalSymbols 1.000"));
    EXPECT_EQ(names.at({3, 5}), U16("Version 1.000"));
    // Tests that the text ends with this sentence. It is 21 units long, so in a description of 100
    // units the last match must start at 79.
    EXPECT_EQ(names.at({3, 10}).rfind(U16("It is not Emmentaler.")),
              names.at({3, 10}).size() - std::char_traits<char16_t>::length(u"It is not Emmentaler."));
    EXPECT_EQ(names.at({3, 13}).find(U16("This Font Software is licensed under the SIL Open Font License")),
              0u);
    EXPECT_EQ(names.at({3, 14}), U16("https://openfontlicense.org"));
}

TEST(MusicFont, LicenceFileAndScriptSitBesideTheFont) {
    const std::filesystem::path folder = std::filesystem::path(VKT_SOURCE_DIR) / "resources" / "music-font";
    for (const char* name : {"VKTMusicalSymbols.ttf", "OFL.txt", "make-font.py"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / name)) << name;
    }
    // Compares lengths, not contents. A font file replaced in the folder but not in the built
    // resource shows up here as soon as its size differs.
    EXPECT_EQ(std::filesystem::file_size(folder / "VKTMusicalSymbols.ttf"), ResourceBytes().size());
}

TEST(MusicFont, TheFiftyCodesMapAndTheOthersMeasureOneByOne) {
    const std::string bytes = ResourceBytes();
    const QRawFont raw(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), 96,
                       QFont::PreferNoHinting);
    ASSERT_TRUE(raw.isValid());
    const std::set<int> codes(std::begin(kCodes), std::end(kCodes));
    // The set drops duplicates, so a code listed twice in kCodes would make the count fall below
    // 50.
    ASSERT_EQ(codes.size(), 50u);
    Install();
    const auto sizes = Measure(96);
    for (int code = 0; code < 256; code++) {
        // The font maps its symbols in the private use area from 0xF000, so code 207 is looked up
        // as 0xF0CF. Glyph index 0 is the font's missing glyph, which is how an unmapped code is
        // recognised.
        const QList<quint32> glyphs = raw.glyphIndexesForString(QString(QChar(0xF000 + code)));
        ASSERT_EQ(glyphs.size(), 1);
        const VKTGlyphInfo& g = Glyph(*sizes, code);
        if (codes.count(code) != 0) {
            EXPECT_NE(glyphs[0], 0u) << code;
        } else {
            EXPECT_EQ(glyphs[0], 0u) << code;
            EXPECT_EQ(g.width, 1) << code;
            EXPECT_EQ(g.height, 1) << code;
            EXPECT_EQ(g.left, 0) << code;
            EXPECT_EQ(g.top, 0) << code;
        }
    }
}

// Ink boxes at cell 96: top, bottom, left, right, width, height (ranges where the codes of a group
// differ).
struct BoxCase {
    // The range includes both ends. The rows hold thirty single codes and two runs of ten, fifty
    // codes in all.
    int first;
    int last;
    int top, bottom, leftMin, leftMax, rightMin, rightMax, height;
};

TEST(MusicFont, InkBoxesAtCell96) {
    const BoxCase cases[] = {
        {207, 207, -5, 4, 0, 0, 11, 11, 10},   {250, 250, -5, 4, 0, 0, 11, 11, 10},
        {119, 119, -5, 4, 0, 0, 16, 16, 10},   {87, 87, -7, 6, 0, 0, 19, 19, 14},
        {226, 226, -6, 5, 0, 0, 13, 13, 12},   {157, 157, -36, -2, 0, 0, 10, 10, 35},
        {156, 156, 2, 35, 0, 0, 13, 13, 34},   {46, 46, -3, 2, 0, 0, 5, 5, 6},
        {124, 124, -6, 5, 0, 0, 1, 1, 12},     {48, 57, -12, 11, 0, 0, 14, 18, 24},
        {144, 153, -13, -1, -1, 1, 9, 10, 13}, {154, 154, -55, 29, 0, 0, 29, 29, 85},
        {155, 155, -13, 23, 0, 0, 30, 30, 37}, {159, 159, -23, 22, 0, 0, 31, 31, 46},
        {16, 16, -55, 40, 0, 0, 29, 29, 96},   {17, 17, -13, 35, 0, 0, 30, 30, 49},
        {227, 227, -12, -1, 0, 0, 6, 6, 12},   {158, 158, 0, 7, 0, 0, 17, 17, 8},
        {238, 238, -8, -1, 0, 0, 17, 17, 8},   {206, 206, -19, 14, 0, 0, 12, 12, 34},
        {228, 228, -4, 17, 0, 0, 11, 11, 22},  {197, 197, -16, 17, 0, 0, 14, 14, 34},
        {168, 168, -27, 17, 0, 0, 17, 17, 45}, {244, 244, -39, 17, 0, 0, 19, 19, 57},
        {186, 186, -22, 7, 0, 0, 17, 17, 30},  {98, 98, -22, 7, 0, 0, 10, 10, 30},
        {110, 110, -18, 17, 0, 0, 8, 8, 36},   {35, 35, -18, 17, 0, 0, 12, 12, 36},
        {220, 220, -7, 6, 0, 0, 12, 12, 14},   {21, 21, -22, 12, 0, 0, 24, 24, 35},
        {20, 20, -18, 17, 0, 0, 22, 22, 36},   {19, 19, -18, 17, 0, 0, 26, 26, 36},
    };
    Install();
    const auto sizes = Measure(96);
    for (const BoxCase& c : cases) {
        for (int code = c.first; code <= c.last; code++) {
            const VKTGlyphInfo& g = Glyph(*sizes, code);
            EXPECT_EQ(g.top, c.top) << code;
            EXPECT_EQ(g.bottom, c.bottom) << code;
            EXPECT_GE(g.left, c.leftMin) << code;
            EXPECT_LE(g.left, c.leftMax) << code;
            EXPECT_GE(g.right, c.rightMin) << code;
            EXPECT_LE(g.right, c.rightMax) << code;
            // Left and right are both inked columns, hence the 1: code 207 runs from 0 to 11 and
            // is 12 wide. Height counts the same way, with -5 to 4 giving 10.
            EXPECT_EQ(g.width, g.right - g.left + 1) << code;
            EXPECT_EQ(g.height, c.height) << code;
        }
    }
}

TEST(MusicFont, InkStartsAtZeroAndCentredGlyphsStayCentredAtEveryCell) {
    Install();
    const int centred[] = {207, 250, 119, 87, 226, 46, 35, 48, 56};
    for (int cell = 1; cell <= 1000; cell++) {
        const auto sizes = Measure(cell);
        for (int code : kCodes) {
            // Small digits are left out because their left edge need not be 0. In the table of
            // boxes, the row for 144 to 153 allows -1 to 1.
            if (!IsSmallDigit(code)) {
                ASSERT_EQ(Glyph(*sizes, code).left, 0) << "code " << code << " cell " << cell;
            }
        }
        for (int code : centred) {
            // With inclusive edges, a glyph centred on the baseline gives -1 when its height is
            // even, such as -5 and 4, and 0 when it is odd, such as -5 and 5.
            const int sum = Glyph(*sizes, code).top + Glyph(*sizes, code).bottom;
            ASSERT_TRUE(sum == -1 || sum == 0) << "code " << code << " cell " << cell << " sum " << sum;
        }
    }
}

// The metrics at the cells of the zoom range, and how far the stem of a flagged note reaches past
// its first flag.
struct MetricsCase {
    int cell;
    // In each row LD is LG plus LT, for example 10 + 2 = 12 at cell 96. A negative stemPastFlag
    // means the stem ends below the top of the flag.
    int LG, LT, LD, BD, gapBetweenLines, clefWidth, spacing, symbolGap, stemPastFlag;
};

int StemPastFirstFlag(int halfLine) {
    const auto y = [](int n) { return (n * SCOREMETRICS_LD + SCOREMETRICS_LT) / 2; };
    const int stemTop = y(halfLine) - 13 * SCOREMETRICS_LD / 4;
    const int flagTop = y(halfLine - 1) + VKTFontInfo::VKTGetpVKTGlyphInfo(157)->top;
    return flagTop - stemTop;
}

TEST(MusicFont, MetricsAcrossTheZoomRange) {
    const MetricsCase cases[] = {
        {48, 6, 1, 7, 5, 21, 15, 1, 2, 1},          {64, 8, 1, 9, 6, 28, 20, 1, 2, 1},
        {80, 8, 1, 9, 6, 35, 25, 2, 4, -5},         {86, 10, 2, 12, 9, 38, 27, 2, 4, 1},
        {96, 10, 2, 12, 9, 42, 30, 2, 4, -3},       {106, 12, 2, 14, 10, 47, 33, 2, 4, -2},
        {128, 14, 2, 16, 12, 56, 40, 2, 4, -4},     {160, 16, 3, 19, 14, 70, 50, 3, 5, -8},
        {200, 20, 4, 24, 18, 88, 62, 3, 5, -9},     {288, 28, 5, 33, 24, 126, 89, 5, 8, -16},
        {384, 38, 7, 45, 33, 168, 119, 6, 10, -19},
    };
    Install();
    for (const MetricsCase& c : cases) {
        const auto sizes = Measure(c.cell);
        // The global only borrows the sizes, which the local pointer owns. It must be set before
        // the metrics are calculated, since they are worked out from these glyphs.
        pVKTGlyphSizes = sizes.get();
        VKTFontInfo::VKTCalculateVariousScoreMetrics();
        EXPECT_EQ(SCOREMETRICS_LG, c.LG) << c.cell;
        EXPECT_EQ(SCOREMETRICS_LT, c.LT) << c.cell;
        EXPECT_EQ(SCOREMETRICS_LD, c.LD) << c.cell;
        EXPECT_EQ(SCOREMETRICS_BD, c.BD) << c.cell;
        EXPECT_EQ(VKT_gap_between_lines, c.gapBetweenLines) << c.cell;
        EXPECT_EQ(VKT_clef_width, c.clefWidth) << c.cell;
        EXPECT_EQ(VKT_spacing_width, c.spacing) << c.cell;
        EXPECT_EQ(VKT_symbol_gap, c.symbolGap) << c.cell;
        EXPECT_EQ(StemPastFirstFlag(20), c.stemPastFlag) << c.cell;
        if (c.cell == 96) {
            EXPECT_EQ(SCOREMETRICS_BT, 6);
            EXPECT_EQ(SCOREMETRICS_BG, 3);
            EXPECT_EQ(VKT_stave_gap, 20);
            EXPECT_EQ(VKT_ledger_line_overhang, 4);
            EXPECT_EQ(VKT_ledger_line_length, 20);
            EXPECT_EQ(VKTFontInfo::VKTGetpVKTGlyphInfo(207)->vertical_adjustment, 0);
        }
        // Cleared before sizes goes out of scope, so the global does not point at freed memory.
        // The checks above are EXPECT, which lets a failing case still reach this line.
        pVKTGlyphSizes = nullptr;
    }
}

TEST(MusicFont, StemPassesTheFirstFlagByAtMostOnePixelFromCell48Up) {
    Install();
    for (int cell = 48; cell <= 400; cell++) {
        const auto sizes = Measure(cell);
        pVKTGlyphSizes = sizes.get();
        VKTFontInfo::VKTCalculateVariousScoreMetrics();
        for (int halfLine = 20; halfLine <= 21; halfLine++) {
            EXPECT_LE(StemPastFirstFlag(halfLine), 1) << "cell " << cell << " half-line " << halfLine;
        }
        pVKTGlyphSizes = nullptr;
    }
}
