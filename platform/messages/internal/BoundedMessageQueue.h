// A fixed-size queue of messages for many posters and one reader (the owning thread), lock-free:
// each slot carries a sequence number that says whose turn it is (poster or reader).
#pragma once

#include "platform/messages/Messages.h"

#include <atomic>
#include <cstddef>
#include <memory>

namespace plat::internal {

class BoundedMessageQueue {
public:
    explicit BoundedMessageQueue(std::size_t capacity);

    std::size_t Capacity() const { return mask_ + 1; }

    // Any thread; no allocation, no lock. False when full.
    bool Push(const MSG& msg);
    // The reader only. False when empty.
    bool Pop(MSG& msg);
    // The reader only: a waiting message matches.
    bool Contains(HWND hwnd, UINT message) const;
    bool Empty() const;

private:
    struct Cell {
        std::atomic<std::size_t> sequence;
        MSG msg;
    };
    std::unique_ptr<Cell[]> cells_;
    std::size_t mask_;
    alignas(64) std::atomic<std::size_t> enqueuePos_{0};
    alignas(64) std::atomic<std::size_t> dequeuePos_{0};
};

} // namespace plat::internal
