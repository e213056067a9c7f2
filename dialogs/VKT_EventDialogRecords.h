// The records that the event dialogs fill, both to add an event and to modify one. Each begins with
// the event's position and the time editor's mode (0 move event, 1 warp time, 2 insert or remove
// time), 0 when the record is made.
#pragma once

#include "foundation/VKTRoutineInfo.h"
#include "midi/MidiFile.h"
#include "platform/core/String.h"

#include <memory>

struct VKTNoteOnOffDialog_Info {
    explicit VKTNoteOnOffDialog_Info(int dtFromStart) : dtFromStartOfEvent(dtFromStart) {}
    VKTNoteOnOffDialog_Info(int dtFromStart, unsigned char pitch, unsigned char statusByte,
                            unsigned char velocity)
        : dtFromStartOfEvent(dtFromStart), Pitch(pitch), StatusByte(statusByte), Velocity(velocity) {}

    int dtFromStartOfEvent;
    int TimeInfoMode = 0;
    unsigned char Pitch = 48;     // key number 0..127
    unsigned char StatusByte = 0; // 0x80 or 0x90 plus the channel
    unsigned char Velocity = 64;  // 0..127
};

struct VKT_ControlChange_Dialog_Info {
    explicit VKT_ControlChange_Dialog_Info(int dtFromStart) : dtFromStartOfEvent(dtFromStart) {}

    int dtFromStartOfEvent;
    int TimeInfoMode = 0;
    int ChannelN0Based = 0; // 0..15
    int ControllerN = 0;    // 0..127
    int Value = 0;          // 0..127
};

struct VKT_ProgramChange_Dialog_Info {
    explicit VKT_ProgramChange_Dialog_Info(int dtFromStart) : dtFromStartOfEvent(dtFromStart) {}
    // The channel from the status byte's low four bits, the instrument from the program number's
    // low eight bits.
    VKT_ProgramChange_Dialog_Info(int dtFromStart, int programN, unsigned char statusByte)
        : dtFromStartOfEvent(dtFromStart), ChannelN0Based(statusByte & 0x0F), InstrumentN(programN & 0xFF) {}

    int dtFromStartOfEvent;
    int TimeInfoMode = 0;
    int ChannelN0Based = 0; // 0..15
    int InstrumentN = 0;    // 0..127, the program number
};

struct VKT_SequenceOrTrackName_Dialog_Info {
    explicit VKT_SequenceOrTrackName_Dialog_Info(int dtFromStart) : dtFromStartOfEvent(dtFromStart) {}
    VKT_SequenceOrTrackName_Dialog_Info(int dtFromStart, const plat::String& name)
        : dtFromStartOfEvent(dtFromStart), SequenceOrTrackName(name) {}

    int dtFromStartOfEvent;
    int TimeInfoMode = 0;
    plat::String SequenceOrTrackName;
};

// Owns its data bytes: made with a copy of the caller's bytes, and the dialog's edited bytes
// replace them through VKTSetData.
struct VKT_SysexEvent_Dialog_Info {
    explicit VKT_SysexEvent_Dialog_Info(int dtFromStart) : dtFromStartOfEvent(dtFromStart) {}
    VKT_SysexEvent_Dialog_Info(int dtFromStart, int NBytes, const VKT_CharForData* pBytes)
        : dtFromStartOfEvent(dtFromStart) {
        VKT_ROUTINE_INFO();
        VKTSetData(NBytes, pBytes);
    }

    // Copies NBytes >= 0 bytes (a negative count keeps none).
    void VKTSetData(int NBytes, const VKT_CharForData* pBytes) {
        VKT_ROUTINE_INFO();
        length = NBytes > 0 ? NBytes : 0;
        buffer.reset(length > 0 ? new VKT_CharForData[static_cast<std::size_t>(length)] : nullptr);
        for (int i = 0; i < length; ++i) {
            buffer[static_cast<std::size_t>(i)] = pBytes[i];
        }
    }

    int dtFromStartOfEvent;
    int TimeInfoMode = 0;
    int length = 0; // number of data bytes
    std::unique_ptr<VKT_CharForData[]> buffer;
};
