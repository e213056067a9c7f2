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
    ~VKTFileException() override;
};
