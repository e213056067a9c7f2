// The document's score windows: the MIDI menu's score commands with their enabling rules, the
// opening of a page-score frame for a list of tracks, and the analysis again when a conversion
// option of the score changes.
#include "document/VKTVeltrinoDoc.h"

#include "app/VKTCFrameWndForScoreView.h"
#include "app/VKTScorePlayControlsView.h"
#include "app/VKTVeltrinoApp.h"
#include "document/VKT_UpdateHints.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/framework/DocTemplate.h"
#include "score/VKTMusicFont.h"
#include "score/VKTScoreView.h"
#include "score/VKTTrackProcessingForScrollingScoreView.h"

#include <vector>

namespace {

constexpr plat::UINT ID_MIDI_SCOREALLDOCTRACKSFULLSCORE = 32843;
constexpr plat::UINT ID_MIDI_SCOREALLDOCTRACKSFULLSCORESCROLLING = 32844;
constexpr plat::UINT ID_MIDI_SCOREALLDOCTRACKSSEPARATELY = 32845;
constexpr plat::UINT ID_MIDI_SCOREALLDOCTRACKSSHORTSCORE = 32846;
constexpr plat::UINT ID_MIDI_SCORESELECTEDDOCTRACKSFULLSCORE = 32847;
constexpr plat::UINT ID_MIDI_SCORESELECTEDDOCTRACKSFULLSCOREFORMANUALBEATS = 32848;
constexpr plat::UINT ID_MIDI_SCORESELECTEDDOCTRACKSSEPARATELY = 32849;
constexpr plat::UINT ID_MIDI_SCORESELECTEDDOCTRACKSSHORTSCORE = 32850;

bool VKTFeaturesOn() {
    const VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
    return app != nullptr && app->VKTGetFeaturesEnabled();
}

} // namespace

void VKTVeltrinoDoc::VKTMapScoreViewCommands() {
    VKT_ROUTINE_INFO();
    OnCommandId(ID_MIDI_SCOREALLDOCTRACKSFULLSCORE, [this] { VKTNewScoreView(true, true, false, false); });
    OnCommandId(ID_MIDI_SCOREALLDOCTRACKSSHORTSCORE, [this] { VKTNewScoreView(true, false, false, false); });
    OnCommandId(ID_MIDI_SCOREALLDOCTRACKSSEPARATELY, [this] { VKTDrawScoreForDocTracksSeparately(true); });
    OnCommandId(ID_MIDI_SCORESELECTEDDOCTRACKSFULLSCORE,
                [this] { VKTDrawScoreForSelectedDocTracksFullScore(); });
    OnCommandId(ID_MIDI_SCORESELECTEDDOCTRACKSSHORTSCORE,
                [this] { VKTDrawScoreForSelectedDocTracksShortScore(); });
    OnCommandId(ID_MIDI_SCORESELECTEDDOCTRACKSSEPARATELY,
                [this] { VKTDrawScoreForDocTracksSeparately(false); });
    OnCommandId(ID_MIDI_SCORESELECTEDDOCTRACKSFULLSCOREFORMANUALBEATS,
                [this] { VKTDrawScoreForSelectedDocTracksFullScoreFormanualbeats(); });
    // The toolbar's scrolling score shows the selected tracks, not all of them.
    OnCommandId(ID_MIDI_SCOREALLDOCTRACKSFULLSCORESCROLLING,
                [this] { VKTNewScoreView(false, true, false, true); });

    const auto notBad = [this](plat::CmdUI* pCmdUI) { pCmdUI->Enable(!VKTTrackEndsBadly); };
    const auto featuresNotBad = [this](plat::CmdUI* pCmdUI) {
        pCmdUI->Enable(VKTFeaturesOn() && !VKTTrackEndsBadly);
    };
    const auto notBadSelected = [this](plat::CmdUI* pCmdUI) {
        pCmdUI->Enable(!VKTTrackEndsBadly && VKTGetNSelectedDocTracks(true) > 0);
    };
    const auto featuresNotBadSelected = [this](plat::CmdUI* pCmdUI) {
        pCmdUI->Enable(VKTFeaturesOn() && !VKTTrackEndsBadly && VKTGetNSelectedDocTracks(true) > 0);
    };
    OnUpdateCommandId(ID_MIDI_SCOREALLDOCTRACKSFULLSCORE, notBad);
    OnUpdateCommandId(ID_MIDI_SCOREALLDOCTRACKSFULLSCORESCROLLING, featuresNotBad);
    OnUpdateCommandId(ID_MIDI_SCOREALLDOCTRACKSSHORTSCORE, featuresNotBad);
    OnUpdateCommandId(ID_MIDI_SCOREALLDOCTRACKSSEPARATELY, notBad);
    OnUpdateCommandId(ID_MIDI_SCORESELECTEDDOCTRACKSFULLSCORE, notBadSelected);
    OnUpdateCommandId(ID_MIDI_SCORESELECTEDDOCTRACKSSHORTSCORE, featuresNotBadSelected);
    OnUpdateCommandId(ID_MIDI_SCORESELECTEDDOCTRACKSSEPARATELY, notBadSelected);
    OnUpdateCommandId(ID_MIDI_SCORESELECTEDDOCTRACKSFULLSCOREFORMANUALBEATS, notBadSelected);
}

void VKTVeltrinoDoc::VKTDrawScoreForSelectedDocTracksShortScore() {
    VKT_ROUTINE_INFO();
    VKTNewScoreView(false, false, false, false);
}

void VKTVeltrinoDoc::VKTDrawScoreForSelectedDocTracksFullScoreFormanualbeats() {
    VKT_ROUTINE_INFO();
    VKTNewScoreView(false, true, true, false);
}

void VKTVeltrinoDoc::VKTNewScoreView(bool AllDocTracks, bool FullScore, bool ForManualBeats, bool Scrolling) {
    VKT_ROUTINE_INFO();
    // 1. A track that ends badly opens no score, without a message.
    if (VKTTrackEndsBadly) {
        return;
    }
    // 2. The tracks with notes, all or the selected, in increasing order; with none nothing opens.
    std::vector<int> DocTrackNs;
    for (int DocTrackN = 0; DocTrackN < VKTGetNDocTracks__int16(); ++DocTrackN) {
        const VKT_arrange_track_info* info = VKTGetAarrange_track_info(DocTrackN);
        if (info->HasGotSomeNotes && (AllDocTracks || info->Selected)) {
            DocTrackNs.push_back(DocTrackN);
        }
    }
    if (DocTrackNs.empty()) {
        return;
    }
    // 3. Without the music font nothing opens.
    if (!VKTIsFontReadyToUse()) {
        return;
    }
    // 4. One score window for all of them.
    VKTNewScoreViewForDocTrackNs(static_cast<int>(DocTrackNs.size()), DocTrackNs.data(), FullScore,
                                 ForManualBeats, Scrolling);
}

void VKTVeltrinoDoc::VKTDrawScoreForDocTracksSeparately(bool AllDocTracks) {
    VKT_ROUTINE_INFO();
    if (VKTTrackEndsBadly) {
        return;
    }
    for (int DocTrackN = 0; DocTrackN < VKTGetNDocTracks__int16(); ++DocTrackN) {
        const VKT_arrange_track_info* info = VKTGetAarrange_track_info(DocTrackN);
        if (info->HasGotSomeNotes && (AllDocTracks || info->Selected)) {
            const int one[1] = {DocTrackN};
            VKTNewScoreViewForDocTrackNs(1, one, true, false, false);
        }
    }
}

VKTScoreView* VKTVeltrinoDoc::VKTNewScoreViewForDocTrackNs(int NScoreViewTracks,
                                                           const int* pScoreViewTrackN2DocTrackNs,
                                                           bool FullScore, bool ForManualBeats,
                                                           bool Scrolling) {
    VKT_ROUTINE_INFO();
    // 1. No score without the music font, or for a track that ends badly.
    if (VKTTrackEndsBadly || !VKTIsFontReadyToUse()) {
        return nullptr;
    }
    vktcheck(NScoreViewTracks >= 1 && pScoreViewTrackN2DocTrackNs != nullptr);
    // 2.
    VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
    if (app == nullptr) {
        return nullptr;
    }
    plat::DocTemplate* pTemplate = Scrolling ? app->VKTGetpDocTemplateForVKTScoreViewScrolling()
                                             : app->VKTGetpDocTemplateForVKTScoreView();
    vktcheck(pTemplate != nullptr);
    auto* pFrame = dynamic_cast<VKTCFrameWndForScoreView*>(pTemplate->CreateNewFrame(this, nullptr));
    if (pFrame == nullptr || pFrame->VKTGetpVKTScoreView() == nullptr ||
        pFrame->VKTGetpVKTScorePlayControlsView() == nullptr) {
        return nullptr;
    }
    // 3. The inverse map: each document track's score-view track, -1 for a track not shown.
    const int NDocTracks = VKTGetNDocTracks__int16();
    std::vector<int> DocTrackN2ScoreViewTrackNs(static_cast<std::size_t>(NDocTracks), -1);
    for (int i = 0; i < NScoreViewTracks; ++i) {
        vktcheck(pScoreViewTrackN2DocTrackNs[i] >= 0 && pScoreViewTrackN2DocTrackNs[i] < NDocTracks);
        DocTrackN2ScoreViewTrackNs[static_cast<std::size_t>(pScoreViewTrackN2DocTrackNs[i])] = i;
    }
    // 4. The score view copies both maps, builds its marks and starts at the play position's bar.
    VKTScoreView* pView = pFrame->VKTGetpVKTScoreView();
    pView->VKTMoreInitInVKTScoreView(this, NDocTracks, DocTrackN2ScoreViewTrackNs.data(), NScoreViewTracks,
                                     pScoreViewTrackN2DocTrackNs, vVKT_PlayPositionInfo.BarN,
                                     &vVKT_PlayPositionInfo, FullScore, ForManualBeats, Scrolling);
    // 5. The play-controls pane holds a row per score-view track; the inverse map is freed with this scope.
    pFrame->VKTGetpVKTScorePlayControlsView()->VKTMoreInitInVKTScorePlayControlsView(
        this, NDocTracks, DocTrackN2ScoreViewTrackNs.data(), NScoreViewTracks, pScoreViewTrackN2DocTrackNs,
        FullScore, pFrame);
    // 7. The views' initial updates run and the frame appears.
    pTemplate->InitialUpdateFrame(pFrame, this, true);
    // 8. The play position is published again, so the new score shows it.
    VKT_PlayPositionChanged_TellInterestedParties();
    return pView;
}

void VKTVeltrinoDoc::VKTAnalyseAgainForScoreOptions() {
    VKT_ROUTINE_INFO();
    // The analysis resets the track settings and the play position under a playing thread.
    if (VKT_IsDocumentBeingPlayedNow()) {
        VKT_StopPlaying(false);
    }
    VKTProcessFileAgain();
    UpdateAllViews(nullptr, VKT_HINT_MarksRemade, nullptr);
}

VKTInfoOnTracksRequiringProcessingForScrollingScoreView*
VKTVeltrinoDoc::VKTTracksRequireProcessingForScrollingScoreView(VKTScoreViewScrolling* pView) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
    vktcheck(app != nullptr);
    return app->VKTTracksRequireProcessingForScrollingScoreView(pView);
}

void VKTVeltrinoDoc::VKTScrollingScoreViewIsDisappearing(VKTScoreViewScrolling* pView) {
    VKT_ROUTINE_INFO();
    if (VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp()) {
        app->VKTScrollingScoreViewIsDisappearing(pView);
    } else {
        // At exit the application may have gone first: the list outlives it.
        VKTTrackProcessingForScrollingScoreView::VKTScrollingScoreViewIsDisappearing(pView);
    }
}
