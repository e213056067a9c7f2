// "Metrics": nine lines with the score metrics the painter derives from the music font at the
// current note size (stave-line distance, thickness and gap, the beam sizes from them, and the
// note size). The view keeps no values: before it builds its lines it makes the music font ready
// and computes the metrics from the screen table, so it shows the current size's values even when
// no score has been painted since the size changed. It repaints at every document's note-size
// change. GUI thread only.
#pragma once

#include "app/VKTVeltrinoTextScrollView.h"
#include "app/VKT_MetricsView_MessageRouter.h"
#include "platform/core/String.h"

class VKT_MetricsView : public VKTVeltrinoTextScrollView {
public:
    static constexpr int VKT_NLINES = 9;

    VKT_MetricsView();

    void OnInitialUpdate() override;
    // Line lineN (0..8) from the painter's metrics as they stand; another number leaves the text.
    void VKTGetLine(int lineN, plat::String* pCString);
    // From the router: the whole view is repainted.
    void VKT_NoteSizeChanged_Dn();

protected:
    void Derived_VKTProcessLines(ActionRoutine action, void* pData, int FirstLineN, int LastLineN) override;
    void Derived_VKTDrawView(plat::DC* pDC, int TopLineN, int BottomLineN, int YForTopLineN) override;

private:
    // The metrics of the screen music font at the current note size.
    void VKTComputeScreenMetrics();

    VKT_MetricsView_MessageRouter vVKT_MetricsView_MessageRouter;
};

// The padded label of a metric's code letter (B, D, G, L, T); "???" for any other, or no text.
const char* VKT_GetMetricsLabel(const char* pCode);
