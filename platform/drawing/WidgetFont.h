// The Qt font that shows a created font's face, size and style on a widget: for the windows that
// take a font (WM_SETFONT), so that controls draw their text in the face the program chose.
#pragma once

#include "platform/drawing/GdiObjects.h"

#include <QFont>

#include <optional>

namespace plat {

// Empty for a font that is not created.
std::optional<QFont> WidgetFontOf(const Font& font);

} // namespace plat
