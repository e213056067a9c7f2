/*
 * Paints a progress control as a vertical bar: the whole client area in the frame colour, then the
 * empty part and the level over its inside.
 */
#include "dialogs/VKT_LevelMeter.h"

#include "foundation/VKTRoutineInfo.h"

#include "platform/drawing/GdiTypes.h"

namespace {
constexpr plat::COLORREF kFrame = plat::RGB(64, 64, 64);
constexpr plat::COLORREF kEmpty = plat::RGB(255, 255, 255);
constexpr plat::COLORREF kLevel = plat::RGB(48, 112, 208);
} // namespace

VKT_LevelMeter::VKT_LevelMeter() {
    VKT_ROUTINE_INFO();
    SetPaintsItself(true);
}

VKT_LevelMeter::~VKT_LevelMeter() {
    VKT_ROUTINE_INFO();
}

void VKT_LevelMeter::OnPaint(plat::PaintDC* pDC) {
    VKT_ROUTINE_INFO();
    plat::Rect Client;
    GetClientRect(&Client);
    pDC->FillSolidRect(Client, kFrame);
    plat::Rect Inside{Client.left + 1, Client.top + 1, Client.right - 1, Client.bottom - 1};
    // At a width or height of 2 pixels or less, the frame is all there is.
    if (Inside.Width() <= 0 || Inside.Height() <= 0) {
        return;
    }
    int Low = 0;
    int High = 0;
    GetRange(Low, High);
    const int Span = High - Low;
    // The product is taken in 64 bits, as position times height could overflow an int. Position 64
    // in 0 to 127 fills 50 of 100 pixels; an empty range fills none.
    const int Filled =
        Span > 0 ? static_cast<int>(static_cast<long long>(GetPos() - Low) * Inside.Height() / Span) : 0;
    pDC->FillSolidRect(plat::Rect{Inside.left, Inside.top, Inside.right, Inside.bottom - Filled}, kEmpty);
    pDC->FillSolidRect(plat::Rect{Inside.left, Inside.bottom - Filled, Inside.right, Inside.bottom}, kLevel);
}
