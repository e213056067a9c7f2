#include "document/VKTVeltrinoDoc.h"
#include "playback/VKTVeltrinoThread.h"

#include "app/VKTVeltrinoApp.h"
#include "foundation/VKTCStringPlus.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTException.h"
#include "foundation/VKTFileException.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKTWarning.h"
#include "midi/MidiCalculations.h"
#include "midi/MidiFile.h"
#include "midi/ProcessMIDIFileEvent.h"
#include "platform/core/MessageBox.h"
#include "platform/framework/Frame.h"
#include "platform/framework/View.h"
#include "resources/VKTStringIds.h"

#include <climits>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A refused save: VKTCantSave has told the user, so the framework's report stays silent.
class VKTSaveRefused : public plat::Exception {
public:
    const char* what() const noexcept override { return "save refused"; }
};

bool VKTFeaturesEnabled() {
    const VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
    return app != nullptr && app->VKTGetFeaturesEnabled();
}

} // namespace

void VKT_destroy_arrange_track_info(VKT_arrange_track_info* Aarrange_track_info) {
    Aarrange_track_info->TrackName.reset();
    Aarrange_track_info->vVKTVArray_NoteOrRest_mark_info.RemoveAll();
}

VKTVeltrinoDoc::VKTVeltrinoDoc() {
    VKT_ROUTINE_INFO();
    varray_time_signature.RemoveAll();
    varray_key_signature.RemoveAll();
    varray_set_tempo.RemoveAll();
    vVKTMIDIFileHeaderInfo = VKTMIDIFileHeaderInfo{0, 0, 0};
    VKTPlaying = false;
    VKTMapManualBeatsCommands();
    VKTMapCloseViewsCommand();
}

VKTVeltrinoDoc::~VKTVeltrinoDoc() {
    VKT_ROUTINE_INFO();
    VKT_StopPlaying(false);
    if (pVKTVeltrinoDocToResume == this) {
        pVKTVeltrinoDocToResume = nullptr;
    }
    // The repeat and messages windows come with the dialogs; no object of theirs exists before.
    VKTMakePristineAgain();
}

// ---- framework overrides ----

bool VKTVeltrinoDoc::OnNewDocument() {
    VKT_ROUTINE_INFO();
    return plat::Document::OnNewDocument();
}

bool VKTVeltrinoDoc::OnOpenDocument(const plat::String& path) {
    VKT_ROUTINE_INFO();
    VKTSerializeCalled = false;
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
            VKT_OpenFile(&ar);
        } catch (const VKTException&) {
            throw VKTFileException(VKT_IDP_FILE_NOT_VALID_MIDI);
        }
        return;
    }
    if (!VKTFeaturesEnabled()) {
        VKTCantSave();
        throw VKTSaveRefused();
    }
    VKTWriteFile(&ar);
}

bool VKTVeltrinoDoc::OnSaveDocument(const plat::String& path) {
    VKT_ROUTINE_INFO();
    if (!VKTFeaturesEnabled()) {
        VKTCantSave();
        return false;
    }
    return plat::Document::OnSaveDocument(path);
}

void VKTVeltrinoDoc::ReportSaveLoadException(const plat::String& path, const std::exception* e, bool saving,
                                             plat::UINT defaultPrompt) {
    VKT_ROUTINE_INFO();
    if (dynamic_cast<const VKTSaveRefused*>(e) != nullptr) {
        return;
    }
    plat::Document::ReportSaveLoadException(path, e, saving, defaultPrompt);
}

void VKTVeltrinoDoc::SetTitle(const plat::String& title) {
    VKT_ROUTINE_INFO();
    plat::Document::SetTitle(title);
}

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
    UpdateAllViews(nullptr, VKT_HINT_COUNTARRANGEVIEWS, &vVKT_ArrangeViewInfo);
    return NArrangeViews;
}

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
    VKTClosingDocument = true;
    VKTClosePlayAndMixerDialogs();
    plat::Document::OnCloseDocument();
}

void VKTVeltrinoDoc::DeleteContents() {
    VKT_ROUTINE_INFO();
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
    // The play dialog and the mixer set these pointers while their windows exist; they come with the
    // dialogs, and until then the pointers stay null and there is nothing to close.
    vktcheck(AVKTVeltrinoDialog == nullptr);
    vktcheck(pVKT_MixerView_Dialog == nullptr);
}

// ---- reading and writing ----

void VKTVeltrinoDoc::VKT_OpenFile(plat::Archive* Aar) {
    VKT_ROUTINE_INFO();
    plat::File* file = Aar->GetFile();
    if (VKTPathName.IsEmpty()) {
        VKTPathName = file->GetFilePath();
    }
    const VKTCStringPlus name(file->GetFilePath().c_str());
    if (name.VKT_Ends(".MID.TXT", true)) {
        // The text-form reader is not part of the program yet: refused whether or not the extra
        // features are on, so that no document is left without an analysis.
        throw VKTFileException(VKTFeaturesEnabled() ? VKT_IDP_FILE_TEXT_FORM_UNREADABLE
                                                    : VKT_IDP_FILE_TEXT_FORM_NEEDS_FEATURES);
    }
    if (!name.VKT_Ends(".MID", true)) {
        throw VKTFileException(VKT_IDP_FILE_UNKNOWN_ENDING);
    }
    // The read cursor counts in signed 32 bits.
    const std::uint64_t length = file->GetLength();
    if (length > static_cast<std::uint64_t>(INT_MAX)) {
        VKTFileIsSeriouslyCorrupt();
    }
    vVKTDataBlock.AllocateBlock(static_cast<plat::DWORD>(length));
    if (Aar->Read(vVKTDataBlock.GetData(), static_cast<plat::UINT>(length)) != length) {
        VKTFileIsSeriouslyCorrupt();
    }
    VKTProcessFile(false);
}

void VKTVeltrinoDoc::VKTWriteFile(plat::Archive* Aar) const {
    VKT_ROUTINE_INFO();
    Aar->Write(vVKTDataBlock.GetData(), vVKTDataBlock.GetNBytes());
}

[[noreturn]] void VKTVeltrinoDoc::VKTFileIsSeriouslyCorrupt() {
    VKT_ROUTINE_INFO();
    throw VKTException(1);
}

void VKTVeltrinoDoc::VKTProblemWithFile(VKTVeltrinoDoc_ErrorTypes ErrorType, bool ReprocessingFile,
                                        int DocTrackN, const char* fmt, ...) {
    VKT_ROUTINE_INFO();
    vktcheckarray(VKT_NERRORTYPES, ErrorType);
    if (IgnoreSimilarErrors[ErrorType]) {
        return;
    }
    std::va_list args;
    va_start(args, fmt);
    const plat::String message = plat::FormatV(fmt, args);
    va_end(args);
    plat::String trackPart;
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
    std::unique_ptr<char[]> name(new char[NOld + 3 + NNew + 1]);
    std::memcpy(name.get(), info.TrackName.get(), NOld);
    std::memcpy(name.get() + NOld, " / ", 3);
    std::memcpy(name.get() + NOld + 3, TrackName, NNew);
    name[NOld + 3 + NNew] = '\0';
    info.TrackName = std::move(name);
}

// ---- the first analysis ----

// The first analysis's actions at the shared reader's hooks.
struct VKTFirstAnalysisHooks : VKTMidiEventHooks<VKTFirstAnalysisHooks> {
    VKTFirstAnalysisHooks(VKTVeltrinoDoc* Doc, int TrackN, int dt)
        : pDoc(Doc), DocTrackN(TrackN), dt_from_start(dt) {
        VKT_ROUTINE_INFO();
    }

    void VKTOnMeta(VKTData* pVKTData, const VKTMidiEvent& e) {
        VKT_ROUTINE_INFO();
        pDoc->VKTReadMetaEventForFirstAnalysis(pVKTData, e.Type, e.Length, DocTrackN, dt_from_start,
                                               e.Offset);
    }
    void VKTOnEndOfTrack(const VKTMidiEvent&) {
        VKT_ROUTINE_INFO();
        pDoc->HitEndOfTrack = true;
    }
    void VKTOnChannelMessage(VKTData* pVKTData, const VKTMidiEvent& e) {
        VKT_ROUTINE_INFO();
        const unsigned kind = e.Status & 0xF0u;
        if (kind == 0x80 || kind == 0x90) {
            pDoc->VKTChannelUsed[e.Status & 0x0F] = true;
        }
        VKTSkipEventBytes(pVKTData, e.Length);
    }
    // A data byte with no running status in force: damage.
    void VKTOnMissingStatus(VKTData*, const VKTMidiEvent&) {
        VKT_ROUTINE_INFO();
        pDoc->VKTNoteDamage();
    }

    VKTVeltrinoDoc* pDoc;
    int DocTrackN;
    int dt_from_start;
};

bool VKTVeltrinoDoc::VKTProcessMIDIFileEventForFirstAnalysis(VKTData* AVKTData, int DocTrackN,
                                                             int dt_from_start) {
    VKT_ROUTINE_INFO();
    VKTFirstAnalysisHooks hooks(this, DocTrackN, dt_from_start);
    const VKTMidiEvent e = ProcessMIDIFileEvent(AVKTData, FirstAnalysisRunningStatus, hooks);
    if (FileIsCorrupt || e.Kind != VKTMidiEventKind::Channel) {
        return false;
    }
    const unsigned kind = e.Status & 0xF0u;
    return kind == 0x80 || kind == 0x90;
}

void VKTVeltrinoDoc::VKTNoteDamage() {
    VKT_ROUTINE_INFO();
    FileIsCorrupt = true;
    HitEndOfTrack = true;
}

void VKTVeltrinoDoc::VKTReadMetaEventForFirstAnalysis(VKTData* AVKTData, unsigned char Type,
                                                      std::uint32_t Length, int DocTrackN, int dt_from_start,
                                                      int OffsetOfEvent) {
    VKT_ROUTINE_INFO();
    // The kept data: at most 100 bytes, the last three "..." when the event is longer.
    constexpr std::uint32_t kBufferSize = 100;
    constexpr std::uint32_t kKeptOfLong = 97;
    unsigned char buffer[kBufferSize] = {};
    int L = 0;
    if (Length <= kBufferSize) {
        L = static_cast<int>(Length);
        AVKTData->VKT_ReadBytes(buffer, L);
    } else {
        AVKTData->VKT_ReadBytes(buffer, static_cast<int>(kKeptOfLong));
        VKTSkipEventBytes(AVKTData, Length - kKeptOfLong);
        std::memcpy(buffer + kKeptOfLong, "...", 3);
        L = static_cast<int>(kBufferSize);
    }
    switch (Type) {
    case 0x03:
        while (L > 0 && buffer[L - 1] == ' ') {
            --L;
        }
        VKTSetTrackName(DocTrackN, reinterpret_cast<const char*>(buffer), L);
        break;
    case 0x51: {
        // Only the standard three bytes make a tempo; other lengths give nonsense tempi.
        if (L != 3) {
            VKTNoteDamage();
            break;
        }
        int UsPerQn = VKT_HiByteFirstNBytes2int(buffer, L);
        if (UsPerQn == 0) {
            UsPerQn = 500000; // as the play thread reads it
        }
        new_set_tempo(UsPerQn, dt_from_start, DocTrackN, OffsetOfEvent);
        break;
    }
    case 0x58: {
        if (L < 2) {
            VKTNoteDamage();
            break;
        }
        // A numerator of 0, a denominator code that gives no positive denominator (31 and more),
        // or fewer than one tick per beat would reach divisions by zero later.
        const int nn = buffer[0];
        const int dd = buffer[1];
        if (nn == 0 || dd >= 31) {
            VKTNoteDamage();
            break;
        }
        const int d = static_cast<int>(VKT_IntPower(2, static_cast<unsigned>(dd)));
        if (4 * vVKTMIDIFileHeaderInfo.division__int16 / d == 0) {
            VKTNoteDamage();
            break;
        }
        new_time_signature(nn, d, dt_from_start, DocTrackN, OffsetOfEvent);
        break;
    }
    case 0x59:
        if (L < 2) {
            VKTNoteDamage();
            break;
        }
        new_key_signature(buffer[0], buffer[1], dt_from_start, DocTrackN, OffsetOfEvent);
        break;
    default:
        break;
    }
}

void VKTVeltrinoDoc::VKTAnalyseTimeSignatures(bool ReprocessingFile) {
    VKT_ROUTINE_INFO();
    VKT_ShowTimeSignatures(varray_time_signature);
    varray_time_signature.Sort(VKT_Compare_time_signature);
    VKT_ShowTimeSignatures(varray_time_signature);
    VKT_time_signature* Atime_signature_Prev = varray_time_signature.GetAt(0);
    vktcheck(Atime_signature_Prev->time_info.DocTrackN == -1);
    vktcheck(Atime_signature_Prev->time_info.OffsetInFile == 0);
    Atime_signature_Prev->IsGood = true;
    Atime_signature_Prev->duration_info.first_barN = 1;
    int BarN = 1;
    const int division = vVKTMIDIFileHeaderInfo.division__int16;
    for (int i = 1;; ++i) {
        int remainder = 0;
        VKT_DivMod(4 * division, Atime_signature_Prev->basic_info.d, &Atime_signature_Prev->dt_per_beat,
                   &remainder);
        if (i >= varray_time_signature.GetNUsed()) {
            break;
        }
        VKT_time_signature* Atime_signature_Next = varray_time_signature.GetAt(i);
        int beats = 0;
        int dtRem = 0;
        VKT_DivMod(Atime_signature_Next->time_info.dt_from_start -
                       Atime_signature_Prev->time_info.dt_from_start,
                   Atime_signature_Prev->dt_per_beat, &beats, &dtRem);
        int bars = 0;
        int beatRem = 0;
        VKT_DivMod(beats, Atime_signature_Prev->basic_info.n, &bars, &beatRem);
        const int DocTrackN = Atime_signature_Next->time_info.DocTrackN;
        if (dtRem != 0) {
            VKTProblemWithFile(VKTERRORTYPE_TimeSignatureNotOnABeat, ReprocessingFile, DocTrackN,
                               "Time signature %i is not on a beat (bar %i, beat %i, dt %i)", i, BarN + bars,
                               beatRem + 1, dtRem);
        } else if (beatRem != 0) {
            VKTProblemWithFile(VKTERRORTYPE_TimeSignatureNotOnABar, ReprocessingFile, DocTrackN,
                               "Time signature %i occurs at beat %i in bar %i", i, beatRem + 1, BarN + bars);
        } else {
            BarN += bars;
            Atime_signature_Prev->time_info.after_last_dt_from_start =
                Atime_signature_Next->time_info.dt_from_start;
            Atime_signature_Prev->duration_info.last_barN = BarN - 1;
            Atime_signature_Next->IsGood = true;
            Atime_signature_Next->duration_info.first_barN = BarN;
            Atime_signature_Prev = Atime_signature_Next;
        }
    }
    Atime_signature_Prev->time_info.after_last_dt_from_start = INT_MAX;
    Atime_signature_Prev->duration_info.last_barN = INT_MAX;
    VKT_ShowTimeSignatures(varray_time_signature);
    vktcheck(varray_time_signature.GetAt(0)->IsGood);
    const VKT_time_signature* Atime_signature_Next = Atime_signature_Prev;
    vktcheck(Atime_signature_Next->duration_info.last_barN == INT_MAX);
    vktcheck(Atime_signature_Next->IsGood);
}

void VKTVeltrinoDoc::VKTProcessFile(bool ReprocessingFile) {
    VKT_ROUTINE_INFO();
    VKTTrackEndsBadly = false;
    FileIsCorrupt = false;
    for (bool& ignore : IgnoreSimilarErrors) {
        ignore = false;
    }
    VKTData vVKTData;
    vVKTData.VKT_InitIn_VKTData(vVKTDataBlock.GetData(), static_cast<int>(vVKTDataBlock.GetNBytes()));

    unsigned short format = 0;
    unsigned short Ntracks = 0;
    unsigned short division = 0;
    if (!VKT_read_MIDI_file_header(&vVKTData, &format, &Ntracks, &division)) {
        VKTFileIsSeriouslyCorrupt();
    }
    vVKTMIDIFileHeaderInfo.format__int16 = static_cast<std::int16_t>(format);
    vVKTMIDIFileHeaderInfo.NDocTracks__int16 = static_cast<std::int16_t>(Ntracks);
    vVKTMIDIFileHeaderInfo.division__int16 = static_cast<std::int16_t>(division);
    // A time-code division (top bit set) and a division of 0 give no ticks per quarter note; more
    // than 32767 tracks do not fit the track count.
    if (vVKTMIDIFileHeaderInfo.division__int16 <= 0 || vVKTMIDIFileHeaderInfo.NDocTracks__int16 < 0) {
        VKTFileIsSeriouslyCorrupt();
    }

    new_time_signature(4, 4, 0, -1, 0);
    new_key_signature(0, 0, 0, -1, 0);
    new_set_tempo(500000, 0, -1, 0);

    const int NTracks = vVKTMIDIFileHeaderInfo.NDocTracks__int16;
    vktcheck(pDocTrackVolumes == nullptr);
    pDocTrackVolumes = new int[static_cast<std::size_t>(NTracks)];
    vktcheck(pCurrentEmphasis == nullptr);
    pCurrentEmphasis = new bool[static_cast<std::size_t>(NTracks)];
    for (int t = 0; t < NTracks; ++t) {
        pDocTrackVolumes[t] = 128;
        pCurrentEmphasis[t] = false;
    }
    VKTAllocateMuteSoloSettings(NTracks);
    NDocTracksWithNotes = 0;
    for (bool& used : VKTChannelUsed) {
        used = false;
    }
    vktcheck(arrange_track_infos == nullptr);
    arrange_track_infos = new VKT_arrange_track_info[static_cast<std::size_t>(NTracks)];
    NAllocatedTrackInfos = NTracks;
    int longest = 0;

    int NTracksRead = NTracks;
    for (int t = 0; t < NTracks; ++t) {
        VKT_arrange_track_info& info = arrange_track_infos[t];
        info.OffsetInFileOfTrackChunk = vVKTData.VKT_GetOffset();
        int track_end = 0;
        int track_length_in_track_header = 0;
        // False also for a chunk length that takes the track's end beyond 31 bits.
        if (!VKT_read_track_header(&vVKTData, &track_end, &track_length_in_track_header)) {
            VKTFileIsSeriouslyCorrupt();
        }
        info.track_length_in_track_header = track_length_in_track_header;

        int dt_from_start = 0;
        int NEvents = 0;
        HitEndOfTrack = false;
        // Every track starts without a running status.
        FirstAnalysisRunningStatus = 0;
        info.OffsetOfFirstNoteEvent = 0;
        info.OffsetOfFirstTimedEvent = 0;
        bool HasNotes = false;
        bool HasNonZerodt = false;
        int Pos = 0;
        for (;;) {
            Pos = vVKTData.VKT_GetOffset();
            unsigned int dt = 0;
            VKT_ReadVarLen(&vVKTData, &dt);
            // Positions stay below INT_MAX, the "no end" of the time map's ranges.
            if (dt >= static_cast<unsigned>(INT_MAX - dt_from_start)) {
                VKTFileIsSeriouslyCorrupt();
            }
            dt_from_start += static_cast<int>(dt);
            if (VKTProcessMIDIFileEventForFirstAnalysis(&vVKTData, t, dt_from_start)) {
                HasNotes = true;
                if (info.OffsetOfFirstNoteEvent == 0) {
                    vktcheck(Pos != 0);
                    info.OffsetOfFirstNoteEvent = Pos;
                }
            }
            ++NEvents;
            if (!HasNonZerodt && dt_from_start != 0) {
                info.OffsetOfFirstTimedEvent = Pos;
                HasNonZerodt = true;
            }
            if (HitEndOfTrack) {
                break;
            }
            if (vVKTData.VKT_GetOffset() >= track_end) {
                VKTProblemWithFile(VKTERRORTYPE_TrackTooLong, ReprocessingFile, t,
                                   "Track is too long - got to 0x%08X but track_end is 0x%08X",
                                   static_cast<unsigned>(vVKTData.VKT_GetOffset()),
                                   static_cast<unsigned>(track_end));
            }
        }
        info.EndOfTrackOffsetInChunk = Pos - info.OffsetInFileOfTrackChunk;
        info.DtFromStartOfEndOfTrackEvent = dt_from_start;
        info.VKTNMIDIEventsInDocTrack = NEvents;
        if (FileIsCorrupt) {
            VKTFileIsSeriouslyCorrupt();
        }
        info.HasGotSomeNotes = HasNotes;
        info.HasNonZerodtFromStart = HasNonZerodt;
        if (info.TrackName == nullptr) {
            VKTSetTrackName(t, "(Unnamed)", 9);
        }
        if (HasNotes) {
            ++NDocTracksWithNotes;
        }
        if (dt_from_start > longest) {
            longest = dt_from_start;
        }
        if (vVKTData.VKT_GetOffset() != track_end) {
            VKTProblemWithFile(VKTERRORTYPE_TrackEndsBadly, ReprocessingFile, t,
                               "Track ends badly, got to 0x%08X but track_end is 0x%08X",
                               static_cast<unsigned>(vVKTData.VKT_GetOffset()),
                               static_cast<unsigned>(track_end));
            VKTTrackEndsBadly = true;
            NTracksRead = t + 1;
            break;
        }
        vVKTData.VKT_SetOffset(track_end);
    }
    // The document holds the tracks it read; the header bytes in the image stay as they are.
    vVKTMIDIFileHeaderInfo.NDocTracks__int16 = static_cast<std::int16_t>(NTracksRead);

    VKTAnalyseTimeSignatures(ReprocessingFile);

    VKT_ShowKeySignatures(varray_key_signature);
    varray_key_signature.Sort(VKT_Compare_key_signature);
    VKT_ShowKeySignatures(varray_key_signature);
    VKT_ShowSetTempos(varray_set_tempo);
    varray_set_tempo.Sort(VKT_Compare_set_tempo);
    const int NTempi = varray_set_tempo.GetNUsed();
    for (int i = 0; i < NTempi; ++i) {
        varray_set_tempo.GetAt(i)->time_info.after_last_dt_from_start =
            i + 1 < NTempi ? varray_set_tempo.GetAt(i + 1)->time_info.dt_from_start : INT_MAX;
    }
    VKT_ShowSetTempos(varray_set_tempo);

    // The length in timer ticks must fit in 31 bits (the conversion checks that it does).
    if (!VKT_dtFromStart2TimerTicksFits(longest, vVKTMIDIFileHeaderInfo.division__int16, varray_set_tempo)) {
        VKTFileIsSeriouslyCorrupt();
    }
    DocLengthIn_dt_from_start = longest;
    DocLengthInTicks =
        VKT_dtFromStart2TimerTicks(longest, vVKTMIDIFileHeaderInfo.division__int16, varray_set_tempo);
    DocLengthInBars = VKT_dtFromStart2BarN(longest, varray_time_signature);

    vktcheck(pVKT_DocTrackWithNotesN2DocTrackNs == nullptr);
    pVKT_DocTrackWithNotesN2DocTrackNs = new int[static_cast<std::size_t>(NDocTracksWithNotes)];
    vktcheck(pVKT_DocTrackN2DocTrackWithNotesNs == nullptr);
    pVKT_DocTrackN2DocTrackWithNotesNs = new int[static_cast<std::size_t>(NTracks)];
    int DocTrackWithNotesN = 0;
    for (int t = 0; t < NTracksRead; ++t) {
        // A track without notes has no number among the tracks with notes.
        pVKT_DocTrackN2DocTrackWithNotesNs[t] = -1;
        if (arrange_track_infos[t].HasGotSomeNotes) {
            vktcheck(DocTrackWithNotesN < NDocTracksWithNotes);
            pVKT_DocTrackWithNotesN2DocTrackNs[DocTrackWithNotesN] = t;
            pVKT_DocTrackN2DocTrackWithNotesNs[t] = DocTrackWithNotesN;
            ++DocTrackWithNotesN;
        }
    }
    vktcheck(DocTrackWithNotesN == NDocTracksWithNotes);
    vVKT_MasterSlaveControl.VKT_InitIn_VKT_MasterSlaveControl(128, NDocTracksWithNotes, 0, 384);
    VKT_SetPlayPositionToStart();
}

bool VKTVeltrinoDoc::VKTProcessFileAgain() {
    VKT_ROUTINE_INFO();
    const int NTracksBefore = vVKTMIDIFileHeaderInfo.NDocTracks__int16;
    const int divisionBefore = vVKTMIDIFileHeaderInfo.division__int16;
    std::vector<bool> Selected(static_cast<std::size_t>(NTracksBefore));
    for (int t = 0; t < NTracksBefore; ++t) {
        Selected[static_cast<std::size_t>(t)] = arrange_track_infos[t].Selected;
    }
    VKTMakePristineAgain();
    try {
        VKTProcessFile(true);
    } catch (const VKTException&) {
        VKT_Warning("%s", "The file is no longer a valid MIDI file.");
        VKTMakePristineAgain();
        VKTSetEmptyAnalysis(divisionBefore);
        return false;
    } catch (const plat::FileException&) {
        VKTMakePristineAgain();
        VKTSetEmptyAnalysis(divisionBefore);
        return false;
    }
    if (vVKTMIDIFileHeaderInfo.NDocTracks__int16 == NTracksBefore) {
        for (int t = 0; t < NTracksBefore; ++t) {
            arrange_track_infos[t].Selected = Selected[static_cast<std::size_t>(t)];
        }
    }
    return true;
}

void VKTVeltrinoDoc::VKTSetEmptyAnalysis(int division) {
    VKT_ROUTINE_INFO();
    vVKTMIDIFileHeaderInfo.NDocTracks__int16 = 0;
    vVKTMIDIFileHeaderInfo.division__int16 = static_cast<std::int16_t>(division > 0 ? division : 96);
    new_time_signature(4, 4, 0, -1, 0);
    new_key_signature(0, 0, 0, -1, 0);
    new_set_tempo(500000, 0, -1, 0);
    VKT_time_signature* Atime_signature = varray_time_signature.GetAt(0);
    Atime_signature->IsGood = true;
    Atime_signature->duration_info.first_barN = 1;
    Atime_signature->duration_info.last_barN = INT_MAX;
    Atime_signature->time_info.after_last_dt_from_start = INT_MAX;
    Atime_signature->dt_per_beat = vVKTMIDIFileHeaderInfo.division__int16;
    pDocTrackVolumes = new int[0];
    pCurrentEmphasis = new bool[0];
    if (VKT_pVKT_MuteSoloSettings == nullptr) {
        VKTAllocateMuteSoloSettings(0);
    }
    vVKT_MasterSlaveControl.VKT_InitIn_VKT_MasterSlaveControl(128, 0, 0, 384);
    arrange_track_infos = new VKT_arrange_track_info[0];
    pVKT_DocTrackWithNotesN2DocTrackNs = new int[0];
    pVKT_DocTrackN2DocTrackWithNotesNs = new int[0];
    DocLengthInBars = 1;
}

void VKTVeltrinoDoc::VKTMakePristineAgain() {
    VKT_ROUTINE_INFO();
    VKTClosePlayAndMixerDialogs();
    if (arrange_track_infos != nullptr) {
        for (int t = 0; t < NAllocatedTrackInfos; ++t) {
            VKT_destroy_arrange_track_info(&arrange_track_infos[t]);
        }
        delete[] arrange_track_infos;
        arrange_track_infos = nullptr;
    }
    NAllocatedTrackInfos = 0;
    varray_time_signature.RemoveAll();
    varray_key_signature.RemoveAll();
    varray_set_tempo.RemoveAll();
    VKTTrackEndsBadly = false;
    FileIsCorrupt = false;
    HitEndOfTrack = false;
    FirstAnalysisRunningStatus = 0;
    vVKTMIDIFileHeaderInfo = VKTMIDIFileHeaderInfo{0, 0, 0};
    DocLengthInTicks = 0;
    DocLengthIn_dt_from_start = 0;
    DocLengthInBars = 0;
    NDocTracksWithNotes = 0;
    for (bool& used : VKTChannelUsed) {
        used = false;
    }
    delete[] pDocTrackVolumes;
    pDocTrackVolumes = nullptr;
    delete[] pCurrentEmphasis;
    pCurrentEmphasis = nullptr;
    VKTFreeMixSettings();
    delete[] pVKT_DocTrackWithNotesN2DocTrackNs;
    pVKT_DocTrackWithNotesN2DocTrackNs = nullptr;
    delete[] pVKT_DocTrackN2DocTrackWithNotesNs;
    pVKT_DocTrackN2DocTrackWithNotesNs = nullptr;
}

// ---- tracks ----

const char* VKTVeltrinoDoc::GetDocTrackName(int DocTrackN) const {
    VKT_ROUTINE_INFO();
    vktcheck(DocTrackN >= 0 && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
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
    vktcheck(pVKT_DocTrackWithNotesN2DocTrackNs != NULL);
    vktcheck(DocTrackWithNotesN >= 0 && DocTrackWithNotesN < NDocTracksWithNotes);
    return pVKT_DocTrackWithNotesN2DocTrackNs[DocTrackWithNotesN];
}

int VKTVeltrinoDoc::VKT_DocTrackN2DocTrackWithNotesN(int DocTrackN) const {
    VKT_ROUTINE_INFO();
    vktcheck(pVKT_DocTrackN2DocTrackWithNotesNs != NULL);
    vktcheck(DocTrackN >= 0 && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    return pVKT_DocTrackN2DocTrackWithNotesNs[DocTrackN];
}

VKT_arrange_track_info* VKTVeltrinoDoc::VKTGetAarrange_track_info(int TrackN) const {
    VKT_ROUTINE_INFO();
    vktcheck(TrackN >= 0 && TrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    return &arrange_track_infos[TrackN];
}

bool VKTVeltrinoDoc::VKTIsChannelUsed(int ChannelN) const {
    VKT_ROUTINE_INFO();
    vktcheckarray(16, ChannelN);
    return VKTChannelUsed[ChannelN];
}
