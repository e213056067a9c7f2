#include "platform/sound/internal/fluidsynth/SynthInbox.h"

#include <time.h>

#include <cstring>

namespace plat::internal::fluidsynth {

namespace {

constexpr std::size_t kSlotBytes = 32;
static_assert((SynthInbox::kSlotsPerRing & (SynthInbox::kSlotsPerRing - 1)) == 0,
              "the ring's indexes wrap by a mask");
static_assert(SynthInbox::kLongestLong / kSlotBytes + 1 <= SynthInbox::kSlotsPerRing / 2,
              "the longest long message fits in a ring beside others");

struct Slot {
    unsigned char bytes[kSlotBytes];
};

std::uint32_t SlotsFor(std::size_t length) {
    return static_cast<std::uint32_t>(1 + (length + kSlotBytes - 1) / kSlotBytes);
}

} // namespace

// The first slot of a message; a long message's bytes follow in the next slots.
struct SynthInbox::Header {
    std::uint64_t order = 0;
    std::int64_t sentNs = 0;
    std::uint32_t kind = 0;
    std::uint32_t value = 0;
    std::uint32_t nSlots = 0; // this one and the bytes' slots
    std::uint32_t unused = 0;
};
static_assert(sizeof(SynthInbox::Header) == kSlotBytes);

// One thread's ring. The indexes run freely (they wrap at 2^32, a multiple of the size); the
// producer alone writes `tail_` and the slots past it, the consumer alone `head_`. The producer
// publishes with a release store of the tail, the consumer frees slots with a release store of
// the head. `owned_` hands the producer's part from a thread that ended to the next that claims
// the ring, ordered by its release and acquire.
class SynthInbox::Ring {
public:
    bool Claim() {
        bool expected = false;
        return owned_.compare_exchange_strong(expected, true, std::memory_order_acquire,
                                              std::memory_order_relaxed);
    }
    void GiveBack() { owned_.store(false, std::memory_order_release); }

    bool Put(const Header& header, const std::uint8_t* bytes, std::size_t length) {
        const std::uint32_t tail = tail_.load(std::memory_order_relaxed);
        const std::uint32_t head = head_.load(std::memory_order_acquire);
        if (kSlotsPerRing - (tail - head) < header.nSlots) {
            return false;
        }
        std::memcpy(slots_[tail & kMask].bytes, &header, sizeof(header));
        for (std::uint32_t i = 1; i < header.nSlots; ++i) {
            const std::size_t at = (i - 1) * kSlotBytes;
            const std::size_t n = length - at < kSlotBytes ? length - at : kSlotBytes;
            std::memcpy(slots_[(tail + i) & kMask].bytes, bytes + at, n);
        }
        tail_.store(tail + header.nSlots, std::memory_order_release);
        return true;
    }

    bool Peek(Header* header) const {
        const std::uint32_t head = head_.load(std::memory_order_relaxed);
        if (tail_.load(std::memory_order_acquire) == head) {
            return false;
        }
        std::memcpy(header, slots_[head & kMask].bytes, sizeof(*header));
        return true;
    }

    // Takes the message that Peek gave; a long message's bytes go to `bytes`.
    void Take(const Header& header, std::uint8_t* bytes) {
        const std::uint32_t head = head_.load(std::memory_order_relaxed);
        std::size_t length = header.value;
        for (std::uint32_t i = 1; i < header.nSlots; ++i) {
            const std::size_t n = length < kSlotBytes ? length : kSlotBytes;
            std::memcpy(bytes, slots_[(head + i) & kMask].bytes, n);
            bytes += n;
            length -= n;
        }
        head_.store(head + header.nSlots, std::memory_order_release);
    }

private:
    static constexpr std::uint32_t kMask = kSlotsPerRing - 1;

    alignas(64) std::atomic<std::uint32_t> tail_{0};
    alignas(64) std::atomic<std::uint32_t> head_{0};
    alignas(64) std::atomic<bool> owned_{false};
    Slot slots_[kSlotsPerRing];
};

namespace {

// A thread ends: its ring may serve another thread. The messages still in it stay for the renderer.
void GiveBackRing(void* ring) {
    static_cast<SynthInbox::Ring*>(ring)->GiveBack();
}

} // namespace

SynthInbox::SynthInbox()
    : rings_(std::make_unique<Ring[]>(kRings)), longBuffer_(std::make_unique<std::uint8_t[]>(kLongestLong)) {
    haveKey_ = pthread_key_create(&threadRing_, &GiveBackRing) == 0;
}

SynthInbox::~SynthInbox() {
    if (haveKey_) {
        pthread_key_delete(threadRing_);
    }
}

std::int64_t SynthInbox::NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

SynthInbox::Ring* SynthInbox::RingOfThisThread() {
    if (!haveKey_) {
        return nullptr;
    }
    if (auto* ring = static_cast<Ring*>(pthread_getspecific(threadRing_))) {
        return ring;
    }
    for (std::size_t i = 0; i < kRings; ++i) {
        if (rings_[i].Claim()) {
            if (pthread_setspecific(threadRing_, &rings_[i]) != 0) {
                rings_[i].GiveBack();
                return nullptr;
            }
            return &rings_[i];
        }
    }
    return nullptr;
}

bool SynthInbox::Post(SynthMessage::Kind kind, std::uint32_t value, const std::uint8_t* bytes,
                      std::size_t length) {
    Ring* ring = RingOfThisThread();
    Header header;
    header.kind = static_cast<std::uint32_t>(kind);
    header.value = value;
    header.nSlots = SlotsFor(length);
    header.sentNs = NowNs();
    header.order = order_.fetch_add(1, std::memory_order_relaxed);
    if (ring == nullptr || !ring->Put(header, bytes, length)) {
        refused_.fetch_add(1, std::memory_order_relaxed);
        return false;
    }
    return true;
}

bool SynthInbox::PostShort(std::uint32_t message) {
    return Post(SynthMessage::Kind::Short, message, nullptr, 0);
}

bool SynthInbox::PostReset() {
    return Post(SynthMessage::Kind::Reset, 0, nullptr, 0);
}

bool SynthInbox::PostLong(const std::uint8_t* data, std::size_t length) {
    if (length > kLongestLong) {
        return false;
    }
    return Post(SynthMessage::Kind::Long, static_cast<std::uint32_t>(length), data, length);
}

// The first message of all the rings by order. One look at every ring is not enough: a ring read
// early may get a message that was sent, and published, before one that a ring read later shows.
// So the rings are looked at again until two looks agree: a message published before the one
// found is seen by the second look, since that look comes after the found one was seen.
SynthInbox::Ring* SynthInbox::First(Header* first) {
    Ring* found = nullptr;
    for (;;) {
        Ring* again = nullptr;
        Header next;
        for (std::size_t i = 0; i < kRings; ++i) {
            Header header;
            if (rings_[i].Peek(&header) && (again == nullptr || header.order < next.order)) {
                again = &rings_[i];
                next = header;
            }
        }
        if (again == nullptr || (again == found && next.order == first->order)) {
            return again;
        }
        found = again;
        *first = next;
    }
}

std::size_t SynthInbox::Drain(std::int64_t beforeNs, Apply apply, void* context) {
    std::size_t taken = 0;
    for (;;) {
        Header next;
        Ring* first = First(&next);
        if (first == nullptr || next.sentNs >= beforeNs) {
            return taken;
        }
        first->Take(next, longBuffer_.get());
        SynthMessage message;
        message.kind = static_cast<SynthMessage::Kind>(next.kind);
        message.value = next.value;
        message.sentNs = next.sentNs;
        message.bytes = message.kind == SynthMessage::Kind::Long ? longBuffer_.get() : nullptr;
        apply(context, message);
        ++taken;
    }
}
} // namespace plat::internal::fluidsynth
