// The text-form parser's record of one event line: the bytes its actions give, in order (the
// delta time and every var-len number as variable-length quantities, every hex byte as one byte),
// and the first action that failed. A failed action leaves the line's bytes as they were and only
// marks the line as failed; nothing ends the program. GUI thread only (the document's load).
#pragma once

#include "midi/MidiFile.h"
#include "platform/core/String.h"

// The largest number a variable-length quantity of the file format holds (four bytes).
inline constexpr unsigned VKT_MaxVarLenNumber = 0x0FFFFFFF;

class VKT_FileDotMidDotTxt_OneLineInfo {
public:
    VKT_FileDotMidDotTxt_OneLineInfo();
    virtual ~VKT_FileDotMidDotTxt_OneLineInfo();
    VKT_FileDotMidDotTxt_OneLineInfo(const VKT_FileDotMidDotTxt_OneLineInfo&) = delete;
    VKT_FileDotMidDotTxt_OneLineInfo& operator=(const VKT_FileDotMidDotTxt_OneLineInfo&) = delete;

    // The parser's actions, each with its token's text.
    void VKT_ProductionDTFromPreviousEvent(wchar_t* val);
    void VKT_ProductionProductionStatus(wchar_t* val);
    void VKT_ProductionDetailsVarLenNumber(wchar_t* val);
    void VKT_ProductionDetailsHexByte(wchar_t* val);

    // "v0x" and hexadecimal digits: the number's variable-length quantity; a number above
    // VKT_MaxVarLenNumber fails the line.
    void VKT_VarLenNumber(wchar_t* val);
    // "0x" and two hexadecimal digits: that byte.
    void VKT_HexByte(wchar_t* val);
    void VKT_AppendBytesTo(VKTVArray_VKT_CharForData* pAppendToThis);

    // The first failed action's reason; empty while none failed.
    const plat::String& VKT_GetFailure() const { return Failure; }

private:
    void VKT_Fail(const char* Reason);

    VKTVArray_VKT_CharForData vBytes;
    plat::String Failure;
};

// 0 to 15 for 0-9, a-f and A-F; any other character is a failed check (the scanner passes none).
int VKT_HexChar2Number(wchar_t ch);
