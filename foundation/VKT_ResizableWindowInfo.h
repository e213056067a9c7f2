// The layout of a resizable window: its registered controls follow the window's size by rules for
// their four edges, and the window's size stays within limits.
//
// The owner calls VKT_Init, the limits and VKT_Adjust during its initialisation (while the window
// has its initial size), and forwards WM_GETMINMAXINFO, WM_SIZING, WM_SIZE and WM_NCHITTEST to
// the four VKT_On operations. Sizes of the whole window follow the layer's rule for "window size
// minus client size" (platform/Wnd.h). GUI thread only.
#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Types.h"
#include "platform/messages/WindowMessages.h"

namespace plat {
class Wnd;
}

class VKT_ResizableWindowInfo {
public:
    // How a control follows the window (left, top, right, bottom edges; numerator/denominator of
    // the width or height change). Values are not combined as bits: any other value registers nothing.
    enum CombinedAction {
        VKT_MoveRight = 1,              // 1/1 0/1 1/1 0/1
        VKT_MoveDown = 2,               // 0/1 1/1 0/1 1/1
        VKT_MoveRightAndDown = 4,       // 1/1 1/1 1/1 1/1
        VKT_StretchWidth = 16,          // 0/1 0/1 1/1 0/1
        VKT_StretchHeight = 32,         // 0/1 0/1 0/1 1/1
        VKT_StretchWidthAndHeight = 64, // 0/1 0/1 1/1 1/1
    };

    struct VKT_ResizableWindowInfo_Dependency {
        std::int32_t ControlId;
        std::int32_t RightBase, RightNumerator, RightDenominator;
        std::int32_t TopBase, TopNumerator, TopDenominator;
        std::int32_t LeftBase, LeftNumerator, LeftDenominator;
        std::int32_t BottomBase, BottomNumerator, BottomDenominator;
    };

    VKT_ResizableWindowInfo();
    virtual ~VKT_ResizableWindowInfo();
    VKT_ResizableWindowInfo(const VKT_ResizableWindowInfo&) = delete;
    VKT_ResizableWindowInfo& operator=(const VKT_ResizableWindowInfo&) = delete;

    // A top-level parent must have a sizing border (checked).
    void VKT_Init(plat::Wnd* pCWnd_Parent);
    void VKT_FixHeight();
    void VKT_SetMaximumHeight(int y);
    void VKT_SetMinimumSize(int ControlId);
    void VKT_SetMinimumSize(plat::Wnd* pCWnd_Control);
    void VKT_Adjust(int ControlId, CombinedAction vCombinedAction);
    void VKT_Adjust(plat::Wnd* pCWnd_Control, CombinedAction vCombinedAction);
    void VKT_Adjust(int ControlId, int Ln, int Ld, int Tn, int Td, int Rn, int Rd, int Bn, int Bd);
    VKT_ResizableWindowInfo_Dependency* AddDependency(int ControlId);

    void VKT_OnGetMinMaxInfo(plat::MINMAXINFO* lpMMI) const;
    void VKT_OnSizing(plat::UINT fwSide, plat::Rect* pRect) const;
    void VKT_OnSize(int cx, int cy);
    void AdjustItems(int cx, int cy);
    plat::UINT VKT_OnNcHitTest(plat::UINT nHitTest) const;

    int VKTGetNDependencies() const { return NDependenciesUsed; }
    const VKT_ResizableWindowInfo_Dependency& VKTGetDependency(int n) const;
    plat::Size VKTGetMinimumSize() const { return MinimumSize; }
    plat::Size VKTGetMaximumSize() const { return MaximumSize; }

private:
    plat::Wnd* VKT_pCWnd_Parent = nullptr;
    int NDependenciesAllocated = 0;
    int NDependenciesUsed = 0;
    VKT_ResizableWindowInfo_Dependency* pDependencies = nullptr;
    int FixedHeight = 0;
    int FixedWidth = 0;
    plat::Size MinimumSize;
    plat::Size MaximumSize;
    plat::Size ClientSizeAtInit;
};
