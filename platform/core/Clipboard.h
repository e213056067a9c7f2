// The clipboard, plain text only. Text is bytes; it goes to the system clipboard decoded as
// Latin-1 (each byte one character) and comes back encoded the same way (a character outside
// Latin-1 reads as '?'). GUI thread only.
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <cstddef>

namespace plat {

inline constexpr UINT CF_TEXT = 1;

// The old system's sequence: open, empty, set, close. Open fails while the clipboard is already
// open; Empty, Set and Get fail while it is not open.
bool OpenClipboard();
bool EmptyClipboard();
// CF_TEXT: `count` bytes; the text ends at the first zero byte, if any. Other formats fail.
bool SetClipboardData(UINT format, const void* data, std::size_t count);
bool IsClipboardFormatAvailable(UINT format);
// The clipboard's text (empty when it holds none).
String GetClipboardText();
bool CloseClipboard();

// Open, empty, set the text, close: true when the text is on the clipboard.
bool CopyTextToClipboard(const String& text);

} // namespace plat
