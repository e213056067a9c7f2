// The base of the program's modeless dialogs, each kept at most once by its owner.
//
// The owner passes the address of its pointer slot (or null): the slot points to the dialog from
// construction until destruction and is null afterwards. The derived class creates and shows the
// window in its own constructor. Enter and Escape close nothing; Cancel, the Close button
// (VKT_ID_CLOSEBUTTON) and the system menu's Close destroy the window, after which the object
// deletes itself. An owner may also delete the object directly: its window is then destroyed
// without a second deletion.
// GUI thread only.
#pragma once

#include "platform/windows/Dialog.h"

class VKT_GenericModelessDialog : public plat::Dialog {
public:
    VKT_GenericModelessDialog(VKT_GenericModelessDialog** ppOwnerSlot, plat::UINT nIDTemplate,
                              plat::Wnd* pParent);
    ~VKT_GenericModelessDialog() override;

    bool PreTranslateMessage(plat::MSG* pMsg) override;

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnVKT_Closebutton();
    void OnVKT_Escape();
    void PostNcDestroy() override;

private:
    VKT_GenericModelessDialog** VKT_ppVKT_GenericModelessDialog;
    bool VKT_BeingDeleted = false;
};
