// "Veltrino - Program Change": a program change's channel and program (an instrument picker with
// spinner), and its time. OK writes the record. The strip's reports of the user's choices are
// left to the framework: the dialog reads the strip's program on OK. GUI thread only.
#pragma once

#include "dialogs/VKTEventEditorDialog.h"
#include "dialogs/VKTInstrumentPickerPlusSpinnerChildDialog.h"
#include "dialogs/VKT_EventDialogRecords.h"

class VKT_ProgramChange_Dialog : public VKTEventEditorDialog {
public:
    VKT_ProgramChange_Dialog(VKT_ProgramChange_Dialog_Info* pInfo, VKTVeltrinoDoc* pDocument,
                             plat::Wnd* pParent = nullptr);
    ~VKT_ProgramChange_Dialog() override;

    VKTInstrumentPickerPlusSpinnerChildDialog* VKTGetStrip() { return &vInstrumentStrip; }

protected:
    void DoDataExchange(plat::DataExchange* pDX) override;
    void VKTShowRecord() override;
    bool VKTAcceptValues() override;

private:
    int VKTChannelIndex = 0;
    VKTInstrumentPickerPlusSpinnerChildDialog vInstrumentStrip;
    VKT_ProgramChange_Dialog_Info* pVKTInfo = nullptr;
};
