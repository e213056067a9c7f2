/*
 * Implements the drawing objects as movable handles on shared data, plus the stock objects that
 * exist once per process. The create functions attach a new data block instead of rewriting the
 * old one, so whoever still shares the old block keeps the former pen, font or shape. Deleting an
 * object drops this handle's share only. Until a create function succeeds, an object has no data,
 * and its queries answer with a failure or empty value.
 */
#include "platform/drawing/GdiObjects.h"

#include "platform/drawing/ResourceStore.h"
#include "platform/drawing/internal/GdiData.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>

namespace plat {

// ---- Pen
Pen::Pen() = default;
// The result of CreatePen is not reported here: with a bad style or width the pen simply stays
// uncreated.
Pen::Pen(int style, int width, COLORREF color) {
    CreatePen(style, width, color);
}
Pen::~Pen() = default;
Pen::Pen(Pen&&) noexcept = default;
Pen& Pen::operator=(Pen&&) noexcept = default;

bool Pen::CreatePen(int style, int width, COLORREF color) {
    // The range test relies on the pen styles being consecutive numbers from PS_SOLID to
    // PS_INSIDEFRAME. Width 0 is accepted, and a refused call leaves the previous pen in place.
    if (style < PS_SOLID || style > PS_INSIDEFRAME || width < 0) {
        return false;
    }
    data_ = std::make_shared<internal::PenData>(internal::PenData{style, width, color});
    return true;
}
void Pen::DeleteObject() {
    data_.reset();
}

// ---- Brush
Brush::Brush() = default;
Brush::Brush(COLORREF color) {
    CreateSolidBrush(color);
}
Brush::~Brush() = default;
Brush::Brush(Brush&&) noexcept = default;
Brush& Brush::operator=(Brush&&) noexcept = default;

bool Brush::CreateSolidBrush(COLORREF color) {
    data_ = std::make_shared<internal::BrushData>(internal::BrushData{false, color});
    return true;
}
bool Brush::CreateHollowBrush() {
    // The true marks the brush as hollow; the colour beside it is only a filler.
    data_ = std::make_shared<internal::BrushData>(internal::BrushData{true, 0});
    return true;
}
void Brush::DeleteObject() {
    data_.reset();
}

// ---- Font
Font::Font() = default;
Font::~Font() = default;
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;

bool Font::CreateFontIndirect(const LOGFONT& logFont) {
    // Unlike a refused CreatePen, a failure here also drops the previous font, because the null
    // result is assigned to data_.
    data_ = internal::MakeFontData(logFont);
    return data_ != nullptr;
}

bool Font::CreateFont(int height, int width, int escapement, int orientation, int weight, bool italic,
                      bool underline, bool strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                      BYTE quality, BYTE pitchAndFamily, const char* faceName) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    // A weight of 0 means "no preference" and is stored as FW_NORMAL, so GetLogFont reports
    // FW_NORMAL for it.
    lf.lfWeight = weight == 0 ? FW_NORMAL : weight;
    lf.lfItalic = italic;
    lf.lfUnderline = underline;
    lf.lfStrikeOut = strikeOut;
    lf.lfCharSet = charSet;
    lf.lfOutPrecision = outPrecision;
    lf.lfClipPrecision = clipPrecision;
    lf.lfQuality = quality;
    lf.lfPitchAndFamily = pitchAndFamily;
    // An empty face name leads MakeFontData to its default family.
    lf.lfFaceName = faceName != nullptr ? faceName : "";
    return CreateFontIndirect(lf);
}

// A point is 1/72 inch, so tenths of a point are divided by 720: 120 at 96 pixels per inch gives
// 120 * 96 / 720 = 16, stored as -16. The sign of the size is ignored, and a size that rounds to 0
// pixels gets the default cell height.
bool Font::CreatePointFont(int pointSizeTenths, const char* faceName, int logPixelsY) {
    LOGFONT lf;
    // Tenths of a point to pixels, negative: a character height.
    lf.lfHeight = -static_cast<int>(std::lround(std::abs(pointSizeTenths) * logPixelsY / 720.0));
    lf.lfFaceName = faceName != nullptr ? faceName : "";
    return CreateFontIndirect(lf);
}

void Font::DeleteObject() {
    data_.reset();
}

// Returns the request as it was made, with the asked face name and not the face that serves it.
bool Font::GetLogFont(LOGFONT* logFont) const {
    if (!data_ || logFont == nullptr) {
        return false;
    }
    *logFont = data_->logFont;
    return true;
}

// ---- Region
Region::Region() = default;
Region::~Region() = default;
Region::Region(Region&&) noexcept = default;
Region& Region::operator=(Region&&) noexcept = default;

bool Region::CreateRectRgn(int left, int top, int right, int bottom) {
    // A new block rather than a change to the old one, since a device context may still hold the
    // previous shape.
    data_ = std::make_shared<internal::RegionData>();
    data_->region = QRegion(internal::NormalisedBox(left, top, right, bottom));
    return true;
}

bool Region::CreateEllipticRgn(int left, int top, int right, int bottom) {
    data_ = std::make_shared<internal::RegionData>();
    data_->region = QRegion(internal::NormalisedBox(left, top, right, bottom), QRegion::Ellipse);
    return true;
}

bool Region::CreatePolygonRgn(const Point* points, int count, int fillMode) {
    if (points == nullptr || count < 2) {
        return false;
    }
    data_ = std::make_shared<internal::RegionData>();
    // WINDING selects the winding rule; any other mode value fills by the odd-even rule.
    data_->region =
        QRegion(internal::ToQPolygon(points, count), fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
    return true;
}

// This region may itself be a or b, as in adding a rectangle to an accumulated shape. That works
// because the result is built in a local and data_ is replaced only afterwards. With RGN_COPY, b
// is not read and may be null. An error return leaves this region as it was.
int Region::CombineRgn(const Region* a, const Region* b, int mode) {
    if (a == nullptr || !a->IsCreated() || (mode != RGN_COPY && (b == nullptr || !b->IsCreated()))) {
        return RGN_ERROR;
    }
    QRegion result;
    // A reference into a's data. When a is this region, replacing data_ below can end its life, so
    // it must not be used after the switch.
    const QRegion& ra = a->data_->region;
    switch (mode) {
    case RGN_AND:
        result = ra.intersected(b->data_->region);
        break;
    case RGN_OR:
        result = ra.united(b->data_->region);
        break;
    case RGN_XOR:
        result = ra.xored(b->data_->region);
        break;
    case RGN_DIFF:
        result = ra.subtracted(b->data_->region);
        break;
    case RGN_COPY:
        result = ra;
        break;
    default:
        return RGN_ERROR;
    }
    // The block is reused only when this region is its sole owner.
    if (!data_) {
        data_ = std::make_shared<internal::RegionData>();
    } else if (data_.use_count() > 1) {
        // A device context may still hold the old shape; give this region its own.
        data_ = std::make_shared<internal::RegionData>();
    }
    data_->region = result;
    return internal::RegionKind(result);
}

bool Region::PtInRegion(int x, int y) const {
    return data_ && data_->region.contains(QPoint(x, y));
}

// RGN_ERROR means there is no region or no box to fill; a created region that covers nothing is
// not an error and is reported by its kind.
int Region::GetRgnBox(Rect* box) const {
    if (!data_ || box == nullptr) {
        return RGN_ERROR;
    }
    *box = internal::ToRect(data_->region.boundingRect());
    return internal::RegionKind(data_->region);
}

void Region::OffsetRgn(int dx, int dy) {
    if (data_) {
        data_->region.translate(dx, dy);
    }
}

void Region::DeleteObject() {
    data_.reset();
}

// ---- Bitmap
Bitmap::Bitmap() = default;
Bitmap::~Bitmap() = default;
Bitmap::Bitmap(Bitmap&&) noexcept = default;
Bitmap& Bitmap::operator=(Bitmap&&) noexcept = default;

// Builds the image in a local block and attaches it last, so a failure leaves the previous bitmap
// usable.
bool Bitmap::CreateCompatibleBitmap(int width, int height) {
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767) {
        return false;
    }
    auto data = std::make_shared<internal::BitmapData>();
    data->image = QImage(width, height, QImage::Format_RGB32);
    // Sizes inside the limits can still fail for lack of memory: 32767 by 32767 at 4 bytes per
    // pixel is almost 4 GB.
    if (data->image.isNull()) {
        return false;
    }
    // QImage leaves new pixels uninitialised, so without this fill the bitmap would start with
    // random content.
    data->image.fill(Qt::white);
    data_ = std::move(data);
    return true;
}

bool Bitmap::LoadBitmap(UINT resourceId) {
    const QImage* image = internal::FindBitmapResource(resourceId);
    if (image == nullptr) {
        return false;
    }
    data_ = std::make_shared<internal::BitmapData>();
    // Every way of creating a bitmap ends in Format_RGB32. GetBitmap relies on this when it
    // reports 32 bits per pixel, whatever depth the source had.
    data_->image = image->convertToFormat(QImage::Format_RGB32);
    return true;
}

bool Bitmap::LoadFromBytes(const void* bytes, std::size_t count) {
    if (bytes == nullptr || count == 0 || count > static_cast<std::size_t>(INT32_MAX)) {
        return false;
    }
    // Decoded into a local first, so bytes that are not an image leave the current bitmap
    // unchanged. Qt recognises the image format from the content.
    QImage image;
    if (!image.loadFromData(static_cast<const uchar*>(bytes), static_cast<int>(count))) {
        return false;
    }
    data_ = std::make_shared<internal::BitmapData>();
    data_->image = image.convertToFormat(QImage::Format_RGB32);
    return true;
}

bool Bitmap::GetBitmap(BITMAP* info) const {
    if (!data_ || info == nullptr) {
        return false;
    }
    info->bmWidth = data_->image.width();
    info->bmHeight = data_->image.height();
    info->bmBitsPixel = 32;
    return true;
}

Size Bitmap::GetSize() const {
    return data_ ? Size{data_->image.width(), data_->image.height()} : Size{};
}

COLORREF Bitmap::GetPixel(int x, int y) const {
    // The test comes before the read because QImage does not give a usable pixel outside its
    // bounds.
    if (!data_ || !data_->image.valid(x, y)) {
        return CLR_INVALID;
    }
    return internal::FromQRgb(data_->image.pixel(x, y));
}

void Bitmap::DeleteObject() {
    data_.reset();
}

// ---- Stock objects
Pen* GetStockPen(int which) {
    static Pen white(PS_SOLID, 0, RGB(255, 255, 255));
    static Pen black(PS_SOLID, 0, RGB(0, 0, 0));
    static Pen none(PS_NULL, 0, 0);
    switch (which) {
    case WHITE_PEN:
        return &white;
    case BLACK_PEN:
        return &black;
    case NULL_PEN:
        return &none;
    default:
        return nullptr;
    }
}

Brush* GetStockBrush(int which) {
    static Brush white(RGB(255, 255, 255));
    static Brush ltgray(RGB(192, 192, 192));
    static Brush gray(RGB(128, 128, 128));
    static Brush dkgray(RGB(64, 64, 64));
    static Brush black(RGB(0, 0, 0));
    // Made by a lambda because the constructors offer no hollow brush; running it in the
    // initialiser sets it up exactly once.
    static Brush hollow = [] {
        Brush b;
        b.CreateHollowBrush();
        return b;
    }();
    switch (which) {
    case WHITE_BRUSH:
        return &white;
    case LTGRAY_BRUSH:
        return &ltgray;
    case GRAY_BRUSH:
        return &gray;
    case DKGRAY_BRUSH:
        return &dkgray;
    case BLACK_BRUSH:
        return &black;
    case NULL_BRUSH:
        return &hollow;
    default:
        return nullptr;
    }
}

Font* GetStockFont(int which) {
    // The old system's stock fonts by their cell heights: the system font 16 pixels and bold, the
    // variable and fixed "ANSI" fonts and the GUI font 13 pixels.
    struct Stock {
        int which;
        int height;
        int weight;
        const char* face;
    };
    static const Stock kStock[] = {
        {OEM_FIXED_FONT, 12, FW_NORMAL, "Liberation Mono"},
        {ANSI_FIXED_FONT, 13, FW_NORMAL, "Liberation Mono"},
        {ANSI_VAR_FONT, 13, FW_NORMAL, "Liberation Sans"},
        {SYSTEM_FONT, 16, FW_BOLD, "Liberation Sans"},
        {DEVICE_DEFAULT_FONT, 16, FW_BOLD, "Liberation Sans"},
        {SYSTEM_FIXED_FONT, 15, FW_NORMAL, "Liberation Mono"},
        {DEFAULT_GUI_FONT, 13, FW_NORMAL, "Liberation Sans"},
    };
    // Never destroyed: a font must not outlive the application's font services at exit.
    static Font* const fonts = new Font[std::size(kStock)];
    // The same index serves both arrays: fonts[i] belongs to kStock[i].
    for (std::size_t i = 0; i < std::size(kStock); ++i) {
        if (kStock[i].which == which) {
            // Created on first request, so only the stock fonts in use cost a font lookup. The
            // test also builds the font again if someone deleted it.
            if (!fonts[i].IsCreated()) {
                LOGFONT lf;
                // Positive, so MakeFontData reads it as a cell height and derives the em from it.
                lf.lfHeight = kStock[i].height;
                lf.lfWeight = kStock[i].weight;
                lf.lfFaceName = kStock[i].face;
                fonts[i].CreateFontIndirect(lf);
            }
            return &fonts[i];
        }
    }
    return nullptr;
}

} // namespace plat
