// The slider of every control window. A range given with its minimum above its maximum reverses
// the slider: the control then holds the range negated, and every position that crosses this
// interface stays in the caller's terms. Every scroll notification that the parent reflects to
// the slider posts VKT_SCROLL (position in the caller's terms, the slider's control id) to the
// parent, so that a parent with several sliders needs no scroll handling of its own; a parent that
// handles its scroll notifications itself, without the base's reflection, gets nothing. SetPos and
// SetRange post nothing. GUI thread only.
#pragma once

#include "platform/core/Types.h"
#include "platform/windows/SliderCtrl.h"

#include <cstdint>

// VKT_SCROLL's wParam back to the position: posted as 32 bits, so a negative position survives.
inline int VKT_ScrollPosition(plat::WPARAM wParam) {
    return static_cast<int>(static_cast<std::int32_t>(static_cast<std::uint32_t>(wParam)));
}

class VKT_CSliderCtrl : public plat::SliderCtrl {
public:
    VKT_CSliderCtrl();

    void SetRange(int min, int max, bool redraw = false);
    void SetPos(int pos);
    int GetPos() const;

    // The reflected scroll notifications (WM_HSCROLL, WM_VSCROLL); both report through VKT_Scroll.
    bool OnChildNotify(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                       plat::LRESULT* pResult) override;
    void HScroll(plat::UINT nSBCode, plat::UINT nPos);
    void VScroll(plat::UINT nSBCode, plat::UINT nPos);
    // Posts VKT_SCROLL (GetPos (), the control id) to the parent, whatever the code and position.
    void VKT_Scroll(plat::UINT nSBCode, plat::UINT nPos);

    bool VKTIsInverted() const { return inverted; }

protected:
    // Takes the control's own range (never inverted) as the caller's.
    void PreSubclassWindow() override;
    void VKT_PostScroll();

private:
    bool inverted = false;
    int minimum = 0;
    int maximum = 0;
    int stored_minimum = 0;
    int stored_maximum = 0;
};
