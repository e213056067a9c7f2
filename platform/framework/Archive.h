// The document's archive: a direction (loading or storing) over a plat::File, with the byte and
// line reads the document's readers use. Errors are the file's FileException.
#pragma once

#include "platform/core/File.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <vector>

namespace plat {

class Archive {
public:
    enum Mode { store = 0, load = 1 };
    Archive(File& file, Mode mode) : file_(file), mode_(mode) {}
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool IsLoading() const { return mode_ == load; }
    bool IsStoring() const { return mode_ == store; }
    File* GetFile() const { return &file_; }

    // Up to n bytes; returns how many were read (fewer only at the end of the file).
    UINT Read(void* buffer, UINT n);
    void Write(const void* buffer, UINT n);
    // The next line without its "\n" or "\r\n"; false at the end of the file with nothing read.
    bool ReadString(String& line);
    // The text as it is (the caller adds line ends).
    void WriteString(const String& text);

private:
    bool Fill();

    File& file_;
    Mode mode_;
    std::vector<BYTE> buffer_;
    std::size_t at_ = 0;
};

} // namespace plat
