// The instrument state of the 16 channels: the user's choice, the file's last program change, the
// instrument the devices have, the per-channel lock and the override-all instrument.
// Instruments and channels are numbered from 0.
//
// Threads: the play thread's copy is read by the timer callback (VKT_MayFileProgramChangeGoOut)
// while the play thread (relayed program changes) and the GUI thread (instrument handlers) update
// it; each field is one atomic word, read once per use. The document's and the dialog's copies
// are GUI-thread values.
#pragma once

#include <atomic>
#include <cstdint>

inline constexpr int NINSTRUMENTS = 128;
inline constexpr int NCHANNELS = 16;

struct VKT_InstrumentsForAChannel {
    std::atomic<std::int32_t> UserChosenInstrumentN{0};
    std::atomic<std::int32_t> FileInstrumentN{0};
    std::atomic<std::int32_t> CurrentInstrumentN{0};
    std::atomic<bool> Locked{false};
};

class VKT_ChannelsController {
public:
    VKT_ChannelsController() = default;
    virtual ~VKT_ChannelsController() = default;
    VKT_ChannelsController(const VKT_ChannelsController&) = delete;
    VKT_ChannelsController& operator=(const VKT_ChannelsController&) = delete;

    // Copies the whole state of `other` (GUI thread).
    void VKT_Copy(const VKT_ChannelsController& other);

    // The file's program change on ChannelN 0-15: file instrument = InstrumentN 0-127, and the
    // current one too when it is being sent to the devices. Wait-free.
    void VKT_ProgramChangetoMidiOut(bool BeingSentToMidiOutDevices, int ChannelN, int InstrumentN);
    void VKT_SetFileInstrumentNForChannel(bool BeingSentToMidiOutDevices, int ChannelN, int InstrumentN);
    // Override-all is off and the channel is not locked. Wait-free; any thread.
    bool VKT_MayFileProgramChangeGoOut(int ChannelN) const;

    // The user's operations (GUI thread). ChannelN 0-15, or 16 where said for the override-all
    // instrument; InstrumentN 0-127; anything else is a failed check. A result "changed" says
    // whether some channel's current instrument changed, so a program change must go out.
    // Channel 0-15: the choice is stored and locked; unless override-all is on, the channel's
    // current instrument becomes it. Channel 16: the override-all instrument (changed only while
    // override-all is on); no channel's current instrument changes.
    bool VKT_UserChoosesAnInstrumentForAChannel(int ChannelN, int InstrumentN);
    void VKT_UserChoosesLockSettingForAChannel(int ChannelN, bool IsLocked);
    void VKT_LockUnlockOneChannel(int ChannelN, bool Lock);
    // Unlocks the channel, clears the user's choice and plays the file's instrument again.
    bool VKT_UserPressesRevertForAChannel(int ChannelN);
    bool VKT_RevertOneChannel(int ChannelN);
    // A change of the flag sets every channel's current instrument: the override-all instrument
    // (on) or, per channel, the user's choice when locked, else the file's (off).
    bool VKT_UserChoosesOverrideAllInstrumentsSetting(bool Override);
    void VKT_UserPressesLockUnlockAll(bool Lock);
    // Override-all off, then every channel reverted.
    bool VKT_UserPressesRevertAll();

    int VKT_GetInstrumentNForChannel(int ChannelN) const;
    // The program the file last gave the channel (0 before any).
    int VKT_GetFileInstrumentNForChannel(int ChannelN) const;
    bool VKT_GetLockStateForChannel(int ChannelN) const;
    bool VKT_GetAllChannelsOverride() const { return AllChannelsOverride.load(std::memory_order_relaxed); }
    int VKT_GetAllChannelsOverrideInstrumentN() const {
        return AllChannelsOverrideInstrumentN.load(std::memory_order_relaxed);
    }

    VKT_InstrumentsForAChannel Channels[NCHANNELS];
    std::atomic<std::int32_t> AllChannelsOverrideInstrumentN{0};
    std::atomic<bool> AllChannelsOverride{false};
};
