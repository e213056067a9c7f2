// Texts of the time-map values: key signatures, time signatures and tempi, from their numbers or
// from the data bytes of their meta events. Any thread.
//
// The byte decoders take the data of an event read from a file, whose length the file decides: a
// count other than the standard one (2 for a key, 4 for a time signature, 3 for a tempo) gives the
// bytes as they stand, "0x%02X" each separated by blanks, instead of a decoded value.
#pragma once

#include "midi/MidiFile.h"
#include "platform/core/String.h"

// "%s %s": the key name and "minor" or "major"; a Nsharps outside -7..7 names the key "??".
void VKT_KeySignatureToCString(plat::String* out, int Nsharps, bool minor);
// The key text of (bytes[0] as a signed byte, bytes[1] != 0).
void VKT_KeySignatureBytesToCString(plat::String* out, const VKT_CharForData* bytes, int NBytes);
// "%i/%u": bytes[0] over 2 to the power bytes[1] (0 for a power of 32 or more).
void VKT_TimeSignatureBytesToCString(plat::String* out, const VKT_CharForData* bytes, int NBytes);
// "UsPerQn %7i => %.5lG crotchets (qn) per minute"; a UsPerQn of 0 shows INF.
void VKT_UsPerQnToCString(plat::String* out, int UsPerQn);
// The tempo text of the three bytes read big-endian.
void VKT_SetTempoBytesToCString(plat::String* out, const VKT_CharForData* bytes, int NBytes);
