/*
 * Keeps, per channel, the instrument the file asked for apart from the one the devices have, so
 * that a program change held back is still remembered. A caller asks whether the file's change may
 * go out, then passes that answer back when recording the change. The user's operations work on
 * the same fields and use the recorded file instrument when a channel is reverted or override-all
 * ends.
 */
#include "playback/VKT_ChannelsController.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

namespace {
// Relaxed order makes each load and store atomic but orders nothing between fields, so no reader
// may infer one field's value from another's.
constexpr auto kRelaxed = std::memory_order_relaxed;
}

// Copies field by field, not as one snapshot: a change made to the source during the loop can end
// up partly in the copy.
void VKT_ChannelsController::VKT_Copy(const VKT_ChannelsController& other) {
    VKT_ROUTINE_INFO();
    for (int ch = 0; ch < NCHANNELS; ++ch) {
        Channels[ch].UserChosenInstrumentN.store(other.Channels[ch].UserChosenInstrumentN.load(kRelaxed),
                                                 kRelaxed);
        Channels[ch].FileInstrumentN.store(other.Channels[ch].FileInstrumentN.load(kRelaxed), kRelaxed);
        Channels[ch].CurrentInstrumentN.store(other.Channels[ch].CurrentInstrumentN.load(kRelaxed), kRelaxed);
        Channels[ch].Locked.store(other.Channels[ch].Locked.load(kRelaxed), kRelaxed);
    }
    AllChannelsOverrideInstrumentN.store(other.AllChannelsOverrideInstrumentN.load(kRelaxed), kRelaxed);
    AllChannelsOverride.store(other.AllChannelsOverride.load(kRelaxed), kRelaxed);
}

void VKT_ChannelsController::VKT_ProgramChangetoMidiOut(bool BeingSentToMidiOutDevices, int ChannelN,
                                                        int InstrumentN) {
    VKT_ROUTINE_INFO();
    vktcheck(ChannelN >= 0 && ChannelN < NCHANNELS);
    vktcheck(InstrumentN >= 0 && InstrumentN < NINSTRUMENTS);
    Channels[ChannelN].FileInstrumentN.store(InstrumentN, kRelaxed);
    // A change held back leaves the current instrument alone. With current 5, a file change to 12
    // that is not sent gives file 12, current 5; a later revert brings in 12.
    if (BeingSentToMidiOutDevices) {
        Channels[ChannelN].CurrentInstrumentN.store(InstrumentN, kRelaxed);
    }
}

void VKT_ChannelsController::VKT_SetFileInstrumentNForChannel(bool BeingSentToMidiOutDevices, int ChannelN,
                                                              int InstrumentN) {
    VKT_ROUTINE_INFO();
    VKT_ProgramChangetoMidiOut(BeingSentToMidiOutDevices, ChannelN, InstrumentN);
}

bool VKT_ChannelsController::VKT_MayFileProgramChangeGoOut(int ChannelN) const {
    VKT_ROUTINE_INFO();
    vktcheck(ChannelN >= 0 && ChannelN < NCHANNELS);
    // Either condition alone holds the file's change back: a locked channel keeps the user's
    // choice, and override-all outranks even unlocked channels.
    return !AllChannelsOverride.load(kRelaxed) && !Channels[ChannelN].Locked.load(kRelaxed);
}

int VKT_ChannelsController::VKT_GetInstrumentNForChannel(int ChannelN) const {
    VKT_ROUTINE_INFO();
    vktcheck(ChannelN >= 0 && ChannelN < NCHANNELS);
    return Channels[ChannelN].CurrentInstrumentN.load(kRelaxed);
}

int VKT_ChannelsController::VKT_GetFileInstrumentNForChannel(int ChannelN) const {
    VKT_ROUTINE_INFO();
    vktcheck(ChannelN >= 0 && ChannelN < NCHANNELS);
    return Channels[ChannelN].FileInstrumentN.load(kRelaxed);
}

bool VKT_ChannelsController::VKT_GetLockStateForChannel(int ChannelN) const {
    VKT_ROUTINE_INFO();
    vktcheck(ChannelN >= 0 && ChannelN < NCHANNELS);
    return Channels[ChannelN].Locked.load(kRelaxed);
}
