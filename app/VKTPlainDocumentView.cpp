/*
 * Draws nothing; on the counting hint it adds one to the counter reached through pHint, and passes
 * other hints to the base view.
 */
#include "app/VKTPlainDocumentView.h"

#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTRoutineInfo.h"

void VKTPlainDocumentView::OnDraw(plat::DC*) {
    VKT_ROUTINE_INFO();
}

void VKTPlainDocumentView::OnUpdate(plat::View* pSender, plat::LPARAM lHint, plat::Object* pHint) {
    VKT_ROUTINE_INFO();
    if (lHint == VKT_HINT_COUNTARRANGEVIEWS) {
        ++*static_cast<VKT_ArrangeViewInfo*>(pHint)->pNArrangeViews;
        return;
    }
    plat::View::OnUpdate(pSender, lHint, pHint);
}
