/*
 * Formats a flag as five characters, " true" or "false", in buffers used in turn, so one formatted
 * text can hold four results.
 */
#include "foundation/VKTBoolText.h"

#include <cstdio>

namespace {
constexpr int kNBuffers = 4;
constexpr int kBufferSize = 999;
char g_buffers[kNBuffers][kBufferSize];
unsigned g_index = 0;
} // namespace

const char* VKT_BoolText(bool b) {
    ++g_index;
    if (g_index >= kNBuffers) {
        g_index = 0;
    }
    std::snprintf(g_buffers[g_index], kBufferSize, "%5s", b ? "true" : "false");
    return g_buffers[g_index];
}
