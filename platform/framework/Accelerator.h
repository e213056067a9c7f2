// Keyboard messages as the layer hands them to the pre-dispatch hook, virtual-key codes, and
// accelerator tables: a key with its modifiers mapped to a command id.
#pragma once

#include "platform/core/Types.h"
#include "platform/messages/Messages.h"
#include "platform/messages/WindowMessages.h"

#include <vector>

namespace plat {

class FrameWnd;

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
// whose update handler disables it is not sent). Returns true when an entry matched; false, and
// nothing sent, while a modal loop disables the frame.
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
