/*
 * Walks one track chunk event by event, adding up the delta times and noting where notes start.
 * The loop sets the hook object's time before it dispatches an event; the hooks read that time for
 * note starts and raise the flag that stops the loop.
 */
#include "document/VKT_TrackEventTimes.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTData.h"
#include "foundation/VKTRoutineInfo.h"
#include "midi/MidiFile.h"
#include "midi/ProcessMIDIFileEvent.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

struct VKTTrackEventTimesHooks : VKTMidiEventHooks<VKTTrackEventTimesHooks> {
    void VKTOnChannelMessage(VKTData* pVKTData, const VKTMidiEvent& e) {
        VKT_ROUTINE_INFO();
        if ((e.Status & 0xF0) != 0x90 || e.Length != 1) {
            VKTSkipEventBytes(pVKTData, e.Length);
            return;
        }
        unsigned char velocity = 0;
        // Read even when no list was given, so that the reader moves past the event.
        pVKTData->VKT_ReadBytes(&velocity, 1);
        // In MIDI a note-on with velocity 0 means note-off.
        if (velocity != 0 && pNoteStarts != nullptr) {
            pNoteStarts->push_back(dtFromStart);
        }
    }
    void VKTOnEndOfTrack(const VKTMidiEvent&) {
        VKT_ROUTINE_INFO();
        EndOfTrack = true;
    }

    std::vector<int>* pNoteStarts = nullptr;
    int dtFromStart = 0;
    bool EndOfTrack = false;
};

} // namespace

void VKT_ReadTrackEventTimes(const unsigned char* pData, int NBytes, int OffsetInFileOfTrackChunk,
                             std::vector<int>* pEventTimes, std::vector<int>* pNoteStarts) {
    VKTData vVKTData;
    vVKTData.VKT_InitIn_VKTData(pData, NBytes);
    vVKTData.VKT_SetOffset(OffsetInFileOfTrackChunk);
    int track_end = 0;
    int track_length_in_track_header = 0;
    vktcheck(::VKT_read_track_header(&vVKTData, &track_end, &track_length_in_track_header));
    const int end = std::min(track_end, NBytes);
    VKTTrackEventTimesHooks hooks;
    hooks.pNoteStarts = pNoteStarts;
    std::int64_t dtFromStart = 0;
    // Declared outside the loop because a MIDI event may leave out its status byte and reuse the
    // previous one.
    unsigned char RunningStatus = 0;
    while (!hooks.EndOfTrack && vVKTData.VKT_GetOffset() < end) {
        unsigned int delta = 0;
        VKT_ReadVarLen(&vVKTData, &delta);
        // Summed in 64 bits and capped before the cast: 2147483000 plus 1000 stays at 2147483647.
        dtFromStart = std::min<std::int64_t>(dtFromStart + delta, INT_MAX);
        hooks.dtFromStart = static_cast<int>(dtFromStart);
        ProcessMIDIFileEvent(&vVKTData, RunningStatus, hooks);
        if (pEventTimes != nullptr) {
            pEventTimes->push_back(hooks.dtFromStart);
        }
    }
}
