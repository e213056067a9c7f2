// The document's router window: windows and the play engine post their requests (`_UP`) here, and
// send their queries (`_GETNOW_UP`) with the address of a record that is filled before the send
// returns. Each handler notes its receipt and calls the document's method of the same name. It
// registers for nothing: senders hold its window handle. GUI thread.
#pragma once

#include "foundation/VKT_MessageRouter.h"

class VKTVeltrinoDoc;

class VKTVeltrinoDoc_MessageRouter : public VKT_MessageRouter {
public:
    explicit VKTVeltrinoDoc_MessageRouter(VKTVeltrinoDoc* pDoc);
    ~VKTVeltrinoDoc_MessageRouter() override;

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    // The rows of the settings and the mix: true (and the answer in *pResult) when the message
    // was one of them.
    bool VKT_OnSettingsRequest(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                               plat::LRESULT* pResult);

    // The messages of those rows.
    static const plat::UINT kSettingsRequests[28];

    VKTVeltrinoDoc* pVKTVeltrinoDoc;
};
