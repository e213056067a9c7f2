// The text of a short message, as the output-buffer monitor and the event generator show it.
#include "playback/MidiInOut.h"

#include "foundation/VKTRoutineInfo.h"
#include "midi/MidiNames.h"

namespace {
constexpr unsigned char kControlChange = 0xB0;
constexpr unsigned char kProgramChange = 0xC0;
constexpr unsigned char kChannelPressure = 0xD0;
} // namespace

void VKT_MidiInOut::VKT_FormatMidiShortMsg(plat::DWORD message, plat::String* buffer) {
    VKT_ROUTINE_INFO_STATIC();
    const auto s = static_cast<unsigned char>(message & 0xFF);
    const auto d1 = static_cast<unsigned char>((message >> 8) & 0xFF);
    const auto d2 = static_cast<unsigned char>((message >> 16) & 0xFF);
    const bool system = s >= 0xF0;
    if (s < 0x80) {
        // No status byte: nothing names it.
        buffer->AppendFormat(" 0x%02X", s);
        return;
    }

    buffer->AppendFormat("(%s", VKT_StatusByteName(s));
    if (!system) {
        buffer->AppendFormat(" ch(1b) %2u", static_cast<unsigned>((s & 0x0F) + 1));
    }
    buffer->append(") ");
    buffer->AppendFormat(" 0x%02X", d1);
    if (d1 >= 0xF1 && d1 <= 0xFE) {
        return; // a system status where a data byte belongs: nothing more can be read into it
    }
    if (system) {
        return;
    }
    const unsigned char kind = s & 0xF0;
    if (kind == kProgramChange) {
        if (d1 < 128) {
            buffer->AppendFormat("(%s) ", VKT_ProgramNames[d1]);
        }
        return;
    }
    if (kind == kChannelPressure) {
        return; // two bytes in all
    }
    if (kind == kControlChange) {
        // A control change always carries its value byte.
        buffer->AppendFormat("(%s) ", VKT_ControllerName(d1));
        buffer->AppendFormat(" 0x%02X", d2);
        return;
    }
    buffer->AppendFormat(" 0x%02X", d2);
    if (kind == 0x80 || kind == 0x90) {
        plat::String note;
        VKT_PitchN2NoteName(&note, d1);
        buffer->AppendFormat("(vel. %3u) ", static_cast<unsigned>(d2));
        buffer->AppendFormat("%s ", note.c_str());
    }
}

plat::String VKT_MidiInOut::VKT_DescribeMidiShortMsg(plat::DWORD message) {
    VKT_ROUTINE_INFO_STATIC();
    plat::String text;
    VKT_FormatMidiShortMsg(message, &text);
    return text;
}
