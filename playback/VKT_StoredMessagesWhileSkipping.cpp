/*
 * Records the latest values seen during a fast-forward, each new one replacing the one before, so
 * that only the final state remains to be reported. Volumes as written in the file and as sent out
 * are kept apart.
 */
#include "playback/VKT_StoredMessagesWhileSkipping.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

VKT_StoredMessagesWhileSkipping::VKT_StoredMessagesWhileSkipping()
    : SysexVolumeSetting_InFile(VKT_SYSEXVOLUME_NONE_MET) {
    VKT_ROUTINE_INFO();
    for (int ch = 0; ch < 16; ++ch) {
        // -1 lies outside the volume range 0-127, so it can mark a channel that met no volume.
        // Instruments have no such mark: 0 may be the start value or a recorded program 0.
        ChannelVolume_InFile[ch] = -1;
        ChannelVolume_SentOut[ch] = -1;
        ChannelInstrumentN[ch] = 0;
    }
}

void VKT_StoredMessagesWhileSkipping::VKT_SetSysexVolumeSetting_InFile(int value) {
    VKT_ROUTINE_INFO();
    SysexVolumeSetting_InFile = value;
}

void VKT_StoredMessagesWhileSkipping::VKT_SetChannelVolume_InFile(int ChannelN, int volume) {
    VKT_ROUTINE_INFO();
    vktcheck(ChannelN >= 0 && ChannelN < 16);
    ChannelVolume_InFile[ChannelN] = volume;
}

void VKT_StoredMessagesWhileSkipping::VKT_SetChannelVolume_SentOut(int ChannelN, int volume) {
    VKT_ROUTINE_INFO();
    vktcheck(ChannelN >= 0 && ChannelN < 16);
    ChannelVolume_SentOut[ChannelN] = volume;
}

void VKT_StoredMessagesWhileSkipping::VKT_ProgramChangeToMidiOut(bool /*MayGoOut*/,
                                                                 std::uint32_t ShortMessage) {
    VKT_ROUTINE_INFO();
    // The low four bits of the status byte give the channel, and the next byte gives the
    // instrument: 0x05C3 stores 5 for channel 3. The masks keep the index within 0-15 and the
    // value within 0-127, so no check is needed.
    ChannelInstrumentN[ShortMessage & 0x0F] = static_cast<std::int32_t>((ShortMessage >> 8) & 0x7F);
}

int VKT_StoredMessagesWhileSkipping::VKT_GetChannelVolume_InFile(int ChannelN) const {
    VKT_ROUTINE_INFO();
    vktcheck(ChannelN >= 0 && ChannelN < 16);
    return ChannelVolume_InFile[ChannelN];
}

int VKT_StoredMessagesWhileSkipping::VKT_GetChannelVolume_SentOut(int ChannelN) const {
    VKT_ROUTINE_INFO();
    vktcheck(ChannelN >= 0 && ChannelN < 16);
    return ChannelVolume_SentOut[ChannelN];
}

int VKT_StoredMessagesWhileSkipping::VKT_GetChannelInstrumentN(int ChannelN) const {
    VKT_ROUTINE_INFO();
    vktcheck(ChannelN >= 0 && ChannelN < 16);
    return ChannelInstrumentN[ChannelN];
}
