// The standard window messages, notification codes and message records the program's windows use,
// with the Windows numbers (beside those of the message queue and the commands, whose headers this one
// includes), the show commands, scroll codes, key flags and virtual-key codes. Records passed by address
// (WM_NOTIFY, WM_GETMINMAXINFO, WM_SIZING, WM_WINDOWPOSCHANGING) live only for the synchronous call that
// carries them.
#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Types.h"
#include "platform/messages/CommandIds.h"
#include "platform/messages/Messages.h"

namespace plat {

class Wnd;

inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_KILLFOCUS = 0x0008;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
// A window that paints itself erases its background first: wParam is the address of its PaintDC.
inline constexpr UINT WM_ERASEBKGND = 0x0014;
inline constexpr UINT WM_GETMINMAXINFO = 0x0024;
inline constexpr UINT WM_DRAWITEM = 0x002B;
inline constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
// A block of bytes from another instance of the program: lParam is the address of a
// COPYDATASTRUCT that lives until the handler returns.
inline constexpr UINT WM_COPYDATA = 0x004A;
inline constexpr UINT WM_NOTIFY = 0x004E;
inline constexpr UINT WM_NCHITTEST = 0x0084;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_HSCROLL = 0x0114;
inline constexpr UINT WM_VSCROLL = 0x0115;
inline constexpr UINT WM_CTLCOLORBTN = 0x0135;
inline constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
// Mouse messages: wParam the MK_ flags of the buttons held, lParam the point in the window's client
// coordinates, x in the low and y in the high 16 bits, each signed (a captured mouse may be outside).
inline constexpr UINT WM_MOUSEMOVE = 0x0200;
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_RBUTTONDOWN = 0x0204;
inline constexpr UINT WM_SIZING = 0x0214;

// Mouse key states of the mouse messages and handlers.
inline constexpr UINT MK_LBUTTON = 0x0001;
inline constexpr UINT MK_RBUTTON = 0x0002;
inline constexpr UINT MK_SHIFT = 0x0004;
inline constexpr UINT MK_CONTROL = 0x0008;

inline constexpr UINT SC_CLOSE = 0xF060;

// Show commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_MAXIMIZE = 3;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_RESTORE = 9;

// Scroll bars, scroll codes and scroll information.
inline constexpr int SB_HORZ = 0;
inline constexpr int SB_VERT = 1;

inline constexpr UINT SB_LINEUP = 0;
inline constexpr UINT SB_LINELEFT = 0;
inline constexpr UINT SB_LINEDOWN = 1;
inline constexpr UINT SB_LINERIGHT = 1;
inline constexpr UINT SB_PAGEUP = 2;
inline constexpr UINT SB_PAGELEFT = 2;
inline constexpr UINT SB_PAGEDOWN = 3;
inline constexpr UINT SB_PAGERIGHT = 3;
inline constexpr UINT SB_THUMBPOSITION = 4;
inline constexpr UINT SB_THUMBTRACK = 5;
inline constexpr UINT SB_TOP = 6;
inline constexpr UINT SB_LEFT = 6;
inline constexpr UINT SB_BOTTOM = 7;
inline constexpr UINT SB_RIGHT = 7;
inline constexpr UINT SB_ENDSCROLL = 8;

inline constexpr UINT SIF_RANGE = 0x01;
inline constexpr UINT SIF_PAGE = 0x02;
inline constexpr UINT SIF_POS = 0x04;
inline constexpr UINT SIF_DISABLENOSCROLL = 0x08;
inline constexpr UINT SIF_TRACKPOS = 0x10;
inline constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

struct SCROLLINFO {
    UINT fMask = SIF_ALL;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};

struct COPYDATASTRUCT {
    std::uintptr_t dwData = 0;
    DWORD cbData = 0;
    const void* lpData = nullptr;
};

// Key flags of the key handlers (the high word of a key message's lParam).
inline constexpr UINT KF_REPEAT = 0x4000; // the key was already down
inline constexpr UINT KF_ALTDOWN = 0x2000;

// Key messages reach the pre-dispatch hook as MSG (platform/Messages.h): message WM_KEYDOWN or
// WM_SYSKEYDOWN (Alt held), wParam the virtual-key code, lParam the repeat count in bits 0-15,
// KF_ALTDOWN << 16 while Alt is held and KF_REPEAT << 16 for an auto-repeat; hwnd is NullHWND.

// Virtual-key codes the program's tables and views use. Letters and digits are their ASCII
// upper-case codes ('A' = 0x41, '0' = 0x30).
inline constexpr UINT VK_BACK = 0x08;
inline constexpr UINT VK_TAB = 0x09;
inline constexpr UINT VK_RETURN = 0x0D;
inline constexpr UINT VK_SHIFT = 0x10;
inline constexpr UINT VK_CONTROL = 0x11;
inline constexpr UINT VK_MENU = 0x12;
inline constexpr UINT VK_ESCAPE = 0x1B;
inline constexpr UINT VK_SPACE = 0x20;
inline constexpr UINT VK_PRIOR = 0x21;
inline constexpr UINT VK_NEXT = 0x22;
inline constexpr UINT VK_END = 0x23;
inline constexpr UINT VK_HOME = 0x24;
inline constexpr UINT VK_LEFT = 0x25;
inline constexpr UINT VK_UP = 0x26;
inline constexpr UINT VK_RIGHT = 0x27;
inline constexpr UINT VK_DOWN = 0x28;
inline constexpr UINT VK_INSERT = 0x2D;
inline constexpr UINT VK_DELETE = 0x2E;
inline constexpr UINT VK_F1 = 0x70;
inline constexpr UINT VK_F6 = 0x75;
inline constexpr UINT VK_F10 = 0x79;
inline constexpr UINT VK_F12 = 0x7B;
// The punctuation keys of a US keyboard, named by their unshifted and shifted characters.
inline constexpr UINT VK_OEM_1 = 0xBA;      // ; :
inline constexpr UINT VK_OEM_PLUS = 0xBB;   // = +
inline constexpr UINT VK_OEM_COMMA = 0xBC;  // , <
inline constexpr UINT VK_OEM_MINUS = 0xBD;  // - _
inline constexpr UINT VK_OEM_PERIOD = 0xBE; // . >
inline constexpr UINT VK_OEM_2 = 0xBF;      // / ?
inline constexpr UINT VK_OEM_3 = 0xC0;      // ` ~
inline constexpr UINT VK_OEM_4 = 0xDB;      // [ {
inline constexpr UINT VK_OEM_5 = 0xDC;      // \ |
inline constexpr UINT VK_OEM_6 = 0xDD;      // ] }
inline constexpr UINT VK_OEM_7 = 0xDE;      // ' "

// Packing of WM_COMMAND's wParam and of scroll messages: low word, high word.
constexpr WPARAM MAKEWPARAM(unsigned low, unsigned high) {
    return static_cast<WPARAM>((low & 0xFFFFu) | ((high & 0xFFFFu) << 16));
}
constexpr unsigned LOWORD(std::uintptr_t v) {
    return static_cast<unsigned>(v & 0xFFFFu);
}
constexpr unsigned HIWORD(std::uintptr_t v) {
    return static_cast<unsigned>((v >> 16) & 0xFFFFu);
}

// WM_COMMAND notification codes (high word of wParam; the low word is the control id, lParam the
// control's handle).
inline constexpr UINT BN_CLICKED = 0;
inline constexpr UINT BN_DOUBLECLICKED = 5;
inline constexpr UINT BN_SETFOCUS = 6;
inline constexpr UINT BN_KILLFOCUS = 7;
inline constexpr UINT EN_SETFOCUS = 0x0100;
inline constexpr UINT EN_KILLFOCUS = 0x0200;
inline constexpr UINT EN_CHANGE = 0x0300;
inline constexpr UINT EN_UPDATE = 0x0400;
inline constexpr UINT CBN_SELCHANGE = 1;
inline constexpr UINT CBN_DBLCLK = 2;
inline constexpr UINT CBN_SETFOCUS = 3;
inline constexpr UINT CBN_KILLFOCUS = 4;
inline constexpr UINT CBN_EDITCHANGE = 5;
inline constexpr UINT CBN_DROPDOWN = 7;
inline constexpr UINT LBN_SELCHANGE = 1;
inline constexpr UINT LBN_DBLCLK = 2;
inline constexpr UINT STN_CLICKED = 0;

// WM_NOTIFY codes (negative numbers stored in a UINT, as on Windows).
inline constexpr UINT NM_CLICK = static_cast<UINT>(-2);
inline constexpr UINT NM_RCLICK = static_cast<UINT>(-5);
inline constexpr UINT NM_CUSTOMDRAW = static_cast<UINT>(-12);
inline constexpr UINT UDN_DELTAPOS = static_cast<UINT>(-722);
inline constexpr UINT TTN_NEEDTEXT = static_cast<UINT>(-520);

struct NMHDR {
    HWND hwndFrom = NullHWND;
    UINT idFrom = 0;
    UINT code = 0;
};

// UDN_DELTAPOS: sent before the position changes; a nonzero result keeps the position.
struct NMUPDOWN {
    NMHDR hdr;
    int iPos = 0;   // the position before the change
    int iDelta = 0; // the proposed change
};

inline constexpr UINT TTF_IDISHWND = 0x0001;
inline constexpr UINT TTF_TRACK = 0x0020;

// TTN_NEEDTEXT: the receiver writes the tip's text into szText (or points lpszText at its own).
struct TOOLTIPTEXT {
    NMHDR hdr; // idFrom: the tool's id, or its window handle when uFlags has TTF_IDISHWND
    const char* lpszText = nullptr;
    char szText[80] = {};
    UINT uFlags = 0;
};

// Scroll codes of WM_HSCROLL and WM_VSCROLL (low word of wParam; the high word is the thumb
// position for the thumb codes; lParam the scroll bar or trackbar control's handle, 0 for the
// window's own bar). Trackbars send the TB_ names, which have the same numbers.
inline constexpr UINT TB_LINEUP = 0;
inline constexpr UINT TB_LINEDOWN = 1;
inline constexpr UINT TB_PAGEUP = 2;
inline constexpr UINT TB_PAGEDOWN = 3;
inline constexpr UINT TB_THUMBPOSITION = 4;
inline constexpr UINT TB_THUMBTRACK = 5;
inline constexpr UINT TB_TOP = 6;
inline constexpr UINT TB_BOTTOM = 7;
inline constexpr UINT TB_ENDTRACK = 8;

// WM_SIZE types.
inline constexpr UINT SIZE_RESTORED = 0;
inline constexpr UINT SIZE_MINIMIZED = 1;
inline constexpr UINT SIZE_MAXIMIZED = 2;

// WM_GETMINMAXINFO: tracking sizes are whole-window sizes (see platform/README.md, "window size").
struct MINMAXINFO {
    Point ptReserved;
    Point ptMaxSize;
    Point ptMaxPosition;
    Point ptMinTrackSize;
    Point ptMaxTrackSize;
};

// WM_SIZING: the edge being dragged.
inline constexpr UINT WMSZ_LEFT = 1;
inline constexpr UINT WMSZ_RIGHT = 2;
inline constexpr UINT WMSZ_TOP = 3;
inline constexpr UINT WMSZ_TOPLEFT = 4;
inline constexpr UINT WMSZ_TOPRIGHT = 5;
inline constexpr UINT WMSZ_BOTTOM = 6;
inline constexpr UINT WMSZ_BOTTOMLEFT = 7;
inline constexpr UINT WMSZ_BOTTOMRIGHT = 8;

// WM_NCHITTEST results.
inline constexpr UINT HTNOWHERE = 0;
inline constexpr UINT HTCLIENT = 1;
inline constexpr UINT HTCAPTION = 2;
inline constexpr UINT HTLEFT = 10;
inline constexpr UINT HTRIGHT = 11;
inline constexpr UINT HTTOP = 12;
inline constexpr UINT HTTOPLEFT = 13;
inline constexpr UINT HTTOPRIGHT = 14;
inline constexpr UINT HTBOTTOM = 15;
inline constexpr UINT HTBOTTOMLEFT = 16;
inline constexpr UINT HTBOTTOMRIGHT = 17;
inline constexpr UINT HTTRANSPARENT = static_cast<UINT>(-1);

// SetWindowPos flags.
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOREDRAW = 0x0008;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
inline constexpr UINT SWP_SHOWWINDOW = 0x0040;
inline constexpr UINT SWP_HIDEWINDOW = 0x0080;

// WM_WINDOWPOSCHANGING: the receiver may add SWP_NOSIZE or SWP_NOMOVE, or change the values.
struct WINDOWPOS {
    HWND hwnd = NullHWND;
    const Wnd* insertAfter = nullptr;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
};

// WM_DRAWITEM: an owner-drawn control (BS_OWNERDRAW) asks to be drawn. Sent to the control's
// parent, whose default handler gives it back to the control (Button::DrawItem). The DC draws on
// the control's window for the duration of the call.
class DC;
inline constexpr UINT ODT_BUTTON = 4;
inline constexpr UINT ODA_DRAWENTIRE = 0x1;
inline constexpr UINT ODA_SELECT = 0x2;
inline constexpr UINT ODA_FOCUS = 0x4;
inline constexpr UINT ODS_SELECTED = 0x1;
inline constexpr UINT ODS_DISABLED = 0x4;
inline constexpr UINT ODS_FOCUS = 0x10;

struct DRAWITEMSTRUCT {
    UINT CtlType = 0;
    UINT CtlID = 0;
    UINT itemID = 0;
    UINT itemAction = 0;
    UINT itemState = 0;
    HWND hwndItem = NullHWND;
    DC* pDC = nullptr;
    Rect rcItem;
};

// ShowWindow commands beside the frames' own.
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOWNA = 8;

} // namespace plat
