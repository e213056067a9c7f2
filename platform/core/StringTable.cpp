/*
 * Keeps texts by id in one map behind one mutex, and splits a text into its newline-separated
 * fields. The lookups return copies made under the lock, so a later change to the table does not
 * affect them.
 */
#include "platform/core/StringTable.h"

#include <map>
#include <mutex>

namespace plat {

namespace {
std::mutex g_mutex;
std::map<UINT, String>& Table() {
    // Built on first use, so it is ready even for a caller that runs during static initialisation.
    static std::map<UINT, String> table;
    return table;
}
} // namespace

String LoadString(UINT id) {
    std::lock_guard lock(g_mutex);
    // find, unlike operator[], adds no entry, so HasString stays false for an id that was only
    // looked up.
    const auto it = Table().find(id);
    return it == Table().end() ? String() : it->second;
}

bool HasString(UINT id) {
    std::lock_guard lock(g_mutex);
    return Table().count(id) != 0;
}

void SetString(UINT id, const String& text) {
    std::lock_guard lock(g_mutex);
    Table()[id] = text;
}

void ClearStringTable() {
    std::lock_guard lock(g_mutex);
    Table().clear();
}

// Skips n newlines, then takes the text up to the next one or the end: field 1 of "a\nb" starts at
// 2 and is "b". A negative n acts as 0.
String ExtractSubString(const String& text, int n) {
    std::size_t start = 0;
    for (int i = 0; i < n; ++i) {
        const std::size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            return String();
        }
        start = nl + 1;
    }
    const std::size_t end = text.find('\n', start);
    return String(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

} // namespace plat
