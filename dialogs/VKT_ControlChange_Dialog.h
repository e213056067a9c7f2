// "Veltrino - Control Change": a control change's channel, controller (chosen in a controller
// picker) and value, and its time. OK writes the record; a value outside 0 to 127 is refused.
// GUI thread only.
#pragma once

#include "dialogs/VKTEventEditorDialog.h"
#include "dialogs/VKT_ControllerPicker.h"
#include "dialogs/VKT_EventDialogRecords.h"

class VKT_ControlChange_Dialog : public VKTEventEditorDialog {
public:
    VKT_ControlChange_Dialog(VKT_ControlChange_Dialog_Info* pInfo, VKTVeltrinoDoc* pDocument,
                             plat::Wnd* pParent = nullptr);
    ~VKT_ControlChange_Dialog() override;

    VKT_ControllerPicker* VKTGetPicker() { return &vControllerPicker; }

protected:
    void DoDataExchange(plat::DataExchange* pDX) override;
    bool OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                   plat::LRESULT* pResult) override;
    void VKTShowRecord() override;
    bool VKTAcceptValues() override;
    // The picker's choice. The controller has no control of the data exchange, so only the member
    // changes: what is typed in the other fields stays, unread and unchecked until OK.
    plat::LRESULT OnVKTCONTROLLERPICKER_USERHASCHOSENCONTROLLERN(plat::WPARAM wParam, plat::LPARAM lParam);

private:
    int VKTChannelIndex = 0;
    int VKTControllerN = 0;
    int VKTValue = 0;
    VKT_ControllerPicker vControllerPicker;
    VKT_ControlChange_Dialog_Info* pVKTInfo = nullptr;
};
