/*
 * A ring in which posters compete for positions by compare-and-swap while a single reader takes
 * messages out in position order. The sequence in each slot settles whose turn it is: pos means
 * free for the poster of pos, pos + 1 means written and ready for the reader. Positions only count
 * up, and mask_ folds them onto the slots.
 */
#include "platform/messages/internal/BoundedMessageQueue.h"

namespace plat::internal {

namespace {
std::size_t RoundUpToPowerOfTwo(std::size_t n) {
    // Capacities 0 to 2 give 2 slots, 5 gives 8. A power of two lets pos & mask_ replace a modulo.
    std::size_t p = 2;
    while (p < n) {
        p <<= 1;
    }
    return p;
}
} // namespace

BoundedMessageQueue::BoundedMessageQueue(std::size_t capacity) {
    const std::size_t size = RoundUpToPowerOfTwo(capacity);
    cells_ = std::make_unique<Cell[]>(size);
    mask_ = size - 1;
    for (std::size_t i = 0; i < size; ++i) {
        cells_[i].sequence.store(i, std::memory_order_relaxed);
    }
}

bool BoundedMessageQueue::Push(const MSG& msg) {
    std::size_t pos = enqueuePos_.load(std::memory_order_relaxed);
    for (;;) {
        Cell& cell = cells_[pos & mask_];
        const std::size_t sequence = cell.sequence.load(std::memory_order_acquire);
        // With 4 slots, position 4 falls on slot 0: sequence 4 gives 0 (free), sequence 1 gives -3
        // (position 0 is unread). A positive result means another poster took the position.
        const auto diff = static_cast<std::ptrdiff_t>(sequence - pos);
        if (diff == 0) {
            // The slot is free for this position: claim the position.
            if (enqueuePos_.compare_exchange_weak(pos, pos + 1, std::memory_order_relaxed)) {
                cell.msg = msg;
                // Publishes the message: a reader that sees pos + 1 also sees msg. Until then the
                // reader stops at this slot, even if later ones are written.
                cell.sequence.store(pos + 1, std::memory_order_release);
                return true;
            }
        } else if (diff < 0) {
            return false; // the reader has not yet freed this slot: full
        } else {
            pos = enqueuePos_.load(std::memory_order_relaxed);
        }
    }
}

bool BoundedMessageQueue::Pop(MSG& msg) {
    const std::size_t pos = dequeuePos_.load(std::memory_order_relaxed);
    Cell& cell = cells_[pos & mask_];
    if (cell.sequence.load(std::memory_order_acquire) != pos + 1) {
        return false;
    }
    msg = cell.msg;
    dequeuePos_.store(pos + 1, std::memory_order_relaxed);
    // Frees the slot for the next lap, so msg must be copied out before. With 4 slots, popping
    // position 0 stores 4, which Push expects at position 4.
    cell.sequence.store(pos + mask_ + 1, std::memory_order_release);
    return true;
}

bool BoundedMessageQueue::Contains(HWND hwnd, UINT message) const {
    // Slots from the read position on hold messages until the first one not yet written.
    for (std::size_t pos = dequeuePos_.load(std::memory_order_relaxed);; ++pos) {
        const Cell& cell = cells_[pos & mask_];
        if (cell.sequence.load(std::memory_order_acquire) != pos + 1) {
            return false;
        }
        if (cell.msg.hwnd == hwnd && cell.msg.message == message) {
            return true;
        }
    }
}

bool BoundedMessageQueue::Empty() const {
    const std::size_t pos = dequeuePos_.load(std::memory_order_relaxed);
    return cells_[pos & mask_].sequence.load(std::memory_order_acquire) != pos + 1;
}

} // namespace plat::internal
