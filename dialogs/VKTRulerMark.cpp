/*
 * Draws each mark's short tick with its label straight below, and leaves the font, background mode
 * and last text alignment set in the caller's device context.
 */
#include "dialogs/VKTRulerMark.h"

#include "platform/drawing/DC.h"
#include "platform/drawing/GdiTypes.h"

void VKTDrawRulerMarks(plat::DC* pDC, const std::vector<VKTRulerMark>& marks) {
    pDC->SelectStockObject(plat::ANSI_VAR_FONT);
    pDC->SetBkMode(plat::TRANSPARENT);
    for (const VKTRulerMark& mark : marks) {
        pDC->MoveTo(mark.TickX, 0);
        pDC->LineTo(mark.TickX, 4);
        if (!mark.Label.empty()) {
            pDC->SetTextAlign(mark.Align | plat::TA_TOP);
            pDC->TextOut(mark.LabelX, 4, mark.Label);
        }
    }
}
