// The program's settings ("the registry"): QSettings("Brandwyke", "Veltrino") with the section and
// value names the program gives. A name holding '/' or '\' (a file path, say) stays one key: those
// two characters and '%' are written as %2F, %5C and %25. Tests use TestProfileFolder
// (platform/TestProfile.h) so that nothing reaches the user's own settings.
//
// GUI thread only.
#pragma once

#include "platform/core/String.h"

#include <vector>

namespace plat {

class Profile {
public:
    // The stored integer, or `defaultValue` when the value is absent or not an integer.
    static int GetInt(const char* section, const char* entry, int defaultValue);
    static bool WriteInt(const char* section, const char* entry, int value);
    static String GetString(const char* section, const char* entry, const char* defaultValue = "");
    static bool WriteString(const char* section, const char* entry, const char* value);
    // The names of the section's values (decoded: a path comes back as written), in the order of
    // their keys; empty when the section does not exist.
    static std::vector<String> GetEntryNames(const char* section);
    // Whether the value exists.
    static bool Contains(const char* section, const char* entry);
    // Writes pending changes to disk.
    static void Flush();

    // The key under which a value is kept: section and entry, each encoded as above.
    static String KeyOf(const char* section, const char* entry);
};

} // namespace plat
