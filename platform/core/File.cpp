/*
 * Reads and writes files on disk and in memory, and turns disk failures into FileException. Disk
 * writing goes through QSaveFile, which gathers the data in a temporary file and replaces the
 * target only when Close commits. Abort, a failed write or destruction without Close therefore
 * leaves the earlier file as it was.
 */
#include "platform/core/File.h"

#include <filesystem>
#include <system_error>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace plat {

// A path without a slash is returned whole; one that ends in a slash gives an empty name.
String File::GetFileName() const {
    const auto slash = path_.find_last_of('/');
    return slash == std::string::npos ? path_ : String(path_.substr(slash + 1));
}

namespace {

// The system's error decides first because it is more precise; Qt's error only tells failure from
// none.
int CauseOf(QFileDevice::FileError error, int sysError) {
    switch (sysError) {
    case ENOENT:
        return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
        return kFileBadPath;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return kFileAccessDenied;
    case EMFILE:
    case ENFILE:
        return kFileTooManyOpen;
    case ENOSPC:
        return kFileDiskFull;
    case EIO:
        return kFileHardIO;
    default:
        break;
    }
    return error == QFileDevice::NoError ? kFileNone : kFileGeneric;
}

} // namespace

// Only the device that matches mode is opened, in for reading or out for writing.
struct DiskFile::Impl {
    Mode mode = modeRead;
    QFile in;
    QSaveFile out;
    bool closed = false;
};

DiskFile::DiskFile(const String& path, Mode mode) : File(path), impl_(std::make_unique<Impl>()) {
    impl_->mode = mode;
    const QString name = QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size()));
    if (mode == modeRead) {
        impl_->in.setFileName(name);
    } else {
        impl_->out.setFileName(name);
    }
    QFileDevice& device = mode == modeRead ? static_cast<QFileDevice&>(impl_->in) : impl_->out;
    // Cleared so that an older error is not taken for this one, and read straight after the open,
    // before other calls can change it.
    errno = 0;
    const bool opened = device.open(mode == modeRead ? QIODevice::ReadOnly : QIODevice::WriteOnly);
    const int sysError = errno;
    if (!opened || (mode == modeRead && QFileInfo(name).isDir())) {
        const int cause = opened ? kFileAccessDenied : CauseOf(device.error(), sysError);
        // The exception carries a real cause even when neither errno nor Qt names one.
        throw FileException(cause == kFileNone ? kFileGeneric : cause, sysError, path);
    }
}

// Unfinished writing is dropped, not committed: a caller must call Close to keep the file and to
// learn of a failure.
DiskFile::~DiskFile() {
    if (impl_->mode == modeWrite && !impl_->closed) {
        impl_->out.cancelWriting();
    }
}

UINT DiskFile::Read(void* buffer, UINT n) {
    if (impl_->mode != modeRead) {
        throw FileException(kFileAccessDenied, 0, GetFilePath());
    }
    // Fewer bytes than asked for, or 0 at the end of the file, is a normal result; only a negative
    // count throws.
    const qint64 got = impl_->in.read(static_cast<char*>(buffer), n);
    if (got < 0) {
        throw FileException(kFileHardIO, errno, GetFilePath());
    }
    return static_cast<UINT>(got);
}

void DiskFile::Write(const void* buffer, UINT n) {
    if (impl_->mode != modeWrite || impl_->closed) {
        throw FileException(kFileAccessDenied, 0, GetFilePath());
    }
    if (impl_->out.write(static_cast<const char*>(buffer), n) != static_cast<qint64>(n)) {
        // Saved before cancelWriting, which may change errno.
        const int sysError = errno;
        impl_->out.cancelWriting();
        throw FileException(sysError == ENOSPC ? kFileDiskFull : kFileHardIO, sysError, GetFilePath());
    }
}

std::uint64_t DiskFile::GetLength() const {
    const qint64 size = impl_->mode == modeRead ? impl_->in.size() : impl_->out.size();
    return size < 0 ? 0 : static_cast<std::uint64_t>(size);
}

std::uint64_t DiskFile::GetPosition() const {
    const qint64 pos = impl_->mode == modeRead ? impl_->in.pos() : impl_->out.pos();
    return pos < 0 ? 0 : static_cast<std::uint64_t>(pos);
}

void DiskFile::Close() {
    if (impl_->closed) {
        return;
    }
    // Set before the work, so after a throw below neither a second Close nor the destructor
    // touches the device again.
    impl_->closed = true;
    if (impl_->mode == modeRead) {
        impl_->in.close();
        return;
    }
    // The buffered rest goes out first: a commit takes a failed last write for a whole file.
    errno = 0;
    if (!impl_->out.flush()) {
        const int sysError = errno;
        impl_->out.cancelWriting();
        // After cancelWriting this commit discards the temporary file instead of replacing the
        // target.
        impl_->out.commit();
        throw FileException(sysError == ENOSPC ? kFileDiskFull : kFileHardIO, sysError, GetFilePath());
    }
    errno = 0;
    if (!impl_->out.commit()) {
        throw FileException(kFileHardIO, errno, GetFilePath());
    }
}

void DiskFile::Abort() {
    if (impl_->mode == modeWrite && !impl_->closed) {
        impl_->out.cancelWriting();
        impl_->closed = true;
    }
}

MemFile::MemFile(String name, std::vector<BYTE> bytes) : File(std::move(name)), bytes_(std::move(bytes)) {}

UINT MemFile::Read(void* buffer, UINT n) {
    // Relies on position_ not lying beyond the end, which Read and Write both preserve; otherwise
    // the unsigned difference would wrap.
    const std::size_t left = bytes_.size() - position_;
    const std::size_t take = std::min<std::size_t>(left, n);
    if (take > 0) {
        std::memcpy(buffer, bytes_.data() + position_, take);
    }
    position_ += take;
    return static_cast<UINT>(take);
}

void MemFile::Write(const void* buffer, UINT n) {
    const auto* p = static_cast<const BYTE*>(buffer);
    if (position_ == bytes_.size()) {
        bytes_.insert(bytes_.end(), p, p + n);
    } else {
        // Overwrites in place and grows only by the overhang: with 10 bytes and position 8,
        // writing 4 makes 12.
        if (position_ + n > bytes_.size()) {
            bytes_.resize(position_ + n);
        }
        std::memcpy(bytes_.data() + position_, p, n);
    }
    position_ += n;
}

// Works on the text of the path, so the file need not exist and links are not resolved: "/a/../b"
// becomes "/b". An empty path, or one that cannot be made absolute, comes back unchanged.
String AbsoluteFilePath(const String& path) {
    if (path.empty()) {
        return path;
    }
    std::error_code error;
    const std::filesystem::path absolute =
        std::filesystem::absolute(std::filesystem::path(static_cast<const std::string&>(path)), error);
    if (error) {
        return path;
    }
    return String(absolute.lexically_normal().string());
}

} // namespace plat
