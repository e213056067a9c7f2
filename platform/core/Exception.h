// The exception base of the program's own exceptions (the framework's exception class): thrown by
// value, caught by reference, derived from std::exception so that a plain catch sees it.
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <exception>

namespace plat {

class Exception : public std::exception {
public:
    Exception() = default;
    const char* what() const noexcept override { return "Veltrino exception"; }
    // The text the user sees when the exception is reported (the framework's error message).
    virtual String ErrorMessage() const { return String(what()); }
};

// The framework's file exception: a cause, the system's error and a file name. Its report loads
// the prompt 0xF1A0 + cause from the string table, with "%1" replaced by the file name.
class FileException : public Exception {
public:
    static constexpr UINT kPromptBase = 0xF1A0;
    FileException(int cause, long osError, String fileName)
        : cause_(cause), osError_(osError), fileName_(std::move(fileName)) {}
    int Cause() const { return cause_; }
    long OsError() const { return osError_; }
    const String& FileName() const { return fileName_; }
    void SetFileName(String name) { fileName_ = std::move(name); }
    const char* what() const noexcept override { return "file exception"; }
    String ErrorMessage() const override;

private:
    int cause_;
    long osError_;
    String fileName_;
};

} // namespace plat
