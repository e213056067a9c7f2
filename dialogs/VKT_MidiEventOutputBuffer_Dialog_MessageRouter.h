// The output-buffer monitor's router: it hears the document's per-tick report.
#pragma once

#include "foundation/VKT_MessageRouter.h"
#include "platform/core/Types.h"

class VKT_MidiEventOutputBuffer_Dialog;
class VKTVeltrinoDoc;

class VKT_MidiEventOutputBuffer_Dialog_MessageRouter : public VKT_MessageRouter {
public:
    // Registers VKT_TIMERCALLBACK_ONETICK_DN for the document.
    VKT_MidiEventOutputBuffer_Dialog_MessageRouter(VKT_MidiEventOutputBuffer_Dialog* pOwner,
                                                   VKTVeltrinoDoc* pDoc);
    ~VKT_MidiEventOutputBuffer_Dialog_MessageRouter() override;

    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    // The receipt counted; with debug flag 3 on, a report with another one waiting behind it is
    // skipped (the later one shows newer values); otherwise the monitor shows the record.
    plat::LRESULT OnVKT_TIMERCALLBACK_ONETICK_DN(plat::WPARAM wParam, plat::LPARAM lParam);

private:
    VKT_MidiEventOutputBuffer_Dialog* pVKT_MidiEventOutputBuffer_Dialog;
    plat::HWND VKT_Hwnd;
    VKTVeltrinoDoc* pVKTVeltrinoDoc;
};
