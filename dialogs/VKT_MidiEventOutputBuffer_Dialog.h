// "Midi output buffer": the state of the output ring between the play thread and the timer
// callback, shown on every tick while the document plays: entries in use, read and write index
// on sliders (0 .. the ring's capacity), underflows, entries taken and entries put in read-only
// edits. Zeros until the first tick; the values stay as last shown when the play stops. A slider
// moved by the user changes nothing and the next tick puts it back. The play dialog owns it.
// Resizable in width only. GUI thread only.
#pragma once

#include "dialogs/VKT_CSliderCtrl.h"
#include "dialogs/VKT_MidiEventOutputBuffer_Dialog_MessageRouter.h"
#include "foundation/VKT_GenericModelessDialog.h"
#include "foundation/VKT_ResizableWindowInfo.h"

struct VKT_OneTickInfo;
class VKTVeltrinoDoc;

class VKT_MidiEventOutputBuffer_Dialog : public VKT_GenericModelessDialog {
public:
    // Stores itself in the slot, registers its router with the document, creates its window from
    // its template and shows it.
    VKT_MidiEventOutputBuffer_Dialog(VKT_GenericModelessDialog** ppVKT_MidiEventOutputBuffer_Dialog,
                                     VKTVeltrinoDoc* pDoc, plat::Wnd* pParent);
    ~VKT_MidiEventOutputBuffer_Dialog() override;

    void VKT_ShowOneTickInfo(const VKT_OneTickInfo& vVKT_OneTickInfo);

    VKT_CSliderCtrl* VKTGetEventsSlider() { return &vEventsSlider; }
    VKT_CSliderCtrl* VKTGetHeadSlider() { return &vHeadSlider; }
    VKT_CSliderCtrl* VKTGetTailSlider() { return &vTailSlider; }
    VKT_MidiEventOutputBuffer_Dialog_MessageRouter* VKTGetRouter() { return &vRouter; }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(plat::DataExchange* pDX) override;
    // The sliders' moves are not handled: nothing is passed on.
    void OnHScroll(plat::UINT code, plat::UINT pos, plat::Wnd* scrollBar) override;
    void OnGetMinMaxInfo(plat::MINMAXINFO* lpMMI) override;
    plat::UINT OnNcHitTest(plat::Point point) override;
    void OnSize(plat::UINT nType, int cx, int cy) override;
    void OnSizing(plat::UINT fwSide, plat::Rect* pRect) override;

private:
    VKT_CSliderCtrl vTailSlider;
    VKT_CSliderCtrl vEventsSlider;
    VKT_CSliderCtrl vHeadSlider;
    int NUnderflows = 0;
    int NGets = 0;
    int NPuts = 0;
    VKT_ResizableWindowInfo vVKT_ResizableWindowInfo;
    VKT_MidiEventOutputBuffer_Dialog_MessageRouter vRouter;
};
