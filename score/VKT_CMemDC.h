// An off-screen picture of one rectangle of a DC: drawn into at the DC's logical coordinates and
// copied to the DC in one piece when it goes, so that a repaint never shows half a picture. It
// starts filled with the DC's background colour. On a printer there is nothing to copy: the
// drawing goes to the printer's DC itself (Dc()). GUI thread only; one lives for one paint.
#pragma once

#include "platform/core/Geometry.h"
#include "platform/drawing/DC.h"
#include "platform/drawing/GdiObjects.h"

class VKT_CMemDC : public plat::MemoryDC {
public:
    // The rectangle in the DC's logical coordinates; null: the DC's clip box.
    VKT_CMemDC(plat::DC* pDC, const plat::Rect* pRect = nullptr);
    ~VKT_CMemDC() override;
    VKT_CMemDC(const VKT_CMemDC&) = delete;
    VKT_CMemDC& operator=(const VKT_CMemDC&) = delete;

    // Where to draw: this off-screen picture, or the printer's DC.
    plat::DC* Dc();
    const plat::Rect& GetRect() const { return m_rect; }

private:
    plat::Bitmap m_bitmap;
    plat::Bitmap* m_oldBitmap = nullptr;
    plat::DC* m_pDC = nullptr;
    plat::Rect m_rect;
    bool m_bMemDC = false;
};
