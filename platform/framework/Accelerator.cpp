/*
 * Maps key-down messages to command ids through tables registered by id, and sends the command
 * found to a frame. Alt is read from the message itself, while Shift and Ctrl come from state that
 * SetKeyModifiers stored earlier. That state therefore has to be set before a message is matched.
 */
#include "platform/framework/Accelerator.h"

#include "platform/framework/Frame.h"
#include "platform/messages/CommandIds.h"
#include "platform/messages/ModalBlocking.h"

#include <QWidget>

#include <map>

namespace plat {

namespace {

std::map<UINT, std::vector<ACCEL>>& Tables() {
    static std::map<UINT, std::vector<ACCEL>> tables;
    return tables;
}

struct Modifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
};
// One copy per thread: GetKeyState sees only what SetKeyModifiers stored on the same thread.
thread_local Modifiers modifiers;

} // namespace

namespace internal {
void SetKeyModifiers(bool shift, bool control, bool alt) {
    modifiers = Modifiers{shift, control, alt};
}
} // namespace internal

short GetKeyState(UINT vk) {
    const bool down = (vk == VK_SHIFT && modifiers.shift) || (vk == VK_CONTROL && modifiers.control) ||
                      (vk == VK_MENU && modifiers.alt);
    // The value is negative so that callers can test the sign, as MatchAccelerator does with `<
    // 0`.
    return down ? static_cast<short>(-128) : 0;
}

void RegisterAcceleratorTable(UINT id, std::vector<ACCEL> entries) {
    Tables()[id] = std::move(entries);
}

const std::vector<ACCEL>* LoadAccelerators(UINT id) {
    const auto it = Tables().find(id);
    // Points into the map, whose elements stay put when other ids are added; registering the same
    // id again changes the entries behind this pointer.
    return it == Tables().end() ? nullptr : &it->second;
}

UINT MatchAccelerator(const std::vector<ACCEL>& table, const MSG& msg) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) {
        return 0;
    }
    const bool alt = ((msg.lParam >> 16) & KF_ALTDOWN) != 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    for (const ACCEL& a : table) {
        if ((a.fVirt & FVIRTKEY) == 0 || a.key != msg.wParam) {
            continue;
        }
        // Each modifier must agree both ways: an entry with only FCONTROL matches Ctrl+key, but
        // not Ctrl+Shift+key.
        if (((a.fVirt & FALT) != 0) == alt && ((a.fVirt & FSHIFT) != 0) == shift &&
            ((a.fVirt & FCONTROL) != 0) == control) {
            return a.cmd;
        }
    }
    return 0;
}

bool TranslateAccelerator(FrameWnd* frame, const std::vector<ACCEL>* table, MSG* msg) {
    if (frame == nullptr || table == nullptr || msg == nullptr) {
        return false;
    }
    if (internal::IsBlockedByModalLoop(frame->GetWidget())) {
        return false; // a frame that a modal loop disables takes no accelerators
    }
    const UINT cmd = MatchAccelerator(*table, *msg);
    // Zero means no match, so an entry whose command is 0 can never be sent.
    if (cmd == 0) {
        return false;
    }
    // The key counts as used once an entry matched, whatever the frame does with the command.
    frame->OnCommand(cmd);
    return true;
}

} // namespace plat
