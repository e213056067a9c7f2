// The command-line record: the parser hands it each argument in order, split into flags and file
// names.
//
// An argument that begins with "-" is a flag (the text without the "-"); "/FullScore" in any case
// is a flag too, so that the program's one slash option keeps working. Every other argument,
// absolute paths beginning with "/" included, is a file name. GUI thread only.
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <vector>

namespace plat {

class CommandLineInfo {
public:
    virtual ~CommandLineInfo() = default;
    // One argument: its text (without a flag's leading character), whether it is a flag, and
    // whether it is the last argument. The base does nothing.
    virtual void ParseParam(const char* text, BOOL bFlag, BOOL bLast);
};

// Hands each argument to info.ParseParam in order (the program's own name not included).
void ParseCommandLineArguments(CommandLineInfo& info, const std::vector<String>& arguments);

// The arguments Qt leaves for the program (its own options removed), without the program's name,
// as bytes in the file system's encoding. Empty before the QApplication exists.
std::vector<String> ProgramArguments();

// The running executable's absolute path (not what the caller typed), in the file system's
// encoding. Empty before the QApplication exists.
String ProgramPath();

} // namespace plat
