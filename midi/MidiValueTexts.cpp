/*
 * Turns time-map numbers, or the data bytes of their meta events, into readable text. The byte
 * decoders check the count first, hand a wrong count to RawBytes, and otherwise pass the decoded
 * number to the matching number formatter or format it themselves.
 */
#include "midi/MidiValueTexts.h"

#include "midi/MidiNames.h"

#include <limits>

namespace {

// The bytes of an event whose length is not the one its type needs.
void RawBytes(plat::String* out, const VKT_CharForData* bytes, int NBytes) {
    out->Empty();
    for (int i = 0; i < NBytes; ++i) {
        if (i > 0) {
            *out += ' ';
        }
        out->AppendFormat("0x%02X", bytes[i]);
    }
}

} // namespace

void VKT_KeySignatureToCString(plat::String* out, int Nsharps, bool minor) {
    const char* name = "??";
    if (Nsharps >= -7 && Nsharps <= 7) {
        // Relative keys share an entry: 3 sharps major and 0 sharps minor both give index 10. The
        // extremes are 0 (-7 major) and 17 (7 minor), the last of the 18 names.
        name = VKT_KeyNames[Nsharps + 7 + (minor ? 3 : 0)];
    }
    out->Format("%s %s", name, minor ? "minor" : "major");
}

void VKT_KeySignatureBytesToCString(plat::String* out, const VKT_CharForData* bytes, int NBytes) {
    if (NBytes != 2) {
        RawBytes(out, bytes, NBytes);
        return;
    }
    // The signed cast makes flats negative: 0xFD is -3, not 253.
    VKT_KeySignatureToCString(out, static_cast<signed char>(bytes[0]), bytes[1] != 0);
}

void VKT_TimeSignatureBytesToCString(plat::String* out, const VKT_CharForData* bytes, int NBytes) {
    if (NBytes != 4) {
        RawBytes(out, bytes, NBytes);
        return;
    }
    const unsigned denominator = VKT_IntPower(2, bytes[1]);
    out->Format("%i/%u", static_cast<int>(bytes[0]), denominator);
}

void VKT_UsPerQnToCString(plat::String* out, int UsPerQn) {
    const double qnPerMinute = UsPerQn == 0 ? std::numeric_limits<double>::infinity() : 60000000.0 / UsPerQn;
    out->Format("UsPerQn %7i => %.5lG crotchets (qn) per minute", UsPerQn, qnPerMinute);
}

void VKT_SetTempoBytesToCString(plat::String* out, const VKT_CharForData* bytes, int NBytes) {
    if (NBytes != 3) {
        RawBytes(out, bytes, NBytes);
        return;
    }
    // For example 07 A1 20 is 500000, shown as 120 per minute.
    VKT_UsPerQnToCString(out, VKT_HiByteFirstNBytes2int(bytes, 3));
}
