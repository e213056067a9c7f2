// Large glyphs drawn on a raster DC come from the layer's cache of rendered glyphs: the pixels
// are those Qt's rasteriser gives for the same glyph at the same whole-pixel origin, but for a few
// edge pixels that blending rounds a few grey levels apart.
#include "MusicFontTestSupport.h"

#include "platform/drawing/internal/GdiData.h"
#include "platform/drawing/internal/GlyphCache.h"

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

QImage ThroughTheDC(int cell, int code, int x, int y) {
    plat::MemoryDC dc;
    plat::Bitmap bitmap;
    EXPECT_TRUE(bitmap.CreateCompatibleBitmap(400, 400));
    dc.SelectObject(&bitmap);
    dc.FillSolidRect(plat::Rect{0, 0, 400, 400}, plat::RGB(255, 255, 255));
    auto font = musicfont::MusicFont(cell);
    dc.SelectObject(font.get());
    dc.SetTextAlign(plat::TA_BASELINE | plat::TA_LEFT);
    dc.SetBkMode(plat::TRANSPARENT);
    const char c = static_cast<char>(code);
    dc.TextOut(x, y, &c, 1);
    return bitmap.Data()->image.convertToFormat(QImage::Format_RGB32);
}

QImage ThroughTheRasteriser(int cell, int code, int x, int y) {
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    const std::string bytes = musicfont::ResourceBytes();
    QRawFont raw(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())), cell,
                 QFont::PreferNoHinting);
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes({plat::internal::GlyphIndexForCode(raw, static_cast<unsigned char>(code))});
    run.setPositions({QPointF(0, 0)});
    QPainter p(&image);
    p.setPen(Qt::black);
    p.drawGlyphRun(QPointF(x, y), run);
    return image;
}

TEST(GlyphCache, LargeGlyphsGiveTheRasterisersPixelsAndAreRenderedOnce) {
    musicfont::Install();
    plat::internal::ClearGlyphCache();
    for (const int cell : {96, 200}) {
        for (const int code : {207, 250, 87, 226, 16, 220}) {
            const QImage cached = ThroughTheDC(cell, code, 150, 250);
            const QImage direct = ThroughTheRasteriser(cell, code, 150, 250);
            int differing = 0;
            int worst = 0;
            int ink = 0;
            for (int y = 0; y < 400; ++y) {
                for (int x = 0; x < 400; ++x) {
                    const int a = qGray(cached.pixel(x, y));
                    const int b = qGray(direct.pixel(x, y));
                    ink += b < 128 ? 1 : 0;
                    if (a != b) {
                        ++differing;
                        worst = std::max(worst, std::abs(a - b));
                    }
                }
            }
            EXPECT_GT(ink, 10) << cell << " " << code;
            // Blending an edge pixel's coverage may round a few grey levels apart, on a few pixels.
            EXPECT_LE(worst, 8) << cell << " " << code;
            EXPECT_LE(differing, ink / 50 + 2) << cell << " " << code;
        }
    }
    const int held = plat::internal::CachedGlyphCount();
    EXPECT_EQ(held, 12);
    ThroughTheDC(96, 207, 10, 100);
    EXPECT_EQ(plat::internal::CachedGlyphCount(), held);
    // At 48 pixels Qt's own glyph cache serves: nothing is added.
    ThroughTheDC(48, 207, 10, 100);
    EXPECT_EQ(plat::internal::CachedGlyphCount(), held);
}

} // namespace

// A glyph whose ink lies wholly outside the clip box is not drawn at all: the music font's notehead
// written left of a clip column is never rendered; once the clip reaches its ink, it is.
TEST(GlyphCache, AGlyphOutsideTheClipIsNotRendered) {
    musicfont::Install();
    plat::internal::ClearGlyphCache();
    plat::MemoryDC dc;
    plat::Bitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(400, 400));
    dc.SelectObject(&bitmap);
    auto font = musicfont::MusicFont(96);
    dc.SelectObject(font.get());
    dc.SetTextAlign(plat::TA_BASELINE | plat::TA_LEFT);
    dc.SetBkMode(plat::TRANSPARENT);
    dc.IntersectClipRect(300, 0, 301, 400);
    const char notehead = static_cast<char>(207);
    ASSERT_TRUE(dc.TextOut(100, 200, &notehead, 1));
    EXPECT_EQ(plat::internal::CachedGlyphCount(), 0);
    ASSERT_TRUE(dc.TextOut(290, 200, &notehead, 1));
    EXPECT_EQ(plat::internal::CachedGlyphCount(), 1);
}
