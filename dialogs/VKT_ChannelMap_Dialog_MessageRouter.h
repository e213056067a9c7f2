// The channel map's router: it hears the note messages the play engine reads from the file
// (VKT_NOTEVOLUME_INFILE_DN). While the application's debug flag 3 is on, one with another of its
// kind still waiting in this router's queue is dropped, so a burst reaches the map as its last copy;
// every copy is counted as received. GUI thread only.
#pragma once

#include "foundation/VKT_MessageRouter.h"
#include "platform/core/Types.h"

class VKT_ChannelMap_Dialog;
class VKTVeltrinoDoc;

class VKT_ChannelMap_Dialog_MessageRouter : public VKT_MessageRouter {
public:
    VKT_ChannelMap_Dialog_MessageRouter(VKT_ChannelMap_Dialog* pOwner, VKTVeltrinoDoc* pDoc);
    ~VKT_ChannelMap_Dialog_MessageRouter() override;

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    // wParam: the document track; lParam: the note message (status in bits 0 to 7, velocity in 16 to 23).
    plat::LRESULT OnVKT_NOTEVOLUME_INFILE_DN(plat::WPARAM wParam, plat::LPARAM lParam);

private:
    VKT_ChannelMap_Dialog* pVKT_ChannelMap_Dialog;
    plat::HWND VKT_Hwnd;
    VKTVeltrinoDoc* pVKTVeltrinoDoc;
};
