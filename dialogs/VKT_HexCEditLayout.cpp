#include "dialogs/VKT_HexCEditLayout.h"

#include "foundation/VKTRoutineInfo.h"

namespace {

constexpr int kLineLength = 14; // four groups of three, "\r", "\n"
constexpr int kBytesPerLine = 4;
constexpr int kCarriageReturnAt = 12;
constexpr int kLineFeedAt = 13;

// The value of a hex digit, -1 for any other character.
int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// The character the layout wants at place p of a line (0 for a hex digit).
char WantedAt(int p) {
    if (p == kCarriageReturnAt) {
        return '\r';
    }
    if (p == kLineFeedAt) {
        return '\n';
    }
    return p % 3 == 0 ? ' ' : '\0';
}

} // namespace

VKT_HexCEditText VKT_AdjustHexCEditText(const plat::String& Text, int SelStart, int SelEnd) {
    VKT_ROUTINE_INFO_STATIC();
    // The text being adjusted is always the output so far followed by the input not yet read, so
    // that position i of it is out.size(); an insertion there adds to the output without reading,
    // a deletion reads without adding. One pass, each step constant time.
    VKT_HexCEditText Result;
    plat::String& Out = Result.Text;
    Out.reserve(Text.size() + Text.size() / 2 + 2);
    int Start = SelStart;
    int End = SelEnd;
    const auto Inserted = [&](int i) {
        Start += Start > i ? 1 : 0;
        End += End > i ? 1 : 0;
    };
    const auto Deleted = [&](int i) {
        Start -= Start > i ? 1 : 0;
        End -= End > i ? 1 : 0;
    };
    std::size_t Next = 0; // the next character of the input
    while (Next < Text.size()) {
        const int i = static_cast<int>(Out.size());
        const char c = Text[Next];
        const char Wanted = WantedAt(i % kLineLength);
        if (Wanted != '\0') {
            if (c == Wanted) {
                ++Next;
            } else {
                Inserted(i);
            }
            Out.push_back(Wanted);
        } else if (HexDigitValue(c) >= 0) {
            Out.push_back(c);
            ++Next;
        } else {
            Deleted(i);
            ++Next;
        }
    }
    Result.SelStart = Start;
    Result.SelEnd = End;
    return Result;
}

bool VKT_ParseHexCEditText(const plat::String& Text, VKTDataBlock* pVKTDataBlock) {
    VKT_ROUTINE_INFO_STATIC();
    if (pVKTDataBlock == nullptr) {
        return false;
    }
    const std::size_t N = Text.size();
    const std::size_t LastLine = N % kLineLength;
    if (N == 0 || LastLine % 3 != 0) {
        return false;
    }
    const std::size_t NBytes = LastLine / 3 + (N / kLineLength) * kBytesPerLine;
    if (NBytes > 0xFFFFFFFFu) {
        return false;
    }
    pVKTDataBlock->AllocateBlock(static_cast<plat::DWORD>(NBytes));
    bool InLayout = true;
    plat::DWORD Offset = 0;
    int High = 0;
    for (std::size_t i = 0; i < N; ++i) {
        const int p = static_cast<int>(i % kLineLength);
        const char Wanted = WantedAt(p);
        if (Wanted != '\0') {
            InLayout = InLayout && Text[i] == Wanted;
            continue;
        }
        const int Value = HexDigitValue(Text[i]);
        if (Value < 0) {
            InLayout = false;
            continue;
        }
        if (p % 3 == 1) {
            High = Value;
        } else {
            const unsigned char Byte = static_cast<unsigned char>(High * 16 + Value);
            pVKTDataBlock->Write(&Byte, 1, Offset);
            ++Offset;
        }
    }
    return InLayout && Offset == NBytes;
}

plat::String VKT_HexCEditTextOfBytes(const unsigned char* pBytes, int NBytes) {
    VKT_ROUTINE_INFO_STATIC();
    static const char kDigits[] = "0123456789ABCDEF";
    plat::String Text;
    if (pBytes == nullptr || NBytes <= 0) {
        return Text;
    }
    Text.reserve(static_cast<std::size_t>(NBytes) * 3 + static_cast<std::size_t>(NBytes) / 2);
    for (int i = 0; i < NBytes; ++i) {
        if (i > 0 && i % kBytesPerLine == 0) {
            Text += "\r\n";
        }
        Text.push_back(' ');
        Text.push_back(kDigits[pBytes[i] >> 4]);
        Text.push_back(kDigits[pBytes[i] & 0x0F]);
    }
    return Text;
}
