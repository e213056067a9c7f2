// Creates the window and the plain control object of one dialog template item.
#pragma once

#include "platform/windows/DialogTemplate.h"
#include "platform/windows/Wnd.h"

#include <QFont>

#include <memory>

class QButtonGroup;
class QWidget;

namespace plat::qt {

struct RadioGroupState {
    QButtonGroup* group = nullptr;
};

// The plain control object of a window class (Button for "BUTTON" ...); null for an unknown class.
std::unique_ptr<Wnd> NewControlObject(const String& className);
// Creates the item's window for `wnd` at `pixels` (the parent's client coordinates) inside `parent`,
// below the controls created before it in z-order. False for an unknown class.
bool CreateControlWindow(Wnd* wnd, const DialogItemTemplate& item, const Rect& pixels, Wnd* parent,
                         RadioGroupState* radios);

// The font of dialogs: a sans-serif face at the pixel size whose average character width and
// height come closest to the base units 6 x 13 without passing them.
const QFont& DialogFont();

} // namespace plat::qt
