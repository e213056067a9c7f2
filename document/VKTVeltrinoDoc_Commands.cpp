// The document's commands from the File and MIDI menus and the toolbar: opening from the
// document's folder, the file's properties, saving, playing, stopping and skipping; and the full
// score of the selected tracks, which the arrange view asks for.
#include "document/VKTVeltrinoDoc.h"

#include "app/VKTVeltrinoApp.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/core/Shell.h"
#include "platform/framework/Application.h"
#include "platform/framework/FileDialog.h"
#include "platform/messages/CommandIds.h"

#include <climits>

namespace {

constexpr plat::UINT ID_FILE_VKT_OPENFROMDIRECTORY = 32896;
constexpr plat::UINT ID_FILE_PROPERTIES = 32827;
constexpr plat::UINT ID_BUTTON_VKT_PLAYNOW = 32904;
constexpr plat::UINT ID_BUTTON_VKT_STOP = 32906;
constexpr plat::UINT ID_BUTTON_VKT_SKIPTOSTART = 32910;
constexpr plat::UINT ID_BUTTON_VKT_SKIPBACK = 32907;
constexpr plat::UINT ID_BUTTON_VKT_SKIPFORWARD = 32908;
constexpr plat::UINT ID_DIAGNOSTICS_TRANSPOSE = 32894;

// A skip to the start of the piece.
constexpr int kSkipToStart = INT_MIN; // 0x80000000
// Skipping back passes this amount negated and skipping forward passes it as it is, so the two
// buttons move by equal steps.
constexpr int kSkipTimerTicks = 1000;

// A missing application object counts as disabled, so both save handlers then refuse the save and
// the two menu items are greyed.
bool VKTFeaturesAreEnabled() {
    const VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
    return app != nullptr && app->VKTGetFeaturesEnabled();
}

} // namespace

void VKTVeltrinoDoc::VKTMapDocumentCommands() {
    VKT_ROUTINE_INFO();
    OnCommandId(ID_FILE_VKT_OPENFROMDIRECTORY, [this] { OnFile_VKT_OpenFromDirectory(); });
    OnCommandId(ID_FILE_PROPERTIES, [this] { OnFileProperties(); });
    OnCommandId(ID_BUTTON_VKT_PLAYNOW, [this] { OnButton_VKT_PlayNow(); });
    OnCommandId(ID_BUTTON_VKT_STOP, [this] { OnButton_VKT_Stop(); });
    // The three skip buttons share one method. The skip to the start passes INT_MIN through the
    // same parameter as an ordinary tick count, so that value is reserved and must not be used as
    // a distance.
    OnCommandId(ID_BUTTON_VKT_SKIPTOSTART, [this] { VKT_Button_SkipByNTicks(kSkipToStart); });
    OnCommandId(ID_BUTTON_VKT_SKIPBACK, [this] { VKT_Button_SkipByNTicks(-kSkipTimerTicks); });
    OnCommandId(ID_BUTTON_VKT_SKIPFORWARD, [this] { VKT_Button_SkipByNTicks(kSkipTimerTicks); });
    OnCommandId(ID_DIAGNOSTICS_TRANSPOSE, [this] { OnDiagnosticsTranspose(); });
    VKTMapScoreViewCommands();
    OnCommandId(plat::ID_FILE_SAVE, [this] { OnFileSave(); });
    OnCommandId(plat::ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
    // This only greys the menu items. OnFileSave and OnFileSaveAs ask the same question again when
    // they run, so a command that arrives by another way is still refused.
    for (plat::UINT id : {plat::ID_FILE_SAVE, plat::ID_FILE_SAVE_AS}) {
        OnUpdateCommandId(id, [](plat::CmdUI* pCmdUI) { pCmdUI->Enable(VKTFeaturesAreEnabled()); });
    }
}

// The dialog starts from this document's own path. The chosen file goes to the application object
// to be opened, not into this document, and a cancelled dialog changes nothing.
void VKTVeltrinoDoc::OnFile_VKT_OpenFromDirectory() {
    VKT_ROUTINE_INFO();
    plat::FileDialogRequest request;
    request.open = true;
    request.defaultExtension = "MID";
    request.filters = {"Midi Files (*.MID)", "All Files (*.*)"};
    request.initialPath = GetPathName();
    plat::String path;
    if (!plat::PromptFileName(request, path)) {
        return;
    }
    if (plat::Application* app = plat::GetApp()) {
        app->OpenDocumentFile(path);
    }
}

void VKTVeltrinoDoc::OnFileProperties() {
    VKT_ROUTINE_INFO();
    plat::ShellExecute("properties", GetPathName());
}

void VKTVeltrinoDoc::OnButton_VKT_PlayNow() {
    VKT_ROUTINE_INFO();
    VKT_StartPlaying();
}

void VKTVeltrinoDoc::OnButton_VKT_Stop() {
    VKT_ROUTINE_INFO();
    VKT_StopPlaying(false);
}

void VKTVeltrinoDoc::OnDiagnosticsTranspose() {
    VKT_ROUTINE_INFO();
}

void VKTVeltrinoDoc::OnFileSave() {
    VKT_ROUTINE_INFO();
    if (VKTFeaturesAreEnabled()) {
        DoFileSave();
    } else {
        VKTCantSave();
    }
}

void VKTVeltrinoDoc::OnFileSaveAs() {
    VKT_ROUTINE_INFO();
    if (VKTFeaturesAreEnabled()) {
        DoSave(plat::String(), true);
    } else {
        VKTCantSave();
    }
}

// Counts the selected tracks, and with WithNotesOnly leaves out those without notes. With tracks
// 0, 2 and 5 selected and no notes in track 2, false gives 3 and true gives 2.
// VKTSaveSelectedTracks writes the count for false into the file header, so it must agree with the
// tracks written there, which are chosen by Selected alone.
int VKTVeltrinoDoc::VKTGetNSelectedDocTracks(bool WithNotesOnly) const {
    VKT_ROUTINE_INFO();
    int NSelected = 0;
    for (int DocTrackN = 0; DocTrackN < VKTGetNDocTracks__int16(); ++DocTrackN) {
        const VKT_arrange_track_info* info = VKTGetAarrange_track_info(DocTrackN);
        if (info->Selected && (!WithNotesOnly || info->HasGotSomeNotes)) {
            ++NSelected;
        }
    }
    return NSelected;
}

void VKTVeltrinoDoc::VKTDrawScoreForSelectedDocTracksFullScore() {
    VKT_ROUTINE_INFO();
    VKTNewScoreView(false, true, false, false);
}
