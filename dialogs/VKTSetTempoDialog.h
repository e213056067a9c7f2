// "Veltrino - Tempo": a copy of a tempo record as crotchets (quarter notes) a minute, 4 to 6000 (the
// microseconds a crotchet must fit the tempo event's three bytes), and its time. The mode chosen
// in the time editor is reported to nobody. GUI thread only.
#pragma once

#include "dialogs/VKTEventEditorDialog.h"
#include "midi/Veltrino.h"

#include "platform/windows/SpinButtonCtrl.h"

// The tempo range in crotchets a minute: 3 would be 20,000,000 us, past 0xFFFFFF.
inline constexpr int VKTSetTempoDialog_LowestTempo = 4;
inline constexpr int VKTSetTempoDialog_HighestTempo = 6000;

class VKTSetTempoDialog : public VKTEventEditorDialog {
public:
    VKTSetTempoDialog(VKT_set_tempo* pSetTempo, VKTVeltrinoDoc* pDocument, plat::Wnd* pParent = nullptr);
    ~VKTSetTempoDialog() override;

protected:
    void DoDataExchange(plat::DataExchange* pDX) override;
    void VKTShowRecord() override;
    bool VKTAcceptValues() override;

private:
    plat::SpinButtonCtrl vSpin;
    int VKTQnPerMinute = 0;
    VKT_set_tempo* pVKTSetTempo = nullptr;
};
