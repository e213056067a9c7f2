// The one reader of a single MIDI file event, shared by every part of the program that walks a file
// image in place. Each reader supplies a hooks object; the decoding rules live only here.
//
// Contract of ProcessMIDIFileEvent(cursor, RunningStatus, hooks):
// - entered with the cursor on the event's first byte, just after its delta time (the caller reads
//   the delta time); returns with the cursor just after the event when the hooks consume what the
//   defaults consume (a hook may stop early: the event-typing reader does);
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

namespace vkt_detail {

// The event's bytes read with the offset held in a register: the cursor's Offset is written back
// before every hook and at the end, so hooks and callers see the cursor as if every byte had been
// read through it. A byte outside the cursor's bytes is refused by the cursor itself.
class VKTEventByteReader {
public:
    explicit VKTEventByteReader(VKTData* pVKTData)
        : cursor_(pVKTData), data_(pVKTData->VKT_GetData()), size_(pVKTData->VKT_GetSize()),
          offset_(pVKTData->VKT_GetOffset()) {
        VKT_ROUTINE_INFO();
    }

    int Offset() const { return offset_; }
    void Sync() {
        VKT_ROUTINE_INFO();
        cursor_->VKT_SetOffset(offset_);
    }

    unsigned char Byte() {
        VKT_ROUTINE_INFO();
        if (static_cast<unsigned int>(offset_) >= static_cast<unsigned int>(size_)) [[unlikely]] {
            Refuse(cursor_, offset_);
        }
        return data_[offset_++];
    }

    // Bytes left after the offset; only after a successful Byte() (so 0 <= offset <= size).
    unsigned int Available() const { return static_cast<unsigned int>(size_ - offset_); }
    // The next byte when there is one, else the byte just read, without a branch (the caller
    // decides by Available()). Only after a successful Byte().
    unsigned char PeekOrLast() const { return data_[offset_ - (offset_ == size_)]; }
    // By at most Available() bytes.
    void Advance(int n) {
        VKT_ROUTINE_INFO();
        offset_ += n;
    }
    // Skips n bytes of event data; refused by the cursor (offset unchanged) when they are not all there.
    void Skip(std::uint32_t n) {
        VKT_ROUTINE_INFO();
        if (n > Available()) [[unlikely]] {
            Sync();
            VKTSkipEventBytes(cursor_, n); // refused
        }
        offset_ += static_cast<int>(n);
    }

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

    VKTData* cursor_;
    const unsigned char* data_;
    int size_;
    int offset_;
};

} // namespace vkt_detail

// Whether Hooks takes the default of a hook (does not redeclare it): the body then skips the data
// itself, which is what the default does, without a round trip through the cursor.
#define VKT_HOOK_IS_DEFAULT(Hooks, name)                                                                     \
    std::is_same_v<decltype(&Hooks::name), decltype(&VKTMidiEventHooks<Hooks>::name)>

template <class Hooks>
VKTMidiEvent ProcessMIDIFileEvent(VKTData* pVKTData, unsigned char& RunningStatus, Hooks& hooks) {
    vkt_detail::VKTEventByteReader in(pVKTData);
    VKTMidiEvent e;
    e.Offset = in.Offset();
    const unsigned char b = in.Byte();

    if (b >= 0xF0) [[unlikely]] {
        e.Status = b;
        if (b == 0xF0 || b == 0xF7) {
            e.Length = in.VarLen();
            e.DataOffset = in.Offset();
            in.Sync();
            if (b == 0xF0) {
                e.Kind = VKTMidiEventKind::Sysex;
                hooks.VKTOnSysex(pVKTData, e);
            } else {
                e.Kind = VKTMidiEventKind::SysexEscape;
                hooks.VKTOnSysexEscape(pVKTData, e);
            }
        } else if (b == 0xFF) {
            e.Type = in.Byte();
            e.Length = in.VarLen();
            e.DataOffset = in.Offset();
            e.Kind = VKTMidiEventKind::Meta;
            if constexpr (VKT_HOOK_IS_DEFAULT(Hooks, VKTOnMeta)) {
                in.Skip(e.Length);
                in.Sync();
            } else {
                in.Sync();
                hooks.VKTOnMeta(pVKTData, e);
            }
            if (e.Type == kMetaEndOfTrack) {
                hooks.VKTOnEndOfTrack(e);
            }
        } else {
            e.Kind = VKTMidiEventKind::SystemByte;
            e.DataOffset = in.Offset();
            in.Sync();
            hooks.VKTOnSystemByte(pVKTData, e);
        }
        return e;
    }

    // A status byte or a data byte under the running status. The two mix unpredictably in real
    // files, so the choice is made with masks instead of a branch: with a status, the running
    // status becomes b and d1 is the next byte; without one, d1 is b.
    const unsigned int hasOwnStatus = b >> 7;
    const unsigned int statusMask = 0u - hasOwnStatus;
    const unsigned int status = (b & statusMask) | (RunningStatus & ~statusMask);
    if (static_cast<unsigned char>(status - 0x80) >= 0x70) [[unlikely]] {
        // Not 0x80..0xEF: a data byte with no running status in force. Nothing more is read.
        e.Kind = VKTMidiEventKind::MissingStatus;
        e.Data1 = b;
        e.DataOffset = e.Offset;
        in.Sync();
        hooks.VKTOnMissingStatus(pVKTData, e);
        return e;
    }
    if (hasOwnStatus > in.Available()) [[unlikely]] {
        in.Byte(); // refused: the status byte is the last of the bytes
    }
    const unsigned int next = in.PeekOrLast();
    RunningStatus = static_cast<unsigned char>(status);
    e.HasOwnStatus = hasOwnStatus != 0;
    e.Data1 = static_cast<unsigned char>((next & statusMask) | (b & ~statusMask));
    e.DataOffset = e.Offset + static_cast<int>(hasOwnStatus);
    in.Advance(static_cast<int>(hasOwnStatus));
    e.Kind = VKTMidiEventKind::Channel;
    e.Status = RunningStatus;
    // VKT_LengthByStatusTable[(status - 0x80) >> 4] - 2, computed: one byte follows d1 except after
    // program change (Cn) and channel aftertouch (Dn). Kept off the table to shorten the offset's
    // dependency chain from one event to the next.
    e.Length = (status & 0xE0u) != 0xC0u;
    if constexpr (VKT_HOOK_IS_DEFAULT(Hooks, VKTOnChannelMessage)) {
        in.Skip(e.Length);
        in.Sync();
    } else {
        in.Sync();
        hooks.VKTOnChannelMessage(pVKTData, e);
    }
    return e;
}

#undef VKT_HOOK_IS_DEFAULT
