// The byte-level edit engine: inserts, deletes and replacements spliced into the image, the delta
// times re-encoded around them, and the track lengths and records kept current until the analysis
// that ends the change.
//
// Running status: an event the edit does not mean to change keeps the form it was read in, except
// where the edit would change the status it is read under (an event put in front of it, its status
// giver deleted or moved): its status byte is then written out, so that every reader, also one that
// ends running status at meta and sysex events as the standard does, reads it as before.
#include "document/VKTEditLimits.h"
#include "document/VKTVeltrinoDoc.h"
#include "playback/VKTVeltrinoThread.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKTWarning.h"
#include "midi/MidiConstants.h"
#include "midi/MidiFile.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Numbers in a MIDI file are stored with the high byte first, whatever the machine's own order: a
// length of 300 (0x12C) becomes 00 00 01 2C.
void PutBE32(unsigned char* p, std::uint32_t v) {
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

// A delta time of 0 and the event.
std::vector<unsigned char> AfterADeltaOfZero(const unsigned char* pData, int NBytes) {
    // A delta time of 0 takes one byte, hence the size of NBytes + 1. With it the new event falls
    // at the time of the event before it, and the event that follows can keep its own delta.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(NBytes) + 1);
    bytes[0] = 0x00;
    std::memcpy(bytes.data() + 1, pData, static_cast<std::size_t>(NBytes));
    return bytes;
}

} // namespace

// The one place where these edits touch the image: NBytesToReplace bytes at StartOffset give way
// to the pieces, laid end to end. DocTrackN names the track whose chunk holds the bytes, or is -1
// for bytes of the file header. The bytes themselves are not examined, so the caller must hand
// over well-formed deltas and events. False means the result would be too long, and nothing has
// been changed then.
bool VKTVeltrinoDoc::VKTChangeData(VKT_ChangeType vVKT_ChangeType, int DocTrackN, int StartOffset,
                                   int NBytesToReplace, std::initializer_list<VKTDataPiece> Pieces) {
    VKT_ROUTINE_INFO();
    const std::int64_t OldNBytes = vVKTDataBlock.GetNBytes();
    // The sum is made in 64 bits, so that a large offset and count cannot wrap round and pass the
    // check.
    vktcheck(StartOffset >= 0 && NBytesToReplace >= 0 &&
             static_cast<std::int64_t>(StartOffset) + NBytesToReplace <= OldNBytes);
    vktcheck(DocTrackN >= -1 && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    std::int64_t NAdded = 0;
    for (const VKTDataPiece& piece : Pieces) {
        vktcheck(piece.Count >= 0 && (piece.Address != nullptr || piece.Count == 0));
        NAdded += piece.Count;
    }
    const std::int64_t NewNBytesInDataBlock = OldNBytes - NBytesToReplace + NAdded;
    // Offsets in the file are kept as int throughout, so an image longer than INT_MAX could not be
    // addressed. The test stands before the change scope is opened and before anything is written.
    if (NewNBytesInDataBlock > INT_MAX) {
        return VKTRefuseChange(VKT_ReasonFileTooLong);
    }
    // Opened inside the scope of the caller, if there is one. Callers that pass VKTCHANGETYPE_None
    // must already hold a scope with a real type, or the check below fails.
    VKT_ChangesInfo vVKT_ChangesInfo(this, vVKT_ChangeType);
    // Only inside a real change, which keeps the image as it found it for giving the change up.
    vktcheck(vVKTVeltrinoDoc_ChangesInfo.VKTGetAccumulated_VKT_ChangeTypes() != 0);
    const unsigned char* pOld = vVKTDataBlock.GetData();
    // With an unchanged length no chunk moves and no track length changes, so the bytes can be
    // overwritten in place and VKTAdjustTrackSizeByDelta is not needed.
    if (NewNBytesInDataBlock == OldNBytes) {
        // The pieces may be bytes of the image itself: gathered before anything is overwritten.
        std::vector<unsigned char> gathered;
        gathered.reserve(static_cast<std::size_t>(NAdded));
        for (const VKTDataPiece& piece : Pieces) {
            const auto* p = static_cast<const unsigned char*>(piece.Address);
            gathered.insert(gathered.end(), p, p + piece.Count);
        }
        if (!gathered.empty()) {
            // Must come before the overwrite, which destroys the old bytes. The other branch
            // builds a second block and leaves the old one whole until the new one is taken over.
            VKTKeepImageBeforeChange();
            vVKTDataBlock.OverWrite(static_cast<plat::DWORD>(StartOffset), gathered.data(),
                                    static_cast<plat::DWORD>(gathered.size()));
        }
    } else {
        // The new image is built in three parts: the bytes before the edit, the pieces, the bytes
        // after it. With 100 old bytes and 3 bytes at 40 replaced by 5, the head is 40 bytes, the
        // pieces go to 40, and the 57 bytes from old offset 43 go to 45, giving 102.
        VKTDataBlock NewVKTDataBlock;
        NewVKTDataBlock.AllocateBlock(static_cast<plat::DWORD>(NewNBytesInDataBlock));
        plat::DWORD TargetOffset = 0;
        NewVKTDataBlock.Write(pOld, static_cast<plat::DWORD>(StartOffset), TargetOffset);
        TargetOffset += static_cast<plat::DWORD>(StartOffset);
        // The pieces may point into the old image here too, since that block is neither written to
        // nor given up before VKTTakeOverNewImage.
        for (const VKTDataPiece& piece : Pieces) {
            NewVKTDataBlock.Write(piece.Address, static_cast<plat::DWORD>(piece.Count), TargetOffset);
            TargetOffset += static_cast<plat::DWORD>(piece.Count);
        }
        const std::int64_t SourceOffset = static_cast<std::int64_t>(StartOffset) + NBytesToReplace;
        NewVKTDataBlock.Write(pOld + SourceOffset, static_cast<plat::DWORD>(OldNBytes - SourceOffset),
                              TargetOffset);
        TargetOffset += static_cast<plat::DWORD>(OldNBytes - SourceOffset);
        vktcheck(TargetOffset == NewNBytesInDataBlock);
        // The length field is patched in the new block before it becomes the document's image, so
        // image and track records change over together. Bytes outside the tracks (-1) have no
        // length field to patch.
        if (DocTrackN != -1) {
            VKTAdjustTrackSizeByDelta(DocTrackN, static_cast<int>(NewNBytesInDataBlock - OldNBytes),
                                      &NewVKTDataBlock);
        }
        VKTTakeOverNewImage(&NewVKTDataBlock);
    }
    // Kept current for the edits that may follow inside the same change; a change that ends with
    // this scope is analysed whole at once.
    if (DocTrackN != -1 && vVKTVeltrinoDoc_ChangesInfo.VKTGetNCurrent_VKT_ChangeTypes() > 1) {
        VKTRefreshTrackRecord(DocTrackN);
    }
    return true;
}

// Brings the length field and the records into line after a chunk has grown or shrunk by Delta
// bytes. The block passed must already have the new layout. If track 1 grows by 4, its length goes
// from 50 to 54 and a chunk of track 2 at 200 is recorded at 204. The edited chunk itself does not
// move, as the bytes changed lie within it.
void VKTVeltrinoDoc::VKTAdjustTrackSizeByDelta(int DocTrackN, int Delta, VKTDataBlock* pVKTDataBlock) {
    VKT_ROUTINE_INFO();
    vktcheck(DocTrackN >= 0 && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    VKT_arrange_track_info& info = arrange_track_infos[DocTrackN];
    info.track_length_in_track_header += Delta;
    vktcheck(info.track_length_in_track_header >= 0);
    vktcheck(static_cast<std::int64_t>(info.OffsetInFileOfTrackChunk) + 8 <= pVKTDataBlock->GetNBytes());
    // A chunk starts with a four-byte type, and its four-byte length follows, hence the + 4. The
    // length does not count these 8 bytes.
    PutBE32(pVKTDataBlock->GetData() + info.OffsetInFileOfTrackChunk + 4,
            static_cast<std::uint32_t>(info.track_length_in_track_header));
    // Relies on the records being in the order of the chunks in the file: whatever has a higher
    // number lies behind the edit and moves by the same amount.
    for (int t = DocTrackN + 1; t < vVKTMIDIFileHeaderInfo.NDocTracks__int16; ++t) {
        VKT_arrange_track_info& later = arrange_track_infos[t];
        later.OffsetInFileOfTrackChunk += Delta;
        // An offset of 0 stands for no such event and must stay 0. Shifted, it would look like a
        // real position to VKTInsertdtsAtStart.
        if (later.OffsetOfFirstNoteEvent != 0) {
            later.OffsetOfFirstNoteEvent += Delta;
        }
        if (later.OffsetOfFirstTimedEvent != 0) {
            later.OffsetOfFirstTimedEvent += Delta;
        }
    }
}

// Replaces everything from StartOffset up to the body of the event F that atF stands on: NewBytes
// come first, then F's delta, then F's status byte if it now needs one. Inserts pass F's own delta
// offset as StartOffset. Deletes pass the delta offset of the event before F and no new bytes, so
// that event disappears. The walk in atF must have been made on the present image, since its
// offsets are used as they are.
bool VKTVeltrinoDoc::VKTSpliceBeforeEvent(VKT_ChangeType vVKT_ChangeType, int StartOffset,
                                          const std::vector<unsigned char>& NewBytes,
                                          unsigned char StrictStatusAfterNewBytes,
                                          const VKTWalkAlongTrackInfo& atF, int NewdtOfF) {
    VKT_ROUTINE_INFO();
    const VKTEventInfo& f = atF.EventInfoOfEvent;
    const VKTEventStatusInfo& fs = atF.StatusInfoOfEvent;
    vktcheck(StartOffset <= f.OffsetInFileOfdtOfEvent);
    std::vector<unsigned char> bytes = NewBytes;
    // -1 keeps F's delta byte for byte as it is stored, while any other value is encoded anew. The
    // time of F, and so of all that follows it, depends on this choice.
    if (NewdtOfF == -1) {
        const unsigned char* p = vVKTDataBlock.GetData();
        bytes.insert(bytes.end(), p + f.OffsetInFileOfdtOfEvent, p + f.OffsetInFileOfEvent);
    } else {
        if (NewdtOfF < 0 || NewdtOfF > VKT_MaxDeltaTime) {
            return VKTRefuseChange(VKT_ReasonDeltaTooLong);
        }
        VKT_AppendDeltaTime(&bytes, NewdtOfF);
    }
    // F was stored without a status byte, and the status in force in front of it is no longer its
    // own, so it is written out. Take a note 3C 40 read under 90: after an inserted B0 event it
    // must become 90 3C 40, but after an inserted 90 event it can stay as it is.
    if (fs.IsChannel && !fs.HasOwnStatus && fs.Status != StrictStatusAfterNewBytes) {
        bytes.push_back(fs.Status);
    }
    return VKTChangeData(vVKT_ChangeType, atF.DocTrackN, StartOffset, f.OffsetInFileOfEvent - StartOffset,
                         {{bytes.data(), static_cast<int>(bytes.size())}});
}

// ---- inserts ----

bool VKTVeltrinoDoc::VKTInsertEventIntoData(VKT_ChangeType vVKT_ChangeType, const unsigned char* pData,
                                            int NBytes, int dtFromStartForNewEvent, int DocTrackN) {
    VKT_ROUTINE_INFO();
    if (!VKTCanEdit()) {
        return false;
    }
    vktcheck(DocTrackN >= 0 && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    vktcheck(NBytes > 0);
    if (dtFromStartForNewEvent < 0) {
        return VKTRefuseChange(VKT_ReasonTimeTooEarly);
    }
    // Times must stay below INT_MAX, the same limit that the delta edits apply to the end of the
    // track.
    if (dtFromStartForNewEvent == INT_MAX) {
        return VKTRefuseChange(VKT_ReasonTimeTooLate);
    }
    if (dtFromStartForNewEvent > arrange_track_infos[DocTrackN].DtFromStartOfEndOfTrackEvent) {
        return VKTInsertLaterEventInTrack(vVKT_ChangeType, pData, NBytes, dtFromStartForNewEvent, DocTrackN);
    }
    const VKTStopAtdtFromStart_Info vVKTStopAtdtFromStart_Info{dtFromStartForNewEvent};
    VKTWalkAlongTrackInfo w(DocTrackN, &vVKTStopAtdtFromStart_Info);
    vktcheck(VKTWalkAlongTrack(&w, &VKTVeltrinoDoc::VKTStopAtdtFromStart));
    return VKTInsertEventHere(vVKT_ChangeType, pData, NBytes, dtFromStartForNewEvent, w);
}

// Splits the delta of the event at atE in two, so that it and everything after it keep their
// times. If that event is at 480 with delta 240 and the new one belongs at 300, the new event gets
// 60 and the old one 180.
bool VKTVeltrinoDoc::VKTInsertEventHere(VKT_ChangeType vVKT_ChangeType, const unsigned char* pData,
                                        int NBytes, int dtFromStartForNewEvent,
                                        const VKTWalkAlongTrackInfo& atE) {
    VKT_ROUTINE_INFO();
    const VKTEventInfo& e = atE.EventInfoOfEvent;
    const int dtFromStart = e.dtFromStart;
    const int OlddtForFollowingEvent = e.dt;
    vktcheck(dtFromStartForNewEvent <= dtFromStart);
    vktcheck(OlddtForFollowingEvent <= dtFromStart);
    // The time of the event before atE. The new time must lie between it and the time of atE, both
    // included, or one of the two deltas would be negative.
    const int TimeOfPrevious = dtFromStart - OlddtForFollowingEvent;
    vktcheck(dtFromStartForNewEvent >= TimeOfPrevious);
    std::vector<unsigned char> bytes;
    VKT_AppendDeltaTime(&bytes, dtFromStartForNewEvent - TimeOfPrevious); // at most the old delta
    bytes.insert(bytes.end(), pData, pData + NBytes);
    return VKTSpliceBeforeEvent(vVKT_ChangeType, e.OffsetInFileOfdtOfEvent, bytes,
                                VKT_StrictStatusAfterEvent(pData), atE, dtFromStart - dtFromStartForNewEvent);
}

// Adds an event beyond the present end of the track and moves the end of track to the same time.
// With the end at 960, its delta 100 and a new event at 1000, the event before the end is at 860,
// so the new event gets delta 140 and the end of track follows with delta 0.
bool VKTVeltrinoDoc::VKTInsertLaterEventInTrack(VKT_ChangeType vVKT_ChangeType, const unsigned char* pData,
                                                int NBytes, int dtFromStartForNewEvent, int DocTrackN) {
    VKT_ROUTINE_INFO();
    vktcheck(vVKT_ChangeType != VKTCHANGETYPE_None);
    const VKT_arrange_track_info* parrange_track_info = &arrange_track_infos[DocTrackN];
    vktcheck(dtFromStartForNewEvent > parrange_track_info->DtFromStartOfEndOfTrackEvent);
    // The record is kept current by every splice of the track, also inside one change.
    const int EndOfTrackOffset =
        parrange_track_info->OffsetInFileOfTrackChunk + parrange_track_info->EndOfTrackOffsetInChunk;
    const int ChunkEnd =
        parrange_track_info->OffsetInFileOfTrackChunk + 8 + parrange_track_info->track_length_in_track_header;
    VKTData vVKTData;
    vVKTData.VKT_InitIn_VKTData(vVKTDataBlock.GetData(), ChunkEnd);
    vVKTData.VKT_SetOffset(EndOfTrackOffset);
    unsigned int dtOfEndOfTrack = 0;
    // The offset in the record points to the delta of the end-of-track event, not to its FF byte.
    // The delta is needed to find the time of the last event before it.
    VKT_ReadVarLen(&vVKTData, &dtOfEndOfTrack);
    const std::int64_t TimeOfPrevious =
        static_cast<std::int64_t>(parrange_track_info->DtFromStartOfEndOfTrackEvent) - dtOfEndOfTrack;
    // A gap that one delta cannot hold is refused, since no filler event is put in to bridge it.
    if (dtFromStartForNewEvent - TimeOfPrevious > VKT_MaxDeltaTime) {
        return VKTRefuseChange(VKT_ReasonDeltaTooLong);
    }
    std::vector<unsigned char> bytes;
    VKT_AppendDeltaTime(&bytes, static_cast<int>(dtFromStartForNewEvent - TimeOfPrevious));
    bytes.insert(bytes.end(), pData, pData + NBytes);
    // The end of track is written afresh and the old one falls within the replaced bytes, up to
    // the end of the chunk. It carries its own FF status, so running status needs no care here.
    const VKTInMidiFile_EndOfTrack vVKTInMidiFile_EndOfTrack;
    bytes.push_back(0x00);
    bytes.insert(bytes.end(), vVKTInMidiFile_EndOfTrack.Bytes, vVKTInMidiFile_EndOfTrack.Bytes + 3);
    return VKTChangeData(vVKT_ChangeType, DocTrackN, EndOfTrackOffset, ChunkEnd - EndOfTrackOffset,
                         {{bytes.data(), static_cast<int>(bytes.size())}});
}

// Inserts by event number. The new event takes the time of the event before InsertBeforeEventN, or
// time 0 when that number is 0, and no other event moves in time. The number must belong to an
// existing event, so nothing can be put behind the end of track.
bool VKTVeltrinoDoc::VKTInsertEventIntoDataBeforeEvent(VKT_ChangeType vVKT_ChangeType, int DocTrackN,
                                                       int InsertBeforeEventN, const unsigned char* pData,
                                                       int NBytes) {
    VKT_ROUTINE_INFO();
    if (!VKTCanEdit()) {
        return false;
    }
    vktcheck(DocTrackN >= 0 && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    vktcheck(InsertBeforeEventN >= 0 &&
             InsertBeforeEventN < arrange_track_infos[DocTrackN].VKTNMIDIEventsInDocTrack);
    vktcheck(NBytes > 0);
    const VKTStopAtEventN_Info vVKTStopAtEventN_Info{InsertBeforeEventN};
    VKTWalkAlongTrackInfo w(DocTrackN, &vVKTStopAtEventN_Info);
    vktcheck(VKTWalkAlongTrack(&w, &VKTVeltrinoDoc::VKTStopAtEventN));
    const std::vector<unsigned char> bytes = AfterADeltaOfZero(pData, NBytes);
    return VKTSpliceBeforeEvent(vVKT_ChangeType, w.EventInfoOfEvent.OffsetInFileOfdtOfEvent, bytes,
                                VKT_StrictStatusAfterEvent(pData), w, -1);
}

// Inserts by file offset. InsertAtOffset must be exactly where the delta of some event in this
// track begins. The walk confirms that, as a splice into the middle of an event would spoil the
// rest of the chunk.
bool VKTVeltrinoDoc::VKTInsertEventIntoData(VKT_ChangeType vVKT_ChangeType, int DocTrackN, int InsertAtOffset,
                                            const unsigned char* pData, int NBytes) {
    VKT_ROUTINE_INFO();
    if (!VKTCanEdit()) {
        return false;
    }
    vktcheck(DocTrackN >= 0 && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    vktcheck(NBytes > 0);
    VKTWalkAlongTrackInfo w(DocTrackN, nullptr);
    vktcheck(VKTWalkAlongTrackBy(&w, [InsertAtOffset](VKTWalkAlongTrackInfo* p) {
        return p->EventInfoOfEvent.OffsetInFileOfdtOfEvent == InsertAtOffset;
    }));
    const std::vector<unsigned char> bytes = AfterADeltaOfZero(pData, NBytes);
    return VKTSpliceBeforeEvent(vVKT_ChangeType, InsertAtOffset, bytes, VKT_StrictStatusAfterEvent(pData), w,
                                -1);
}

// Builds an event from pieces and inserts it. A piece without an address is not data: its Count is
// a number to be written in variable-length form. The pieces FF 03, then no address with 5, then
// the five bytes of "Piano" give FF 03 05 and the name, and a count of 200 would be written as 81
// 48.
bool VKTVeltrinoDoc::VKTInsertVarlenEventIntoData(VKT_ChangeType vVKT_ChangeType, int DocTrackN,
                                                  int InsertBeforeEventN,
                                                  std::initializer_list<VKTDataPiece> Pieces) {
    VKT_ROUTINE_INFO();
    std::int64_t NBytes = 0;
    for (const VKTDataPiece& piece : Pieces) {
        // A number outside the range is refused as an ordinary failure, whereas a negative count
        // of real bytes is a caller's mistake and fails the check below.
        if (piece.Address == nullptr && (piece.Count < 0 || piece.Count > VKT_MaxDeltaTime)) {
            return VKTRefuseChange(VKT_ReasonValueDoesNotFit);
        }
        vktcheck(piece.Count >= 0);
        // Four bytes is the most that an encoded number is taken to need, so NBytes is an upper
        // bound. It is tested before the event is built, which also keeps the later cast of its
        // size to int in range.
        NBytes += piece.Address == nullptr ? 4 : piece.Count;
    }
    if (NBytes + vVKTDataBlock.GetNBytes() > INT_MAX) {
        return VKTRefuseChange(VKT_ReasonFileTooLong);
    }
    // The numbers are turned into bytes here because VKTChangeData accepts a piece without an
    // address only when its count is 0.
    std::vector<unsigned char> event;
    for (const VKTDataPiece& piece : Pieces) {
        if (piece.Address == nullptr) {
            VKT_AppendDeltaTime(&event, piece.Count);
        } else {
            const auto* p = static_cast<const unsigned char*>(piece.Address);
            event.insert(event.end(), p, p + piece.Count);
        }
    }
    return VKTInsertEventIntoDataBeforeEvent(vVKT_ChangeType, DocTrackN, InsertBeforeEventN, event.data(),
                                             static_cast<int>(event.size()));
}

// ---- deletes ----

bool VKTVeltrinoDoc::VKTDeleteFromData(VKT_ChangeType vVKT_ChangeType, int /*NBytes*/, int dtFromStart,
                                       int DocTrackN, int OffsetInFileOfEvent) {
    VKT_ROUTINE_INFO();
    if (!VKTCanEdit()) {
        return false;
    }
    vktcheck(OffsetInFileOfEvent > 0);
    const VKTStopAtOffsetInFileOfEvent_Info vVKTStopAtOffsetInFileOfEvent_Info{OffsetInFileOfEvent};
    VKTWalkAlongTrackInfo vVKTWalkAlongTrackInfo(DocTrackN, &vVKTStopAtOffsetInFileOfEvent_Info);
    vktcheck(VKTWalkAlongTrack(&vVKTWalkAlongTrackInfo, &VKTVeltrinoDoc::VKTStopAtOffsetInFileOfEvent));
    vktcheck(vVKTWalkAlongTrackInfo.EventInfoOfEvent.dtFromStart == dtFromStart);
    // The length is the walk's: a time-map event may be stored with another length than the usual.
    return VKTDeleteEvent(vVKT_ChangeType, vVKTWalkAlongTrackInfo.EventInfoOfEvent.OffsetInFileOfdtOfEvent,
                          vVKTWalkAlongTrackInfo.EventInfoOfEvent.OffsetInFileAfterEvent, DocTrackN);
}

// Deletes the event whose delta begins at the given offset and adds that delta to the next event,
// which therefore keeps its time. With deltas 96 and 48 the next event ends up with 144.
bool VKTVeltrinoDoc::VKTDeleteEvent(VKT_ChangeType vVKT_ChangeType, int OffsetInFileOfdtOfEvent,
                                    int /*OffsetInFileAfterEvent*/, int DocTrackN) {
    VKT_ROUTINE_INFO();
    if (!VKTCanEdit()) {
        return false;
    }
    vktcheck(DocTrackN >= 0 && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    // Walk to the event after the one deleted.
    bool DeletingEndOfTrack = false;
    VKTWalkAlongTrackInfo w(DocTrackN, nullptr);
    const bool found = VKTWalkAlongTrackBy(&w, [&](VKTWalkAlongTrackInfo* p) {
        // The end of track has no event after it, so the walk would run out without a find. Noting
        // it here lets the method refuse the delete instead of failing the check on found.
        if (p->EventInfoOfEvent.OffsetInFileOfdtOfEvent == OffsetInFileOfdtOfEvent &&
            p->StatusInfoOfEvent.IsEndOfTrack) {
            DeletingEndOfTrack = true;
        }
        // The walk stops one event late on purpose: the event to delete is then the previous one,
        // and the event that takes over its delta is the current one. At event 0 there is no
        // previous event to compare with.
        return p->EventN > 0 &&
               p->EventInfoOfPreviousEvent.OffsetInFileOfdtOfEvent == OffsetInFileOfdtOfEvent;
    });
    if (DeletingEndOfTrack) {
        return VKTRefuseChange(VKT_ReasonEndOfTrackDeleted);
    }
    vktcheck(found);
    const std::int64_t merged =
        static_cast<std::int64_t>(w.EventInfoOfPreviousEvent.dt) + w.EventInfoOfEvent.dt;
    if (merged > VKT_MaxDeltaTime) {
        return VKTRefuseChange(VKT_ReasonDeltaTooLong);
    }
    // The status in force before the deleted event is what the next one will now meet. If 90 3C 40
    // is deleted in front of a bare 3E 40, and another status or none was in force earlier, the 90
    // is written in front of 3E 40.
    return VKTSpliceBeforeEvent(vVKT_ChangeType, OffsetInFileOfdtOfEvent, {},
                                w.StatusInfoOfPreviousEvent.StrictStatusBefore, w, static_cast<int>(merged));
}

namespace {

// Sorts an event by its status byte and, for a meta event, its type. Data bytes are not looked at,
// so a note-on with velocity 0 still counts as a note-on.
VKT_MIDIEVENTTYPE VKTTypeOfEvent(const VKTEventStatusInfo& s) {
    if (s.IsChannel) {
        // The low four bits are the channel and are masked off: 0x93 is a note-on like 0x90. This
        // holds for channel events only, hence the test of IsChannel first.
        switch (s.Status & 0xF0) {
        case 0x80:
            return VKT_MIDIEVENTTYPE_NoteOff;
        case 0x90:
            return VKT_MIDIEVENTTYPE_NoteOn;
        case 0xB0:
            return VKT_MIDIEVENTTYPE_ControlChange;
        case 0xC0:
            return VKT_MIDIEVENTTYPE_ProgramChange;
        default:
            return VKT_MIDIEVENTTYPE_Other;
        }
    }
    if (s.Status == 0xFF) {
        switch (s.MetaType) {
        case kMetaEndOfTrack:
            return VKT_MIDIEVENTTYPE_EndOfTrack;
        case kMetaKeySignature:
            return VKT_MIDIEVENTTYPE_KeySignature;
        case kMetaTrackName:
            return VKT_MIDIEVENTTYPE_TrackName;
        case kMetaSetTempo:
            return VKT_MIDIEVENTTYPE_SetTempo;
        case kMetaTimeSignature:
            return VKT_MIDIEVENTTYPE_TimeSignature;
        default:
            break;
        }
    }
    return VKT_MIDIEVENTTYPE_Other;
}

} // namespace

// Deletes by event number. It works like VKTDeleteEvent, with the merged delta and the status in
// force before the event, but takes the change type from the event itself.
bool VKTVeltrinoDoc::VKTDeleteEventInDocTrack(VKT_ChangeType vVKT_ChangeType, int EventN, int DocTrackN) {
    VKT_ROUTINE_INFO();
    if (!VKTCanEdit()) {
        return false;
    }
    vktcheck(DocTrackN >= 0 && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    const int NEvents = arrange_track_infos[DocTrackN].VKTNMIDIEventsInDocTrack;
    vktcheck(EventN >= 0 && EventN < NEvents);
    // The last event of a track is its end-of-track event, which must stay. Refusing it here also
    // makes sure that EventN + 1, where the walk stops, exists.
    if (EventN == NEvents - 1) {
        return VKTRefuseChange(VKT_ReasonEndOfTrackDeleted);
    }
    const VKTStopAtEventN_Info vVKTStopAtEventN_Info{EventN + 1};
    VKTWalkAlongTrackInfo w(DocTrackN, &vVKTStopAtEventN_Info);
    vktcheck(VKTWalkAlongTrack(&w, &VKTVeltrinoDoc::VKTStopAtEventN));
    const VKT_ChangeType derived =
        VKT_ChangeType_From_VKT_MIDIEVENTTYPE(VKTTypeOfEvent(w.StatusInfoOfPreviousEvent));
    // A caller that does not know the kind of event passes VKTCHANGETYPE_Unknown. A caller that
    // names a kind must name the right one, since the change is recorded under the derived type.
    if (vVKT_ChangeType != derived) {
        vktcheck(vVKT_ChangeType == VKTCHANGETYPE_Unknown);
    }
    const std::int64_t merged =
        static_cast<std::int64_t>(w.EventInfoOfPreviousEvent.dt) + w.EventInfoOfEvent.dt;
    if (merged > VKT_MaxDeltaTime) {
        return VKTRefuseChange(VKT_ReasonDeltaTooLong);
    }
    return VKTSpliceBeforeEvent(derived, w.EventInfoOfPreviousEvent.OffsetInFileOfdtOfEvent, {},
                                w.StatusInfoOfPreviousEvent.StrictStatusBefore, w, static_cast<int>(merged));
}

// ---- delta times ----

bool VKTVeltrinoDoc::VKT_ModifyDtFromStartOfEvent(int DocTrackN, int OffsetInFileOfdtOfEvent,
                                                  int OffsetInFileOfEvent, int OlddtFromStart,
                                                  int NewdtFromStart) {
    VKT_ROUTINE_INFO();
    if (!VKTCanEdit()) {
        return false;
    }
    vktcheck(DocTrackN >= 0 && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    VKTWalkAlongTrackInfo w(DocTrackN, nullptr);
    vktcheck(VKTWalkAlongTrackBy(&w, [OffsetInFileOfdtOfEvent](VKTWalkAlongTrackInfo* p) {
        return p->EventInfoOfEvent.OffsetInFileOfdtOfEvent == OffsetInFileOfdtOfEvent;
    }));
    // The two offsets must belong to the same event, as the bytes between them are the stored
    // delta and are replaced whole.
    vktcheck(w.EventInfoOfEvent.OffsetInFileOfEvent == OffsetInFileOfEvent);
    const std::int64_t shift = static_cast<std::int64_t>(NewdtFromStart) - OlddtFromStart;
    const std::int64_t newdt = w.EventInfoOfEvent.dt + shift;
    // The event may move back as far as the time of the event before it, where its delta is 0, but
    // not past it: events stay in their order.
    if (newdt < 0) {
        return VKTRefuseChange(VKT_ReasonTimeTooEarly);
    }
    if (newdt > VKT_MaxDeltaTime) {
        return VKTRefuseChange(VKT_ReasonDeltaTooLong);
    }
    // The end of track moves with the event, so it is the latest time in the track and the one to
    // test against the limit.
    if (arrange_track_infos[DocTrackN].DtFromStartOfEndOfTrackEvent + shift >= INT_MAX) {
        return VKTRefuseChange(VKT_ReasonTimeTooLate);
    }
    std::vector<unsigned char> bytes;
    VKT_AppendDeltaTime(&bytes, static_cast<int>(newdt));
    return VKTChangeData(VKTCHANGETYPE_dts, DocTrackN, OffsetInFileOfdtOfEvent,
                         OffsetInFileOfEvent - OffsetInFileOfdtOfEvent,
                         {{bytes.data(), static_cast<int>(bytes.size())}});
}

// Replaces one delta, which moves that event and all after it in the track by Newdt - Olddt. It
// does not ask VKTCanEdit and opens no named change, so both are up to the caller, as
// VKTInsertdtsAtStart and VKTAdjustdts do.
bool VKTVeltrinoDoc::VKTAdjustdtForEvent(int DocTrackN, int OffsetInFileOfdtOfEvent, int Olddt, int Newdt) {
    VKT_ROUTINE_INFO();
    vktcheck(DocTrackN >= 0 && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    const VKT_arrange_track_info& info = arrange_track_infos[DocTrackN];
    VKTData vVKTData;
    vVKTData.VKT_InitIn_VKTData(vVKTDataBlock.GetData(),
                                info.OffsetInFileOfTrackChunk + 8 + info.track_length_in_track_header);
    vVKTData.VKT_SetOffset(OffsetInFileOfdtOfEvent);
    unsigned int dtOfEvent = 0;
    VKT_ReadVarLen(&vVKTData, &dtOfEvent);
    // Comparing with the stored delta catches an offset that an earlier edit has made stale,
    // before anything is written over it.
    vktcheck(dtOfEvent == static_cast<unsigned int>(Olddt));
    if (Newdt < 0) {
        return VKTRefuseChange(VKT_ReasonTimeTooEarly);
    }
    if (Newdt > VKT_MaxDeltaTime) {
        return VKTRefuseChange(VKT_ReasonDeltaTooLong);
    }
    if (static_cast<std::int64_t>(info.DtFromStartOfEndOfTrackEvent) + Newdt - Olddt >= INT_MAX) {
        return VKTRefuseChange(VKT_ReasonTimeTooLate);
    }
    std::vector<unsigned char> bytes;
    VKT_AppendDeltaTime(&bytes, Newdt);
    // The caller's scope names the change.
    return VKTChangeData(VKTCHANGETYPE_None, DocTrackN, OffsetInFileOfdtOfEvent,
                         vVKTData.VKT_GetOffset() - OffsetInFileOfdtOfEvent,
                         {{bytes.data(), static_cast<int>(bytes.size())}});
}

// Puts Ndts ticks in front of the music in all tracks. In each track the delta of the first note
// or first timed event grows, so what stands before it at time 0, such as a track name, stays
// there. A track with neither is left alone. The first loop tests every track against the limits
// before the second one writes.
bool VKTVeltrinoDoc::VKTInsertdtsAtStart(int Ndts) {
    VKT_ROUTINE_INFO();
    if (Ndts <= 0) {
        return true;
    }
    if (!VKTCanEdit()) {
        return false;
    }
    // Each track has one delta changed, which can grow by less than four bytes, so this bound
    // covers the whole edit.
    const int NTracks = vVKTMIDIFileHeaderInfo.NDocTracks__int16;
    if (static_cast<std::int64_t>(vVKTDataBlock.GetNBytes()) + 4 * static_cast<std::int64_t>(NTracks) >
        INT_MAX) {
        return VKTRefuseChange(VKT_ReasonFileTooLong);
    }
    // Each track's first note or first timed event, whichever comes first, as an offset in its chunk.
    std::vector<int> InChunk(static_cast<std::size_t>(NTracks), -1);
    for (int t = 0; t < NTracks; ++t) {
        const VKT_arrange_track_info& info = arrange_track_infos[t];
        int offset = 0;
        if (info.HasGotSomeNotes) {
            offset = info.OffsetOfFirstNoteEvent;
        }
        // Picks the earlier of the two by file offset, which within one track is also the order of
        // time. An offset of 0 still means that none has been found.
        if (info.HasNonZerodtFromStart && (offset == 0 || info.OffsetOfFirstTimedEvent < offset)) {
            offset = info.OffsetOfFirstTimedEvent;
        }
        if (offset == 0) {
            continue;
        }
        VKTData vVKTData;
        vVKTData.VKT_InitIn_VKTData(vVKTDataBlock.GetData(), static_cast<int>(vVKTDataBlock.GetNBytes()));
        vVKTData.VKT_SetOffset(offset);
        unsigned int dt = 0;
        VKT_ReadVarLen(&vVKTData, &dt);
        if (static_cast<std::int64_t>(dt) + Ndts > VKT_MaxDeltaTime) {
            return VKTRefuseChange(VKT_ReasonDeltaTooLong);
        }
        if (static_cast<std::int64_t>(info.DtFromStartOfEndOfTrackEvent) + Ndts >= INT_MAX) {
            return VKTRefuseChange(VKT_ReasonTimeTooLate);
        }
        // Kept relative to the chunk, because a delta that grows in one track moves the chunks of
        // all later tracks.
        InChunk[static_cast<std::size_t>(t)] = offset - info.OffsetInFileOfTrackChunk;
    }
    // This outer scope holds the edits of all tracks together as one change. The inner scope in
    // the loop gives the type that VKTAdjustdtForEvent does not name.
    VKT_ChangesInfo vVKT_ChangesInfo(this, VKTCHANGETYPE_None);
    for (int t = 0; t < NTracks; ++t) {
        if (InChunk[static_cast<std::size_t>(t)] < 0) {
            continue;
        }
        VKT_ChangesInfo vVKT_ChangesInfo_Track(this, VKTCHANGETYPE_dts);
        // The chunk's offset is read again here, since the edits of earlier tracks may have moved
        // it after the first loop.
        const int offset =
            arrange_track_infos[t].OffsetInFileOfTrackChunk + InChunk[static_cast<std::size_t>(t)];
        VKTData vVKTData;
        vVKTData.VKT_InitIn_VKTData(vVKTDataBlock.GetData(), static_cast<int>(vVKTDataBlock.GetNBytes()));
        vVKTData.VKT_SetOffset(offset);
        unsigned int dt = 0;
        VKT_ReadVarLen(&vVKTData, &dt);
        if (!VKTAdjustdtForEvent(t, offset, static_cast<int>(dt), static_cast<int>(dt) + Ndts)) {
            return false;
        }
    }
    return true;
}

// Moves everything from OlddtFromStart onwards to NewdtFromStart in all tracks: time is inserted
// when the new position is later and removed when it is earlier. One delta per track changes, that
// of the first event at or after the old position. As in VKTInsertdtsAtStart, all tracks are
// tested before the first is written.
bool VKTVeltrinoDoc::VKTAdjustdts(int OlddtFromStart, int NewdtFromStart) {
    VKT_ROUTINE_INFO();
    if (OlddtFromStart == NewdtFromStart) {
        return true;
    }
    if (!VKTCanEdit()) {
        return false;
    }
    if (NewdtFromStart < 0 || OlddtFromStart < 0) {
        return VKTRefuseChange(VKT_ReasonTimeTooEarly);
    }
    const std::int64_t shift = static_cast<std::int64_t>(NewdtFromStart) - OlddtFromStart;
    const int NTracks = vVKTMIDIFileHeaderInfo.NDocTracks__int16;
    struct Target {
        int InChunk; // offset of the event's delta in its chunk; -1: no event at or after the old position
        int dt;
    };
    std::vector<Target> targets(static_cast<std::size_t>(NTracks), Target{-1, 0});
    for (int t = 0; t < NTracks; ++t) {
        const VKTStopAtdtFromStart_Info vVKTStopAtdtFromStart_Info{OlddtFromStart};
        VKTWalkAlongTrackInfo w(t, &vVKTStopAtdtFromStart_Info);
        // A track that ends before the old position has nothing to move and keeps its target of
        // -1.
        if (!VKTWalkAlongTrack(&w, &VKTVeltrinoDoc::VKTStopAtdtFromStart)) {
            continue;
        }
        const VKTEventInfo& e = w.EventInfoOfEvent;
        // Removing time must not carry the event past the one before it. Going from 960 to 480
        // takes 480 ticks, so an event at 1000 with delta 400 is refused, because its predecessor
        // at 600 would then come after it. The first event of a track cannot fail here: its delta
        // is its time, which is no less than the old position. The warning can therefore name the
        // previous event.
        if (shift < 0 && e.dt < -shift) {
            VKT_Warning("Can't remove time between %i dts from start and %i dts from start\nbecause of event "
                        "%i at %i "
                        "dts from start in track %i",
                        NewdtFromStart, OlddtFromStart, w.EventN - 1, w.EventInfoOfPreviousEvent.dtFromStart,
                        t);
            return false;
        }
        if (e.dt + shift > VKT_MaxDeltaTime) {
            return VKTRefuseChange(VKT_ReasonDeltaTooLong);
        }
        if (arrange_track_infos[t].DtFromStartOfEndOfTrackEvent + shift >= INT_MAX) {
            return VKTRefuseChange(VKT_ReasonTimeTooLate);
        }
        targets[static_cast<std::size_t>(t)] = {
            e.OffsetInFileOfdtOfEvent - arrange_track_infos[t].OffsetInFileOfTrackChunk, e.dt};
    }
    VKT_ChangesInfo vVKT_ChangesInfo(this, VKTCHANGETYPE_None);
    for (int t = 0; t < NTracks; ++t) {
        const Target& target = targets[static_cast<std::size_t>(t)];
        if (target.InChunk < 0) {
            continue;
        }
        VKT_ChangesInfo vVKT_ChangesInfo_Track(this, VKTCHANGETYPE_dts);
        // The delta found in the first loop is still valid, as edits in other tracks move this
        // chunk but do not change its contents.
        if (!VKTAdjustdtForEvent(t, arrange_track_infos[t].OffsetInFileOfTrackChunk + target.InChunk,
                                 target.dt, static_cast<int>(target.dt + shift))) {
            return false;
        }
    }
    return true;
}

// Gives the first NNewdts events of a track new deltas in one go and copies the rest unchanged.
// pEventInfos must describe those same events, in order and from the present image. The caller
// must hold the change scope, as the bytes go in through VKTNewRawDataForDocTrack.
bool VKTVeltrinoDoc::VKTReplacedtsInDocTrack(int DocTrackN, int NNewdts, const int* pNewdts,
                                             const VKTEventInfo* pEventInfos) {
    VKT_ROUTINE_INFO();
    vktcheck(DocTrackN >= 0 && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    const VKT_arrange_track_info* parrange_track_infos = &arrange_track_infos[DocTrackN];
    vktcheck(NNewdts >= 0 && NNewdts <= parrange_track_infos->VKTNMIDIEventsInDocTrack);
    const int ChunkData = parrange_track_infos->OffsetInFileOfTrackChunk + 8;
    const int ChunkEnd = ChunkData + parrange_track_infos->track_length_in_track_header;
    std::int64_t time = 0;
    for (int i = 0; i < NNewdts; ++i) {
        if (pNewdts[i] < 0 || pNewdts[i] > VKT_MaxDeltaTime) {
            return VKTRefuseChange(VKT_ReasonDeltaTooLong);
        }
        time += pNewdts[i];
    }
    if (NNewdts > 0) {
        // After the loop, time is the new time of the last event with a new delta. The old
        // distance from there to the end of track is added: if the new deltas sum to 900, and that
        // event was at 1000 with the end at 1500, the track now ends at 1400.
        time += parrange_track_infos->DtFromStartOfEndOfTrackEvent - pEventInfos[NNewdts - 1].dtFromStart;
    }
    if (time >= INT_MAX) {
        return VKTRefuseChange(VKT_ReasonTimeTooLate);
    }
    // Allows four more bytes for every event, more than a re-encoded delta can add. It is both the
    // space to reserve and a bound for the file's length, tested before any copying.
    const std::int64_t room = parrange_track_infos->track_length_in_track_header +
                              4 * static_cast<std::int64_t>(parrange_track_infos->VKTNMIDIEventsInDocTrack);
    if (room + vVKTDataBlock.GetNBytes() > INT_MAX) {
        return VKTRefuseChange(VKT_ReasonFileTooLong);
    }
    const unsigned char* p = vVKTDataBlock.GetData();
    std::vector<unsigned char> data;
    data.reserve(static_cast<std::size_t>(room));
    for (int i = 0; i < NNewdts; ++i) {
        const VKTEventInfo& e = pEventInfos[i];
        vktcheck(e.OffsetInFileOfEvent >= ChunkData && e.OffsetInFileOfEvent <= e.OffsetInFileAfterEvent &&
                 e.OffsetInFileAfterEvent <= ChunkEnd);
        VKT_AppendDeltaTime(&data, pNewdts[i]);
        // The bodies are copied as stored, with or without a status byte. Their order does not
        // change, so running status still gives each the status it had.
        data.insert(data.end(), p + e.OffsetInFileOfEvent, p + e.OffsetInFileAfterEvent);
    }
    // The events without a new delta follow in one block, deltas included. With NNewdts of 0 that
    // block is the whole contents of the chunk.
    const int RestFrom = NNewdts > 0 ? pEventInfos[NNewdts - 1].OffsetInFileAfterEvent : ChunkData;
    data.insert(data.end(), p + RestFrom, p + ChunkEnd);
    return VKTNewRawDataForDocTrack(DocTrackN, data.data(), static_cast<int>(data.size()));
}

// Replaces a whole track chunk, header included. pData holds the contents without the 8 header
// bytes and is taken as it is, so it must already end with an end-of-track event.
bool VKTVeltrinoDoc::VKTNewRawDataForDocTrack(int DocTrackN, const unsigned char* pData, int NBytes) {
    VKT_ROUTINE_INFO();
    vktcheck(DocTrackN >= 0 && DocTrackN < vVKTMIDIFileHeaderInfo.NDocTracks__int16);
    vktcheck(NBytes >= 0);
    const VKT_arrange_track_info& info = arrange_track_infos[DocTrackN];
    VKTInMidiFile_TrackHeader vVKTInMidiFile_TrackHeader;
    // The header needs the right length from the start: when the size stays the same,
    // VKTChangeData does not patch it. When the size changes, the patch arrives at this same
    // number.
    vVKTInMidiFile_TrackHeader.VKT_SetLength(static_cast<std::uint32_t>(NBytes));
    // The caller's scope names the change.
    return VKTChangeData(VKTCHANGETYPE_None, DocTrackN, info.OffsetInFileOfTrackChunk,
                         8 + info.track_length_in_track_header,
                         {{&vVKTInMidiFile_TrackHeader, 8}, {pData, NBytes}});
}

// Changes the ticks per quarter note in the file header. The events keep their tick counts, so
// their length in quarter notes changes with it.
bool VKTVeltrinoDoc::VKTSetdivision__int16(int division) {
    VKT_ROUTINE_INFO();
    if (!VKTCanEdit()) {
        return false;
    }
    // The upper limit keeps the top bit clear. With that bit set, a MIDI file's division means a
    // time code format and not ticks per quarter note.
    if (division < 1 || division > 32767) {
        return VKTRefuseChange(VKT_ReasonValueDoesNotFit);
    }
    const unsigned char bytes[2] = {static_cast<unsigned char>(division >> 8),
                                    static_cast<unsigned char>(division)};
    // The division stands behind the type (4 bytes), length (4), format (2) and track count (2),
    // hence offset 12. A value of 480 is written as 01 E0. The header belongs to no track, so -1
    // is passed, and two bytes replace two.
    return VKTChangeData(VKTCHANGETYPE_Division, -1, 12, 2, {{bytes, 2}});
}
