// A round knob with a pointer over a trackbar control of a dialog template, turned with the mouse
// over a 270-degree sweep: the minimum points down-left (225 degrees), the maximum down-right
// (-45 degrees), the middle of the range straight up. The part of the circle below the centre
// (from 225 to 315 degrees) is dead: dragging there changes nothing. A label bitmap may sit under
// the circle. The knob keeps its position to itself: it tells nobody and nobody reads it; the
// trackbar's own notifications still reach the parent, which leaves them unhandled. GUI thread only.
#pragma once

#include "platform/drawing/DC.h"
#include "platform/drawing/GdiObjects.h"
#include "platform/windows/SliderCtrl.h"

// Radians per degree, as every conversion of the knob uses it.
inline constexpr double VKT_KnobSlider_K = 0.01745329251993889;

class VKT_KnobSlider : public plat::SliderCtrl {
public:
    VKT_KnobSlider();
    ~VKT_KnobSlider() override;

    // After the control is bound: the circle's diameter in pixels, the range (Max must differ from
    // Min, a check), the position and the label bitmap's resource id (0: no label).
    void VKT_InitIn_VKT_KnobSlider(int Diameter, int Min, int Max, int Pos = 0, plat::UINT Title = 0);

    // For tests and pictures: the pointer's direction in radians (0 right, counterclockwise) and
    // the position it stands for.
    double VKTGetAngle() const { return Angle; }
    int VKTGetPos() const { return Pos; }

protected:
    void VKT_Drag(const plat::Point& point);
    void VKT_Angle2Pos();
    void VKT_Pos2Angle();

    void OnPaint(plat::PaintDC* pDC) override;
    bool OnEraseBkgnd(plat::DC* pDC) override;
    void OnLButtonDown(plat::UINT nFlags, plat::Point point) override;
    void OnMouseMove(plat::UINT nFlags, plat::Point point) override;
    void OnLButtonUp(plat::UINT nFlags, plat::Point point) override;
    void PreSubclassWindow() override;

private:
    int Diameter = 0;
    int Min = 0;
    int Max = 0;
    int Pos = 0;
    double Angle = 0.0;
    plat::BITMAP TitleInfo{};
    plat::Bitmap* pOldBitmap = nullptr;
    plat::Bitmap TitleBitmap;
    plat::MemoryDC TitleDC;
    plat::UINT Title = 0;
    bool Dragging = false;
};
