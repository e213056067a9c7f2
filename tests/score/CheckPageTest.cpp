// Check pages of the music font for a person to look at: every symbol placed as the score places
// it, on the six kinds of staff, at cells 48, 96 and 200. Written to
// screenshots/music-font-check-<cell>.png beside the test program (the build tree's tests/).
#include "MusicFontTestSupport.h"

#include "platform/drawing/DC.h"
#include "platform/drawing/GdiObjects.h"
#include "platform/drawing/GdiTypes.h"
#include "platform/drawing/internal/GdiData.h"
#include "score/VKTFontInfo.h"
#include "score/VKTScoreMetrics.h"
#include "support/CaseNames.h"
#include "support/Screenshots.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace musicfont;

namespace {

// One kind of staff: its staves' middle lines, clefs, clef half-lines and key-signature octave
// parameters, its line span, its ledger lines and its line parity.
struct Stave {
    // Heights are half-lines counted down from the row's top, so a larger number is lower on the
    // page. A `clef` of 0, as in an empty second stave, marks the stave as absent for HasSecond.
    int middle, clef, clefHalfLine, flatsOctave, sharpsOctave;
};
struct Staff {
    const char* name;
    Stave first, second;
    // `top` and `bottom` are the outer staff lines, and `ledgerAbove` and `ledgerBelow` the first
    // ledger positions beyond them. `notWanted` is the half-line inside the span that has no staff
    // line; 0 matches no height drawn here. `parity` is the remainder modulo 2 of the half-lines
    // that carry lines.
    int top, bottom, ledgerAbove, ledgerBelow, notWanted, parity;
};

const Staff kStaffs[] = {
    {"grand", {34, 154, 36, 3, 4}, {46, 155, 44, 1, 2}, 30, 50, 28, 52, 40, 0},
    {"treble", {34, 154, 36, 3, 4}, {}, 30, 38, 28, 40, 0, 0},
    {"C clef", {40, 159, 40, 2, 3}, {}, 36, 44, 34, 46, 0, 0},
    {"treble 8vb", {41, 16, 43, 2, 3}, {}, 37, 45, 35, 47, 0, 1},
    {"bass", {46, 155, 44, 1, 2}, {}, 42, 50, 40, 52, 0, 0},
    {"bass 8vb", {53, 17, 51, 0, 1}, {}, 49, 57, 47, 59, 0, 1},
};

class Page {
public:
    Page(int width, int height) {
        EXPECT_TRUE(bitmap.CreateCompatibleBitmap(width, height));
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(plat::Rect{0, 0, width, height}, plat::RGB(255, 255, 255));
        // Glyphs are drawn over staff lines and one another, so their cells must not paint a
        // background. The baseline alignment set next makes the y given to TextOut the glyph's
        // baseline.
        dc.SetBkMode(plat::TRANSPARENT);
        dc.SetTextAlign(plat::TA_BASELINE | plat::TA_LEFT);
        dc.SetTextColor(plat::RGB(0, 0, 0));
    }
    QImage Image() const { return bitmap.Data()->image; }

    plat::MemoryDC dc;
    plat::Bitmap bitmap;
};

class Row {
public:
    Row(plat::DC& dc, const Staff& staff, int top, int left, int right)
        : dc(dc), staff(staff), top(top), x(left), right(right) {}

    int Y(int h) const { return top + (h * SCOREMETRICS_LD + SCOREMETRICS_LT) / 2; }
    int LineY(int h) const { return top + h * SCOREMETRICS_LD / 2; }
    // Reads the current glyph table, so pVKTGlyphSizes must be set before a row is drawn.
    int W(int code) const { return VKTFontInfo::VKTGetGlyphWidth(code); }
    void Gap(int w) { x += w; }
    void Advance(int w) { x += w + VKT_symbol_gap; }

    void Glyph(int gx, int y, int code) {
        const char ch = static_cast<char>(code);
        // The adjustment from the glyph table is added here, so callers pass the plain height from
        // Y. Digits calls TextOut itself and does without it.
        dc.TextOut(gx, y + VKTFontInfo::VKTGetpVKTGlyphInfo(code)->vertical_adjustment, &ch, 1);
    }
    void Rect(int left, int y, int width, int height) {
        dc.FillSolidRect(plat::Rect{left, y, left + width, y + height}, plat::RGB(0, 0, 0));
    }
    void Ledger(int h, int hx) {
        // `hx` is the left edge of the head; the ledger line starts one overhang before it.
        Rect(hx - VKT_ledger_line_overhang, LineY(h), VKT_ledger_line_length, SCOREMETRICS_LT);
    }
    bool HasSecond() const { return staff.second.clef != 0; }

    void Staves() {
        for (int h = staff.top; h <= staff.bottom; h += 2) {
            // Lines are two half-lines apart. On the grand staff this skips 40, the gap between
            // the staves, where Note draws a ledger line instead.
            if (h != staff.notWanted) {
                Rect(x, LineY(h), right - x, SCOREMETRICS_LT);
            }
        }
    }
    void Brace() {
        const int braceTop = LineY(30);
        const int bottom = top + (50 * SCOREMETRICS_LD + 2 * SCOREMETRICS_LT) / 2;
        const int mid = (braceTop + bottom) / 2;
        const int x0 = x;
        const int dx = W(154) / 2;
        std::vector<plat::Point> points;
        std::vector<plat::BYTE> types;
        // One closed figure is drawn for each half, from the middle to a tip and back. `dy` is
        // negative for the upper half and positive for the lower, which mirrors the same shape.
        for (int dy : {braceTop - mid, bottom - mid}) {
            // One starting point and two Bézier curves of three points each. The shape is scaled
            // by 204 across and 1264 down, so its fourth point lands exactly dx to the right and
            // dy from the middle, which is the tip.
            const int shape[7][2] = {{0, 0},     {288, 136}, {-12, 984}, {204, 1264},
                                     {-72, 976}, {172, 80},  {0, 0}};
            for (int i = 0; i < 7; i++) {
                points.push_back(plat::Point{x0 + dx * shape[i][0] / 204, mid + dy * shape[i][1] / 1264});
                types.push_back(i == 0   ? plat::PT_MOVETO
                                : i == 6 ? static_cast<plat::BYTE>(plat::PT_BEZIERTO | plat::PT_CLOSEFIGURE)
                                         : plat::PT_BEZIERTO);
            }
        }
        plat::Brush black;
        black.CreateSolidBrush(plat::RGB(0, 0, 0));
        plat::Brush* old = dc.SelectObject(&black);
        // Without a pen the filled path gets no outline that would thicken it.
        dc.SelectStockObject(plat::NULL_PEN);
        dc.BeginPath();
        dc.PolyDraw(points.data(), types.data(), static_cast<int>(points.size()));
        dc.EndPath();
        dc.FillPath();
        // `black` is destroyed when this method returns, so the former brush has to be back in the
        // DC by then.
        dc.SelectObject(old);
        Gap(W(154) / 2 + W(46));
    }
    void Clefs() {
        // Both clefs start at the same x, and the wider one decides how far the row moves on.
        Glyph(x, Y(staff.first.clefHalfLine), staff.first.clef);
        int w = W(staff.first.clef);
        if (HasSecond()) {
            Glyph(x, Y(staff.second.clefHalfLine), staff.second.clef);
            w = std::max(w, W(staff.second.clef));
        }
        Advance(w);
    }
    // Sharps from 37 - (o - 3) * 7, flats from 34 - (o - 3) * 7; `code` draws each position.
    int KeyOnStave(const Stave& stave, int count, bool sharps, int code, int kx) {
        // One octave is seven half-lines. For sharps the treble stave's 4 gives 37 - 7 = 30, its
        // top line, and the bass stave's 2 gives 37 + 7 = 44. For flats the treble stave's 3 gives
        // 34, its middle line.
        int h = sharps ? 37 - (stave.sharpsOctave - 3) * 7 : 34 - (stave.flatsOctave - 3) * 7;
        for (int i = 0; i < count; i++) {
            Glyph(kx, Y(h), code);
            kx += W(code) + W(124);
            if (sharps) {
                // The steps after each sharp are +3, -4, +3, +3, -4, +3. From 30 the seven sharps
                // therefore stand at 30, 33, 29, 32, 35, 31 and 34.
                h += ((i < 3) != (i % 2 == 0)) ? -4 : 3;
            } else {
                // Flats alternate between three half-lines up and four down: from 34 they stand at
                // 34, 31, 35, 32, 36, 33 and 37.
                h += (i % 2 == 1) ? 4 : -3;
            }
        }
        return kx;
    }
    void Key(int count, bool sharps, int code) {
        int end = KeyOnStave(staff.first, count, sharps, code, x);
        if (HasSecond()) {
            // Both staves' signatures start at the same x, which is why KeyOnStave takes and
            // returns a position instead of moving the row.
            end = std::max(end, KeyOnStave(staff.second, count, sharps, code, x));
        }
        x = end + VKT_symbol_gap;
    }
    int Digits(const std::string& text, int digit0, int h, int dx, bool draw) {
        std::string codes;
        for (char c : text) {
            // The digits are moved to a run of codes beginning at `digit0`: with 144 the character
            // '3' becomes 147, while 48 leaves it as it is.
            codes.push_back(static_cast<char>(c - '0' + digit0));
        }
        if (draw) {
            dc.TextOut(dx, Y(h), codes.data(), static_cast<int>(codes.size()));
        }
        // The width is returned whether or not anything is drawn. TimeOnStave measures first with
        // `draw` false, when `h` and `dx` have no effect.
        return dc.GetTextExtent(codes.data(), static_cast<int>(codes.size())).cx;
    }
    int TimeOnStave(const Stave& stave, const std::string& n, const std::string& d) {
        const int h = stave.middle - 2;
        const int width = std::max(Digits(n, 48, h, 0, false), Digits(d, 48, h + 4, 0, false));
        Digits(n, 48, h, x + (width - Digits(n, 48, h, 0, false)) / 2, true);
        Digits(d, 48, h + 4, x + (width - Digits(d, 48, h + 4, 0, false)) / 2, true);
        return width;
    }
    void Time(const std::string& n, const std::string& d) {
        int width = TimeOnStave(staff.first, n, d);
        if (HasSecond()) {
            width = std::max(width, TimeOnStave(staff.second, n, d));
        }
        Advance(width);
    }
    int DotAdjustment(int h) const {
        if (h < staff.top || h > staff.bottom || h == staff.notWanted) {
            return 0;
        }
        // A dot beside a note on a staff line would be hidden by it, so it moves up half a line
        // into the space. On the treble stave a note at 34 has its dot at 33, and one at 33 keeps
        // it there. Heights off the staff are not shifted.
        return (h % 2 == staff.parity) ? 1 : 0;
    }
    void Dots(int h, int count) {
        for (int i = 0; i < count; i++) {
            Gap(W(46));
            Glyph(x, top + ((h - DotAdjustment(h)) * SCOREMETRICS_LD + SCOREMETRICS_LT) / 2, 46);
            Gap(W(46));
        }
    }
    // A note of `flags` flags (-1: no stem) with its ledger lines, accidental, stem, flags and dots.
    void Note(int head, int h, int flags, int accidental, int dots) {
        if (accidental != 0) {
            Glyph(x, Y(h), accidental);
            Gap(W(accidental) + W(124));
        }
        if (h == staff.notWanted) {
            Ledger(h, x);
        } else if (h <= staff.ledgerAbove) {
            // Ledger lines run from the staff out to the note. A treble note at 25 gets lines at
            // 28 and 26; one at 29 touches the staff and gets none.
            for (int l = staff.ledgerAbove; l >= h; l -= 2) {
                Ledger(l, x);
            }
        } else if (h >= staff.ledgerBelow) {
            for (int l = staff.ledgerBelow; l <= h; l += 2) {
                Ledger(l, x);
            }
        }
        Glyph(x, Y(h), head);
        const int stem = 13 * SCOREMETRICS_LD / 4;
        // On the grand staff the gap between the staves decides the stem's direction: notes above
        // 40 have it downwards, those at 40 or below upwards.
        const int middle = HasSecond() ? 40 : staff.first.middle;
        if (flags >= 0) {
            if (h >= middle) {
                // An upward stem lies inside the head's right edge, and a downward one starts at
                // the head's left edge.
                const int sx = x + W(head) - W(124);
                Rect(sx, Y(h) - stem, W(124), stem);
                for (int k = 0; k < flags; k++) {
                    // The first flag is placed half a line above the head's height, and each
                    // further one is SCOREMETRICS_BD higher. Downward stems mirror this.
                    Glyph(sx, Y(h - 1) - k * SCOREMETRICS_BD, 157);
                }
            } else {
                Rect(x, Y(h), W(124), stem);
                for (int k = 0; k < flags; k++) {
                    Glyph(x, Y(h + 1) + k * SCOREMETRICS_BD, 156);
                }
            }
        }
        // A flag on an upward stem starts at the stem and reaches W(157) - W(124) past the head.
        // Adding that here keeps the dots clear of it.
        Gap(W(head) + (flags > 0 && h >= middle ? W(157) - W(124) : 0));
        const int gx = x;
        Dots(h, dots);
        x = std::max(x, gx);
        // Wider than a score spaces notes, so that each symbol can be seen on its own.
        Gap(VKT_symbol_gap + W(207));
    }
    // Rests: glyph, offset from the middle line and the offset of their dots.
    void Rest(int code, int offset, int dotOffset, int dots) {
        // Rests are placed from the first stave's middle line, so on the grand staff they all
        // stand in or near the upper stave.
        const int h = staff.first.middle + offset;
        if (code == 227 && (h == 40 || h == 42 || h <= 30 || h >= 52)) {
            Ledger(h - 2, x);
            Ledger(h, x);
        }
        if ((code == 158 || code == 238) && (h == 40 || h <= 28 || h >= 52)) {
            Ledger(h, x);
        }
        Glyph(x, Y(h), code);
        Gap(W(code));
        // The dots are placed relative to the rest, not the middle line. For code 158 on the
        // treble stave the rest is at 32 and its dot height 34, a line, so the dot ends up at 33.
        Dots(h + dotOffset, dots);
        Gap(VKT_symbol_gap);
    }
    void BarLine() {
        // Runs from the first line's upper edge to the last line's lower edge, so on the grand
        // staff it also crosses the gap and joins both staves.
        Rect(x, LineY(staff.top), VKT_symbol_gap, LineY(staff.bottom) + SCOREMETRICS_LT - LineY(staff.top));
        Advance(VKT_symbol_gap);
    }
    void BarNumber(const std::string& text) { Digits(text, 144, staff.top - 3, x, true); }

    plat::DC& dc;
    // Held by reference, like the DC, so both must outlive the row.
    const Staff& staff;
    int top;
    // Where the next symbol starts. Most drawing methods move it on; Staves and BarNumber leave it
    // alone.
    int x;
    int right;
};

void DrawRow(Row& row) {
    const Staff& staff = row.staff;
    const int left = row.x;
    // This has to come before anything that moves x, because the lines run from x to the right
    // margin.
    row.Staves();
    if (row.HasSecond()) {
        row.Brace();
    }
    row.BarNumber("1234567890");
    row.Clefs();
    row.Key(3, true, 35);
    row.Time("12", "8");
    // Heads from above the ledger lines to below them, every value, with accidentals and dots.
    const int heads[] = {87, 119, 250, 207, 207, 207, 207, 207, 226};
    const int flags[] = {-1, -1, 0, 0, 1, 2, 3, 4, -1};
    const int accidentals[] = {0, 35, 98, 110, 220, 186, 21, 20, 19};
    int i = 0;
    const int last = staff.bottom + 6;
    // Single staves take each half-line and the grand staff every second one: 24 to 44 on treble
    // makes 21 notes, 24 to 56 on the grand staff 17.
    for (int h = staff.top - 6; h <= last; h += (row.HasSecond() ? 2 : 1), i++) {
        // Odd notes alone take an accidental: note 3 takes entry 1 (code 35) and note 17 entry 8.
        // Each third note, starting with note 1, is dotted.
        row.Note(heads[i % 9], h, flags[i % 9], accidentals[(i / 2) % 9] * (i % 2), i % 3 == 1 ? 1 : 0);
    }
    row.BarLine();
    row.Key(3, true, 110);
    row.Key(3, false, 98);
    row.Time("3", "4");
    const struct {
        int code, offset, dotOffset;
    } rests[] = {{226, 0, 0},  {227, 0, 0},  {158, -2, 2}, {238, 0, 0}, {206, 0, 0},
                 {228, -1, 0}, {197, 1, -2}, {168, 1, -2}, {244, 3, -2}};
    for (int dots = 0; dots <= 1; dots++) {
        for (const auto& rest : rests) {
            row.Rest(rest.code, rest.offset, rest.dotOffset, dots);
        }
        row.BarLine();
    }
    row.Time("5", "16");
    row.Time("9", "10");
    row.Time("7", "2");
    row.BarLine();
    row.x = left;
}

} // namespace

class CheckPage : public ::testing::TestWithParam<int> {};

TEST_P(CheckPage, EverySymbolOnTheSixKindsOfStaff) {
    Install();
    const int cell = GetParam();
    auto font = MusicFont(cell);
    auto sizes = Measure(cell);
    // The metrics are computed from the current table, so it is set before the calculation, and
    // both come before any page size is worked out.
    pVKTGlyphSizes = sizes.get();
    VKTFontInfo::VKTCalculateVariousScoreMetrics();

    // 72 half-lines leave room for the lowest staff, whose bottom line is 57 and whose lowest note
    // is at 63.
    const int rowHeight = 72 * SCOREMETRICS_LD / 2;
    const int width = 150 * VKT_clef_width / 2;
    Page page(width, rowHeight * 6 + 2 * SCOREMETRICS_LD);
    // `font` is declared before `page`, so it is still alive when the page's DC is destroyed.
    page.dc.SelectObject(font.get());
    int top = 0;
    for (const Staff& staff : kStaffs) {
        Row row(page.dc, staff, top, SCOREMETRICS_LD, width - SCOREMETRICS_LD);
        DrawRow(row);
        top += rowHeight;
    }
    // The table belongs to `sizes` and goes with it at the end of the test, so the global pointer
    // must not keep its address.
    pVKTGlyphSizes = nullptr;

    const QImage image = page.Image();
    ASSERT_FALSE(image.isNull());
    int inked = 0;
    // Samples one pixel in nine. This merely catches an empty page; whether the symbols are right
    // is judged by eye from the saved picture.
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) {
            inked += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 100) << "something was drawn";
    const QString path = vkt_test::ScreenshotPath(QStringLiteral("music-font-check-%1.png").arg(cell));
    ASSERT_TRUE(image.save(path, "PNG"));
    std::printf("screenshot: %s\n", path.toLocal8Bit().constData());
}

INSTANTIATE_TEST_SUITE_P(Cells, CheckPage, ::testing::Values(48, 96, 200), vkt_test::NameByPrinting());
