// The string table: texts by id. `resources/` fills it at start-up; tests fill it directly.
// Filled before other threads start; read from any thread afterwards.
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"

namespace plat {

// The text with that id, empty when there is none.
String LoadString(UINT id);
// Whether a text with that id exists.
bool HasString(UINT id);
void SetString(UINT id, const String& text);
void ClearStringTable();

// Field n (from 0) of a text whose fields are separated by "\n" (a command's "prompt\ntip", a
// document template's seven fields); empty when the text has fewer fields.
String ExtractSubString(const String& text, int n);

} // namespace plat
