/*
 * Turns a prompt's number into the cause that plat::FileException reports from, and puts the
 * detail into the text when the report is asked for.
 */
#include "foundation/VKTFileException.h"

#include "foundation/VKTRoutineInfo.h"

// Both values become int before the subtraction, so a prompt below the base gives a negative cause
// instead of wrapping round.
VKTFileException::VKTFileException(plat::UINT promptId)
    : plat::FileException(static_cast<int>(promptId) - static_cast<int>(kPromptBase), -1, plat::String()) {
    VKT_ROUTINE_INFO();
}

VKTFileException::VKTFileException(plat::UINT promptId, const plat::String& FileName,
                                   const plat::String& vDetail)
    : plat::FileException(static_cast<int>(promptId) - static_cast<int>(kPromptBase), -1, FileName),
      Detail(vDetail), HasDetail(true) {
    VKT_ROUTINE_INFO();
}

VKTFileException::~VKTFileException() {
    VKT_ROUTINE_INFO();
}

plat::String VKTFileException::ErrorMessage() const {
    VKT_ROUTINE_INFO();
    plat::String text = plat::FileException::ErrorMessage();
    // The prompt's "%s" follows its "%1": the last one is the prompt's, whatever the file's name.
    const std::size_t at = HasDetail ? text.rfind("%s") : std::string::npos;
    if (at != std::string::npos) {
        // The search is already over, so a "%s" inside Detail stays as it is.
        text.replace(at, 2, Detail);
    }
    return text;
}
