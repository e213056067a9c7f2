/*
 * Shows a block of bytes as a hex dump: an address, sixteen byte values and the same bytes as
 * characters. VKTMoreInitInVKTHexView supplies the bytes, their count and the base address, and
 * sets the line count from them. Drawing and line processing then work by line number, and
 * VKTGetLine builds each line's text on demand.
 */
#include "app/VKTHexView.h"

#include "foundation/VKTRoutineInfo.h"

#include <cctype>

namespace {

constexpr int kBytesPerLine = 16;
constexpr char kHexDigits[] = "0123456789ABCDEF";

} // namespace

VKTHexView::VKTHexView() {
    VKT_ROUTINE_INFO();
}

VKTHexView::~VKTHexView() {
    VKT_ROUTINE_INFO();
}

void VKTHexView::OnInitialUpdate() {
    VKT_ROUTINE_INFO();
    VKTVeltrinoTextScrollView::OnInitialUpdate();
}

void VKTHexView::VKTMoreInitInVKTHexView(const plat::String& Title, const unsigned char* pData,
                                         plat::DWORD NBytesShown, plat::DWORD BaseAddress) {
    VKT_ROUTINE_INFO();
    vVKTData.VKT_InitIn_VKTData(pData, static_cast<int>(NBytesShown));
    NBytes = NBytesShown;
    Base = BaseAddress;
    // Rounds up so that a partial last line counts: 17 bytes give (17 + 15) / 16 = 2 lines, and 0
    // bytes give none.
    VKTSetNLines(static_cast<int>((NBytesShown + kBytesPerLine - 1) / kBytesPerLine));
    VKT_SetViewTitle(Title.c_str());
}

void VKTHexView::Derived_VKTProcessLines(ActionRoutine action, void* pData, int FirstLineN, int LastLineN) {
    VKT_ROUTINE_INFO();
    plat::String line;
    for (int LineN = FirstLineN < 0 ? 0 : FirstLineN; LineN <= LastLineN && LineN < VKTGetNLines(); ++LineN) {
        // One string serves all lines, since VKTGetLine begins with a Format that replaces the old
        // text.
        VKTGetLine(LineN, &line);
        (this->*action)(line, LineN, pData);
    }
}

void VKTHexView::Derived_VKTDrawView(plat::DC* pDC, int TopLineN, int BottomLineN, int YForTopLineN) {
    VKT_ROUTINE_INFO();
    VKTDrawLines(pDC, TopLineN, BottomLineN, YForTopLineN);
}

void VKTHexView::VKTGetLine(int lineN, plat::String* pCString) {
    VKT_ROUTINE_INFO();
    const plat::DWORD first = static_cast<plat::DWORD>(lineN) * kBytesPerLine;
    const int count =
        first >= NBytes ? 0
                        : (NBytes - first < kBytesPerLine ? static_cast<int>(NBytes - first) : kBytesPerLine);
    pCString->Format("%08X  ", static_cast<unsigned int>(Base + first));
    plat::String characters;
    const unsigned char* bytes = vVKTData.VKT_GetData() + first;
    for (int k = 0; k < kBytesPerLine; ++k) {
        if (k % 4 == 0) {
            *pCString += ' ';
        }
        // Missing bytes take three spaces, the width of a blank and two digits, so the character
        // column stays aligned on a short last line.
        if (k < count) {
            const unsigned char byte = bytes[k];
            *pCString += ' ';
            *pCString += kHexDigits[byte >> 4];
            *pCString += kHexDigits[byte & 0xF];
            characters += byte < 128 && std::isprint(byte) ? static_cast<char>(byte) : '.';
        } else {
            *pCString += "   ";
        }
    }
    *pCString += "    ";
    *pCString += characters;
}
