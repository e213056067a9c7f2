/*
 * Holds a MIDI file as one block of bytes and steers its life as a framework document: opening,
 * saving, views and closing. Opening goes from OnOpenDocument through the framework to Serialize
 * and VKT_OpenFile, which fills the block from a .MID or .MID.TXT file and then has VKTProcessFile
 * analyse it. Saving writes the block as it stands, and only while the features are enabled. The
 * track look-ups further down read what the analysis left behind, so they need a processed file.
 */
#include "document/VKTVeltrinoDoc.h"
#include "playback/VKTVeltrinoThread.h"

#include "app/VKTVeltrinoApp.h"
#include "foundation/VKTCStringPlus.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTException.h"
#include "foundation/VKTFileException.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKTTextScrollView.h"
#include "foundation/VKTWarning.h"
#include "foundation/VKT_GenericModelessDialog.h"
#include "midi/MidiConstants.h"
#include "midi/VKT_FileDotMidDotTxt.h"
#include "platform/core/MessageBox.h"
#include "platform/framework/Frame.h"
#include "platform/framework/View.h"
#include "resources/VKTStringIds.h"
#include "score/VKTScoreView.h"

#include <climits>
#include <cstring>
#include <memory>

namespace {

bool VKTIsTextFormName(const plat::String& path) {
    return VKTCStringPlus(path.c_str()).VKT_Ends(".MID.TXT", true);
}

// A refused save: VKTCantSave has told the user, so the framework's report stays silent.
class VKTSaveRefused : public plat::Exception {
public:
    const char* what() const noexcept override { return "save refused"; }
};

// With no application object the features count as disabled, so saving and text forms are refused.
bool VKTFeaturesEnabled() {
    const VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
    return app != nullptr && app->VKTGetFeaturesEnabled();
}

} // namespace

// Frees what a track record owns, its name and its marks; the plain fields keep their values.
void VKT_destroy_arrange_track_info(VKT_arrange_track_info* Aarrange_track_info) {
    Aarrange_track_info->TrackName.reset();
    Aarrange_track_info->vVKTVArray_NoteOrRest_mark_info.RemoveAll();
}

VKTVeltrinoDoc::VKTVeltrinoDoc()
    : VKT_BeingPlayedAt_UsPerQn(kDefaultUsPerQn), VKT_File_UsPerQn(kDefaultUsPerQn) {
    VKT_ROUTINE_INFO();
    varray_time_signature.RemoveAll();
    varray_key_signature.RemoveAll();
    varray_set_tempo.RemoveAll();
    vVKTMIDIFileHeaderInfo = VKTMIDIFileHeaderInfo{0, 0, 0};
    VKTPlaying = false;
    VKTMapManualBeatsCommands();
    VKTMapCloseViewsCommand();
    VKTMapDiagnosticWritersCommands();
    VKTMapDocumentCommands();
    VKTMapSummaryViewsCommands();
    VKTMapHexAndTrackListingCommands();
    VKTMapMixerCommand();
    VKTMapPlayDialogCommand();
    VKTMapRepeatDialogCommand();
}

VKTVeltrinoDoc::~VKTVeltrinoDoc() {
    VKT_ROUTINE_INFO();
    // Playing stops before anything else is taken apart.
    VKT_StopPlaying(false);
    // Cleared so that a later resume does not reach a destroyed document.
    if (pVKTVeltrinoDocToResume == this) {
        pVKTVeltrinoDocToResume = nullptr;
    }
    // The repeat dialog lives, hidden or not, as long as the document; it clears the slot as it goes.
    delete pVKT_Repeat_Dialog;
    vktcheck(pVKT_Repeat_Dialog == nullptr);
    // The messages window comes with the dialogs; no object of its exists before.
    // The analysis's arrays free themselves: an analysis that threw halfway leaves nothing to a
    // VKTMakePristineAgain.
    VKTClosePlayAndMixerDialogs();
}

// ---- framework overrides ----

bool VKTVeltrinoDoc::OnNewDocument() {
    VKT_ROUTINE_INFO();
    return plat::Document::OnNewDocument();
}

bool VKTVeltrinoDoc::OnOpenDocument(const plat::String& path) {
    VKT_ROUTINE_INFO();
    // Cleared before the framework call, because a success in which Serialize was not reached is
    // how an empty file shows itself. That case is reported and refused below.
    VKTSerializeCalled = false;
    // Set before reading starts, since VKTProblemWithFile quotes it in its warnings.
    VKTPathName = path;
    if (!plat::Document::OnOpenDocument(path)) {
        return false;
    }
    if (VKTSerializeCalled) {
        return true;
    }
    const VKTFileException vVKTFileException(VKT_IDP_FILE_IS_EMPTY);
    ReportSaveLoadException(path, &vVKTFileException, false, 0);
    return false;
}

void VKTVeltrinoDoc::Serialize(plat::Archive& ar) {
    VKT_ROUTINE_INFO();
    VKTSerializeCalled = true;
    if (ar.IsLoading()) {
        try {
            // VKTFileIsSeriouslyCorrupt throws a VKTException; it is exchanged here for the file
            // exception that says the file is not valid MIDI.
            VKT_OpenFile(&ar);
        } catch (const VKTException&) {
            throw VKTFileException(VKT_IDP_FILE_NOT_VALID_MIDI);
        }
        return;
    }
    // OnSaveDocument refuses earlier, so this covers an archive that is written by another route.
    // It has to throw: Serialize returns nothing, and a plain return would pass for a finished
    // save.
    if (!VKTFeaturesEnabled()) {
        VKTCantSave();
        throw VKTSaveRefused();
    }
    VKTWriteFile(&ar);
}

// Both refusals come before the base class is called, so the target file is not touched by a save
// that will not happen.
bool VKTVeltrinoDoc::OnSaveDocument(const plat::String& path) {
    VKT_ROUTINE_INFO();
    if (!VKTFeaturesEnabled()) {
        VKTCantSave();
        return false;
    }
    // The image saved over a text form would no longer open as one.
    if (VKTIsTextFormName(path)) {
        plat::MessageBox(plat::NullHWND, "MIDI text files are only read; save under a name ending in .MID.",
                         plat::AppTitle().c_str(), plat::MB_OK | plat::MB_ICONEXCLAMATION);
        return false;
    }
    return plat::Document::OnSaveDocument(path);
}

bool VKTVeltrinoDoc::DoFileSave() {
    VKT_ROUTINE_INFO();
    // A document read from a text form is saved as a MIDI file: Save As, under the name without
    // its ".TXT".
    if (VKTIsTextFormName(GetPathName())) {
        return DoSave(plat::String(), true);
    }
    return plat::Document::DoFileSave();
}

plat::String VKTVeltrinoDoc::SaveAsInitialPath() const {
    VKT_ROUTINE_INFO();
    plat::String path = plat::Document::SaveAsInitialPath();
    if (VKTIsTextFormName(path)) {
        // Cuts the four characters of ".TXT", so "SONG.MID.TXT" is offered as "SONG.MID".
        path.resize(path.size() - 4);
    }
    return path;
}

void VKTVeltrinoDoc::ReportSaveLoadException(const plat::String& path, const std::exception* e, bool saving,
                                             plat::UINT defaultPrompt) {
    VKT_ROUTINE_INFO();
    // dynamic_cast turns a null pointer into null, so a report without an exception goes on to the
    // base class.
    if (dynamic_cast<const VKTSaveRefused*>(e) != nullptr) {
        return;
    }
    plat::Document::ReportSaveLoadException(path, e, saving, defaultPrompt);
}

void VKTVeltrinoDoc::SetTitle(const plat::String& title) {
    VKT_ROUTINE_INFO();
    plat::Document::SetTitle(title);
    VKT_UpdateAllViews_SetTitle();
}

void VKTVeltrinoDoc::VKT_UpdateAllViews_SetTitle() {
    VKT_ROUTINE_INFO();
    // The two view classes are tried in turn, and a view of neither class is passed over.
    for (plat::View* pView : GetViews()) {
        if (auto* text = dynamic_cast<VKTTextScrollView*>(pView)) {
            text->VKT_UpdateViewWindowText();
        } else if (auto* score = dynamic_cast<VKTScoreView*>(pView)) {
            score->VKT_UpdateViewWindowText();
        }
    }
}

// Sends the counting hint to this one view: the int behind the info starts at 0, and a higher
// value afterwards marks an arrange view. VKT_GetNArrangeViews sends the same hint to all views,
// so a change to the hint or its payload concerns both.
bool VKTVeltrinoDoc::VKTIsArrangeView(plat::View* view) {
    VKT_ROUTINE_INFO();
    int NArrangeViews = 0;
    VKT_ArrangeViewInfo vVKT_ArrangeViewInfo(&NArrangeViews);
    view->OnUpdate(nullptr, VKT_HINT_COUNTARRANGEVIEWS, &vVKT_ArrangeViewInfo);
    return NArrangeViews > 0;
}

int VKTVeltrinoDoc::VKT_GetNArrangeViews() {
    VKT_ROUTINE_INFO();
    int NArrangeViews = 0;
    VKT_ArrangeViewInfo vVKT_ArrangeViewInfo(&NArrangeViews);
    // UpdateAllViews leaves out the view given as sender; null makes sure that each view is asked.
    UpdateAllViews(nullptr, VKT_HINT_COUNTARRANGEVIEWS, &vVKT_ArrangeViewInfo);
    return NArrangeViews;
}

// The document lives only as long as it has an arrange view; when the last one goes, views of
// other kinds are closed with it. Closing removes views and so comes back here, which
// VKTClosingDocument stops from starting a second close. The return must follow at once, because
// an auto-deleting document may be gone after OnCloseDocument.
void VKTVeltrinoDoc::OnChangedViewList() {
    VKT_ROUTINE_INFO();
    if (VKT_GetNArrangeViews() == 0 && GetAutoDelete() && !VKTClosingDocument) {
        OnCloseDocument();
        return;
    }
    plat::Document::OnChangedViewList();
}

bool VKTVeltrinoDoc::CanCloseFrame(plat::FrameWnd* frame) {
    VKT_ROUTINE_INFO();
    plat::View* active = frame != nullptr ? frame->GetActiveView() : nullptr;
    // Closing the last arrange view closes the document even if other views are open, so the
    // question about saving is asked here. With one arrange view and two score views, the base
    // class would still see other frames and let this one go without asking.
    if (active != nullptr && active->GetDocument() == this && VKTIsArrangeView(active) &&
        VKT_GetNArrangeViews() == 1) {
        if (VKT_FlagToLockDoc) {
            return false;
        }
        return IsModified() ? SaveModified() : true;
    }
    return plat::Document::CanCloseFrame(frame);
}

bool VKTVeltrinoDoc::SaveModified() {
    VKT_ROUTINE_INFO();
    // False means to the framework that the user cancelled, so a locked document is not closed.
    if (VKT_FlagToLockDoc) {
        return false;
    }
    return plat::Document::SaveModified();
}

void VKTVeltrinoDoc::OnCloseDocument() {
    VKT_ROUTINE_INFO();
    if (VKTClosingDocument) {
        return;
    }
    // Raised before the dialogs and views go, so that a call coming back during the close returns
    // at once. The dialogs are closed ahead of the base call, which may delete this object.
    VKTClosingDocument = true;
    VKTClosePlayAndMixerDialogs();
    plat::Document::OnCloseDocument();
}

void VKTVeltrinoDoc::DeleteContents() {
    VKT_ROUTINE_INFO();
    // The analysis is undone before the bytes it was made from give way to an empty block.
    VKTMakePristineAgain();
    VKTDataBlock vVKTDataBlock_Empty;
    vVKTDataBlock.TakeOverDataBlockFrom(&vVKTDataBlock_Empty);
}

void VKTVeltrinoDoc::VKTCantSave() {
    VKT_ROUTINE_INFO();
    plat::MessageBox(plat::NullHWND, "Saving is currently under development", plat::AppTitle().c_str(),
                     plat::MB_OK | plat::MB_ICONINFORMATION);
}

void VKTVeltrinoDoc::VKTClosePlayAndMixerDialogs() {
    VKT_ROUTINE_INFO();
    // The play dialog and the mixer set these pointers while their windows exist; each close
    // destroys its window and checks that the pointer was cleared.
    VKTCloseVeltrinoDialogBox();
    VKT_CloseMixerViewDialogBox();
}

// ---- reading and writing ----

void VKTVeltrinoDoc::VKT_OpenFile(plat::Archive* Aar) {
    VKT_ROUTINE_INFO();
    plat::File* file = Aar->GetFile();
    // Still empty when the archive was not opened through OnOpenDocument; the warnings need a name
    // in that case too.
    if (VKTPathName.IsEmpty()) {
        VKTPathName = file->GetFilePath();
    }
    const VKTCStringPlus name(file->GetFilePath().c_str());
    if (name.VKT_Ends(".MID.TXT", true)) {
        if (!VKTFeaturesEnabled()) {
            throw VKTFileException(VKT_IDP_FILE_TEXT_FORM_NEEDS_FEATURES);
        }
        // A text form that does not read is refused with its first failure: no document is left
        // without an analysis.
        VKTVArray_VKT_CharForData vBytesForFile;
        plat::String Failure;
        if (!VKTProcessFile_MidTxt(Aar, &vBytesForFile, &Failure)) {
            throw VKTFileException(VKT_IDP_FILE_TEXT_FORM_UNREADABLE, file->GetFilePath(), Failure);
        }
        const int NBytes = vBytesForFile.GetNUsed();
        vVKTDataBlock.AllocateBlock(static_cast<plat::DWORD>(NBytes));
        // GetAt(0) needs an element, so an empty result skips the copy but is still handed to
        // VKTProcessFile.
        if (NBytes > 0) {
            std::memcpy(vVKTDataBlock.GetData(), vBytesForFile.GetAt(0), static_cast<std::size_t>(NBytes));
        }
        VKTProcessFile(false);
        return;
    }
    if (!name.VKT_Ends(".MID", true)) {
        throw VKTFileException(VKT_IDP_FILE_UNKNOWN_ENDING);
    }
    // The read cursor counts in signed 32 bits.
    const std::uint64_t length = file->GetLength();
    // The test also makes the narrowing casts below lossless: 2147483647 bytes pass, one more is
    // refused.
    if (length > static_cast<std::uint64_t>(INT_MAX)) {
        VKTFileIsSeriouslyCorrupt();
    }
    vVKTDataBlock.AllocateBlock(static_cast<plat::DWORD>(length));
    // A short read counts as corruption, so the analysis does not run over a block that is only
    // partly filled.
    if (Aar->Read(vVKTDataBlock.GetData(), static_cast<plat::UINT>(length)) != length) {
        VKTFileIsSeriouslyCorrupt();
    }
    VKTProcessFile(false);
}

bool VKTVeltrinoDoc::VKTProcessFile_MidTxt(plat::Archive* Aar, VKTVArray_VKT_CharForData* pBytesForFile,
                                           plat::String* pFailure) {
    VKT_ROUTINE_INFO();
    VKT_FileDotMidDotTxt vVKT_FileDotMidDotTxt;
    const bool good = vVKT_FileDotMidDotTxt.VKT_ProcessFile(Aar, pBytesForFile);
    // The text is copied whatever the result, so it means something to the caller only after
    // false. A caller that does not want it passes null.
    if (pFailure != nullptr) {
        *pFailure = vVKT_FileDotMidDotTxt.VKT_GetFailure();
    }
    return good;
}

void VKTVeltrinoDoc::VKTWriteFile(plat::Archive* Aar) const {
    VKT_ROUTINE_INFO();
    Aar->Write(vVKTDataBlock.GetData(), vVKTDataBlock.GetNBytes());
}

[[noreturn]] void VKTVeltrinoDoc::VKTFileIsSeriouslyCorrupt() {
    VKT_ROUTINE_INFO();
    throw VKTException(1);
}

// Puts one problem to the user and turns the answer into control flow: Yes silences this type of
// error from now on, No goes on this once, and Cancel throws and so ends the opening. When the
// file is being reprocessed, Cancel is not offered and nothing is thrown. The second button, No,
// is the default.
void VKTVeltrinoDoc::VKTProblemWithFile(VKTVeltrinoDoc_ErrorTypes ErrorType, bool ReprocessingFile,
                                        int DocTrackN, const char* fmt, ...) {
    VKT_ROUTINE_INFO();
    vktcheckarray(VKT_NERRORTYPES, ErrorType);
    // Tested before the message is built, so a silenced type costs no formatting and opens no box.
    if (IgnoreSimilarErrors[ErrorType]) {
        return;
    }
    std::va_list args;
    va_start(args, fmt);
    const plat::String message = plat::FormatV(fmt, args);
    va_end(args);
    plat::String trackPart;
    // -1 stands for a problem that belongs to no track. Other values count from 0 but are shown
    // from 1, so DocTrackN 0 reads "Track 1".
    if (DocTrackN != -1) {
        const char* trackName = arrange_track_infos[DocTrackN].TrackName.get();
        trackPart.Format("Track %i: %s\t\n\n", DocTrackN + 1, trackName != nullptr ? trackName : "");
    }
    const plat::UINT buttons =
        (ReprocessingFile ? plat::MB_YESNO : plat::MB_YESNOCANCEL) | plat::MB_DEFBUTTON2;
    const int answer = VKT_WarningWithButtons(buttons,
                                              "File: %s\t\n\n%s%s\t\n\nIgnore similar errors in this "
                                              "file?\t\n\tYes    - Ignore this and similar errors in "
                                              "this file\t\n\tNo     - Ignore this error this time\t\n\t%s",
                                              VKTPathName.c_str(), trackPart.c_str(), message.c_str(),
                                              ReprocessingFile ? "" : "Cancel - Stop opening this file");
    if (answer == plat::IDYES) {
        IgnoreSimilarErrors[ErrorType] = true;
    } else if (answer == plat::IDCANCEL && !ReprocessingFile) {
        throw VKTFileException(VKT_IDP_FILE_PROBLEM);
    }
}

// TrackName need not end in a zero byte: NChars gives its length and the terminator is added here.
// A further name for the same track is joined to the earlier one: "Piano" and then "Left" give
// "Piano / Left", in 5 + 3 + 4 + 1 = 13 bytes.
void VKTVeltrinoDoc::VKTSetTrackName(int DocTrackN, const char* TrackName, int NChars) {
    VKT_ROUTINE_INFO();
    vktcheck(DocTrackN >= 0 && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    vktcheck(NChars >= 0);
    VKT_arrange_track_info& info = arrange_track_infos[DocTrackN];
    const std::size_t NNew = static_cast<std::size_t>(NChars);
    if (info.TrackName == nullptr) {
        std::unique_ptr<char[]> name(new char[NNew + 1]);
        std::memcpy(name.get(), TrackName, NNew);
        name[NNew] = '\0';
        info.TrackName = std::move(name);
        return;
    }
    const std::size_t NOld = std::strlen(info.TrackName.get());
    // The joined name is built in a new buffer while the record keeps the old one, so a failed
    // allocation leaves the name as it was.
    std::unique_ptr<char[]> name(new char[NOld + 3 + NNew + 1]);
    std::memcpy(name.get(), info.TrackName.get(), NOld);
    std::memcpy(name.get() + NOld, " / ", 3);
    std::memcpy(name.get() + NOld + 3, TrackName, NNew);
    name[NOld + 3 + NNew] = '\0';
    info.TrackName = std::move(name);
}

// ---- tracks ----

const char* VKTVeltrinoDoc::GetDocTrackName(int DocTrackN) const {
    VKT_ROUTINE_INFO();
    vktcheck(DocTrackN >= 0 && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    // Null for a track without a name. The characters belong to the record, and the pointer goes
    // stale when VKTSetTrackName joins another name; VKT_GetTrackNameOfDocTrack gives a copy
    // instead, with null turned into empty text.
    return arrange_track_infos[DocTrackN].TrackName.get();
}

void VKTVeltrinoDoc::VKT_GetTrackNameOfDocTrack(plat::String* ACString, int DocTrackN) const {
    VKT_ROUTINE_INFO();
    const char* name = arrange_track_infos[DocTrackN].TrackName.get();
    *ACString = name != nullptr ? name : "";
}

bool VKTVeltrinoDoc::GetDocTrackHasGotSomeNotes(int DocTrackN) const {
    VKT_ROUTINE_INFO();
    vktcheck(DocTrackN >= 0 && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    return arrange_track_infos[DocTrackN].HasGotSomeNotes;
}

int VKTVeltrinoDoc::VKT_DocTrackWithNotesN2DocTrackN(int DocTrackWithNotesN) const {
    VKT_ROUTINE_INFO();
    // The table has to exist before it can be asked, so a call without one stops here. The index
    // counts only tracks with notes and is therefore held below NDocTracksWithNotes, not below the
    // track count of the file.
    vktcheck(pVKT_DocTrackWithNotesN2DocTrackNs != NULL);
    vktcheck(DocTrackWithNotesN >= 0 && DocTrackWithNotesN < NDocTracksWithNotes);
    return pVKT_DocTrackWithNotesN2DocTrackNs[DocTrackWithNotesN];
}

int VKTVeltrinoDoc::VKT_DocTrackN2DocTrackWithNotesN(int DocTrackN) const {
    VKT_ROUTINE_INFO();
    vktcheck(pVKT_DocTrackN2DocTrackWithNotesNs != NULL);
    // This direction takes a number among all tracks, so the limit is the header's count.
    vktcheck(DocTrackN >= 0 && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    return pVKT_DocTrackN2DocTrackWithNotesNs[DocTrackN];
}

// Although the method is const, the record it hands out can be changed. It stays the property of
// the document and must not be freed by the caller.
VKT_arrange_track_info* VKTVeltrinoDoc::VKTGetAarrange_track_info(int TrackN) const {
    VKT_ROUTINE_INFO();
    vktcheck(TrackN >= 0 && TrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    return &arrange_track_infos[TrackN];
}

bool VKTVeltrinoDoc::VKTIsChannelUsed(int ChannelN) const {
    VKT_ROUTINE_INFO();
    // Channels count from 0 here, so the sixteen of MIDI are 0 to 15.
    vktcheckarray(16, ChannelN);
    return VKTChannelUsed[ChannelN];
}
