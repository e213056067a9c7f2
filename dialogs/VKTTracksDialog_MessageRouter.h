// The track volumes dialog's router: it hears the document's broadcasts of the track volumes,
// mutes and solos, the master volume, the two resets and the notes' velocities. While the
// application's debug flag 3 is on, a track-volume broadcast with another of its number still
// waiting in this router's queue is dropped, so that a burst (a master-slider drag rescales every
// track) is applied as its last copy; every other broadcast is always passed on. GUI thread only.
#pragma once

#include "foundation/VKT_MessageRouter.h"
#include "platform/core/Types.h"

class VKTTracksDialog;
class VKTVeltrinoDoc;

class VKTTracksDialog_MessageRouter : public VKT_MessageRouter {
public:
    // Registers the dialog's seven broadcasts for the document.
    VKTTracksDialog_MessageRouter(VKTTracksDialog* pOwner, VKTVeltrinoDoc* pDoc);
    ~VKTTracksDialog_MessageRouter() override;

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    plat::LRESULT OnVKT_MASTERVOLUMECHANGED_DN(plat::WPARAM wParam, plat::LPARAM lParam);
    plat::LRESULT OnVKT_NOTEVOLUME_INFILE_DN(plat::WPARAM wParam, plat::LPARAM lParam);
    plat::LRESULT OnVKT_NOTEVOLUME_SENTOUT_DN(plat::WPARAM wParam, plat::LPARAM lParam);
    plat::LRESULT OnVKT_REVERTALLEMPHASISVOLUMEMUTESOLO_DN(plat::WPARAM wParam, plat::LPARAM lParam);
    plat::LRESULT OnVKT_SETALLEMPHASISANDVOLUMESTODEFAULT_DN(plat::WPARAM wParam, plat::LPARAM lParam);
    plat::LRESULT OnVKT_TRACKMUTESOLOSETTINGS_DN(plat::WPARAM wParam, plat::LPARAM lParam);
    plat::LRESULT OnVKT_TRACKVOLUMECHANGED_DN(plat::WPARAM wParam, plat::LPARAM lParam);

private:
    // Debug flag 3 is on and a later copy of this message is waiting for this router.
    bool VKTLaterCopyWaiting(plat::UINT message) const;

    VKTTracksDialog* pVKTTracksDialog;
    plat::HWND VKT_Hwnd;
    VKTVeltrinoDoc* pVKTVeltrinoDoc;
};
