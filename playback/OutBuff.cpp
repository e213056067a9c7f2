/*
 * Passes MIDI output events from one producer to one consumer through a fixed ring, without a
 * lock. The producer writes a slot and then advances put; the consumer copies a slot and then
 * advances get, so each pointer has a single writer while the ring is in use. Equal pointers mean
 * empty, which is why one slot stays unused. Allocating and freeing reset both pointers, so
 * neither side may be using the ring at that time.
 */
#include "playback/OutBuff.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

#include <new>

VKTCircularBufferInfo::~VKTCircularBufferInfo() {
    VKT_ROUTINE_INFO();
    delete[] begin;
    Zap();
}

// Forgets the entries without freeing them, so the owner deletes them first. A null begin is what
// the other methods take to mean that there is no buffer.
void VKTCircularBufferInfo::Zap() {
    VKT_ROUTINE_INFO();
    begin = nullptr;
    end = nullptr;
    capacity = 0;
    get.store(nullptr, std::memory_order_relaxed);
    put.store(nullptr, std::memory_order_relaxed);
    puts.store(0, std::memory_order_relaxed);
    gets.store(0, std::memory_order_relaxed);
}

// A ring of n entries holds n - 1 events, so n = 1 gives one that is empty and full at once. On
// failure the object stays without a buffer.
bool VKTCircularBufferInfo::VKTAllocCircularBuffer(int n) {
    VKT_ROUTINE_INFO();
    vktcheck(begin == nullptr);
    if (n < 1) {
        return false;
    }
    VKTMidiOutEvent* entries = new (std::nothrow) VKTMidiOutEvent[static_cast<std::size_t>(n)];
    if (entries == nullptr) {
        return false;
    }
    begin = entries;
    end = entries + n;
    capacity = n;
    get.store(begin, std::memory_order_relaxed);
    put.store(begin, std::memory_order_relaxed);
    puts.store(0, std::memory_order_relaxed);
    gets.store(0, std::memory_order_relaxed);
    return true;
}

int VKTCircularBufferInfo::VKTAllocCircularBuffer() {
    VKT_ROUTINE_INFO();
    return VKTAllocCircularBuffer(VKT_CIRCULARBUFFER_NENTRIES) ? VKT_CIRCULARBUFFER_NENTRIES : 0;
}

void VKTCircularBufferInfo::VKTFreeCircularBuffer() {
    VKT_ROUTINE_INFO();
    delete[] begin;
    Zap();
}

// When put has wrapped behind get, the gap is taken from the capacity: with 8 slots, get at 6 and
// put at 2, 8 - 4 = 4 are used.
int VKTCircularBufferInfo::Used(const VKTMidiOutEvent* g, const VKTMidiOutEvent* p) const {
    VKT_ROUTINE_INFO();
    if (begin == nullptr) {
        return 0;
    }
    return p >= g ? static_cast<int>(p - g) : capacity - static_cast<int>(g - p);
}

// The two loads are separate, so the other side may move its pointer in between; the result is a
// snapshot.
int VKTCircularBufferInfo::VKTGetNUsedEntries() const {
    VKT_ROUTINE_INFO();
    return Used(get.load(std::memory_order_acquire), put.load(std::memory_order_acquire));
}

int VKTCircularBufferInfo::VKTGetNFreeEntries() const {
    VKT_ROUTINE_INFO();
    // Without this the formula would give -1. With no buffer the ring therefore reports itself
    // both empty and full.
    if (begin == nullptr) {
        return 0;
    }
    return capacity - 1 - VKTGetNUsedEntries();
}

bool VKTCircularBufferInfo::VKTIsEmpty() const {
    VKT_ROUTINE_INFO();
    return VKTGetNUsedEntries() == 0;
}

bool VKTCircularBufferInfo::VKTIsFull() const {
    VKT_ROUTINE_INFO();
    return VKTGetNFreeEntries() == 0;
}

bool VKTCircularBufferInfo::VKTWantsTopUp() const {
    VKT_ROUTINE_INFO();
    return VKTGetNFreeEntries() >= VKT_CIRCULARBUFFER_TOPUP_NFREE;
}

int VKTCircularBufferInfo::VKTGetGetIndex() const {
    VKT_ROUTINE_INFO();
    return begin == nullptr ? 0 : static_cast<int>(get.load(std::memory_order_relaxed) - begin);
}

int VKTCircularBufferInfo::VKTGetPutIndex() const {
    VKT_ROUTINE_INFO();
    return begin == nullptr ? 0 : static_cast<int>(put.load(std::memory_order_relaxed) - begin);
}

// An entry that finds the ring full, or no buffer, is dropped without notice to the caller and is
// not counted in puts.
void VKTCircularBufferInfo::VKTPutEntry(const VKTMidiOutEvent& entry) {
    VKT_ROUTINE_INFO();
    if (begin == nullptr) {
        return;
    }
    VKTMidiOutEvent* p = put.load(std::memory_order_relaxed); // only this side writes put
    // Acquire: the consumer has finished copying out every slot before get.
    const VKTMidiOutEvent* g = get.load(std::memory_order_acquire);
    if (capacity - 1 - Used(g, p) <= 0) {
        return;
    }
    *p = entry;
    VKTMidiOutEvent* next = p + 1 == end ? begin : p + 1;
    puts.store(puts.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    put.store(next, std::memory_order_release); // publishes the entry
}

// Returns false when there is nothing to take, leaving *pEntry untouched.
bool VKTCircularBufferInfo::VKTGetEntry(VKTMidiOutEvent* pEntry) {
    VKT_ROUTINE_INFO();
    if (begin == nullptr) {
        return false;
    }
    VKTMidiOutEvent* g = get.load(std::memory_order_relaxed); // only this side writes get
    // Acquire pairs with the release in VKTPutEntry, so a slot seen as filled has its whole entry
    // written.
    const VKTMidiOutEvent* p = put.load(std::memory_order_acquire);
    if (g == p) {
        return false;
    }
    *pEntry = *g;
    VKTMidiOutEvent* next = g + 1 == end ? begin : g + 1;
    // A plain load and store will do instead of an atomic increment, because the consumer is the
    // one that advances this counter.
    gets.store(gets.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    get.store(next, std::memory_order_release); // hands the slot back to the producer
    return true;
}

plat::String VKTFormatMidiOutEvent(const VKTMidiOutEvent& entry) {
    return plat::StringPrintf("VKTMidiOutEvent (dtFromStart 0x%08X, Value 0x%08X)",
                              static_cast<unsigned>(entry.dtFromStart), static_cast<unsigned>(entry.Value));
}
