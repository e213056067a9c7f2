// Values that know whether they were ever assigned.
#pragma once

#include <cstdint>

class VKT_Diagnostic_bool {
public:
    VKT_Diagnostic_bool();
    virtual ~VKT_Diagnostic_bool();
    // The stored byte as a truth value, unchecked: a value never assigned reads as true.
    operator bool() const;
    VKT_Diagnostic_bool& operator=(const bool& b);
    bool VKT_IsValid() const;

private:
    std::uint8_t value_; // 0 false, 1 true, 99 never assigned
};

class VKT_Diagnostic_int {
public:
    static constexpr std::int32_t VKT_BadValue = 0x59C32506;

    VKT_Diagnostic_int();
    virtual ~VKT_Diagnostic_int();
    // Fails the check when the value was never assigned.
    operator int() const;
    // Fails the check for VKT_BadValue, before anything is stored.
    VKT_Diagnostic_int& operator=(const int& v);
    bool VKT_IsValid() const;

private:
    std::int32_t VKT_TheValue;
};
