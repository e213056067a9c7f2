// "%5s" of "true" or "false" in the next of four rotating buffers: the result stays valid for four
// further calls. GUI thread only (the buffers are not synchronised).
#pragma once

const char* VKT_BoolText(bool b);
