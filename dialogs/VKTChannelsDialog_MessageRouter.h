// The instruments dialog's router: it hears the document's broadcasts of the two channel volumes
// (in the file, sent out) and of the programs the play engine reports per channel. GUI thread only.
#pragma once

#include "foundation/VKT_MessageRouter.h"
#include "platform/core/Types.h"

class VKTChannelsDialog;
class VKTVeltrinoDoc;

class VKTChannelsDialog_MessageRouter : public VKT_MessageRouter {
public:
    VKTChannelsDialog_MessageRouter(VKTChannelsDialog* pOwner, VKTVeltrinoDoc* pDoc);
    ~VKTChannelsDialog_MessageRouter() override;

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    plat::LRESULT OnVKT_CONTROLCHANGE_CHANNELVOLUME_INFILE_DN(plat::WPARAM wParam, plat::LPARAM lParam);
    plat::LRESULT OnVKT_CONTROLCHANGE_CHANNELVOLUME_SENTOUT_DN(plat::WPARAM wParam, plat::LPARAM lParam);
    plat::LRESULT OnVKT_PROGRAMCHANGETOMIDIOUT_DN(plat::WPARAM wParam, plat::LPARAM lParam);

private:
    VKTChannelsDialog* pVKTChannelsDialog;
    VKTVeltrinoDoc* pVKTVeltrinoDoc;
};
