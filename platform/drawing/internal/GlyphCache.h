// Rendered glyphs of large fonts for raster surfaces. Qt draws a glyph above 64 pixels through its
// path rasteriser (tens of microseconds a glyph); a score page draws thousands. Each glyph of a
// font, size and colour is rendered once into an image, with its origin on whole pixels, and then
// copied: drawn at whole-pixel positions this gives the pixels the rasteriser gives. Printers keep
// drawing outlines. GUI thread only.
#pragma once

#include <QColor>
#include <QRawFont>

class QPainter;

namespace plat::internal {

// Pixel sizes above this go through the cache.
inline constexpr double kGlyphCacheMinPixelSize = 64.0;

// Draws the glyph with its origin at (x, y) of the painter's device (the painter's transform must
// be a whole-pixel translation, which the caller has checked). False when the glyph has no image
// (the caller draws it as it would have).
bool DrawCachedGlyph(QPainter* painter, const QRawFont& font, quint32 glyph, int x, int y,
                     const QColor& color);

// For tests and benchmarks: the glyphs held, and forgetting them.
int CachedGlyphCount();
void ClearGlyphCache();

} // namespace plat::internal
