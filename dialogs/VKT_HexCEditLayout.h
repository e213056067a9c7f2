// The text of the hex byte edit (VKT_HexCEdit): bytes as hex, four a line. A line is 14
// characters: four groups of a blank and two hex digits (high nibble, then low), then "\r\n". The
// last line holds one to four groups, and may end with its break. For character i, p = i mod 14:
// p 0, 3, 6, 9 a blank; p 1, 4, 7, 10 a high nibble; p 2, 5, 8, 11 a low nibble; p 12 "\r";
// p 13 "\n". A text of n characters holds (n mod 14) / 3 + (n / 14) * 4 bytes.
//
// These are the control's rules as plain functions of the text, so that they can be tried and timed
// without a window.
#pragma once

#include "foundation/VKTDataBlock.h"
#include "platform/core/String.h"

// A text and its selection (start, end), counted in the text.
struct VKT_HexCEditText {
    plat::String Text;
    int SelStart = 0;
    int SelEnd = 0;
};

// Puts the text into the layout, walking it once from the start: at a line's end a missing "\r" or
// "\n" is inserted, at a group's start a missing blank; a character that is not a hex digit where
// a digit belongs is deleted. A selection end after an inserted character moves on by one, one
// after a deleted character back by one, so the selection stays on the same characters. Nothing is
// added after the last character. Time and memory in proportion to the text.
VKT_HexCEditText VKT_AdjustHexCEditText(const plat::String& Text, int SelStart, int SelEnd);

// Parses a text in the layout into the block, allocated to the text's number of bytes and written
// one byte at a time. False for an empty text, for one whose last group is not whole, and for one
// with any character out of place; the block's bytes then mean nothing. A whole last line with its
// break is accepted. Digits "a" to "f" read as "A" to "F".
bool VKT_ParseHexCEditText(const plat::String& Text, VKTDataBlock* pVKTDataBlock);

// The text of NBytes bytes in the layout: " %02X" for each byte, and "\r\n" after every fourth byte
// that more bytes follow. Empty for no bytes.
plat::String VKT_HexCEditTextOfBytes(const unsigned char* pBytes, int NBytes);
