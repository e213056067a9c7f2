// The conductor (a diagnostics window of the play dialog, shown only with extra features): the
// beats per bar and the current beat in very large digits, and a hand that turns once per beat
// round a circle, with the arc it swept since the last position. It shows the document's play
// positions by the stamp rule (VKT_LastPlayPositionStamp) and posts nothing. Until the first
// position after it opens both texts show "?" and the area is empty. It keeps the document's
// time-signature list, so its owner, the play dialog, closes it before any re-analysis. GUI thread
// only.
#pragma once

#include "dialogs/VKTConductorDialog_MessageRouter.h"
#include "dialogs/VKT_LastPlayPositionStamp.h"
#include "foundation/VKT_GenericModelessDialog.h"
#include "midi/MidiCalculations.h"
#include "midi/Veltrino.h"

#include "platform/core/String.h"
#include "platform/drawing/GdiObjects.h"
#include "platform/windows/Static.h"

class VKTVeltrinoDoc;

class VKTConductorDialog : public VKT_GenericModelessDialog {
public:
    // Stores itself in the owner's slot, creates its window from its template and shows it.
    VKTConductorDialog(VKT_GenericModelessDialog** ppOwnerSlot, VKTVeltrinoDoc* pDoc, plat::Wnd* pParent);
    ~VKTConductorDialog() override;

    // Back to the first time signature, nothing shown yet.
    void VKTReset();
    void VKT_SetPlayPosition_Dn(const VKT_UpdatableObjectContainer<VKT_PlayPositionInfo>* pRecord);
    // BarN from 1; dtFromStart in the bar.
    void VKTShowPlayPosition(int BarN, int dtFromStart);

    plat::Static* VKTGetDrawingArea() { return &VKTDrawingArea; }
    int VKTGetLastAngle() const { return VKTLastAngle; }
    // The centre of the hand's circle and its radius, in the drawing area's pixels.
    static constexpr int kCentreX = 130;
    static constexpr int kCentreY = 170;
    static constexpr int kRadius = 120;

protected:
    void DoDataExchange(plat::DataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    plat::Static VKTDrawingArea;
    plat::Static VKTBeat;
    plat::Static VKTBeatsPerBar;
    plat::String VKTBeatText = "?";
    plat::String VKTBeatsPerBarText = "?";
    VKTVeltrinoDoc* pVKTVeltrinoDoc;
    plat::Font VKTFont;
    const VKT_time_signature_list* pVKTTimeSignatures;
    const VKT_time_signature* pVKTCursor = nullptr;
    const VKT_time_signature* pVKTShownTimeSignature = nullptr;
    int VKTLastdt = 0;
    int VKTLastBeat = -1;
    int VKTLastAngle = 0;
    plat::Pen VKTPen;
    VKTConductorDialog_MessageRouter vRouter;
    VKT_LastPlayPositionStamp vLastStamp;
};
