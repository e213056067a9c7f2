/*
 * Gives a document window its MIDI output menu handling. The constructor ties the device command
 * range to two handlers: choosing an item toggles that device and then refreshes its check mark,
 * while the update handler only refreshes the mark. Both look the popup up afresh through the MDI
 * frame instead of keeping a menu handle.
 */
#include "app/VKTCChildFrame.h"

#include "app/VKTOutputDevicesPopup.h"
#include "foundation/VKTRoutineInfo.h"
#include "playback/MidiInOut.h"

VKTCChildFrame::VKTCChildFrame() {
    VKT_ROUTINE_INFO();
    OnCommandRange(VKT_ID_MIDIOUTDEVICE_FIRST, VKT_ID_MIDIOUTDEVICE_LAST,
                   [this](plat::UINT nID) { VKTOnCommandRange(nID); });
    OnUpdateCommandRange(VKT_ID_MIDIOUTDEVICE_FIRST, VKT_ID_MIDIOUTDEVICE_LAST,
                         [this](plat::CmdUI* pCmdUI) { VKTOnUpdateCommandRange(pCmdUI); });
}

VKTCChildFrame::~VKTCChildFrame() {
    VKT_ROUTINE_INFO();
}

bool VKTCChildFrame::PreCreateWindow(plat::CreateStruct& cs) {
    VKT_ROUTINE_INFO();
    // The style must go before the base call, which receives cs as changed here.
    cs.style &= ~plat::FWS_ADDTOTITLE;
    return plat::MDIChildWnd::PreCreateWindow(cs);
}

void VKTCChildFrame::OnMDIActivate(bool bActivate, plat::MDIChildWnd* pActivateWnd,
                                   plat::MDIChildWnd* pDeactivateWnd) {
    VKT_ROUTINE_INFO();
    plat::MDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    // The flag is set before the popup is looked up, so a menu bar without one is not tried again
    // by this frame.
    if (!VKTMidiOutDevicesPutInMenu) {
        VKTMidiOutDevicesPutInMenu = true;
        plat::Menu popup = VKTGetOutputSubMenu();
        if (!popup.IsNull()) {
            VKT_MidiInOut::VKTPutMidiOutDevicesInMenu(&popup);
        }
    }
}

void VKTCChildFrame::VKTOnCommandRange(plat::UINT nID) {
    VKT_ROUTINE_INFO();
    VKT_MidiInOut::ToggleMidiOutDeviceSelectedForUse(static_cast<int>(nID - VKT_ID_MIDIOUTDEVICE_FIRST));
    VKTShowMidiOutDeviceCheck(VKTGetOutputSubMenu(), nID);
}

void VKTCChildFrame::VKTOnUpdateCommandRange(plat::CmdUI* pCmdUI) {
    VKT_ROUTINE_INFO();
    VKTShowMidiOutDeviceCheck(VKTGetOutputSubMenu(), pCmdUI->m_nID);
}

plat::Menu VKTCChildFrame::VKTGetOutputSubMenu() {
    VKT_ROUTINE_INFO();
    return VKTFindOutputDevicesPopup(GetMDIFrame());
}
