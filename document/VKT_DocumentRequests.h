// The requests side of one document, as the windows and the play engine see it: posts and sends
// go straight to the document's own router window (never through the registry), and the document
// counts each one as sent for its messages window. The document implements this; GUI thread.
#pragma once

#include "platform/core/Types.h"

class VKT_DocumentRequests {
public:
    virtual ~VKT_DocumentRequests() = default;

    // Posts to the document's router window; a post that fails is a program error.
    virtual void VKT_PostMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) = 0;
    // Sends to the document's router window and returns the handler's result.
    virtual plat::LRESULT VKT_SendMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) = 0;
};
