// Diagnostics > "Close Views": every window of the document but its arrange views closes.
#include "document/VKTVeltrinoDoc.h"
#include "document/VKTVeltrinoDoc_DiagnosticsCommandIds.h"

#include "app/VKTVeltrinoApp.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/framework/Frame.h"
#include "platform/framework/View.h"
#include "platform/messages/WindowMessages.h"

#include <vector>

void VKTVeltrinoDoc::VKTMapCloseViewsCommand() {
    VKT_ROUTINE_INFO();
    OnCommandId(ID_DIAGNOSTICS_CLOSEVIEWS, [this] { OnDiagnosticsCloseviews(); });
}

void VKTVeltrinoDoc::OnDiagnosticsCloseviews() {
    VKT_ROUTINE_INFO();
    const VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
    if (app != nullptr && app->VKTGetFeaturesEnabled()) {
        VKTCloseAllViewsExceptArrangeView();
    }
}

void VKTVeltrinoDoc::VKTCloseAllViewsExceptArrangeView() {
    VKT_ROUTINE_INFO();
    // A copy: the closes are posted, but a view's answer to the hint must not change the list.
    const std::vector<plat::View*> views = GetViews();
    for (plat::View* pView : views) {
        if (VKTIsArrangeView(pView)) {
            continue;
        }
        vktcheck(pView->GetParentFrame() != nullptr);
        vktcheck(pView->GetParentFrame()->PostMessage(plat::WM_CLOSE) != 0);
    }
}
