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

    int VKT_GetInstrumentNForChannel(int ChannelN) const;
    bool VKT_GetLockStateForChannel(int ChannelN) const;
    bool VKT_GetAllChannelsOverride() const { return AllChannelsOverride.load(std::memory_order_relaxed); }
    int VKT_GetAllChannelsOverrideInstrumentN() const {
        return AllChannelsOverrideInstrumentN.load(std::memory_order_relaxed);
    }

    VKT_InstrumentsForAChannel Channels[NCHANNELS];
    std::atomic<std::int32_t> AllChannelsOverrideInstrumentN{0};
    std::atomic<bool> AllChannelsOverride{false};
};
