// The event reader kept across a walk's events (VKTEventByteReader, ProcessMIDIFileEvent over it):
// the same events, running status, refusals and cursor positions as the walk through the cursor,
// event by event, on valid and on arbitrary bytes.
#include "foundation/VKTException.h"
#include "midi/MidiFile.h"
#include "midi/ProcessMIDIFileEvent.h"
#include "platform/core/TestMessageBoxes.h"
#include "support/SmfBuilder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

using vkt_test::Bytes;

namespace {

std::string Describe(const VKTMidiEvent& e, std::uint32_t dt) {
    char line[128];
    std::snprintf(line, sizeof line,
                  "dt %u kind %d at %d data %d len %u status %02X type %02X d1 %02X own %d", dt,
                  static_cast<int>(e.Kind), e.Offset, e.DataOffset, e.Length, e.Status, e.Type, e.Data1,
                  e.HasOwnStatus ? 1 : 0);
    return line;
}

// Hooks that read through the cursor where a reader's own hooks do (the second data byte of a
// channel message, a meta event's data) and leave the rest to the defaults, so that the walk
// over a reader hands the cursor to a hook and takes it back.
struct ReadingHooks : VKTMidiEventHooks<ReadingHooks> {
    std::vector<std::string> data;
    bool endOfTrack = false;

    void VKTOnChannelMessage(VKTData* c, const VKTMidiEvent& e) {
        unsigned char d2 = 0;
        if (e.Length == 1) {
            c->VKT_ReadBytes(&d2, 1);
        }
        data.push_back("d2 " + std::to_string(d2));
    }
    void VKTOnMeta(VKTData* c, const VKTMidiEvent& e) {
        // At most 4 bytes read, the rest skipped: a hook that reads part and skips part.
        unsigned char kept[4] = {};
        const int n = e.Length < 4 ? static_cast<int>(e.Length) : 4;
        c->VKT_ReadBytes(kept, n);
        VKTSkipEventBytes(c, e.Length - static_cast<std::uint32_t>(n));
        data.push_back("meta " + std::to_string(kept[0]));
    }
    void VKTOnEndOfTrack(const VKTMidiEvent&) { endOfTrack = true; }
};

struct SkipToEndHooks : VKTMidiEventHooks<SkipToEndHooks> {
    std::vector<std::string> data;
    bool endOfTrack = false;
    void VKTOnEndOfTrack(const VKTMidiEvent&) { endOfTrack = true; }
};

struct WalkRecord {
    std::vector<std::string> events;
    std::vector<std::string> data; // what the hooks read
    unsigned char runningStatus = 0;
    int cursorAfter = 0;
    bool refused = false;
    std::vector<std::string> boxes;

    bool operator==(const WalkRecord&) const = default;
};

void PrintTo(const WalkRecord& w, std::ostream* os) {
    for (const std::string& e : w.events) {
        *os << e << "\n";
    }
    for (const std::string& d : w.data) {
        *os << d << "\n";
    }
    *os << "rs " << static_cast<int>(w.runningStatus) << " cursor " << w.cursorAfter << " refused "
        << w.refused;
    for (const std::string& b : w.boxes) {
        *os << "\nbox " << b;
    }
}

// Delta time and event until the end of track, the bytes' end or a refusal: through the cursor
// (each delta time read by VKT_ReadVarLen) or over one reader (the cursor brought up to date at the
// end, as a walk does).
template <class Hooks>
WalkRecord WalkBytes(const Bytes& bytes, bool overOneReader, unsigned char runningStatus,
                     int startOffset = 0) {
    plat::ScriptedMessageBoxes boxes;
    // An exact-size copy, so that AddressSanitizer sees any read past the bytes.
    const std::vector<std::uint8_t> heap(bytes.begin(), bytes.end());
    VKTData d;
    d.VKT_InitIn_VKTData(heap.data(), static_cast<int>(heap.size()));
    d.VKT_SetOffset(startOffset);
    Hooks hooks;
    WalkRecord w;
    w.runningStatus = runningStatus;
    try {
        if (overOneReader) {
            VKTEventByteReader in(&d);
            // Synced once the walk is done; a refusal syncs the cursor itself.
            while (!hooks.endOfTrack && in.Offset() < static_cast<int>(heap.size())) {
                const std::uint32_t dt = in.VarLen();
                const VKTMidiEvent e = ProcessMIDIFileEvent(in, w.runningStatus, hooks);
                w.events.push_back(Describe(e, dt));
            }
            in.Sync();
        } else {
            while (!hooks.endOfTrack && d.VKT_GetOffset() < static_cast<int>(heap.size())) {
                unsigned int dt = 0;
                VKT_ReadVarLen(&d, &dt);
                const VKTMidiEvent e = ProcessMIDIFileEvent(&d, w.runningStatus, hooks);
                w.events.push_back(Describe(e, dt));
            }
        }
    } catch (const VKTException& e) {
        EXPECT_EQ(e.VKT_GetCode(), 0);
        w.refused = true;
    }
    w.data = hooks.data;
    w.cursorAfter = d.VKT_GetOffset();
    for (const auto& box : boxes.Boxes()) {
        w.boxes.push_back(box.text);
    }
    return w;
}

struct ReaderCase {
    const char* name;
    Bytes bytes;
    unsigned char runningStatus;
};
void PrintTo(const ReaderCase& c, std::ostream* os) {
    *os << c.name;
}

class EventByteReaderWalk : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(EventByteReaderWalk, MeetsWhatTheCursorsWalkMeets) {
    const ReaderCase& c = GetParam();
    for (const bool reading : {false, true}) {
        const WalkRecord byCursor = reading ? WalkBytes<ReadingHooks>(c.bytes, false, c.runningStatus)
                                            : WalkBytes<SkipToEndHooks>(c.bytes, false, c.runningStatus);
        const WalkRecord byReader = reading ? WalkBytes<ReadingHooks>(c.bytes, true, c.runningStatus)
                                            : WalkBytes<SkipToEndHooks>(c.bytes, true, c.runningStatus);
        EXPECT_EQ(byReader, byCursor) << (reading ? "hooks that read" : "default hooks");
        EXPECT_TRUE(!byCursor.events.empty() || byCursor.refused); // the case walked something
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EventByteReaderWalk,
    ::testing::Values(
        ReaderCase{"NotesUnderRunningStatus",
                   vkt_test::TrackBuilder()
                       .NoteOn(0, 0, 60, 64)
                       .Event(96, {0x3C, 0x00})
                       .Event(0, {0xC3, 0x05})
                       .Event(200, {0x07})
                       .Event(0, {0xD1, 0x40})
                       .Event(0, {0xE2, 0x00, 0x40})
                       .Event(0x0FFFFFFF, {0x01, 0x41})
                       .EndOfTrack(0)
                       .Data(),
                   0},
        ReaderCase{"SystemEventsBetween",
                   vkt_test::TrackBuilder()
                       .TrackName(0, "Strings")
                       .NoteOn(0, 9, 36, 100)
                       .Sysex(10, {0x7E, 0x7F, 0x09, 0x01, 0xF7})
                       .Raw({0x00, 0xF7, 0x02, 0xF3, 0x01})
                       .Raw({0x00, 0xF6})
                       .Event(5, {0x24, 0x00})
                       .Tempo(0, 600000)
                       .Meta(0, 0x7F, Bytes(300, 0x11))
                       .EndOfTrack(0)
                       .Data(),
                   0},
        ReaderCase{"StatusFromTheCaller", {0x00, 0x3C, 0x40, 0x81, 0x00, 0x3E, 0x00}, 0x90},
        ReaderCase{"MissingStatus", {0x00, 0x3C, 0x40, 0x00, 0x90, 0x3C, 0x40}, 0x00},
        ReaderCase{"NoteCutShortAfterOthers", {0x00, 0x90, 0x3C, 0x40, 0x00, 0x3E}, 0},
        ReaderCase{"StatusAloneAtTheEnd", {0x00, 0x90, 0x3C, 0x40, 0x00, 0x80}, 0},
        ReaderCase{"DeltaTimeCutShort", {0x00, 0x90, 0x3C, 0x40, 0x81, 0x80}, 0},
        ReaderCase{"SysexLongerThanTheData", {0x00, 0x90, 0x3C, 0x40, 0x00, 0xF0, 0x05, 0x01, 0x02}, 0},
        ReaderCase{"MetaLengthAboveIntMax",
                   {0x00, 0x90, 0x3C, 0x40, 0x00, 0xFF, 0x01, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F},
                   0},
        ReaderCase{"MetaDataCutShortForTheHook", {0x00, 0xFF, 0x03, 0x06, 'O', 'b'}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A cursor standing outside its bytes when the reader is made (an offset computed from a damaged
// file) is refused at the first byte, as the cursor refuses it.
TEST(EventByteReader, CursorOutsideTheBytesIsRefusedAtTheFirstByte) {
    const Bytes b = {0x00, 0x90, 0x3C, 0x40};
    for (int offset : {4, 100, -1}) {
        plat::ScriptedMessageBoxes boxes;
        VKTData d;
        d.VKT_InitIn_VKTData(b.data(), static_cast<int>(b.size()));
        d.VKT_SetOffset(offset);
        VKTEventByteReader in(&d);
        EXPECT_EQ(in.Offset(), offset);
        EXPECT_THROW(in.VarLen(), VKTException) << offset;
        EXPECT_EQ(d.VKT_GetOffset(), offset);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text,
                  plat::StringPrintf("Can't read 1 bytes at 0x%08X", static_cast<unsigned>(offset)));
        SkipToEndHooks hooks;
        unsigned char rs = 0;
        EXPECT_THROW(ProcessMIDIFileEvent(in, rs, hooks), VKTException) << offset;
        EXPECT_EQ(d.VKT_GetOffset(), offset);
    }
}

// Arbitrary bytes, walked both ways with both kinds of hooks: the same events, the same running
// status, the same refusal with the same warning, and the cursor at the same place.
TEST(EventByteReader, ArbitraryBytesGiveTheCursorsWalk) {
    std::uint32_t x = 20261227;
    auto next = [&x] {
        x = x * 1664525u + 1013904223u;
        return x >> 24;
    };
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        Bytes b(1 + next() % 32);
        for (auto& v : b) {
            // Mostly small data bytes, with status, system and long-quantity bytes mixed in.
            const std::uint32_t r = next();
            v = static_cast<std::uint8_t>(r < 150 ? r & 0x7F : r);
        }
        const auto rs = static_cast<unsigned char>(round % 3 == 0 ? 0 : 0x80 + next() % 0x80);
        const bool reading = round % 2 == 0;
        const WalkRecord byCursor =
            reading ? WalkBytes<ReadingHooks>(b, false, rs) : WalkBytes<SkipToEndHooks>(b, false, rs);
        const WalkRecord byReader =
            reading ? WalkBytes<ReadingHooks>(b, true, rs) : WalkBytes<SkipToEndHooks>(b, true, rs);
        ASSERT_EQ(byReader, byCursor) << "round " << round;
        refused += byCursor.refused ? 1 : 0;
    }
    EXPECT_GT(refused, 300); // the damage was real
}

} // namespace
