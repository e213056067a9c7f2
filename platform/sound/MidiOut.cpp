/*
 * Implements the MIDI output calls over a replaceable MidiOutSystem, whose ports do the actual
 * sending. Opening and closing are serialized by one mutex, while sends take no lock here: each
 * counts itself into its slot's atomic state word and uses the port only if the handle still
 * matches. Closing first clears the open bit, then waits for that count to reach zero before it
 * destroys the port. Failures of opening and of capability queries leave a detail text per thread,
 * which the error-text calls append.
 */
#include "platform/sound/MidiOut.h"

#include "platform/sound/internal/MidiOutSystem.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

namespace plat {

namespace {

// Open handles live in a fixed table of slots. A slot's state word packs its generation (the top
// 32 bits), an open bit and the number of calls in flight; a handle names slot and generation, so a
// stale handle never reaches a port that a later open put into the same slot.
constexpr unsigned kSlotBits = 6;
// 64 slots, so the low 6 bits of a handle are the slot index.
constexpr std::size_t kSlots = std::size_t{1} << kSlotBits; // far more than the 20 devices in use
// The 26 bits that a 32-bit handle has left beside the slot index; generations are kept within
// them so that handle and state word compare equal.
constexpr std::uint32_t kGenerationMask = 0xFFFFFFFFu >> kSlotBits;
// The bits below this one hold the in-flight count, so adding or subtracting a call leaves the
// open bit and generation alone.
constexpr std::uint64_t kOpenBit = std::uint64_t{1} << 31;
constexpr std::uint64_t kInFlightMask = kOpenBit - 1;

struct Slot {
    std::atomic<std::uint64_t> state{0};
    // Written under g_openClose while the slot is closed and no call is in flight; read by a call
    // only after its increment saw the open bit and its generation.
    std::unique_ptr<internal::MidiOutPort> port;
};

std::array<Slot, kSlots> g_slots;
std::mutex g_openClose;
std::atomic<internal::MidiOutSystem*> g_installed{nullptr};

std::uint32_t GenerationOf(std::uint64_t state) {
    return static_cast<std::uint32_t>(state >> 32) & kGenerationMask;
}

struct LastFailure {
    MMRESULT code = MMSYSERR_NOERROR;
    String detail;
};
// Kept per thread, so a failure on one thread does not alter the error text another thread asks
// for.
thread_local LastFailure t_lastFailure;

void NoteFailure(MMRESULT code, const String& detail) {
    t_lastFailure.code = code;
    t_lastFailure.detail = detail;
}

internal::MidiOutSystem& Installed() {
    internal::MidiOutSystem* system = g_installed.load(std::memory_order_acquire);
    return system != nullptr ? *system : internal::SystemMidiOut();
}

// A call in flight on an open handle; port() is null when the handle is not (or no longer) open.
class InFlight {
public:
    // Counts first and looks second: once the increment has seen the open bit, midiOutClose must
    // wait for this call, so the port stays alive until the destructor. Handle 197 means slot 197
    // & 63 = 5 and generation 197 >> 6 = 3. A stale handle is counted too, though it gets no port.
    explicit InFlight(HMIDIOUT handle) {
        if (handle == NullHMIDIOUT) {
            return;
        }
        slot_ = &g_slots[handle & (kSlots - 1)];
        const std::uint64_t state = slot_->state.fetch_add(1, std::memory_order_acq_rel);
        if ((state & kOpenBit) != 0 && GenerationOf(state) == (handle >> kSlotBits)) {
            port_ = slot_->port.get();
        }
    }
    ~InFlight() {
        if (slot_ != nullptr) {
            // The release pairs with the acquire load in midiOutClose's wait, so all work on the
            // port is finished before the port is destroyed.
            slot_->state.fetch_sub(1, std::memory_order_release);
        }
    }
    // A copy would subtract the same call twice.
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;
    internal::MidiOutPort* port() const { return port_; }

private:
    Slot* slot_ = nullptr;
    internal::MidiOutPort* port_ = nullptr;
};

// Null marks an unknown code. Each text ends in a full stop, which MidiOutErrorText relies on when
// it adds a detail.
const char* BaseErrorText(MMRESULT result) {
    switch (result) {
    case MMSYSERR_NOERROR:
        return "No error.";
    case MMSYSERR_ERROR:
        return "Unspecified error.";
    case MMSYSERR_BADDEVICEID:
        return "No MIDI output device has this number.";
    case MMSYSERR_NOTENABLED:
        return "The device driver could not be enabled.";
    case MMSYSERR_ALLOCATED:
        return "The device is already in use.";
    case MMSYSERR_INVALHANDLE:
        return "The device handle is not open.";
    case MMSYSERR_NODRIVER:
        return "No driver for this device.";
    case MMSYSERR_NOMEM:
        return "Not enough memory.";
    case MMSYSERR_NOTSUPPORTED:
        return "The device does not support this function.";
    case MMSYSERR_INVALPARAM:
        return "Invalid parameter.";
    case MIDIERR_UNPREPARED:
        return "The message header is not prepared.";
    case MIDIERR_NOTREADY:
        return "The device is busy.";
    case MIDIERR_NODEVICE:
        return "The MIDI device is not present.";
    default:
        return nullptr;
    }
}

} // namespace

namespace internal {
// Takes the open/close lock so that the system does not change halfway through a midiOutOpen.
MidiOutSystem* InstallMidiOutSystem(MidiOutSystem* system) {
    std::lock_guard lock(g_openClose);
    return g_installed.exchange(system, std::memory_order_acq_rel);
}
} // namespace internal

UINT midiOutGetNumDevs() {
    return Installed().NumDevs();
}

MMRESULT midiOutGetDevCaps(UINT deviceId, MIDIOUTCAPS* caps) {
    if (caps == nullptr) {
        return MMSYSERR_INVALPARAM;
    }
    String detail;
    const MMRESULT result = Installed().GetDevCaps(deviceId, caps, &detail);
    if (result != MMSYSERR_NOERROR) {
        NoteFailure(result, detail);
    }
    return result;
}

MMRESULT midiOutOpen(HMIDIOUT* handle, UINT deviceId) {
    if (handle == nullptr) {
        return MMSYSERR_INVALPARAM;
    }
    *handle = NullHMIDIOUT;
    std::lock_guard lock(g_openClose);
    std::size_t free = kSlots;
    for (std::size_t i = 0; i < kSlots; ++i) {
        const std::uint64_t state = g_slots[i].state.load(std::memory_order_acquire);
        // Being closed is not enough: a call with a stale handle may still be counted in the slot,
        // so such a slot is passed over.
        if ((state & (kOpenBit | kInFlightMask)) == 0) {
            free = i;
            break;
        }
    }
    if (free == kSlots) {
        NoteFailure(MMSYSERR_NOMEM, "too many open MIDI output handles");
        return MMSYSERR_NOMEM;
    }
    std::unique_ptr<internal::MidiOutPort> port;
    String detail;
    MMRESULT result = Installed().Open(deviceId, &port, &detail);
    // Success without a port would give a handle that every later call rejects as not open, so it
    // is reported as an error.
    if (result == MMSYSERR_NOERROR && port == nullptr) {
        result = MMSYSERR_ERROR;
    }
    if (result != MMSYSERR_NOERROR) {
        NoteFailure(result, detail);
        return result;
    }
    Slot& slot = g_slots[free];
    // Stored before the open bit is set below; a call that sees the bit therefore also sees the
    // port.
    slot.port = std::move(port);
    std::uint64_t state = slot.state.load(std::memory_order_relaxed);
    std::uint64_t next;
    std::uint32_t generation;
    // Calls with stale handles can change the count at any moment, so the word is swapped in a
    // retry loop that carries the current count over, keeping their later decrements balanced.
    // Generation 0 is skipped because with slot 0 it would make the handle 0. The first open of
    // slot 0 gets generation 1 and thus handle (1 << 6) | 0 = 64.
    do {
        generation = (GenerationOf(state) + 1) & kGenerationMask;
        if (generation == 0) {
            generation = 1;
        }
        next = (std::uint64_t{generation} << 32) | kOpenBit | (state & kInFlightMask);
    } while (!slot.state.compare_exchange_weak(state, next, std::memory_order_acq_rel));
    *handle = (generation << kSlotBits) | static_cast<HMIDIOUT>(free);
    return MMSYSERR_NOERROR;
}

// Must not be called from within a call on the same handle: it would wait for that call, which
// could not finish.
MMRESULT midiOutClose(HMIDIOUT handle) {
    if (handle == NullHMIDIOUT) {
        return MMSYSERR_INVALHANDLE;
    }
    std::lock_guard lock(g_openClose);
    Slot& slot = g_slots[handle & (kSlots - 1)];
    std::uint64_t state = slot.state.load(std::memory_order_relaxed);
    do {
        // Tested again on each retry against the freshly loaded word. A second close of the same
        // handle finds the bit clear or a newer generation and fails here.
        if ((state & kOpenBit) == 0 || GenerationOf(state) != (handle >> kSlotBits)) {
            return MMSYSERR_INVALHANDLE;
        }
    } while (!slot.state.compare_exchange_weak(state, state & ~kOpenBit, std::memory_order_acq_rel));
    // Unpublished: new calls see the slot closed. Wait for the calls already in flight; each is one
    // short send, so this wait is brief.
    for (int spins = 0; (slot.state.load(std::memory_order_acquire) & kInFlightMask) != 0; ++spins) {
        // Yields for the first 100 rounds, then sleeps between checks so that a longer wait does
        // not keep a processor busy.
        if (spins < 100) {
            std::this_thread::yield();
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    }
    // Still under the lock, so no open can take the slot before the port is gone. The generation
    // stays in the state word for the next open to count on from.
    slot.port.reset();
    return MMSYSERR_NOERROR;
}

MMRESULT midiOutReset(HMIDIOUT handle) {
    // The named object lives to the end of the function, which keeps the port alive during the
    // call; the other calls below use the same pattern.
    const InFlight call(handle);
    return call.port() != nullptr ? call.port()->Reset() : MMSYSERR_INVALHANDLE;
}

MMRESULT midiOutShortMsg(HMIDIOUT handle, DWORD message) {
    const InFlight call(handle);
    return call.port() != nullptr ? call.port()->ShortMsg(message) : MMSYSERR_INVALHANDLE;
}

MMRESULT midiOutPrepareHeader(HMIDIOUT handle, MIDIHDR* header) {
    const InFlight call(handle);
    if (call.port() == nullptr) {
        return MMSYSERR_INVALHANDLE;
    }
    if (header == nullptr || header->lpData == nullptr || header->dwBufferLength == 0) {
        return MMSYSERR_INVALPARAM;
    }
    // Preparing only marks the header; the port is not involved.
    header->dwFlags |= MHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT midiOutLongMsg(HMIDIOUT handle, const MIDIHDR* header) {
    const InFlight call(handle);
    if (call.port() == nullptr) {
        return MMSYSERR_INVALHANDLE;
    }
    if (header == nullptr || header->lpData == nullptr) {
        return MMSYSERR_INVALPARAM;
    }
    if ((header->dwFlags & MHDR_PREPARED) == 0) {
        return MIDIERR_UNPREPARED;
    }
    // The whole dwBufferLength is sent, so it must be the length of the message and not just the
    // capacity of the buffer.
    return call.port()->LongMsg(header->lpData, header->dwBufferLength);
}

MMRESULT midiOutUnprepareHeader(HMIDIOUT handle, MIDIHDR* header) {
    const InFlight call(handle);
    if (call.port() == nullptr) {
        return MMSYSERR_INVALHANDLE;
    }
    if (header == nullptr) {
        return MMSYSERR_INVALPARAM;
    }
    header->dwFlags &= ~MHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT midiOutSetVolume(HMIDIOUT handle, DWORD volume) {
    const InFlight call(handle);
    return call.port() != nullptr ? call.port()->SetVolume(volume) : MMSYSERR_INVALHANDLE;
}

String MidiOutErrorText(MMRESULT result) {
    const char* base = BaseErrorText(result);
    String text = base != nullptr ? String(base) : StringPrintf("Unknown error %u.", result);
    // The detail is added only when the code asked about is that of this thread's latest noted
    // failure. With the detail "busy", "The device is already in use." becomes "The device is
    // already in use: busy".
    if (result != MMSYSERR_NOERROR && result == t_lastFailure.code && !t_lastFailure.detail.empty()) {
        text.pop_back(); // the full stop
        text += ": ";
        text += t_lastFailure.detail;
    }
    return text;
}

MMRESULT midiOutGetErrorText(MMRESULT result, char* text, UINT size) {
    if (text == nullptr || size == 0) {
        return MMSYSERR_INVALPARAM;
    }
    const String full = MidiOutErrorText(result);
    // Leaves room for the terminating null: with size 8, "No error." is cut to the 7 characters
    // "No erro". Size 0 was refused above, so the subtraction cannot wrap.
    const std::size_t n = std::min<std::size_t>(full.size(), size - 1);
    std::memcpy(text, full.data(), n);
    text[n] = '\0';
    // An unknown code still fills the buffer with its "Unknown error" text; only the result tells
    // the caller.
    return BaseErrorText(result) != nullptr ? MMSYSERR_NOERROR : MMSYSERR_BADERRNUM;
}

} // namespace plat
