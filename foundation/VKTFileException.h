// A file exception whose report is one of the program's own string-table texts.
//
//     throw VKTFileException(61446);   // the report shows LoadString(61446), "%1" = the file name
//
// Thrown by value, caught by reference (as plat::FileException or plat::Exception too).
#pragma once

#include "platform/core/Exception.h"
#include "platform/core/Types.h"

class VKTFileException : public plat::FileException {
public:
    // cause = promptId - plat::FileException::kPromptBase, no system error (-1), no file name: the
    // report loads the prompt kPromptBase + cause, that is promptId itself.
    explicit VKTFileException(plat::UINT promptId);
    // The same for a prompt that also holds "%s": the report names the file and puts Detail there.
    VKTFileException(plat::UINT promptId, const plat::String& FileName, const plat::String& Detail);
    ~VKTFileException() override;
    plat::String ErrorMessage() const override;

private:
    plat::String Detail;
    bool HasDetail = false;
};
