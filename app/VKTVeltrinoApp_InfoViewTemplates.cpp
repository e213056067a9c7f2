// The application's private templates of the hex dumps and the track listings.
#include "app/VKTVeltrinoApp.h"

#include "app/VKTCChildFrame.h"
#include "app/VKTMidiInfoView.h"
#include "app/VKTSimpleTrackMidiInfoView.h"
#include "app/VKT_MidiFileHexView.h"
#include "app/VKT_MidiTrackHexView.h"
#include "app/VKT_TrackHexEventsView.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTRoutineInfo.h"

namespace {

// The hex dumps take the document's strings and menu; the listings' titles are their own strings.
constexpr plat::UINT kHexViewsResourceId = 171;
constexpr plat::UINT kMidiInfoResourceId = 176;
constexpr plat::UINT kSimpleTrackMidiInfoResourceId = 178;

template <class View> std::unique_ptr<plat::DocTemplate> VKTNewPrivateTemplate(plat::UINT ResourceId) {
    return std::unique_ptr<plat::DocTemplate>(
        plat::DocTemplate::Make<VKTVeltrinoDoc, VKTCChildFrame, View>(ResourceId));
}

} // namespace

void VKTVeltrinoApp::VKTCreateDocTemplatesForHexAndTrackListings() {
    VKT_ROUTINE_INFO();
    // In the order of the program's template table.
    VKTTemplateFileHex = VKTNewPrivateTemplate<VKT_MidiFileHexView>(kHexViewsResourceId);
    VKTTemplateTrackHex = VKTNewPrivateTemplate<VKT_MidiTrackHexView>(kHexViewsResourceId);
    VKTTemplateTrackHexEvents = VKTNewPrivateTemplate<VKT_TrackHexEventsView>(kMidiInfoResourceId);
    VKTTemplateMidiInfo = VKTNewPrivateTemplate<VKTMidiInfoView>(kMidiInfoResourceId);
    VKTTemplateSimpleTrackMidiInfo =
        VKTNewPrivateTemplate<VKTSimpleTrackMidiInfoView>(kSimpleTrackMidiInfoResourceId);
}
