/*
 * Keeps strings in raw storage where only the used slots hold constructed objects. Appending goes
 * through Grow, which enlarges the storage, constructs the new strings and raises the count;
 * removal destroys strings and lowers it. Growing moves the strings elsewhere, so addresses handed
 * out earlier are then invalid.
 */
#include "foundation/VKTVArrayOfStrings.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <new>
#include <utility>

VKTVArray<plat::String>::VKTVArray() {
    VKT_ROUTINE_INFO();
    // The three fields have no initialisers in the class, so they must be set before any other
    // method reads them.
    Reset();
}

VKTVArray<plat::String>::~VKTVArray() {
    VKT_ROUTINE_INFO();
    RemoveAll();
}

// Frees nothing: the storage must already have been released, or never allocated.
void VKTVArray<plat::String>::Reset() {
    VKT_ROUTINE_INFO();
    pElements = nullptr;
    NElementsUsed = 0;
    NElementsAllocated = 0;
}

void VKTVArray<plat::String>::RemoveAll() {
    VKT_ROUTINE_INFO();
    if (pElements == nullptr) {
        return;
    }
    // Slots from NElementsUsed on are raw memory and must not be destroyed.
    std::destroy_n(pElements, NElementsUsed);
    ::operator delete(static_cast<void*>(pElements));
    Reset();
}

plat::String* VKTVArray<plat::String>::AppendNew() {
    VKT_ROUTINE_INFO();
    return AppendN(1);
}

plat::String* VKTVArray<plat::String>::AppendN(int N) {
    VKT_ROUTINE_INFO();
    vktcheck(N >= 0 && N <= INT_MAX - NElementsUsed);
    const int first = NElementsUsed;
    // Grow also updates NElementsUsed, so the old count is saved first and nothing is added
    // afterwards.
    Grow(NElementsUsed + N);
    return pElements + first;
}

plat::String* VKTVArray<plat::String>::GetAt(int ElementN) {
    VKT_ROUTINE_INFO();
    CheckElementN(ElementN);
    return pElements + ElementN;
}

const plat::String* VKTVArray<plat::String>::GetAt(int ElementN) const {
    VKT_ROUTINE_INFO();
    CheckElementN(ElementN);
    return pElements + ElementN;
}

void VKTVArray<plat::String>::CheckElementN(int ElementN) const {
    VKT_ROUTINE_INFO();
    vktcheck(ElementN >= 0 && ElementN <= NElementsUsed);
}

void VKTVArray<plat::String>::Sort(int (*compare)(const void*, const void*)) {
    VKT_ROUTINE_INFO();
    if (NElementsUsed > 1) {
        // std::sort moves whole objects, where qsort would copy bytes and could break a string
        // that points into itself.
        std::sort(pElements, pElements + NElementsUsed,
                  [compare](const plat::String& a, const plat::String& b) { return compare(&a, &b) < 0; });
    }
}

void VKTVArray<plat::String>::RemoveRange(int First, int Last) {
    VKT_ROUTINE_INFO();
    vktcheck(First >= 0 && First <= Last && Last < NElementsUsed);
    // With five strings, First 1 and Last 2, strings 3 and 4 move to 1 and 2; newEnd is slot 3,
    // and slots 3 and 4 are destroyed.
    plat::String* const newEnd =
        std::move(pElements + Last + 1, pElements + NElementsUsed, pElements + First);
    std::destroy(newEnd, pElements + NElementsUsed);
    NElementsUsed = static_cast<std::int32_t>(newEnd - pElements);
}

void VKTVArray<plat::String>::Grow(int NewNUsed) {
    VKT_ROUTINE_INFO();
    if (NewNUsed > NElementsAllocated) {
        const int newAllocated = VKTVArrayGrownAllocation(NewNUsed);
        // If this allocation throws, no field has changed yet and the array keeps its strings.
        auto* fresh = static_cast<plat::String*>(
            ::operator new(static_cast<std::size_t>(newAllocated) * sizeof(plat::String)));
        // Moving a std::string does not throw.
        std::uninitialized_move_n(pElements, NElementsUsed, fresh);
        if (pElements != nullptr) {
            // Strings that were moved from are still objects and need destroying before their
            // memory is freed.
            std::destroy_n(pElements, NElementsUsed);
            ::operator delete(static_cast<void*>(pElements));
        }
        pElements = fresh;
        NElementsAllocated = newAllocated;
    }
    std::uninitialized_value_construct(pElements + NElementsUsed, pElements + NewNUsed);
    NElementsUsed = NewNUsed;
}
