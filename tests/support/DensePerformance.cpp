// The dense-performance generator: a large, valid Standard MIDI File made from a seed.
#include "support/DensePerformance.h"

namespace vkt_test {

namespace {

struct Generator {
    explicit Generator(std::uint32_t seed) : x(seed) {}
    std::uint32_t Next() {
        x = x * 1664525u + 1013904223u;
        return x >> 8;
    }
    std::uint32_t x;
};

// Byte by byte: a range insert here trips GCC 12's -Wstringop-overflow at -O3 (a false positive).
void Put(Bytes& out, std::initializer_list<std::uint8_t> bytes) {
    for (const std::uint8_t b : bytes) {
        out.push_back(b);
    }
}

void Put(Bytes& out, const Bytes& bytes) {
    for (const std::uint8_t b : bytes) {
        out.push_back(b);
    }
}

std::uint8_t Data(std::uint32_t v) {
    return static_cast<std::uint8_t>(v & 0x7F);
}

// One track's events, about `bytes` long; adds the number of events written to *events.
Bytes MakeTrackData(std::size_t bytes, std::uint32_t seed, std::int64_t* events) {
    Bytes t;
    t.reserve(bytes + 64);
    Generator g(seed);
    std::uint8_t runningStatus = 0; // none at the start of a track
    while (t.size() < bytes) {
        const std::uint32_t r = g.Next();
        const Bytes dt = VarLen((r & 7) == 0 ? (r >> 3) % 1000 : (r >> 3) % 100); // mostly one byte
        Put(t, dt);
        const std::uint8_t channel = static_cast<std::uint8_t>((r >> 12) & 0x0F);
        unsigned kind = (r >> 16) % 16;
        if (kind >= 6 && kind <= 9 && runningStatus == 0) {
            kind = 0; // no running status in force: a note on with its status
        }
        switch (kind) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
            runningStatus = static_cast<std::uint8_t>(0x90 | channel);
            Put(t, {runningStatus, Data(r), 0x40});
            break;
        case 6:
        case 7:
        case 8:
        case 9: { // running status: the data bytes of the status in force
            const unsigned high = runningStatus & 0xF0u;
            if (high == 0xC0 || high == 0xD0) {
                Put(t, {Data(r >> 1)});
            } else {
                Put(t,
                    {high == 0xB0 ? static_cast<std::uint8_t>((r >> 1) % 120) : Data(r >> 1), Data(r >> 2)});
            }
            break;
        }
        case 10:
        case 11:
            runningStatus = static_cast<std::uint8_t>(0xB0 | channel);
            Put(t, {runningStatus, static_cast<std::uint8_t>(r % 120), 0x10}); // no channel mode messages
            break;
        case 12:
            runningStatus = static_cast<std::uint8_t>(0xC0 | channel);
            Put(t, {runningStatus, Data(r)});
            break;
        case 13:
            runningStatus = static_cast<std::uint8_t>(0xE0 | channel);
            Put(t, {runningStatus, 0x00, Data(r)});
            break;
        case 14:
            runningStatus = static_cast<std::uint8_t>(0xD0 | channel);
            Put(t, {runningStatus, Data(r)});
            break;
        default:
            if (r & 1) {
                Put(t, {0xFF, 0x01, 0x08, 'b', 'e', 'n', 'c', 'h', 'm', 'r', 'k'});
            } else {
                Put(t, {0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7});
            }
            runningStatus = 0; // a meta event or a sysex cancels running status
            break;
        }
        ++*events;
    }
    Put(t, {0x00, 0xFF, 0x2F, 0x00});
    ++*events;
    return t;
}

} // namespace

DensePerformance MakeDensePerformance(int tracks, std::size_t trackBytes, std::uint32_t seed) {
    DensePerformance out;
    out.tracks = tracks;
    out.bytes.reserve(14 + static_cast<std::size_t>(tracks) * (trackBytes + 72));
    Put(out.bytes, {'M', 'T', 'h', 'd'});
    AppendBE32(out.bytes, 6);
    AppendBE16(out.bytes, 1);
    AppendBE16(out.bytes, static_cast<std::uint16_t>(tracks));
    AppendBE16(out.bytes, 480);
    for (int i = 0; i < tracks; ++i) {
        const Bytes data = MakeTrackData(trackBytes, seed + static_cast<std::uint32_t>(i), &out.events);
        Put(out.bytes, {'M', 'T', 'r', 'k'});
        AppendBE32(out.bytes, static_cast<std::uint32_t>(data.size()));
        Put(out.bytes, data);
    }
    return out;
}

} // namespace vkt_test
