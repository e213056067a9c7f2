// The program's names of status bytes, meta-event types, notes, keys, controllers and programs.
// Every lookup takes its byte unsigned (0..255), so a byte from a file above 0x7F never indexes
// outside a table. The returned texts are constant and live for the whole run. Any thread.
#pragma once

#include "platform/core/String.h"

inline constexpr int NCHANNELS = 16;
inline constexpr int NINSTRUMENTS = 128;

// By (status - 0x80) >> 4; "Note on " carries a trailing blank so that both note names are 8 wide.
extern const char* const VKT_StatusNames[8];
// By the low nibble of F0..FF; F0, F7 and FF are empty.
extern const char* const VKT_SystemStatusNames[16];
// By pitch modulo 12.
extern const char* const VKT_NoteNames[12];
// By Nsharps + 7, plus 3 for a minor key.
extern const char* const VKT_KeyNames[18];
extern const char* const VKT_ControllerNames[128];
extern const char* const VKT_ProgramNames[128];

// The channel-message name for 0x80..0xEF, the system-message name for 0xF0..0xFF; a byte below
// 0x80 (never a status) fails the index check.
const char* VKT_StatusByteName(unsigned char status);
// "Unknown meta-event" for every type without a name of its own.
const char* VKT_MetaEventTypeName(unsigned type);
// Controller name of a first data byte; "Undefined" for 0x80 and above.
const char* VKT_ControllerName(unsigned char controllerN);

// Channel of a channel-message status: 1..16 and 0..15.
inline int VKT_StatusToChannelN1Based(unsigned char status) {
    return (status & 0x0F) + 1;
}
inline int VKT_StatusToChannelN0Based(unsigned char status) {
    return status & 0x0F;
}

// 0x90 + channel - 1 for a note on, 0x80 + channel - 1 for a note off; the channel (1..16) is
// checked.
unsigned char VKT_NoteOnOffStatusByte(bool NoteOn, int ChannelN1Based);

// "%2s%-2d": the note name right-aligned in 2, the octave (pitch / 12 - 2) left-aligned in 2, so
// 60 is " C3 " and 0 is " C-2". PitchN must not be negative (every data byte, 0..255, is accepted).
void VKT_PitchN2NoteName(plat::String* out, int PitchN);
