// The program's string with a few extras. Bytes, compared and classified in the C locale.
#pragma once

#include "platform/core/String.h"

class VKTCStringPlus : public plat::String {
public:
    VKTCStringPlus();
    VKTCStringPlus(const char* s);
    VKTCStringPlus(const plat::String& s);
    virtual ~VKTCStringPlus();
    VKTCStringPlus(const VKTCStringPlus&) = default;
    VKTCStringPlus& operator=(const VKTCStringPlus& s);
    VKTCStringPlus& operator=(const plat::String& s);

    // Deletes the first occurrence of lpsz until none is left, also those a deletion creates
    // ("aabb" without "ab" is ""). lpsz must not be empty (a failed check otherwise).
    void VKTRemoveString(const char* lpsz);
    // Keeps only the letters A-Z and a-z, in order (bytes taken as unsigned, C locale).
    void VKTLeaveAlphaOnly();
    [[gnu::format(printf, 2, 3)]] void VKT_AppendFormat(const char* format, ...);
    // Whether the string starts (ends) with vStart (vEnd): false when it is shorter; IgnoreCase
    // compares ASCII letters without case. An empty vStart (vEnd) is always found.
    bool VKT_Starts(const plat::String& vStart, bool IgnoreCase = false) const;
    bool VKT_Ends(const plat::String& vEnd, bool IgnoreCase = false) const;
};
