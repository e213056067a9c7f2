// "Veltrino - Note on/off": a note on or off, its channel, key (note and octave) and velocity, and
// its time. OK writes the record; keys above G8 are refused. GUI thread only.
#pragma once

#include "dialogs/VKTEventEditorDialog.h"
#include "dialogs/VKT_EventDialogRecords.h"

class VKTNoteOnOffDialog : public VKTEventEditorDialog {
public:
    VKTNoteOnOffDialog(VKTNoteOnOffDialog_Info* pInfo, VKTVeltrinoDoc* pDocument,
                       plat::Wnd* pParent = nullptr);
    ~VKTNoteOnOffDialog() override;

protected:
    void DoDataExchange(plat::DataExchange* pDX) override;
    void VKTShowRecord() override;
    bool VKTAcceptValues() override;

private:
    int VKTChannelIndex = 0;
    int VKTOctaveIndex = 0;
    int VKTNoteIndex = 0;
    int VKTNoteOn = 0;
    unsigned VKTVelocity = 0;
    int VKTPitch = 0;
    VKTNoteOnOffDialog_Info* pVKTInfo = nullptr;
};
