// The messages for the software synthesizer on their way from the threads that send them to the
// one thread that renders the audio and alone touches the synthesizer.
//
// Each sending thread gets a single-producer, single-consumer ring of its own the first time it
// sends (it keeps the ring until it ends), and every message carries its order, one count for all
// threads, so the renderer takes the messages of all the rings in the order they were sent. A
// send copies the message into its thread's ring and publishes it: no lock, no wait, no
// allocation, no system call. A message that does not fit is refused and counted, never waited
// for.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace plat::internal::fluidsynth {

// One message as the renderer takes it.
struct SynthMessage {
    enum class Kind : std::uint32_t {
        Short, // a channel or system message: value is the short message
        Reset, // all notes and sounds off
        Long,  // a system exclusive message: value bytes at `bytes`, F0 to F7
    };
    Kind kind = Kind::Short;
    std::uint32_t value = 0;
    std::int64_t sentNs = 0;             // CLOCK_MONOTONIC when it was sent
    const std::uint8_t* bytes = nullptr; // Long only; valid while the renderer's apply runs
};

class SynthInbox {
public:
    // Rings for threads that send at the same time; a thread gives its ring back when it ends.
    static constexpr std::size_t kRings = 8;
    // Slots of one ring, 32 bytes each: a message takes one, a long message one more per 32 bytes.
    static constexpr std::size_t kSlotsPerRing = 2048;
    // The longest long message a ring takes.
    static constexpr std::size_t kLongestLong = 4096;

    using Apply = void (*)(void* context, const SynthMessage& message);

    SynthInbox();
    ~SynthInbox();
    SynthInbox(const SynthInbox&) = delete;
    SynthInbox& operator=(const SynthInbox&) = delete;

    // Any thread. False, and counted in Refused(), when the calling thread's ring has no room or
    // every ring belongs to another living thread. PostLong takes the whole message (F0 to F7); one
    // longer than kLongestLong is refused without being counted.
    bool PostShort(std::uint32_t message);
    bool PostReset();
    bool PostLong(const std::uint8_t* data, std::size_t length);

    // The one consumer (one thread at a time). Hands every message sent before `beforeNs` to
    // `apply`, all rings merged in the order of sending, and returns how many.
    std::size_t Drain(std::int64_t beforeNs, Apply apply, void* context);

    // Any thread. Messages refused because they did not fit, since the inbox was made.
    std::uint64_t Refused() const { return refused_.load(std::memory_order_relaxed); }

    // CLOCK_MONOTONIC in nanoseconds: the clock of SynthMessage::sentNs.
    static std::int64_t NowNs();

    class Ring;
    struct Header;

private:
    Ring* RingOfThisThread();
    Ring* First(Header* first);
    bool Post(SynthMessage::Kind kind, std::uint32_t value, const std::uint8_t* bytes, std::size_t length);

    std::unique_ptr<Ring[]> rings_;
    pthread_key_t threadRing_{}; // the calling thread's ring; given back when the thread ends
    bool haveKey_ = false;
    std::atomic<std::uint64_t> order_{0};
    std::atomic<std::uint64_t> refused_{0};
    std::unique_ptr<std::uint8_t[]> longBuffer_; // the consumer's copy of a long message
};

} // namespace plat::internal::fluidsynth
