/*
 * Runs a tracking tooltip that lives from one show to the next hide. Showing creates the window,
 * registers its single tool and places it; hiding removes that tool and destroys the window. The
 * tool is known by a null window and id 0, which every later call must repeat to reach it.
 */
#include "foundation/VKTTipWnd.h"

#include "foundation/VKTRoutineInfo.h"

#include "platform/core/String.h"
#include "platform/windows/WindowStyles.h"

#include <cstdarg>

VKTTipWnd::VKTTipWnd() {
    VKT_ROUTINE_INFO();
}

void VKTTipWnd::VKTShowTip(const char* text) {
    VKT_ROUTINE_INFO();
    if (Shown) {
        return;
    }
    Create(nullptr, plat::TTS_ALWAYSTIP | plat::TTS_NOPREFIX);
    ToolInfo = plat::TOOLINFO();
    ToolInfo.cbSize = 44;
    ToolInfo.uFlags = plat::TTF_TRACK;
    ToolInfo.hwnd = plat::NullHWND;
    ToolInfo.uId = 0;
    ToolInfo.text = text ? text : "";
    TextLength = ToolInfo.text.GetLength();
    const plat::Size Extent = GetTextExtent(ToolInfo.text.c_str());
    AddTool(ToolInfo);
    const plat::Point Cursor = GetCursorPosition();
    // The position is the tip's top left corner: a cursor at (500, 300) and text of 120 by 16 give
    // (380, 284).
    TrackPosition(Cursor.x - Extent.cx, Cursor.y - Extent.cy);
    TrackActivate(true, plat::NullHWND, 0);
    // Set last, because OnWindowPosChanging blocks size changes from here on, and the tip must
    // first take its size.
    Shown = true;
}

void VKTTipWnd::VKTSetTipText(const char* format, ...) {
    VKT_ROUTINE_INFO();
    std::va_list args;
    va_start(args, format);
    const plat::String Text = plat::FormatV(format, args);
    va_end(args);
    UpdateTipText(Text.c_str(), plat::NullHWND, 0);
}

void VKTTipWnd::VKTHideTip() {
    VKT_ROUTINE_INFO();
    DelTool(plat::NullHWND, 0);
    DestroyWindow();
    Shown = false;
}

void VKTTipWnd::OnWindowPosChanging(plat::WINDOWPOS* pWndPos) {
    VKT_ROUTINE_INFO();
    plat::ToolTipCtrl::OnWindowPosChanging(pWndPos);
    if (Shown) {
        pWndPos->flags |= plat::SWP_NOSIZE;
    }
}
