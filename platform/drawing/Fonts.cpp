/*
 * Turns a requested LOGFONT into an unhinted Qt raw font with whole-pixel metrics, and keeps the
 * process-wide table of fonts installed from memory. MakeFontData maps the asked face to its
 * serving family, looks that up in Qt's font database with a private font's own bytes as fallback,
 * and stores the em size, stretch and metrics in FontData. The ink box, advance and widget font
 * are then derived from that FontData. A private font must be installed before a LOGFONT naming it
 * is resolved, because the lookup happens once, at creation.
 */
#include "platform/drawing/Fonts.h"

#include "platform/drawing/WidgetFont.h"
#include "platform/drawing/internal/GdiData.h"

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QPainterPath>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>

namespace plat {

namespace {

// One installed font. The bytes stay here after registration because MakeFontData may have to
// build the raw font straight from them.
struct PrivateFont {
    int databaseId = -1;
    QByteArray bytes;
    QStringList families;
};

// Ordered by handle, so a search by family name meets the earliest installed font first.
std::map<PrivateFontHandle, PrivateFont>& PrivateFonts() {
    static std::map<PrivateFontHandle, PrivateFont> fonts;
    return fonts;
}

// Starts at 1 because handle 0 means "none". It advances only after a successful installation, and
// removing a font does not give its number back.
PrivateFontHandle nextHandle = 1;

// The pointer refers into the map, so it is valid only until that font is removed.
const PrivateFont* FindPrivateFamily(const QString& family) {
    for (const auto& [handle, font] : PrivateFonts()) {
        for (const QString& name : font.families) {
            if (name.compare(family, Qt::CaseInsensitive) == 0) {
                return &font;
            }
        }
    }
    return nullptr;
}

// A cell height for lfHeight 0 (the old system's default size for a font asked for without one).
constexpr int kDefaultCellHeight = 16;

constexpr double kEdgeEpsilon = 1e-6;

// The bytes go through unsigned char because plain char may be signed: 0xF0 would otherwise widen
// to a negative number and spoil the result. The caller checks that offset + 1 lies inside the
// table.
std::uint16_t BigEndian16(const QByteArray& table, int offset) {
    return static_cast<std::uint16_t>((static_cast<unsigned char>(table[offset]) << 8) |
                                      static_cast<unsigned char>(table[offset + 1]));
}

// The cell of a TrueType face per pixel of em, (usWinAscent + usWinDescent) / unitsPerEm, which is
// what the old system scales a positive height by; 0 when the face lacks the tables.
double CellPerEmFromTables(const QRawFont& raw) {
    const QByteArray os2 = raw.fontTable("OS/2");
    const QByteArray head = raw.fontTable("head");
    // The last values read are the two bytes at offset 76 of OS/2 and at offset 18 of head, hence
    // the minimum sizes 78 and 20.
    if (os2.size() < 78 || head.size() < 20) {
        return 0;
    }
    const int unitsPerEm = BigEndian16(head, 18);
    const int cell = BigEndian16(os2, 74) + BigEndian16(os2, 76);
    // For example, 2048 units per em with a cell of 2304 units gives 1.125, so an em of 16 pixels
    // has a cell of 18.
    return unitsPerEm > 0 && cell > 0 ? static_cast<double>(cell) / unitsPerEm : 0;
}

} // namespace

PrivateFontHandle AddFontMemResource(const void* bytes, std::size_t count, DWORD* fontsInstalled) {
    // Cleared before any check, so every failing return leaves the count at 0.
    if (fontsInstalled != nullptr) {
        *fontsInstalled = 0;
    }
    if (bytes == nullptr || count == 0 || count > static_cast<std::size_t>(INT32_MAX)) {
        return 0;
    }
    PrivateFont font;
    font.bytes = QByteArray(static_cast<const char*>(bytes), static_cast<qsizetype>(count));
    font.databaseId = QFontDatabase::addApplicationFontFromData(font.bytes);
    if (font.databaseId < 0) {
        return 0;
    }
    font.families = QFontDatabase::applicationFontFamilies(font.databaseId);
    const PrivateFontHandle handle = nextHandle++;
    // Counts the family names the database lists, but reports at least 1 for a font that was
    // accepted.
    if (fontsInstalled != nullptr) {
        *fontsInstalled = static_cast<DWORD>(std::max<qsizetype>(1, font.families.size()));
    }
    PrivateFonts().emplace(handle, std::move(font));
    return handle;
}

bool RemoveFontMemResource(PrivateFontHandle handle) {
    auto it = PrivateFonts().find(handle);
    if (it == PrivateFonts().end()) {
        return false;
    }
    // The database id is stored in the map entry, so the font is unregistered before the entry is
    // erased.
    QFontDatabase::removeApplicationFont(it->second.databaseId);
    PrivateFonts().erase(it);
    return true;
}

void RemoveAllFontMemResources() {
    // Takes the first entry afresh on each pass, since the removal erases the entry an iterator
    // would stand on.
    while (!PrivateFonts().empty()) {
        RemoveFontMemResource(PrivateFonts().begin()->first);
    }
}

bool IsFontMemResourceInstalled(PrivateFontHandle handle) {
    return PrivateFonts().count(handle) != 0;
}

// Gives the first listed family only; a font that registered without a family name yields an empty
// string, as an unknown handle does.
String PrivateFontFamilyName(PrivateFontHandle handle) {
    auto it = PrivateFonts().find(handle);
    if (it == PrivateFonts().end() || it->second.families.isEmpty()) {
        return String();
    }
    return String(it->second.families.front().toStdString());
}

String ResolveFaceName(const String& faceName) {
    static const struct {
        const char* asked;
        const char* served;
    } kFaces[] = {
        {"Times New Roman", "Liberation Serif"}, {"Arial", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},      {"MS Sans Serif", "Liberation Sans"},
        {"Courier", "Liberation Mono"},
    };
    // The whole name must match, so "Arial Black" is not served by the "Arial" entry and comes
    // back unchanged, as do private family names.
    for (const auto& face : kFaces) {
        if (faceName.CompareNoCase(face.asked) == 0) {
            return String(face.served);
        }
    }
    return faceName;
}

// Asks the raw font itself, so the answer is the face Qt really supplied, which can differ from
// the one requested.
String GetServingFaceName(const Font& font) {
    return font.Data() != nullptr ? String(font.Data()->raw.familyName().toStdString()) : String();
}

bool GetGlyphInkBox(const Font& font, unsigned code, GLYPHMETRICS* metrics) {
    const internal::FontData* data = font.Data();
    if (data == nullptr || metrics == nullptr || code > 255) {
        return false;
    }
    const quint32 glyph = internal::GlyphIndexForCode(data->raw, static_cast<unsigned char>(code));
    const QRectF box = data->raw.pathForGlyph(glyph).boundingRect();
    *metrics = GLYPHMETRICS{};
    // Set before the test for ink, so a space still reports its advance along with its 1 by 1 box.
    metrics->gmCellIncX = internal::GlyphAdvance(*data, glyph);
    if (box.isEmpty()) {
        metrics->gmBlackBoxX = 1;
        metrics->gmBlackBoxY = 1;
        return true;
    }
    // Whole pixels that the outline reaches; an edge exactly on a pixel border (within kEdgeEpsilon)
    // does not reach into the next pixel, whatever the rounding of the path's coordinates.
    const int left = static_cast<int>(std::floor(box.left() * data->xScale + kEdgeEpsilon));
    // A right edge computed as 7.0000001 gives 7 here, while a plain ceil would give 8 and widen
    // the box by a pixel.
    const int right = static_cast<int>(std::ceil(box.right() * data->xScale - kEdgeEpsilon));
    const int top = static_cast<int>(std::floor(box.top() + kEdgeEpsilon));
    const int bottom = static_cast<int>(std::ceil(box.bottom() - kEdgeEpsilon));
    metrics->gmBlackBoxX = static_cast<UINT>(std::max(1, right - left));
    metrics->gmBlackBoxY = static_cast<UINT>(std::max(1, bottom - top));
    metrics->gmptGlyphOriginX = left;
    // Path coordinates grow downwards from the baseline, while the glyph origin is measured
    // upwards. A top of -9.3 floors to -10 and is reported as 10.
    metrics->gmptGlyphOriginY = -top;
    return true;
}

std::optional<QFont> WidgetFontOf(const Font& font) {
    const internal::FontData* data = font.Data();
    if (data == nullptr) {
        return std::nullopt;
    }
    QFont qfont(data->raw.familyName());
    // Qt's pixel size is the em, not the cell, and must be a positive whole number: an em of 14.2
    // becomes 14.
    qfont.setPixelSize(std::max(1, static_cast<int>(std::lround(data->emPixels))));
    qfont.setWeight(data->logFont.lfWeight >= FW_BOLD ? QFont::Bold : QFont::Normal);
    qfont.setItalic(data->logFont.lfItalic != 0);
    return qfont;
}

namespace internal {

// Tries the code as a character first, then in the 0xF000 range where symbol fonts keep their
// glyphs: 0x41 is looked up as U+0041, then U+F041. Glyph 0 is the missing-glyph box, so it counts
// as not found and is returned only when both lookups fail.
quint32 GlyphIndexForCode(const QRawFont& raw, unsigned char code) {
    QChar ch[2] = {QChar(static_cast<ushort>(code)), QChar(static_cast<ushort>(0xF000 + code))};
    for (const QChar& c : ch) {
        quint32 glyph = 0;
        int count = 1;
        if (raw.glyphIndexesForChars(&c, 1, &glyph, &count) && count == 1 && glyph != 0) {
            return glyph;
        }
    }
    return 0;
}

int GlyphAdvance(const FontData& font, quint32 glyph) {
    const QList<QPointF> advances = font.raw.advancesForGlyphIndexes(QList<quint32>{glyph});
    if (advances.isEmpty()) {
        return 0;
    }
    // Rounded after the stretch, so an advance of 6.4 with xScale 1.25 gives 8 pixels.
    return static_cast<int>(std::lround(advances.front().x() * font.xScale));
}

std::shared_ptr<FontData> MakeFontData(const LOGFONT& logFont) {
    const QString family = QString::fromStdString(ResolveFaceName(logFont.lfFaceName));
    const bool bold = logFont.lfWeight >= 600;
    QFont qfont(family.isEmpty() ? QStringLiteral("Liberation Sans") : family);
    // Hinting would bend the outlines and advances to the pixel grid, and the metrics would no
    // longer scale linearly with the em.
    qfont.setHintingPreference(QFont::PreferNoHinting);
    qfont.setWeight(bold ? QFont::Bold : QFont::Normal);
    qfont.setItalic(logFont.lfItalic);
    qfont.setPixelSize(100);
    QRawFont raw = QRawFont::fromFont(qfont);
    if (const PrivateFont* font = FindPrivateFamily(family)) {
        // The face as the font database registered it, so that a PDF printer embeds it (a raw font
        // made from the bytes has no face file the PDF writer can embed, and every glyph would be
        // written as a path). The bytes serve only if the database hands back another face.
        if (!raw.isValid() || raw.familyName().compare(family, Qt::CaseInsensitive) != 0) {
            raw = QRawFont(font->bytes, 100, QFont::PreferNoHinting);
        }
    }
    if (!raw.isValid()) {
        return nullptr;
    }
    // The cell per pixel of em from the face's tables, else from its unhinted metrics, which scale
    // linearly with the em.
    raw.setPixelSize(100);
    // The raw font must stand at 100 pixels here, because the fallback divides ascent plus descent
    // by 100.
    double cellPerEm = CellPerEmFromTables(raw);
    if (cellPerEm <= 0) {
        cellPerEm = (raw.ascent() + raw.descent()) / 100.0;
    }
    if (cellPerEm <= 0) {
        return nullptr;
    }
    int cell = 0;
    double em = 0;
    // A negative height gives the em and a positive one the cell. With 1.125 cells per em, -16
    // means em 16 and cell 18, and +18 gives the same pair; 0 takes the default cell.
    if (logFont.lfHeight < 0) {
        em = -static_cast<double>(logFont.lfHeight);
        cell = static_cast<int>(std::lround(em * cellPerEm));
    } else {
        cell = logFont.lfHeight > 0 ? logFont.lfHeight : kDefaultCellHeight;
        em = cell / cellPerEm;
    }
    auto data = std::make_shared<FontData>();
    data->logFont = logFont;
    data->emPixels = em;
    raw.setPixelSize(std::max(em, 0.01));
    data->raw = raw;
    // Measured at the final size, so the ratio is a pure horizontal stretch: a requested width of
    // 9 on a natural average of 6 gives 1.5.
    if (logFont.lfWidth > 0 && raw.averageCharWidth() > 0) {
        data->xScale = logFont.lfWidth / raw.averageCharWidth();
    }
    TEXTMETRIC& tm = data->metrics;
    tm.tmAscent = static_cast<int>(std::lround(raw.ascent()));
    // The descent takes what the rounded ascent leaves of the cell, so that the two add up to it;
    // rounding both separately could miss by a pixel. A cell of 18 with ascent 14 gives descent 4,
    // and with em 16 an internal leading of 2.
    tm.tmDescent = std::max(0, cell - tm.tmAscent);
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = std::max(0, tm.tmHeight - static_cast<int>(std::lround(em)));
    tm.tmExternalLeading = std::max(0, static_cast<int>(std::lround(raw.leading())));
    tm.tmAveCharWidth = static_cast<int>(std::lround(raw.averageCharWidth() * data->xScale));
    tm.tmMaxCharWidth = static_cast<int>(std::lround(raw.maxCharWidth() * data->xScale));
    tm.tmWeight = bold ? FW_BOLD : FW_NORMAL;
    return data;
}

} // namespace internal

} // namespace plat
