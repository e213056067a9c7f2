// The Diagnostics commands that open the file summary, the three time-map lists, the analysed
// tracks and the metrics, and "Adjust dts".
#include "document/VKTVeltrinoDoc.h"

#include "app/VKTAnalysedTrackView.h"
#include "app/VKTVeltrinoApp.h"
#include "dialogs/VKTAdjustTicksDialog.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/core/MessageBox.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/Frame.h"

namespace {

constexpr plat::UINT ID_DIAGNOSTICS_ADJUSTTICKS = 32789;
constexpr plat::UINT ID_MIDI_ANALYSEDTRACK = 32835;
constexpr plat::UINT ID_MIDI_FILEMIDIINFO = 32837;
constexpr plat::UINT ID_MIDI_KEYSIGNATURES = 32839;
constexpr plat::UINT ID_MIDI_TEMPI = 32853;
constexpr plat::UINT ID_MIDI_TIMESIGNATURES = 32854;
constexpr plat::UINT ID_DIAGNOSTICS_SHOWMETRICS = 32886;
constexpr plat::UINT ID_DIAGNOSTICS_ADJUSTMETRICS = 32889;

// Callers treat a null application object as possible and test for it before asking for a document
// template, because the template getters are called through this pointer.
VKTVeltrinoApp* VKTApp() {
    return VKTVeltrinoApp::VKTGetApp();
}

} // namespace

// The five plain views open straight from their create methods. The analysed track goes through
// OnMidiAnalysedtrack instead, because that one command can open several views.
void VKTVeltrinoDoc::VKTMapSummaryViewsCommands() {
    VKT_ROUTINE_INFO();
    OnCommandId(ID_MIDI_FILEMIDIINFO, [this] { VKTCreateVKTFileMidiInfoView(); });
    OnCommandId(ID_MIDI_KEYSIGNATURES, [this] { VKTCreateVKTKeySignaturesView(); });
    OnCommandId(ID_MIDI_TEMPI, [this] { VKTCreateVKTTempiView(); });
    OnCommandId(ID_MIDI_TIMESIGNATURES, [this] { VKTCreateVKTTimeSignaturesView(); });
    OnCommandId(ID_MIDI_ANALYSEDTRACK, [this] { OnMidiAnalysedtrack(); });
    OnUpdateCommandId(ID_MIDI_ANALYSEDTRACK, [this](plat::CmdUI* pCmdUI) {
        // The command is greyed while the bad-ending flag is set or no track counts as selected.
        // OnMidiAnalysedtrack tests the flag again, so it holds even if the handler is reached
        // another way.
        pCmdUI->Enable(!VKTTrackEndsBadly && VKTGetNSelectedDocTracks(true) > 0);
    });
    OnCommandId(ID_DIAGNOSTICS_SHOWMETRICS, [this] { VKTCreateVKT_MetricsView(); });
    OnUpdateCommandId(ID_DIAGNOSTICS_SHOWMETRICS, [](plat::CmdUI* pCmdUI) { pCmdUI->Enable(true); });
    OnCommandId(ID_DIAGNOSTICS_ADJUSTMETRICS, [] {});
    OnUpdateCommandId(ID_DIAGNOSTICS_ADJUSTMETRICS, [](plat::CmdUI* pCmdUI) { pCmdUI->Enable(true); });
    OnCommandId(ID_DIAGNOSTICS_ADJUSTTICKS, [this] { OnDiagnosticsAdjustticks(); });
}

// Shared by the create methods below: the template makes a frame bound to this document, the frame
// gets its first update, and its active view is returned. A null template or a frame that could
// not be made gives null, so callers need only test the result.
plat::View* VKTVeltrinoDoc::VKTOpenViewFromTemplate(plat::DocTemplate* pDocTemplate) {
    VKT_ROUTINE_INFO();
    if (pDocTemplate == nullptr) {
        return nullptr;
    }
    plat::MDIChildWnd* pFrame = pDocTemplate->CreateNewFrame(this, nullptr);
    if (pFrame == nullptr) {
        return nullptr;
    }
    // The view is fetched only after this call, so the caller receives one whose frame has had its
    // initial update.
    pDocTemplate->InitialUpdateFrame(pFrame, this, true);
    return pFrame->GetActiveView();
}

plat::View* VKTVeltrinoDoc::VKTCreateVKTFileMidiInfoView() {
    VKT_ROUTINE_INFO();
    VKTVeltrinoApp* app = VKTApp();
    return app != nullptr ? VKTOpenViewFromTemplate(app->VKTGetpDocTemplateForVKTFileMidiInfoView())
                          : nullptr;
}

plat::View* VKTVeltrinoDoc::VKTCreateVKTKeySignaturesView() {
    VKT_ROUTINE_INFO();
    VKTVeltrinoApp* app = VKTApp();
    return app != nullptr ? VKTOpenViewFromTemplate(app->VKTGetpDocTemplateForVKTKeySignaturesView())
                          : nullptr;
}

plat::View* VKTVeltrinoDoc::VKTCreateVKTTimeSignaturesView() {
    VKT_ROUTINE_INFO();
    VKTVeltrinoApp* app = VKTApp();
    return app != nullptr ? VKTOpenViewFromTemplate(app->VKTGetpDocTemplateForVKTTimeSignaturesView())
                          : nullptr;
}

plat::View* VKTVeltrinoDoc::VKTCreateVKTTempiView() {
    VKT_ROUTINE_INFO();
    VKTVeltrinoApp* app = VKTApp();
    return app != nullptr ? VKTOpenViewFromTemplate(app->VKTGetpDocTemplateForVKTTempiView()) : nullptr;
}

plat::View* VKTVeltrinoDoc::VKTCreateVKT_MetricsView() {
    VKT_ROUTINE_INFO();
    VKTVeltrinoApp* app = VKTApp();
    return app != nullptr ? VKTOpenViewFromTemplate(app->VKTGetpDocTemplateForVKT_MetricsView()) : nullptr;
}

plat::View* VKTVeltrinoDoc::VKTCreateVKTAnalysedTrackView(int DocTrackN) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoApp* app = VKTApp();
    // A dynamic_cast of null gives null, so the single test below covers a missing application,
    // template or frame as well as a view of another type.
    auto* pView = dynamic_cast<VKTAnalysedTrackView*>(
        app != nullptr ? VKTOpenViewFromTemplate(app->VKTGetpDocTemplateForVKTAnalysedTrackView()) : nullptr);
    if (pView != nullptr) {
        // The view learns its track number only here, after the initial update inside
        // VKTOpenViewFromTemplate. That first update therefore runs without it.
        pView->VKTMoreInitInVKTAnalysedTrackView(DocTrackN);
    }
    return pView;
}

// Opens one view for each track that is both selected and has notes. With tracks 0, 1 and 2
// selected and notes only in track 2, one view opens, for track 2.
void VKTVeltrinoDoc::OnMidiAnalysedtrack() {
    VKT_ROUTINE_INFO();
    if (VKTTrackEndsBadly) {
        return;
    }
    for (int DocTrackN = 0; DocTrackN < VKTGetNDocTracks__int16(); ++DocTrackN) {
        const VKT_arrange_track_info* info = VKTGetAarrange_track_info(DocTrackN);
        if (info->Selected && info->HasGotSomeNotes) {
            VKTCreateVKTAnalysedTrackView(DocTrackN);
        }
    }
}

void VKTVeltrinoDoc::OnDiagnosticsAdjustticks() {
    VKT_ROUTINE_INFO();
    VKTAdjustTicksDialogControlValues values{0, 0, true, true};
    VKTAdjustTicksDialog dialog(nullptr);
    // The dialog gets the address of the local values, which are read back after DoModal, so they
    // must outlive the dialog's run. Cancelling returns before they are looked at.
    dialog.VKTInit_VKTAdjustTicksDialog(&values);
    if (dialog.DoModal() != plat::IDOK) {
        return;
    }
    // Accepting the dialog with its starting count of 0 changes nothing, because a positive number
    // of ticks is required.
    if (values.IsInsert && values.dtFromStart == 0 && values.Ndts > 0) {
        VKTInsertdtsAtStart(values.Ndts);
    }
}
