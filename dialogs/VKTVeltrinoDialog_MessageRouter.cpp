/*
 * Turns the document's registered messages into direct calls on the play dialog. The constructor
 * signs up for four message numbers, WindowProc sorts each arriving message to its own handler,
 * and the handler first notes the receipt with the document, then unpacks the parameters and calls
 * the dialog. Other messages fall through to the base router. The dialog and document pointers are
 * kept and used without further checks, so both must outlive the message traffic.
 */
#include "dialogs/VKTVeltrinoDialog_MessageRouter.h"

#include "dialogs/VKTVeltrinoDialog.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"

#include <cstdint>

namespace {
// Takes the low 32 bits of the parameter and reads them as signed, so a negative number survives
// the trip through an unsigned, possibly wider, WPARAM: 0xFFFFFFFF comes out as -1.
int VKTUnpackInt(plat::WPARAM value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}
} // namespace

VKTVeltrinoDialog_MessageRouter::VKTVeltrinoDialog_MessageRouter(VKTVeltrinoDialog* pOwner,
                                                                 VKTVeltrinoDoc* pDoc)
    : pVKTVeltrinoDialog(pOwner), VKT_Hwnd(GetSafeHwnd()), pVKTVeltrinoDoc(pDoc) {
    VKT_ROUTINE_INFO();
    vktcheck(pOwner != nullptr);
    vktcheck(pDoc != nullptr);
    // A number listed here needs its own case in WindowProc; without one the message would reach
    // only the base router.
    for (plat::UINT message : {VKT_BEINGPLAYEDAT_USPERQN_DN, VKT_RELATIVETEMPOSETTING_DN,
                               VKT_STARTINGTOPLAY_DN, VKT_STOPPINGPLAYING_DN}) {
        pDoc->VKT_RegisterForMessage(message, this);
    }
}

VKTVeltrinoDialog_MessageRouter::~VKTVeltrinoDialog_MessageRouter() {
    VKT_ROUTINE_INFO();
}

plat::LRESULT VKTVeltrinoDialog_MessageRouter::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                          plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    switch (message) {
    case VKT_BEINGPLAYEDAT_USPERQN_DN:
        return OnVKT_BEINGPLAYEDAT_USPERQN_DN(wParam, lParam);
    case VKT_RELATIVETEMPOSETTING_DN:
        return OnVKT_RELATIVETEMPOSETTING_DN(wParam, lParam);
    case VKT_STARTINGTOPLAY_DN:
        return OnVKT_STARTINGTOPLAY_DN(wParam, lParam);
    case VKT_STOPPINGPLAYING_DN:
        return OnVKT_STOPPINGPLAYING_DN(wParam, lParam);
    default:
        return VKT_MessageRouter::WindowProc(message, wParam, lParam);
    }
}

plat::LRESULT VKTVeltrinoDialog_MessageRouter::OnVKT_BEINGPLAYEDAT_USPERQN_DN(plat::WPARAM wParam,
                                                                              plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    pVKTVeltrinoDoc->VKT_NoteMessageReceived(VKT_BEINGPLAYEDAT_USPERQN_DN);
    const int BeingPlayedAt_UsPerQn = VKTUnpackInt(wParam);
    // The cast lets the second tempo, carried in lParam, go through the same unpacking as the
    // first.
    const int File_UsPerQn = VKTUnpackInt(static_cast<plat::WPARAM>(lParam));
    vktcheck(BeingPlayedAt_UsPerQn != 0);
    vktcheck(File_UsPerQn != 0);
    pVKTVeltrinoDialog->VKT_BeingPlayedAt_UsPerQn_Dn(BeingPlayedAt_UsPerQn, File_UsPerQn);
    return 0;
}

plat::LRESULT VKTVeltrinoDialog_MessageRouter::OnVKT_RELATIVETEMPOSETTING_DN(plat::WPARAM wParam,
                                                                             plat::LPARAM) {
    VKT_ROUTINE_INFO();
    pVKTVeltrinoDoc->VKT_NoteMessageReceived(VKT_RELATIVETEMPOSETTING_DN);
    pVKTVeltrinoDialog->VKT_RelativeTempoSetting_Dn(VKTUnpackInt(wParam));
    return 0;
}

plat::LRESULT VKTVeltrinoDialog_MessageRouter::OnVKT_STARTINGTOPLAY_DN(plat::WPARAM, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    pVKTVeltrinoDoc->VKT_NoteMessageReceived(VKT_STARTINGTOPLAY_DN);
    pVKTVeltrinoDialog->VKT_StartingToPlay_Dn();
    return 0;
}

plat::LRESULT VKTVeltrinoDialog_MessageRouter::OnVKT_STOPPINGPLAYING_DN(plat::WPARAM wParam, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    pVKTVeltrinoDoc->VKT_NoteMessageReceived(VKT_STOPPINGPLAYING_DN);
    // wParam is a flag here: any nonzero value becomes true, not just 1.
    pVKTVeltrinoDialog->VKT_StoppingPlaying_Dn(wParam != 0);
    return 0;
}
