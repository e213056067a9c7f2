// A minimal TrueType font built from bytes for the font tests: rectangles as glyphs at chosen codes
// (codes below 32 included), 1000 units per em, ascender 800, descender 200.
#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tinyfont {

// One glyph: a filled rectangle in font units (y upwards from the baseline) and its advance.
struct Glyph {
    std::uint16_t code;
    int xMin, yMin, xMax, yMax;
    int advance;
};

inline void Put16(QByteArray& b, int v) {
    b.append(static_cast<char>((v >> 8) & 0xFF));
    b.append(static_cast<char>(v & 0xFF));
}
inline void Put32(QByteArray& b, std::uint32_t v) {
    Put16(b, static_cast<int>(v >> 16));
    Put16(b, static_cast<int>(v & 0xFFFF));
}
inline void Pad4(QByteArray& b) {
    while (b.size() % 4 != 0) {
        b.append('\0');
    }
}

// The font's bytes; its family is `family`.
inline QByteArray Build(const QString& family, const std::vector<Glyph>& glyphs) {
    const int numGlyphs = static_cast<int>(glyphs.size()) + 1; // glyph 0 is the empty missing glyph
    std::map<std::string, QByteArray> tables;

    QByteArray glyf, loca;
    Put32(loca, 0); // glyph 0 starts...
    Put32(loca, 0); // ...and ends at 0: it is empty
    for (const Glyph& g : glyphs) {
        Put16(glyf, 1); // one contour
        Put16(glyf, g.xMin);
        Put16(glyf, g.yMin);
        Put16(glyf, g.xMax);
        Put16(glyf, g.yMax);
        Put16(glyf, 3); // last point of the contour
        Put16(glyf, 0); // no instructions
        for (int i = 0; i < 4; ++i) {
            glyf.append('\x01'); // on curve, 16-bit coordinates
        }
        // Clockwise: (xMin,yMin) (xMin,yMax) (xMax,yMax) (xMax,yMin), as deltas.
        const int xs[4] = {g.xMin, g.xMin, g.xMax, g.xMax};
        const int ys[4] = {g.yMin, g.yMax, g.yMax, g.yMin};
        int last = 0;
        for (int x : xs) {
            Put16(glyf, x - last);
            last = x;
        }
        last = 0;
        for (int y : ys) {
            Put16(glyf, y - last);
            last = y;
        }
        Pad4(glyf);
        Put32(loca, static_cast<std::uint32_t>(glyf.size()));
    }
    tables["glyf"] = glyf;
    tables["loca"] = loca;

    QByteArray head;
    Put32(head, 0x00010000);
    Put32(head, 0x00010000);
    Put32(head, 0);          // checksum adjustment
    Put32(head, 0x5F0F3CF5); // magic
    Put16(head, 0x000B);
    Put16(head, 1000); // units per em
    for (int i = 0; i < 4; ++i) {
        Put32(head, 0); // created, modified
    }
    Put16(head, 0);
    Put16(head, -200);
    Put16(head, 1000);
    Put16(head, 800);
    Put16(head, 0); // mac style
    Put16(head, 8);
    Put16(head, 2);
    Put16(head, 1); // long offsets
    Put16(head, 0);
    tables["head"] = head;

    QByteArray hhea;
    Put32(hhea, 0x00010000);
    Put16(hhea, 800);
    Put16(hhea, -200);
    Put16(hhea, 0);
    Put16(hhea, 1000);
    Put16(hhea, 0);
    Put16(hhea, 0);
    Put16(hhea, 1000);
    Put16(hhea, 1);
    Put16(hhea, 0);
    Put16(hhea, 0);
    for (int i = 0; i < 4; ++i) {
        Put16(hhea, 0);
    }
    Put16(hhea, 0);
    Put16(hhea, numGlyphs);
    tables["hhea"] = hhea;

    QByteArray maxp;
    Put32(maxp, 0x00010000);
    Put16(maxp, numGlyphs);
    Put16(maxp, 4);
    Put16(maxp, 1);
    for (int i = 0; i < 4; ++i) {
        Put16(maxp, 0);
    }
    Put16(maxp, 2);
    for (int i = 0; i < 8; ++i) {
        Put16(maxp, 0);
    }
    tables["maxp"] = maxp;

    QByteArray hmtx;
    Put16(hmtx, 500);
    Put16(hmtx, 0);
    for (const Glyph& g : glyphs) {
        Put16(hmtx, g.advance);
        Put16(hmtx, g.xMin);
    }
    tables["hmtx"] = hmtx;

    // cmap: one Windows Unicode subtable of format 4, one segment per glyph plus the final one.
    std::vector<std::pair<int, int>> segments; // code, glyph
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        segments.emplace_back(glyphs[i].code, static_cast<int>(i) + 1);
    }
    std::sort(segments.begin(), segments.end());
    segments.emplace_back(0xFFFF, 0);
    const int segCount = static_cast<int>(segments.size());
    QByteArray sub;
    Put16(sub, 4);
    Put16(sub, 16 + 8 * segCount);
    Put16(sub, 0);
    Put16(sub, 2 * segCount);
    int searchRange = 2, entrySelector = 0;
    while (searchRange * 2 <= 2 * segCount) {
        searchRange *= 2;
        ++entrySelector;
    }
    Put16(sub, searchRange);
    Put16(sub, entrySelector);
    Put16(sub, 2 * segCount - searchRange);
    for (const auto& s : segments) {
        Put16(sub, s.first); // end codes
    }
    Put16(sub, 0);
    for (const auto& s : segments) {
        Put16(sub, s.first); // start codes
    }
    for (const auto& s : segments) {
        Put16(sub, s.first == 0xFFFF ? 1 : (s.second - s.first) & 0xFFFF); // deltas
    }
    for (int i = 0; i < segCount; ++i) {
        Put16(sub, 0); // range offsets
    }
    QByteArray cmap;
    Put16(cmap, 0);
    Put16(cmap, 1);
    Put16(cmap, 3);
    Put16(cmap, 1);
    Put32(cmap, 12);
    cmap.append(sub);
    tables["cmap"] = cmap;

    // name: family, subfamily, full name and PostScript name in UTF-16BE.
    const QString names[4] = {family, QStringLiteral("Regular"), family, QString(family).remove(' ')};
    const int ids[4] = {1, 2, 4, 6};
    QByteArray strings;
    QByteArray name;
    Put16(name, 0);
    Put16(name, 4);
    Put16(name, 6 + 12 * 4);
    for (int i = 0; i < 4; ++i) {
        QByteArray utf16;
        for (QChar c : names[i]) {
            Put16(utf16, c.unicode());
        }
        Put16(name, 3);
        Put16(name, 1);
        Put16(name, 0x409);
        Put16(name, ids[i]);
        Put16(name, static_cast<int>(utf16.size()));
        Put16(name, static_cast<int>(strings.size()));
        strings.append(utf16);
    }
    name.append(strings);
    tables["name"] = name;

    QByteArray post;
    Put32(post, 0x00030000);
    for (int i = 0; i < 7; ++i) {
        Put32(post, 0);
    }
    tables["post"] = post;

    // The font: offset table, table records (sorted by tag), tables on 4-byte boundaries.
    const int numTables = static_cast<int>(tables.size());
    QByteArray font;
    Put32(font, 0x00010000);
    Put16(font, numTables);
    int range = 1, selector = 0;
    while (range * 2 <= numTables) {
        range *= 2;
        ++selector;
    }
    Put16(font, range * 16);
    Put16(font, selector);
    Put16(font, numTables * 16 - range * 16);
    std::uint32_t offset = 12 + 16 * static_cast<std::uint32_t>(numTables);
    QByteArray body;
    for (const auto& [tag, data] : tables) {
        font.append(tag.c_str(), 4);
        Put32(font, 0); // checksum (not checked by the font services)
        Put32(font, offset + static_cast<std::uint32_t>(body.size()));
        Put32(font, static_cast<std::uint32_t>(data.size()));
        body.append(data);
        Pad4(body);
    }
    font.append(body);
    return font;
}

} // namespace tinyfont
