// "Veltrino - Time Signature": a copy of a time-signature record, numerator 1 to 255 over a
// denominator that is a power of 2 from 1 to 64, and its time. The mode chosen in the time editor
// is reported to nobody. GUI thread only.
#pragma once

#include "dialogs/VKTEventEditorDialog.h"
#include "midi/Veltrino.h"

class VKTTimeSignatureDialog : public VKTEventEditorDialog {
public:
    VKTTimeSignatureDialog(VKT_time_signature* pTimeSignature, VKTVeltrinoDoc* pDocument,
                           plat::Wnd* pParent = nullptr);
    ~VKTTimeSignatureDialog() override;

protected:
    void DoDataExchange(plat::DataExchange* pDX) override;
    void VKTShowRecord() override;
    bool VKTAcceptValues() override;

private:
    int VKTNumerator = 0;
    int VKTDenominator = 0;
    VKT_time_signature* pVKTTimeSignature = nullptr;
};
