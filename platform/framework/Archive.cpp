/*
 * Wraps a file with a single direction, so each call first checks the mode and throws
 * FileException on the wrong one. Line reads pass through a block buffer that Fill refills, and
 * byte reads empty that buffer before turning to the file, so the two kinds can be mixed without
 * losing or repeating bytes. Writes go straight to the file.
 */
#include "platform/framework/Archive.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace {
// Loading reads the file in blocks of this size, so that line reads do not go to the file
// byte by byte.
constexpr UINT kReadBlock = 4096;
} // namespace

bool Archive::Fill() {
    // Unread bytes must be used up first, because the refill below overwrites the whole buffer.
    if (at_ < buffer_.size()) {
        return true;
    }
    buffer_.resize(kReadBlock);
    const UINT got = file_.Read(buffer_.data(), kReadBlock);
    buffer_.resize(got);
    at_ = 0;
    return got > 0;
}

UINT Archive::Read(void* buffer, UINT n) {
    if (!IsLoading()) {
        throw FileException(kFileAccessDenied, 0, file_.GetFilePath());
    }
    auto* out = static_cast<BYTE*>(buffer);
    UINT done = 0;
    // Whatever the line reads have buffered comes first.
    if (at_ < buffer_.size()) {
        const std::size_t take = std::min<std::size_t>(buffer_.size() - at_, n);
        std::memcpy(out, buffer_.data() + at_, take);
        at_ += take;
        done += static_cast<UINT>(take);
    }
    // The rest bypasses the buffer: after a 10-byte line from a full block, Read of 5000 copies
    // 4086 buffered bytes and asks the file for 914.
    while (done < n) {
        const UINT got = file_.Read(out + done, n - done);
        if (got == 0) {
            break;
        }
        done += got;
    }
    return done;
}

void Archive::Write(const void* buffer, UINT n) {
    if (!IsStoring()) {
        throw FileException(kFileAccessDenied, 0, file_.GetFilePath());
    }
    file_.Write(buffer, n);
}

bool Archive::ReadString(String& line) {
    if (!IsLoading()) {
        throw FileException(kFileAccessDenied, 0, file_.GetFilePath());
    }
    line.clear();
    bool any = false;
    while (Fill()) {
        // Set even for an empty line, so a blank line returns true and only the end of the file
        // returns false.
        any = true;
        const BYTE* begin = buffer_.data() + at_;
        const BYTE* end = buffer_.data() + buffer_.size();
        const BYTE* nl = std::find(begin, end, BYTE{'\n'});
        line.append(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(nl - begin));
        at_ += static_cast<std::size_t>(nl - begin);
        if (nl != end) {
            ++at_;
            break;
        }
    }
    // Checked once the line is whole, since "\r" can end one block and "\n" begin the next.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return any;
}

void Archive::WriteString(const String& text) {
    Write(text.data(), static_cast<UINT>(text.size()));
}

} // namespace plat
