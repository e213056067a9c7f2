/*
 * Builds the user's text for a file exception, with a built-in sentence when the table has no
 * prompt.
 */
#include "platform/core/Exception.h"

#include "platform/core/StringTable.h"

namespace plat {

String FileException::ErrorMessage() const {
    String text = LoadString(kPromptBase + static_cast<UINT>(cause_));
    if (text.IsEmpty()) {
        return String(StringPrintf("A file error %d occurred with %s.", cause_, fileName_.c_str()));
    }
    // The search resumes behind the inserted name, so a "%1" inside it stays.
    for (int at = text.Find("%1"); at >= 0; at = text.Find("%1", at + fileName_.GetLength())) {
        text.replace(static_cast<std::size_t>(at), 2, fileName_);
    }
    return text;
}

} // namespace plat
