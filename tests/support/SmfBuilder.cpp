// Builds Standard MIDI File bytes for the test fixtures.
#include "support/SmfBuilder.h"

#include <fstream>
#include <iterator>

namespace vkt_test {

// Turns chained builder calls into the bytes of a Standard MIDI File. TrackBuilder appends events
// to one buffer, nearly all through Event, which writes the delta time by way of VarLen and then
// the raw bytes. SmfBuilder collects finished tracks and other chunks in call order, and Build
// puts the header in front and the trailing bytes behind. VarLen gathers 7-bit groups from the low
// end, marks all but the lowest with 0x80 and reverses them: 480 gives 0x60, then 0x83, and
// returns 83 60. Zero still yields one byte.
Bytes VarLen(std::uint32_t value) {
    Bytes groups;
    groups.push_back(static_cast<std::uint8_t>(value & 0x7F));
    value >>= 7;
    while (value != 0) {
        groups.push_back(static_cast<std::uint8_t>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    return Bytes(groups.rbegin(), groups.rend());
}

void AppendBE16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void AppendBE32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}

// The list holds ints so that callers can write plain hex values and expressions; Raw cuts each
// down to its low byte.
TrackBuilder& TrackBuilder::Event(std::uint32_t dt, std::initializer_list<int> bytes) {
    const Bytes d = VarLen(dt);
    data_.insert(data_.end(), d.begin(), d.end());
    return Raw(bytes);
}

TrackBuilder& TrackBuilder::Event(std::uint32_t dt, const Bytes& bytes) {
    const Bytes d = VarLen(dt);
    data_.insert(data_.end(), d.begin(), d.end());
    return Raw(bytes);
}

// The length is taken from the data, so a meta event with a false length has to be written through
// Event or Raw.
TrackBuilder& TrackBuilder::Meta(std::uint32_t dt, int type, const Bytes& data) {
    Bytes e{0xFF, static_cast<std::uint8_t>(type)};
    const Bytes len = VarLen(static_cast<std::uint32_t>(data.size()));
    e.insert(e.end(), len.begin(), len.end());
    e.insert(e.end(), data.begin(), data.end());
    return Event(dt, e);
}

TrackBuilder& TrackBuilder::Text(std::uint32_t dt, int type, const std::string& text) {
    return Meta(dt, type, Bytes(text.begin(), text.end()));
}

// Stores the low 24 bits, high byte first: 500000 becomes 07 A1 20.
TrackBuilder& TrackBuilder::Tempo(std::uint32_t dt, std::uint32_t usPerQn) {
    return Meta(dt, 0x51,
                {static_cast<std::uint8_t>(usPerQn >> 16), static_cast<std::uint8_t>(usPerQn >> 8),
                 static_cast<std::uint8_t>(usPerQn)});
}

// The denominator is given as a power of two, so 4, 2 means 4/4 and 6, 3 means 6/8.
TrackBuilder& TrackBuilder::TimeSignature(std::uint32_t dt, int numerator, int denominatorPower, int clocks,
                                          int thirtySeconds) {
    return Meta(dt, 0x58,
                {static_cast<std::uint8_t>(numerator), static_cast<std::uint8_t>(denominatorPower),
                 static_cast<std::uint8_t>(clocks), static_cast<std::uint8_t>(thirtySeconds)});
}

// Flats are negative and stored in two's complement: -3 becomes FD.
TrackBuilder& TrackBuilder::KeySignature(std::uint32_t dt, int sharps, bool minor) {
    return Meta(dt, 0x59,
                {static_cast<std::uint8_t>(static_cast<std::int8_t>(sharps)),
                 static_cast<std::uint8_t>(minor ? 1 : 0)});
}

// The length counts what follows it, including a closing F7 if the caller supplied one, but not
// the F0.
TrackBuilder& TrackBuilder::Sysex(std::uint32_t dt, const Bytes& data) {
    Bytes e{0xF0};
    const Bytes len = VarLen(static_cast<std::uint32_t>(data.size()));
    e.insert(e.end(), len.begin(), len.end());
    e.insert(e.end(), data.begin(), data.end());
    return Event(dt, e);
}

// The channel is 0-based and wraps to its low four bits, so 16 lands on channel 0. Key and
// velocity are not masked, which lets a fixture place a byte of 0x80 or more there. The status
// byte is written every time; running status needs Event with data bytes alone.
TrackBuilder& TrackBuilder::NoteOn(std::uint32_t dt, int channel, int key, int velocity) {
    return Event(dt, {0x90 | (channel & 0x0F), key, velocity});
}

TrackBuilder& TrackBuilder::NoteOff(std::uint32_t dt, int channel, int key, int velocity) {
    return Event(dt, {0x80 | (channel & 0x0F), key, velocity});
}

TrackBuilder& TrackBuilder::EndOfTrack(std::uint32_t dt) {
    return Event(dt, {0xFF, 0x2F, 0x00});
}

TrackBuilder& TrackBuilder::Raw(std::initializer_list<int> bytes) {
    for (int b : bytes) {
        data_.push_back(static_cast<std::uint8_t>(b));
    }
    return *this;
}

TrackBuilder& TrackBuilder::Raw(const Bytes& bytes) {
    data_.insert(data_.end(), bytes.begin(), bytes.end());
    return *this;
}

SmfBuilder::SmfBuilder(int format, int division) : format_(format), division_(division) {}

// A negative count brings back counting by Build.
SmfBuilder& SmfBuilder::SetNTracks(int nTracks) {
    nTracks_ = nTracks;
    return *this;
}

SmfBuilder& SmfBuilder::SetHeaderLength(std::uint32_t length) {
    headerLength_ = length;
    return *this;
}

// Copies the track's bytes, so later changes to the builder do not reach this chunk.
SmfBuilder& SmfBuilder::Track(const TrackBuilder& track) {
    chunks_.push_back({"MTrk", track.Data(), static_cast<std::uint32_t>(track.Data().size())});
    return *this;
}

SmfBuilder& SmfBuilder::TrackWithLength(const TrackBuilder& track, std::uint32_t declaredLength) {
    chunks_.push_back({"MTrk", track.Data(), declaredLength});
    return *this;
}

SmfBuilder& SmfBuilder::Chunk(const std::string& tag, const Bytes& data) {
    chunks_.push_back({tag, data, static_cast<std::uint32_t>(data.size())});
    return *this;
}

SmfBuilder& SmfBuilder::Trailing(const Bytes& bytes) {
    trailing_.insert(trailing_.end(), bytes.begin(), bytes.end());
    return *this;
}

// Leaves the builder unchanged, so it can be called again after more chunks are added.
Bytes SmfBuilder::Build() const {
    Bytes out{'M', 'T', 'h', 'd'};
    AppendBE32(out, headerLength_);
    AppendBE16(out, static_cast<std::uint16_t>(format_));
    int nTracks = nTracks_;
    if (nTracks < 0) {
        nTracks = 0;
        // Only MTrk chunks count; a chunk with another tag does not raise the header's number.
        for (const auto& c : chunks_) {
            nTracks += c.tag == "MTrk" ? 1 : 0;
        }
    }
    AppendBE16(out, static_cast<std::uint16_t>(nTracks));
    AppendBE16(out, static_cast<std::uint16_t>(division_));
    // Pads a header declared longer than its three 16-bit fields: length 8 adds two zeros. The
    // limit of 64 keeps a huge declared length from producing a huge file, and a length below 6
    // still leaves all three fields written.
    for (std::uint32_t i = 6; i < headerLength_ && i < 64; ++i) {
        out.push_back(0);
    }
    for (const auto& c : chunks_) {
        out.insert(out.end(), c.tag.begin(), c.tag.end());
        // The declared length may differ from the data that follows, which is how TrackWithLength
        // makes a damaged chunk.
        AppendBE32(out, c.declaredLength);
        out.insert(out.end(), c.data.begin(), c.data.end());
    }
    out.insert(out.end(), trailing_.begin(), trailing_.end());
    return out;
}

bool SmfBuilder::WriteTo(const std::string& path) const {
    return WriteFile(path, Build());
}

// Replaces an existing file. If the file can't be opened, the stream stays failed, the write does
// nothing and the result is false.
bool WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

// A file that can't be opened gives empty Bytes, the same as an empty file.
Bytes ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

} // namespace vkt_test
