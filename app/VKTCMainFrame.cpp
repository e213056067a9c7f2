/*
 * Builds the main window and passes what reaches it to the application object or the MIDI output
 * code. OnCreate makes the bars first and then publishes the window handle and the status bar to
 * the rest of the program; the destructor takes the status bar and the frame back out. WindowProc
 * picks out the probe, the maximise request and WM_COPYDATA before the framework sees them.
 * Handlers that need the application fetch it at each use and cope with its absence.
 */
#include "app/VKTCMainFrame.h"

#include "app/VKTOutputDevicesPopup.h"
#include "app/VKTVeltrinoApp.h"
#include "foundation/VKTGlobals.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKTStatus.h"
#include "platform/messages/CommandIds.h"
#include "platform/messages/WindowMessages.h"
#include "playback/MidiInOut.h"

namespace {

// F1: help; the toolbar's and Shift+F1's context help, Help > Help Topics and the default help
// all open the home page.
constexpr plat::UINT VKT_ID_HELP = 32788;
constexpr plat::UINT VKT_IDR_MAINFRAME = 128;
constexpr plat::UINT VKT_ID_TOOLBAR = 59392;
constexpr plat::UINT VKT_ID_STATUSBAR = 59393;

// SetIndicators gets its count from the size of this array, so an entry added here adds a pane
// without another change.
const plat::UINT indicators[] = {
    plat::ID_SEPARATOR, // the prompt pane
};

} // namespace

VKTCMainFrame::VKTCMainFrame() {
    VKT_ROUTINE_INFO();
    // Four help command ids share one handler, so each help route ends in the same call.
    for (plat::UINT id : {plat::ID_HELP_FINDER, VKT_ID_HELP, plat::ID_CONTEXT_HELP, plat::ID_DEFAULT_HELP}) {
        OnCommandId(id, [this] { VKTVisitVeltrinoWebSite(); });
    }
    OnCommandRange(VKT_ID_MIDIOUTDEVICE_FIRST, VKT_ID_MIDIOUTDEVICE_LAST,
                   [this](plat::UINT nID) { VKTOnCommandRange(nID); });
    OnUpdateCommandRange(VKT_ID_MIDIOUTDEVICE_FIRST, VKT_ID_MIDIOUTDEVICE_LAST,
                         [this](plat::CmdUI* pCmdUI) { VKTOnUpdateCommandRange(pCmdUI); });
}

VKTCMainFrame::~VKTCMainFrame() {
    VKT_ROUTINE_INFO();
    // The status bar is a member and dies with this frame, so the shared pointer to it is cleared
    // first. The comparison leaves the pointer alone if another status bar has been registered
    // since.
    if (VKTStatus::VKT_GetStatusBar() == &m_wndStatusBar) {
        VKTStatus::VKT_InitIn_VKTStatus(nullptr);
    }
    if (VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp()) {
        app->VKTMainFrameGone(this);
    }
}

bool VKTCMainFrame::PreCreateWindow(plat::CreateStruct& cs) {
    VKT_ROUTINE_INFO();
    return plat::MDIFrameWnd::PreCreateWindow(cs);
}

int VKTCMainFrame::OnCreate() {
    VKT_ROUTINE_INFO();
    // A result of -1 reports failure, here and in the steps below. Each failure returns before the
    // handle and the status bar are published, so other code is not given a half-built frame.
    if (plat::MDIFrameWnd::OnCreate() == -1) {
        return -1;
    }
    if (!m_wndToolBar.Create(this,
                             plat::TBSTYLE_FLAT | plat::CBRS_TOP | plat::CBRS_GRIPPER | plat::CBRS_TOOLTIPS |
                                 plat::CBRS_FLYBY | plat::CBRS_SIZE_DYNAMIC,
                             VKT_ID_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(VKT_IDR_MAINFRAME)) {
        return -1;
    }
    if (!m_wndStatusBar.Create(this, VKT_ID_STATUSBAR) ||
        !m_wndStatusBar.SetIndicators(indicators,
                                      static_cast<int>(sizeof indicators / sizeof indicators[0]))) {
        return -1;
    }
    m_wndToolBar.EnableDocking(plat::CBRS_ALIGN_ANY);
    EnableDocking(plat::CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    m_wndToolBar.SetWindowText(VKT_ApplicationName);
    if (VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp()) {
        app->VKTNoteMainFrameHWND(GetSafeHwnd(), this);
    }
    // Published only now that both bars exist.
    VKT_MainFrameHWND = GetSafeHwnd();
    VKTStatus::VKT_InitIn_VKTStatus(&m_wndStatusBar);
    return 0;
}

plat::LRESULT VKTCMainFrame::WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    // Once destruction has begun, messages are answered with 0 and do not reach the handlers or
    // the base class.
    if (IsBeingDestroyed()) {
        return 0;
    }
    // The probe's number comes from a call at run time and so cannot be a case label; it is
    // compared before the switch.
    if (message == VKTVeltrinoApp::VKTGetProbeMessage()) {
        return OnVKTProbe(wParam, lParam);
    }
    switch (message) {
    case VKTMAXIMIZE:
        return OnVKTMAXIMIZE(wParam, lParam);
    case plat::WM_COPYDATA:
        return OnCopyData(wParam, lParam);
    default:
        return plat::MDIFrameWnd::WindowProc(message, wParam, lParam);
    }
}

bool VKTCMainFrame::OnSysCommand(plat::UINT nID, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
    // Without an application object, both items fall through to the base class like any other
    // system command.
    if (nID == VKT_IDM_RESUMEPLAYING && app != nullptr) {
        app->VKTResumePlaying();
        return true;
    }
    if (nID == VKT_IDM_STOPPLAYINGANDMINIMISE && app != nullptr) {
        app->VKTStopPlayingAndMinimise();
        return true;
    }
    return plat::MDIFrameWnd::OnSysCommand(nID, lParam);
}

void VKTCMainFrame::VKTVisitVeltrinoWebSite() {
    VKT_ROUTINE_INFO();
    if (VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp()) {
        app->VKTVisitVeltrinoWebSite();
    }
}

void VKTCMainFrame::VKTOnCommandRange(plat::UINT nID) {
    VKT_ROUTINE_INFO();
    // The offset in the id range is the device number: VKT_ID_MIDIOUTDEVICE_FIRST gives device 0,
    // the next id device 1.
    VKT_MidiInOut::ToggleMidiOutDeviceSelectedForUse(static_cast<int>(nID - VKT_ID_MIDIOUTDEVICE_FIRST));
    VKTShowMidiOutDeviceCheck(VKTGetOutputSubMenu(), nID);
}

void VKTCMainFrame::VKTOnUpdateCommandRange(plat::CmdUI* pCmdUI) {
    VKT_ROUTINE_INFO();
    VKTShowMidiOutDeviceCheck(VKTGetOutputSubMenu(), pCmdUI->m_nID);
}

plat::LRESULT VKTCMainFrame::OnVKTMAXIMIZE(plat::WPARAM, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    // With no active document window, neither the child nor the frame is maximised.
    if (plat::MDIChildWnd* child = MDIGetActive()) {
        child->MDIMaximize();
        ShowWindow(plat::SW_SHOWMAXIMIZED);
    }
    return 0;
}

plat::LRESULT VKTCMainFrame::OnVKTProbe(plat::WPARAM, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    return static_cast<plat::LRESULT>(VKTVeltrinoApp::VKTGetProbeMessage());
}

plat::LRESULT VKTCMainFrame::OnCopyData(plat::WPARAM, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
    if (app == nullptr) {
        return 0;
    }
    // lParam carries the address of the sender's structure, which Windows keeps valid only while
    // this message is handled, so data needed later must be copied.
    return app->VKTReceivedCOPYDATASTRUCT(reinterpret_cast<const plat::COPYDATASTRUCT*>(lParam));
}

plat::Menu VKTCMainFrame::VKTGetOutputSubMenu() {
    VKT_ROUTINE_INFO();
    return VKTFindOutputDevicesPopup(this);
}
