/*
 * Turns one MIDI event, read through a cursor, into one line of text. The entry point hands a hook
 * object to the shared event reader, which calls the hook for the kind of event found; the hook
 * consumes the data and collects text in its own string, which is cut if too long and appended at
 * the end. A hidden line takes the same route without gathering text, so cursor, running status
 * and end flag stay in step whatever is displayed.
 */
#include "midi/MidiInfo.h"

#include "foundation/VKTRoutineInfo.h"
#include "midi/MidiConstants.h"

#include "midi/MidiNames.h"
#include "midi/MidiValueTexts.h"
#include "midi/ProcessMIDIFileEvent.h"

#include <cstring>
#include <vector>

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

plat::String VKT_TextFormFreeText(const unsigned char* bytes, int length) {
    // A stack of open positions pairs each ")" with the nearest free "(" before it. Whether a "("
    // has a partner depends on later bytes, so the pairs are found before any character is
    // written: ")(a)(" becomes ".(a).".
    std::vector<bool> paired(static_cast<std::size_t>(length > 0 ? length : 0), false);
    std::vector<int> open;
    for (int i = 0; i < length; ++i) {
        if (bytes[i] == '(') {
            open.push_back(i);
        } else if (bytes[i] == ')' && !open.empty()) {
            paired[static_cast<std::size_t>(open.back())] = true;
            paired[static_cast<std::size_t>(i)] = true;
            open.pop_back();
        }
    }
    plat::String text;
    text.reserve(static_cast<std::size_t>(length > 0 ? length : 0));
    for (int i = 0; i < length; ++i) {
        const unsigned char byte = bytes[i];
        const bool unpaired = (byte == '(' || byte == ')') && !paired[static_cast<std::size_t>(i)];
        // Replacing the first byte is enough to break the comment mark: "//x" becomes "./x". The
        // bound on i + 1 keeps the last byte from looking past the buffer.
        const bool startsComment =
            byte == '/' && i + 1 < length && (bytes[i + 1] == '/' || bytes[i + 1] == '*');
        text += (byte < 0x20 || byte == 0x7F || unpaired || startsComment) ? '.' : static_cast<char>(byte);
    }
    return text;
}

namespace {

// " (%s)" with the decoded value of a set tempo, time signature or key signature; nothing for
// another type.
void VKT_AppendDecodedMetaValue(plat::String* text, unsigned char type, const unsigned char* data, int n) {
    if (type != kMetaSetTempo && type != kMetaTimeSignature && type != kMetaKeySignature) {
        return;
    }
    plat::String value;
    if (type == kMetaSetTempo) {
        VKT_SetTempoBytesToCString(&value, data, n);
    } else if (type == kMetaTimeSignature) {
        VKT_TimeSignatureBytesToCString(&value, data, n);
    } else {
        VKT_KeySignatureBytesToCString(&value, data, n);
    }
    text->AppendFormat(" (%s)", value.c_str());
}

// The text dump's meta-event text: every data byte, and the text of a text event whole.
plat::String VKT_MetaEvent2TextFormCString(unsigned char type, unsigned length, VKTData* pVKTData) {
    // The length comes from the file and may far exceed the image, so it is compared with the
    // bytes left before a vector of that size is allocated.
    const int left = pVKTData->VKT_GetSize() - pVKTData->VKT_GetOffset();
    if (left < 0 || length > static_cast<unsigned>(left)) {
        VKTSkipEventBytes(pVKTData, length); // the cursor's refusal
        return plat::String();
    }
    std::vector<unsigned char> data(length);
    pVKTData->VKT_ReadBytes(data.data(), static_cast<int>(length));
    plat::String text = VKT_Nbytes2CString(static_cast<int>(length), data.data());
    if (type <= kMetaCuePoint) {
        text += " (" + VKT_TextFormFreeText(data.data(), static_cast<int>(length)) + ")";
    } else {
        VKT_AppendDecodedMetaValue(&text, type, data.data(), static_cast<int>(length));
    }
    return text;
}

} // namespace

plat::String VKT_MetaEvent2CString(unsigned char status, unsigned char type, unsigned length,
                                   VKTData* pVKTData, bool whole) {
    plat::String text;
    text.Format(" 0x%02X 0x%02X (%s) v0x%08X", status, type, VKT_MetaEventTypeName(type), length);
    if (whole) {
        return text + VKT_MetaEvent2TextFormCString(type, length, pVKTData);
    }
    const bool cut = length > static_cast<unsigned>(VKT_MaxMetaEventBytesShown);
    const int shown = cut ? VKT_MaxMetaEventBytesShown : static_cast<int>(length);
    unsigned char data[VKT_MaxMetaEventBytesShown];
    pVKTData->VKT_ReadBytes(data, shown);
    if (cut) {
        // Steps over what the buffer could not take, so the cursor still ends after the event's
        // data: of 1500 bytes, 1000 are read and 500 skipped.
        VKTSkipEventBytes(pVKTData, length - static_cast<unsigned>(shown));
    }
    text += VKT_Nbytes2CString(shown, data);
    if (type <= kMetaCuePoint) { // the text events
        // The buffer has no terminating zero of its own, so the precision in %.*s has to bound the
        // text to the bytes read.
        const void* zero = std::memchr(data, 0, static_cast<std::size_t>(shown));
        const int textLength =
            zero ? static_cast<int>(static_cast<const unsigned char*>(zero) - data) : shown;
        text.AppendFormat(" (%.*s)", textLength, reinterpret_cast<const char*>(data));
    } else {
        VKT_AppendDecodedMetaValue(&text, type, data, shown);
    }
    if (cut) {
        text += "...";
    }
    return text;
}

namespace {

// Sysex bytes formatted at most: their head and 200 byte texts already pass the text's 1000
// characters, so the rest is skipped unformatted (the text is cut there anyway).
constexpr unsigned kMaxSysexBytesFormatted = 200;

// The information view's text of one event. Redeclares every hook: each writes the event's text
// when the line is visible and otherwise skips its data as the default would; VKTOnEndOfTrack also
// sets the view record's end flag.
struct MidiInfoViewHooks : VKTMidiEventHooks<MidiInfoViewHooks> {
    using Base = VKTMidiEventHooks<MidiInfoViewHooks>;

    MidiInfoViewHooks(bool visible, VKTMidiInfoView_VKTG* pVKTG) : visible(visible), pVKTG(pVKTG) {
        VKT_ROUTINE_INFO();
    }

    void VKTOnSysex(VKTData* pVKTData, const VKTMidiEvent& e) {
        VKT_ROUTINE_INFO();
        // Even a hidden event has to be consumed, or the next read would begin in the middle of
        // its data; the base hook does that.
        if (!visible) {
            Base::VKTOnSysex(pVKTData, e);
            return;
        }
        // At most e.Length, so the unsigned subtraction below cannot wrap. Outside the text form,
        // 300 bytes give 200 formatted and 100 skipped; in the text form nothing is left to skip.
        const unsigned formatted =
            pVKTG->VKTTextForm || e.Length < kMaxSysexBytesFormatted ? e.Length : kMaxSysexBytesFormatted;
        text.AppendFormat(" 0x%02X (sysex event) v0x%08X", e.Status, e.Length);
        text += VKT_Nbytes2CString(formatted, pVKTData);
        VKTSkipEventBytes(pVKTData, e.Length - formatted);
    }
    void VKTOnSysexEscape(VKTData* pVKTData, const VKTMidiEvent& e) {
        VKT_ROUTINE_INFO();
        VKTOnSysex(pVKTData, e);
    }

    void VKTOnMeta(VKTData* pVKTData, const VKTMidiEvent& e) {
        VKT_ROUTINE_INFO();
        if (!visible) {
            Base::VKTOnMeta(pVKTData, e);
            return;
        }
        text += VKT_MetaEvent2CString(e.Status, e.Type, e.Length, pVKTData, pVKTG->VKTTextForm);
    }

    // Ignores visible on purpose: a walk over hidden lines also needs the flag to learn that the
    // track is over.
    void VKTOnEndOfTrack(const VKTMidiEvent&) {
        VKT_ROUTINE_INFO();
        pVKTG->VKTEndOfTrack = true;
    }

    void VKTOnSystemByte(VKTData*, const VKTMidiEvent& e) {
        VKT_ROUTINE_INFO();
        if (visible) {
            text.AppendFormat(" 0x%02X", e.Status);
        }
    }

    void VKTOnChannelMessage(VKTData* pVKTData, const VKTMidiEvent& e) {
        VKT_ROUTINE_INFO();
        if (!visible) {
            Base::VKTOnChannelMessage(pVKTData, e);
            return;
        }
        // Under running status the file holds no status byte for this event. Five spaces take the
        // place of a text such as " 0x90", so the columns stay aligned.
        if (e.HasOwnStatus) {
            text.AppendFormat(" 0x%02X", e.Status);
        } else {
            text += "     ";
        }
        text.AppendFormat(" (%s", VKT_StatusByteName(e.Status));
        text.AppendFormat(" ch(1b) %2u", static_cast<unsigned>(VKT_StatusToChannelN1Based(e.Status)));
        text.AppendFormat(") 0x%02X", e.Data1);
        // e.Data1 has already been read, so the cases fetch what follows it. Clearing the low
        // nibble drops the channel: 0x93 is handled as 0x90. Program change reads nothing more, as
        // its one data byte is e.Data1.
        switch (e.Status & 0xF0) {
        case 0x80:
        case 0x90: {
            unsigned char velocity = 0;
            pVKTData->VKT_ReadBytes(&velocity, 1);
            plat::String noteName;
            VKT_PitchN2NoteName(&noteName, e.Data1);
            text.AppendFormat(" 0x%02X (vel. %3u) %s", velocity, static_cast<unsigned>(velocity),
                              noteName.c_str());
            break;
        }
        case 0xC0:
            // The table has 128 entries, while a byte from the file can reach 255; such a value is
            // shown without a name.
            if (e.Data1 < 128) {
                text.AppendFormat(" (%s)", VKT_ProgramNames[e.Data1]);
            }
            break;
        case 0xB0:
            text.AppendFormat(" (%s)", VKT_ControllerName(e.Data1));
            text += VKT_Nbytes2CString(e.Length, pVKTData);
            break;
        default:
            text += VKT_Nbytes2CString(e.Length, pVKTData);
            break;
        }
    }

    void VKTOnMissingStatus(VKTData*, const VKTMidiEvent& e) {
        VKT_ROUTINE_INFO();
        if (visible) {
            text.AppendFormat(" 0x%02X (data byte without running status)", e.Data1);
        }
        VKTOnEndOfTrack(e);
    }

    bool visible;
    VKTMidiInfoView_VKTG* pVKTG;
    plat::String text;
};

} // namespace

void VKTProcessMIDIFileEventForMidiInfoView(bool visible, plat::String* ACString, VKTData* AVKTData,
                                            VKTMidiInfoView_VKTG* pVKTG) {
    MidiInfoViewHooks hooks(visible, pVKTG);
    ProcessMIDIFileEvent(AVKTData, pVKTG->VKTRunningStatus, hooks);
    if (!visible) {
        return;
    }
    // Measures this event's own text, not what the caller already put in *ACString. 1200
    // characters become 997 plus three dots, exactly 1000. The event has been read in full by
    // then, so the cut does not affect the cursor.
    if (!pVKTG->VKTTextForm && hooks.text.GetLength() > VKT_MaxEventTextLength) {
        hooks.text.resize(static_cast<std::size_t>(VKT_MaxEventTextLength - 3));
        hooks.text += "...";
    }
    *ACString += hooks.text;
}
