/*
 * Carries an integer code with a throw: what() is the same for every code, while ErrorMessage
 * includes the number, as in "VKTException 1".
 */
#include "foundation/VKTException.h"

#include "foundation/VKTRoutineInfo.h"

VKTException::VKTException(int code) : code_(code) {
    VKT_ROUTINE_INFO();
}

VKTException::~VKTException() {
    VKT_ROUTINE_INFO();
}

const char* VKTException::what() const noexcept {
    VKT_ROUTINE_INFO();
    return "VKTException";
}

plat::String VKTException::ErrorMessage() const {
    VKT_ROUTINE_INFO();
    return plat::String(plat::StringPrintf("VKTException %d", static_cast<int>(code_)));
}
