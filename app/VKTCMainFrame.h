// The program's one main window: the MDI frame with the toolbar, the one-pane status bar and the
// menu bar. It keeps the "Output Devices" popup's check marks while no document window is
// active, opens the home page for the help commands, handles the two items of its system menu
// and the maximise request that follows "FullScore", and receives a second start's command line.
// GUI thread only.
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/framework/Frame.h"
#include "platform/framework/Menu.h"
#include "platform/framework/StatusBarCtrl.h"
#include "platform/framework/ToolBar.h"

// The system menu's items that the application appends.
inline constexpr plat::UINT VKT_IDM_RESUMEPLAYING = 1023;
inline constexpr plat::UINT VKT_IDM_STOPPLAYINGANDMINIMISE = 1028;

class VKTCMainFrame : public plat::MDIFrameWnd {
public:
    VKTCMainFrame();
    ~VKTCMainFrame() override;

    bool PreCreateWindow(plat::CreateStruct& cs) override;
    int OnCreate() override;
    bool OnSysCommand(plat::UINT nID, plat::LPARAM lParam) override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

    void VKTVisitVeltrinoWebSite();
    void VKTOnCommandRange(plat::UINT nID);
    void VKTOnUpdateCommandRange(plat::CmdUI* pCmdUI);
    plat::LRESULT OnVKTMAXIMIZE(plat::WPARAM wParam, plat::LPARAM lParam);
    plat::LRESULT OnCopyData(plat::WPARAM wParam, plat::LPARAM lParam);
    // A second start's probe: answered with the probe's own number, so that it finds this instance.
    plat::LRESULT OnVKTProbe(plat::WPARAM wParam, plat::LPARAM lParam);
    // The Output Devices popup of the menu bar shown now (null when the bar has none).
    plat::Menu VKTGetOutputSubMenu();

    plat::StatusBarCtrl* VKTGetStatusBar() { return &m_wndStatusBar; }
    plat::ToolBar* VKTGetToolBar() { return &m_wndToolBar; }

private:
    plat::StatusBarCtrl m_wndStatusBar;
    plat::ToolBar m_wndToolBar;
};
