/*
 * Passes two reports on to the keyboard window: a note sent out changes one key, and a start of
 * playing clears them all. WindowProc picks the handler by message number and leaves the rest to
 * the base.
 */
#include "dialogs/VKT_Keyboard_Dialog_MessageRouter.h"

#include "dialogs/VKT_Keyboard_Dialog.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"

namespace {
// Compared with the high four bits of the status alone, so it matches a note off on any channel,
// 0x80 to 0x8F.
constexpr plat::LPARAM kNoteOffStatus = 0x80;
}

VKT_Keyboard_Dialog_MessageRouter::VKT_Keyboard_Dialog_MessageRouter(VKT_Keyboard_Dialog* pOwner)
    : pVKT_Keyboard_Dialog(pOwner) {
    VKT_ROUTINE_INFO();
    vktcheck(pOwner != nullptr);
    VKT_RegisterForMessage(VKT_NOTEVOLUME_SENTOUT_DN, nullptr);
    VKT_RegisterForMessage(VKT_STARTINGTOPLAY_DN, nullptr);
}

VKT_Keyboard_Dialog_MessageRouter::~VKT_Keyboard_Dialog_MessageRouter() {
    VKT_ROUTINE_INFO();
    // Done while this class's WindowProc is still in force; after this body, virtual calls reach
    // the base's.
    VKT_Deregister();
}

plat::LRESULT VKT_Keyboard_Dialog_MessageRouter::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                            plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    if (message == VKT_NOTEVOLUME_SENTOUT_DN) {
        return OnVKT_NOTEVOLUME_SENTOUT_DN(wParam, lParam);
    }
    if (message == VKT_STARTINGTOPLAY_DN) {
        return OnVKT_STARTINGTOPLAY_DN(wParam, lParam);
    }
    return VKT_MessageRouter::WindowProc(message, wParam, lParam);
}

plat::LRESULT VKT_Keyboard_Dialog_MessageRouter::OnVKT_NOTEVOLUME_SENTOUT_DN(plat::WPARAM,
                                                                             plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    // For an lParam of 0x643C90 the key is 0x3C, 60, and the velocity 0x64, 100. For 0x403C83 the
    // status is a note off, so its velocity of 0x40 is dropped and 0 is passed on.
    const int KeyN = static_cast<int>((lParam >> 8) & 0xFF);
    const int Velocity = static_cast<int>((lParam >> 16) & 0xFF);
    // A note on with velocity 0 is a note off too.
    const bool NoteOff = (lParam & 0xF0) == kNoteOffStatus;
    pVKT_Keyboard_Dialog->VKT_GetKeyboard()->VKT_NoteOnOff(KeyN, NoteOff ? 0 : Velocity);
    return 0;
}

plat::LRESULT VKT_Keyboard_Dialog_MessageRouter::OnVKT_STARTINGTOPLAY_DN(plat::WPARAM, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    pVKT_Keyboard_Dialog->VKT_StartingToPlay_Dn();
    return 0;
}
