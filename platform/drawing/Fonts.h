// Font services: fonts installed privately from memory bytes, the ink box of one glyph, and the
// faces the program names. GUI thread only.
#pragma once

#include "platform/core/String.h"
#include "platform/drawing/GdiObjects.h"
#include "platform/drawing/GdiTypes.h"

#include <cstddef>
#include <cstdint>

namespace plat {

// A font installed from memory for this process only. 0 is "none".
using PrivateFontHandle = std::uint32_t;

// Installs the TrueType or OpenType bytes (copied). Returns 0 when they are not a font; else a
// handle, and *fontsInstalled (when given) receives the number of faces installed. Its family
// names resolve in Font::CreateFontIndirect from now on.
PrivateFontHandle AddFontMemResource(const void* bytes, std::size_t count, DWORD* fontsInstalled = nullptr);
// Removes one installed font; false for an unknown handle. Fonts made from it keep working.
bool RemoveFontMemResource(PrivateFontHandle handle);
// Removes every font installed from memory (the program's exit calls this).
void RemoveAllFontMemResources();
bool IsFontMemResourceInstalled(PrivateFontHandle handle);
// The family names of an installed font (empty for an unknown handle).
String PrivateFontFamilyName(PrivateFontHandle handle);

// The face that serves a face name: "Times New Roman" -> "Liberation Serif", "Arial" ->
// "Liberation Sans", "Courier New" -> "Liberation Mono" (case ignored); other names unchanged.
String ResolveFaceName(const String& faceName);

// The family of the face that serves a created font (empty for one that is not created).
String GetServingFaceName(const Font& font);

// The unhinted ink box of the glyph that draws `code` (0-255, codes below 32 included; a code the
// font lacks measures its missing-glyph box), in whole pixels: the box covers every pixel the
// outline reaches. A glyph without ink (a space) gives a 1 by 1 box at the origin, as the old
// system reports. False for a font that is not created.
bool GetGlyphInkBox(const Font& font, unsigned code, GLYPHMETRICS* metrics);

} // namespace plat
