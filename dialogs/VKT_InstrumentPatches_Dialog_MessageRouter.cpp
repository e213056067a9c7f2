/*
 * Receives the report of a program change, unpacks channel and program from its parameters and
 * hands them to the window. Other messages go on to the base's WindowProc.
 */
#include "dialogs/VKT_InstrumentPatches_Dialog_MessageRouter.h"

#include "dialogs/VKT_InstrumentPatches_Dialog.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"

VKT_InstrumentPatches_Dialog_MessageRouter::VKT_InstrumentPatches_Dialog_MessageRouter(
    VKT_InstrumentPatches_Dialog* pOwner)
    : pVKT_InstrumentPatches_Dialog(pOwner) {
    VKT_ROUTINE_INFO();
    // The handler uses the owner without testing it, so a null one has to be caught here.
    vktcheck(pOwner != nullptr);
    VKT_RegisterForMessage(VKT_PROGRAMCHANGETOMIDIOUT_DN, nullptr);
}

VKT_InstrumentPatches_Dialog_MessageRouter::~VKT_InstrumentPatches_Dialog_MessageRouter() {
    VKT_ROUTINE_INFO();
}

plat::LRESULT VKT_InstrumentPatches_Dialog_MessageRouter::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                                     plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    if (message == VKT_PROGRAMCHANGETOMIDIOUT_DN) {
        return OnVKT_PROGRAMCHANGETOMIDIOUT_DN(wParam, lParam);
    }
    return VKT_MessageRouter::WindowProc(message, wParam, lParam);
}

plat::LRESULT
VKT_InstrumentPatches_Dialog_MessageRouter::OnVKT_PROGRAMCHANGETOMIDIOUT_DN(plat::WPARAM wParam,
                                                                            plat::LPARAM lParam) {
    // For an lParam of 0xA9C3 the low four bits give channel 3, and the second byte, 0xA9, cut to
    // seven bits gives program 0x29, which is 41. A wParam of 0 means the change did not go out,
    // and the window then ignores it.
    VKT_ROUTINE_INFO();
    // The program byte is the file's as played: a damaged file's byte of 0x80 or more keeps its
    // low seven bits, as the play thread's own record does.
    pVKT_InstrumentPatches_Dialog->VKT_ProgramChangetoMidiOut_Dn(wParam != 0, static_cast<int>(lParam & 0x0F),
                                                                 static_cast<int>((lParam >> 8) & 0x7F));
    return 0;
}
