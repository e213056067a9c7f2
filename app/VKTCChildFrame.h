// The frame of each document window (the arrange view, the text views) and the base of the score
// frames. Its caption is only what its view sets; its first activation puts the device items into
// the menu bar's "Output Devices" popup, and it keeps their check marks while it is active.
// GUI thread only.
#pragma once

#include "platform/core/Types.h"
#include "platform/framework/Frame.h"
#include "platform/framework/Menu.h"

class VKTCChildFrame : public plat::MDIChildWnd {
public:
    VKTCChildFrame();
    ~VKTCChildFrame() override;

    bool PreCreateWindow(plat::CreateStruct& cs) override;
    void OnMDIActivate(bool bActivate, plat::MDIChildWnd* pActivateWnd,
                       plat::MDIChildWnd* pDeactivateWnd) override;

    void VKTOnCommandRange(plat::UINT nID);
    void VKTOnUpdateCommandRange(plat::CmdUI* pCmdUI);
    // The Output Devices popup of the menu bar shown now (null when the bar has none).
    plat::Menu VKTGetOutputSubMenu();

private:
    bool VKTMidiOutDevicesPutInMenu = false;
};
