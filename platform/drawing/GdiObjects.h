// Drawing objects: pens, brushes, fonts, regions and bitmaps. Each is empty until one of its Create
// calls succeeds; a device context selects it by address (DC::SelectObject), so an object must
// outlive its selection, as on the old system. Stock objects live for the whole process.
// GUI thread only (fonts and bitmaps need the application's font and image services).
#pragma once

#include "platform/core/Geometry.h"
#include "platform/drawing/GdiTypes.h"

#include <cstddef>
#include <memory>

namespace plat {

namespace internal {
struct PenData;
struct BrushData;
struct FontData;
struct RegionData;
struct BitmapData;
} // namespace internal

class Pen {
public:
    Pen();
    Pen(int style, int width, COLORREF color);
    ~Pen();
    Pen(Pen&&) noexcept;
    Pen& operator=(Pen&&) noexcept;

    // Width in pixels; 0 draws one pixel wide. PS_NULL draws nothing.
    bool CreatePen(int style, int width, COLORREF color);
    bool IsCreated() const { return data_ != nullptr; }
    void DeleteObject();
    const internal::PenData* Data() const { return data_.get(); }
    const std::shared_ptr<internal::PenData>& Shared() const { return data_; }

private:
    std::shared_ptr<internal::PenData> data_;
};

class Brush {
public:
    Brush();
    explicit Brush(COLORREF color);
    ~Brush();
    Brush(Brush&&) noexcept;
    Brush& operator=(Brush&&) noexcept;

    bool CreateSolidBrush(COLORREF color);
    // A brush that fills nothing (the stock hollow brush is one).
    bool CreateHollowBrush();
    bool IsCreated() const { return data_ != nullptr; }
    void DeleteObject();
    const internal::BrushData* Data() const { return data_.get(); }
    const std::shared_ptr<internal::BrushData>& Shared() const { return data_; }

private:
    std::shared_ptr<internal::BrushData> data_;
};

class Font {
public:
    Font();
    ~Font();
    Font(Font&&) noexcept;
    Font& operator=(Font&&) noexcept;

    // Resolves the face name ("Times New Roman", "Arial" and "Courier New" are served by the
    // metric-compatible Liberation faces; private fonts from memory are found by their family
    // name) and converts the height as LOGFONT says. False when no face can be had.
    bool CreateFontIndirect(const LOGFONT& logFont);
    bool CreateFont(int height, int width, int escapement, int orientation, int weight, bool italic,
                    bool underline, bool strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                    BYTE quality, BYTE pitchAndFamily, const char* faceName);
    // A size in tenths of a point for a device of `logPixelsY` pixels per inch (96 for the
    // screen; pass the printer's LOGPIXELSY for a printer font).
    bool CreatePointFont(int pointSizeTenths, const char* faceName, int logPixelsY = 96);
    bool IsCreated() const { return data_ != nullptr; }
    void DeleteObject();
    // The description it was made from (lfHeight as asked).
    bool GetLogFont(LOGFONT* logFont) const;
    const internal::FontData* Data() const { return data_.get(); }
    const std::shared_ptr<internal::FontData>& Shared() const { return data_; }

private:
    std::shared_ptr<internal::FontData> data_;
};

class Region {
public:
    Region();
    ~Region();
    Region(Region&&) noexcept;
    Region& operator=(Region&&) noexcept;

    // Rectangles and ellipses by their bounding box, right and bottom edges exclusive.
    bool CreateRectRgn(int left, int top, int right, int bottom);
    bool CreateEllipticRgn(int left, int top, int right, int bottom);
    // fillMode ALTERNATE or WINDING.
    bool CreatePolygonRgn(const Point* points, int count, int fillMode);
    // This = a combined with b (RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY; b unused for COPY).
    // Returns NULLREGION, SIMPLEREGION, COMPLEXREGION or RGN_ERROR. This may be a or b.
    int CombineRgn(const Region* a, const Region* b, int mode);
    bool PtInRegion(int x, int y) const;
    // The bounding box; returns the region's kind like CombineRgn.
    int GetRgnBox(Rect* box) const;
    void OffsetRgn(int dx, int dy);
    bool IsCreated() const { return data_ != nullptr; }
    void DeleteObject();
    const internal::RegionData* Data() const { return data_.get(); }
    const std::shared_ptr<internal::RegionData>& Shared() const { return data_; }

private:
    std::shared_ptr<internal::RegionData> data_;
};

struct BITMAP {
    int bmWidth = 0;
    int bmHeight = 0;
    int bmBitsPixel = 0;
};

class Bitmap {
public:
    Bitmap();
    ~Bitmap();
    Bitmap(Bitmap&&) noexcept;
    Bitmap& operator=(Bitmap&&) noexcept;

    // A 32-bit bitmap of that size, white until drawn on.
    bool CreateCompatibleBitmap(int width, int height);
    // From the bitmap registered under that id (platform/Resources.h).
    bool LoadBitmap(UINT resourceId);
    // From encoded image bytes (BMP, PNG).
    bool LoadFromBytes(const void* bytes, std::size_t count);
    bool GetBitmap(BITMAP* info) const;
    Size GetSize() const;
    // A pixel's colour, CLR_INVALID outside the bitmap.
    COLORREF GetPixel(int x, int y) const;
    bool IsCreated() const { return data_ != nullptr; }
    void DeleteObject();
    internal::BitmapData* Data() const { return data_.get(); }
    const std::shared_ptr<internal::BitmapData>& Shared() const { return data_; }

private:
    std::shared_ptr<internal::BitmapData> data_;
};

// Stock objects (WHITE_PEN ... DEFAULT_GUI_FONT); nullptr for a number of another kind.
Pen* GetStockPen(int which);
Brush* GetStockBrush(int which);
Font* GetStockFont(int which);

} // namespace plat
