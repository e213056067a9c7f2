// The program's own exception: thrown by value, caught by reference (`catch (const VKTException& e)`).
#pragma once

#include "platform/core/Exception.h"

#include <cstdint>

class VKTException : public plat::Exception {
public:
    // Codes the program throws.
    static constexpr std::int32_t VKT_ReadPastEnd = 0;          // a cursor read or skip was refused
    static constexpr std::int32_t VKT_FileSeriouslyCorrupt = 1; // the file analysis gave up

    explicit VKTException(int code);
    ~VKTException() override;

    int VKT_GetCode() const { return code_; }
    const char* what() const noexcept override;
    plat::String ErrorMessage() const override;

private:
    std::int32_t code_;
};
