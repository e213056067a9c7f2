/*
 * Turns window messages into calls on the document. The switch takes playing, position and mix
 * queries itself; any other message is offered to VKT_OnSettingsRequest and, if refused there, to
 * the base class. Noting the receipt before the call matches the count of sent messages kept by
 * the document's VKT_PostMessage and VKT_SendMessage. The parameters carry flags, numbers or
 * addresses, so each row has to undo exactly the packing its sender used.
 */
#include "document/VKTVeltrinoDoc_MessageRouter.h"

#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "playback/TimerCallback.h"

VKTVeltrinoDoc_MessageRouter::VKTVeltrinoDoc_MessageRouter(VKTVeltrinoDoc* pDoc) : pVKTVeltrinoDoc(pDoc) {
    VKT_ROUTINE_INFO();
    // WindowProc uses the pointer without a test, so it must be valid from here on. The router
    // does not own the document and its destructor releases nothing.
    vktcheck(pDoc != nullptr);
}

VKTVeltrinoDoc_MessageRouter::~VKTVeltrinoDoc_MessageRouter() {
    VKT_ROUTINE_INFO();
}

plat::LRESULT VKTVeltrinoDoc_MessageRouter::WindowProc(plat::UINT message, plat::WPARAM wParam,
                                                       plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoDoc* const d = pVKTVeltrinoDoc;
    switch (message) {
    case VKT_PLAY_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_Play_Up();
        return 0;
    case VKT_STOPPLAYING_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_StopPlaying_Up(wParam != 0);
        return 0;
    case VKT_ENDOFPIECE_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_EndOfPiece_Up();
        return 0;
    case VKT_TIMERCALLBACK_ONETICK_UP:
        d->VKT_NoteMessageReceived(message);
        // The parameter is an address and not a copy, so the record must still exist when a posted
        // tick is handled.
        d->VKT_TimerCallback_OneTick_Up(reinterpret_cast<const VKT_OneTickInfo*>(wParam));
        return 0;
    case VKT_SKIPBYNTICKS_UP:
        d->VKT_NoteMessageReceived(message);
        // The step through 32 unsigned bits restores the sign. VKT_Button_SkipByNTicks sends -480
        // as 0xFFFFFE20, and cutting the parameter to 32 bits gives -480 again.
        d->VKT_SkipByNTicks_Up(static_cast<std::int32_t>(static_cast<std::uint32_t>(wParam)));
        return 0;
    case VKT_SETPLAYPOSITION_UP:
        d->VKT_NoteMessageReceived(message);
        // Passed on unconverted, because the document unpacks them: the top two of 32 bits in
        // wParam are the source, the lower 30 the value, and lParam is a stamp by which late
        // positions are dropped.
        d->VKT_SetPlayPosition_Up(wParam, lParam);
        return 0;
    case VKT_BEINGPLAYEDAT_USPERQN_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_BeingPlayedAt_UsPerQn_Up(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    case VKT_MASTERVOLUMESETTING_GETNOW_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_MasterVolumeSetting_GetNow_Up(reinterpret_cast<int*>(wParam));
        return 0;
    case VKT_CHANNELSCONTROLLER_GETNOW_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_ChannelsController_GetNow_Up(reinterpret_cast<VKT_ChannelsController*>(wParam));
        return 0;
    case VKT_DOCTRACKVOLUMESETTING_GETNOW_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_DocTrackVolumeSetting_GetNow_Up(static_cast<int>(wParam), reinterpret_cast<int*>(lParam));
        return 0;
    case VKT_DOCTRACKMUTESOLOSETTINGS_GETNOW_UP:
        d->VKT_NoteMessageReceived(message);
        d->VKT_DocTrackMuteSoloSettings_GetNow_Up(static_cast<int>(wParam),
                                                  reinterpret_cast<plat::DWORD*>(lParam));
        return 0;
    default: {
        // The settings and the mix.
        plat::LRESULT result = 0;
        // The answer must come from result and not be a fixed 0, since one of the settings rows
        // returns 1 for success.
        if (VKT_OnSettingsRequest(message, wParam, lParam, &result)) {
            return result;
        }
        return VKT_MessageRouter::WindowProc(message, wParam, lParam);
    }
    }
}
