// The application's private template of the page score.
#include "app/VKTVeltrinoApp.h"

#include "app/VKTCFrameWndForScoreView.h"
#include "app/VKTCFrameWndForScoreViewScrolling.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/framework/DocTemplate.h"
#include "score/VKTScoreView.h"
#include "score/VKTScoreViewScrolling.h"

namespace {

constexpr plat::UINT kScoreTemplateResourceId = 177;

} // namespace

void VKTVeltrinoApp::VKTMakeDocTemplateForVKTScoreView() {
    VKT_ROUTINE_INFO();
    if (VKTpDocTemplateForVKTScoreView) {
        return;
    }
    VKTpDocTemplateForVKTScoreView = std::make_unique<plat::DocTemplate>(
        kScoreTemplateResourceId, [] { return new VKTVeltrinoDoc; },
        [] { return new VKTCFrameWndForScoreView; }, [] { return new VKTScoreView; });
    // The scrolling score's template comes next in the table, with the same resources.
    VKTpDocTemplateForVKTScoreViewScrolling = std::make_unique<plat::DocTemplate>(
        kScoreTemplateResourceId, [] { return new VKTVeltrinoDoc; },
        [] { return new VKTCFrameWndForScoreViewScrolling; }, [] { return new VKTScoreViewScrolling; });
}
