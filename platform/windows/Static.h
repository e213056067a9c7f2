// Static controls: text (SS_LEFT, SS_CENTER, SS_RIGHT), an image (SS_BITMAP, SS_ICON) or a frame
// (SS_BLACKFRAME, SS_ETCHEDFRAME). They take no focus; STN_CLICKED only with SS_NOTIFY.
#pragma once

#include "platform/windows/Wnd.h"

namespace plat {

class Static : public Wnd {
public:
    // The image of an SS_BITMAP / SS_ICON static, from image file bytes; false when not an image.
    bool SetImageFromData(const unsigned char* data, int size);
    bool HasImage() const;
};

} // namespace plat
