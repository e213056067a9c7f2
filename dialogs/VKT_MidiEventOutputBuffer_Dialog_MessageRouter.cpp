/*
 * Carries the document's tick report to the output buffer monitor. Construction stores the owner,
 * the router's own window handle and the document, then signs up for the tick message. From then
 * on WindowProc picks that message out and leaves other messages to the base class. The handler
 * notes the receipt, may drop the report in favour of one already waiting, and otherwise hands the
 * record behind wParam to the dialog.
 */
#include "dialogs/VKT_MidiEventOutputBuffer_Dialog_MessageRouter.h"

#include "app/VKTVeltrinoApp.h"
#include "dialogs/VKT_MidiEventOutputBuffer_Dialog.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/messages/Messages.h"

namespace {
// The debug flag under which waiting tick reports are coalesced.
constexpr int kCoalesceTicksFlag = 3;
} // namespace

VKT_MidiEventOutputBuffer_Dialog_MessageRouter::VKT_MidiEventOutputBuffer_Dialog_MessageRouter(
    VKT_MidiEventOutputBuffer_Dialog* pOwner, VKTVeltrinoDoc* pDoc)
    : pVKT_MidiEventOutputBuffer_Dialog(pOwner), VKT_Hwnd(GetSafeHwnd()), pVKTVeltrinoDoc(pDoc) {
    VKT_ROUTINE_INFO();
    vktcheck(pOwner != nullptr);
    vktcheck(pDoc != nullptr);
    // Comes after the pointers are checked and the handle is stored, since the tick handler uses
    // all three.
    pDoc->VKT_RegisterForMessage(VKT_TIMERCALLBACK_ONETICK_DN, this);
}

VKT_MidiEventOutputBuffer_Dialog_MessageRouter::~VKT_MidiEventOutputBuffer_Dialog_MessageRouter() {
    VKT_ROUTINE_INFO();
}

plat::LRESULT VKT_MidiEventOutputBuffer_Dialog_MessageRouter::WindowProc(plat::UINT message,
                                                                         plat::WPARAM wParam,
                                                                         plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    if (message == VKT_TIMERCALLBACK_ONETICK_DN) {
        return OnVKT_TIMERCALLBACK_ONETICK_DN(wParam, lParam);
    }
    return VKT_MessageRouter::WindowProc(message, wParam, lParam);
}

plat::LRESULT
VKT_MidiEventOutputBuffer_Dialog_MessageRouter::OnVKT_TIMERCALLBACK_ONETICK_DN(plat::WPARAM wParam,
                                                                               plat::LPARAM) {
    VKT_ROUTINE_INFO();
    // Noted before the skip below, so a coalesced report still counts as received.
    pVKTVeltrinoDoc->VKT_NoteMessageReceived(VKT_TIMERCALLBACK_ONETICK_DN);
    const VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
    if (app != nullptr && app->VKTGetDebugFlag(kCoalesceTicksFlag) &&
        plat::IsMessageWaiting(VKT_Hwnd, VKT_TIMERCALLBACK_ONETICK_DN)) {
        return 0;
    }
    const auto* pOneTickInfo = reinterpret_cast<const VKT_OneTickInfo*>(wParam);
    // The record is passed on by reference, so it must not be null here.
    vktcheck(pOneTickInfo != nullptr);
    pVKT_MidiEventOutputBuffer_Dialog->VKT_ShowOneTickInfo(*pOneTickInfo);
    return 0;
}
