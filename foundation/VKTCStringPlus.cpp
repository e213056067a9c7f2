/*
 * Extends plat::String with removal, filtering, formatted appending and tests of either end. The
 * editing methods change the string in place, while the tests compare a copy of the part
 * concerned.
 */
#include "foundation/VKTCStringPlus.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

#include <algorithm>
#include <cstdarg>

VKTCStringPlus::VKTCStringPlus() {
    VKT_ROUTINE_INFO();
}

VKTCStringPlus::VKTCStringPlus(const char* s) : plat::String(s == nullptr ? "" : s) {
    VKT_ROUTINE_INFO();
}

VKTCStringPlus::VKTCStringPlus(const plat::String& s) : plat::String(s) {
    VKT_ROUTINE_INFO();
}

VKTCStringPlus::~VKTCStringPlus() {
    VKT_ROUTINE_INFO();
}

VKTCStringPlus& VKTCStringPlus::operator=(const VKTCStringPlus& s) {
    VKT_ROUTINE_INFO();
    // The cast selects the plat::String overload; without it this operator would call itself
    // without end.
    return *this = static_cast<const plat::String&>(s);
}

VKTCStringPlus& VKTCStringPlus::operator=(const plat::String& s) {
    VKT_ROUTINE_INFO();
    if (&s != this) {
        plat::String::operator=(s);
    }
    return *this;
}

void VKTCStringPlus::VKTRemoveString(const char* lpsz) {
    VKT_ROUTINE_INFO();
    vktcheck(lpsz != nullptr && lpsz[0] != '\0');
    // This is a view, not a copy, so lpsz must not point into this string, whose bytes move at
    // each Delete.
    const std::string_view what(lpsz);
    // Each deletion shortens the string, so the loop ends.
    for (int at = Find(what); at >= 0; at = Find(what)) {
        Delete(at, static_cast<int>(what.size()));
    }
}

void VKTCStringPlus::VKTLeaveAlphaOnly() {
    VKT_ROUTINE_INFO();
    auto notLetter = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return !((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z'));
    };
    // remove_if moves the letters to the front in their order and erase cuts off what is left
    // behind: "a-1b" becomes "ab".
    erase(std::remove_if(begin(), end(), notLetter), end());
}

void VKTCStringPlus::VKT_AppendFormat(const char* format, ...) {
    VKT_ROUTINE_INFO();
    std::va_list args;
    va_start(args, format);
    // The text is complete before the append begins, so an argument may point into this string.
    append(plat::FormatV(format, args));
    va_end(args);
}

bool VKTCStringPlus::VKT_Starts(const plat::String& vStart, bool IgnoreCase) const {
    VKT_ROUTINE_INFO();
    // A shorter string is refused first, so Left is not asked for more bytes than there are.
    if (GetLength() < vStart.GetLength()) {
        return false;
    }
    const plat::String part = Left(vStart.GetLength());
    return IgnoreCase ? part.CompareNoCase(vStart) == 0 : part == vStart;
}

bool VKTCStringPlus::VKT_Ends(const plat::String& vEnd, bool IgnoreCase) const {
    VKT_ROUTINE_INFO();
    if (GetLength() < vEnd.GetLength()) {
        return false;
    }
    const plat::String part = Right(vEnd.GetLength());
    return IgnoreCase ? part.CompareNoCase(vEnd) == 0 : part == vEnd;
}
