/*
 * Turns the token texts of one event line into MIDI bytes. The parser's actions each pass a token
 * to one of two converters, and both append to the same byte list, so the order of the calls is
 * the order of the bytes. A converter tests its whole token before it appends. A bad token records
 * a reason, but later actions still run and may still append. The collected bytes are therefore
 * usable only when no failure is recorded, which the caller has to check before copying them out.
 */
#include "midi/VKT_FileDotMidDotTxt_OneLineInfo.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

#include <cstring>

namespace {

// A val shorter than start never matches, because the comparison stops at val's terminator.
bool VKTStartsWith(const wchar_t* val, const wchar_t* start) {
    return val != nullptr && std::wcsncmp(val, start, std::wcslen(start)) == 0;
}

bool VKTIsHexDigit(wchar_t ch) {
    return (ch >= L'0' && ch <= L'9') || (ch >= L'a' && ch <= L'f') || (ch >= L'A' && ch <= L'F');
}

} // namespace

int VKT_HexChar2Number(wchar_t ch) {
    if (ch >= L'0' && ch <= L'9') {
        return ch - L'0';
    }
    if (ch >= L'a' && ch <= L'f') {
        return ch - L'a' + 10;
    }
    vktcheck(ch >= L'A' && ch <= L'F');
    return ch - L'A' + 10;
}

VKT_FileDotMidDotTxt_OneLineInfo::VKT_FileDotMidDotTxt_OneLineInfo() {
    VKT_ROUTINE_INFO();
}

VKT_FileDotMidDotTxt_OneLineInfo::~VKT_FileDotMidDotTxt_OneLineInfo() {
    VKT_ROUTINE_INFO();
}

void VKT_FileDotMidDotTxt_OneLineInfo::VKT_ProductionDTFromPreviousEvent(wchar_t* val) {
    VKT_ROUTINE_INFO();
    VKT_VarLenNumber(val);
}

void VKT_FileDotMidDotTxt_OneLineInfo::VKT_ProductionProductionStatus(wchar_t* val) {
    VKT_ROUTINE_INFO();
    VKT_HexByte(val);
}

void VKT_FileDotMidDotTxt_OneLineInfo::VKT_ProductionDetailsVarLenNumber(wchar_t* val) {
    VKT_ROUTINE_INFO();
    VKT_VarLenNumber(val);
}

void VKT_FileDotMidDotTxt_OneLineInfo::VKT_ProductionDetailsHexByte(wchar_t* val) {
    VKT_ROUTINE_INFO();
    VKT_HexByte(val);
}

// Keeps the first reason, since later errors on a line often follow from it. Reason must not be
// empty, or the line would still count as good.
void VKT_FileDotMidDotTxt_OneLineInfo::VKT_Fail(const char* Reason) {
    VKT_ROUTINE_INFO();
    if (Failure.empty()) {
        Failure = Reason;
    }
}

void VKT_FileDotMidDotTxt_OneLineInfo::VKT_VarLenNumber(wchar_t* val) {
    // "v0x80" reads as 128 and gives the two bytes 81 00. "v0x" alone has no digits and fails.
    VKT_ROUTINE_INFO();
    // After a syntax error the parser may hand over another token's text: the line fails anyway.
    if (!VKTStartsWith(val, L"v0x") || val[3] == L'\0') {
        VKT_Fail("variable-length number expected");
        return;
    }
    unsigned Number = 0;
    for (const wchar_t* p = val + 3; *p != L'\0'; ++p) {
        if (!VKTIsHexDigit(*p)) {
            VKT_Fail("variable-length number expected");
            return;
        }
        Number = Number * 16 + static_cast<unsigned>(VKT_HexChar2Number(*p));
        // Tested after each digit, not once at the end: Number is at most 0x0FFFFFFF before the
        // next step, so Number * 16 + 15 still fits in 32 bits and a long token cannot wrap round
        // to a small value.
        if (Number > VKT_MaxVarLenNumber) {
            VKT_Fail("variable-length number above 0x0FFFFFFF");
            return;
        }
    }
    unsigned char bytes[5];
    const int NBytes = VKT_WriteVarLen(static_cast<int>(Number), bytes);
    std::memcpy(vBytes.AppendN(NBytes), bytes, static_cast<std::size_t>(NBytes));
}

void VKT_FileDotMidDotTxt_OneLineInfo::VKT_HexByte(wchar_t* val) {
    VKT_ROUTINE_INFO();
    // The prefix test comes first because it also rejects null, which wcslen must not get. The
    // length of exactly 4 makes val[2] and val[3] the only digits: "0x9c" gives 16 * 9 + 12 = 156.
    if (!VKTStartsWith(val, L"0x") || std::wcslen(val) != 4 || !VKTIsHexDigit(val[2]) ||
        !VKTIsHexDigit(val[3])) {
        VKT_Fail("hex byte expected");
        return;
    }
    const int Number = 16 * VKT_HexChar2Number(val[2]) + VKT_HexChar2Number(val[3]);
    *vBytes.AppendNew() = static_cast<VKT_CharForData>(Number);
}

void VKT_FileDotMidDotTxt_OneLineInfo::VKT_AppendBytesTo(VKTVArray_VKT_CharForData* pAppendToThis) {
    VKT_ROUTINE_INFO();
    // Does not look at Failure and does not clear vBytes, so a second call would append the same
    // bytes again. A line without bytes is skipped because element 0 does not exist then.
    const int NBytes = vBytes.GetNUsed();
    if (NBytes > 0) {
        std::memcpy(pAppendToThis->AppendN(NBytes), vBytes.GetAt(0), static_cast<std::size_t>(NBytes));
    }
}
