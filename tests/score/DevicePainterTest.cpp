// The device painter's pixels: a page of a small piece for a person to look at (written to
// screenshots/score-page-*.png beside the test program), a clipped beam band, the half
// of a tie, and the mark-position pixels.
#include "PainterTestSupport.h"

#include "document/VKTStaffType.h"
#include "platform/drawing/GdiTypes.h"
#include "platform/drawing/internal/GdiData.h"
#include "support/Screenshots.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using painter_test::LoggingPainter;
using painter_test::PainterEnvironment;
using painter_test::PieceTrack;
using vkt_test::ScoreNote;
using vkt_test::TrackBuilder;

bool IsBlack(QRgb p) {
    // The margin below 64 accepts pixels that are nearly black, such as those at smoothed edges.
    return qRed(p) < 64 && qGreen(p) < 64 && qBlue(p) < 64;
}

// A piano piece in 3/4 with two flats: a tune of crotchets, quavers, dotted notes and a rest over
// chords in the left hand; then a flute track for the full score of two.
std::vector<PieceTrack> PianoPiece() {
    // Ticks in a crotchet, matching the 96 passed to PieceFile, so a bar of 3/4 is 288 ticks.
    const int q = 96;
    std::vector<ScoreNote> right, left, flute;
    const int tune[] = {70, 72, 74, 75, 74, 72, 70, 69, 67, 65, 67,
                        69, 70, 0,  70, 77, 75, 74, 72, 70, 69, 70};
    int t = 0;
    for (std::size_t i = 0; i < sizeof tune / sizeof tune[0]; ++i) {
        // The quaver is tested first, so entry 17, which meets both conditions, is 48 ticks and
        // not 144. The whole tune takes 1920 ticks and ends in the seventh of the eight bars.
        const int length = (i % 4 == 1) ? q / 2 : (i % 7 == 3 ? q * 3 / 2 : q);
        if (tune[i] != 0) {
            right.push_back({tune[i], t, t + length});
        }
        // Time moves on for a 0 as well, which is how the rest arises: entry 13 leaves 48 ticks
        // without a note.
        t += length;
    }
    for (int bar = 0; bar < 8; ++bar) {
        const int root = bar % 2 == 0 ? 46 : 41;
        // A chord for the first two beats, then its root an octave lower on the third.
        for (const int n : {root, root + 4, root + 7}) {
            left.push_back({n, bar * 3 * q, bar * 3 * q + 2 * q});
        }
        left.push_back({root - 12, bar * 3 * q + 2 * q, bar * 3 * q + 3 * q});
        flute.push_back({82, bar * 3 * q, bar * 3 * q + 3 * q});
    }
    std::vector<ScoreNote> piano = right;
    // Both hands form one track, so the grand staff has to divide them again. The left hand is
    // appended whole, and the list is therefore not in order of time.
    piano.insert(piano.end(), left.begin(), left.end());
    return {{"Piano", piano}, {"Flute", flute}};
}

void Save(const QImage& image, const std::string& name) {
    EXPECT_TRUE(image.save(vkt_test::ScreenshotPath(QString::fromStdString(name))));
}

TEST(DevicePainterPictures, APageOfAPianoPiece) {
    for (const bool full : {true, false}) {
        PainterEnvironment env;
        TrackBuilder conductor;
        // The denominator is given as a power of two, as in a MIDI file: 3 and 2 mean 3/4. The
        // key's -2 means two flats.
        conductor.TimeSignature(0, 3, 2).KeySignature(0, -2, false);
        env.Open(painter_test::PieceFile(96, conductor, PianoPiece()));
        env.SetStaffType(1, VKTStaffType_GrandStaff);
        VKTScoreViewPaintInfo view;
        LoggingPainter p;
        PainterEnvironment::Options o;
        o.full = full;
        o.width = 1400;
        o.height = 1000;
        env.Paint(&p, &view, {1, 2}, o);
        const QImage image = env.Image();
        int ink = 0;
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = 0; x < image.width(); x += 2) {
                ink += IsBlack(image.pixel(x, y)) ? 1 : 0;
            }
        }
        EXPECT_GT(ink, 1000);
        EXPECT_GT(view.VKTFirstBarNNotShown, 8); // every bar is on the page
        Save(image, full ? "score-page-piano-full.png" : "score-page-piano-short.png");
    }
}

// A small white bitmap with a painter drawing straight onto it, without a document or a page. The
// painter keeps the address of the `dc` beside it, so a Canvas must stay where it was made.
class Canvas {
public:
    Canvas() {
        EXPECT_TRUE(bitmap.CreateCompatibleBitmap(100, 60));
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(plat::Rect{0, 0, 100, 60}, plat::RGB(255, 255, 255));
        painter.pDC = &dc;
    }
    QImage Image() { return bitmap.Data()->image; }
    std::vector<plat::Point> BlackPixels() {
        std::vector<plat::Point> out;
        const QImage image = Image();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (IsBlack(image.pixel(x, y))) {
                    out.push_back({x, y});
                }
            }
        }
        return out;
    }
    plat::MemoryDC dc;
    plat::Bitmap bitmap;
    LoggingPainter painter;
};

TEST(DevicePainterPictures, ABeamBandFillsOnlyItsClippedPixels) {
    Canvas c;
    // A level band from x 0 to 90, rows 10 to 19, clipped to x 20..59.
    plat::Point band[4] = {{0, 10}, {90, 10}, {90, 20}, {0, 20}};
    c.painter.Derived_VKTBlackFillRgn(20, 60, band);
    const std::vector<plat::Point> black = c.BlackPixels();
    // The right clip edge and the lower row are exclusive: columns 20 to 59 and rows 10 to 19 make
    // 400 pixels. With the count exact, the bounds check below proves that none is missing or
    // stray.
    EXPECT_EQ(black.size(), 40u * 10u);
    for (const plat::Point& p : black) {
        EXPECT_TRUE(p.x >= 20 && p.x < 60 && p.y >= 10 && p.y < 20) << p.x << "," << p.y;
    }
}

TEST(DevicePainterPictures, ATieFillsTheUpperHalfOfItsCrescent) {
    Canvas c;
    // Derived_VKTDrawTie is passed no colours, so the test chooses the DC's brush and pen. With no
    // pen, no outline adds pixels beyond the regions compared below.
    c.dc.SelectStockObject(plat::BLACK_BRUSH);
    c.dc.SelectStockObject(plat::NULL_PEN);
    // Both ellipses are centred on y 30. The outer reaches from 10 to 50 and the inner from 16 to
    // 44, so the crescent is 6 pixels thick at its middle and closes at the ends.
    const int lx = 10, rx = 90, y = 30, y1 = 10, y2 = 16, y3 = 44, y4 = 50;
    c.painter.Derived_VKTDrawTie(lx, rx, y, y1, y2, y3, y4, true);
    plat::Region outer, inner;
    outer.CreateEllipticRgn(lx, y1, rx, y4);
    inner.CreateEllipticRgn(lx, y2, rx, y3);
    int expected = 0;
    for (int py = 0; py < 60; ++py) {
        for (int px = 0; px < 100; ++px) {
            // The expected shape is built from regions, independently of the painter: inside the
            // outer ellipse, outside the inner one, and in rows 10 to 29.
            const bool in = outer.PtInRegion(px, py) && !inner.PtInRegion(px, py) && py >= y1 && py < y;
            expected += in ? 1 : 0;
            EXPECT_EQ(IsBlack(c.Image().pixel(px, py)), in) << px << "," << py;
        }
    }
    EXPECT_GT(expected, 100);
}

TEST(DevicePainterPictures, ShowMarkPositionsPutsOnePixelOnEachGlyph) {
    PainterEnvironment env;
    env.Open(painter_test::PieceFile(96, TrackBuilder().TimeSignature(0, 4, 2), {{"Flute", {{72, 0, 384}}}}));
    VKTScoreViewPaintInfo view;
    LoggingPainter p;
    PainterEnvironment::Options o;
    o.showMarkPositions = true;
    o.width = 600;
    o.height = 400;
    env.Paint(&p, &view, {1}, o);
    const QImage image = env.Image();
    int green = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The colour must match exactly, and two marks on the same pixel would count once, so
            // the equality below also requires the marks to lie apart.
            green += image.pixel(x, y) == qRgb(0, 255, 0) ? 1 : 0;
        }
    }
    // One for each glyph and one for the bar number.
    EXPECT_GE(p.Painted("glyph").size(), 4u);
    EXPECT_EQ(green, static_cast<int>(p.Painted("glyph").size()) + 1);
}

} // namespace
