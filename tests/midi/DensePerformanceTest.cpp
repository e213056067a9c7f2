// The event reader benchmark's generated file is a valid Standard MIDI File: a strict walk written
// here from the format alone, sharing nothing with the program's reader, finds every event the
// generator wrote, and the shared event reader counts the same events and ends at every chunk's end.
#include "support/DensePerformance.h"
#include "foundation/VKTData.h"
#include "midi/MidiFile.h"
#include "midi/ProcessMIDIFileEvent.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

using vkt_test::Bytes;

// Reads a Standard MIDI File strictly and counts its events: throws at anything the format does
// not allow (a data byte without running status, running status after a meta event or a sysex,
// a system byte other than F0, F7 and FF, a chunk whose events do not end exactly at its end).
class StrictWalk {
public:
    explicit StrictWalk(const Bytes& b) : b_(b) {}

    std::int64_t CountEvents() {
        Expect(Be32() == 0x4D546864u, "header tag"); // "MThd"
        const std::uint32_t headerLength = Be32();
        Expect(headerLength == 6, "header length");
        at_ += 2; // format
        const std::uint32_t tracks = Be16();
        at_ += 2; // division
        std::int64_t events = 0;
        for (std::uint32_t t = 0; t < tracks; ++t) {
            Expect(Be32() == 0x4D54726Bu, "track tag"); // "MTrk"
            const std::uint32_t length = Be32();
            const std::size_t end = at_ + length;
            Expect(end <= b_.size(), "chunk inside the file");
            unsigned status = 0;
            bool ended = false;
            while (!ended) {
                VarLen();
                const unsigned first = Byte();
                ++events;
                if (first == 0xFF) {
                    const unsigned type = Byte();
                    Skip(VarLen());
                    ended = type == 0x2F;
                    status = 0;
                } else if (first == 0xF0 || first == 0xF7) {
                    Skip(VarLen());
                    status = 0;
                } else {
                    Expect(first < 0xF0, "no system byte in a file");
                    if (first & 0x80) {
                        status = first;
                        Expect((Byte() & 0x80) == 0, "data byte");
                    } else {
                        Expect(status != 0, "running status in force");
                    }
                    const unsigned high = status & 0xF0;
                    if (high != 0xC0 && high != 0xD0) {
                        Expect((Byte() & 0x80) == 0, "data byte");
                    }
                }
            }
            Expect(at_ == end, "events end at the chunk's end");
        }
        Expect(at_ == b_.size(), "nothing after the chunks");
        return events;
    }

private:
    static void Expect(bool ok, const char* what) {
        if (!ok) {
            throw std::runtime_error(what);
        }
    }
    unsigned Byte() {
        Expect(at_ < b_.size(), "bytes left");
        return b_[at_++];
    }
    void Skip(std::uint32_t n) {
        Expect(n <= b_.size() - at_, "bytes left");
        at_ += n;
    }
    std::uint32_t Be16() {
        const std::uint32_t high = Byte();
        return (high << 8) | Byte();
    }
    std::uint32_t Be32() {
        const std::uint32_t high = Be16();
        return (high << 16) | Be16();
    }
    std::uint32_t VarLen() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const unsigned byte = Byte();
            v = (v << 7) | (byte & 0x7F);
            if ((byte & 0x80) == 0) {
                return v;
            }
        }
        throw std::runtime_error("variable-length quantity of more than 4 bytes");
    }

    const Bytes& b_;
    std::size_t at_ = 0;
};

// The walk of the benchmark: every event through the shared reader with the default hooks.
std::int64_t CountWithTheSharedReader(const Bytes& file) {
    VKTData d;
    d.VKT_InitIn_VKTData(file.data(), static_cast<int>(file.size()));
    unsigned short format = 0, tracks = 0, division = 0;
    EXPECT_TRUE(VKT_read_MIDI_file_header(&d, &format, &tracks, &division));
    std::int64_t events = 0;
    for (int t = 0; t < tracks; ++t) {
        int end = 0, length = 0;
        EXPECT_TRUE(VKT_read_track_header(&d, &end, &length));
        VKTSkipEventHooks hooks;
        unsigned char runningStatus = 0;
        while (d.VKT_GetOffset() < end) {
            unsigned int dt = 0;
            VKT_ReadVarLen(&d, &dt);
            const VKTMidiEvent e = ProcessMIDIFileEvent(&d, runningStatus, hooks);
            EXPECT_NE(e.Kind, VKTMidiEventKind::MissingStatus);
            ++events;
        }
        EXPECT_EQ(d.VKT_GetOffset(), end) << "track " << t;
    }
    return events;
}

TEST(DensePerformance, IsAValidFileWithTheEventsItCounts) {
    for (const std::uint32_t seed : {1u, 12345u, 0xDEADBEEFu}) {
        const vkt_test::DensePerformance file = vkt_test::MakeDensePerformance(4, 50000, seed);
        StrictWalk walk(file.bytes);
        std::int64_t walked = 0;
        ASSERT_NO_THROW(walked = walk.CountEvents()) << "seed " << seed;
        EXPECT_EQ(walked, file.events) << "seed " << seed;
        EXPECT_EQ(CountWithTheSharedReader(file.bytes), file.events) << "seed " << seed;
    }
}

} // namespace
