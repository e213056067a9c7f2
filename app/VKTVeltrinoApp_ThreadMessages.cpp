// The messages posted to the program's main thread, received by the application's hidden window.
#include "app/VKTThreadMessagesWindow.h"
#include "app/VKTVeltrinoApp.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/messages/Messages.h"

#include <algorithm>
#include <memory>

// Gives the null handle while there is no messages window, so a caller gets a handle value in
// either case and needs no check of the window object.
plat::HWND VKTVeltrinoApp::VKTGetThreadMessagesHWND() const {
    VKT_ROUTINE_INFO();
    return VKTThreadMessages != nullptr ? VKTThreadMessages->GetSafeHwnd() : plat::NullHWND;
}

void VKTVeltrinoApp::OnVKT_FILTERMIDIEVENTS(plat::WPARAM wParam, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    // Owned from here on, so that it is freed however the copy ends.
    auto* const pPosted = reinterpret_cast<VKT_AllowedMidiEvents*>(wParam);
    // The search only compares addresses; the posted record is not read until its owner is settled
    // below.
    const auto queued = std::find_if(VKTQueuedAllowedMidiEvents.begin(), VKTQueuedAllowedMidiEvents.end(),
                                     [pPosted](const auto& p) { return p.get() == pPosted; });
    std::unique_ptr<VKT_AllowedMidiEvents> pAllowedMidiEvents;
    if (queued != VKTQueuedAllowedMidiEvents.end()) {
        // The record is moved out before the erase, so that the erase destroys an empty pointer
        // and not the record about to be copied.
        pAllowedMidiEvents = std::move(*queued);
        VKTQueuedAllowedMidiEvents.erase(queued);
    } else {
        // An address that is not in the queue is taken over all the same and deleted at the end,
        // so its sender must have made it with new and given it up.
        pAllowedMidiEvents.reset(pPosted);
    }
    if (pAllowedMidiEvents != nullptr) {
        vVKT_AllowedMidiEvents = *pAllowedMidiEvents;
    }
}

bool VKTVeltrinoApp::VKTPostAllowedMidiEvents(std::unique_ptr<VKT_AllowedMidiEvents> pRecord) {
    VKT_ROUTINE_INFO();
    // The message carries only the bare address. When the post fails, pRecord still owns the
    // record and frees it on return; the queue takes it only after a post that succeeded.
    if (pRecord == nullptr || !plat::PostMessage(VKTGetThreadMessagesHWND(), VKT_FILTERMIDIEVENTS,
                                                 reinterpret_cast<plat::WPARAM>(pRecord.get()), 0)) {
        return false;
    }
    VKTQueuedAllowedMidiEvents.push_back(std::move(pRecord));
    return true;
}
