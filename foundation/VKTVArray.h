// The growable array behind the program's lists.
//
// Elements are plain records: the array never runs a constructor, copy or destructor of an element; it
// copies them byte for byte, and new storage is zero-filled. Invariant after every operation:
// 0 <= NElementsUsed <= NElementsAllocated. Addresses returned by AppendNew, AppendN and GetAt become
// invalid when an append grows the array. One thread at a time; an array object is not copyable.
//
// The array of plat::String is a specialisation with the same interface that constructs, moves and
// destroys its strings properly (foundation/VKTVArrayOfStrings.h, included at the end of this header).
#pragma once

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

// The allocation for NewNUsed elements once they no longer fit: NewNUsed * 11 / 10 + 10 (1 -> 11,
// 12 -> 23, 100 -> 120); a count whose allocation would pass INT_MAX fails the check.
inline int VKTVArrayGrownAllocation(int NewNUsed) {
    const std::int64_t wanted = static_cast<std::int64_t>(NewNUsed) * 11 / 10 + 10;
    vktcheck(wanted <= INT_MAX);
    return static_cast<int>(wanted);
}

template <class T> class VKTVArray {
    static_assert(std::is_trivially_copyable_v<T>,
                  "VKTVArray copies its elements byte for byte: use plain records only");
    static_assert(alignof(T) <= alignof(std::max_align_t), "VKTVArray storage is malloc-aligned");

public:
    VKTVArray() { Reset(); }
    virtual ~VKTVArray() { RemoveAll(); }
    VKTVArray(const VKTVArray&) = delete;
    VKTVArray& operator=(const VKTVArray&) = delete;

    // Frees the storage (elements are not destroyed); the array is then as new and may be reused.
    void RemoveAll() {
        VKT_ROUTINE_INFO();
        if (pElements != nullptr) {
            std::free(pElements);
            Reset();
        }
    }

    // One more element; returns its address (zero bytes, or what a removed element left there).
    T* AppendNew() {
        VKT_ROUTINE_INFO();
        return AppendN(1);
    }

    // N >= 0 more elements; returns the address of the first of them (just past the old last one).
    T* AppendN(int N) {
        VKT_ROUTINE_INFO();
        vktcheck(N >= 0 && N <= INT_MAX - NElementsUsed);
        const int first = NElementsUsed;
        Grow(NElementsUsed + N);
        NElementsUsed += N;
        return pElements + first;
    }

    // Element ElementN, 0 <= ElementN <= NElementsUsed. The count itself is accepted and gives the
    // position just past the last element (null for an array that never allocated): a start address
    // for a count of zero, never to be read or written through.
    T* GetAt(int ElementN) {
        VKT_ROUTINE_INFO();
        CheckElementN(ElementN);
        return pElements + ElementN;
    }
    const T* GetAt(int ElementN) const {
        VKT_ROUTINE_INFO();
        CheckElementN(ElementN);
        return pElements + ElementN;
    }

    void CheckElementN(int ElementN) const {
        VKT_ROUTINE_INFO();
        vktcheck(ElementN >= 0 && ElementN <= NElementsUsed);
    }

    int GetNUsed() const { return NElementsUsed; }

    // Sorts the used elements with qsort; the order of equal elements is unspecified.
    void Sort(int (*compare)(const void*, const void*)) {
        VKT_ROUTINE_INFO();
        if (NElementsUsed > 1) {
            std::qsort(pElements, static_cast<std::size_t>(NElementsUsed), sizeof(T), compare);
        }
    }

    // Removes elements First..Last inclusive; requires 0 <= First <= Last < NElementsUsed. The later
    // elements move down; the vacated slots keep their old bytes.
    void RemoveRange(int First, int Last) {
        VKT_ROUTINE_INFO();
        vktcheck(First >= 0 && First <= Last && Last < NElementsUsed);
        const int nAfter = NElementsUsed - Last - 1;
        if (nAfter > 0) {
            std::memmove(pElements + First, pElements + Last + 1,
                         static_cast<std::size_t>(nAfter) * sizeof(T));
        }
        NElementsUsed = First + nAfter;
    }

private:
    void Reset() {
        VKT_ROUTINE_INFO();
        pElements = nullptr;
        NElementsUsed = 0;
        NElementsAllocated = 0;
    }

    // Makes room for NewNUsed elements: when they do not fit, reallocates to
    // VKTVArrayGrownAllocation(NewNUsed) elements, zero-filled, with the whole old allocation copied to
    // its start. On std::bad_alloc the array is unchanged.
    void Grow(int NewNUsed) {
        VKT_ROUTINE_INFO();
        if (NewNUsed <= NElementsAllocated) {
            return;
        }
        const int newAllocated = VKTVArrayGrownAllocation(NewNUsed);
        T* fresh = static_cast<T*>(std::calloc(static_cast<std::size_t>(newAllocated), sizeof(T)));
        if (fresh == nullptr) {
            throw std::bad_alloc();
        }
        if (pElements != nullptr) {
            std::memcpy(static_cast<void*>(fresh), pElements,
                        static_cast<std::size_t>(NElementsAllocated) * sizeof(T));
            std::free(pElements);
        }
        pElements = fresh;
        NElementsAllocated = newAllocated;
    }

    T* pElements;
    std::int32_t NElementsUsed;
    std::int32_t NElementsAllocated;
};

#include "foundation/VKTVArrayOfStrings.h"
