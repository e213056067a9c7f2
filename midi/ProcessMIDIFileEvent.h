// The one reader of a single MIDI file event, shared by every part of the program that walks a file
// image in place. Each reader supplies a hooks object; the decoding rules live only here.
//
// Contract of ProcessMIDIFileEvent(cursor, RunningStatus, hooks):
// - entered with the cursor on the event's first byte, just after its delta time (the caller reads
//   the delta time); returns with the cursor just after the event when the hooks consume what the
//   defaults consume (a hook may stop early: the event-typing reader does);
// - a walk over many events keeps one VKTEventByteReader instead and calls
//   ProcessMIDIFileEvent(reader, RunningStatus, hooks), reading each delta time with the reader's
//   VarLen: the offset then stays in a register from one event to the next, and the cursor is
//   brought up to date only around a hook the reader redeclares and before a refusal (the walk
//   calls Sync when it is done). Same rules, same events, same refusals;
// - RunningStatus is the caller's running status, 0 for none; it is updated only by a channel
//   message's status byte (0x80 to 0xEF), never by F0 to FF. A value outside 0x80..0xEF counts as
//   none. A reader that knows the status in force for an event stored without one (the track walk
//   records it) passes that value in;
// - returns the VKTMidiEvent that was read; keeps no state of its own and allocates nothing;
// - running out of bytes anywhere (in the body or in a hook reading through the cursor) is the
//   cursor's warning and VKTException code 0, which propagates to the caller.
//
// Decoding, per first byte B:
//   F0 len data      sysex: length (variable-length quantity), then VKTOnSysex
//   F7 len data      sysex continuation / escape: length, then VKTOnSysexEscape
//   FF type len data meta: type byte, length, then VKTOnMeta; for type 0x2F also VKTOnEndOfTrack
//   F1-F6, F8-FE     a single-byte system event: VKTOnSystemByte; nothing more is read
//   80-EF d1 [d2]    channel message with its status; d1 is always read as a data byte
//   00-7F [d2]       B is d1 under the running status
//   then             VKTOnChannelMessage with Length = the bytes after d1 (1, or 0 for program change
//                    and channel aftertouch). A control change (Bn) is always Bn cc vv.
//   00-7F, no running status: VKTOnMissingStatus, and the body reads nothing more.
//
// Hooks: derive from VKTMidiEventHooks<YourHooks> and redeclare only what the reader needs (name
// hiding; no virtual calls). Every hook gets the cursor, standing just after what the body read, and
// the event so far. Defaults:
//   VKTOnSysex, VKTOnSysexEscape, VKTOnMeta   skip Length bytes
//   VKTOnChannelMessage                       skip Length bytes (0 or 1)
//   VKTOnSystemByte                           nothing
//   VKTOnEndOfTrack                           nothing (a reader with a track to end sets its flag here)
//   VKTOnMissingStatus                        VKTOnEndOfTrack: the reader's track ends as at FF 2F
// A hook that reads the data itself (track name, tempo, the second data byte of a note) reads
// exactly Length bytes through the cursor, or stops early when its caller will not use the cursor
// again. The event's offsets let a reader record positions or patch the image.
//
// Every reader's hooks type says, in its own comment, which hooks it redeclares and what each does;
// a reader added later says so in the same place, and this header needs no list of them.
// Threads: whichever thread owns the cursor and the hooks (the play thread on its own copy of the
// image, every other reader on the GUI thread).
#pragma once

#include "foundation/VKTData.h"
#include "foundation/VKTRoutineInfo.h"
#include "midi/MidiFile.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <type_traits>

enum class VKTMidiEventKind : std::uint8_t {
    Sysex,         // F0
    SysexEscape,   // F7
    Meta,          // FF
    SystemByte,    // F1-F6, F8-FE alone
    Channel,       // 80-EF, with its own status or under the running status
    MissingStatus, // a data byte with no running status in force
};

struct VKTMidiEvent {
    int Offset = 0;           // offset of the event's first byte (the FF of a meta event)
    int DataOffset = 0;       // offset of the first data byte: after the length (F0, F7, FF), of d1
                              // (channel), after the byte (system byte), of the data byte (missing status)
    std::uint32_t Length = 0; // F0, F7, FF: the length read; channel: bytes after d1 (0 or 1)
    VKTMidiEventKind Kind = VKTMidiEventKind::SystemByte;
    unsigned char Status = 0;  // F0, F7, FF, the system byte, or the channel status in force
    unsigned char Type = 0;    // meta type (FF only)
    unsigned char Data1 = 0;   // channel: d1; missing status: the data byte read
    bool HasOwnStatus = false; // channel: the event begins with its status byte
};

// Skips n bytes of event data (a length read from the file): refused by the cursor, with its warning
// and VKTException code 0, when they are not all there.
inline void VKTSkipEventBytes(VKTData* pVKTData, std::uint32_t n) {
    // A count above INT_MAX can never fit (the cursor has already moved past the event's first byte).
    pVKTData->VKT_Skip(n > static_cast<std::uint32_t>(INT_MAX) ? INT_MAX : static_cast<int>(n));
}

template <class Derived> struct VKTMidiEventHooks {
    void VKTOnSysex(VKTData* pVKTData, const VKTMidiEvent& e) {
        VKT_ROUTINE_INFO();
        VKTSkipEventBytes(pVKTData, e.Length);
    }
    void VKTOnSysexEscape(VKTData* pVKTData, const VKTMidiEvent& e) {
        VKT_ROUTINE_INFO();
        VKTSkipEventBytes(pVKTData, e.Length);
    }
    void VKTOnMeta(VKTData* pVKTData, const VKTMidiEvent& e) {
        VKT_ROUTINE_INFO();
        VKTSkipEventBytes(pVKTData, e.Length);
    }
    void VKTOnEndOfTrack(const VKTMidiEvent&) { VKT_ROUTINE_INFO(); }
    void VKTOnSystemByte(VKTData*, const VKTMidiEvent&) { VKT_ROUTINE_INFO(); }
    void VKTOnChannelMessage(VKTData* pVKTData, const VKTMidiEvent& e) {
        VKT_ROUTINE_INFO();
        VKTSkipEventBytes(pVKTData, e.Length);
    }
    void VKTOnMissingStatus(VKTData*, const VKTMidiEvent& e) {
        VKT_ROUTINE_INFO();
        static_cast<Derived*>(this)->VKTOnEndOfTrack(e);
    }
};

// Hooks that take every default: the event is skipped whole.
struct VKTSkipEventHooks : VKTMidiEventHooks<VKTSkipEventHooks> {};

// A cursor's bytes read event after event with the offset held in the reader (a register, in a walk
// that keeps the reader in a local): the cursor's own Offset is written only by Sync, which the body
// calls before each hook that a reader redeclares (and takes the cursor's offset back after it,
// Reload) and before every refusal, so that hooks and refusals see the cursor as if every byte had
// been read through it. A byte outside the cursor's bytes, or a length that runs past them, is
// refused by the cursor itself, with its warning and VKTException code 0; each check is one compare
// with a branch to a cold path, and nothing on the common path touches memory but the bytes read.
// One thread, as its cursor.
class VKTEventByteReader {
public:
    explicit VKTEventByteReader(VKTData* pVKTData)
        : cursor_(pVKTData), data_(pVKTData->VKT_GetData()),
          size_(static_cast<std::uint32_t>(pVKTData->VKT_GetSize())),
          offset_(static_cast<std::uint32_t>(pVKTData->VKT_GetOffset())) {
        VKT_ROUTINE_INFO();
    }

    VKTData* Cursor() const { return cursor_; }
    int Offset() const { return static_cast<int>(offset_); }
    // The cursor's offset becomes the reader's.
    void Sync() {
        VKT_ROUTINE_INFO();
        cursor_->VKT_SetOffset(static_cast<int>(offset_));
    }
    // The reader's offset becomes the cursor's (after a hook has read through the cursor).
    void Reload() {
        VKT_ROUTINE_INFO();
        offset_ = static_cast<std::uint32_t>(cursor_->VKT_GetOffset());
    }

    unsigned char Byte() {
        VKT_ROUTINE_INFO();
        if (offset_ >= size_) [[unlikely]] {
            Refuse(cursor_, static_cast<int>(offset_));
        }
        return data_[offset_++];
    }

    // Whether the n bytes from the offset are all there (n small; false for an offset outside the
    // bytes): where they are, the caller reads them with UncheckedByte and Advance.
    bool Holds(std::uint32_t n) const { return std::uint64_t{offset_} + n <= size_; }
    unsigned char UncheckedByte() {
        VKT_ROUTINE_INFO();
        return data_[offset_++];
    }
    void Advance(std::uint32_t n) {
        VKT_ROUTINE_INFO();
        offset_ += n;
    }

    // Bytes left after the offset; only after a successful Byte() (so 0 <= offset <= size).
    std::uint32_t Available() const { return size_ - offset_; }
    // Skips n bytes of event data; refused by the cursor (which is left at the reader's offset) when
    // they are not all there. Only after a successful Byte().
    void Skip(std::uint32_t n) {
        VKT_ROUTINE_INFO();
        if (n > Available()) [[unlikely]] {
            RefuseSkip(cursor_, static_cast<int>(offset_), n);
        }
        offset_ += n;
    }

    // A variable-length quantity (a delta time or a length): any number of bytes, the value kept in
    // 32 bits.
    std::uint32_t VarLen() {
        VKT_ROUTINE_INFO();
        unsigned char b = Byte();
        std::uint32_t v = b & 0x7Fu;
        while (b & 0x80u) {
            b = Byte();
            v = (v << 7) | (b & 0x7Fu);
        }
        return v;
    }

private:
    // Static, so that the reader itself never has its address taken and stays in registers.
    [[noreturn, gnu::cold, gnu::noinline]] static void Refuse(VKTData* cursor, int offset) {
        VKT_ROUTINE_INFO_STATIC();
        cursor->VKT_SetOffset(offset);
        unsigned char b = 0;
        cursor->VKT_ReadBytes(&b, 1); // outside the bytes: shows the warning and throws
        __builtin_unreachable();
    }
    [[noreturn, gnu::cold, gnu::noinline]] static void RefuseSkip(VKTData* cursor, int offset,
                                                                  std::uint32_t n) {
        VKT_ROUTINE_INFO_STATIC();
        cursor->VKT_SetOffset(offset);
        VKTSkipEventBytes(cursor, n); // past the bytes: shows the warning and throws
        __builtin_unreachable();
    }

    VKTData* cursor_;
    const unsigned char* data_;
    // Unsigned 32 bits: one register serves as the index into the bytes (no sign extension) and as
    // the int offset the callers see; an offset below 0 reads as one past any size, and is refused.
    std::uint32_t size_;
    std::uint32_t offset_;
};

// Whether Hooks takes the default of a hook (does not redeclare it): the body then does what the
// default does itself, without a round trip through the cursor.
#define VKT_HOOK_IS_DEFAULT(Hooks, name)                                                                     \
    std::is_same_v<decltype(&Hooks::name), decltype(&VKTMidiEventHooks<Hooks>::name)>

namespace vkt_detail {

// A channel message from its first byte b on (the body's common case). Roomy: the message's bytes
// (at most status, d1 and d2) are known to be there, and are read without a check. A status byte and
// a data byte are told apart by a branch, as a plain walker does: where they follow a pattern (a
// note's status, then its release under running status) the branch is foreseen and the next event's
// read need not wait for this one's first byte, while a choice made with masks makes every event
// wait for it (half the speed on such a file).
template <bool Roomy, class Hooks>
[[gnu::always_inline]] inline void VKTReadChannelMessage(VKTEventByteReader& in, unsigned char b,
                                                         unsigned char& RunningStatus, Hooks& hooks,
                                                         VKTMidiEvent& e) {
    if (b & 0x80u) {
        // A channel message's status byte: the running status becomes b, d1 follows.
        e.Data1 = Roomy ? in.UncheckedByte() : in.Byte();
        RunningStatus = b;
        e.Status = b;
        e.HasOwnStatus = true;
        e.DataOffset = e.Offset + 1;
    } else {
        // A data byte: d1 under the running status.
        if (static_cast<unsigned char>(RunningStatus - 0x80) >= 0x70) [[unlikely]] {
            // No running status in force (0 or a value outside 0x80..0xEF). Nothing more is read.
            e.Kind = VKTMidiEventKind::MissingStatus;
            e.Data1 = b;
            e.DataOffset = e.Offset;
            if constexpr (VKT_HOOK_IS_DEFAULT(Hooks, VKTOnMissingStatus)) {
                hooks.VKTOnEndOfTrack(e);
            } else {
                in.Sync();
                hooks.VKTOnMissingStatus(in.Cursor(), e);
                in.Reload();
            }
            return;
        }
        e.Data1 = b;
        e.DataOffset = e.Offset;
        e.Status = RunningStatus;
    }
    // (The status is set in each branch above, so that the length below follows from the byte just
    // read, not from the running status written and read back.)
    e.Kind = VKTMidiEventKind::Channel;
    // VKT_LengthByStatusTable[(status - 0x80) >> 4] - 2: one byte follows d1 except after program
    // change (Cn) and channel aftertouch (Dn).
    e.Length = (e.Status & 0xE0u) != 0xC0u;
    if constexpr (VKT_HOOK_IS_DEFAULT(Hooks, VKTOnChannelMessage)) {
        if constexpr (Roomy) {
            in.Advance(e.Length);
        } else {
            in.Skip(e.Length);
        }
    } else {
        in.Sync();
        hooks.VKTOnChannelMessage(in.Cursor(), e);
        in.Reload();
    }
}

} // namespace vkt_detail

// The body, over a reader that the caller keeps from one event to the next (see the contract above).
// Inlined into each walk, so that the reader's offset, the running status and the hooks' own state
// can live in registers across the events. Where three bytes are left, a channel message is read
// with one check for all of them; elsewhere, and for the rest of a system event, byte by byte.
template <class Hooks>
[[gnu::always_inline]] inline VKTMidiEvent ProcessMIDIFileEvent(VKTEventByteReader& in,
                                                                unsigned char& RunningStatus, Hooks& hooks) {
    VKTMidiEvent e;
    e.Offset = in.Offset();
    unsigned char b = 0;
    if (in.Holds(3)) [[likely]] {
        b = in.UncheckedByte();
        if (b < 0xF0) [[likely]] {
            vkt_detail::VKTReadChannelMessage<true>(in, b, RunningStatus, hooks, e);
            return e;
        }
    } else {
        b = in.Byte();
        if (b < 0xF0) {
            vkt_detail::VKTReadChannelMessage<false>(in, b, RunningStatus, hooks, e);
            return e;
        }
    }

    // A system event; the running status is unchanged.
    e.Status = b;
    if (b == 0xFF) {
        e.Type = in.Byte();
        e.Length = in.VarLen();
        e.DataOffset = in.Offset();
        e.Kind = VKTMidiEventKind::Meta;
        if constexpr (VKT_HOOK_IS_DEFAULT(Hooks, VKTOnMeta)) {
            in.Skip(e.Length);
        } else {
            in.Sync();
            hooks.VKTOnMeta(in.Cursor(), e);
            in.Reload();
        }
        if (e.Type == kMetaEndOfTrack) {
            hooks.VKTOnEndOfTrack(e);
        }
    } else if (b == 0xF0) {
        e.Length = in.VarLen();
        e.DataOffset = in.Offset();
        e.Kind = VKTMidiEventKind::Sysex;
        if constexpr (VKT_HOOK_IS_DEFAULT(Hooks, VKTOnSysex)) {
            in.Skip(e.Length);
        } else {
            in.Sync();
            hooks.VKTOnSysex(in.Cursor(), e);
            in.Reload();
        }
    } else if (b == 0xF7) {
        e.Length = in.VarLen();
        e.DataOffset = in.Offset();
        e.Kind = VKTMidiEventKind::SysexEscape;
        if constexpr (VKT_HOOK_IS_DEFAULT(Hooks, VKTOnSysexEscape)) {
            in.Skip(e.Length);
        } else {
            in.Sync();
            hooks.VKTOnSysexEscape(in.Cursor(), e);
            in.Reload();
        }
    } else {
        e.Kind = VKTMidiEventKind::SystemByte;
        e.DataOffset = in.Offset();
        if constexpr (!VKT_HOOK_IS_DEFAULT(Hooks, VKTOnSystemByte)) {
            in.Sync();
            hooks.VKTOnSystemByte(in.Cursor(), e);
            in.Reload();
        }
    }
    return e;
}

#undef VKT_HOOK_IS_DEFAULT

// One event through the cursor: the body over a reader made for this event alone.
template <class Hooks>
VKTMidiEvent ProcessMIDIFileEvent(VKTData* pVKTData, unsigned char& RunningStatus, Hooks& hooks) {
    VKTEventByteReader in(pVKTData);
    const VKTMidiEvent e = ProcessMIDIFileEvent(in, RunningStatus, hooks);
    in.Sync();
    return e;
}
