// The framework's string as the program uses it: bytes (file text is shown as Latin-1), with the
// handful of operations the program calls. Formatting is printf-style and checked by the compiler.
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>

namespace plat {

class String : public std::string {
public:
    using std::string::string;
    String() = default;
    String(const std::string& s) : std::string(s) {}
    String(std::string&& s) : std::string(std::move(s)) {}
    String(std::string_view s) : std::string(s) {}

    int GetLength() const { return static_cast<int>(size()); }
    bool IsEmpty() const { return empty(); }
    void Empty() { clear(); }

    // The leftmost / rightmost n bytes (n clamped to 0..length).
    String Left(int n) const;
    String Right(int n) const;
    String Mid(int first, int n = -1) const;
    // Index of the first occurrence at or after `start`, -1 when absent.
    int Find(std::string_view what, int start = 0) const;
    int Find(char c, int start = 0) const;
    // Removes up to n bytes at index (clamped).
    void Delete(int index, int n = 1);
    // Case-insensitive comparison of bytes in the C locale: <0, 0, >0.
    int CompareNoCase(std::string_view other) const;
    void MakeUpper();
    void MakeLower();

    [[gnu::format(printf, 2, 3)]] void Format(const char* format, ...);
    [[gnu::format(printf, 2, 3)]] void AppendFormat(const char* format, ...);
};

[[gnu::format(printf, 1, 0)]] std::string FormatV(const char* format, std::va_list args);
[[gnu::format(printf, 1, 2)]] std::string StringPrintf(const char* format, ...);

// Byte-wise case folding in the C locale (bytes taken as unsigned).
char ToUpperAscii(char c);
char ToLowerAscii(char c);

} // namespace plat
