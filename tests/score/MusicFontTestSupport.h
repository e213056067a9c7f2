// The music font from the program's resources, measured at a cell height as the score measures it.
#pragma once

#include "platform/drawing/DC.h"
#include "platform/drawing/GdiObjects.h"
#include "platform/drawing/Resources.h"
#include "resources/VKTBinaryResources.h"
#include "score/VKTFontInfo.h"
#include "score/VKTGlyphSizes.h"
#include "score/VKTMusicFont.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace musicfont {

// The font's bytes as the program finds them.
inline std::string ResourceBytes() {
    VKTRegisterBinaryResources();
    const plat::HINSTANCE module = plat::AfxGetResourceHandle();
    const plat::HRSRC resource = plat::FindResource(module, VKT_MusicFontResourceId, VKT_BinaryResourceType);
    if (resource == nullptr) {
        return std::string();
    }
    const auto* bytes = static_cast<const char*>(plat::LockResource(plat::LoadResource(module, resource)));
    return std::string(bytes, plat::SizeofResource(module, resource));
}

// Installs the font through the program's own path (once per process).
inline void Install() {
    VKTRegisterBinaryResources();
    ASSERT_TRUE(VKTIsFontReadyToUse());
}

inline std::unique_ptr<plat::Font> MusicFont(int cell) {
    auto font = std::make_unique<plat::Font>();
    EXPECT_TRUE(font->CreateFont(cell, 0, 0, 0, plat::FW_NORMAL, false, false, false, plat::DEFAULT_CHARSET,
                                 0, plat::CLIP_EMBEDDED, 0, 0, VKT_MusicFontFaceName));
    return font;
}

// All 256 codes at one cell height, measured on a memory DC.
inline std::unique_ptr<VKTGlyphSizes> Measure(int cell) {
    auto sizes = std::make_unique<VKTGlyphSizes>(0, 255);
    auto font = MusicFont(cell);
    plat::MemoryDC dc;
    VKTFontInfo::VKTGetGlyphSizes(sizes.get(), &dc, font.get());
    return sizes;
}

inline const VKTGlyphInfo& Glyph(const VKTGlyphSizes& sizes, int code) {
    return sizes.pVKTGlyphInfo[code - sizes.VKTMinChar];
}

// The 50 codes the score uses.
inline constexpr int kCodes[] = {207, 250, 119, 87,  226, 157, 156, 46,  124, 48,  49,  50,  51,
                                 52,  53,  54,  55,  56,  57,  144, 145, 146, 147, 148, 149, 150,
                                 151, 152, 153, 154, 155, 159, 16,  17,  227, 158, 238, 206, 228,
                                 197, 168, 244, 186, 98,  110, 35,  220, 21,  20,  19};

inline bool IsSmallDigit(int code) {
    return code >= 144 && code <= 153;
}

} // namespace musicfont
