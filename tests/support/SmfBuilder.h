// Builds Standard MIDI File bytes for test fixtures, so that no test reads a file from outside.
//
//     auto bytes = vkt_test::SmfBuilder(1, 96)
//                      .Track(vkt_test::TrackBuilder().Event(0, {0x90, 0x3C, 0x40}).EndOfTrack(96))
//                      .Build();
//
// Nothing is validated: a fixture may hold any damage it means to show.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace vkt_test {

using Bytes = std::vector<std::uint8_t>;

// The MIDI variable-length quantity of `value` (1 to 5 bytes).
Bytes VarLen(std::uint32_t value);
// Big-endian fields.
void AppendBE16(Bytes& out, std::uint16_t v);
void AppendBE32(Bytes& out, std::uint32_t v);

class TrackBuilder {
public:
    // A delta time followed by the raw bytes of one event (status optional for running status).
    TrackBuilder& Event(std::uint32_t dt, std::initializer_list<int> bytes);
    TrackBuilder& Event(std::uint32_t dt, const Bytes& bytes);
    // A meta event FF type len data.
    TrackBuilder& Meta(std::uint32_t dt, int type, const Bytes& data);
    TrackBuilder& Text(std::uint32_t dt, int type, const std::string& text);
    TrackBuilder& TrackName(std::uint32_t dt, const std::string& name) { return Text(dt, 0x03, name); }
    TrackBuilder& Tempo(std::uint32_t dt, std::uint32_t usPerQn);
    TrackBuilder& TimeSignature(std::uint32_t dt, int numerator, int denominatorPower, int clocks = 24,
                                int thirtySeconds = 8);
    TrackBuilder& KeySignature(std::uint32_t dt, int sharps, bool minor);
    // A sysex F0 len data (data includes the closing F7 if wanted).
    TrackBuilder& Sysex(std::uint32_t dt, const Bytes& data);
    TrackBuilder& NoteOn(std::uint32_t dt, int channel, int key, int velocity);
    TrackBuilder& NoteOff(std::uint32_t dt, int channel, int key, int velocity = 0);
    TrackBuilder& EndOfTrack(std::uint32_t dt = 0);
    // Any raw bytes, appended as they stand.
    TrackBuilder& Raw(std::initializer_list<int> bytes);
    TrackBuilder& Raw(const Bytes& bytes);

    const Bytes& Data() const { return data_; }

private:
    Bytes data_;
};

class SmfBuilder {
public:
    // The header's track count is the number of tracks added unless SetNTracks overrides it.
    SmfBuilder(int format, int division);
    SmfBuilder& SetNTracks(int nTracks);
    SmfBuilder& SetHeaderLength(std::uint32_t length);
    SmfBuilder& Track(const TrackBuilder& track);
    // A track chunk whose length field says `declaredLength` instead of the data's size.
    SmfBuilder& TrackWithLength(const TrackBuilder& track, std::uint32_t declaredLength);
    // A chunk with any tag.
    SmfBuilder& Chunk(const std::string& tag, const Bytes& data);
    // Bytes appended after everything else.
    SmfBuilder& Trailing(const Bytes& bytes);

    Bytes Build() const;

    // Writes the bytes to `path`; returns false on failure.
    bool WriteTo(const std::string& path) const;

private:
    struct ChunkData {
        std::string tag;
        Bytes data;
        std::uint32_t declaredLength;
    };
    int format_;
    int division_;
    int nTracks_ = -1;
    std::uint32_t headerLength_ = 6;
    std::vector<ChunkData> chunks_;
    Bytes trailing_;
};

bool WriteFile(const std::string& path, const Bytes& bytes);
Bytes ReadFile(const std::string& path);

} // namespace vkt_test
