// The document's Standard MIDI File fixtures, each with a comment on what it shows.
#include "support/DocumentFixtures.h"

namespace vkt_test {

namespace {

Bytes WithByte(Bytes bytes, std::size_t at, std::uint8_t value) {
    if (at < bytes.size()) {
        bytes[at] = value;
    }
    return bytes;
}

std::vector<NamedFixture> MakeFixtures() {
    std::vector<NamedFixture> f;
    // Format 0, one track whose name has two trailing blanks; a note on channel 1 lasting a beat.
    f.push_back({"format0_violin", SmfBuilder(0, 96)
                                       .Track(TrackBuilder()
                                                  .TrackName(0, "Violin  ")
                                                  .NoteOn(0, 0, 60, 64)
                                                  .NoteOff(96, 0, 60)
                                                  .EndOfTrack(0))
                                       .Build()});
    // Format 1, four tracks: a conductor track (a tempo of 0, read as 500000, a key signature and a
    // tempo change at 192), two name events joined, a name of blanks only with a controller on
    // channel 4 (not a used channel) and a note off on channel 10, and an unnamed track without notes.
    f.push_back(
        {"format1_names",
         SmfBuilder(1, 96)
             .Track(TrackBuilder().Tempo(0, 0).KeySignature(0, -3, true).Tempo(192, 250000).EndOfTrack(0))
             .Track(TrackBuilder()
                        .TrackName(0, "Strings")
                        .TrackName(0, "Violin")
                        .NoteOn(0, 1, 60, 64)
                        .NoteOff(48, 1, 60)
                        .EndOfTrack(0))
             .Track(TrackBuilder()
                        .TrackName(0, "   ")
                        .Event(0, {0xB3, 0x07, 0x64})
                        .NoteOff(10, 9, 38)
                        .EndOfTrack(0))
             .Track(TrackBuilder().EndOfTrack(5))
             .Build()});
    // Division 96, a 3/4 time signature in 4/4 at tick 1440 (3 bars and 3 beats: not on a bar line),
    // at 1500 (60 ticks into a beat) and at 1536 (bar 5), and a 6/8 at tick 0.
    for (const auto& [name, dt] : {std::pair<const char*, std::uint32_t>{"ts_not_on_bar_1440", 1440},
                                   {"ts_not_on_beat_1500", 1500},
                                   {"ts_good_1536", 1536}}) {
        f.push_back(
            {name, SmfBuilder(0, 96)
                       .Track(TrackBuilder().TrackName(0, "Piano").TimeSignature(dt, 3, 2).EndOfTrack(0))
                       .Build()});
    }
    f.push_back({"ts_6_8_at_0",
                 SmfBuilder(0, 96).Track(TrackBuilder().TimeSignature(0, 6, 3).EndOfTrack(288)).Build()});
    // Three time signatures that are reported: two not on a beat (ticks 50 and 100), then one on a
    // beat but not on a bar line (tick 192, beat 3 of bar 1).
    f.push_back({"ts_three_problems", SmfBuilder(0, 96)
                                          .Track(TrackBuilder()
                                                     .TrackName(0, "Flute")
                                                     .TimeSignature(50, 3, 2)
                                                     .TimeSignature(50, 3, 2)
                                                     .TimeSignature(92, 2, 2)
                                                     .EndOfTrack(0))
                                          .Build()});
    // The first of two tracks says its data is 4 bytes long but holds 12: two events are read
    // beyond its end, then it ends badly, and the second track is not read.
    f.push_back({"track_too_long",
                 SmfBuilder(1, 96)
                     .TrackWithLength(TrackBuilder().NoteOn(0, 0, 60, 64).NoteOff(96, 0, 60).EndOfTrack(0), 4)
                     .Track(TrackBuilder().NoteOn(0, 1, 62, 64).EndOfTrack(10))
                     .Build()});
    // The first of three tracks has two bytes after its end-of-track event.
    f.push_back(
        {"track_ends_badly", SmfBuilder(1, 96)
                                 .Track(TrackBuilder().TrackName(0, "Oboe").EndOfTrack(0).Raw({0x00, 0x00}))
                                 .Track(TrackBuilder().NoteOn(0, 0, 60, 64).EndOfTrack(10))
                                 .Track(TrackBuilder().EndOfTrack(0))
                                 .Build()});
    // A chunk whose length reaches far beyond the file (but fits in 31 bits): the track reads to its
    // end-of-track event and ends badly there; nothing is read past the bytes.
    f.push_back({"chunk_beyond_image",
                 SmfBuilder(1, 96)
                     .TrackWithLength(TrackBuilder().NoteOn(0, 0, 60, 64).EndOfTrack(96), 0x7FFFFF00u)
                     .Track(TrackBuilder().EndOfTrack())
                     .Build()});
    // A name event of 150 bytes: 97 are kept, then "...".
    f.push_back(
        {"long_name_150",
         SmfBuilder(0, 96).Track(TrackBuilder().TrackName(0, std::string(150, 'A')).EndOfTrack(0)).Build()});
    // Running status across a text event, a control change of controller 0x7E (three bytes), a sysex
    // and the single-byte system event F6.
    f.push_back({"running_status", SmfBuilder(0, 96)
                                       .Track(TrackBuilder()
                                                  .NoteOn(0, 2, 60, 64)
                                                  .Text(0, 0x01, "")
                                                  .Event(10, {0x3E, 0x40})
                                                  .Event(0, {0xB2, 0x7E, 0x01})
                                                  .NoteOn(0, 2, 64, 64)
                                                  .Sysex(5, {0x7E, 0x7F, 0x09, 0x01, 0xF7})
                                                  .Event(0, {0xF6})
                                                  .EndOfTrack(0))
                                       .Build()});
    // A header with no tracks.
    f.push_back({"no_tracks", SmfBuilder(1, 480).Build()});
    // Tempi of 250000 at tick 96 and 1000000 at 192, and a 2/4 time signature at bar 2 (tick 384).
    f.push_back(
        {"tempi",
         SmfBuilder(1, 96)
             .Track(
                 TrackBuilder().Tempo(96, 250000).Tempo(96, 1000000).TimeSignature(192, 2, 2).EndOfTrack(96))
             .Track(TrackBuilder().NoteOn(0, 15, 72, 1).NoteOff(384, 15, 72).EndOfTrack(0))
             .Build()});

    // A header of length 8: two bytes of a later version of the format after the six known ones,
    // so the first track chunk starts at 16. Division 100 at the default tempo: one dt per timer tick.
    f.push_back({"header_length_8", WithByte(WithByte(SmfBuilder(0, 100)
                                                          .SetHeaderLength(8)
                                                          .Track(TrackBuilder()
                                                                     .TrackName(0, "Horn")
                                                                     .NoteOn(0, 2, 67, 90)
                                                                     .NoteOff(10, 2, 67)
                                                                     .EndOfTrack(0))
                                                          .Build(),
                                                      14, 0xAB),
                                             15, 0xCD)});

    // ---- damage: each makes the file "not a valid MIDI file" ----
    const Bytes good = SmfBuilder(0, 96).Track(TrackBuilder().NoteOn(0, 0, 60, 64).EndOfTrack(96)).Build();
    f.push_back({"bad_header_tag", WithByte(good, 3, 'x')});
    // A header shorter than its six fields.
    f.push_back({"bad_header_length",
                 SmfBuilder(0, 96).SetHeaderLength(5).Track(TrackBuilder().EndOfTrack()).Build()});
    // A longer header whose length runs past the end of the file.
    f.push_back({"header_length_past_end",
                 SmfBuilder(0, 96).SetHeaderLength(0x1000).Track(TrackBuilder().EndOfTrack()).Build()});
    f.push_back({"bad_track_tag",
                 SmfBuilder(0, 96).SetNTracks(1).Chunk("MTrx", TrackBuilder().EndOfTrack().Data()).Build()});
    f.push_back({"division_zero", SmfBuilder(0, 0).Track(TrackBuilder().EndOfTrack(10)).Build()});
    // Time-code division: -25 frames a second, 40 ticks a frame.
    f.push_back({"division_timecode", SmfBuilder(0, 0xE728).Track(TrackBuilder().EndOfTrack(10)).Build()});
    f.push_back(
        {"ntracks_32768", SmfBuilder(1, 96).SetNTracks(32768).Track(TrackBuilder().EndOfTrack()).Build()});
    f.push_back({"ts_numerator_0",
                 SmfBuilder(0, 96).Track(TrackBuilder().TimeSignature(0, 0, 2).EndOfTrack()).Build()});
    // Division 1 with a denominator of 8: 4 * 1 / 8 ticks per beat is 0.
    f.push_back({"ts_no_ticks_per_beat",
                 SmfBuilder(0, 1).Track(TrackBuilder().TimeSignature(0, 4, 3).EndOfTrack()).Build()});
    // Denominator codes of 31 and more: 2 to the power 31 is negative as an int, 32 and more wrap to 0.
    for (const auto& [name, code] : {std::pair<const char*, int>{"ts_denominator_31", 31},
                                     {"ts_denominator_32", 32},
                                     {"ts_denominator_255", 255}}) {
        f.push_back(
            {name, SmfBuilder(0, 96).Track(TrackBuilder().TimeSignature(0, 4, code).EndOfTrack()).Build()});
    }
    f.push_back(
        {"ts_length_1", SmfBuilder(0, 96).Track(TrackBuilder().Meta(0, 0x58, {4}).EndOfTrack()).Build()});
    f.push_back(
        {"tempo_length_0", SmfBuilder(0, 96).Track(TrackBuilder().Meta(0, 0x51, {}).EndOfTrack()).Build()});
    f.push_back({"tempo_length_1",
                 SmfBuilder(0, 96).Track(TrackBuilder().Meta(0, 0x51, {0x07}).EndOfTrack()).Build()});
    f.push_back({"tempo_length_2",
                 SmfBuilder(0, 96).Track(TrackBuilder().Meta(0, 0x51, {0x07, 0xA1}).EndOfTrack()).Build()});
    f.push_back(
        {"tempo_length_4", SmfBuilder(0, 96)
                               .Track(TrackBuilder().Meta(0, 0x51, {0x00, 0x07, 0xA1, 0x20}).EndOfTrack())
                               .Build()});
    // A set tempo of 150 bytes: the analysis keeps 97 of them and "...", which is no tempo either.
    f.push_back(
        {"tempo_length_150",
         SmfBuilder(0, 96).Track(TrackBuilder().Meta(0, 0x51, Bytes(150, 0x07)).EndOfTrack()).Build()});
    f.push_back(
        {"key_length_0", SmfBuilder(0, 96).Track(TrackBuilder().Meta(0, 0x59, {}).EndOfTrack()).Build()});
    f.push_back(
        {"key_length_1", SmfBuilder(0, 96).Track(TrackBuilder().Meta(0, 0x59, {0x01}).EndOfTrack()).Build()});
    f.push_back({"data_byte_first",
                 SmfBuilder(0, 96).Track(TrackBuilder().Event(0, {0x3C, 0x40}).EndOfTrack()).Build()});
    // The second track begins with a data byte: no running status carries over from the first.
    f.push_back({"second_track_data_byte", SmfBuilder(1, 96)
                                               .Track(TrackBuilder().NoteOn(0, 0, 60, 64).EndOfTrack(10))
                                               .Track(TrackBuilder().Event(0, {0x3C, 0x00}).EndOfTrack())
                                               .Build()});
    f.push_back({"dt_int_max", SmfBuilder(0, 96).Track(TrackBuilder().EndOfTrack(0x7FFFFFFF)).Build()});
    f.push_back({"dt_sum_beyond_31_bits",
                 SmfBuilder(0, 96)
                     .Track(TrackBuilder().NoteOn(0x40000000, 0, 60, 1).EndOfTrack(0x40000000))
                     .Build()});
    // Division 1 at the slowest tempo: 2^28 ticks last about 4.5e12 ms.
    f.push_back({"length_beyond_31_bit_timer_ticks",
                 SmfBuilder(0, 1).Track(TrackBuilder().Tempo(0, 0xFFFFFF).EndOfTrack(0x10000000)).Build()});
    f.push_back({"chunk_length_4G",
                 SmfBuilder(0, 96).TrackWithLength(TrackBuilder().EndOfTrack(), 0xFFFFFFF0u).Build()});
    // A length with its top bit set: negative if it were read as a signed value.
    f.push_back({"chunk_length_2G",
                 SmfBuilder(0, 96).TrackWithLength(TrackBuilder().EndOfTrack(), 0x80000000u).Build()});
    // The header says 3 tracks, the file holds 2: the read past the end is warned about first.
    f.push_back({"missing_chunk", SmfBuilder(1, 96)
                                      .SetNTracks(3)
                                      .Track(TrackBuilder().EndOfTrack())
                                      .Track(TrackBuilder().EndOfTrack())
                                      .Build()});
    // A track cut off before its end-of-track event.
    f.push_back({"truncated_track",
                 SmfBuilder(0, 96).TrackWithLength(TrackBuilder().NoteOn(0, 0, 60, 64), 20).Build()});
    return f;
}

} // namespace

const std::vector<NamedFixture>& DocumentFixtures() {
    static const std::vector<NamedFixture> fixtures = MakeFixtures();
    return fixtures;
}

Bytes DocumentFixture(const std::string& name) {
    for (const NamedFixture& fixture : DocumentFixtures()) {
        if (fixture.name == name) {
            return fixture.bytes;
        }
    }
    return {};
}

} // namespace vkt_test
