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
// The readers this serves, and the hooks each redeclares:
//   first analysis     VKTOnMeta (reads <= 100 bytes of data), VKTOnEndOfTrack, VKTOnChannelMessage
//                      (marks the channel of note off / note on), VKTOnMissingStatus (corrupt flag
//                      and end of track); result from the returned event's Kind and Status
//   track walk         VKTOnEndOfTrack; offsets from the returned event and the cursor
//   event typing       VKTOnSysex, VKTOnMeta, VKTOnChannelMessage stop after the length or d1
//   play thread        VKTOnSysex (an output entry), VKTOnMeta (tempo, end of track),
//                      VKTOnChannelMessage (VKTMakeShortMidiMessage with Length as the bytes remaining)
//   info view text     every hook (text or skip); VKTOnEndOfTrack sets the view record's end flag
//   event editing      VKTOnSysex, VKTOnMeta, VKTOnChannelMessage open the matching editor
//   score analysis     VKTOnChannelMessage (pairs note on / note off), VKTOnEndOfTrack
//   track hex view     VKTOnEndOfTrack
// Threads: whichever thread owns the cursor and the hooks (the play thread on its own copy of the
// image, every other reader on the GUI thread).
#pragma once

#include "foundation/VKTData.h"
#include "midi/MidiFile.h"

#include <climits>
#include <cstdint>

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
    void VKTOnSysex(VKTData* pVKTData, const VKTMidiEvent& e) { VKTSkipEventBytes(pVKTData, e.Length); }
    void VKTOnSysexEscape(VKTData* pVKTData, const VKTMidiEvent& e) { VKTSkipEventBytes(pVKTData, e.Length); }
    void VKTOnMeta(VKTData* pVKTData, const VKTMidiEvent& e) { VKTSkipEventBytes(pVKTData, e.Length); }
    void VKTOnEndOfTrack(const VKTMidiEvent&) {}
    void VKTOnSystemByte(VKTData*, const VKTMidiEvent&) {}
    void VKTOnChannelMessage(VKTData* pVKTData, const VKTMidiEvent& e) {
        VKTSkipEventBytes(pVKTData, e.Length);
    }
    void VKTOnMissingStatus(VKTData*, const VKTMidiEvent& e) {
        static_cast<Derived*>(this)->VKTOnEndOfTrack(e);
    }
};

// Hooks that take every default: the event is skipped whole.
struct VKTSkipEventHooks : VKTMidiEventHooks<VKTSkipEventHooks> {};

template <class Hooks>
VKTMidiEvent ProcessMIDIFileEvent(VKTData* pVKTData, unsigned char& RunningStatus, Hooks& hooks) {
    VKTMidiEvent e;
    e.Offset = pVKTData->VKT_GetOffset();
    unsigned char b = 0;
    pVKTData->VKT_ReadBytes(&b, 1);

    if (b >= 0xF0) {
        e.Status = b;
        if (b == 0xF0 || b == 0xF7) {
            unsigned int length = 0;
            VKT_ReadVarLen(pVKTData, &length);
            e.Length = length;
            e.DataOffset = pVKTData->VKT_GetOffset();
            if (b == 0xF0) {
                e.Kind = VKTMidiEventKind::Sysex;
                hooks.VKTOnSysex(pVKTData, e);
            } else {
                e.Kind = VKTMidiEventKind::SysexEscape;
                hooks.VKTOnSysexEscape(pVKTData, e);
            }
        } else if (b == 0xFF) {
            pVKTData->VKT_ReadBytes(&e.Type, 1);
            unsigned int length = 0;
            VKT_ReadVarLen(pVKTData, &length);
            e.Length = length;
            e.DataOffset = pVKTData->VKT_GetOffset();
            e.Kind = VKTMidiEventKind::Meta;
            hooks.VKTOnMeta(pVKTData, e);
            if (e.Type == 0x2F) {
                hooks.VKTOnEndOfTrack(e);
            }
        } else {
            e.Kind = VKTMidiEventKind::SystemByte;
            e.DataOffset = pVKTData->VKT_GetOffset();
            hooks.VKTOnSystemByte(pVKTData, e);
        }
        return e;
    }

    if (b & 0x80) {
        RunningStatus = b;
        e.HasOwnStatus = true;
        e.DataOffset = pVKTData->VKT_GetOffset();
        pVKTData->VKT_ReadBytes(&e.Data1, 1);
    } else if (RunningStatus < 0x80 || RunningStatus >= 0xF0) {
        e.Kind = VKTMidiEventKind::MissingStatus;
        e.Data1 = b;
        e.DataOffset = e.Offset;
        hooks.VKTOnMissingStatus(pVKTData, e);
        return e;
    } else {
        e.Data1 = b;
        e.DataOffset = e.Offset;
    }
    e.Kind = VKTMidiEventKind::Channel;
    e.Status = RunningStatus;
    e.Length = static_cast<std::uint32_t>(VKT_LengthByStatusTable[(RunningStatus - 0x80) >> 4] - 2);
    hooks.VKTOnChannelMessage(pVKTData, e);
    return e;
}
