// The one-line text of an event read from the file image, as the information views list a track,
// and the byte texts it is built from. Every byte is shown as " 0x" and two upper-case hex digits;
// text from the file is only ever an argument of a literal format. GUI thread only.
//
// A read past the end of the image shows the cursor's warning and throws VKTException code 0
// from the cursor; nothing here catches it.
#pragma once

#include "foundation/VKTData.h"
#include "platform/core/String.h"

// The walk state an information view keeps while it turns one track into lines; zero at the start
// of every walk.
struct VKTMidiInfoView_VKTG {
    // Set by the event-text reader at FF 2F, and at a data byte that has no running status to go
    // by (the rest of such a track cannot be read).
    bool VKTEndOfTrack = false;
    // The status byte of the last channel message that carried one; 0 for none yet.
    unsigned char VKTRunningStatus = 0;
    // The text dump's form of the line: every data byte of a meta or sysex event, no cut, and the
    // free text of a text event made safe for the text-form reader (VKT_TextFormFreeText).
    bool VKTTextForm = false;
};

// Reads one event (the cursor stands after its delta time) through the shared event reader and,
// when `visible`, appends its text to *ACString; invisible, it only moves the cursor past the event.
// The running status and the end-of-track flag are kept in *pVKTG. The caller writes its own line
// prefix (delta time, position) first.
void VKTProcessMIDIFileEventForMidiInfoView(bool visible, plat::String* ACString, VKTData* AVKTData,
                                            VKTMidiInfoView_VKTG* pVKTG);

// Texts longer than this are cut to their first 997 characters and "...".
inline constexpr int VKT_MaxEventTextLength = 1000;
// Meta-event data shown (and read) at most; the rest is skipped.
inline constexpr int VKT_MaxMetaEventBytesShown = 1000;

// " 0x%02X" for each of the next `length` bytes read through the cursor (the empty text for 0).
plat::String VKT_Nbytes2CString(unsigned length, VKTData* pVKTData);
// " 0x%02X" for each of the `length` bytes of the buffer.
plat::String VKT_Nbytes2CString(int length, const unsigned char* bytes);

// " 0x%02X 0x%02X (%s) v0x%08X" (status, type, the type's name, length); then the data bytes, of
// which at most the first 1000 are read and shown; for the text types 0x00..0x07 the data as text
// in " (%s)", up to its first zero byte; for set tempo, time signature and key signature the
// decoded value in " (%s)"; and "..." at the end when the data is longer than 1000 bytes. The
// cursor stands on the first data byte and ends after the event's data.
// With `whole` (the text dump), every data byte is shown, nothing is cut, and a text event's text
// is all of its data through VKT_TextFormFreeText.
plat::String VKT_MetaEvent2CString(unsigned char status, unsigned char type, unsigned length,
                                   VKTData* pVKTData, bool whole = false);

// The bytes as free text that the text-form reader passes over as one comment: "." for a byte
// below 0x20, for 0x7F, for a "(" or ")" without its partner and for a "/" before "/" or "*"
// (which would start a comment of the reader's scanner); every other byte as it is.
plat::String VKT_TextFormFreeText(const unsigned char* bytes, int length);
