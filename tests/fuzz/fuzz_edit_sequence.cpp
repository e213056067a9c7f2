// Edits an editing fixture by a sequence decoded from the input: the first byte picks the fixture,
// then each operation takes an opcode byte and its argument bytes (missing bytes read as 0). The
// arguments are those a caller could pass: tracks and event numbers that exist, offsets of real
// events, records of the current analysis; times, values and counts are free, so the refusals are
// exercised. After every operation the image must keep every rule of the strict checker, and no
// change scope may stay open.
#include "document/VKTVeltrinoDoc.h"
#include "platform/core/File.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/messages/Messages.h"
#include "resources/VKTStringTable.h"
#include "support/EditFixtures.h"
#include "support/StrictSmfChecker.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Hands out the input from the front and has no failure path, so an operation begun on the last
// byte still runs to its end. It keeps only a pointer, so the bytes must outlive it.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool More() const { return at_ < size_; }
    int Byte() { return at_ < size_ ? data_[at_++] : 0; }
    int Word() { return Byte() << 8 | Byte(); }
    // Three bytes fill 24 bits, so the result is 0 to 16777215 and never negative; operations that
    // want negative values cast or subtract, as cases 3 and 12 do.
    int Triple() { return Byte() << 16 | Word(); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Aborts on a fault so that the fuzzer records the input as a crash. The parsed result lets
// Operation choose events that exist.
vkt_test::StrictSmf Checked(const VKTVeltrinoDoc& doc) {
    const vkt_test::Bytes image(doc.VKTGetAData(), doc.VKTGetAData() + doc.VKTGetNBytes());
    vkt_test::StrictSmf smf;
    const std::string fault = vkt_test::CheckStrictSmf(image, &smf);
    if (!fault.empty()) {
        std::fprintf(stderr, "strict check: %s\n", fault.c_str());
        std::abort();
    }
    return smf;
}

// Gives the offset of the event's first byte behind its delta time: the cursor comes back standing
// on the delta time, and reading that moves it on. With a delta time of 0x81 0x00 at offset 30 the
// result is 32. Callers pass only events taken from the checked image, so a failed lookup aborts.
int EventOffset(VKTVeltrinoDoc& doc, int track, int n) {
    VKTData cursor;
    int dt = 0;
    if (!doc.VKTGetEventInDocTrack(n, track, &cursor, &dt)) {
        std::abort();
    }
    unsigned int delta = 0;
    VKT_ReadVarLen(&cursor, &delta);
    return cursor.VKT_GetOffset();
}

// Checks the image before its edit, then reads opcode, track and event in that order, whether or
// not the operation uses them. In a nested call the check runs while the outer change scope is
// open, so the image must be valid in the middle of a compound edit too.
void Operation(VKTVeltrinoDoc& doc, Input& in, bool topLevel, int depth) {
    const vkt_test::StrictSmf smf = Checked(doc);
    const int nTracks = doc.VKTGetNDocTracks__int16();
    // Without tracks the remainder below would divide by zero. Nothing has been read yet, so the
    // caller's step limit, not the end of the input, ends the loop.
    if (nTracks == 0) {
        return;
    }
    const int op = in.Byte() % 16;
    const int t = in.Byte() % nTracks;
    const auto& events = smf.tracks[static_cast<std::size_t>(t)];
    const int n = static_cast<int>(events.size());
    const int e = in.Byte() % n;
    // Refers to the local snapshot, so it stays readable during the edit but describes the event
    // as it was before.
    const vkt_test::Bytes& bytes = events[static_cast<std::size_t>(e)].bytes;
    switch (op) {
    case 0: {
        const unsigned char pc[2] = {static_cast<unsigned char>(0xC0 | (in.Byte() & 15)),
                                     static_cast<unsigned char>(in.Byte() & 0x7F)};
        // The factor 0 to 3 puts a quarter of the choices at time 0 and reaches at most 50331645,
        // below the four-byte delta time limit of 268435455.
        doc.VKTInsertEventIntoData(VKTCHANGETYPE_ProgramChange, pc, 2, in.Triple() * (in.Byte() & 3), t);
        break;
    }
    case 1:
        // The status covers 0x80 to 0x9F, note off and note on for all channels. The unmasked
        // bytes also offer note and velocity values above 127.
        doc.VKTInsertNoteOnOffEvent(in.Byte(), 0x80 | (in.Byte() & 0x1F), in.Byte(), in.Word(), t);
        break;
    case 2:
        doc.VKTDeleteEventInDocTrack(VKTCHANGETYPE_Unknown, e, t);
        break;
    case 3: {
        VKTData cursor;
        int dt = 0;
        doc.VKTGetEventInDocTrack(e, t, &cursor, &dt);
        // Multiplying keeps the sign: the word 0xFFFE with an exponent of 3 gives -2 * 8 = -16.
        // The extremes, -32768 * 32768 and 32767 * 32768, still fit an int.
        const int shift = static_cast<std::int16_t>(in.Word()) * (1 << (in.Byte() & 15));
        doc.VKT_ModifyDtFromStartOfEvent(t, cursor.VKT_GetOffset(), EventOffset(doc, t, e), dt, dt + shift);
        break;
    }
    case 4: {
        // Can run up to three events past the end of the track.
        const int last = e + in.Byte() % 4;
        if (in.Byte() & 1) {
            doc.VKT_MoveMidiEventInTrack_FirstToLast(t, e, last);
        } else {
            doc.VKT_MoveMidiEventInTrack_LastToFirst(t, e, last);
        }
        break;
    }
    case 5: {
        // Ranges from -1 to nTracks, one step outside at either end: with 3 tracks, -1 to 3.
        const int first = in.Byte() % (nTracks + 2) - 1;
        const int last = in.Byte() % (nTracks + 2) - 1;
        if (in.Byte() & 1) {
            doc.VKT_MoveTrack_FirstToLast(first, last);
        } else {
            doc.VKT_MoveTrack_LastToFirst(first, last);
        }
        break;
    }
    case 6:
        // The mask matches note off and note on alike, and the new status may turn one into the
        // other. Events of other kinds are left alone and take no argument bytes.
        if ((bytes[0] & 0xE0) == 0x80) {
            doc.VKTUpdateDataFor_NoteOnOff(EventOffset(doc, t, e), in.Byte(), 0x80 | (in.Byte() & 0x1F),
                                           in.Byte());
        } else if ((bytes[0] & 0xF0) == 0xC0) {
            doc.VKTUpdateDataFor_ProgramChangeEvent(EventOffset(doc, t, e), in.Byte() & 15, in.Byte() & 0x7F);
        } else if ((bytes[0] & 0xF0) == 0xB0) {
            doc.VKTUpdateDataFor_ControlChangeEvent(EventOffset(doc, t, e), in.Byte() & 15, in.Byte() & 0x7F,
                                                    in.Byte() & 0x7F);
        }
        break;
    case 7:
        doc.VKT_AdjustNoteVelocities(t, in.Byte(), in.Byte());
        break;
    case 8:
        // Inside an open scope the six argument bytes stay unread and feed the next operation.
        if (topLevel) {
            doc.VKTAdjustdts(in.Triple(), in.Triple());
        }
        break;
    case 9:
        doc.VKTInsertdtsAtStart(in.Triple());
        break;
    case 10: {
        const int kind = in.Byte() % 3;
        if (kind == 0) {
            VKT_set_tempo r{};
            r.time_info = {t, in.Triple(), 0, 0};
            // 24 bits shifted by at most 7 reach 0x7FFFFF80, so the value stays positive or zero
            // but can exceed the three bytes a tempo event holds.
            r.basic_info.UsPerQn = static_cast<int>(static_cast<unsigned>(in.Triple()) << (in.Byte() & 7));
            doc.VKTInsertSetTempo(r);
        } else if (kind == 1) {
            VKT_time_signature r{};
            r.time_info = {t, in.Word(), 0, 0};
            r.basic_info = {in.Byte(), 1 << (in.Byte() % 10)};
            doc.VKTInsertTimeSignature(r);
        } else {
            VKT_key_signature r{};
            r.time_info = {t, in.Word(), 0, 0};
            r.basic_info = {static_cast<std::int8_t>(in.Byte()), (in.Byte() & 1) != 0};
            doc.VKTInsertKeySignature(r);
        }
        break;
    }
    case 11: {
        // Records are current only between changes.
        if (!topLevel) {
            break;
        }
        const int kind = in.Byte() % 3;
        const int which = in.Byte();
        const int value = in.Triple();
        if (kind == 0 && doc.VKTGet_varray_set_tempo()->GetNUsed() > 1) {
            // Record 0 is never chosen, and the guard above keeps the divisor from being 0: with 4
            // records and which = 200, 200 % 3 = 2 selects record 3. The copy keeps &old valid if
            // the edit changes the array.
            const VKT_set_tempo old = *doc.VKTGet_varray_set_tempo()->GetAt(
                1 + which % (doc.VKTGet_varray_set_tempo()->GetNUsed() - 1));
            VKT_set_tempo r = old;
            r.basic_info.UsPerQn = value;
            // The byte that chose the record also chooses the edit: bit 7 updates, else bit 6
            // deletes, else the record is modified and moved to a time of 0 to 4095.
            if (which & 0x80) {
                doc.VKTUpdateDataForSetTempo(r);
            } else if (which & 0x40) {
                doc.VKTDeleteSetTempo(&old);
            } else {
                r.time_info.dt_from_start = value & 0xFFF;
                doc.VKTModifySetTempo(&old, r);
            }
        } else if (kind == 1 && doc.VKTGet_varray_time_signature()->GetNUsed() > 1) {
            const VKT_time_signature old = *doc.VKTGet_varray_time_signature()->GetAt(
                1 + which % (doc.VKTGet_varray_time_signature()->GetNUsed() - 1));
            VKT_time_signature r = old;
            // The low byte is the numerator and the next one the power of two: 0x000304 gives 4/8.
            r.basic_info = {value & 0xFF, 1 << ((value >> 8) % 8)};
            if (which & 0x80) {
                doc.VKTUpdateDataForTimeSignature(r);
            } else {
                doc.VKTDeleteTimeSignature(&old);
            }
        } else if (kind == 2 && doc.VKTGet_varray_key_signature()->GetNUsed() > 1) {
            const VKT_key_signature old = *doc.VKTGet_varray_key_signature()->GetAt(
                1 + which % (doc.VKTGet_varray_key_signature()->GetNUsed() - 1));
            VKT_key_signature r = old;
            r.basic_info.Nsharps = static_cast<std::int8_t>(value);
            if (which & 0x80) {
                doc.VKTUpdateDataForKeySignature(r);
            } else {
                doc.VKTModifyKeySignature(&old, r);
            }
        }
        break;
    }
    case 12:
        if (topLevel) {
            doc.VKTSetdivision__int16(in.Word() - 2);
        }
        break;
    case 13: {
        // The vector must live through the insertion, since info is given a raw pointer into it. A
        // count of 0 tries an event without data.
        std::vector<VKT_CharForData> data(static_cast<std::size_t>(in.Byte()), 0x11);
        const VKT_SysexEvent_Dialog_Info info(0, static_cast<int>(data.size()), data.data());
        doc.VKTInsertSysexEvent(t, e, info);
        break;
    }
    case 14:
        if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0x03) {
            doc.VKT_ModifySequenceOrTrackNameEvent("", plat::String(static_cast<std::size_t>(in.Byte()), 'x'),
                                                   t, e);
        } else {
            doc.VKTInsertSequenceOrTrackName(t, e,
                                             plat::String(static_cast<std::size_t>(in.Byte() % 4), 'n'));
        }
        break;
    default:
        // A scope holds two edits, each of which may open another scope, so at most four edits run
        // at the innermost level; there this opcode does nothing. The scope closes at the end of
        // this block, before the fuzz target counts open changes.
        if (depth < 2) {
            VKT_ChangesInfo scope(&doc, VKTCHANGETYPE_None);
            Operation(doc, in, false, depth + 1);
            Operation(doc, in, false, depth + 1);
        }
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static because QCoreApplication keeps references to argc and argv, and one application
    // serves all inputs of the process.
    static int argc = 1;
    static char arg0[] = "fuzz_edit_sequence";
    static char* argv[] = {arg0, nullptr};
    static QCoreApplication app(argc, argv);
    static const bool filled = [] {
        VKT_FillStringTable();
        return true;
    }();
    (void)filled;
    plat::ProcessPostedMessages();
    if (size == 0) {
        return 0;
    }
    Input in(data, size);
    const auto& fixtures = vkt_test::EditFixtures();
    const vkt_test::Bytes& fixture = fixtures[static_cast<std::size_t>(in.Byte()) % fixtures.size()];
    plat::ScriptedMessageBoxes boxes;
    plat::MemFile file("edit.MID", std::vector<plat::BYTE>(fixture.begin(), fixture.end()));
    plat::Archive archive(file, plat::Archive::load);
    VKTVeltrinoDoc doc;
    // The document is a local object, so it must not delete itself.
    doc.SetAutoDelete(false);
    doc.Serialize(archive);
    // The limit bounds the time spent on a long input. More() is asked only between operations, so
    // the last one may finish on zeros.
    for (int steps = 0; in.More() && steps < 64; ++steps) {
        Operation(doc, in, true, 0);
        // Operation checks only before its edit, so this covers the result of the last one.
        Checked(doc);
        if (doc.VKTGetChangesInfo()->VKTGetNCurrent_VKT_ChangeTypes() != 0) {
            std::abort();
        }
        plat::ProcessPostedMessages();
    }
    return 0;
}
