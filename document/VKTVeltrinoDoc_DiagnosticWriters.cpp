// Diagnostics > "Write text file..." and "Save selected tracks...", both acting only with "Extra
// features enabled": the text dump of the whole file, section after section as the information
// windows show it (the form the ".MID.TXT" reader reads back), and a new MIDI file of the selected
// tracks' chunks. A file that cannot be made or written is reported and leaves what was there.
#include "document/VKTVeltrinoDoc.h"

#include "app/VKTSimpleTrackMidiInfoView.h"
#include "app/VKTVeltrinoApp.h"
#include "document/VKT_arrange_track_info.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKTTextScrollView.h"
#include "midi/MidiFile.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/framework/Document.h"
#include "platform/framework/FileDialog.h"
#include "platform/framework/Frame.h"
#include "platform/messages/WindowMessages.h"

#include <cstdint>
#include <cstring>
#include <functional>

namespace {

constexpr plat::UINT ID_DIAGNOSTICS_FILETEXT = 32796;
constexpr plat::UINT ID_DIAGNOSTICS_SAVESELECTEDTRACKS = 32818;

const char kSectionEnd[] = "--------\n";

bool VKTExtraFeaturesOn() {
    const VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
    return app != nullptr && app->VKTGetFeaturesEnabled();
}

void VKTWriteText(plat::File* pFile, const plat::String& text) {
    pFile->Write(text.data(), static_cast<plat::UINT>(text.size()));
}

// The box for a file that could not be made or written: the file named, then the system's reason
// when it gave one.
void VKTReportFileNotWritten(const plat::FileException& e) {
    plat::String text = e.ErrorMessage();
    if (e.OsError() != 0) {
        text += "\n\n";
        text += std::strerror(static_cast<int>(e.OsError()));
    }
    plat::MessageBox(plat::NullHWND, text.c_str(), plat::AppTitle().c_str(),
                     plat::MB_OK | plat::MB_ICONEXCLAMATION);
}

// Makes the file at path and writes it through `write`; the file replaces one of that name only
// when the whole write succeeded. A failure is reported and leaves what was there.
void VKTWriteWholeFile(const plat::String& path, const std::function<void(plat::File*)>& write) {
    try {
        plat::DiskFile file(path, plat::DiskFile::modeWrite);
        try {
            write(&file);
            file.Close();
        } catch (...) {
            file.Abort();
            throw;
        }
    } catch (const plat::FileException& e) {
        VKTReportFileNotWritten(e);
    }
}

// A save dialog of the two writers; false when the user did not choose a file.
bool VKTAskForFileToWrite(const char* DefaultExtension, const char* Filter, const plat::String& InitialPath,
                          plat::String* pPath) {
    plat::FileDialogRequest request;
    request.open = false;
    request.title = "Save As";
    request.defaultExtension = DefaultExtension;
    request.filters = {Filter, "All Files (*.*)"};
    request.initialPath = InitialPath;
    request.overwritePrompt = true;
    return plat::PromptFileName(request, *pPath);
}

} // namespace

void VKTVeltrinoDoc::VKTMapDiagnosticWritersCommands() {
    VKT_ROUTINE_INFO();
    OnCommandId(ID_DIAGNOSTICS_FILETEXT, [this] { OnDiagnosticsFiletext(); });
    OnCommandId(ID_DIAGNOSTICS_SAVESELECTEDTRACKS, [this] { OnDiagnosticsSaveselectedtracks(); });
    for (plat::UINT id : {ID_DIAGNOSTICS_FILETEXT, ID_DIAGNOSTICS_SAVESELECTEDTRACKS}) {
        OnUpdateCommandId(id, [](plat::CmdUI* pCmdUI) { pCmdUI->Enable(true); });
    }
}

void VKTVeltrinoDoc::OnDiagnosticsFiletext() {
    VKT_ROUTINE_INFO();
    if (VKTExtraFeaturesOn()) {
        VKTSaveAsTextFile();
    }
}

void VKTVeltrinoDoc::OnDiagnosticsSaveselectedtracks() {
    VKT_ROUTINE_INFO();
    if (VKTExtraFeaturesOn()) {
        VKTSaveSelectedTracks();
    }
}

void VKTVeltrinoDoc::VKTSaveAsTextFile() {
    VKT_ROUTINE_INFO();
    plat::String path;
    if (!VKTAskForFileToWrite("TXT", "Text Files (*.TXT)", GetPathName() + ".TXT", &path)) {
        return;
    }
    VKTWriteWholeFile(path, [this](plat::File* pFile) {
        VKTWriteText(pFile, GetPathName() + "\n");
        VKTWriteText(pFile, kSectionEnd);
        VKT_CreateVKTTextScrollView_CopyTextToClipboard(
            "File header and other info:", pFile,
            dynamic_cast<VKTTextScrollView*>(VKTCreateVKTFileMidiInfoView()));
        VKT_CreateVKTTextScrollView_CopyTextToClipboard(
            "Key Signatures:", pFile, dynamic_cast<VKTTextScrollView*>(VKTCreateVKTKeySignaturesView()));
        VKT_CreateVKTTextScrollView_CopyTextToClipboard(
            "Time Signatures:", pFile, dynamic_cast<VKTTextScrollView*>(VKTCreateVKTTimeSignaturesView()));
        VKT_CreateVKTTextScrollView_CopyTextToClipboard(
            "Tempi:", pFile, dynamic_cast<VKTTextScrollView*>(VKTCreateVKTTempiView()));
        for (int DocTrackN = 0; DocTrackN < VKTGetNDocTracks__int16(); ++DocTrackN) {
            plat::String SectionTitle;
            SectionTitle.Format("Track %i:", DocTrackN + 1);
            VKTSimpleTrackMidiInfoView* view = VKTCreateVKTSimpleTrackMidiInfoView(DocTrackN);
            if (view != nullptr) {
                view->VKTSetTextFormLines(true);
            }
            VKT_CreateVKTTextScrollView_CopyTextToClipboard(SectionTitle, pFile, view);
        }
    });
}

void VKTVeltrinoDoc::VKT_CreateVKTTextScrollView_CopyTextToClipboard(const plat::String& SectionTitle,
                                                                     plat::File* pFile,
                                                                     VKTTextScrollView* pVKTTextScrollView) {
    VKT_ROUTINE_INFO();
    // The lines are taken from the view itself: the user's clipboard stays as it was.
    plat::String text;
    if (pVKTTextScrollView != nullptr) {
        text = pVKTTextScrollView->VKTGetAllLinesText();
        vktcheck(pVKTTextScrollView->GetParentFrame() != nullptr);
        vktcheck(pVKTTextScrollView->GetParentFrame()->PostMessage(plat::WM_CLOSE) != 0);
    }
    VKTWriteText(pFile, SectionTitle + "\n");
    VKTWriteText(pFile, text);
    VKTWriteText(pFile, kSectionEnd);
}

void VKTVeltrinoDoc::VKTSaveSelectedTracks() {
    VKT_ROUTINE_INFO();
    plat::String path;
    if (!VKTAskForFileToWrite("MID", "Midi Files (*.MID)", GetPathName(), &path)) {
        return;
    }
    const int NSelectedDocTracks = VKTGetNSelectedDocTracks(false);
    vktcheck(static_cast<std::int16_t>(NSelectedDocTracks) == NSelectedDocTracks);
    // A track kept although it ends badly may claim a chunk longer than the image: nothing of it
    // is copied, and no file is made.
    const std::int64_t NBytes = VKTGetNBytes();
    for (int DocTrackN = 0; DocTrackN < VKTGetNDocTracks__int16(); ++DocTrackN) {
        const VKT_arrange_track_info* info = VKTGetAarrange_track_info(DocTrackN);
        if (!info->Selected) {
            continue;
        }
        const std::int64_t start = info->OffsetInFileOfTrackChunk;
        const std::int64_t end = start + 8 + static_cast<std::int64_t>(info->track_length_in_track_header);
        if (start < 0 || info->track_length_in_track_header < 0 || end > NBytes) {
            plat::String text;
            text.Format("The selected tracks were not saved: track %i does not lie within the file.",
                        DocTrackN + 1);
            plat::MessageBox(plat::NullHWND, text.c_str(), plat::AppTitle().c_str(),
                             plat::MB_OK | plat::MB_ICONEXCLAMATION);
            return;
        }
    }
    VKTInMidiFile_FileHeader header;
    header.VKT_InitIn_VKTInMidiFile_FileHeader(vVKTMIDIFileHeaderInfo.format__int16,
                                               static_cast<short>(NSelectedDocTracks),
                                               vVKTMIDIFileHeaderInfo.division__int16);
    VKTWriteWholeFile(path, [this, &header](plat::File* pFile) {
        pFile->Write(&header, sizeof header);
        for (int DocTrackN = 0; DocTrackN < VKTGetNDocTracks__int16(); ++DocTrackN) {
            const VKT_arrange_track_info* info = VKTGetAarrange_track_info(DocTrackN);
            if (info->Selected) {
                pFile->Write(VKTGetAData() + info->OffsetInFileOfTrackChunk,
                             static_cast<plat::UINT>(info->track_length_in_track_header) + 8);
            }
        }
    });
}
