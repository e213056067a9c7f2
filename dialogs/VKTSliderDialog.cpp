/*
 * Shows how slider movement arrives, both as ordinary scroll messages and as VKT_SCROLL. OnHScroll
 * and OnVScroll read the fields, show the position word and pass the message to the base class;
 * VKT_SCROLL comes in through OnMessage and ends in VKT_ShowValue. One data exchange serves all
 * the fields, so every UpdateData call moves the edits and slider positions together.
 */
#include "dialogs/VKTSliderDialog.h"

#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTTestbedDialogIds.h"

#include "platform/windows/DataExchange.h"

VKTSliderDialog::VKTSliderDialog(VKT_GenericModelessDialog** ppOwnerSlot, plat::Wnd* pParent)
    : VKT_GenericModelessDialog(ppOwnerSlot, kIddSliderDialog, pParent) {
    VKT_ROUTINE_INFO();
    // Creating the window in the constructor body lets the framework's calls reach this class's
    // DoDataExchange and OnInitDialog, with the slider members already constructed.
    Create(kIddSliderDialog, pParent);
    ShowWindow(plat::SW_SHOWNORMAL);
}

void VKTSliderDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::DoDataExchange(pDX);
    plat::DDX_Control(pDX, kIdcSliderVerticalInverted, m_VKT_CSliderCtrl1250);
    plat::DDX_Control(pDX, kIdcSliderHorizontal, m_VKT_CSliderCtrl1262);
    plat::DDX_Control(pDX, kIdcSliderHorizontalInverted, m_VKT_CSliderCtrl1266);
    plat::DDX_Control(pDX, kIdcSliderVertical, m_VKT_CSliderCtrl1268);
    // Bound only: OnInitDialog gives this slider no range, and no field holds its position.
    plat::DDX_Control(pDX, kIdcSliderTop, m_VKT_CSliderCtrl1269);
    plat::DDX_Text(pDX, kIdcSliderShownScroll, m_VKT_SCROLL);
    plat::DDX_Text(pDX, kIdcSliderShownHScroll, m_HSCROLL);
    plat::DDX_Text(pDX, kIdcSliderShownVScroll, m_VSCROLL);
    // The positions as the controls hold them: an inverted slider's negated.
    plat::DDX_Slider(pDX, kIdcSliderVerticalInverted, m_Slider1250);
    plat::DDX_Slider(pDX, kIdcSliderHorizontal, m_Slider1262);
    plat::DDX_Slider(pDX, kIdcSliderHorizontalInverted, m_Slider1266);
    plat::DDX_Slider(pDX, kIdcSliderVertical, m_Slider1268);
    plat::DDX_Text(pDX, kIdcSliderNumber1112, m_Edit1112);
    plat::DDX_Text(pDX, kIdcSliderNumber1128, m_Edit1128);
    plat::DDX_Text(pDX, kIdcSliderNumber1143, m_Edit1143);
    plat::DDX_Text(pDX, kIdcSliderNumber1147, m_Edit1147);
}

bool VKTSliderDialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::OnInitDialog();
    m_VKT_CSliderCtrl1262.SetRange(0, 100, false);
    m_VKT_CSliderCtrl1262.SetPos(10);
    // Reversed bounds make the slider inverted. Position 90 on 100 to 0 is ten from the first
    // bound, just as 10 is on 0 to 100.
    m_VKT_CSliderCtrl1266.SetRange(100, 0, false);
    m_VKT_CSliderCtrl1266.SetPos(90);
    m_VKT_CSliderCtrl1268.SetRange(0, 100, false);
    m_VKT_CSliderCtrl1268.SetPos(10);
    m_VKT_CSliderCtrl1250.SetRange(100, 0, false);
    m_VKT_CSliderCtrl1250.SetPos(90);
    return true;
}

// Reads every field in (a field that is not an integer stops it all: the message goes no further,
// so the slider posts no VKT_SCROLL), shows the message's position word, then lets the control that
// sent it have the message.
void VKTSliderDialog::OnHScroll(plat::UINT nSBCode, plat::UINT nPos, plat::Wnd* pScrollBar) {
    VKT_ROUTINE_INFO();
    if (!UpdateData(true)) {
        return;
    }
    // Keeps the low 16 bits without a sign, so a position of -90, as an inverted slider's control
    // holds it, would show as 65446.
    m_HSCROLL = static_cast<int>(nPos & 0xFFFFu);
    // The read above has just refreshed the slider positions, so writing all fields out leaves the
    // sliders where the user put them.
    UpdateData(false);
    VKT_GenericModelessDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

// Keeps to the order of OnHScroll but has its own field, so the last horizontal position stays on
// show.
void VKTSliderDialog::OnVScroll(plat::UINT nSBCode, plat::UINT nPos, plat::Wnd* pScrollBar) {
    VKT_ROUTINE_INFO();
    if (!UpdateData(true)) {
        return;
    }
    m_VSCROLL = static_cast<int>(nPos & 0xFFFFu);
    UpdateData(false);
    VKT_GenericModelessDialog::OnVScroll(nSBCode, nPos, pScrollBar);
}

bool VKTSliderDialog::OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    if (message == VKT_SCROLL) {
        *pResult = OnVKT_SCROLL(wParam, lParam);
        return true;
    }
    return VKT_GenericModelessDialog::OnMessage(message, wParam, lParam, pResult);
}

plat::LRESULT VKTSliderDialog::OnVKT_SCROLL(plat::WPARAM wParam, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    // The sending slider is not looked at, so the one field shows whichever slider reported last.
    VKT_ShowValue(VKT_ScrollPosition(wParam));
    return 0;
}

void VKTSliderDialog::VKT_ShowValue(int Pos) {
    VKT_ROUTINE_INFO();
    m_VKT_SCROLL = Pos;
    UpdateData(false);
}
