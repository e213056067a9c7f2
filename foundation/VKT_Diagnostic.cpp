/*
 * Wraps a bool and an int so that a value never assigned can be told from a real one. Each
 * constructor stores a marker outside the legal values, assignment replaces it, and VKT_IsValid
 * tests for it.
 */
#include "foundation/VKT_Diagnostic.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

namespace {
constexpr std::uint8_t kNeverAssigned = 99;
}

VKT_Diagnostic_bool::VKT_Diagnostic_bool() : value_(kNeverAssigned) {
    VKT_ROUTINE_INFO();
}

VKT_Diagnostic_bool::~VKT_Diagnostic_bool() {
    VKT_ROUTINE_INFO();
}

VKT_Diagnostic_bool::operator bool() const {
    VKT_ROUTINE_INFO();
    return value_ != 0;
}

// Stores exactly 0 or 1, so an assignment can't bring back the marker.
VKT_Diagnostic_bool& VKT_Diagnostic_bool::operator=(const bool& b) {
    VKT_ROUTINE_INFO();
    value_ = b ? 1 : 0;
    return *this;
}

bool VKT_Diagnostic_bool::VKT_IsValid() const {
    VKT_ROUTINE_INFO();
    return value_ == 0 || value_ == 1;
}

VKT_Diagnostic_int::VKT_Diagnostic_int() : VKT_TheValue(VKT_BadValue) {
    VKT_ROUTINE_INFO();
}

VKT_Diagnostic_int::~VKT_Diagnostic_int() {
    VKT_ROUTINE_INFO();
}

// Unlike the bool's conversion, reading checks first, so call VKT_IsValid beforehand when the
// value may be unassigned.
VKT_Diagnostic_int::operator int() const {
    VKT_ROUTINE_INFO();
    vktcheck(VKT_TheValue != VKT_BadValue);
    return VKT_TheValue;
}

VKT_Diagnostic_int& VKT_Diagnostic_int::operator=(const int& v) {
    VKT_ROUTINE_INFO();
    vktcheck(v != VKT_BadValue);
    VKT_TheValue = v;
    vktcheck(VKT_TheValue != VKT_BadValue);
    return *this;
}

bool VKT_Diagnostic_int::VKT_IsValid() const {
    VKT_ROUTINE_INFO();
    return VKT_TheValue != VKT_BadValue;
}
