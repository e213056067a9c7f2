// Tool tips: a topmost borderless window showing one tool's text. In tracking mode (TTF_TRACK) the
// tip shows at the tracking position while tracking is active. A text change resizes the tip
// through SetWindowPos, so a subclass that adds SWP_NOSIZE in OnWindowPosChanging keeps its size.
// GUI thread only.
#pragma once

#include "platform/windows/Wnd.h"

namespace plat {

struct TOOLINFO {
    UINT cbSize = 44;
    UINT uFlags = 0;
    HWND hwnd = NullHWND;
    UINT uId = 0;
    Rect rect;
    String text;
};

class ToolTipCtrl : public Wnd {
public:
    // Creates the tip window (hidden) with TTS_ style bits; owner may be null.
    bool Create(Wnd* owner, DWORD style);
    bool AddTool(const TOOLINFO& info);
    void DelTool(HWND hwnd, UINT id);
    void UpdateTipText(const char* text, HWND hwnd, UINT id);
    String GetToolText(HWND hwnd, UINT id) const;
    void TrackPosition(int screenX, int screenY);
    void TrackActivate(bool activate, HWND hwnd, UINT id);
    // The mouse cursor's position, in screen coordinates.
    static Point GetCursorPosition();
    // The extent of a text in the tip's font, in pixels.
    Size GetTextExtent(const char* text) const;
};

} // namespace plat
