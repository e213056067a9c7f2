/*
 * Templates live in one map keyed by id, which registration fills and lookup reads; the unit
 * conversions are plain arithmetic and keep no state.
 */
#include "platform/windows/DialogTemplate.h"

#include "platform/core/Arithmetic.h"

#include <map>

namespace plat {

namespace {
// Built on the first call, so a registration made during static initialisation finds the map
// ready.
std::map<UINT, DialogTemplate>& Templates() {
    static std::map<UINT, DialogTemplate> templates;
    return templates;
}
} // namespace

void RegisterDialogTemplate(const DialogTemplate& dialogTemplate) {
    Templates()[dialogTemplate.id] = dialogTemplate;
}

const DialogTemplate* FindDialogTemplate(UINT id) {
    auto it = Templates().find(id);
    // Map nodes stay put, so the pointer survives later registrations; registering the same id
    // again overwrites the object it points to.
    return it == Templates().end() ? nullptr : &it->second;
}

int DialogUnitsToPixelsX(int units) {
    return MulDiv(units, kDialogBaseUnitX, 4);
}

int DialogUnitsToPixelsY(int units) {
    return MulDiv(units, kDialogBaseUnitY, 8);
}

// Edges convert separately, so rectangles that meet in dialog units still meet in pixels.
void MapDialogUnits(Rect* rect) {
    rect->SetRect(DialogUnitsToPixelsX(rect->left), DialogUnitsToPixelsY(rect->top),
                  DialogUnitsToPixelsX(rect->right), DialogUnitsToPixelsY(rect->bottom));
}

} // namespace plat
