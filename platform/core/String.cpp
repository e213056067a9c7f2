/*
 * Implements the string operations on top of std::string, taking int positions and bringing them
 * into range before they are converted to unsigned sizes. The printf-style functions all get their
 * text from FormatV, which measures first and allocates only for long results. Case folding
 * touches ASCII letters only, whatever the locale.
 */
#include "platform/core/String.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace plat {

std::string FormatV(const char* format, std::va_list args) {
    std::va_list copy;
    // The first vsnprintf uses up the list it is given, so it gets a copy and args stays fresh for
    // a second pass.
    va_copy(copy, args);
    char small[256];
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0) {
        return std::string();
    }
    // n leaves out the terminator: 255 characters still fit in the buffer, 256 take the second
    // pass.
    if (static_cast<std::size_t>(n) < sizeof small) {
        return std::string(small, static_cast<std::size_t>(n));
    }
    // The extra byte is room for the terminator, cut off again by the resize.
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::string StringPrintf(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::string s = FormatV(format, args);
    va_end(args);
    return s;
}

char ToUpperAscii(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') ? static_cast<char>(u - 'a' + 'A') : c;
}

char ToLowerAscii(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') ? static_cast<char>(u - 'A' + 'a') : c;
}

String String::Left(int n) const {
    n = std::clamp(n, 0, GetLength());
    return String(substr(0, static_cast<std::size_t>(n)));
}

String String::Right(int n) const {
    n = std::clamp(n, 0, GetLength());
    return String(substr(size() - static_cast<std::size_t>(n)));
}

String String::Mid(int first, int n) const {
    // first is clamped before avail is computed, so avail is never negative. Mid(4, 10) of
    // "abcdef" has 2 bytes available and returns "ef"; a negative first counts as 0 without
    // shortening n.
    first = std::clamp(first, 0, GetLength());
    const int avail = GetLength() - first;
    if (n < 0 || n > avail) {
        n = avail;
    }
    return String(substr(static_cast<std::size_t>(first), static_cast<std::size_t>(n)));
}

int String::Find(std::string_view what, int start) const {
    // A start equal to the length is allowed, so an empty text is found there; beyond it the
    // answer is -1.
    if (start < 0 || start > GetLength()) {
        return -1;
    }
    const auto pos = find(what, static_cast<std::size_t>(start));
    return pos == npos ? -1 : static_cast<int>(pos);
}

int String::Find(char c, int start) const {
    return Find(std::string_view(&c, 1), start);
}

void String::Delete(int index, int n) {
    // An index outside the text removes nothing; unlike in Mid, it is not moved into range.
    if (index < 0 || index >= GetLength() || n <= 0) {
        return;
    }
    n = std::min(n, GetLength() - index);
    erase(static_cast<std::size_t>(index), static_cast<std::size_t>(n));
}

int String::CompareNoCase(std::string_view other) const {
    const std::size_t n = std::min(size(), other.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Compared as unsigned, so bytes from 0x80 up sort after the ASCII ones. When one text is
        // a prefix of the other, the shorter sorts first: "ab" against "ABC" gives -1.
        const auto a = static_cast<unsigned char>(ToLowerAscii((*this)[i]));
        const auto b = static_cast<unsigned char>(ToLowerAscii(other[i]));
        if (a != b) {
            return a < b ? -1 : 1;
        }
    }
    if (size() == other.size()) {
        return 0;
    }
    return size() < other.size() ? -1 : 1;
}

void String::MakeUpper() {
    std::transform(begin(), end(), begin(), ToUpperAscii);
}

void String::MakeLower() {
    std::transform(begin(), end(), begin(), ToLowerAscii);
}

void String::Format(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    // The result is built in a separate string before it is assigned, so an argument may point
    // into this string's own text.
    assign(FormatV(format, args));
    va_end(args);
}

void String::AppendFormat(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    append(FormatV(format, args));
    va_end(args);
}

} // namespace plat
