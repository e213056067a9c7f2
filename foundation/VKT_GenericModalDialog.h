// The base of the program's modal dialogs: Escape never closes them (the key is swallowed before
// any control sees it); OK and Cancel are the framework dialog's. GUI thread only.
#pragma once

#include "platform/windows/Dialog.h"

class VKT_GenericModalDialog : public plat::Dialog {
public:
    VKT_GenericModalDialog(plat::UINT nIDTemplate, plat::Wnd* pParent);

    bool PreTranslateMessage(plat::MSG* pMsg) override;

protected:
    void OnCancel() override;
    void DoDataExchange(plat::DataExchange* pDX) override;
};

// Whether the message is a key-down of Escape.
bool VKT_IsEscapeKeyDown(const plat::MSG* pMsg);
