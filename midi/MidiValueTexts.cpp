#include "midi/MidiValueTexts.h"

#include "midi/MidiNames.h"

#include <limits>

namespace {

// The bytes of an event whose length is not the one its type needs.
void RawBytes(plat::String* out, const unsigned char* bytes, int NBytes) {
    out->Empty();
    for (int i = 0; i < NBytes; ++i) {
        out->AppendFormat(i == 0 ? "0x%02X" : " 0x%02X", bytes[i]);
    }
}

} // namespace

void VKT_KeySignatureToCString(plat::String* out, int Nsharps, bool minor) {
    const char* name = "??";
    if (Nsharps >= -7 && Nsharps <= 7) {
        name = VKT_KeyNames[Nsharps + 7 + (minor ? 3 : 0)];
    }
    out->Format("%s %s", name, minor ? "minor" : "major");
}

void VKT_KeySignatureBytesToCString(plat::String* out, const unsigned char* bytes, int NBytes) {
    if (NBytes != 2) {
        RawBytes(out, bytes, NBytes);
        return;
    }
    VKT_KeySignatureToCString(out, static_cast<signed char>(bytes[0]), bytes[1] != 0);
}

void VKT_TimeSignatureBytesToCString(plat::String* out, const unsigned char* bytes, int NBytes) {
    if (NBytes != 4) {
        RawBytes(out, bytes, NBytes);
        return;
    }
    const unsigned denominator = bytes[1] < 32 ? 1u << bytes[1] : 0u;
    out->Format("%i/%u", static_cast<int>(bytes[0]), denominator);
}

void VKT_UsPerQnToCString(plat::String* out, int UsPerQn) {
    const double qnPerMinute = UsPerQn == 0 ? std::numeric_limits<double>::infinity() : 60000000.0 / UsPerQn;
    out->Format("UsPerQn %7i => %.5lG crotchets (qn) per minute", UsPerQn, qnPerMinute);
}

void VKT_SetTempoBytesToCString(plat::String* out, const unsigned char* bytes, int NBytes) {
    if (NBytes != 3) {
        RawBytes(out, bytes, NBytes);
        return;
    }
    VKT_UsPerQnToCString(out, (bytes[0] << 16) | (bytes[1] << 8) | bytes[2]);
}
