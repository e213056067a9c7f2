// "Adjust dts": how many dts to insert or remove, before or after which position. The dialog
// changes nothing itself; on OK it fills the caller's record. GUI thread only.
#pragma once

#include "foundation/VKT_GenericModalDialog.h"
#include "platform/windows/Button.h"

struct VKTAdjustTicksDialogControlValues {
    int dtFromStart; // the position, in dts from the start of the file
    int Ndts;        // how many dts to insert or remove
    bool IsInsert;   // insert, else remove
    bool IsBefore;   // before the position, else after it
};

class VKTAdjustTicksDialog : public VKT_GenericModalDialog {
public:
    explicit VKTAdjustTicksDialog(plat::Wnd* pParent = nullptr);

    // The record the dialog shows when it opens and fills on OK; it must outlive DoModal.
    void VKTInit_VKTAdjustTicksDialog(VKTAdjustTicksDialogControlValues* pValues);

protected:
    // Only "Insert" and "before" are set from the record: a false flag clears its button and
    // leaves the other button of its pair as it is (not selected).
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange* pDX) override;
    void OnOK() override;

private:
    plat::Button VKTInsertButton;
    plat::Button VKTBeforeButton;
    int VKTdtFromStart = 0;
    int VKTNdts = 0;
    VKTAdjustTicksDialogControlValues* pVKTAdjustTicksDialogControlValues = nullptr;
};
