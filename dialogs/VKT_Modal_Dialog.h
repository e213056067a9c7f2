// The testbed of the framework's own modal dialog (template 141, "Modal Dialog"): the overridden
// operations pass through trace scopes on their way to the framework. Escape, OK, Cancel and the
// caption's close box end it as the framework's dialog does; Close ends it as Cancel does.
// GUI thread only.
#pragma once

#include "platform/windows/Dialog.h"

class VKT_Modal_Dialog : public plat::Dialog {
public:
    explicit VKT_Modal_Dialog(plat::Wnd* pParent = nullptr);

protected:
    void DoDataExchange(plat::DataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(plat::WPARAM wParam, plat::LPARAM lParam) override;
    void PostNcDestroy() override;
    void OnVKT_Closebutton();
};
