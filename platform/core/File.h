// Files as the document's archive sees them: a file on disk (over QFile, written through a
// temporary that replaces the file only when the whole write succeeded) or bytes in memory.
// Errors are thrown as plat::FileException with the framework's causes. GUI thread or any one
// thread at a time per object.
#pragma once

#include "platform/core/Exception.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace plat {

// The framework's file-exception causes.
enum FileExceptionCause : int {
    kFileNone = 0,
    kFileGeneric = 1,
    kFileNotFound = 2,
    kFileBadPath = 3,
    kFileTooManyOpen = 4,
    kFileAccessDenied = 5,
    kFileInvalid = 6,
    kFileHardIO = 10,
    kFileDiskFull = 13,
    kFileEndOfFile = 14,
};

class File {
public:
    virtual ~File() = default;
    // Up to n bytes into buffer; returns how many were read (0 at the end).
    virtual UINT Read(void* buffer, UINT n) = 0;
    // All n bytes or a FileException.
    virtual void Write(const void* buffer, UINT n) = 0;
    virtual std::uint64_t GetLength() const = 0;
    virtual std::uint64_t GetPosition() const = 0;
    // Ends the file's use; for a file written on disk, this is when the file is replaced.
    virtual void Close() {}
    const String& GetFilePath() const { return path_; }
    // The last element of the path.
    String GetFileName() const;

protected:
    explicit File(String path) : path_(std::move(path)) {}

private:
    String path_;
};

class DiskFile : public File {
public:
    enum Mode { modeRead, modeWrite };
    // Throws FileException (cause and the system's errno) when the file cannot be opened.
    DiskFile(const String& path, Mode mode);
    ~DiskFile() override;
    UINT Read(void* buffer, UINT n) override;
    void Write(const void* buffer, UINT n) override;
    std::uint64_t GetLength() const override;
    std::uint64_t GetPosition() const override;
    // For a written file: commits the temporary over the file (FileException on failure).
    void Close() override;
    // Drops what was written; the file on disk stays as it was.
    void Abort();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

class MemFile : public File {
public:
    explicit MemFile(String name = String(), std::vector<BYTE> bytes = {});
    UINT Read(void* buffer, UINT n) override;
    void Write(const void* buffer, UINT n) override;
    std::uint64_t GetLength() const override { return bytes_.size(); }
    std::uint64_t GetPosition() const override { return position_; }
    const std::vector<BYTE>& Bytes() const { return bytes_; }

private:
    std::vector<BYTE> bytes_;
    std::size_t position_ = 0;
};

// The path made absolute against the current folder ("." and ".." folded); an absolute path
// keeps its bytes but for that folding. Empty stays empty.
String AbsoluteFilePath(const String& path);

} // namespace plat
