// The growable array of plat::String: VKTVArray's interface and growth, with real string objects.
//
// Each new element is constructed empty; growing moves the strings into the new storage; RemoveRange
// moves the later strings down and destroys the vacated ones; RemoveAll and the destructor destroy
// every string. Only elements 0..NElementsUsed-1 exist as objects. One thread at a time.
#pragma once

#include "foundation/VKTVArray.h"
#include "platform/core/String.h"

#include <cstdint>

template <> class VKTVArray<plat::String> {
public:
    VKTVArray();
    virtual ~VKTVArray();
    VKTVArray(const VKTVArray&) = delete;
    VKTVArray& operator=(const VKTVArray&) = delete;

    // Destroys every string and frees the storage; the array is then as new and may be reused.
    void RemoveAll();
    // One more string, empty; returns its address.
    plat::String* AppendNew();
    // N >= 0 more strings, each empty; returns the address of the first of them.
    plat::String* AppendN(int N);
    // String ElementN, 0 <= ElementN <= NElementsUsed (the count gives the position just past the
    // last string, never to be read or written through).
    plat::String* GetAt(int ElementN);
    const plat::String* GetAt(int ElementN) const;
    void CheckElementN(int ElementN) const;
    int GetNUsed() const { return NElementsUsed; }
    // Sorts with a qsort-style comparison of two const plat::String* (as const void*); strings are
    // moved, never copied as bytes. The order of equal strings is unspecified.
    void Sort(int (*compare)(const void*, const void*));
    // Removes strings First..Last inclusive; requires 0 <= First <= Last < NElementsUsed.
    void RemoveRange(int First, int Last);

private:
    void Reset();
    // Makes room for NewNUsed strings (growth as VKTVArray's) and constructs the new ones empty.
    void Grow(int NewNUsed);

    plat::String* pElements;
    std::int32_t NElementsUsed;
    std::int32_t NElementsAllocated;
};
