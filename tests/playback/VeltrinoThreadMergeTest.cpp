// The play thread's track readers and their merge: which events become output entries, at which
// dt, in which order, and how the ring is filled.
#include "playback/VKTVeltrinoThread.h"

#include "support/SmfBuilder.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace vkt_test;

namespace {

struct Entry {
    std::int32_t dt;
    std::uint32_t value;
    std::int32_t track;
    std::uint32_t sysexOffset = 0;
    std::uint32_t sysexLength = 0;
    bool operator==(const Entry&) const = default;
};
void PrintTo(const Entry& e, std::ostream* out) {
    *out << "{dt " << e.dt << ", 0x" << std::hex << e.value << std::dec << ", track " << e.track << ", sysex "
         << e.sysexOffset << "/" << e.sysexLength << "}";
}

// The offsets of the track chunks that follow the 14-byte header.
std::vector<int> ChunkOffsets(const Bytes& bytes, int n) {
    std::vector<int> offsets;
    std::size_t at = 14;
    for (int i = 0; i < n; ++i) {
        offsets.push_back(static_cast<int>(at));
        const std::uint32_t length = (std::uint32_t{bytes[at + 4]} << 24) |
                                     (std::uint32_t{bytes[at + 5]} << 16) |
                                     (std::uint32_t{bytes[at + 6]} << 8) | bytes[at + 7];
        at += 8 + length;
    }
    return offsets;
}

std::vector<Entry> Drain(VKTCircularBufferInfo& ring) {
    std::vector<Entry> out;
    VKTMidiOutEvent e;
    while (ring.VKTGetEntry(&e)) {
        out.push_back({e.dtFromStart, e.Value, e.DocTrackN, e.SysexOffset, e.SysexLength});
    }
    return out;
}

// Everything the merge gives for the file, its first NDocTracks chunks read.
std::vector<Entry> Merge(const Bytes& bytes, int NDocTracks) {
    VKTDataBlock image;
    image.AllocateBlock(static_cast<plat::DWORD>(bytes.size()));
    image.Write(bytes.data(), static_cast<plat::DWORD>(bytes.size()), 0);
    VKTCircularBufferInfo ring;
    EXPECT_TRUE(ring.VKTAllocCircularBuffer(4000));
    VKTVeltrinoThread thread;
    thread.VKTNoteCircularBufferInfo(&ring);
    const std::vector<int> offsets = ChunkOffsets(bytes, NDocTracks);
    thread.VKTNoteMidiData(image, offsets.data(), NDocTracks);
    EXPECT_EQ(thread.VKTGetNReaders(), NDocTracks);
    EXPECT_TRUE(thread.VKTIsFilledToTheEnd());
    std::vector<Entry> out = Drain(ring);
    thread.VKTTopUpOutBuffer(); // filled to the end: nothing more
    EXPECT_TRUE(ring.VKTIsEmpty());
    return out;
}

constexpr std::uint32_t kEndOfTrack = 0xFF | (0x2F << 8);
constexpr std::uint32_t kEndOfPiece = 0x02000000;
constexpr std::uint32_t Tempo(std::uint32_t UsPerQn) {
    return 0x01000000 | UsPerQn;
}
constexpr std::uint32_t Short(int status, int d1, int d2 = 0) {
    return static_cast<std::uint32_t>(status | (d1 << 8) | (d2 << 16));
}

struct MergeCase {
    const char* name;
    Bytes bytes;
    int NDocTracks;
    std::vector<Entry> expected;
};

std::vector<MergeCase> MergeCases() {
    std::vector<MergeCase> cases;
    // Equal times: the lower track's events go first, its end of track included.
    cases.push_back({"equal dt, lower track first",
                     SmfBuilder(1, 96)
                         .Track(TrackBuilder().NoteOn(0, 0, 60, 100).EndOfTrack(0))
                         .Track(TrackBuilder().NoteOn(0, 1, 62, 90).EndOfTrack(5))
                         .Build(),
                     2,
                     {{0, Short(0x90, 60, 100), 0},
                      {0, kEndOfTrack, 0},
                      {0, Short(0x91, 62, 90), 1},
                      {5, kEndOfTrack, 1},
                      {0, kEndOfPiece, 0}}});
    // A track of nothing but its end still gives its FF 2F entry.
    cases.push_back({"empty track",
                     SmfBuilder(0, 96).Track(TrackBuilder().EndOfTrack(7)).Build(),
                     1,
                     {{7, kEndOfTrack, 0}, {0, kEndOfPiece, 0}}});
    // Tempo 0 plays as 500000; a set-tempo longer than 8 bytes is skipped; meta events, names
    // and an F7 escape give nothing but add their delta times to the next entry.
    cases.push_back({"tempi and events that give nothing",
                     SmfBuilder(0, 96)
                         .Track(TrackBuilder()
                                    .Tempo(0, 0)
                                    .Meta(3, 0x51, Bytes(9, 0x01))
                                    .TrackName(4, "name")
                                    .Event(5, {0xF7, 0x01, 0x40})
                                    .TimeSignature(6, 3, 2)
                                    .Tempo(7, 0x0F4240)
                                    .NoteOn(1, 0, 60, 1)
                                    .EndOfTrack(0))
                         .Build(),
                     1,
                     {{0, Tempo(500000), 0},
                      {25, Tempo(1000000), 0},
                      {26, Short(0x90, 60, 1), 0},
                      {26, kEndOfTrack, 0},
                      {0, kEndOfPiece, 0}}});
    // Every control change has two data bytes and is sent, the controllers above 0x5F too;
    // running status; program change and channel aftertouch have one data byte.
    cases.push_back({"channel messages",
                     SmfBuilder(0, 96)
                         .Track(TrackBuilder()
                                    .Event(0, {0xB0, 0x60, 0x05})
                                    .Event(1, {0x7E, 0x00})
                                    .Event(1, {0xB3, 0x27, 0x11})
                                    .Event(1, {0x90, 0x3C, 0x40})
                                    .Event(1, {0x3E, 0x41})
                                    .Event(1, {0xC2, 0x28})
                                    .Event(1, {0xD2, 0x33})
                                    .Event(1, {0xE1, 0x00, 0x40})
                                    .EndOfTrack(0))
                         .Build(),
                     1,
                     {{0, Short(0xB0, 0x60, 0x05), 0},
                      {1, Short(0xB0, 0x7E, 0x00), 0},
                      {2, Short(0xB3, 0x27, 0x11), 0},
                      {3, Short(0x90, 0x3C, 0x40), 0},
                      {4, Short(0x90, 0x3E, 0x41), 0},
                      {5, Short(0xC2, 0x28), 0},
                      {6, Short(0xD2, 0x33), 0},
                      {7, Short(0xE1, 0x00, 0x40), 0},
                      {7, kEndOfTrack, 0},
                      {0, kEndOfPiece, 0}}});
    // A data byte of 0x80 or more (damage) in any channel message gives no entry: its delta time
    // goes to the next one, and the events after it are read where the analysis reads them, under
    // the running status it set (the damaged byte is data, never a status).
    cases.push_back({"data bytes of 0x80 or more",
                     SmfBuilder(0, 96)
                         .Track(TrackBuilder()
                                    .Event(0, {0xB0, 0x07, 0xFF})
                                    .Event(1, {0x90, 0x3C, 0x90})
                                    .Event(1, {0x3E, 0x40})
                                    .Event(1, {0x3F, 0x91})
                                    .Event(1, {0xC0, 0x85})
                                    .Event(1, {0x91, 0x90, 0x40})
                                    .Event(1, {0xE0, 0x00, 0xFF})
                                    .Event(1, {0x41, 0x50})
                                    .EndOfTrack(2))
                         .Build(),
                     1,
                     {{2, Short(0x90, 0x3E, 0x40), 0},
                      {7, Short(0xE0, 0x41, 0x50), 0},
                      {9, kEndOfTrack, 0},
                      {0, kEndOfPiece, 0}}});
    // A sysex entry names its data in the file: offset 14 + 8 + 1 (delta) + 1 (F0) + 1 (length).
    cases.push_back(
        {"sysex",
         SmfBuilder(0, 96).Track(TrackBuilder().Sysex(0, {0x7D, 1, 2, 0xF7}).EndOfTrack(3)).Build(),
         1,
         {{0, 0x03000000, 0, 25, 4}, {3, kEndOfTrack, 0}, {0, kEndOfPiece, 0}}});
    // The header claims three tracks; the document holds two, and so does the merge.
    cases.push_back({"the document's tracks, not the header's",
                     SmfBuilder(1, 96)
                         .SetNTracks(3)
                         .Track(TrackBuilder().EndOfTrack(1))
                         .Track(TrackBuilder().EndOfTrack(2))
                         .Build(),
                     2,
                     {{1, kEndOfTrack, 0}, {2, kEndOfTrack, 1}, {0, kEndOfPiece, 0}}});
    return cases;
}

TEST(VeltrinoThreadMerge, EntriesInTimeOrder) {
    for (const MergeCase& c : MergeCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Merge(c.bytes, c.NDocTracks), c.expected);
    }
}

// A ring smaller than the piece: each top-up fills it to its last free slot, the entries come
// out whole and in order across the wrap, and the end-of-piece entry goes in once.
TEST(VeltrinoThreadMerge, TopUpsFillTheRingAcrossItsWrap) {
    TrackBuilder t;
    for (int i = 0; i < 10; ++i) {
        t.Event(1, {0xB0, 1, i});
    }
    t.EndOfTrack(0);
    const Bytes bytes = SmfBuilder(0, 96).Track(t).Build();
    VKTDataBlock image;
    image.AllocateBlock(static_cast<plat::DWORD>(bytes.size()));
    image.Write(bytes.data(), static_cast<plat::DWORD>(bytes.size()), 0);
    VKTCircularBufferInfo ring;
    ASSERT_TRUE(ring.VKTAllocCircularBuffer(4));
    VKTVeltrinoThread thread;
    thread.VKTNoteCircularBufferInfo(&ring);
    const int offset = 14;
    thread.VKTNoteMidiData(image, &offset, 1);
    std::vector<std::uint32_t> values;
    EXPECT_EQ(ring.VKTGetNUsedEntries(), 3);
    EXPECT_FALSE(thread.VKTIsFilledToTheEnd());
    for (int round = 0; round < 10 && !ring.VKTIsEmpty(); ++round) {
        VKTMidiOutEvent e;
        ASSERT_TRUE(ring.VKTGetEntry(&e));
        values.push_back(e.Value);
        thread.VKTTopUpOutBuffer();
        if (!thread.VKTIsFilledToTheEnd()) {
            EXPECT_TRUE(ring.VKTIsFull());
        }
    }
    for (Entry e : Drain(ring)) {
        values.push_back(e.value);
    }
    std::vector<std::uint32_t> expected;
    for (int i = 0; i < 10; ++i) {
        expected.push_back(Short(0xB0, 1, i));
    }
    expected.push_back(kEndOfTrack);
    expected.push_back(kEndOfPiece);
    EXPECT_EQ(values, expected);
}

} // namespace
