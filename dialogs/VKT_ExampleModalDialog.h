// The example of the program's modal dialog base (template 1323, "Dialog"): Escape does nothing,
// OK and Cancel end it, and Close ends it as Cancel does. GUI thread only.
#pragma once

#include "foundation/VKT_GenericModalDialog.h"

class VKT_ExampleModalDialog : public VKT_GenericModalDialog {
public:
    explicit VKT_ExampleModalDialog(plat::Wnd* pParent = nullptr);

protected:
    void DoDataExchange(plat::DataExchange* pDX) override;
    void OnVKT_Closebutton();
};
