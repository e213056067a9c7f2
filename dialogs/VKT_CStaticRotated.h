// A text label written upwards (turned 90 degrees counter-clockwise) in its window's font. With
// the right-aligned static style the text ends at the label's top edge; otherwise it starts at
// the bottom edge. The static draws it in its parent's clip, so a name longer or taller than the
// label reaches past it. GUI thread only.
#pragma once

#include "platform/core/Geometry.h"
#include "platform/drawing/GdiObjects.h"
#include "platform/windows/Static.h"

class VKT_CStaticRotated : public plat::Static {
public:
    VKT_CStaticRotated();
    ~VKT_CStaticRotated() override;

    // Creates the static control at rect of pParent (its client coordinates) and makes the
    // rotated font, as attaching an existing control does.
    bool VKT_Create(const char* Text, plat::DWORD Style, const plat::Rect& rect, plat::Wnd* pParent,
                    plat::UINT Id);
    // The length the text takes upwards: its width in a display context's default font.
    int VKT_GetTextYExtent() const;

    const plat::Font* VKT_GetRotatedFont() const { return &RotatedFont; }

protected:
    void PreSubclassWindow() override;

private:
    plat::Font RotatedFont;
};
