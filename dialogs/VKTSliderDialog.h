// The slider window (template 162, "Veltrino - Slider"): VKT_CSliderCtrl with normal and inverted
// ranges, horizontal and vertical, beside plain scroll bars. Three edits show the last VKT_SCROLL
// position and the position word of the last horizontal and vertical scroll message; four edits
// hold integers of their own. Created and shown by its constructor; Close and the caption's close
// box destroy it, Escape and OK do nothing; every use makes a window of its own. GUI thread only.
#pragma once

#include "dialogs/VKT_CSliderCtrl.h"
#include "foundation/VKT_GenericModelessDialog.h"

class VKTSliderDialog : public VKT_GenericModelessDialog {
public:
    VKTSliderDialog(VKT_GenericModelessDialog** ppOwnerSlot = nullptr, plat::Wnd* pParent = nullptr);

    // Stores the position as the VKT_SCROLL value and writes every field out.
    void VKT_ShowValue(int Pos);

protected:
    void DoDataExchange(plat::DataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnHScroll(plat::UINT nSBCode, plat::UINT nPos, plat::Wnd* pScrollBar) override;
    void OnVScroll(plat::UINT nSBCode, plat::UINT nPos, plat::Wnd* pScrollBar) override;
    bool OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                   plat::LRESULT* pResult) override;
    plat::LRESULT OnVKT_SCROLL(plat::WPARAM wParam, plat::LPARAM lParam);

private:
    VKT_CSliderCtrl m_VKT_CSliderCtrl1268;
    VKT_CSliderCtrl m_VKT_CSliderCtrl1266;
    VKT_CSliderCtrl m_VKT_CSliderCtrl1262;
    VKT_CSliderCtrl m_VKT_CSliderCtrl1250;
    VKT_CSliderCtrl m_VKT_CSliderCtrl1269;
    int m_VKT_SCROLL = 0;
    int m_HSCROLL = 0;
    int m_VSCROLL = 0;
    int m_Slider1250 = 0;
    int m_Slider1262 = 0;
    int m_Slider1266 = 0;
    int m_Slider1268 = 0;
    int m_Edit1112 = 0;
    int m_Edit1128 = 0;
    int m_Edit1143 = 0;
    int m_Edit1147 = 0;
};
