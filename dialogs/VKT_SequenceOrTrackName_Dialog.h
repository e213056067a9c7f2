// "Veltrino - Sequence/Track Name": a sequence or track name (any text, also none) and its time.
// The focus starts in the name. GUI thread only.
#pragma once

#include "dialogs/VKTEventEditorDialog.h"
#include "dialogs/VKT_EventDialogRecords.h"

#include "platform/core/String.h"

class VKT_SequenceOrTrackName_Dialog : public VKTEventEditorDialog {
public:
    VKT_SequenceOrTrackName_Dialog(VKT_SequenceOrTrackName_Dialog_Info* pInfo, VKTVeltrinoDoc* pDocument,
                                   plat::Wnd* pParent = nullptr);
    ~VKT_SequenceOrTrackName_Dialog() override;

protected:
    void DoDataExchange(plat::DataExchange* pDX) override;
    void VKTShowRecord() override;
    bool VKTAcceptValues() override;
    bool VKTPlaceInitialFocus() override;

private:
    plat::String VKTName;
    VKT_SequenceOrTrackName_Dialog_Info* pVKTInfo = nullptr;
};
