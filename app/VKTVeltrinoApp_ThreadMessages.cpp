// The messages posted to the program's main thread, received by the application's hidden window.
#include "app/VKTThreadMessagesWindow.h"
#include "app/VKTVeltrinoApp.h"
#include "foundation/VKTRoutineInfo.h"

#include <memory>

plat::HWND VKTVeltrinoApp::VKTGetThreadMessagesHWND() const {
    VKT_ROUTINE_INFO();
    return VKTThreadMessages != nullptr ? VKTThreadMessages->GetSafeHwnd() : plat::NullHWND;
}

void VKTVeltrinoApp::OnVKT_FILTERMIDIEVENTS(plat::WPARAM wParam, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    // Owned from here on, so that it is freed however the copy ends.
    const std::unique_ptr<VKT_AllowedMidiEvents> pAllowedMidiEvents(
        reinterpret_cast<VKT_AllowedMidiEvents*>(wParam));
    if (pAllowedMidiEvents != nullptr) {
        vVKT_AllowedMidiEvents = *pAllowedMidiEvents;
    }
}
