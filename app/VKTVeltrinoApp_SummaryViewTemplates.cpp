// The private templates of the file summary, the three time-map lists, the analysed track and the
// metrics views. The resource id gives each template its string (the window's title); none of
// them has a menu of its own, so their frames keep the document menu.
#include "app/VKTAnalysedTrackView.h"
#include "app/VKTCChildFrame.h"
#include "app/VKTFileMidiInfoView.h"
#include "app/VKTKeySignaturesView.h"
#include "app/VKTTempiView.h"
#include "app/VKTTimeSignaturesView.h"
#include "app/VKTVeltrinoApp.h"
#include "app/VKT_MetricsView.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTRoutineInfo.h"

namespace {

constexpr plat::UINT kAnalysedTrackTemplateId = 173;
constexpr plat::UINT kFileMidiInfoTemplateId = 174;
constexpr plat::UINT kMetricsTemplateId = 174;
constexpr plat::UINT kKeySignaturesTemplateId = 175;
constexpr plat::UINT kTempiTemplateId = 179;
constexpr plat::UINT kTimeSignaturesTemplateId = 180;

template <class V> std::unique_ptr<plat::DocTemplate> VKTNewPrivateTemplate(plat::UINT ResourceId) {
    return std::unique_ptr<plat::DocTemplate>(
        plat::DocTemplate::Make<VKTVeltrinoDoc, VKTCChildFrame, V>(ResourceId));
}

} // namespace

void VKTVeltrinoApp::VKTCreateSummaryViewTemplates() {
    VKT_ROUTINE_INFO();
    pDocTemplateForVKTAnalysedTrackView =
        VKTNewPrivateTemplate<VKTAnalysedTrackView>(kAnalysedTrackTemplateId);
    pDocTemplateForVKTFileMidiInfoView = VKTNewPrivateTemplate<VKTFileMidiInfoView>(kFileMidiInfoTemplateId);
    pDocTemplateForVKT_MetricsView = VKTNewPrivateTemplate<VKT_MetricsView>(kMetricsTemplateId);
    pDocTemplateForVKTKeySignaturesView =
        VKTNewPrivateTemplate<VKTKeySignaturesView>(kKeySignaturesTemplateId);
    pDocTemplateForVKTTempiView = VKTNewPrivateTemplate<VKTTempiView>(kTempiTemplateId);
    pDocTemplateForVKTTimeSignaturesView =
        VKTNewPrivateTemplate<VKTTimeSignaturesView>(kTimeSignaturesTemplateId);
}
