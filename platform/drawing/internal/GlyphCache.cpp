#include "platform/drawing/internal/GlyphCache.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <map>
#include <tuple>

namespace plat::internal {

namespace {

struct Key {
    QString family;
    double pixelSize;
    int weight;
    int style;
    quint32 glyph;
    QRgb color;
    bool antialiased;
    // The glyph first: keys of one page differ mostly there, and the family's string is compared
    // only between keys that agree on everything else.
    bool operator<(const Key& o) const {
        return std::tie(glyph, pixelSize, color, antialiased, weight, style, family) <
               std::tie(o.glyph, o.pixelSize, o.color, o.antialiased, o.weight, o.style, o.family);
    }
};

struct Entry {
    QImage image;  // premultiplied; null for a glyph without ink
    QPoint offset; // of the image's top left from the glyph's origin
};

// A page's worth of distinct glyphs is a few hundred; the bound only stops endless growth while
// zooming through many sizes.
constexpr std::size_t kMaxEntries = 8192;

std::map<Key, Entry>& Cache() {
    static std::map<Key, Entry> cache;
    return cache;
}

Entry Render(const QRawFont& font, quint32 glyph, const QColor& color, bool antialiased) {
    Entry e;
    const QRectF box = font.pathForGlyph(glyph).boundingRect();
    if (box.isEmpty()) {
        return e;
    }
    // A pixel of margin round the ink for antialiasing.
    const int left = static_cast<int>(std::floor(box.left())) - 1;
    const int top = static_cast<int>(std::floor(box.top())) - 1;
    const int right = static_cast<int>(std::ceil(box.right())) + 1;
    const int bottom = static_cast<int>(std::ceil(box.bottom())) + 1;
    e.offset = QPoint(left, top);
    e.image = QImage(right - left, bottom - top, QImage::Format_ARGB32_Premultiplied);
    e.image.fill(Qt::transparent);
    QPainter p(&e.image);
    p.setRenderHint(QPainter::Antialiasing, antialiased);
    p.setRenderHint(QPainter::TextAntialiasing, antialiased);
    p.setPen(color);
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes({glyph});
    run.setPositions({QPointF(0, 0)});
    p.drawGlyphRun(QPointF(-left, -top), run);
    return e;
}

} // namespace

bool DrawCachedGlyph(QPainter* painter, const QRawFont& font, quint32 glyph, int x, int y,
                     const QColor& color) {
    const bool antialiased = painter->testRenderHint(QPainter::TextAntialiasing);
    const Key key{font.familyName(), font.pixelSize(), font.weight(), static_cast<int>(font.style()), glyph,
                  color.rgba(),      antialiased};
    std::map<Key, Entry>& cache = Cache();
    auto it = cache.find(key);
    if (it == cache.end()) {
        if (cache.size() >= kMaxEntries) {
            cache.clear();
        }
        it = cache.emplace(key, Render(font, glyph, color, antialiased)).first;
    }
    if (!it->second.image.isNull()) {
        painter->drawImage(QPoint(x + it->second.offset.x(), y + it->second.offset.y()), it->second.image);
    }
    return true;
}

int CachedGlyphCount() {
    return static_cast<int>(Cache().size());
}

void ClearGlyphCache() {
    Cache().clear();
}

} // namespace plat::internal
