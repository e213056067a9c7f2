// A document's broadcasts around a change, recorded as words: "freeze" and "unfreeze" for the
// views' freezes, "analysed" for the play position that every analysis ends with, "stopped" for a
// stop. For the tests of change scopes and of the edits that run inside them. GUI thread only.
#pragma once

#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_MessageRouter.h"
#include "platform/messages/Messages.h"

#include <string>

namespace vkt_test {

class ChangeBroadcasts : public VKT_MessageRouter {
public:
    explicit ChangeBroadcasts(VKTVeltrinoDoc* doc) {
        for (plat::UINT m : {VKT_FREEZEVIEWS_DN, VKT_SETPLAYPOSITION_DN, VKT_STOPPINGPLAYING_DN}) {
            doc->VKT_RegisterForMessage(m, this);
        }
    }
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM) override {
        got += message == VKT_FREEZEVIEWS_DN       ? (wParam ? "freeze " : "unfreeze ")
               : message == VKT_SETPLAYPOSITION_DN ? "analysed "
                                                   : "stopped ";
        return 0;
    }
    // What arrived since the last take, once the posted broadcasts have run.
    std::string Take() {
        plat::ProcessPostedMessages();
        std::string out;
        out.swap(got);
        return out;
    }
    std::string got;
};

} // namespace vkt_test
