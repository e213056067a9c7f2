// One object published by one writer and copied by readers without a lock (a sequence lock).
//
// The writer (VKTUpdate) stores the started word, then the object, then the completed word. A
// reader (VKTGetConsistentCopy) reads the completed word and compares the started word, copies the
// object, then compares the started word again; a copy that may have overlapped an update fails and
// the reader drops it (a newer update follows). Before the first update every copy fails.
//
// The object is held as 32-bit words, each an atomic stored with release and loaded with acquire
// ordering between the sequence-word accesses (plain moves on x86; no fences, which ThreadSanitizer
// cannot follow), so a copy racing an update is never a data race: it is only refused. A word loaded
// from a newer update makes that update's started word visible to the reader's second comparison.
// Threads: VKTUpdate from one writer thread at a time; VKTGetConsistentCopy from any thread. Both are
// wait-free and allocate nothing.
#pragma once

#include "foundation/VKTRoutineInfo.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

template <class T> class VKT_UpdatableObjectContainer {
    static_assert(std::is_trivially_copyable_v<T>, "the object is copied as words: use a plain record");

public:
    VKT_UpdatableObjectContainer() : Completed(0), Started(1) {
        for (auto& w : Words) {
            w.store(0, std::memory_order_relaxed);
        }
    }
    VKT_UpdatableObjectContainer(const VKT_UpdatableObjectContainer&) = delete;
    VKT_UpdatableObjectContainer& operator=(const VKT_UpdatableObjectContainer&) = delete;

    // Writer thread only.
    void VKTUpdate(const T& object) {
        VKT_ROUTINE_INFO();
        VKTBeginUpdate();
        std::uint32_t local[kNWords] = {};
        std::memcpy(local, &object, sizeof(T));
        for (std::size_t i = 0; i < kNWords; ++i) {
            Words[i].store(local[i], std::memory_order_release);
        }
        VKTEndUpdate();
    }

    // Any thread. True and *out filled with the object of one completed update; false (and *out
    // unchanged) when there was none yet or an update overlapped the copy.
    bool VKTGetConsistentCopy(T* out) const {
        VKT_ROUTINE_INFO();
        std::uint32_t remembered = 0;
        if (!VKTBeginConsistentRead(&remembered)) {
            return false;
        }
        std::uint32_t local[kNWords];
        for (std::size_t i = 0; i < kNWords; ++i) {
            local[i] = Words[i].load(std::memory_order_acquire);
        }
        if (!VKTEndConsistentRead(remembered)) {
            return false;
        }
        std::memcpy(out, local, sizeof(T));
        return true;
    }

private:
    static constexpr std::size_t kNWords = (sizeof(T) + sizeof(std::uint32_t) - 1) / sizeof(std::uint32_t);

    void VKTBeginUpdate() {
        VKT_ROUTINE_INFO();
        // Ordered before the object's words by their release stores.
        Started.store(Completed.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }

    void VKTEndUpdate() {
        VKT_ROUTINE_INFO();
        // Publishes the object's words with the completed word.
        Completed.store(Started.load(std::memory_order_relaxed), std::memory_order_release);
    }

    bool VKTBeginConsistentRead(std::uint32_t* remembered) const {
        VKT_ROUTINE_INFO();
        *remembered = Completed.load(std::memory_order_acquire);
        return Started.load(std::memory_order_relaxed) == *remembered;
    }

    bool VKTEndConsistentRead(std::uint32_t remembered) const {
        VKT_ROUTINE_INFO();
        // Ordered after the object's words by their acquire loads.
        return Started.load(std::memory_order_relaxed) == remembered;
    }

    std::atomic<std::uint32_t> Words[kNWords];
    std::atomic<std::uint32_t> Completed;
    std::atomic<std::uint32_t> Started;
};
