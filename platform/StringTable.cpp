/*
 * Maps ids to texts in one table for the process; each public function holds the same mutex while
 * it touches the table.
 */
#include "platform/StringTable.h"

#include <map>
#include <mutex>

namespace plat {

namespace {
std::mutex g_mutex;
// Built on first use, so static initialisers elsewhere can already fill it.
std::map<UINT, String>& Table() {
    static std::map<UINT, String> table;
    return table;
}
} // namespace

String LoadString(UINT id) {
    std::lock_guard lock(g_mutex);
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

} // namespace plat
