#include "foundation/VKTFileException.h"

#include "foundation/VKTRoutineInfo.h"

VKTFileException::VKTFileException(plat::UINT promptId)
    : plat::FileException(static_cast<int>(promptId) - static_cast<int>(kPromptBase), -1, plat::String()) {
    VKT_ROUTINE_INFO();
}

VKTFileException::~VKTFileException() {
    VKT_ROUTINE_INFO();
}
