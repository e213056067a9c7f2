// The play thread's router: the document's broadcasts of play settings reach the play thread's
// settings through it. Made with the thread object, registered at the play's set-up and destroyed
// at the stop, all on the GUI thread, so its handlers run on the GUI thread.
#pragma once

#include "foundation/VKT_MessageRouter.h"
#include "platform/core/Types.h"

#include <atomic>

class VKTVeltrinoThread;

class VKTVeltrinoThread_MessageRouter : public VKT_MessageRouter {
public:
    explicit VKTVeltrinoThread_MessageRouter(VKTVeltrinoThread* pOwner);
    ~VKTVeltrinoThread_MessageRouter() override;

    // Registers for the document's fourteen setting broadcasts (pDoc identifies the document in the
    // registry) and, with no document, for the sysex master volume setting.
    void VKT_RegisterNow(void* pDoc);
    void VKT_SetHwndForVKT_Messages_Dialog(plat::HWND hwnd);
    // Posts VKT_MESSAGERECEIVED (1, 0) to the messages window when one is known.
    void VKT_MessageReceivedByAnotherThread();

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

    // The document messages the router registers for.
    static const plat::UINT kDocumentMessages[14];

private:
    VKTVeltrinoThread* pVKTVeltrinoThread;
    std::atomic<plat::HWND> VKT_HwndForVKT_Messages_Dialog{plat::NullHWND};
};
