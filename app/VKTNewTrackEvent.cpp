/*
 * Turns the values of an event editor's record into the bytes of one MIDI event and puts them into
 * a document track. The VKTNewEventBytes overloads check the ranges and return an empty vector for
 * values that cannot be encoded. VKTInsertNewEvent turns that empty vector into a refusal, so the
 * result of one can go straight into the other.
 */
#include "app/VKTNewTrackEvent.h"

#include "document/VKTEditLimits.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTRoutineInfo.h"
#include "midi/MidiConstants.h"

namespace {

constexpr unsigned char kControlChange = 0xB0;
constexpr unsigned char kProgramChange = 0xC0;
constexpr unsigned char kSysex = 0xF0;
constexpr unsigned char kMeta = 0xFF;

// Takes an int so that the test comes before the narrowing cast: 300 is refused here, while a cast
// would have made it 44.
bool IsDataByte(int value) {
    return value >= 0 && value < 128;
}

bool IsChannel(int channel) {
    return channel >= 0 && channel < 16;
}

// The status, a variable-length count and the bytes.
std::vector<unsigned char> VarlenEvent(std::initializer_list<unsigned char> head, const void* pBytes,
                                       long long NBytes) {
    VKT_ROUTINE_INFO_STATIC();
    // A null pointer gives the empty result even for a count of 0. The count is tested as a long
    // long, before the cast to int could cut it.
    if (pBytes == nullptr || NBytes < 0 || NBytes > VKT_MaxDeltaTime) {
        return {};
    }
    std::vector<unsigned char> bytes(head);
    // The count has the same variable-length form as a delta time: 200 bytes are written as 81 48.
    VKT_AppendDeltaTime(&bytes, static_cast<int>(NBytes));
    const auto* p = static_cast<const unsigned char*>(pBytes);
    bytes.insert(bytes.end(), p, p + NBytes);
    return bytes;
}

} // namespace

std::vector<unsigned char> VKTNewEventBytes(const VKTNoteOnOffDialog_Info& vInfo) {
    VKT_ROUTINE_INFO_STATIC();
    // The mask accepts 0x80 to 0x9F, note off and note on of every channel: 0x93 & 0xE0 is 0x80,
    // while 0xB0 gives 0xA0 and is refused.
    if ((vInfo.StatusByte & 0xE0) != 0x80 || !IsDataByte(vInfo.Pitch) || !IsDataByte(vInfo.Velocity)) {
        return {};
    }
    return {vInfo.StatusByte, vInfo.Pitch, vInfo.Velocity};
}

std::vector<unsigned char> VKTNewEventBytes(const VKT_ControlChange_Dialog_Info& vInfo) {
    VKT_ROUTINE_INFO_STATIC();
    if (!IsChannel(vInfo.ChannelN0Based) || !IsDataByte(vInfo.ControllerN) || !IsDataByte(vInfo.Value)) {
        return {};
    }
    return {static_cast<unsigned char>(kControlChange + vInfo.ChannelN0Based),
            static_cast<unsigned char>(vInfo.ControllerN), static_cast<unsigned char>(vInfo.Value)};
}

std::vector<unsigned char> VKTNewEventBytes(const VKT_ProgramChange_Dialog_Info& vInfo) {
    VKT_ROUTINE_INFO_STATIC();
    if (!IsChannel(vInfo.ChannelN0Based) || !IsDataByte(vInfo.InstrumentN)) {
        return {};
    }
    return {static_cast<unsigned char>(kProgramChange + vInfo.ChannelN0Based),
            static_cast<unsigned char>(vInfo.InstrumentN)};
}

std::vector<unsigned char> VKTNewEventBytes(const VKT_SequenceOrTrackName_Dialog_Info& vInfo) {
    VKT_ROUTINE_INFO_STATIC();
    return VarlenEvent({kMeta, kMetaTrackName}, vInfo.SequenceOrTrackName.c_str(),
                       static_cast<long long>(vInfo.SequenceOrTrackName.size()));
}

std::vector<unsigned char> VKTNewEventBytes(const VKT_SysexEvent_Dialog_Info& vInfo) {
    VKT_ROUTINE_INFO_STATIC();
    // Handled apart, so that an empty sysex is valid whether or not the record has a buffer;
    // VarlenEvent refuses a null one.
    if (vInfo.length == 0) {
        return {kSysex, 0x00};
    }
    return VarlenEvent({kSysex}, vInfo.buffer.get(), vInfo.length);
}

bool VKTInsertNewEvent(VKTVeltrinoDoc* pDoc, VKT_ChangeType vVKT_ChangeType, int DocTrackN,
                       int InsertBeforeEventN, int ShowndtFromStart, int dtFromStart,
                       const std::vector<unsigned char>& Bytes) {
    VKT_ROUTINE_INFO_STATIC();
    if (!pDoc->VKTCanEdit()) {
        return false;
    }
    if (Bytes.empty()) {
        return pDoc->VKTRefuseChange(VKT_ReasonValueDoesNotFit);
    }
    const int NBytes = static_cast<int>(Bytes.size());
    if (dtFromStart != ShowndtFromStart) {
        return pDoc->VKTInsertEventIntoData(vVKT_ChangeType, Bytes.data(), NBytes, dtFromStart, DocTrackN);
    }
    // Numbers may have moved since the editor opened, so the event found is trusted only if its
    // time still matches. The info must outlive the walk, which holds its address.
    const VKTStopAtEventN_Info vVKTStopAtEventN_Info{InsertBeforeEventN};
    VKTWalkAlongTrackInfo w(DocTrackN, &vVKTStopAtEventN_Info);
    if (!pDoc->VKTWalkAlongTrack(&w, &VKTVeltrinoDoc::VKTStopAtEventN) ||
        w.EventInfoOfEvent.dtFromStart != dtFromStart) {
        // The track is not the one the editor was opened on: by time, as for any other time.
        return pDoc->VKTInsertEventIntoData(vVKT_ChangeType, Bytes.data(), NBytes, dtFromStart, DocTrackN);
    }
    // The walk's result w marks the insertion point, so among several events at the same time the
    // new one keeps the place chosen.
    return pDoc->VKTInsertEventHere(vVKT_ChangeType, Bytes.data(), NBytes, dtFromStart, w);
}
