// The event filter: which kinds of message the timer callback sends. Indexed by the status byte's
// high nibble minus 8 for channel messages; the eighth flag is sysex and system messages.
//
// Threads: the GUI thread changes the flags (the filter dialog's copy over the application's
// record) while the timer thread reads them on every tick; each flag is one atomic byte, so a
// change takes effect flag by flag at the next message.
#pragma once

#include <atomic>

class VKT_AllowedMidiEvents {
public:
    enum : int {
        NoteOff = 0,
        NoteOn = 1,
        KeyAftertouch = 2,
        ControlChange = 3,
        ProgramChange = 4,
        ChannelAftertouch = 5,
        PitchBend = 6,
        SysexAndSystem = 7,
        NFlags = 8
    };

    // All allowed.
    VKT_AllowedMidiEvents();
    virtual ~VKT_AllowedMidiEvents() = default;
    VKT_AllowedMidiEvents(const VKT_AllowedMidiEvents& other);
    VKT_AllowedMidiEvents& operator=(const VKT_AllowedMidiEvents& other);

    // Any thread, wait-free. Index 0 to 7 (a failed check otherwise).
    bool IsAllowed(int index) const;
    // GUI thread.
    void SetAllowed(int index, bool allowed);

private:
    std::atomic<bool> flags_[NFlags];
};
