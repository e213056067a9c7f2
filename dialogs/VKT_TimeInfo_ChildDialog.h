// The time editor of every dialog that edits one event: one position of the document shown as a dt
// from the start and as bar, beat and dt within the beat, kept in step while the user types,
// limited to a range, and the mode that says how a changed time is applied (0 move event, 1 warp
// time, 2 insert or remove time). Every conversion is the document's. The owner creates it in its
// placeholder during its own initialisation and calls VKT_GetResults from its OK; nothing reaches
// the caller's ints before that. GUI thread only.
#pragma once

#include "foundation/VKTGenericChildDialog.h"
#include "platform/core/String.h"
#include "platform/windows/SpinButtonCtrl.h"

class VKTVeltrinoDoc;

class VKT_TimeInfo_ChildDialog : public VKTGenericChildDialog {
public:
    // pdt: the time shown at start, written by VKT_GetResults; pMode, when not null, receives the
    // mode. FirstdtFromStart and LastdtFromStart bound the time; -1 means no bound (the start and the
    // end of the document).
    VKT_TimeInfo_ChildDialog(int* pdt, int* pMode, VKTVeltrinoDoc* pDocument, int FirstdtFromStart,
                             int LastdtFromStart);
    ~VKT_TimeInfo_ChildDialog() override;

    plat::UINT VKTGetDialogID() override;

    // Reads the controls (a bad dt from start shows the framework's box and keeps the editor open),
    // then stores the dt and, when asked for, the mode. False stores nothing.
    bool VKT_GetResults();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange* pDX) override;
    bool OnControlCommand(plat::UINT id, plat::UINT code) override;

    // The change handlers of the four edits. They read the controls quietly: while the user is on
    // the way to a good value (a cleared field, "4" of "4000" below the range) no box opens and
    // nothing changes; OK shows the box.
    void OnChangedtFromStart();
    void OnChangeBar();
    void OnChangeBeat();
    void OnChangedt();
    void VKTBarBeatdtChanged();

    void VKTdtFromStart2BarBeatdtCStrings();
    void VKTBarBeatdtCStrings2dtFromStart();

private:
    // What a save does, without boxes: false when dt from start is not an integer in the range.
    bool VKTSaveControlsQuietly();

    plat::SpinButtonCtrl vdtFromStartSpin;
    plat::SpinButtonCtrl vBarSpin;
    plat::SpinButtonCtrl vBeatSpin;
    plat::SpinButtonCtrl vdtSpin;
    plat::String VKTBar;
    plat::String VKTBeat;
    plat::String VKTdt;
    plat::String VKTBarRange;
    plat::String VKTBeatLabel;
    plat::String VKTdtLabel;
    plat::String VKTdtFromStartRange;
    int VKTdtFromStart = 0;
    int* pVKTdt = nullptr;
    int* pVKTMode = nullptr;
    VKTVeltrinoDoc* pVKTDocument = nullptr;
    int VKTFirstdt = 0;
    int VKTLastdt = 0;
    int VKTMinimumdt = 0;
    int VKTMinimumBar = 0;
    int VKTMaximumdt = 0;
    int VKTMaximumBar = 0;
    bool VKTInitialised = false;
};
