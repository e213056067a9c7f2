// The rectangle of a dialog's control in the dialog's client coordinates: where a placeholder
// control of a template stands. A missing control fails the check.
#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

namespace plat {
class Wnd;
}

class VKTPlaceMarkerRect : public plat::Rect {
public:
    VKTPlaceMarkerRect(plat::Wnd* pParent, plat::UINT ControlId);
    virtual ~VKTPlaceMarkerRect();
};
