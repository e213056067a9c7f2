// The document: one open Standard MIDI File. It keeps the whole file as one block of bytes (the file
// image) and never builds an event list; the header values, one record per track, the time map
// and the lengths of the piece are derived from the image by the analysis (VKTProcessFile), which
// runs when the file is opened and again, from a pristine state, after every edit.
//
// Offsets held anywhere in the document are byte offsets into the image, and pointers to records
// of an analysis are valid only until the next analysis. GUI thread only.
#pragma once

#include "dialogs/VKT_EventDialogRecords.h"
#include "document/VKTVeltrinoDoc_ChangesInfo.h"
#include "document/VKTVeltrinoDoc_MessageRouter.h"
#include "document/VKTWalkAlongTrackInfo.h"
#include "document/VKT_AddedTrackInfo.h"
#include "document/VKT_ChannelVolumes.h"
#include "document/VKT_DocumentRequests.h"
#include "document/VKT_ManualBeatInfo.h"
#include "document/VKT_ManualBeatsApplication.h"
#include "document/VKT_MasterSlaveControl.h"
#include "document/VKT_MessagesCounter.h"
#include "document/VKT_MuteSoloSettings.h"
#include "document/VKT_PlayPositionInfo.h"
#include "document/VKT_ViewKinds.h"
#include "document/VKT_arrange_track_info.h"
#include "foundation/VKTData.h"
#include "foundation/VKTDataBlock.h"
#include "foundation/VKTVArray.h"
#include "foundation/VKT_Diagnostic.h"
#include "foundation/VKT_InterlockedIncrement.h"
#include "foundation/VKT_Token.h"
#include "foundation/VKT_UpdatableObjectContainer.h"
#include "midi/MidiFile.h"
#include "midi/VKT_song_pos.h"
#include "midi/Veltrino.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/framework/Archive.h"
#include "platform/framework/Document.h"
#include "platform/framework/Object.h"
#include "playback/MidiInOut.h"
#include "playback/OutBuff.h"
#include "playback/TimerCallback.h"
#include "playback/VKT_ChannelsController.h"
#include "playback/VolumeSettings.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class VKTEventByteReader;
struct VKTFirstAnalysisHooks;
struct VKTMidiEvent;
class VKTVeltrinoDialog;
class VKT_MixerView_Dialog;
class VKT_GenericModelessDialog;
class VKT_Messages_Dialog;
class VKT_Repeat_Dialog;
class VKTVeltrinoThread;
struct VKTManualBeatOnScoreInfo;
class VKT_MidiFileHexView;
class VKT_MidiTrackHexView;
class VKT_TrackHexEventsView;
class VKTMidiInfoView;
class VKTSimpleTrackMidiInfoView;
class VKTScoreView;
class VKTTextScrollView;
class VKTScoreViewScrolling;
class VKTInfoOnTracksRequiringProcessingForScrollingScoreView;

// The three header values, signed 16-bit as the analysis takes them.
struct VKTMIDIFileHeaderInfo {
    std::int16_t format__int16;
    std::int16_t NDocTracks__int16; // track chunks the document holds (after the analysis: those read)
    std::int16_t division__int16;   // ticks per quarter note, 1..32767 once analysed
};

// The kinds of problem the analysis reports and the user may ignore for the rest of the analysis.
enum VKTVeltrinoDoc_ErrorTypes : int {
    VKTERRORTYPE_TrackEndsBadly = 0,
    VKTERRORTYPE_TimeSignatureNotOnABeat = 1,
    VKTERRORTYPE_TimeSignatureNotOnABar = 2,
    VKTERRORTYPE_TrackTooLong = 3,
};
inline constexpr int VKT_NERRORTYPES = 4;

// The hint with which VKT_GetNArrangeViews counts arrange views: each arrange view answers the hint
// code VKT_HINT_COUNTARRANGEVIEWS by adding 1 to *pNArrangeViews.
class VKT_ArrangeViewInfo : public plat::Object {
public:
    explicit VKT_ArrangeViewInfo(int* pCounter) : pNArrangeViews(pCounter) {}
    int* pNArrangeViews;
};
inline constexpr plat::LPARAM VKT_HINT_COUNTARRANGEVIEWS = 1;

// Frees a record's name and empties its notation marks (the record itself stays).
void VKT_destroy_arrange_track_info(VKT_arrange_track_info* Aarrange_track_info);

class VKTVeltrinoDoc : public plat::Document, public VKT_DocumentRequests {
public:
    VKTVeltrinoDoc();
    ~VKTVeltrinoDoc() override;
    VKTVeltrinoDoc(const VKTVeltrinoDoc&) = delete;
    VKTVeltrinoDoc& operator=(const VKTVeltrinoDoc&) = delete;

    // Framework overrides.
    void Serialize(plat::Archive& ar) override;
    void SetTitle(const plat::String& title) override;
    void OnChangedViewList() override;
    bool OnNewDocument() override;
    bool OnOpenDocument(const plat::String& path) override;
    // Refused with VKTCantSave, before any file is opened, while "Extra features enabled" is off.
    bool OnSaveDocument(const plat::String& path) override;
    void OnCloseDocument() override;
    bool CanCloseFrame(plat::FrameWnd* frame) override;
    bool SaveModified() override;
    // A document read from a ".MID.TXT" runs Save As (proposing the name without ".TXT"); a save
    // under a ".MID.TXT" name is refused with a box and writes nothing.
    bool DoFileSave() override;
    plat::String SaveAsInitialPath() const override;
    // Drops the analysis and the image: the document is as before its first load.
    void DeleteContents() override;
    void ReportSaveLoadException(const plat::String& path, const std::exception* e, bool saving,
                                 plat::UINT defaultPrompt) override;

    // Reading and writing the file.
    // Reads the archive by its file name's ending (case ignored) and analyses it. Throws VKTException
    // for a damaged file, VKTFileException for a refused name or a cancelled open.
    void VKT_OpenFile(plat::Archive* Aar);
    // The text form's reading (VKT_FileDotMidDotTxt) into the byte list; *pFailure, when given,
    // receives its first failure.
    bool VKTProcessFile_MidTxt(plat::Archive* Aar, VKTVArray_VKT_CharForData* pBytesForFile,
                               plat::String* pFailure = nullptr);
    // Writes the whole image to the archive unchanged.
    void VKTWriteFile(plat::Archive* Aar) const;
    // The analysis of the image; ReprocessingFile (after an edit) offers no Cancel in problem boxes.
    void VKTProcessFile(bool ReprocessingFile);
    // A fresh analysis after an edit, keeping the tracks' Selected flags when the track count is
    // unchanged. A damaged image is reported in a warning box and gives false; the document then
    // holds no tracks and only the default time-map records.
    bool VKTProcessFileAgain();
    // How many times the tracks were analysed afresh since the document opened: a view holding
    // marks of an earlier analysis holds freed memory.
    int VKTGetNAnalyses() const { return VKTNAnalyses; }
    void VKTMakePristineAgain();
    // Reports one problem of the kind ErrorType unless the user ignores that kind; Cancel (only while
    // opening) throws VKTFileException with prompt 61448. DocTrackN -1 names no track.
    [[gnu::format(printf, 5, 6)]] void VKTProblemWithFile(VKTVeltrinoDoc_ErrorTypes ErrorType,
                                                          bool ReprocessingFile, int DocTrackN,
                                                          const char* fmt, ...);
    [[noreturn]] void VKTFileIsSeriouslyCorrupt();
    void VKTSetTrackName(int DocTrackN, const char* TrackName, int NChars);
    void VKTCantSave();

    // Tracks.
    const char* GetDocTrackName(int DocTrackN) const;
    void VKT_GetTrackNameOfDocTrack(plat::String* ACString, int DocTrackN) const;
    bool GetDocTrackHasGotSomeNotes(int DocTrackN) const;
    int VKT_DocTrackWithNotesN2DocTrackN(int DocTrackWithNotesN) const;
    int VKT_DocTrackN2DocTrackWithNotesN(int DocTrackN) const;
    int GetDocTrackN(int DocTrackWithNotesN) const {
        return VKT_DocTrackWithNotesN2DocTrackN(DocTrackWithNotesN);
    }
    int GetDocTrackWithNotesN(int DocTrackN) const { return VKT_DocTrackN2DocTrackWithNotesN(DocTrackN); }
    VKT_arrange_track_info* VKTGetAarrange_track_info(int TrackN) const;

    // Getters.
    int GetVKTDocLengthIn_dt_from_start() const { return DocLengthIn_dt_from_start; }
    int VKT_GetDocLengthInTicks() const { return DocLengthInTicks; }
    int GetVKTDocLengthInBars() const { return DocLengthInBars; }
    bool VKTIsChannelUsed(int ChannelN) const;
    const bool* VKTGetChannelUsedFlags() const { return VKTChannelUsed; }
    const unsigned char* VKTGetAData() const { return vVKTDataBlock.GetData(); }
    plat::DWORD VKTGetNBytes() const { return vVKTDataBlock.GetNBytes(); }
    VKTDataBlock* VKTGetpFileData() { return &vVKTDataBlock; }
    int VKTGetNDocTracks__int16() const { return vVKTMIDIFileHeaderInfo.NDocTracks__int16 + NAddedTracks; }
    int VKTGetdivision__int16() const { return vVKTMIDIFileHeaderInfo.division__int16; }
    int VKTGetformat__int16() const { return vVKTMIDIFileHeaderInfo.format__int16; }
    int VKTGetNDocTracksWithNotes() const { return NDocTracksWithNotes; }
    bool VKTGetFlagToLockDoc() const { return VKT_FlagToLockDoc; }
    VKT_InterlockedIncrement* VKTGetPlayPositionCounter() { return &vVKT_PlayPositionCounter; }
    bool VKTGetTrackEndsBadly() const { return VKTTrackEndsBadly; }
    const plat::String& VKTGetPathName() const { return VKTPathName; }
    // The number of arrange views of this document (each answers the counting hint).
    int VKT_GetNArrangeViews();

    // Time map.
    void new_time_signature(int nn, int d, int dt_from_start, int DocTrackN, int OffsetInFile);
    void new_key_signature(unsigned char sf, unsigned char mi, int dt_from_start, int DocTrackN,
                           int OffsetInFile);
    void new_set_tempo(int UsPerQn, int dt_from_start, int DocTrackN, int OffsetInFile);
    VKTVArray<VKT_time_signature>* VKTGet_varray_time_signature() { return &varray_time_signature; }
    VKTVArray<VKT_key_signature>* VKTGet_varray_key_signature() { return &varray_key_signature; }
    VKTVArray<VKT_set_tempo>* VKTGet_varray_set_tempo() { return &varray_set_tempo; }
    // Conversions over the document's time-signature list, each with a cursor from its first record.
    const VKT_time_signature* VKT_GetTimeSignatureForBarN(int BarN) const;
    void VKT_dtFromStart2song_pos(int dtFromStart, VKT_song_pos* Asong_pos) const;
    int VKT_song_pos2dtFromStart(const VKT_song_pos& vsong_pos) const;
    void VKT_dtFromStart2CStringShort(plat::String* ACString, int dtFromStart) const;
    void VKTdtFromStart2CStringsBarBeatdt(int dtFromStart, plat::String* bar, plat::String* beat,
                                          plat::String* dt) const;
    // False (and *pdtFromStart unchanged) unless the three texts make a position.
    bool VKTCStringsBarBeatdt2dtFromStart(int* pdtFromStart, const plat::String& bar,
                                          const plat::String& beat, const plat::String& dt) const;
    static int VKTUsPerQn2qn_per_minute(int UsPerQn);
    static int VKTqn_per_minute2UsPerQn(int qn_per_minute);

    // ---- Playing (GUI thread). At most one document plays at a time.
    void VKT_Play_Up();
    void VKT_StopPlaying_Up(bool StopToSkip);
    // Starts from the play position; false when refused (then VKT_STOPPINGPLAYING_DN (0, 0) has
    // followed VKT_STARTINGTOPLAY_DN, and any device that failed to open has been reported).
    bool VKT_StartPlaying();
    // Only when this document plays: stops it and broadcasts VKT_STOPPINGPLAYING_DN (StopToSkip, 0).
    void VKT_StopPlaying(bool StopToSkip);
    bool VKTPlayDocumentNow(int StartAtNTicksFromStart, bool* pFlagToLockDoc);
    // Whether the document was playing. When it returns, the play thread has ended, the devices
    // have had all notes off and are closed (unless another user holds them), and the ring is gone.
    bool VKTStopTimerEtc();
    bool VKTAllocateMidiOutCircularBuffer();
    void VKTFreeMidiOutCircularBuffer();
    bool VKTStartTimer();
    void VKTStopTimer();
    void VKTIWantToPlayNow();
    void VKTImPlayingNow();
    void VKTImNotPlaying();
    static bool VKTWeArePlayingNow();
    static VKTVeltrinoDoc* VKTGetDocNowPlaying() { return pVKTVeltrinoDocNowPlaying; }
    bool VKT_IsDocumentBeingPlayedNow() const { return pVKTVeltrinoDocNowPlaying == this; }
    void VKT_StartingToPlay_TellInterestedParties();
    void VKT_StoppingPlaying_TellInterestedParties(bool StopToSkip);
    void VKT_EndOfPiece_Up();
    // Stops playing; then a repeat dialog, when there is one, may start the next repetition.
    void VKT_EndOfPieceHit();
    void VKT_Button_SkipByNTicks(int DeltaNTicks);
    void VKT_SkipByNTicks_Up(int DeltaNTicks);
    void VKT_SkipByNTicks(int DeltaNTicks);
    void VKT_MoveToStart();
    void VKT_SetPlayPosition_Up(plat::WPARAM wParam, plat::LPARAM lParam);
    // source: a VKT_PlayPositionSource (any other value is a failed check).
    void VKT_SetPlayPosition(int source, int value);
    void VKT_PlayPositionChanged_TellInterestedParties();
    void VKT_ShowPlayPositionInStatusBar(int dtFromStart, int TimerTicksFromStart);
    void VKT_TimerCallback_OneTick_Up(const VKT_OneTickInfo* pOneTickInfo);
    // The system menu's "Stop playing and minimise" and "Resume playing".
    static void VKT_StopPlayingDocNowPlaying();
    static void VKTResumePlaying();
    static VKTVeltrinoDoc* VKTGetDocToResume() { return pVKTVeltrinoDocToResume; }

    // ---- Messaging (GUI thread).
    plat::HWND VKT_GetMessageRouterSafeHwnd() const { return vVKTVeltrinoDoc_MessageRouter.GetSafeHwnd(); }
    // NullHWND: the messages window does not exist yet.
    plat::HWND VKT_GetSafeHwndForVKT_Messages_Dialog() const { return plat::NullHWND; }
    void VKT_RegisterForMessage(plat::UINT message, VKT_MessageRouter* router);
    void VKT_PostMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    plat::LRESULT VKT_SendMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void VKT_NoteMessageReceived(plat::UINT message);
    // Posts to every router registered for (message, this document); the number reached.
    int VKT_Broadcast(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam);

    // Router requests and queries of the play engine, answered from the document's settings.
    void VKT_BeingPlayedAt_UsPerQn_Up(int BeingPlayedAt_UsPerQn, int File_UsPerQn);
    void VKT_MasterVolumeSetting_GetNow_Up(int* pSetting) const;
    void VKT_ChannelsController_GetNow_Up(VKT_ChannelsController* pController) const;
    void VKT_DocTrackVolumeSetting_GetNow_Up(int DocTrackN, int* pSetting) const;
    void VKT_DocTrackMuteSoloSettings_GetNow_Up(int DocTrackN, plat::DWORD* pMuteSoloWord) const;

    // ---- Play settings and the mix (GUI thread). Track numbers are document tracks, checked
    // against the number of document tracks (a failed check ends the program).
    bool VKTGetDocTrackEmphasis(int DocTrackN) const;
    void VKT_SetDocTrackEmphasis(int DocTrackN, bool EmphasiseSetting);
    int VKTGetDocTrackVolume(int DocTrackN) const;
    void VKT_SetDocTrackVolume(int DocTrackN, int VolumeSetting);
    void VKTGetDocTrackMuteSoloSettings(int DocTrackN, VKT_MuteSoloSettings* pSettings) const;
    void VKT_SetDocMasterVolume(int VolumeSetting);
    int VKTGetDocMasterVolume() const { return VKT_MasterVolumeSetting; }
    const VKT_MasterSlaveControl& VKTGetMasterSlaveControl() const { return vVKT_MasterSlaveControl; }
    const VKT_ChannelsController& VKTGetChannelsController() const { return vVKT_ChannelsController; }
    const VKT_ChannelVolumes& VKTGetChannelVolumes() const { return vVKT_ChannelVolumes; }
    bool VKTGetTempoLocked() const { return VKT_IsTempoLocked; }
    int VKTGetRelativeTempoSetting() const { return VKT_RelativeTempoSetting; }
    // The messages window's counts (null: none).
    void VKT_SetMessagesCounter(VKT_MessagesCounter* pCounter) { pVKT_MessagesCounter = pCounter; }
    // Broadcasts to this document's listeners and, when Twice, then to the listeners of no
    // document; the routers reached are counted as sent.
    void VKT_TellInterestedParties(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                   bool Twice = false);

    // Requests of the router, one per message of the same name.
    void VKT_MasterVolumeChanged_Up(int VolumeSetting);
    // A track without notes has no volume of its own in the mix: such a request does nothing.
    void VKT_TrackVolumeChanged_Up(plat::WPARAM wParam, plat::LPARAM lParam);
    void VKT_TrackMuteSoloSettings_Up(int DocTrackN, VKT_MuteSoloSettings settings);
    void VKT_NoteSizeChanged_Up();
    void VKT_NoteSizeChanged_TellInterestedParties();
    void VKT_RevertAllEmphasisVolumeMuteSolo_Up();
    void VKT_SetAllEmphasisVolumeMuteSoloToDefault();
    void VKT_RevertAllInstruments_Up();
    void VKT_LockUnlockAllInstruments_Up(bool Lock);
    void VKT_OverrideAllInstrumentsSetting_Up(bool Override);
    void VKT_ChannelUserChoosesInstrumentN_Up(int ChannelN, int InstrumentN);
    void VKT_ChannelInstrumentLockedSetting_Up(int ChannelN, bool IsLocked);
    void VKT_ChannelInstrumentReverted_Up(int ChannelN);
    void VKT_ProgramChangeToMidiOut_Up(plat::WPARAM wParam, plat::LPARAM lParam);
    void VKT_ControlChange_ChannelVolume_InFile_Up(int ChannelN, int Volume);
    void VKT_ControlChange_ChannelVolume_SentOut_Up(int ChannelN, int Volume);
    void VKT_ChannelVolumes_GetNow_Up(VKT_ChannelVolumes* pChannelVolumes) const;
    void VKT_PlayButtonToggled_Up(int DocTrackN, bool Pressed);
    void VKT_SetDocTrackEmphasisAndTellInterestedParties(int DocTrackN, bool Pressed);
    void VKT_SetDocTrackVolumeAndTellInterestedParties(int DocTrackN, int VolumeSetting);
    void VKT_SetAllEmphasisAndVolumesToDefaultAndTellInterestedParties();
    void VKT_ChannelMap_UserHasChosenChannelN_Up(int DocTrackN, int ChannelN);
    void VKT_NoteVolume_InFile_Up(plat::WPARAM wParam, plat::LPARAM lParam);
    void VKT_NoteVolume_SentOut_Up(plat::WPARAM wParam, plat::LPARAM lParam);
    void VKT_ClearTracksVolumesliders_Up();
    void VKT_PlayAtAndLockToThisTempoUsPerQn_Up(int UsPerQn);
    void VKT_RevertToFileTempo_Up();
    void VKT_TempoLockedSetting_Up(bool IsLocked);
    void VKT_TempoLockedSetting_GetNow_Up(bool* pIsLocked) const;
    void VKT_RelativeTempoSetting_Up(int Percent);
    void VKT_RelativeTempoSetting_GetNow_Up(int* pPercent) const;
    // Either pointer may be null.
    void VKT_BeingPlayedAt_UsPerQn_GetNow_Up(int* pBeingPlayedAt, int* pFile) const;
    // The repeat player's request. n: a track with notes to emphasise, or -1 for none; any other
    // value answers false and changes nothing. Every track's emphasis and volume go back to their
    // defaults, the track gets its emphasis, and the piece plays from the start (a play under way
    // is stopped first, as a skip stops it). Whether it plays.
    bool VKT_PlayFromStartWithEmphasis_Up(int DocTrackWithNotesNToBeEmphasized);

    // Play-state accessors.
    VKT_OneTickInfo* VKTGetOneTickInfo() { return &vVKT_OneTickInfo; }
    const VKT_UpdatableObjectContainer<VKT_PlayPositionInfo>* VKTGetPublishedPlayPosition() const {
        return &vVKT_PublishedPlayPosition;
    }
    const VKT_PlayPositionInfo& VKTGetPlayPositionInfo() const { return vVKT_PlayPositionInfo; }
    std::int32_t VKTGetTimerCallbackLockId() const { return VKTTimerCallbackLockId; }
    bool VKTIsPlayingFlagSet() const { return VKTPlaying; }
    VKTVeltrinoThread* VKTGetpVKTVeltrinoThread() const { return pVKTVeltrinoThread.get(); }
    const VKTCircularBufferInfo* VKTGetCircularBufferInfo() const { return &vVKTCircularBufferInfo; }
    int VKTGetBeingPlayedAt_UsPerQn() const { return VKT_BeingPlayedAt_UsPerQn; }
    int VKTGetFile_UsPerQn() const { return VKT_File_UsPerQn; }
    void VKTSetRelativeTempoSetting(int percent) { VKT_RelativeTempoSetting = percent; }
    void VKTSetTempoLocked(bool locked) { VKT_IsTempoLocked = locked; }

    // ---- Manual beats (GUI thread). The beats are the document's own data: they are not saved,
    // and they change only through these operations.
    // Appends {dtFromStart, dtFromStart, type, AddedByListening} and broadcasts
    // VKT_MANUALBEATADDED_DN to this document's listeners with the beat by value (wParam its
    // dtFromStart, lParam its AddedByListening): a later tap may change the list before the
    // broadcast is read.
    void VKTAddManualBeatAtdtFromStart(int dtFromStart, VKT_ManualBeatType vVKT_ManualBeatType,
                                       int AddedByListening);
    // Removes the beat whose dtFromStart is nearest (the first of equally near ones) and has the
    // score views lay out again; nothing without beats.
    void VKT_DeleteManualBeatNearDtFromStart(int dtFromStart);
    // The same for the time a score view drew a beat at.
    void VKT_DeleteManualBeat(const VKTManualBeatOnScoreInfo* pVKTManualBeatOnScoreInfo);
    // Moves every beat added by listening by DeltaTicks (its target with it) and has the score
    // views lay out again.
    void VKT_DropManualBeatsAddedByListening(int DeltaTicks);
    // How near the beats added by listening, moved by DeltaTicks, would lie to note starts: the
    // sum over those inside the piece (0 <= t < its length in MIDI ticks) of their distance to
    // the nearest note start around the first at or after them, over the number of all beats.
    double VKT_MeanDistanceToNoteStarts(int DeltaTicks);
    // Builds the sorted list of note starts of every track once; later edits do not renew it.
    void VKT_MakeRecordOfNoteStarts();
    // Moves the target of every beat added by listening to the nearer of the note starts around
    // it (a tie to the later; past the last note start, to it); nothing without note starts.
    void VKTQuantiseManualBeatsAddedByListening();
    // Five crotchets 4 quarter notes apart from tick 10, in place of all beats.
    void VKTDiagnosticSupplyManualBeats();
    // Does nothing: the beats are applied as they stand.
    void VKTAdjustManualBeats();
    // Applying the beats, as a plan over the document as it stands (refused plans name why).
    VKT_ManualBeatsApplication VKTComputeManualBeatsApplication() const;
    // Applies the beats as they stand, playing or not: the plan, then its write-through in one
    // change (a scope of type 3 within one of type 0), analysed once at its end. A refusal, before
    // or during the change, shows its reason and leaves the document as it was; false then.
    bool VKTApplyManualBeats();
    // The write-through of an accepted plan; the caller holds the change scope. The tempo rewrites
    // (in place) and then the tempo inserts into track 0, at their times before the re-timing.
    // False when a part was refused (the change is then given up).
    bool VKTAdjustSetTemposForManualBeats(const VKT_ManualBeatsApplication& plan);
    // The plan's new deltas of one track over the positions of its events as they stand.
    bool VKTApplyManualBeatsToDocTrack(int DocTrackN, const VKT_ManualBeatsApplication& plan);
    // A walk's handler that copies every event's position into the record's slot EventN.
    bool VKTMIDIEventsInDocTrack_EventHandler(VKTWalkAlongTrackInfo* pVKTWalkAlongTrackInfo);
    const VKTVArray<VKT_ManualBeatInfo>* VKTGet_varray_ManualBeatInfo() const {
        return &varray_ManualBeatInfo;
    }
    const VKTVArray<int>* VKTGet_varray_NoteStarts() const { return &varray_NoteStarts; }
    const VKTVArray<VKT_AddedTrackInfo>* VKTGet_varray_AddedTrackInfo() const {
        return &varray_AddedTrackInfo;
    }
    bool VKTIsAllowed_DiagnosticsManualBeats_AddedByListening_Quantise() const;
    bool VKTIsAllowed_DiagnosticsManualBeats_AddedByListening_Delete() const;
    bool VKTIsAllowed_DiagnosticsManualBeats_Apply() const;
    bool VKTIsAllowed_DiagnosticsManualBeats_Delete() const;
    // The "Manual Beats" commands.
    void OnDiagnosticsManualBeats_Generatefixed();
    void OnDiagnosticsManualBeats_AddedByListening_Quantise();
    void OnDiagnosticsManualBeats_AddedByListening_Delete();
    // Refused with "The change was not made: %s." before any change when the plan is refused.
    void OnDiagnosticsManualBeats_Apply();
    void OnDiagnosticsManualBeats_Delete();

    // ---- The document's file, play and score commands.
    // The open-file dialog starts in the document's folder; the file chosen opens as every file does.
    void OnFile_VKT_OpenFromDirectory();
    void OnButton_VKT_PlayNow();
    void OnButton_VKT_Stop();
    // The desktop is asked to show the file's properties.
    void OnFileProperties();
    // Does nothing.
    void OnDiagnosticsTranspose();
    // With "Extra features enabled" the framework's Save and Save As, else the refusal box.
    void OnFileSave();
    void OnFileSaveAs();
    // The selected tracks, counting only those with notes when asked.
    int VKTGetNSelectedDocTracks(bool WithNotesOnly) const;
    void VKTDrawScoreForSelectedDocTracksFullScore();
    // Nothing while a track ends badly or no track qualifies (the tracks with notes that are
    // selected, or all of them); the score window comes with the score views.
    void VKTNewScoreView(bool AllDocTracks, bool FullScore, bool ForManualBeats, bool Scrolling);
    // ---- Score windows (page scores; the scrolling score's toolbar command stays grey).
    // The MIDI menu's score commands and their enabling rules.
    void VKTMapScoreViewCommands();
    // One page-score window per track that has notes and is selected (or any, with AllDocTracks).
    void VKTDrawScoreForDocTracksSeparately(bool AllDocTracks);
    void VKTDrawScoreForSelectedDocTracksShortScore();
    void VKTDrawScoreForSelectedDocTracksFullScoreFormanualbeats();
    // A score frame of the N document tracks in the list's order; nothing while a track ends badly
    // or the music font cannot be made ready. The new score view, or null.
    VKTScoreView* VKTNewScoreViewForDocTrackNs(int NScoreViewTracks, const int* pScoreViewTrackN2DocTrackNs,
                                               bool FullScore, bool ForManualBeats, bool Scrolling);
    // A scrolling score view starts its idle-time layout and goes: the application's forwarders.
    VKTInfoOnTracksRequiringProcessingForScrollingScoreView*
    VKTTracksRequireProcessingForScrollingScoreView(VKTScoreViewScrolling* pView);
    void VKTScrollingScoreViewIsDisappearing(VKTScoreViewScrolling* pView);
    // The tracks are analysed again for a changed conversion option; every view of the document is
    // told (VKT_HINT_MarksRemade) before it paints again.
    void VKTAnalyseAgainForScoreOptions();

    // ---- The play dialog (GUI thread).
    // MIDI > Play... (32902, always enabled): VKTOpenVeltrinoDialogBox (true).
    void OnButton_VKT_Play();
    // With no play dialog: makes one, at x 0 with its bottom on the work area's bottom; else, when
    // AlwaysActivate, activates it and restores it from the minimised state. Then publishes the play
    // position, so that the dialog shows it.
    void VKTOpenVeltrinoDialogBox(bool AlwaysActivate);
    // Destroys the play dialog's window when there is one; the dialog has cleared the slot then.
    void VKTCloseVeltrinoDialogBox();
    VKTVeltrinoDialog* VKTGetVeltrinoDialog() const;
    void VKTMapPlayDialogCommand();
    // ---- The repeat dialog (GUI thread).
    // The toolbar's Repeat (32905, always enabled): VKTOpenRepeatDialogBox.
    void OnButton_VKT_Repeat();
    // Restores and activates the repeat dialog when there is one (also when hidden); otherwise makes
    // one. The play position is not published again.
    void VKTOpenRepeatDialogBox();
    VKT_Repeat_Dialog* VKTGetRepeatDialog() const;
    void VKTMapRepeatDialogCommand();
    // The lock an operation holds while it runs (the tests set it to see what the windows refuse).
    void VKTSetFlagToLockDoc(bool Lock) { VKT_FlagToLockDoc = Lock; }

    // ---- Views and the division.
    // With "Extra features enabled": closes the frame of every view that is not an arrange view.
    void OnDiagnosticsCloseviews();
    // Posts WM_CLOSE to the frame of every view that does not answer the arrange views' counting
    // hint (a frame of two views gets it twice; the second finds it gone).
    void VKTCloseAllViewsExceptArrangeView();

    // Rebuilds every text and score view's frame title from the document's title (after SetTitle).
    void VKT_UpdateAllViews_SetTitle();

    // ---- The diagnostic writers (both act only with "Extra features enabled"). The text dump asks
    // for a ".TXT" file and writes the path, "--------", then a section per information view (the
    // file summary, the three time-map lists, one simple listing per track): heading, the view's
    // lines, "--------". The selected-tracks writer asks for a ".MID" file and writes a header of
    // the document's format and division with the selected count, then each selected chunk as the
    // image holds it; a chunk that reaches past the image refuses the save before a file is made.
    void OnDiagnosticsFiletext();
    void OnDiagnosticsSaveselectedtracks();
    void VKTSaveAsTextFile();
    // One section: the heading and "\n", the view's lines (none for a null view), "--------\n";
    // the view's frame is posted a close.
    void VKT_CreateVKTTextScrollView_CopyTextToClipboard(const plat::String& SectionTitle, plat::File* pFile,
                                                         VKTTextScrollView* pVKTTextScrollView);
    void VKTSaveSelectedTracks();

    // ---- The file summary, time-map, analysed-track and metrics windows, and "Adjust dts". Each
    // creator opens a new window of the document through the application's private template and
    // returns its view (null when the window cannot be made).
    plat::View* VKTCreateVKTFileMidiInfoView();
    plat::View* VKTCreateVKTKeySignaturesView();
    plat::View* VKTCreateVKTTimeSignaturesView();
    plat::View* VKTCreateVKTTempiView();
    plat::View* VKTCreateVKT_MetricsView();
    plat::View* VKTCreateVKTAnalysedTrackView(int DocTrackN);
    // Unless a track ends badly: one analysed-track window per selected track with notes.
    void OnMidiAnalysedtrack();
    // Insert, position 0 and a count above 0 insert that many dts before every track's first
    // event; any other answer changes nothing.
    void OnDiagnosticsAdjustticks();
    // ---- The hex dumps and the track listings (Diagnostics). Each creator opens a frame through
    // the application's private template and sets the new view up; null when no frame could be
    // made. The per-track commands open one view per selected track, in track order.
    void OnMidiFileHex();
    void OnMidiTrackHex();
    void OnMidiTrackHexEvents();
    void OnMidiTrackMidiinfo();
    void OnMidiSimpleTrackMidiinfo();
    VKT_MidiFileHexView* VKTCreateVKT_MidiFileHexView();
    VKT_MidiTrackHexView* VKTCreateVKT_MidiTrackHexView(int DocTrackN);
    VKT_TrackHexEventsView* VKTCreateVKT_TrackHexEventsView(int DocTrackN);
    VKTMidiInfoView* VKTCreateVKTMidiInfoView(int DocTrackN);
    VKTSimpleTrackMidiInfoView* VKTCreateVKTSimpleTrackMidiInfoView(int DocTrackN);
    // ---- The mixer. Command 32890 brings up the mixer (activated and restored when it is open,
    // made otherwise) and broadcasts the play position again so that it shows it; its update
    // handler changes nothing. The close destroys the mixer's window when it is open; the mixer
    // clears the slot as it goes, which is then required.
    void OnDialogs_VKT_MixerView_Dialog();
    void VKT_CloseMixerViewDialogBox();
    VKT_MixerView_Dialog* VKTGetMixerViewDialog() const;
    void VKTMapMixerCommand();

private:
    friend struct VKTFirstAnalysisHooks;

    // Reads track DocTrackN, from its chunk header at the cursor to its end-of-track event, into its
    // record; the cursor is left at the chunk's end. False when the track ends badly (reported, and
    // VKTTrackEndsBadly set): no track after it is read.
    bool VKTAnalyseTrack(VKTData* AVKTData, int DocTrackN, bool ReprocessingFile);
    // The first analysis's copy of the shared event reader, over the track loop's reader and the
    // track's state (the hooks), the event read into e: true for a note off or note on (the caller
    // marks its channel); false otherwise and when the event is damage (the hooks' corrupt and end
    // flags are then set). A meta event's data is left for the caller. Defined beside the track
    // loop, into which it is inlined.
    bool VKTProcessMIDIFileEventForFirstAnalysis(VKTEventByteReader& in, VKTFirstAnalysisHooks& hooks,
                                                 VKTMidiEvent& e);
    // The data of a meta event, read through the cursor: track names, tempi, time and key
    // signatures. False when the event is damage (too short, or a signature that cannot be counted).
    bool VKTReadMetaEventForFirstAnalysis(VKTData* AVKTData, unsigned char Type, std::uint32_t Length,
                                          int DocTrackN, int dt_from_start, int OffsetOfEvent);
    void VKTAnalyseTimeSignatures(bool ReprocessingFile);
    // The phases of the first analysis around its track loop: the header read and checked into
    // the header record (a file that cannot be counted is seriously corrupt); the per-track records
    // and settings made for NTracks tracks; the key signatures and tempi sorted, each tempo knowing
    // where the next one starts; the two maps between tracks and tracks with notes over the tracks
    // read.
    void VKTReadFileHeaderForFirstAnalysis(VKTData* AVKTData);
    void VKTAllocateTrackRecords(int NTracks);
    void VKTSortKeySignaturesAndTempi();
    void VKTMapTracksWithNotes(int NTracks, int NTracksRead);
    // No tracks, the default time-map records over the given division.
    void VKTSetEmptyAnalysis(int division);
    void VKTClosePlayAndMixerDialogs();
    // Bar 1, tick 0, timer tick 0 and the first time signature, published.
    void VKT_SetPlayPositionToStart();
    void VKTReportDevicesThatFailedToOpen();
    // The analysis's per-track mix settings: made with their defaults for NTracks tracks (the
    // array required not to exist), and freed.
    void VKTAllocateMuteSoloSettings(int NTracks);
    void VKTFreeMixSettings();
    bool VKTIsArrangeView(plat::View* view);

    // Maps the "Manual Beats" and "Close Views" commands and their update handlers.
    void VKTMapManualBeatsCommands();
    void VKTMapCloseViewsCommand();
    void VKTMapDiagnosticWritersCommands();
    // Diagnostics > Channel Map...: the play dialog opens the channel map (extra features on).
    void OnDiagnosticsChannelmap();
    // Diagnostics > Conductor...: the play dialog opens the conductor (extra features on); the item
    // is grey otherwise.
    void OnDiagnosticsConductor();
    void OnUpdateDiagnosticsConductor(plat::CmdUI* pCmdUI);
    void VKTMapDocumentCommands();
    void VKTMapSummaryViewsCommands();
    // The frame's view after the template's new frame and its initial update; null when the
    // template or the frame is missing.
    plat::View* VKTOpenViewFromTemplate(plat::DocTemplate* pDocTemplate);
    void VKTMapHexAndTrackListingCommands();
    void VKTDeleteManualBeatN(int BeatN);

    VKTDataBlock vVKTDataBlock;
    VKTMIDIFileHeaderInfo vVKTMIDIFileHeaderInfo;
    std::unique_ptr<VKT_arrange_track_info[]> arrange_track_infos;
    VKTVArray<VKT_time_signature> varray_time_signature;
    VKTVArray<VKT_key_signature> varray_key_signature;
    VKTVArray<VKT_set_tempo> varray_set_tempo;
    int NDocTracksWithNotes = 0;
    std::unique_ptr<int[]> pVKT_DocTrackWithNotesN2DocTrackNs;
    std::unique_ptr<int[]> pVKT_DocTrackN2DocTrackWithNotesNs;
    bool VKTChannelUsed[16] = {};
    // The play dialog's slot, of the modeless base's type: the window clears it as it goes.
    VKT_GenericModelessDialog* AVKTVeltrinoDialog = nullptr;
    // The mixer's slot, of the modeless base's type: the window clears it as it goes.
    VKT_GenericModelessDialog* pVKT_MixerView_Dialog = nullptr;
    int NAddedTracks = 0;
    VKTVArray<VKT_AddedTrackInfo> varray_AddedTrackInfo;
    int DocLengthInTicks = 0;
    int DocLengthIn_dt_from_start = 0;
    int DocLengthInBars = 0;
    bool IgnoreSimilarErrors[VKT_NERRORTYPES] = {};
    plat::String VKTPathName;
    bool VKTSerializeCalled = false;
    bool VKTClosingDocument = false;
    bool VKTTrackEndsBadly = false;
    // The last track's end state in the first analysis, written once the track is read (the track
    // loop keeps its own copies while it reads).
    bool FileIsCorrupt = false;
    bool HitEndOfTrack = false;
    unsigned char FirstAnalysisRunningStatus = 0;
    int VKT_MasterVolumeSetting = VOLUME_SETTING_UNCHANGED;
    std::unique_ptr<int[]> pDocTrackVolumes;
    std::unique_ptr<bool[]> pCurrentEmphasis;
    VKTVArray<VKT_ManualBeatInfo> varray_ManualBeatInfo;
    bool VKTNoteStartsRecorded = false;
    VKTVArray<int> varray_NoteStarts;
    VKT_Messages_Dialog* pVKT_Messages_Dialog = nullptr;
    VKT_MessagesCounter* pVKT_MessagesCounter = nullptr;
    std::unique_ptr<VKT_MuteSoloSettings[]> VKT_pVKT_MuteSoloSettings; // one per document track
    VKT_MasterSlaveControl vVKT_MasterSlaveControl;
    VKT_ChannelVolumes vVKT_ChannelVolumes;
    // The repeat dialog's slot, of the modeless base's type: the window clears it as it goes.
    VKT_GenericModelessDialog* pVKT_Repeat_Dialog = nullptr;
    bool VKT_FlagToLockDoc = false;
    int VKT_RelativeTempoSetting = 100;
    bool VKT_IsTempoLocked = false;
    int VKT_BeingPlayedAt_UsPerQn; // the default tempo until a play reports its own (constructor)
    int VKT_File_UsPerQn;
    VKT_Token vVKT_Token;
    VKT_Diagnostic_bool VKTPlaying;
    std::int32_t VKTTimerCallbackLockId = 0;
    std::unique_ptr<VKTVeltrinoThread> pVKTVeltrinoThread;
    std::unique_ptr<VKT_UserOf_MidiInOut> pVKT_UserOf_MidiInOut;
    VKTCircularBufferInfo vVKTCircularBufferInfo;
    VKT_OneTickInfo vVKT_OneTickInfo;
    VKT_PlayPositionInfo vVKT_PlayPositionInfo;
    VKT_UpdatableObjectContainer<VKT_PlayPositionInfo> vVKT_PublishedPlayPosition;
    VKT_ChannelsController vVKT_ChannelsController;
    // The selected devices that failed to open at a refused start, shown once the start has ended.
    std::vector<VKTMidiOutOpenResult> VKTDevicesThatFailedToOpen;
    VKTVeltrinoDoc_MessageRouter vVKTVeltrinoDoc_MessageRouter{this};
    static VKTVeltrinoDoc* pVKTVeltrinoDocNowPlaying;
    static VKTVeltrinoDoc* pVKTVeltrinoDocToResume;
    int VKT_ChannelMapSetting = 0;
    VKT_Diagnostic_int VKTCircularBufferSize;
    int VKTLastAppliedPlayPositionStamp = 0;
    VKT_InterlockedIncrement vVKT_PlayPositionCounter;
    int VKTNAnalyses = 0;

    // Records allocated by the analysis (the header's count); NDocTracks__int16 may be fewer when a
    // track ends badly, and every allocated record is destroyed.
    int NAllocatedTrackInfos = 0;

    // ==== Editing: change scopes, the byte-level engine, typed edits and moves ====
public:
    // ---- Change scopes and the views. Every refusal shows "The change was not made: %s." with
    // its reason; a refused edit that had changed nothing yet leaves the image, the modified flag
    // and the views as they were.
    VKTVeltrinoDoc_ChangesInfo* VKTGetChangesInfo() { return &vVKTVeltrinoDoc_ChangesInfo; }
    // The first real scope: stops playing this document, keeps a copy of the image and the
    // modified flag, freezes the views.
    void VKT_AboutToChange();
    // The outermost close after real changes: marks the document modified, analyses the image
    // again and treats the views. GiveUp (a part of the edit was refused or an exception left it),
    // or damage found by the analysis, brings the copy back instead, with the flag as it was.
    void VKT_FinishedChange(std::uint32_t Accumulated_VKT_ChangeTypes, bool GiveUp = false);
    void VKT_FreezeViews(bool Flag);
    void VKT_HandleViewsAffectedByAccumulatedChanges(std::uint32_t Accumulated_VKT_ChangeTypes);
    static VKT_ViewType VKT_View2ViewType(const plat::View& vView);
    static VKT_ActionType
    VKT_ViewTypePlusAccumulatedChangeTypes2ActionType(VKT_ViewType vVKT_ViewType,
                                                      std::uint32_t Accumulated_VKT_ChangeTypes);
    static VKT_ActionType VKT_ViewTypePlusChangeType2ActionType(VKT_ViewType vVKT_ViewType,
                                                                VKT_ChangeType vVKT_ChangeType);
    void VKTRefreshAllViews();
    // Shows the refusal box; false.
    bool VKTRefuseChange(const char* Reason);
    // Refuses (false) when the document holds no complete analysis or a track ends badly.
    bool VKTCanEdit();

    // ---- The walk along one track, bounded by the track's chunk.
    using VKTStopAtHandler = bool (VKTVeltrinoDoc::*)(VKTWalkAlongTrackInfo*);
    // True when the handler stopped the walk; it sees every event, the end of track included.
    bool VKTWalkAlongTrack(VKTWalkAlongTrackInfo* pVKTWalkAlongTrackInfo, VKTStopAtHandler handler);
    bool VKTWalkAlongTrackBy(VKTWalkAlongTrackInfo* pVKTWalkAlongTrackInfo,
                             const std::function<bool(VKTWalkAlongTrackInfo*)>& handler);
    bool VKTStopAtdtFromStart(VKTWalkAlongTrackInfo* pVKTWalkAlongTrackInfo);
    bool VKTStopAtEventN(VKTWalkAlongTrackInfo* pVKTWalkAlongTrackInfo);
    bool VKTStopAtOffsetInFileOfEvent(VKTWalkAlongTrackInfo* pVKTWalkAlongTrackInfo);
    // Binds the cursor to the image at event DesiredEventN's delta time; false when the track has
    // no such event.
    bool VKTGetEventInDocTrack(int DesiredEventN, int DocTrackN, VKTData* pVKTData, int* pdtFromStartOfEvent);

    // ---- Byte-level edits. Each answers false when it was refused (the box has been shown).
    // Inserts one complete event at a time; in front of every event already at that time.
    bool VKTInsertEventIntoData(VKT_ChangeType vVKT_ChangeType, const unsigned char* pData, int NBytes,
                                int dtFromStartForNewEvent, int DocTrackN);
    // atE: a walk stopped at the first event at or after the new event's time.
    bool VKTInsertEventHere(VKT_ChangeType vVKT_ChangeType, const unsigned char* pData, int NBytes,
                            int dtFromStartForNewEvent, const VKTWalkAlongTrackInfo& atE);
    bool VKTInsertLaterEventInTrack(VKT_ChangeType vVKT_ChangeType, const unsigned char* pData, int NBytes,
                                    int dtFromStartForNewEvent, int DocTrackN);
    // In front of event InsertBeforeEventN, at the time of the event before it (0 for the first).
    bool VKTInsertEventIntoDataBeforeEvent(VKT_ChangeType vVKT_ChangeType, int DocTrackN,
                                           int InsertBeforeEventN, const unsigned char* pData, int NBytes);
    // The same in front of the event whose delta time begins at InsertAtOffset.
    bool VKTInsertEventIntoData(VKT_ChangeType vVKT_ChangeType, int DocTrackN, int InsertAtOffset,
                                const unsigned char* pData, int NBytes);
    bool VKTInsertVarlenEventIntoData(VKT_ChangeType vVKT_ChangeType, int DocTrackN, int InsertBeforeEventN,
                                      std::initializer_list<VKTDataPiece> Pieces);
    // Deletes the event whose first byte after its delta is at OffsetInFileOfEvent; its length is
    // the walk's (NBytes is not read). The next event keeps its time.
    bool VKTDeleteFromData(VKT_ChangeType vVKT_ChangeType, int NBytes, int dtFromStart, int DocTrackN,
                           int OffsetInFileOfEvent);
    bool VKTDeleteEvent(VKT_ChangeType vVKT_ChangeType, int OffsetInFileOfdtOfEvent,
                        int OffsetInFileAfterEvent, int DocTrackN);
    // Refused for the end of track.
    bool VKTDeleteEventInDocTrack(VKT_ChangeType vVKT_ChangeType, int EventN, int DocTrackN);
    // Replaces NBytesToReplace bytes at StartOffset by the pieces; DocTrackN -1 for bytes outside the
    // tracks (the header).
    bool VKTChangeData(VKT_ChangeType vVKT_ChangeType, int DocTrackN, int StartOffset, int NBytesToReplace,
                       std::initializer_list<VKTDataPiece> Pieces);
    void VKTAdjustTrackSizeByDelta(int DocTrackN, int Delta, VKTDataBlock* pVKTDataBlock);
    bool VKT_ModifyDtFromStartOfEvent(int DocTrackN, int OffsetInFileOfdtOfEvent, int OffsetInFileOfEvent,
                                      int OlddtFromStart, int NewdtFromStart);
    bool VKTAdjustdtForEvent(int DocTrackN, int OffsetInFileOfdtOfEvent, int Olddt, int Newdt);
    bool VKTInsertdtsAtStart(int Ndts);
    bool VKTAdjustdts(int OlddtFromStart, int NewdtFromStart);
    bool VKTReplacedtsInDocTrack(int DocTrackN, int NNewdts, const int* pNewdts,
                                 const VKTEventInfo* pEventInfos);
    bool VKTNewRawDataForDocTrack(int DocTrackN, const unsigned char* pData, int NBytes);
    // The header's division, 1..32767.
    bool VKTSetdivision__int16(int division);

    // ---- Typed edits. Values an event's bytes cannot hold are refused ("the value does not fit
    // its event"); a modify is one change (its delete and insert analysed once).
    bool VKTInsertKeySignature(const VKT_key_signature& vkey_signature);
    bool VKTDeleteKeySignature(const VKT_key_signature* pkey_signature);
    bool VKTModifyKeySignature(const VKT_key_signature* pOld, const VKT_key_signature& vNew);
    void VKTSortKeySignatures();
    bool VKTInsertSetTempo(const VKT_set_tempo& vset_tempo);
    bool VKTDeleteSetTempo(const VKT_set_tempo* pset_tempo);
    bool VKTModifySetTempo(const VKT_set_tempo* pOld, const VKT_set_tempo& vNew);
    void VKTSortSetTempos();
    bool VKTInsertTimeSignature(const VKT_time_signature& vtime_signature);
    bool VKTDeleteTimeSignature(const VKT_time_signature* ptime_signature);
    bool VKTModifyTimeSignature(const VKT_time_signature* pOld, const VKT_time_signature& vNew);
    void VKTSortTimeSignatures();
    // Rewrite one time-map event in place from its record.
    bool VKTUpdateDataForKeySignature(const VKT_key_signature& vkey_signature);
    bool VKTUpdateDataForSetTempo(const VKT_set_tempo& vset_tempo);
    bool VKTUpdateDataForTimeSignature(const VKT_time_signature& vtime_signature);
    bool VKTInsertProgramChangeEvent(int DocTrackN, int InsertBeforeEventN,
                                     const VKT_ProgramChange_Dialog_Info& vVKT_ProgramChange_Dialog_Info);
    // The rewrites take the offset after the event's delta time (its status byte, or its first data
    // byte under running status).
    bool VKTUpdateDataFor_ProgramChangeEvent(int OffsetInFileOfEvent, int ChannelN0Based, int InstrumentN);
    bool VKTInsertControlChangeEvent(int DocTrackN, int InsertBeforeEventN,
                                     const VKT_ControlChange_Dialog_Info& vVKT_ControlChange_Dialog_Info);
    bool VKTUpdateDataFor_ControlChangeEvent(int OffsetInFileOfEvent, int ChannelN0Based, int ControllerN,
                                             int Value);
    void VKT_FillIn_VKT_ControlChange_Dialog_Info(VKT_ControlChange_Dialog_Info* pInfo,
                                                  int OffsetInFileOfEvent);
    bool VKTInsertNoteOnOffEvent(int DocTrackN, int InsertBeforeEventN, const VKTNoteOnOffDialog_Info& vInfo);
    bool VKTInsertNoteOnOffEvent(int NoteN, int StatusByte, int Velocity, int dtFromStart, int DocTrackN);
    bool VKTModifyNoteOnOffEvent(int Old_OffsetInFileOfdtOfEvent, int OffsetInFileOfEvent, int DocTrackN,
                                 int OlddtFromStart, int OffsetInFileAfterEvent, int NoteN, int StatusByte,
                                 int Velocity, int NewdtFromStart);
    bool VKTDeleteNoteOnOffEvent(int OffsetInFileOfdtOfEvent, int OffsetInFileOfEvent, int DocTrackN,
                                 int dtFromStart, int OffsetInFileAfterEvent);
    bool VKTUpdateDataFor_NoteOnOff(int OffsetInFileOfEvent, int NoteN, int StatusByte, int Velocity);
    bool VKTModifyVelocityFor_NoteOnOff(int OffsetInFileOfEvent, VKT_MIDIEVENTTYPE EventType, int OffVelocity,
                                        int OnVelocity);
    bool VKT_AdjustNoteVelocities(int DocTrackN, int NoteVelocities_On_Start, int NoteVelocities_Off_Start);
    bool VKTInsertSysexEvent(int DocTrackN, int InsertBeforeEventN, const VKT_SysexEvent_Dialog_Info& vInfo);
    bool VKTInsertSequenceOrTrackName(int DocTrackN, int InsertBeforeEventN, const plat::String& Name);
    bool VKT_ModifySequenceOrTrackNameEvent(const plat::String& OldName, const plat::String& NewName,
                                            int DocTrackN, int EventN);
    // Moves within a group of simultaneous events; events at different times: nothing.
    bool VKT_MoveMidiEventInTrack_FirstToLast(int DocTrackN, int MidiEventNFirst, int MidiEventNLast);
    bool VKT_MoveMidiEventInTrack_LastToFirst(int DocTrackN, int MidiEventNFirst, int MidiEventNLast);
    // Track First to place Last, or Last to place First; outside the tracks or First >= Last: nothing.
    bool VKT_MoveTrack_FirstToLast(int DocTrackNFirst, int DocTrackNLast);
    bool VKT_MoveTrack_LastToFirst(int DocTrackNFirst, int DocTrackNLast);
    void VKT_CopyMidiFileHeader(VKTDataBlock* pNewVKTDataBlock, int* pTargetOffset);
    void VKT_CopyDocTrack(VKTDataBlock* pNewVKTDataBlock, int* pTargetOffset, int DocTrackN);

private:
    // The analysis after a change without any box of its own; false for damage (the document then
    // holds the empty analysis).
    bool VKTAnalyseAfterChange();
    // The analysis again from a pristine document, shared by VKTAnalyseAfterChange and
    // VKTProcessFileAgain: the tracks keep their Selected flags when the track count is the same;
    // an image the analysis refuses (or, when TrackEndingBadlyIsDamage, one with a track that ends
    // badly) leaves no tracks and only the default time-map records.
    enum class VKTReanalysis { Good, Damaged, Refused };
    VKTReanalysis VKTAnalyseAgain(bool TrackEndingBadlyIsDamage);
    // After a splice: the track's end of track, length in ticks, event count and first offsets
    // from a walk of the track; its score analysis is dropped.
    void VKTRefreshTrackRecord(int DocTrackN);
    // The track whose chunk holds the offset; -1 for none.
    int VKTDocTrackOfOffset(int Offset) const;
    // Replaces the bytes from StartOffset up to event F's first byte by NewBytes, F's delta (its
    // own bytes, or NewdtOfF when that is not -1) and, when F is stored under a running status
    // that StrictStatusAfterNewBytes does not give, F's status byte. atF: a walk stopped at F.
    bool VKTSpliceBeforeEvent(VKT_ChangeType vVKT_ChangeType, int StartOffset,
                              const std::vector<unsigned char>& NewBytes,
                              unsigned char StrictStatusAfterNewBytes, const VKTWalkAlongTrackInfo& atF,
                              int NewdtOfF);

    // Rewrites the channel event at OffsetInFileOfEvent (its status masked by KindMask must be Kind)
    // as NewStatus and the data bytes, writing the status only where running status cannot give it.
    bool VKTRewriteChannelEvent(VKT_ChangeType vVKT_ChangeType, int OffsetInFileOfEvent,
                                unsigned char KindMask, unsigned char Kind, unsigned char NewStatus,
                                const unsigned char* pData, int NData);
    // A time-map record's event stands in the image in its standard form (type, length).
    bool VKTIsStandardTimeMapEvent(const VKT_time_info& time_info, unsigned char Type, int Length) const;
    bool VKTMoveMidiEventInGroup(int DocTrackN, int First, int Last, bool FirstToLast);
    bool VKTMoveTrack(const std::vector<int>& NewOrder);

    VKTVeltrinoDoc_ChangesInfo vVKTVeltrinoDoc_ChangesInfo{this};
    // Every change of the image inside a change goes through these two, so that the image as the
    // change found it is kept for giving the change up: before an overwrite in place it is copied;
    // a new image takes its place and the old block is kept instead of freed.
    void VKTKeepImageBeforeChange();
    void VKTTakeOverNewImage(VKTDataBlock* pNewVKTDataBlock);

    VKTDataBlock vVKTDataBlock_BeforeChange; // the image as the first real scope found it, once kept
    bool VKTImageBeforeChangeKept = false;
    bool VKTModifiedBeforeChange = false;
    // ==== end of editing ====
};
