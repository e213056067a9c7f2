// The registered images, for the objects that load them.
#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

#include <QImage>

namespace plat::internal {

const QImage* FindBitmapResource(UINT id);
struct CursorImage {
    QImage image;
    Point hotSpot;
};
const CursorImage* FindCursorResource(UINT id);

} // namespace plat::internal
