// One integer with a label and limits: the caller's int is shown when the dialog opens and written
// on OK, once it reads as an integer within the limits. GUI thread only.
#pragma once

#include "foundation/VKT_GenericModalDialog.h"
#include "platform/core/String.h"
#include "platform/windows/SpinButtonCtrl.h"

struct VKT_NumericInput_Info {
    VKT_NumericInput_Info(const char* Label, int* pValue, int Minimum, int Maximum)
        : label(Label), value(pValue), minimum(Minimum), maximum(Maximum) {}
    plat::String label; // shown above the edit
    int* value;         // read when the dialog opens, written on OK
    int minimum;
    int maximum;
};

class VKT_NumericInput_Dialog : public VKT_GenericModalDialog {
public:
    explicit VKT_NumericInput_Dialog(plat::Wnd* pParent = nullptr);

    // The descriptor; it and the int it points to must outlive DoModal.
    void VKTInit_VKT_NumericInput_Dialog(VKT_NumericInput_Info* pInfo);

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange* pDX) override;
    void OnOK() override;

private:
    plat::SpinButtonCtrl VKTSpin;
    plat::String VKTLabel;
    int VKTValue = 0;
    VKT_NumericInput_Info* pVKT_NumericInput_Info = nullptr;
};
