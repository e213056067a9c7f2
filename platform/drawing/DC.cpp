/*
 * Implements device-context drawing on QPainter for bitmaps, window pictures and printers. Each DC
 * owns a DCImpl with its selected objects, modes and origins and, while it can draw, a painter.
 * Drawing calls pass through Begin, which sets the painter up from that state or gives null when
 * there is nothing to draw on, and then record the changed area with Touch. Window DCs draw into
 * the window's WindowSurface, which one holder at a time marks busy, and hand their result over
 * when destroyed. Labels that Qt paints are rendered into the same picture, so marks drawn on them
 * stay.
 */
#include "platform/drawing/DC.h"

#include "platform/drawing/Fonts.h"
#include "platform/drawing/internal/GdiData.h"
#include "platform/drawing/internal/GlyphCache.h"
#include "platform/drawing/internal/WindowSurface.h"

#include <QGlyphRun>
#include <QGraphicsEffect>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPrinter>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace plat {

namespace internal {

// Everything SaveDC copies and RestoreDC puts back in one assignment, so a setting that has to
// survive a save belongs here. A selected object is kept both as the pointer that SelectObject
// hands back and as the shared data that the drawing code reads.
struct DCState {
    Pen* pen = nullptr;
    std::shared_ptr<PenData> penData;
    Brush* brush = nullptr;
    std::shared_ptr<BrushData> brushData;
    Font* font = nullptr;
    std::shared_ptr<FontData> fontData;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int rop2 = R2_COPYPEN;
    int polyFillMode = ALTERNATE;
    int arcDirection = AD_COUNTERCLOCKWISE;
    // The current position, in logical coordinates: LineTo and the curves that continue a line
    // start here and move it.
    QPoint position;
    // The two origins are the whole mapping from logical to device coordinates; there is no
    // scaling.
    QPoint windowOrg;
    QPoint viewportOrg;
    // Kept apart from the region because an empty clip with the flag set forbids all drawing,
    // while a cleared flag means no limit.
    bool hasClip = false;
    QRegion clip; // device coordinates
};

// What the DC kinds have in common. The image is the target of memory, paint and client DCs, the
// printer that of a printer DC, and the painter exists only while drawing is possible.
struct DCImpl {
    enum class Kind { Memory, Paint, Client, Printer };
    // Selects the stock black pen, white brush and system font, so drawing has objects to work
    // with from the start. The stock getters must give an object for these three ids, as the
    // results are used unchecked.
    explicit DCImpl(Kind k) : kind(k) {
        st.pen = GetStockPen(BLACK_PEN);
        st.penData = st.pen->Shared();
        st.brush = GetStockBrush(WHITE_BRUSH);
        st.brushData = st.brush->Shared();
        st.font = GetStockFont(SYSTEM_FONT);
        st.fontData = st.font->Shared();
    }

    Kind kind;
    DCState st;
    // The SaveDC stack; the level that SaveDC returned as n sits at index n - 1.
    std::vector<DCState> saved;
    std::unique_ptr<QPainter> painter;
    QImage* image = nullptr;
    QPrinter* printer = nullptr;
    Bitmap* bitmapObj = nullptr;
    std::shared_ptr<BitmapData> bitmap;
    QWidget* window = nullptr;
    WindowSurface* surface = nullptr;
    // The update region of a paint, in device coordinates, set by PaintDC. It lies outside DCState
    // so that neither SelectClipRgn nor RestoreDC can widen the drawing beyond it.
    bool hasBaseClip = false;
    QRegion baseClip;
    // False when BeginPaint wants no new content or the surface is not to be had; PaintDC then
    // makes no painter and its drawing calls reach nothing.
    bool contentNeeded = true;
    // Set from BeginPath to EndPath, while pathClosed is set from EndPath until the path is used
    // or dropped. The two are never true together.
    bool inPath = false;
    bool pathClosed = false;
    QPainterPath path;
    // The device area changed through a client DC, handed to the surface when that DC ends.
    QRegion touched;
    bool docStarted = false;

    // Empty for a DC with neither printer nor image, such as a memory DC before a bitmap is
    // selected; its clip box is then empty as well.
    QSize DeviceSize() const {
        if (printer != nullptr) {
            return QSize(printer->width(), printer->height());
        }
        if (image != nullptr) {
            return image->size();
        }
        return QSize();
    }

    // What is added to a logical point to get the device point. With viewport origin (10, 20) and
    // window origin (3, 5), logical (0, 0) lands on device (7, 15).
    QPoint Offset() const { return st.viewportOrg - st.windowOrg; }

    // The bounding box of what may be drawn, in device coordinates (empty: nothing).
    QRect ClipBounds() const {
        QRegion region(QRect(QPoint(0, 0), DeviceSize()));
        if (hasBaseClip) {
            region = region.intersected(baseClip);
        }
        if (st.hasClip) {
            region = region.intersected(st.clip);
        }
        return region.boundingRect();
    }

    // The painter, set up with the state's clip and origin, or null when nothing can be drawn.
    QPainter* Begin(int rop) {
        // A paint DC whose content is not wanted and a printer DC before StartDoc have no painter
        // and stop here.
        if (!painter || !painter->isActive()) {
            return nullptr;
        }
        QPainter* p = painter.get();
        // The clip regions are in device coordinates, so they are set while the transform is the
        // identity. Setting the translation first would shift them by the origin.
        p->resetTransform();
        QRegion clip;
        bool clipped = false;
        if (hasBaseClip) {
            clip = baseClip;
            clipped = true;
        }
        if (st.hasClip) {
            clip = clipped ? clip.intersected(st.clip) : st.clip;
            clipped = true;
        }
        if (clipped) {
            p->setClipRegion(clip);
        } else {
            p->setClipping(false);
        }
        p->setTransform(QTransform::fromTranslate(Offset().x(), Offset().y()));
        p->setRenderHint(QPainter::Antialiasing, false);
        p->setRenderHint(QPainter::TextAntialiasing, true);
        p->setRenderHint(QPainter::SmoothPixmapTransform, false);
        // R2_BLACK and R2_WHITE need no case of their own: RopColor replaces the colour, and
        // painting over does the rest.
        switch (rop) {
        case R2_XORPEN:
            p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            break;
        case R2_NOTXORPEN:
            p->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
            break;
        case R2_NOT:
            p->setCompositionMode(QPainter::RasterOp_NotDestination);
            break;
        default:
            p->setCompositionMode(QPainter::CompositionMode_SourceOver);
            break;
        }
        return p;
    }

    // Records that logical `area` (grown by `margin`) may have changed, for a window's client DC.
    void Touch(const QRectF& area, int margin = 0) {
        if (kind != Kind::Client) {
            return;
        }
        // Grown one pixel more than the margin, so that the surface hears of too much rather than
        // too little. A 10 by 10 box at (0, 0) with margin 1 is recorded as 14 by 14 at (-2, -2),
        // moved by the offset.
        QRect r = area.toAlignedRect().adjusted(-margin - 1, -margin - 1, margin + 1, margin + 1);
        touched += r.translated(Offset());
    }

    // At least 1, since a pen of width 0 still marks one pixel.
    int PenWidth() const { return st.penData ? std::max(1, st.penData->width) : 1; }

    // Carries out the two raster modes that ignore the drawing colour; other modes keep it and
    // rely on the composition mode set in Begin.
    QColor RopColor(COLORREF c) const {
        if (st.rop2 == R2_BLACK) {
            return Qt::black;
        }
        if (st.rop2 == R2_WHITE) {
            return Qt::white;
        }
        return ToQColor(c);
    }

    QPen MakePen() const {
        const PenData* pd = st.penData.get();
        if (pd == nullptr || pd->style == PS_NULL) {
            return Qt::NoPen;
        }
        QPen pen(RopColor(pd->color));
        // Width 0 and 1 are the one-pixel pen; Qt's cosmetic pen with flat caps leaves out the
        // last point of a line, as the old system does.
        pen.setWidth(pd->width <= 1 ? 0 : pd->width);
        pen.setCapStyle(pd->width <= 1 ? Qt::FlatCap : Qt::RoundCap);
        pen.setJoinStyle(pd->width <= 1 ? Qt::MiterJoin : Qt::RoundJoin);
        switch (pd->style) {
        case PS_DASH:
            pen.setStyle(Qt::DashLine);
            break;
        case PS_DOT:
            pen.setStyle(Qt::DotLine);
            break;
        case PS_DASHDOT:
            pen.setStyle(Qt::DashDotLine);
            break;
        case PS_DASHDOTDOT:
            pen.setStyle(Qt::DashDotDotLine);
            break;
        default:
            pen.setStyle(Qt::SolidLine);
            break;
        }
        return pen;
    }

    bool HasPen() const { return st.penData && st.penData->style != PS_NULL; }
    bool HasBrush() const { return st.brushData && !st.brushData->hollow; }
    QBrush MakeBrush() const {
        return HasBrush() ? QBrush(RopColor(st.brushData->color)) : QBrush(Qt::NoBrush);
    }
    // Matters where a figure crosses itself: the odd-even rule leaves an area enclosed twice
    // empty, while the winding rule fills it if both turns run the same way.
    Qt::FillRule FillRule() const { return st.polyFillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill; }

    // Draws a line without its last point with the selected pen (set on p). Qt's one-pixel pen
    // with flat caps leaves out the endpoint that comes last in its own order (rightwards for
    // mostly horizontal lines, downwards for mostly vertical ones); a line running the other way is
    // moved one pixel back along itself so that the point left out is its own last point.
    static void DrawGdiLine(QPainter* p, QPoint a, QPoint b) {
        const int dx = b.x() - a.x();
        const int dy = b.y() - a.y();
        // Wide pens have round caps, so there is no last point to leave out and the direction does
        // not matter.
        if (p->pen().widthF() > 1) {
            p->drawLine(a, b);
            return;
        }
        const bool xMajor = std::abs(dx) >= std::abs(dy);
        // A tie between the axes counts as mostly horizontal. A line of zero length takes the
        // other branch, so the division by major below never meets 0.
        if ((xMajor && dx < 0) || (!xMajor && dy < 0)) {
            // One pixel along the main axis, back towards a.
            const double major = xMajor ? std::abs(dx) : std::abs(dy);
            // From a = (5, 0) to b = (0, 0) the step is (1, 0), and the line drawn runs from (1,
            // 0) to (6, 0). Qt leaves out 6, so pixels 1 to 5 are marked and pixel 0, the end of
            // the line asked for, stays free.
            const QPointF step(-dx / major, -dy / major);
            p->drawLine(QLineF(QPointF(b) + step, QPointF(a) + step));
        } else {
            p->drawLine(a, b);
        }
    }

    // Strokes the points in order with the selected pen; with a one-pixel pen every pixel is
    // drawn once (each segment leaves out its last point), so XOR outlines are exact.
    void StrokePolyline(QPainter* p, const QPolygon& points) {
        p->setPen(MakePen());
        p->setBrush(Qt::NoBrush);
        // The pen data is read without a check, so callers must have asked HasPen first.
        if (st.penData->width > 1) {
            p->drawPolyline(points);
        } else {
            for (int i = 1; i < points.size(); ++i) {
                DrawGdiLine(p, points[i - 1], points[i]);
            }
        }
        Touch(points.boundingRect(), PenWidth());
    }

    const FontData* FontD() const { return st.fontData.get(); }
};

} // namespace internal

using internal::DCImpl;

namespace {

using internal::NormalisedBox;

// Takes each byte as one character. The cast to unsigned char keeps codes above 127 from turning
// negative, and a negative count gives an empty list.
std::vector<quint32> GlyphsOf(const internal::FontData& font, const char* text, int count) {
    std::vector<quint32> glyphs;
    glyphs.reserve(static_cast<std::size_t>(std::max(0, count)));
    for (int i = 0; i < count; ++i) {
        glyphs.push_back(internal::GlyphIndexForCode(font.raw, static_cast<unsigned char>(text[i])));
    }
    return glyphs;
}

// Adds up the same advances that TextOut steps by, so a measured width agrees with the drawn one.
int WidthOf(const internal::FontData& font, const std::vector<quint32>& glyphs) {
    int width = 0;
    for (quint32 g : glyphs) {
        width += internal::GlyphAdvance(font, g);
    }
    return width;
}

// The primary screen's width, or 1024 when Qt knows no screen; ScreenHeight falls back to 768 in
// the same way.
int ScreenWidth() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s != nullptr ? s->geometry().width() : 1024;
}
int ScreenHeight() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s != nullptr ? s->geometry().height() : 768;
}

// Pixels per inch of the screen and of every DC compatible with it.
constexpr int kScreenDpi = 96;

} // namespace

DC::DC(std::unique_ptr<internal::DCImpl> impl) : impl_(std::move(impl)) {}
DC::~DC() = default;

bool DC::IsPrinting() const {
    return impl_->kind == DCImpl::Kind::Printer;
}
bool DC::CanDraw() const {
    return impl_->painter && impl_->painter->isActive();
}

// Returns the new depth, 1 for the first save, which RestoreDC accepts to come back to this state.
// A path being recorded and the base clip are not part of the state and are not saved.
int DC::SaveDC() {
    impl_->saved.push_back(impl_->st);
    return static_cast<int>(impl_->saved.size());
}

bool DC::RestoreDC(int saved) {
    const int depth = static_cast<int>(impl_->saved.size());
    // A negative number counts back from the latest save: with three saved states, -1 means level
    // 3 and -3 means level 1. Zero and numbers out of range fail and leave the state alone.
    const int target = saved < 0 ? depth + 1 + saved : saved;
    if (target < 1 || target > depth) {
        return false;
    }
    impl_->st = impl_->saved[static_cast<std::size_t>(target - 1)];
    // Drops the restored level together with those above it, so going back to level 1 of 3 leaves
    // nothing saved.
    impl_->saved.resize(static_cast<std::size_t>(target - 1));
    return true;
}

namespace {

// Selects a created object into the state's slot (the object and its shared data, which outlives
// the object while selected); returns the object selected before. An uncreated object changes
// nothing.
template <class Object, class Data>
Object* Select(Object*& slot, std::shared_ptr<Data>& data, Object* object) {
    Object* old = slot;
    if (object != nullptr && object->IsCreated()) {
        slot = object;
        data = object->Shared();
    }
    // The object selected before is returned even when nothing was changed, so passing null is a
    // way to ask for the current one.
    return old;
}

} // namespace

Pen* DC::SelectObject(Pen* pen) {
    return Select(impl_->st.pen, impl_->st.penData, pen);
}

Brush* DC::SelectObject(Brush* brush) {
    return Select(impl_->st.brush, impl_->st.brushData, brush);
}

Font* DC::SelectObject(Font* font) {
    return Select(impl_->st.font, impl_->st.fontData, font);
}

// Tries the pen, brush and font stock in turn, which relies on each getter giving null for an id
// of another kind.
bool DC::SelectStockObject(int which) {
    if (Pen* pen = GetStockPen(which)) {
        SelectObject(pen);
        return true;
    }
    if (Brush* brush = GetStockBrush(which)) {
        SelectObject(brush);
        return true;
    }
    if (Font* font = GetStockFont(which)) {
        SelectObject(font);
        return true;
    }
    return false;
}

Pen* DC::GetCurrentPen() const {
    return impl_->st.pen;
}
Brush* DC::GetCurrentBrush() const {
    return impl_->st.brush;
}
Font* DC::GetCurrentFont() const {
    return impl_->st.font;
}

// Like the other setters of the state, returns the value it replaces, so that a caller can put it
// back afterwards.
COLORREF DC::SetTextColor(COLORREF color) {
    return std::exchange(impl_->st.textColor, color);
}
COLORREF DC::GetTextColor() const {
    return impl_->st.textColor;
}
COLORREF DC::SetBkColor(COLORREF color) {
    return std::exchange(impl_->st.bkColor, color);
}
COLORREF DC::GetBkColor() const {
    return impl_->st.bkColor;
}
// An unknown mode is refused with 0 and the current one kept. SetROP2, SetPolyFillMode and
// SetArcDirection follow the same rule.
int DC::SetBkMode(int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE) {
        return 0;
    }
    return std::exchange(impl_->st.bkMode, mode);
}
int DC::GetBkMode() const {
    return impl_->st.bkMode;
}
UINT DC::SetTextAlign(UINT flags) {
    return std::exchange(impl_->st.textAlign, flags);
}
UINT DC::GetTextAlign() const {
    return impl_->st.textAlign;
}
int DC::SetROP2(int mode) {
    if (mode < R2_BLACK || mode > R2_WHITE) {
        return 0;
    }
    return std::exchange(impl_->st.rop2, mode);
}
int DC::GetROP2() const {
    return impl_->st.rop2;
}
int DC::SetPolyFillMode(int mode) {
    if (mode != ALTERNATE && mode != WINDING) {
        return 0;
    }
    return std::exchange(impl_->st.polyFillMode, mode);
}
int DC::SetArcDirection(int direction) {
    if (direction != AD_COUNTERCLOCKWISE && direction != AD_CLOCKWISE) {
        return 0;
    }
    return std::exchange(impl_->st.arcDirection, direction);
}
// One logical unit is always one pixel, so MM_TEXT is the only mode accepted and there is nothing
// to store.
int DC::SetMapMode(int mode) {
    return mode == MM_TEXT ? MM_TEXT : 0;
}

// The window origin is subtracted in Offset, so raising it moves the drawing left and up, while
// raising the viewport origin moves it right and down.
Point DC::SetWindowOrg(int x, int y) {
    const QPoint old = std::exchange(impl_->st.windowOrg, QPoint(x, y));
    return Point{old.x(), old.y()};
}
Point DC::GetWindowOrg() const {
    return Point{impl_->st.windowOrg.x(), impl_->st.windowOrg.y()};
}
Point DC::SetViewportOrg(int x, int y) {
    const QPoint old = std::exchange(impl_->st.viewportOrg, QPoint(x, y));
    return Point{old.x(), old.y()};
}
Point DC::OffsetViewportOrg(int dx, int dy) {
    const QPoint old = impl_->st.viewportOrg;
    impl_->st.viewportOrg += QPoint(dx, dy);
    return Point{old.x(), old.y()};
}
Point DC::GetViewportOrg() const {
    return Point{impl_->st.viewportOrg.x(), impl_->st.viewportOrg.y()};
}

namespace {

// A null list is allowed and shifts nothing; the overload for a Rect needs a rectangle to work on.
void Shift(Point* points, int count, QPoint by) {
    for (int i = 0; points != nullptr && i < count; ++i) {
        points[i].x += by.x();
        points[i].y += by.y();
    }
}

void Shift(Rect* rect, QPoint by) {
    *rect = Rect{rect->left + by.x(), rect->top + by.y(), rect->right + by.x(), rect->bottom + by.y()};
}

} // namespace

void DC::LPtoDP(Point* points, int count) const {
    Shift(points, count, impl_->Offset());
}
// The same shift with its sign turned. As no scaling is involved, converting there and back gives
// exactly the first points.
void DC::DPtoLP(Point* points, int count) const {
    Shift(points, count, -impl_->Offset());
}
void DC::LPtoDP(Rect* rect) const {
    Shift(rect, impl_->Offset());
}
void DC::DPtoLP(Rect* rect) const {
    Shift(rect, -impl_->Offset());
}

// Returns the kind of region and, when asked, its bounding box in logical coordinates.
// IntersectClipRect and SelectClipRgn pass null because they want the kind alone.
int DC::GetClipBox(Rect* box) const {
    QRegion region(QRect(QPoint(0, 0), impl_->DeviceSize()));
    if (impl_->hasBaseClip) {
        region = region.intersected(impl_->baseClip);
    }
    if (impl_->st.hasClip) {
        region = region.intersected(impl_->st.clip);
    }
    if (box != nullptr) {
        *box = internal::ToRect(region.boundingRect());
        DPtoLP(box);
    }
    return internal::RegionKind(region);
}

int DC::IntersectClipRect(int left, int top, int right, int bottom) {
    // The box is turned into device coordinates as it is stored, so a later change of origin does
    // not move the clip.
    const QRegion r(NormalisedBox(left, top, right, bottom).translated(impl_->Offset()));
    impl_->st.clip = impl_->st.hasClip ? impl_->st.clip.intersected(r) : r;
    impl_->st.hasClip = true;
    return GetClipBox(nullptr);
}

// Takes the region as device coordinates, without the offset that IntersectClipRect applies. A
// null or uncreated region removes the selected clip, after which only a paint DC's base clip
// still limits the drawing.
int DC::SelectClipRgn(const Region* region) {
    if (region == nullptr || !region->IsCreated()) {
        impl_->st.hasClip = false;
        impl_->st.clip = QRegion();
    } else {
        impl_->st.hasClip = true;
        impl_->st.clip = region->Data()->region;
    }
    return GetClipBox(nullptr);
}

// A printer DC answers from its QPrinter in device pixels, even before StartDoc. The other kinds
// describe the primary screen at a fixed 96 pixels per inch, whatever Qt reports for it.
int DC::GetDeviceCaps(int index) const {
    if (QPrinter* printer = impl_->printer) {
        const QRect paper = printer->paperRect(QPrinter::DevicePixel).toRect();
        const QRect page = printer->pageRect(QPrinter::DevicePixel).toRect();
        switch (index) {
        case TECHNOLOGY:
            return DT_RASPRINTER;
        case HORZSIZE:
            return printer->widthMM();
        case VERTSIZE:
            return printer->heightMM();
        case HORZRES:
            return printer->width();
        case VERTRES:
            return printer->height();
        case LOGPIXELSX:
            return printer->logicalDpiX();
        case LOGPIXELSY:
            return printer->logicalDpiY();
        case PHYSICALWIDTH:
            return paper.width();
        case PHYSICALHEIGHT:
            return paper.height();
        case PHYSICALOFFSETX:
            // The margin that the printer cannot reach: how far the printable page starts from the
            // edge of the paper.
            return page.left() - paper.left();
        case PHYSICALOFFSETY:
            return page.top() - paper.top();
        case BITSPIXEL:
            return 24;
        case PLANES:
            return 1;
        case NUMCOLORS:
            return -1;
        case RASTERCAPS:
            return RC_BITBLT;
        default:
            return 0;
        }
    }
    switch (index) {
    case TECHNOLOGY:
        return DT_RASDISPLAY;
    case HORZSIZE:
        // Pixels to millimetres by way of inches: 1920 pixels at 96 per inch are 20 inches, which
        // gives 508.
        return static_cast<int>(std::lround(ScreenWidth() * 25.4 / kScreenDpi));
    case VERTSIZE:
        return static_cast<int>(std::lround(ScreenHeight() * 25.4 / kScreenDpi));
    case HORZRES:
    case PHYSICALWIDTH:
        return ScreenWidth();
    case VERTRES:
    case PHYSICALHEIGHT:
        return ScreenHeight();
    case LOGPIXELSX:
    case LOGPIXELSY:
        return kScreenDpi;
    case BITSPIXEL:
        return 32;
    case PLANES:
        return 1;
    case NUMCOLORS:
        return -1;
    case RASTERCAPS:
        return RC_BITBLT;
    default:
        return 0;
    }
}

// ---- Text

namespace {

// Large glyphs on a raster surface come from the rendered-glyph cache when every glyph stands on
// whole pixels (no stretch, no rotation, whole-pixel origin; the advances are whole pixels) and
// none is missing. The glyphs start at (ox, baseline) of the painter's current coordinates.
bool DrawGlyphsFromCache(QPainter* p, const internal::FontData& font, const std::vector<quint32>& glyphs,
                         int ox, int baseline, const QColor& color) {
    // Small glyphs, stretched fonts and targets other than an image are refused. On false nothing
    // has been drawn, and TextOut goes on to draw the run through Qt.
    if (font.raw.pixelSize() <= internal::kGlyphCacheMinPixelSize || font.xScale != 1.0 ||
        p->device() == nullptr || p->device()->devType() != QInternal::Image) {
        return false;
    }
    const QTransform t = p->transform();
    // Transform types are ordered by complexity, so this turns away rotated text, and the rounding
    // test turns away origins between two pixels.
    if (t.type() > QTransform::TxTranslate || t.dx() != std::round(t.dx()) || t.dy() != std::round(t.dy())) {
        return false;
    }
    // Index 0 is the missing glyph, whose box TextOut draws itself from the outline.
    if (std::find(glyphs.begin(), glyphs.end(), 0u) != glyphs.end()) {
        return false;
    }
    const int y0 = static_cast<int>(t.dy()) + baseline;
    int x = static_cast<int>(t.dx()) + ox;
    // The glyphs are placed in device pixels, with the translation already added to x and y0. The
    // transform has to come back afterwards, since TextOut still draws its text lines and measures
    // the box with it.
    p->resetTransform();
    for (quint32 g : glyphs) {
        internal::DrawCachedGlyph(p, font.raw, g, x, y0, color);
        x += internal::GlyphAdvance(font, g);
    }
    p->setTransform(t);
    return true;
}

} // namespace

namespace {

// Whether no glyph of the run starting at logical (x, baseline) reaches the clip box with its ink.
bool GlyphsMissClip(const internal::DCImpl& dc, const internal::FontData& font,
                    const std::vector<quint32>& glyphs, int x, int baseline) {
    // Compares device boxes, reached by adding the offset alone, so the answer holds only for text
    // that is not rotated; TextOut asks only when the angle is 0.
    const QRect clip = dc.ClipBounds();
    if (clip.isEmpty()) {
        return true;
    }
    const QPoint origin = QPoint(x, baseline) + dc.Offset();
    double pen = 0;
    for (quint32 g : glyphs) {
        // A glyph Qt has no ink box for is drawn whatever its place.
        const QRectF ink = font.raw.boundingRect(g);
        if (ink.isEmpty()) {
            // TextOut fills the outline of glyph 0 itself, so an empty ink box proves nothing for
            // it. For other glyphs, such as a space, it means that there is no ink to miss.
            if (g == 0) {
                return false;
            }
        } else {
            const QRectF box(origin.x() + pen + ink.left() * font.xScale, origin.y() + ink.top(),
                             ink.width() * font.xScale, ink.height());
            // A pixel of margin each way for antialiasing.
            if (box.toAlignedRect().adjusted(-1, -1, 1, 1).intersects(clip)) {
                return false;
            }
        }
        pen += internal::GlyphAdvance(font, g);
    }
    return true;
}

} // namespace

bool DC::TextOut(int x, int y, const char* text, int count) {
    const internal::FontData* font = impl_->FontD();
    // Empty text is valid, even with a null pointer; a null pointer with a positive count is not.
    if (font == nullptr || count < 0 || (text == nullptr && count > 0)) {
        return false;
    }
    QPainter* p = impl_->Begin(R2_COPYPEN);
    if (p == nullptr) {
        // Drawing that reaches nothing now is no failure on the screen (a window's paint that
        // only shows its picture); a printer that does not take output fails.
        return !IsPrinting();
    }
    const std::vector<quint32> glyphs = GlyphsOf(*font, text, count);
    const int width = WidthOf(*font, glyphs);
    const TEXTMETRIC& tm = font->metrics;
    const UINT align = impl_->st.textAlign;
    // The offsets are relative to (x, y) and are applied after the rotation, so alignment turns
    // along with the text. A run 40 pixels wide starts at -20 when centred and at -40 when
    // right-aligned.
    int ox = 0;
    if ((align & TA_HORZMASK) == TA_CENTER) {
        ox = -width / 2;
    } else if ((align & TA_HORZMASK) == TA_RIGHT) {
        ox = -width;
    }
    // By default y names the top of the character cell, so the baseline lies one ascent below it.
    // With TA_BASELINE it is y itself, and with TA_BOTTOM it lies one descent above y.
    int baseline = tm.tmAscent;
    if ((align & TA_VERTMASK) == TA_BASELINE) {
        baseline = 0;
    } else if ((align & TA_VERTMASK) == TA_BOTTOM) {
        baseline = -tm.tmDescent;
    }
    // The escapement counts tenths of a degree counter-clockwise, while QPainter turns clockwise
    // on the screen, hence the sign: 900 becomes -90.
    const double angle = -font->logFont.lfEscapement / 10.0;
    // A replay of a scrolled score writes every glyph of the bars it repaints; most of them lie
    // outside the uncovered column, and rasterising them would cost far more than this test.
    if (angle == 0 && impl_->st.bkMode != OPAQUE && !font->logFont.lfUnderline &&
        !font->logFont.lfStrikeOut && GlyphsMissClip(*impl_, *font, glyphs, x + ox, y + baseline)) {
        // No pixel changes, so nothing is recorded as touched. An opaque background, an underline
        // and a strike-out cover more than the ink of the glyphs, which is why they keep out of
        // this shortcut.
        return true;
    }
    p->translate(x, y);
    if (angle != 0) {
        p->rotate(angle);
    }
    if (impl_->st.bkMode == OPAQUE) {
        // Filled before the glyphs, over the whole cell from ascent to descent, so that the text
        // lies on top of its background.
        p->fillRect(QRect(ox, baseline - tm.tmAscent, width, tm.tmHeight),
                    internal::ToQColor(impl_->st.bkColor));
    }
    if (!glyphs.empty() &&
        !DrawGlyphsFromCache(p, *font, glyphs, ox, baseline, internal::ToQColor(impl_->st.textColor))) {
        QList<quint32> indexes;
        QList<QPointF> positions;
        double pen = 0;
        for (quint32 g : glyphs) {
            indexes.push_back(g);
            // Divided by the stretch because the painter is scaled by it below: a pen position of
            // 30 with a stretch of 1.5 is stored as 20 and comes out at 30 again.
            positions.push_back(QPointF(pen / font->xScale, 0));
            pen += internal::GlyphAdvance(*font, g);
        }
        QGlyphRun run;
        run.setRawFont(font->raw);
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        // The save keeps the glyphs' offset and stretch away from the underline, the strike-out
        // and the touched box, which are worked out in unstretched coordinates.
        p->save();
        p->translate(ox, baseline);
        p->scale(font->xScale, 1.0);
        p->setPen(internal::ToQColor(impl_->st.textColor));
        p->drawGlyphRun(QPointF(0, 0), run);
        // Qt draws nothing for the missing glyph; the old system shows its box.
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            if (indexes[i] == 0) {
                // This is a filled path and not text to Qt, so the text hint does not smooth it.
                // The general hint is switched on for this box alone.
                p->setRenderHint(QPainter::Antialiasing, true);
                p->fillPath(font->raw.pathForGlyph(0).translated(positions[i]),
                            internal::ToQColor(impl_->st.textColor));
                p->setRenderHint(QPainter::Antialiasing, false);
            }
        }
        p->restore();
    }
    if (font->logFont.lfUnderline || font->logFont.lfStrikeOut) {
        const int thickness = std::max(1, tm.tmHeight / 16);
        const QColor c = internal::ToQColor(impl_->st.textColor);
        if (font->logFont.lfUnderline) {
            p->fillRect(QRect(ox, baseline + std::max(1, tm.tmDescent / 3), width, thickness), c);
        }
        if (font->logFont.lfStrikeOut) {
            p->fillRect(QRect(ox, baseline - tm.tmAscent / 3, width, thickness), c);
        }
    }
    // The upright device box around the cell, rotated or not. It has to be taken before the
    // transform is reset.
    const QRectF box = p->transform().mapRect(QRectF(ox, baseline - tm.tmAscent, width, tm.tmHeight));
    p->resetTransform();
    if (impl_->kind == DCImpl::Kind::Client) {
        // Added directly and not through Touch, which would add the origin a second time to a box
        // already in device coordinates.
        impl_->touched += box.toAlignedRect().adjusted(-2, -2, 2, 2);
    }
    return true;
}

bool DC::TextOut(int x, int y, const String& text) {
    return TextOut(x, y, text.data(), static_cast<int>(text.size()));
}

Size DC::GetTextExtent(const char* text, int count) const {
    const internal::FontData* font = impl_->FontD();
    // Without text the width is 0 but the height is still that of the font, so blank lines can be
    // measured too; without a font both are 0.
    if (font == nullptr || count <= 0 || text == nullptr) {
        return Size{0, font != nullptr ? font->metrics.tmHeight : 0};
    }
    return Size{WidthOf(*font, GlyphsOf(*font, text, count)), font->metrics.tmHeight};
}

Size DC::GetTextExtent(const String& text) const {
    return GetTextExtent(text.data(), static_cast<int>(text.size()));
}

bool DC::GetTextMetrics(TEXTMETRIC* metrics) const {
    const internal::FontData* font = impl_->FontD();
    if (font == nullptr || metrics == nullptr) {
        return false;
    }
    *metrics = font->metrics;
    return true;
}

// Asks the selected Font object itself, where the text calls need only its shared data, so that
// object must still exist.
bool DC::GetGlyphOutline(UINT code, GLYPHMETRICS* metrics) const {
    return impl_->st.font != nullptr && GetGlyphInkBox(*impl_->st.font, code, metrics);
}

namespace {

// Drops the '&' that marks a shortcut letter and turns a doubled one into a plain '&': "&File &&
// more" becomes "File & more". A single '&' at the very end is dropped as well.
String StripPrefixes(const String& text) {
    String out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

} // namespace

// Prepares the text, splits it into lines and then either measures them for DT_CALCRECT or draws
// them one by one with TextOut. Returns the height of the lines, or 0 when there is no rectangle
// or font.
int DC::DrawText(const String& textIn, Rect* rect, UINT format) {
    if (rect == nullptr || impl_->FontD() == nullptr) {
        return 0;
    }
    String text = (format & DT_NOPREFIX) ? textIn : StripPrefixes(textIn);
    if (format & DT_EXPANDTABS) {
        String expanded;
        for (char c : text) {
            if (c == '\t') {
                // Fills up to the next multiple of eight characters: with 3 characters so far a
                // tab adds 5 spaces, with 8 it adds another 8.
                expanded.append(8 - expanded.size() % 8, ' ');
            } else {
                expanded += c;
            }
        }
        text = expanded;
    }
    const int lineHeight = impl_->FontD()->metrics.tmHeight;
    const int boxWidth = rect->right - rect->left;
    // Split into lines: at line breaks (unless single line), and at spaces to fit the box width.
    std::vector<String> lines;
    if (format & DT_SINGLELINE) {
        String one;
        for (char c : text) {
            // Each character is replaced on its own, so a "\r\n" pair becomes two spaces.
            one += (c == '\r' || c == '\n') ? ' ' : c;
        }
        lines.push_back(one);
    } else {
        std::size_t start = 0;
        // The comparison includes the end of the text, so that a closing line break still yields
        // an empty last line: "a\n" gives "a" and "".
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            String line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            if ((format & DT_WORDBREAK) && GetTextExtent(line).cx > boxWidth) {
                String current;
                std::size_t pos = 0;
                while (pos < line.size()) {
                    std::size_t space = line.find(' ', pos);
                    String word =
                        line.substr(pos, space == std::string::npos ? std::string::npos : space - pos);
                    String candidate = current.empty() ? word : current + " " + word;
                    // Words are added for as long as they fit: with room for seven equal
                    // characters, "one two three" breaks into "one two" and "three". A line is
                    // only ended when it holds something, so a single word wider than the box
                    // stays whole.
                    if (!current.empty() && GetTextExtent(candidate).cx > boxWidth) {
                        lines.push_back(current);
                        current = word;
                    } else {
                        current = candidate;
                    }
                    pos = space == std::string::npos ? line.size() : space + 1;
                }
                lines.push_back(current);
            } else {
                lines.push_back(line);
            }
            if (end == std::string::npos) {
                break;
            }
            start = end + 1;
        }
    }
    if (format & DT_END_ELLIPSIS) {
        // A line wider than the box ends in "..." after as many of its characters as fit.
        for (String& line : lines) {
            if (GetTextExtent(line).cx <= boxWidth) {
                continue;
            }
            String cut = line;
            // Takes characters off the end until the rest fits together with the dots. In a box
            // too narrow even for the dots, "..." alone remains.
            while (!cut.empty() && GetTextExtent(cut + "...").cx > boxWidth) {
                cut.pop_back();
            }
            line = cut + "...";
        }
    }
    int widest = 0;
    for (const String& line : lines) {
        widest = std::max(widest, GetTextExtent(line).cx);
    }
    const int height = lineHeight * static_cast<int>(lines.size());
    if (format & DT_CALCRECT) {
        // Wrapped text keeps the given width unless a single word sticks out of it; other text
        // makes the box as wide as its widest line.
        if ((format & DT_WORDBREAK) == 0 || widest > boxWidth) {
            rect->right = rect->left + widest;
        }
        rect->bottom = rect->top + height;
        return height;
    }
    int y = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) {
            y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        } else if (format & DT_BOTTOM) {
            y = rect->bottom - lineHeight;
        }
    }
    // Clip and alignment are changed for these lines only. The RestoreDC(-1) at the end puts both
    // back, so no return may come between the two.
    SaveDC();
    if ((format & DT_NOCLIP) == 0) {
        IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom);
    }
    // The loop below works out the top left corner of each line, so the caller's own alignment
    // must not shift it again.
    SetTextAlign(TA_LEFT | TA_TOP);
    for (const String& line : lines) {
        const int w = GetTextExtent(line).cx;
        int x = rect->left;
        if (format & DT_CENTER) {
            x = rect->left + (boxWidth - w) / 2;
        } else if (format & DT_RIGHT) {
            x = rect->right - w;
        }
        TextOut(x, y, line);
        y += lineHeight;
    }
    RestoreDC(-1);
    return height;
}

// ---- Lines and shapes

Point DC::MoveTo(int x, int y) {
    // The position moves while a path is recorded as well, so that drawing after EndPath goes on
    // from the right place.
    const QPoint old = std::exchange(impl_->st.position, QPoint(x, y));
    if (impl_->inPath) {
        impl_->path.moveTo(x, y);
    }
    return Point{old.x(), old.y()};
}

bool DC::LineTo(int x, int y) {
    const QPoint from = impl_->st.position;
    impl_->st.position = QPoint(x, y);
    if (impl_->inPath) {
        if (impl_->path.elementCount() == 0) {
            impl_->path.moveTo(from);
        }
        impl_->path.lineTo(x, y);
        return true;
    }
    QPainter* p = impl_->Begin(impl_->st.rop2);
    if (p == nullptr) {
        // As in TextOut, drawing that reaches nothing counts as done except on a printer. The
        // position has already moved by now, whatever the result.
        return !IsPrinting();
    }
    if (impl_->HasPen()) {
        // A one-pixel pen leaves out the end point, so a following LineTo that starts there does
        // not mark it twice, which would undo it in an XOR mode.
        impl_->StrokePolyline(p, QPolygon{from, QPoint(x, y)});
    }
    return true;
}

Point DC::GetCurrentPosition() const {
    return Point{impl_->st.position.x(), impl_->st.position.y()};
}

// Neither uses nor moves the current position. While a path is recorded the points become a new
// figure in it.
bool DC::Polyline(const Point* points, int count) {
    if (points == nullptr || count < 2) {
        return false;
    }
    if (impl_->inPath) {
        impl_->path.moveTo(points[0].x, points[0].y);
        for (int i = 1; i < count; ++i) {
            impl_->path.lineTo(points[i].x, points[i].y);
        }
        return true;
    }
    QPainter* p = impl_->Begin(impl_->st.rop2);
    if (p == nullptr) {
        return !IsPrinting();
    }
    if (impl_->HasPen()) {
        impl_->StrokePolyline(p, internal::ToQPolygon(points, count));
    }
    return true;
}

bool DC::Polygon(const Point* points, int count) {
    if (points == nullptr || count < 2) {
        return false;
    }
    const QPolygon poly = internal::ToQPolygon(points, count);
    if (impl_->inPath) {
        impl_->path.addPolygon(QPolygonF(poly));
        impl_->path.closeSubpath();
        return true;
    }
    QPainter* p = impl_->Begin(impl_->st.rop2);
    if (p == nullptr) {
        return !IsPrinting();
    }
    if (impl_->HasBrush()) {
        // The fill comes before the outline so that the frame stays on top. It goes through a path
        // because the fill rule is set there.
        QPainterPath fill;
        fill.setFillRule(impl_->FillRule());
        fill.addPolygon(QPolygonF(poly));
        fill.closeSubpath();
        p->fillPath(fill, impl_->MakeBrush());
    }
    if (impl_->HasPen()) {
        // The first point is repeated to close the outline. As each one-pixel segment leaves out
        // its end, every corner is still marked by just one segment.
        QPolygon closed = poly;
        closed << poly.front();
        impl_->StrokePolyline(p, closed);
    }
    // Recorded here as well because a polygon without a pen never reaches StrokePolyline, which
    // would otherwise report the area.
    impl_->Touch(poly.boundingRect(), impl_->PenWidth());
    return true;
}

// Solid one-pixel frames on an image take a short way made of plain fills. Wide or dashed pens,
// the XOR and NOT modes and printers go through the general fill and frame below it. An empty box
// draws nothing and succeeds.
bool DC::Rectangle(int left, int top, int right, int bottom) {
    const QRect box = NormalisedBox(left, top, right, bottom);
    QPainter* p = impl_->Begin(impl_->st.rop2);
    if (p == nullptr) {
        return !IsPrinting();
    }
    if (box.width() == 0 || box.height() == 0) {
        return true;
    }
    const bool pen = impl_->HasPen();
    const internal::PenData* pd = impl_->st.penData.get();
    if (pen && pd->width <= 1 && pd->style == PS_SOLID && box.width() > 1 && box.height() > 1 &&
        p->device() != nullptr && p->device()->devType() == QInternal::Image &&
        (impl_->st.rop2 == R2_COPYPEN || impl_->st.rop2 == R2_BLACK || impl_->st.rop2 == R2_WHITE)) {
        // The common case (a score's lines, stems and bands) on a raster surface: a solid
        // one-pixel frame, painted over, covers exactly the outermost pixels of the box, so the
        // same pixels come from filling the box and its four edges (one fill when frame and
        // inside share a colour). Printers keep the frame as lines, which they draw as hairlines.
        const QColor frame = impl_->RopColor(pd->color);
        const bool sameColour = impl_->HasBrush() && impl_->RopColor(impl_->st.brushData->color) == frame;
        if (impl_->HasBrush()) {
            p->fillRect(box, impl_->MakeBrush());
        }
        if (!sameColour) {
            const int l = box.left(), t = box.top(), w = box.width(), h = box.height();
            p->fillRect(QRect(l, t, w, 1), frame);
            p->fillRect(QRect(l, t + h - 1, w, 1), frame);
            // The sides leave out the top and bottom rows, which are painted already. In a box two
            // pixels high, h - 2 is 0 and they add nothing.
            p->fillRect(QRect(l, t + 1, 1, h - 2), frame);
            p->fillRect(QRect(l + w - 1, t + 1, 1, h - 2), frame);
        }
        impl_->Touch(box, impl_->PenWidth());
        return true;
    }
    if (impl_->HasBrush()) {
        // Without a pen the filled area is one pixel smaller each way.
        const QRect fill = pen ? box : QRect(box.left(), box.top(), box.width() - 1, box.height() - 1);
        if (!fill.isEmpty()) {
            p->fillRect(fill, impl_->MakeBrush());
        }
    }
    if (pen) {
        p->setPen(impl_->MakePen());
        p->setBrush(Qt::NoBrush);
        const int w = impl_->st.penData->width;
        if (w <= 1) {
            // A one-pixel frame on the outermost pixels, each pixel drawn once (so XOR is exact):
            // four lines that each leave out their last point.
            const int l = box.left(), t = box.top(), r = box.left() + box.width() - 1,
                      b = box.top() + box.height() - 1;
            // A box one pixel wide or high shrinks to a line, or to a single point. The flat cap
            // would lose its last pixel, so a square cap is used here.
            if (r == l || b == t) {
                QPen square = p->pen();
                square.setCapStyle(Qt::SquareCap);
                p->setPen(square);
                p->drawLine(l, t, r, b);
            } else {
                // Goes round and back to its start: each corner begins one side and is left out by
                // the side before it.
                impl_->StrokePolyline(p, QPolygon{{l, t}, {r, t}, {r, b}, {l, b}, {l, t}});
            }
        } else {
            QPen framed = p->pen();
            // A wide frame gets sharp corners, where MakePen gives round joins for general lines.
            framed.setJoinStyle(Qt::MiterJoin);
            p->setPen(framed);
            // An outline drawn by QPainter reaches one pixel further right and down than the
            // rectangle's size, so the size is reduced by one each way. Ellipse does the same.
            p->drawRect(QRect(box.left(), box.top(), box.width() - 1, box.height() - 1));
        }
    }
    impl_->Touch(box, impl_->PenWidth());
    return true;
}

bool DC::Ellipse(int left, int top, int right, int bottom) {
    const QRect box = NormalisedBox(left, top, right, bottom);
    QPainter* p = impl_->Begin(impl_->st.rop2);
    if (p == nullptr) {
        return !IsPrinting();
    }
    // One pixel is taken off each way below, so a smaller box would leave no area to draw an
    // ellipse in.
    if (box.width() < 2 || box.height() < 2) {
        return true;
    }
    p->setPen(impl_->MakePen());
    p->setBrush(impl_->MakeBrush());
    p->drawEllipse(QRect(box.left(), box.top(), box.width() - 1, box.height() - 1));
    impl_->Touch(box, impl_->PenWidth());
    return true;
}

bool DC::Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
    const QRect box = NormalisedBox(left, top, right, bottom);
    QPainter* p = impl_->Begin(impl_->st.rop2);
    if (p == nullptr) {
        return !IsPrinting();
    }
    if (box.width() < 2 || box.height() < 2 || !impl_->HasPen()) {
        return true;
    }
    const QRectF frame(box.left(), box.top(), box.width() - 1, box.height() - 1);
    const QPointF c = frame.center();
    // Angles of the radials, counter-clockwise on the screen (y grows downwards), in degrees.
    auto angleOf = [&](int x, int y) {
        // Multiplying each distance by the other side's length has the effect of scaling the
        // ellipse to a circle. In a frame of 200 by 100, a point 100 right of the centre and 50
        // above it gives atan2(10000, 10000), which is 45 degrees. The minus sign turns y upwards.
        const double a = std::atan2(-(y - c.y()) * frame.width(), (x - c.x()) * frame.height());
        return a * 180.0 / std::numbers::pi;
    };
    const double a0 = angleOf(xStart, yStart);
    const double a1 = angleOf(xEnd, yEnd);
    // The angles differ by at most 360 either way, so adding 720 keeps the value positive for
    // fmod. From 90 to 0 degrees this is 630, which leaves a span of 270.
    double span = std::fmod(a1 - a0 + 720.0, 360.0);
    if (span == 0) {
        // Start and end on the same radial ask for the whole ellipse, not for nothing.
        span = 360.0;
    }
    if (impl_->st.arcDirection == AD_CLOCKWISE) {
        // Reaches the same end the other way round: 270 degrees counter-clockwise becomes -90, and
        // Qt draws negative spans clockwise.
        span = span == 360.0 ? -360.0 : span - 360.0;
    }
    p->setPen(impl_->MakePen());
    p->setBrush(Qt::NoBrush);
    // Qt takes arc angles in sixteenths of a degree, so 90 degrees is passed as 1440.
    p->drawArc(frame, static_cast<int>(std::lround(a0 * 16)), static_cast<int>(std::lround(span * 16)));
    impl_->Touch(box, impl_->PenWidth());
    return true;
}

// Paints with the given brush whatever pen, brush and raster mode are selected. A missing,
// uncreated or hollow brush leaves the area as it is.
void DC::FillRect(const Rect& rect, const Brush* brush) {
    if (brush == nullptr || !brush->IsCreated() || brush->Data()->hollow) {
        return;
    }
    QPainter* p = impl_->Begin(R2_COPYPEN);
    if (p == nullptr) {
        return;
    }
    const QRect box = NormalisedBox(rect.left, rect.top, rect.right, rect.bottom);
    p->fillRect(box, internal::ToQColor(brush->Data()->color));
    impl_->Touch(box);
}

void DC::FillSolidRect(const Rect& rect, COLORREF color) {
    QPainter* p = impl_->Begin(R2_COPYPEN);
    if (p == nullptr) {
        return;
    }
    const QRect box = NormalisedBox(rect.left, rect.top, rect.right, rect.bottom);
    p->fillRect(box, internal::ToQColor(color));
    impl_->Touch(box);
    // The colour stays behind as the background colour, so a later opaque TextOut paints its cell
    // with it.
    impl_->st.bkColor = color;
}

// The region counts as logical coordinates here, since its rectangles are painted under the
// translation set in Begin; SelectClipRgn takes a region as device coordinates. A hollow brush
// paints nothing but still succeeds.
bool DC::FillRgn(const Region* region, const Brush* brush) {
    if (region == nullptr || !region->IsCreated() || brush == nullptr || !brush->IsCreated()) {
        return false;
    }
    QPainter* p = impl_->Begin(R2_COPYPEN);
    if (p == nullptr) {
        return !IsPrinting();
    }
    if (!brush->Data()->hollow) {
        const QColor color = internal::ToQColor(brush->Data()->color);
        for (const QRect& r : region->Data()->region) {
            p->fillRect(r, color);
        }
    }
    impl_->Touch(region->Data()->region.boundingRect());
    return true;
}

// The counterpart of FillRgn that uses the selected brush and raster mode.
bool DC::PaintRgn(const Region* region) {
    if (region == nullptr || !region->IsCreated()) {
        return false;
    }
    QPainter* p = impl_->Begin(impl_->st.rop2);
    if (p == nullptr) {
        return !IsPrinting();
    }
    if (impl_->HasBrush()) {
        const QBrush brush = impl_->MakeBrush();
        // The rectangles of a QRegion do not overlap, so in an XOR mode each pixel is changed
        // exactly once.
        for (const QRect& r : region->Data()->region) {
            p->fillRect(r, brush);
        }
    }
    impl_->Touch(region->Data()->region.boundingRect());
    return true;
}

// Returns the colour asked for and not one read back, so the result does not tell whether the clip
// let the pixel through.
COLORREF DC::SetPixel(int x, int y, COLORREF color) {
    QPainter* p = impl_->Begin(R2_COPYPEN);
    if (p == nullptr) {
        return CLR_INVALID;
    }
    p->fillRect(QRect(x, y, 1, 1), internal::ToQColor(color));
    impl_->Touch(QRect(x, y, 1, 1));
    return color;
}

// Reads the picture directly, so it needs no painter and pays no heed to the clip. A DC without an
// image, such as a printer's, and points outside the picture give CLR_INVALID.
COLORREF DC::GetPixel(int x, int y) const {
    if (impl_->image == nullptr || impl_->printer != nullptr) {
        return CLR_INVALID;
    }
    const QPoint d = QPoint(x, y) + impl_->Offset();
    if (!impl_->image->valid(d)) {
        return CLR_INVALID;
    }
    return internal::FromQRgb(impl_->image->pixel(d));
}

// ---- Paths

bool DC::BeginPath() {
    // An older path, whether open or ended, is dropped. The new one begins at the current
    // position, so that a LineTo right after this starts there.
    impl_->inPath = true;
    impl_->pathClosed = false;
    impl_->path = QPainterPath();
    impl_->path.moveTo(impl_->st.position);
    return true;
}

// Only marks the path as ready; nothing is drawn until StrokePath, FillPath or StrokeAndFillPath
// uses it up.
bool DC::EndPath() {
    if (!impl_->inPath) {
        return false;
    }
    impl_->inPath = false;
    impl_->pathClosed = true;
    return true;
}

bool DC::AbortPath() {
    impl_->inPath = false;
    impl_->pathClosed = false;
    impl_->path = QPainterPath();
    return true;
}

bool DC::CloseFigure() {
    if (!impl_->inPath) {
        return false;
    }
    impl_->path.closeSubpath();
    return true;
}

namespace {

enum class PathUse { Stroke, Fill, StrokeAndFill };

bool UsePath(DCImpl& impl, PathUse use, bool printing) {
    if (!impl.pathClosed) {
        return false;
    }
    // The path is given up before Begin is asked, so it is used up even when there is nothing to
    // draw on, and a second call fails.
    impl.pathClosed = false;
    QPainterPath path = impl.path;
    impl.path = QPainterPath();
    QPainter* p = impl.Begin(impl.st.rop2);
    if (p == nullptr) {
        return !printing;
    }
    if (use != PathUse::Stroke && impl.HasBrush()) {
        // Filling closes every figure.
        QPainterPath fill = path;
        fill.setFillRule(impl.FillRule());
        fill.closeSubpath();
        p->fillPath(fill, impl.MakeBrush());
    }
    // Stroked after the fill and just as it was recorded: a figure left open is filled as if
    // closed, but its outline stays open.
    if (use != PathUse::Fill && impl.HasPen()) {
        p->strokePath(path, impl.MakePen());
    }
    impl.Touch(path.boundingRect(), impl.PenWidth());
    return true;
}

} // namespace

bool DC::StrokePath() {
    return UsePath(*impl_, PathUse::Stroke, IsPrinting());
}
bool DC::FillPath() {
    return UsePath(*impl_, PathUse::Fill, IsPrinting());
}
bool DC::StrokeAndFillPath() {
    return UsePath(*impl_, PathUse::StrokeAndFill, IsPrinting());
}

// Builds one figure from the typed points, starting at the current position. It is added to the
// path being recorded, or else stroked at once; it is never filled here.
bool DC::PolyDraw(const Point* points, const BYTE* types, int count) {
    if (points == nullptr || types == nullptr || count <= 0) {
        return false;
    }
    // Check the whole list first: curves come in threes.
    for (int i = 0; i < count; ++i) {
        // The closing flag can come on top of a line or curve type, so it is masked off before the
        // comparison.
        const BYTE kind = types[i] & ~PT_CLOSEFIGURE;
        if (kind == PT_BEZIERTO) {
            if (i + 2 >= count || (types[i + 1] & ~PT_CLOSEFIGURE) != PT_BEZIERTO ||
                (types[i + 2] & ~PT_CLOSEFIGURE) != PT_BEZIERTO) {
                return false;
            }
            // Together with the loop's own step this passes the three points of a curve. The check
            // runs before anything is built, so a bad list leaves position and path unchanged.
            i += 2;
        } else if (kind != PT_MOVETO && kind != PT_LINETO) {
            return false;
        }
    }
    QPainterPath figure;
    figure.moveTo(impl_->st.position);
    QPoint start = impl_->st.position;
    for (int i = 0; i < count; ++i) {
        const BYTE kind = types[i] & ~PT_CLOSEFIGURE;
        QPoint last(points[i].x, points[i].y);
        if (kind == PT_MOVETO) {
            figure.moveTo(last);
            start = last;
        } else if (kind == PT_LINETO) {
            figure.lineTo(last);
        } else {
            // The first two points of a curve steer it and only the third is reached, so that one
            // becomes the current position.
            last = QPoint(points[i + 2].x, points[i + 2].y);
            figure.cubicTo(QPoint(points[i].x, points[i].y), QPoint(points[i + 1].x, points[i + 1].y), last);
            i += 2;
        }
        impl_->st.position = last;
        // After a curve i stands on its third point, so it is that point's flag which closes the
        // figure.
        if (types[i] & PT_CLOSEFIGURE) {
            figure.closeSubpath();
            // Closing leads back to where the figure began, and a following line has to start from
            // there.
            impl_->st.position = start;
        }
    }
    if (impl_->inPath) {
        impl_->path.addPath(figure);
        return true;
    }
    QPainter* p = impl_->Begin(impl_->st.rop2);
    if (p == nullptr) {
        return !IsPrinting();
    }
    if (impl_->HasPen()) {
        p->strokePath(figure, impl_->MakePen());
    }
    impl_->Touch(figure.boundingRect(), impl_->PenWidth());
    return true;
}

bool DC::PolyBezier(const Point* points, int count) {
    // One start point and three more for each curve: 4, 7, 10 and so on.
    if (points == nullptr || count < 4 || (count - 1) % 3 != 0) {
        return false;
    }
    const Point saved = GetCurrentPosition();
    const bool inPath = impl_->inPath;
    if (inPath) {
        impl_->path.moveTo(points[0].x, points[0].y);
    }
    impl_->st.position = QPoint(points[0].x, points[0].y);
    const bool ok = PolyBezierTo(points + 1, count - 1);
    // PolyBezierTo draws from the current position and moves it, so the caller's position is put
    // back. While a path is recorded it stays at the end of the last curve, where the path goes
    // on.
    if (!inPath) {
        impl_->st.position = QPoint(saved.x, saved.y);
    }
    return ok;
}

bool DC::PolyBezierTo(const Point* points, int count) {
    if (points == nullptr || count < 3 || count % 3 != 0) {
        return false;
    }
    // Outside a path the curves go to PolyDraw, which wants a type for each point; an open path
    // takes the curves directly.
    std::vector<BYTE> types(static_cast<std::size_t>(count), PT_BEZIERTO);
    if (impl_->inPath) {
        for (int i = 0; i < count; i += 3) {
            impl_->path.cubicTo(QPoint(points[i].x, points[i].y), QPoint(points[i + 1].x, points[i + 1].y),
                                QPoint(points[i + 2].x, points[i + 2].y));
        }
        impl_->st.position = QPoint(points[count - 1].x, points[count - 1].y);
        return true;
    }
    return PolyDraw(points, types.data(), count);
}

// ---- Bitmaps

bool DC::BitBlt(int x, int y, int width, int height, const DC* source, int xSource, int ySource, DWORD rop) {
    QPainter* p = impl_->Begin(R2_COPYPEN);
    if (p == nullptr) {
        return !IsPrinting();
    }
    const QRect target = NormalisedBox(x, y, x + width, y + height);
    // The operations that need no source come first, so a null source is fine for them. The others
    // fail below without a source picture.
    switch (rop) {
    case BLACKNESS:
        p->fillRect(target, Qt::black);
        impl_->Touch(target);
        return true;
    case WHITENESS:
        p->fillRect(target, Qt::white);
        impl_->Touch(target);
        return true;
    case PATCOPY:
        if (impl_->HasBrush()) {
            p->fillRect(target, impl_->MakeBrush());
        }
        impl_->Touch(target);
        return true;
    case DSTINVERT:
        // The operation only turns over what is already there; the black of the fill marks the
        // area and does not show.
        p->setCompositionMode(QPainter::RasterOp_NotDestination);
        p->fillRect(target, Qt::black);
        impl_->Touch(target);
        return true;
    default:
        break;
    }
    if (source == nullptr || source->impl_->image == nullptr) {
        return false;
    }
    // The source point is logical in the source DC, so that DC's own origins apply. Where the
    // block reaches outside the source picture, QImage::copy gives pixels of value 0 and does not
    // fail.
    const QPoint from = QPoint(xSource, ySource) + source->impl_->Offset();
    // A copy, so that a DC may copy from itself (scrolling its own picture).
    const QImage block = source->impl_->image->copy(QRect(from, target.size()));
    switch (rop) {
    case SRCCOPY:
        // Replaces the target pixels outright, where the painter's usual mode would blend by
        // alpha.
        p->setCompositionMode(QPainter::CompositionMode_Source);
        break;
    case SRCINVERT:
        p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        break;
    case SRCAND:
        p->setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        break;
    case SRCPAINT:
        p->setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        break;
    default:
        return false;
    }
    p->drawImage(target.topLeft(), block);
    impl_->Touch(target);
    return true;
}

bool DC::DrawBitmap(int x, int y, const Bitmap& bitmap, int width, int height) {
    if (!bitmap.IsCreated()) {
        return false;
    }
    QPainter* p = impl_->Begin(R2_COPYPEN);
    if (p == nullptr) {
        return !IsPrinting();
    }
    const QImage& image = bitmap.Data()->image;
    // Stretches only when both sizes are positive, otherwise the bitmap keeps its own size. Begin
    // switches smoothing off, so stretching repeats or drops whole pixels.
    const QRect target =
        (width > 0 && height > 0) ? QRect(x, y, width, height) : QRect(QPoint(x, y), image.size());
    p->drawImage(target, image);
    impl_->Touch(target);
    return true;
}

// ---- Memory DC

MemoryDC::MemoryDC() : DC(std::make_unique<DCImpl>(DCImpl::Kind::Memory)) {}

// Deselecting ends the painter and takes the mark off the bitmap, so that another DC can select
// it.
MemoryDC::~MemoryDC() {
    SelectObject(static_cast<Bitmap*>(nullptr));
}

// The constructor has already set up the state, so there is nothing left to create. Drawing
// becomes possible once a bitmap is selected.
bool MemoryDC::CreateCompatibleDC(const DC*) {
    return true;
}

Bitmap* MemoryDC::SelectObject(Bitmap* bitmap) {
    DCImpl& d = *impl_;
    Bitmap* old = d.bitmapObj;
    // Selecting the bitmap that is already here passes, since the mark on it is this DC's own.
    // Null passes too and only deselects.
    if (bitmap != nullptr && (!bitmap->IsCreated() || (bitmap->Data()->selected && bitmap != old))) {
        // A bitmap is drawn into by one DC at a time.
        return nullptr;
    }
    // The painter has to end first: letting go of the bitmap data could free the image that the
    // painter still draws on.
    d.painter.reset();
    if (d.bitmap) {
        d.bitmap->selected = false;
    }
    d.bitmap.reset();
    d.bitmapObj = nullptr;
    d.image = nullptr;
    if (bitmap != nullptr) {
        d.bitmap = bitmap->Shared();
        d.bitmap->selected = true;
        d.bitmapObj = bitmap;
        d.image = &d.bitmap->image;
        d.painter = std::make_unique<QPainter>(d.image);
    }
    return old;
}

// ---- Paint DC

PaintDC::PaintDC(QWidget* window, const QPaintEvent* event, bool erase)
    : DC(std::make_unique<DCImpl>(DCImpl::Kind::Paint)) {
    DCImpl& d = *impl_;
    d.window = window;
    d.surface = internal::WindowSurface::For(window);
    // A busy surface belongs to another DC or a running render, and an image takes one painter at
    // a time. This DC then stays without painter and image, and its drawing calls reach nothing.
    if (d.surface == nullptr || d.surface->busy) {
        d.contentNeeded = false;
        return;
    }
    // The property makes RendersThroughSurface leave this window to its own painting. It is set
    // once only, since each setProperty sends the widget a change event.
    if (!window->property(kPaintsItselfProperty).toBool()) {
        window->setProperty(kPaintsItselfProperty, true);
    }
    const QRegion region = event != nullptr ? event->region() : QRegion(window->rect());
    // When no new content is wanted, no painter is made. The caller's drawing then passes without
    // effect, and the destructor still shows the picture.
    d.contentNeeded = d.surface->BeginPaint(region);
    d.hasBaseClip = true;
    d.baseClip = region;
    d.image = &d.surface->Image();
    d.surface->busy = true;
    if (d.contentNeeded) {
        d.painter = std::make_unique<QPainter>(d.image);
        // The update region starts from the window's background, as after an erase.
        d.painter->setClipRegion(region);
        if (erase) {
            EraseBackground();
        }
    }
}

void PaintDC::EraseBackground() {
    DCImpl& d = *impl_;
    if (d.painter == nullptr || d.window == nullptr) {
        return;
    }
    // Works with the whole update region in device coordinates, whatever clip and origin the
    // caller has selected. The next drawing call sets the painter up again in Begin.
    d.painter->resetTransform();
    d.painter->setClipRegion(d.baseClip);
    d.painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    d.painter->fillRect(d.image->rect(), d.window->palette().color(d.window->backgroundRole()));
}

PaintDC::~PaintDC() {
    DCImpl& d = *impl_;
    // The painter ends before the picture is shown, so that all drawing has reached the image.
    d.painter.reset();
    // The image is set only when the constructor took the surface. A DC that was refused must not
    // clear the busy mark of the one that holds it.
    if (d.surface != nullptr && d.image != nullptr) {
        d.surface->busy = false;
        d.surface->Present(d.baseClip);
    }
}

bool PaintDC::NeedsContent() const {
    return impl_->contentNeeded && impl_->painter != nullptr;
}

Rect PaintDC::PaintRect() const {
    return internal::ToRect(impl_->baseClip.boundingRect());
}

// ---- Windows that Qt paints, through their surface

namespace {

// The window whose own painting is being rendered into its surface: its paint event then goes to
// Qt's painting, which the render redirects into the picture.
QWidget* gRenderingContent = nullptr;

bool RendersThroughSurface(QWidget* window) {
    // A static that paints itself (platform/windows) draws its content with a PaintDC instead.
    return window != nullptr && window->inherits("QLabel") &&
           !window->property(kPaintsItselfProperty).toBool();
}

void RenderContent(QWidget* window, internal::WindowSurface* surface, const QRegion& region) {
    QImage& image = surface->Image();
    {
        // Lives in its own block so that it has ended before render opens a painter on the same
        // image.
        QPainter p(&image);
        p.setClipRegion(region);
        p.fillRect(image.rect(), window->palette().color(window->backgroundRole()));
    }
    // The outer value is kept so that renders can nest. While the variable names this window,
    // PaintThroughSurface leaves the paint event to Qt, and without that the render would end up
    // showing the old picture.
    QWidget* const outer = gRenderingContent;
    gRenderingContent = window;
    window->render(&image, QPoint(0, 0), region, QWidget::DrawChildren);
    gRenderingContent = outer;
}

} // namespace

// Returns true when the kept picture has been shown and the paint is done, and false when Qt
// should paint the window itself.
bool PaintThroughSurface(QWidget* window, const QPaintEvent* event) {
    if (window == nullptr || window == gRenderingContent || !RendersThroughSurface(window)) {
        return false;
    }
    internal::WindowSurface* surface = internal::WindowSurface::Find(window);
    if (surface == nullptr || surface->busy) {
        return false;
    }
    const QRegion region = event != nullptr ? event->region() : QRegion(window->rect());
    if (!surface->BeginPaint(region)) {
        surface->Present(region);
        return true;
    }
    // The content is wanted: Qt paints it, since a widget's painting cannot be rendered into the
    // picture from inside its own paint, and so covers the marks there as a repaint should. The
    // picture takes the content again right after, before any later mark is drawn on it.
    surface->ContentLost();
    // The call runs later from the event loop, when the window may have been deleted; the pointer
    // then reads as null instead of dangling.
    QPointer<QWidget> guard(window);
    QMetaObject::invokeMethod(
        window,
        [guard] {
            internal::WindowSurface* later = internal::WindowSurface::Find(guard.data());
            // Several paints can queue several calls, and a DC may have got there first. The first
            // call fills the picture, and later ones find the content and stop.
            if (later != nullptr && !later->busy && !later->HasContent()) {
                later->EnsureImage();
                RenderContent(guard.data(), later, QRegion(guard->rect()));
                later->ContentDrawn();
            }
        },
        Qt::QueuedConnection);
    return false;
}

// Renders a label's content into its kept picture at once, over any marks drawn there, and reports
// the whole window as drawn. Does nothing while a DC holds the surface or the window is being
// rendered.
void RedrawSurfaceNow(QWidget* window) {
    internal::WindowSurface* surface = internal::WindowSurface::Find(window);
    if (surface == nullptr || surface->busy || window == gRenderingContent ||
        !RendersThroughSurface(window)) {
        return;
    }
    surface->EnsureImage();
    // Marked busy during the render, so that a DC opened from inside the window's painting does
    // not get the same image.
    surface->busy = true;
    RenderContent(window, surface, QRegion(window->rect()));
    surface->busy = false;
    surface->ContentDrawn();
    surface->ClientDrew(QRegion(window->rect()));
}

// ---- Client DC

ClientDC::ClientDC(QWidget* window) : DC(std::make_unique<DCImpl>(DCImpl::Kind::Client)) {
    DCImpl& d = *impl_;
    d.window = window;
    d.surface = internal::WindowSurface::For(window);
    if (d.surface == nullptr || d.surface->busy) {
        // Tells the destructor that the surface was never taken, so it neither releases nor
        // reports to it.
        d.surface = nullptr;
        return;
    }
    // A window the program draws on from outside painting shows its picture as it is: a paint
    // effect (a static's text reaching past its rectangle) would draw the window's own content
    // over the marks at the next repaint.
    if (window->graphicsEffect() != nullptr && RendersThroughSurface(window)) {
        window->setGraphicsEffect(nullptr);
    }
    d.surface->EnsureImage();
    if (!d.surface->HasContent() && RendersThroughSurface(window)) {
        // A static's first mark: its content goes into the picture first, or the paint that
        // shows the mark would draw the content over it.
        RenderContent(window, d.surface, QRegion(window->rect()));
        d.surface->ContentDrawn();
        // The picture is the window's whole content now: a paint waiting for it only shows it.
        d.surface->ClientDrew(QRegion(window->rect()));
    }
    // Held until the destructor. Meanwhile paint DCs and further client DCs on this window get no
    // painter and ScrollWindow does nothing, so a client DC should live only briefly.
    d.surface->busy = true;
    d.image = &d.surface->Image();
    d.painter = std::make_unique<QPainter>(d.image);
}

ClientDC::~ClientDC() {
    DCImpl& d = *impl_;
    // The painter ends first, then the surface is released, and only then does it hear which area
    // changed, so it can show the finished picture.
    d.painter.reset();
    if (d.surface != nullptr) {
        d.surface->busy = false;
        d.surface->ClientDrew(d.touched);
    }
}

bool ClientDC::IsValid() const {
    return impl_->painter != nullptr;
}

// ---- Printer DC

PrinterDC::PrinterDC(QPrinter* printer) : DC(std::make_unique<DCImpl>(DCImpl::Kind::Printer)) {
    // The printer is not owned and has to outlive this DC, whose destructor may still end a
    // document on it.
    impl_->printer = printer;
}

PrinterDC::~PrinterDC() {
    EndDoc();
}

bool PrinterDC::StartDoc() {
    DCImpl& d = *impl_;
    if (d.printer == nullptr || d.docStarted) {
        return false;
    }
    // Made here and not in the constructor because beginning on a QPrinter starts the print job,
    // while the device's measures can be asked before that. A failed begin leaves the DC ready for
    // another try.
    d.painter = std::make_unique<QPainter>();
    if (!d.painter->begin(d.printer)) {
        d.painter.reset();
        return false;
    }
    d.docStarted = true;
    return true;
}

bool PrinterDC::StartPage() {
    DCImpl& d = *impl_;
    if (!d.docStarted || !d.painter || !d.painter->isActive()) {
        return false;
    }
    return d.printer->newPage();
}

bool PrinterDC::EndPage() {
    return IsActive();
}

bool PrinterDC::EndDoc() {
    DCImpl& d = *impl_;
    if (!d.docStarted) {
        return false;
    }
    // Cleared first, so that a second call, such as the destructor's after an explicit EndDoc,
    // returns false and ends nothing twice.
    d.docStarted = false;
    const bool ok = d.painter && d.painter->isActive() && d.painter->end();
    d.painter.reset();
    return ok;
}

bool PrinterDC::IsActive() const {
    return impl_->painter && impl_->painter->isActive();
}

void ScrollWindow(QWidget* window, int dx, int dy) {
    // Moves the kept picture. While a DC holds the surface it has a painter on that image, so the
    // request is dropped.
    if (internal::WindowSurface* surface = internal::WindowSurface::For(window);
        surface != nullptr && !surface->busy) {
        surface->Scroll(dx, dy);
    }
}

// ---- Test interface

QImage WindowSurfaceImage(QWidget* window) {
    internal::WindowSurface* surface = internal::WindowSurface::Find(window);
    // A null image tells a test that the window has no surface.
    return surface != nullptr ? surface->Image() : QImage();
}

int WindowContentPaintCount(QWidget* window) {
    internal::WindowSurface* surface = internal::WindowSurface::Find(window);
    return surface != nullptr ? surface->contentPaints : 0;
}

} // namespace plat
