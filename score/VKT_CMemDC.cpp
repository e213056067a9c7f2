/*
 * Buffers a paint: the constructor prepares a bitmap for the rectangle, callers draw through Dc(),
 * and the destructor copies the result out, so the target DC must outlive this object.
 */
#include "score/VKT_CMemDC.h"

#include "foundation/VKTRoutineInfo.h"

#include <algorithm>

VKT_CMemDC::VKT_CMemDC(plat::DC* pDC, const plat::Rect* pRect) : m_pDC(pDC) {
    VKT_ROUTINE_INFO();
    m_bMemDC = !pDC->IsPrinting();
    if (pRect != nullptr) {
        m_rect = *pRect;
    } else {
        pDC->GetClipBox(&m_rect);
    }
    const plat::COLORREF background = pDC->GetBkColor();
    if (m_bMemDC) {
        CreateCompatibleDC(pDC);
        // Device units and back: the only mapping mode is pixels, so both are the same size.
        plat::Rect device = m_rect;
        pDC->LPtoDP(&device);
        // At least 1 by 1, so an empty clip box still asks for a real bitmap.
        m_bitmap.CreateCompatibleBitmap(std::max(1, device.Width()), std::max(1, device.Height()));
        m_oldBitmap = SelectObject(&m_bitmap);
        // Logical left, top falls on bitmap pixel 0, 0: with left 100, x 130 lands in column 30.
        SetWindowOrg(m_rect.left, m_rect.top);
        FillSolidRect(m_rect, background);
    } else {
        pDC->FillSolidRect(m_rect, background);
    }
}

VKT_CMemDC::~VKT_CMemDC() {
    VKT_ROUTINE_INFO();
    if (m_bMemDC) {
        m_pDC->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top,
                      plat::SRCCOPY);
        // Deselected here, before the member m_bitmap is destroyed.
        SelectObject(m_oldBitmap);
    }
}

plat::DC* VKT_CMemDC::Dc() {
    VKT_ROUTINE_INFO();
    return m_bMemDC ? static_cast<plat::DC*>(this) : m_pDC;
}
