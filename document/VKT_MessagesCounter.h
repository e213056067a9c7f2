// What the document's messages window offers the document: counts of the messages sent to and
// received by the document's routers. The messages window implements it; the document holds none
// while the window is closed, and then counts nothing. GUI thread.
#pragma once

#include "platform/core/Types.h"

class VKT_MessagesCounter {
public:
    virtual ~VKT_MessagesCounter() = default;
    // N more messages sent (N >= 0).
    virtual void VKT_MessagesSent(int N) = 0;
    virtual void VKT_MessageSent(plat::UINT message) = 0;
    virtual void VKT_MessageReceived(plat::UINT message) = 0;
};
