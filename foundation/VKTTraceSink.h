// The trace sinks: printf-style, they discard their input (the message trace and the scrolling
// score's drawing trace call them; nothing is shown).
#pragma once

[[gnu::format(printf, 1, 2)]] inline void VKT_TraceSink(const char* /*format*/, ...) {}
[[gnu::format(printf, 1, 2)]] inline void VKT_DrawingTraceSink(const char* /*format*/, ...) {}
