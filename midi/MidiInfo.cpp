#include "midi/MidiInfo.h"

#include "midi/MidiNames.h"
#include "midi/MidiValueTexts.h"

#include <climits>
#include <cstring>

plat::String VKT_Nbytes2CString(unsigned length, VKTData* pVKTData) {
    plat::String text;
    for (unsigned i = 0; i < length; ++i) {
        unsigned char byte = 0;
        pVKTData->VKT_ReadBytes(&byte, 1);
        text.AppendFormat(" 0x%02X", byte);
    }
    return text;
}

plat::String VKT_Nbytes2CString(int length, const unsigned char* bytes) {
    plat::String text;
    for (int i = 0; i < length; ++i) {
        text.AppendFormat(" 0x%02X", bytes[i]);
    }
    return text;
}

namespace {

// Moves the cursor past `n` bytes; a count beyond the image throws from the cursor like a read.
void SkipBytes(VKTData* pVKTData, unsigned n) {
    while (n > 0) {
        const unsigned step = n > static_cast<unsigned>(INT_MAX) ? static_cast<unsigned>(INT_MAX) : n;
        pVKTData->VKT_Skip(static_cast<int>(step));
        n -= step;
    }
}

} // namespace

plat::String VKT_MetaEvent2CString(unsigned char status, unsigned char type, unsigned length,
                                   VKTData* pVKTData) {
    plat::String text;
    text.Format(" 0x%02X 0x%02X (%s) v0x%08X", status, type, VKT_MetaEventTypeName(type), length);
    const bool cut = length > static_cast<unsigned>(VKT_MaxMetaEventBytesShown);
    const int shown = cut ? VKT_MaxMetaEventBytesShown : static_cast<int>(length);
    unsigned char data[VKT_MaxMetaEventBytesShown];
    pVKTData->VKT_ReadBytes(data, shown);
    if (cut) {
        SkipBytes(pVKTData, length - static_cast<unsigned>(shown));
    }
    text += VKT_Nbytes2CString(shown, data);
    if (type <= 0x07) {
        const void* zero = std::memchr(data, 0, static_cast<std::size_t>(shown));
        const int textLength =
            zero ? static_cast<int>(static_cast<const unsigned char*>(zero) - data) : shown;
        text.AppendFormat(" (%.*s)", textLength, reinterpret_cast<const char*>(data));
    } else if (type == 0x51 || type == 0x58 || type == 0x59) {
        plat::String value;
        if (type == 0x51) {
            VKT_SetTempoBytesToCString(&value, data, shown);
        } else if (type == 0x58) {
            VKT_TimeSignatureBytesToCString(&value, data, shown);
        } else {
            VKT_KeySignatureBytesToCString(&value, data, shown);
        }
        text.AppendFormat(" (%s)", value.c_str());
    }
    if (cut) {
        text += "...";
    }
    return text;
}
