// Dialog templates as data: the dialog's style, caption, font and size, and its controls in
// template order (which is their z-order, topmost first, and their tab order). Sizes and positions
// are in dialog units; they convert to pixels with the fixed base units below, whatever the fonts of
// the machine (platform/README.md, "Dialog units").
//
// `resources/` registers the program's templates at start-up; tests register their own. Register
// before the GUI runs dialogs; lookups are on the GUI thread.
#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <vector>

namespace plat {

// Window classes of template controls.
inline constexpr char WC_BUTTON[] = "BUTTON";
inline constexpr char WC_EDIT[] = "EDIT";
inline constexpr char WC_STATIC[] = "STATIC";
inline constexpr char WC_COMBOBOX[] = "COMBOBOX";
inline constexpr char WC_LISTBOX[] = "LISTBOX";
inline constexpr char WC_SCROLLBAR[] = "SCROLLBAR";
inline constexpr char TRACKBAR_CLASS[] = "msctls_trackbar32";
inline constexpr char UPDOWN_CLASS[] = "msctls_updown32";
inline constexpr char PROGRESS_CLASS[] = "msctls_progress32";

struct DialogItemTemplate {
    String className;
    int id = 0;
    String text;
    DWORD style = 0; // WS_CHILD is implied; WS_VISIBLE must be given for a shown control
    int x = 0, y = 0, cx = 0, cy = 0;
    // A combo box's initial list, in order (each item's value 0, none selected); other classes
    // ignore it.
    std::vector<String> strings = {};
};

struct DialogTemplate {
    UINT id = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    String caption;
    String fontName = "MS Sans Serif";
    int fontPointSize = 8;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::vector<DialogItemTemplate> items;
};

// A template with the same id replaces the earlier one.
void RegisterDialogTemplate(const DialogTemplate& dialogTemplate);
// The template with that id, or null.
const DialogTemplate* FindDialogTemplate(UINT id);

// The base units of the templates' 8-point font at 96 dpi: x pixels = units * 6 / 4 and
// y pixels = units * 13 / 8, each rounded to the nearest pixel (MulDiv).
inline constexpr int kDialogBaseUnitX = 6;
inline constexpr int kDialogBaseUnitY = 13;
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);
// Converts each edge of a rectangle in dialog units to pixels.
void MapDialogUnits(Rect* rect);

} // namespace plat
