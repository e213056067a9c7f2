// The example of the program's modeless dialog base (template 137, "Dialog"): created and shown by
// its constructor; Close and the caption's close box destroy it, Escape and OK do nothing; the
// owner's pointer, when given, points to it while it exists. GUI thread only.
#pragma once

#include "foundation/VKT_GenericModelessDialog.h"

class VKT_ExampleModelessDialog : public VKT_GenericModelessDialog {
public:
    VKT_ExampleModelessDialog(VKT_GenericModelessDialog** ppOwnerSlot, plat::Wnd* pParent = nullptr);

protected:
    void DoDataExchange(plat::DataExchange* pDX) override;
};
