// The string table: texts by id. `resources/` fills it at start-up; tests fill it directly.
// Filled before other threads start; read from any thread afterwards.
#pragma once

#include "platform/String.h"
#include "platform/Types.h"

namespace plat {

// The text with that id, empty when there is none.
String LoadString(UINT id);
// Whether a text with that id exists.
bool HasString(UINT id);
void SetString(UINT id, const String& text);
void ClearStringTable();

} // namespace plat
