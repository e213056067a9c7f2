// What a fast-forward met on its way: the last file and sent channel volumes, the instruments and
// the sysex master volume, which the play thread reports once the fast-forward is done.
// GUI thread only (the fast-forward runs the timer callback there); exists for one fast-forward.
#pragma once

#include <cstdint>

// The sysex master volume reported when the fast-forward met none.
inline constexpr std::int32_t VKT_SYSEXVOLUME_NONE_MET = 0x6000;

class VKT_StoredMessagesWhileSkipping {
public:
    VKT_StoredMessagesWhileSkipping();
    virtual ~VKT_StoredMessagesWhileSkipping() = default;

    // Channels 0-15 (a failed check otherwise); volumes 0-127.
    void VKT_SetSysexVolumeSetting_InFile(int value);
    void VKT_SetChannelVolume_InFile(int ChannelN, int volume);
    void VKT_SetChannelVolume_SentOut(int ChannelN, int volume);
    // The instrument is the message's first data byte, whether or not the change went out.
    void VKT_ProgramChangeToMidiOut(bool MayGoOut, std::uint32_t ShortMessage);

    // 0x6000 until a value was recorded.
    int VKT_GetSysexVolumeSetting_InFile() const { return SysexVolumeSetting_InFile; }
    // -1 when none was recorded.
    int VKT_GetChannelVolume_InFile(int ChannelN) const;
    int VKT_GetChannelVolume_SentOut(int ChannelN) const;
    // 0 until recorded.
    int VKT_GetChannelInstrumentN(int ChannelN) const;

private:
    std::int32_t SysexVolumeSetting_InFile;
    std::int32_t ChannelVolume_InFile[16];
    std::int32_t ChannelVolume_SentOut[16];
    std::int32_t ChannelInstrumentN[16];
};
