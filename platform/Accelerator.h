// Keyboard messages as the layer hands them to the pre-dispatch hook, virtual-key codes, and
// accelerator tables: a key with its modifiers mapped to a command id.
#pragma once

#include "platform/Messages.h"
#include "platform/Types.h"

#include <vector>

namespace plat {

class FrameWnd;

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

// Accelerator entry flags.
inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;

struct ACCEL {
    BYTE fVirt = FVIRTKEY;
    UINT key = 0;
    UINT cmd = 0;
};

// Accelerator tables by resource id: resources/ registers them at start-up, tests directly.
void RegisterAcceleratorTable(UINT id, std::vector<ACCEL> entries);
// The table (null when none is registered under the id). Tables live until the process ends.
const std::vector<ACCEL>* LoadAccelerators(UINT id);

// The command of the first entry matching a key-down message (exact modifiers), 0 when none.
UINT MatchAccelerator(const std::vector<ACCEL>& table, const MSG& msg);
// The matching command, if any, is sent to the frame as a menu command would be (a command
// whose update handler disables it is not sent). Returns true when an entry matched.
bool TranslateAccelerator(FrameWnd* frame, const std::vector<ACCEL>* table, MSG* msg);

} // namespace plat

namespace plat {
// The state of Shift, Ctrl or Alt (VK_SHIFT, VK_CONTROL, VK_MENU) when the message being handled
// was made: negative while the key was down, else 0.
short GetKeyState(UINT vk);
namespace internal {
void SetKeyModifiers(bool shift, bool control, bool alt);
}
} // namespace plat
