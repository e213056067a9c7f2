#include "resources/VKTCursors.h"

#include "platform/drawing/Resources.h"

#include <cstddef>

// The picture's bytes, embedded by the build from resources/images/.
extern const unsigned char VKT_Cursor132Png[];
extern const std::size_t VKT_Cursor132Png_Size;

void VKTRegisterCursors() {
    plat::RegisterCursorResource(kCursorDeleteManualBeat, VKT_Cursor132Png, VKT_Cursor132Png_Size,
                                 kCursorDeleteManualBeatHotSpot);
}
