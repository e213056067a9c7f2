/*
 * Keeps one setting in two forms, a position within the range and the angle of the pointer. Setup
 * goes from position to angle through VKT_Pos2Angle; the mouse goes the other way, through
 * VKT_Drag and VKT_Angle2Pos. Painting reads only the angle. VKT_InitIn_VKT_KnobSlider has to run
 * before the knob is of use, since the circle has no size and the range is empty until then.
 */
#include "dialogs/VKT_KnobSlider.h"

#include "dialogs/VKT_CSaveDC.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

#include <cmath>

VKT_KnobSlider::VKT_KnobSlider() {
    VKT_ROUTINE_INFO();
    // The knob draws itself over the trackbar: the trackbar's thumb and channel never show.
    SetPaintsItself(true);
}

VKT_KnobSlider::~VKT_KnobSlider() {
    VKT_ROUTINE_INFO();
    // Puts the DC's first bitmap back, so that TitleBitmap is selected nowhere when the members
    // are destroyed. Null means no label was ever selected.
    if (pOldBitmap != nullptr) {
        TitleDC.SelectObject(pOldBitmap);
    }
}

void VKT_KnobSlider::PreSubclassWindow() {
    VKT_ROUTINE_INFO();
    plat::SliderCtrl::PreSubclassWindow();
}

void VKT_KnobSlider::VKT_InitIn_VKT_KnobSlider(int Diameter_, int Min_, int Max_, int Pos_,
                                               plat::UINT Title_) {
    VKT_ROUTINE_INFO();
    // An empty range would leave no angle per position.
    vktcheck(Max_ != Min_);
    Diameter = Diameter_;
    Min = Min_;
    Max = Max_;
    Pos = Pos_;
    VKT_Pos2Angle();
    Title = Title_;
    TitleInfo = plat::BITMAP{};
    // If any step fails, TitleInfo stays zeroed and OnPaint leaves the label out.
    if (Title != 0 && TitleBitmap.LoadBitmap(Title) && TitleDC.CreateCompatibleDC(nullptr)) {
        pOldBitmap = TitleDC.SelectObject(&TitleBitmap);
        TitleBitmap.GetBitmap(&TitleInfo);
    }
    Invalidate(true);
}

void VKT_KnobSlider::VKT_Pos2Angle() {
    VKT_ROUTINE_INFO();
    // With a range of 0 to 100, position 0 gives 225, 50 gives 90 and 100 gives -45. The integer
    // division keeps whole degrees only.
    const int Degrees = 225 - ((Pos - Min) * 270) / (Max - Min);
    Angle = Degrees * VKT_KnobSlider_K;
}

void VKT_KnobSlider::VKT_Angle2Pos() {
    VKT_ROUTINE_INFO();
    // The cast drops the fraction: with 0 to 100, an angle of 0 gives 100 * 225 / 270 = 83.3, so
    // 83.
    Pos = Min + static_cast<int>((Max - Min) * (225 - Angle / VKT_KnobSlider_K) / 270);
}

void VKT_KnobSlider::VKT_Drag(const plat::Point& point) {
    VKT_ROUTINE_INFO();
    const int x = point.x - Diameter / 2;
    const int y = point.y - Diameter / 2;
    // Screen y grows downwards: the sign makes the angle counterclockwise.
    double a = -std::atan2(static_cast<double>(y), static_cast<double>(x));
    // The lower-left quarter comes out as -180 to -90 degrees. A full turn more joins it to the
    // rest of the sweep: -135 becomes 225, the minimum.
    if (a < -90 * VKT_KnobSlider_K) {
        a += 360 * VKT_KnobSlider_K;
    }
    if (a >= -45 * VKT_KnobSlider_K && a <= 225 * VKT_KnobSlider_K) {
        Angle = a;
        VKT_Angle2Pos();
        Invalidate(true);
    }
}

void VKT_KnobSlider::OnPaint(plat::PaintDC* pDC) {
    VKT_ROUTINE_INFO();
    VKT_CSaveDC Saved(pDC);
    const int D = Diameter;
    // A raised rim: the upper-left half in white, the lower-right half in black.
    pDC->SelectStockObject(plat::WHITE_PEN);
    // Arcs run counterclockwise from the first point to the second, here from top right to bottom
    // left; the black arc swaps the two.
    pDC->Arc(0, 0, D, D, D, 0, 0, D);
    pDC->SelectStockObject(plat::BLACK_PEN);
    pDC->Arc(0, 0, D, D, 0, D, D, 0);
    pDC->MoveTo(D / 2, D / 2);
    // With a diameter of 40, an angle of 90 degrees ends the line at (20, 0), the top of the
    // circle.
    pDC->LineTo(static_cast<int>((std::cos(Angle) + 1) * D / 2),
                static_cast<int>((1 - std::sin(Angle)) * D / 2));
    if (TitleInfo.bmWidth > 0 && TitleInfo.bmHeight > 0) {
        pDC->BitBlt(0, D + 1, TitleInfo.bmWidth, TitleInfo.bmHeight, &TitleDC, 0, 0, plat::SRCCOPY);
    }
}

bool VKT_KnobSlider::OnEraseBkgnd(plat::DC* pDC) {
    VKT_ROUTINE_INFO();
    return plat::SliderCtrl::OnEraseBkgnd(pDC);
}

void VKT_KnobSlider::OnLButtonDown(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    Dragging = true;
    VKT_Drag(point);
    // With the capture, moves outside the control still reach OnMouseMove until the button comes
    // up.
    SetCapture();
    plat::SliderCtrl::OnLButtonDown(nFlags, point);
}

void VKT_KnobSlider::OnMouseMove(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    if (Dragging) {
        VKT_Drag(point);
    }
    plat::SliderCtrl::OnMouseMove(nFlags, point);
}

void VKT_KnobSlider::OnLButtonUp(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    VKT_Drag(point);
    ReleaseCapture();
    Dragging = false;
    plat::SliderCtrl::OnLButtonUp(nFlags, point);
}
