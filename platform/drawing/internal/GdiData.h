// What the drawing objects hold on Qt. Shared between the objects, the device contexts and the font
// services; no public header includes this.
#pragma once

#include "platform/core/Geometry.h"
#include "platform/drawing/GdiTypes.h"

#include <QColor>
#include <QImage>
#include <QPolygon>
#include <QRawFont>
#include <QRect>
#include <QRegion>

#include <memory>
#include <utility>

namespace plat::internal {

inline QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
inline COLORREF FromQRgb(QRgb rgb) {
    return RGB(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

// The box between two corners given in either order, right and bottom exclusive.
inline QRect NormalisedBox(int left, int top, int right, int bottom) {
    if (left > right) {
        std::swap(left, right);
    }
    if (top > bottom) {
        std::swap(top, bottom);
    }
    return QRect(left, top, right - left, bottom - top);
}

// A Qt rectangle as the old system's (right and bottom exclusive); an empty one is all zeros.
inline Rect ToRect(const QRect& r) {
    return r.isEmpty() ? Rect{} : Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// NULLREGION, SIMPLEREGION or COMPLEXREGION.
inline int RegionKind(const QRegion& region) {
    if (region.isEmpty()) {
        return NULLREGION;
    }
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

inline QPolygon ToQPolygon(const Point* points, int count) {
    QPolygon polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i) {
        polygon << QPoint(points[i].x, points[i].y);
    }
    return polygon;
}

struct PenData {
    int style = PS_SOLID;
    int width = 0;
    COLORREF color = 0;
};

struct BrushData {
    bool hollow = false;
    COLORREF color = 0;
};

struct RegionData {
    QRegion region;
};

struct BitmapData {
    // Format_RGB32, so that raster operations never touch an alpha channel.
    QImage image;
    // A memory device context draws into it (one at a time, as on the old system).
    bool selected = false;
};

// A resolved font at its pixel size, with the integer metrics the drawing calls report.
struct FontData {
    LOGFONT logFont;
    // Unhinted, at the em size that gives the asked height.
    QRawFont raw;
    double emPixels = 0;
    // Horizontal stretch that makes the average character width lfWidth (1 without a width).
    double xScale = 1.0;
    TEXTMETRIC metrics;
};

// The glyph that draws byte `code` (a symbol font's codes are looked up in its private range too).
quint32 GlyphIndexForCode(const QRawFont& raw, unsigned char code);
// The integer advance of that glyph, as text extents and text output use it.
int GlyphAdvance(const FontData& font, quint32 glyph);
// The font that a description asks for; null when no face can be had.
std::shared_ptr<FontData> MakeFontData(const LOGFONT& logFont);

} // namespace plat::internal
