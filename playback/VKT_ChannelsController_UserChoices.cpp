// The user's instrument choices, locks, reverts and override-all on the 16 channels.
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "playback/VKT_ChannelsController.h"

namespace {
constexpr auto kRelaxed = std::memory_order_relaxed;
// A user choice for this channel number sets the override-all instrument.
constexpr int kOverrideAllChannelN = NCHANNELS;
} // namespace

bool VKT_ChannelsController::VKT_UserChoosesAnInstrumentForAChannel(int ChannelN, int InstrumentN) {
    VKT_ROUTINE_INFO();
    vktcheck(ChannelN >= 0 && ChannelN <= kOverrideAllChannelN);
    vktcheck(InstrumentN >= 0 && InstrumentN < NINSTRUMENTS);
    // Number 16 is one past the last channel, so it must be handled before Channels is indexed.
    if (ChannelN == kOverrideAllChannelN) {
        // The comparison has to come before the store below, which would make the two values
        // equal. The answer is true only for a different instrument while override-all is on.
        const bool changed = AllChannelsOverride.load(kRelaxed) &&
                             AllChannelsOverrideInstrumentN.load(kRelaxed) != InstrumentN;
        AllChannelsOverrideInstrumentN.store(InstrumentN, kRelaxed);
        return changed;
    }
    VKT_InstrumentsForAChannel& channel = Channels[ChannelN];
    channel.UserChosenInstrumentN.store(InstrumentN, kRelaxed);
    // Choosing an instrument also locks the channel, which stops the file's next program change
    // from replacing it.
    channel.Locked.store(true, kRelaxed);
    // Under override-all the choice is only remembered. The lock set above makes
    // VKT_UserChoosesOverrideAllInstrumentsSetting pick it up when the override is turned off.
    if (AllChannelsOverride.load(kRelaxed)) {
        return false;
    }
    const bool changed = channel.CurrentInstrumentN.load(kRelaxed) != InstrumentN;
    channel.CurrentInstrumentN.store(InstrumentN, kRelaxed);
    return changed;
}

void VKT_ChannelsController::VKT_UserChoosesLockSettingForAChannel(int ChannelN, bool IsLocked) {
    VKT_ROUTINE_INFO();
    VKT_LockUnlockOneChannel(ChannelN, IsLocked);
}

void VKT_ChannelsController::VKT_LockUnlockOneChannel(int ChannelN, bool Lock) {
    VKT_ROUTINE_INFO();
    vktcheck(ChannelN >= 0 && ChannelN < NCHANNELS);
    // Only the flag changes; the current instrument stays as it is, whichever way the lock goes.
    Channels[ChannelN].Locked.store(Lock, kRelaxed);
}

bool VKT_ChannelsController::VKT_UserPressesRevertForAChannel(int ChannelN) {
    VKT_ROUTINE_INFO();
    return VKT_RevertOneChannel(ChannelN);
}

bool VKT_ChannelsController::VKT_RevertOneChannel(int ChannelN) {
    VKT_ROUTINE_INFO();
    vktcheck(ChannelN >= 0 && ChannelN < NCHANNELS);
    VKT_InstrumentsForAChannel& channel = Channels[ChannelN];
    const int file = channel.FileInstrumentN.load(kRelaxed);
    // Compared before the current instrument is overwritten. With file 12 and current 5 the answer
    // is true, and a second revert answers false because both are then 12.
    const bool changed = channel.CurrentInstrumentN.load(kRelaxed) != file;
    channel.Locked.store(false, kRelaxed);
    channel.CurrentInstrumentN.store(file, kRelaxed);
    channel.UserChosenInstrumentN.store(0, kRelaxed);
    return changed;
}

bool VKT_ChannelsController::VKT_UserChoosesOverrideAllInstrumentsSetting(bool Override) {
    VKT_ROUTINE_INFO();
    // Setting the flag to the value it already has touches no channel. A real flip answers true
    // without comparing the instruments.
    if (Override == AllChannelsOverride.load(kRelaxed)) {
        return false;
    }
    AllChannelsOverride.store(Override, kRelaxed);
    const int overrideInstrument = AllChannelsOverrideInstrumentN.load(kRelaxed);
    for (VKT_InstrumentsForAChannel& channel : Channels) {
        // Take override instrument 40, user choice 5 and file instrument 12. Turning the override
        // on gives 40; turning it off gives 5 on a locked channel and 12 on an unlocked one.
        int current = overrideInstrument;
        if (!Override) {
            current = channel.Locked.load(kRelaxed) ? channel.UserChosenInstrumentN.load(kRelaxed)
                                                    : channel.FileInstrumentN.load(kRelaxed);
        }
        channel.CurrentInstrumentN.store(current, kRelaxed);
    }
    return true;
}

void VKT_ChannelsController::VKT_UserPressesLockUnlockAll(bool Lock) {
    VKT_ROUTINE_INFO();
    for (int ch = 0; ch < NCHANNELS; ++ch) {
        VKT_LockUnlockOneChannel(ch, Lock);
    }
}

bool VKT_ChannelsController::VKT_UserPressesRevertAll() {
    VKT_ROUTINE_INFO();
    AllChannelsOverride.store(false, kRelaxed);
    bool changed = false;
    for (int ch = 0; ch < NCHANNELS; ++ch) {
        // The call stands left of the || so that it runs for every channel; with the operands
        // swapped, the first change would short-circuit the rest and leave them unreverted.
        changed = VKT_RevertOneChannel(ch) || changed;
    }
    return changed;
}
