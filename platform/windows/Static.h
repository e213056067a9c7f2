// Static controls: text (SS_LEFT, SS_CENTER, SS_RIGHT), an image (SS_BITMAP, SS_ICON) or a frame
// (SS_BLACKFRAME, SS_ETCHEDFRAME). They take no focus; STN_CLICKED only with SS_NOTIFY.
// A static paints in its parent's clip, as the system's statics do: a text longer (or taller) than
// the rectangle is not cut at its edges but reaches past them on the sides its alignment leaves
// open, over the parent and under the controls above it. Frames, images and a static that paints
// itself keep to their rectangles.
#pragma once

#include "platform/windows/Wnd.h"

class QWidget;

namespace plat {

class Static : public Wnd {
public:
    // The image of an SS_BITMAP / SS_ICON static, from image file bytes; false when not an image.
    bool SetImageFromData(const unsigned char* data, int size);
    bool HasImage() const;
    // The text turned 90 degrees counter-clockwise, reading upwards, in the window's font: with
    // SS_RIGHT it ends at the top edge, otherwise it starts at the bottom edge. Its glyphs stand
    // to the right of the left edge; like any static's text it reaches past the rectangle.
    void SetTextUpwards(bool upwards);
    bool IsTextUpwards() const;
};

namespace internal {
// Lets the text of the static whose widget this is reach past its rectangle (the control
// factory calls it for every static it makes).
void LetStaticTextReachPastItsRect(QWidget* label);
} // namespace internal

} // namespace plat
