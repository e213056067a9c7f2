// Message routers: hidden windows, one per listening object, that receive posted messages on the
// GUI thread on that object's behalf.
//
// A router registers for pairs (message number, data pointer); the data pointer is the document a
// message concerns, or null for messages about the whole application, compared by identity only.
// A sender posts to every router registered for a pair, in registration order, or sends to the
// first one. Subclasses (named after their owner with `_MessageRouter`) handle the messages in
// WindowProc; they receive wParam and lParam unchanged.
//
// Threads: routers are constructed, registered, deregistered and destroyed on the GUI thread, and
// their messages are handled there. VKT_PostToRegistered may be called on the GUI thread and on a
// play thread (which relays the file's sysex master volume with one broadcast): it walks the
// registry under the registry's lock, and posting never waits for a handler. The timer thread never
// calls it, since it takes a lock (playback/README.md). VKT_SendToFirstRegistered is for the GUI thread; it releases the lock
// before the send, so the answering handler may register, deregister or post.
#pragma once

#include "platform/core/Types.h"
#include "platform/messages/HiddenWindow.h"

class VKT_MessageRouter;

// One registration.
struct VKT_MessageRouter_Info {
    VKT_MessageRouter* VKT_pCWnd;
    plat::UINT message;
    void* pData;
};

class VKT_MessageRouter : public plat::HiddenWindow {
public:
    // Makes the router's window as a child of the shared parent window, which is made first when
    // it does not exist. GUI thread.
    VKT_MessageRouter();
    // Deregisters, then destroys the window. The shared parent goes with the last router object.
    ~VKT_MessageRouter() override;

    // Appends the record {this, message, pData}. No duplicate check: registering a pair twice
    // delivers each post twice.
    void VKT_RegisterForMessage(plat::UINT message, void* pData);
    // Removes every record of this router, keeping the others in order; the registry is freed
    // when it becomes empty (and made anew by the next registration).
    void VKT_Deregister();

    // Posts (message, wParam, lParam) to every router registered for (message, pData) whose window
    // exists, in registration order; a post the receiving queue refuses fails the check. Returns
    // the number of posts (0 with no registry or no match). Any thread; allocates nothing.
    static int VKT_PostToRegistered(plat::UINT message, void* pData, plat::WPARAM wParam,
                                    plat::LPARAM lParam);
    // Sends to the first router registered for (message, pData) whose window exists and returns
    // its result; 0 when none matches. GUI thread.
    static plat::LRESULT VKT_SendToFirstRegistered(plat::UINT message, void* pData, plat::WPARAM wParam,
                                                   plat::LPARAM lParam);

    // The shared parent's window (NullHWND while no router object exists) and the number of
    // records, for tests and diagnostics. GUI thread.
    static plat::HWND VKT_SharedParentHwnd();
    static int VKT_RegistrationCount();
};
