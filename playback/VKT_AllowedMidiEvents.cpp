/*
 * Keeps one on/off flag per kind of MIDI message, all on at construction. Copying goes through the
 * assignment operator because atomics cannot be copied as members.
 */
#include "playback/VKT_AllowedMidiEvents.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

VKT_AllowedMidiEvents::VKT_AllowedMidiEvents() {
    VKT_ROUTINE_INFO();
    for (auto& flag : flags_) {
        flag.store(true, std::memory_order_relaxed);
    }
}

VKT_AllowedMidiEvents::VKT_AllowedMidiEvents(const VKT_AllowedMidiEvents& other) {
    VKT_ROUTINE_INFO();
    *this = other;
}

VKT_AllowedMidiEvents& VKT_AllowedMidiEvents::operator=(const VKT_AllowedMidiEvents& other) {
    VKT_ROUTINE_INFO();
    // Flags are copied one at a time, so a concurrent reader may see some new and some old ones.
    for (int i = 0; i < NFlags; ++i) {
        flags_[i].store(other.flags_[i].load(std::memory_order_relaxed), std::memory_order_relaxed);
    }
    return *this;
}

bool VKT_AllowedMidiEvents::IsAllowed(int index) const {
    VKT_ROUTINE_INFO();
    // Status 0x93 has high nibble 9, so its index is 9 - 8 = 1, NoteOn.
    vktcheck(index >= 0 && index < NFlags);
    return flags_[index].load(std::memory_order_relaxed);
}

void VKT_AllowedMidiEvents::SetAllowed(int index, bool allowed) {
    VKT_ROUTINE_INFO();
    vktcheck(index >= 0 && index < NFlags);
    flags_[index].store(allowed, std::memory_order_relaxed);
}
