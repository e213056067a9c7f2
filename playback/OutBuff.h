// The output ring between the play thread and the 5 ms timer callback, and its entry.
//
// Threads: one producer and one consumer at a time, no lock. The producer is the GUI thread
// before the timer starts (first fill, fast-forward top-ups) and the play thread afterwards; the
// consumer is whoever runs the timer callback (the GUI thread in skip mode, then the timer
// thread). The producer writes an entry before it publishes put; the consumer copies an entry
// out before it publishes get. Allocation, freeing and Zap happen only while neither side runs.
#pragma once

#include <atomic>
#include <cstdint>

// One output event (20 bytes).
struct VKTMidiOutEvent {
    // MIDI tick (dt from the start of the file) at which the event is due.
    std::int32_t dtFromStart = 0;
    // Bits 24-31: the kind (VKTMidiOutEventKind). Kind 0: bits 0-7 status, 8-15 first data
    // byte, 16-23 second data byte (the short-message layout). Kind 1: microseconds per quarter
    // note in bits 0-23. Kinds 2 and 3: 0.
    std::uint32_t Value = 0;
    // Index of the track reader that produced the event (the document's track).
    std::int32_t DocTrackN = 0;
    // Kind 3: offset in the play thread's file copy of the first byte after F0.
    std::uint32_t SysexOffset = 0;
    // Kind 3: the length read from the file (the bytes after F0, the closing F7 included).
    std::uint32_t SysexLength = 0;
};
static_assert(sizeof(VKTMidiOutEvent) == 20);

enum VKTMidiOutEventKind : std::uint32_t {
    VKTMIDIOUTEVENT_SHORTMESSAGE = 0,
    VKTMIDIOUTEVENT_TEMPO = 1,
    VKTMIDIOUTEVENT_ENDOFPIECE = 2,
    VKTMIDIOUTEVENT_SYSEX = 3,
};

inline constexpr std::uint32_t VKTMidiOutEventKindOf(std::uint32_t Value) {
    return Value >> 24;
}

// The entry that ends a piece: {0, 0x02000000, 0, 0, 0}.
inline constexpr VKTMidiOutEvent VKTEndOfPieceMidiOutEvent() {
    return VKTMidiOutEvent{0, VKTMIDIOUTEVENT_ENDOFPIECE << 24, 0, 0, 0};
}

// Entries of a play's ring: 499 usable slots are 2.5 s of dense music at 200 events a second,
// far more than one 5 ms tick can use, while the whole ring stays within a few pages.
inline constexpr int VKT_CIRCULARBUFFER_NENTRIES = 500;
// A top-up is asked for once this many slots are free: the play thread then wakes at most 200
// times a second, and refills in bulk.
inline constexpr int VKT_CIRCULARBUFFER_TOPUP_NFREE = 50;

class VKTCircularBufferInfo {
public:
    VKTCircularBufferInfo() = default;
    // Frees the entries and clears every field.
    virtual ~VKTCircularBufferInfo();
    VKTCircularBufferInfo(const VKTCircularBufferInfo&) = delete;
    VKTCircularBufferInfo& operator=(const VKTCircularBufferInfo&) = delete;

    // GUI thread, nothing allocated: n entries (n >= 1), counters 0. False, and nothing changes,
    // when n < 1 or the memory cannot be had.
    bool VKTAllocCircularBuffer(int n);
    // VKT_CIRCULARBUFFER_NENTRIES entries: their number, or 0 on failure.
    int VKTAllocCircularBuffer();
    // GUI thread: frees the entries (begin becomes null). Nothing happens when none are held.
    void VKTFreeCircularBuffer();

    // The producer. Wait-free. Copies the entry into the put slot and advances put and puts, only
    // when the ring has entries and a free slot; otherwise the entry is dropped without report.
    void VKTPutEntry(const VKTMidiOutEvent& entry);
    // The consumer. Wait-free. False when the ring has no entries or is empty; else copies the
    // entry out and advances get and gets.
    bool VKTGetEntry(VKTMidiOutEvent* pEntry);

    // Any thread, wait-free; exact on the producer's and the consumer's own thread for the slots
    // that side may use, a snapshot elsewhere. A ring without entries: 0 used, 0 free.
    int VKTGetNUsedEntries() const;
    int VKTGetNFreeEntries() const;
    bool VKTIsEmpty() const;
    bool VKTIsFull() const;
    // VKT_CIRCULARBUFFER_TOPUP_NFREE or more free slots.
    bool VKTWantsTopUp() const;

    // Any thread, wait-free: the fields the progress record shows.
    int VKTGetCapacity() const { return capacity; }
    int VKTGetGetIndex() const;
    int VKTGetPutIndex() const;
    std::uint32_t VKTGetNPuts() const { return puts.load(std::memory_order_relaxed); }
    std::uint32_t VKTGetNGets() const { return gets.load(std::memory_order_relaxed); }

private:
    // Clears all seven fields (the entries are not freed).
    void Zap();
    int Used(const VKTMidiOutEvent* g, const VKTMidiOutEvent* p) const;

    VKTMidiOutEvent* begin = nullptr;
    VKTMidiOutEvent* end = nullptr;
    int capacity = 0;
    std::atomic<VKTMidiOutEvent*> get{nullptr};
    std::atomic<VKTMidiOutEvent*> put{nullptr};
    std::atomic<std::uint32_t> puts{0};
    std::atomic<std::uint32_t> gets{0};
};

#include "platform/core/String.h"

// "VKTMidiOutEvent (dtFromStart 0x%08X, Value 0x%08X)". Any thread (allocates).
plat::String VKTFormatMidiOutEvent(const VKTMidiOutEvent& entry);
