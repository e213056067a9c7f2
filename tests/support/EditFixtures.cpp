// Standard MIDI Files for editing that keep every rule of the strict checker.
#include "support/EditFixtures.h"

namespace vkt_test {

namespace {

std::vector<Bytes> Make() {
    std::vector<Bytes> f;
    // One track under running status.
    f.push_back(SmfBuilder(0, 96)
                    .Track(TrackBuilder().Raw(
                        {0x00, 0x90, 0x3C, 0x40, 0x60, 0x3E, 0x40, 0x60, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00}))
                    .Build());
    // A conductor track and two tracks with chords, names, a sysex and long deltas.
    f.push_back(
        SmfBuilder(1, 480)
            .Track(TrackBuilder()
                       .Tempo(0, 500000)
                       .TimeSignature(0, 4, 2)
                       .KeySignature(0, 2, false)
                       .Tempo(1920, 400000)
                       .EndOfTrack(0))
            .Track(TrackBuilder()
                       .TrackName(0, "Piano")
                       .Raw({0x00, 0xC0, 0x01, 0x00, 0x90, 0x3C, 0x40, 0x00, 0x40, 0x40, 0x00, 0x43, 0x40})
                       .Raw({0x83, 0x60, 0x3C, 0x00, 0x00, 0x40, 0x00, 0x00, 0x43, 0x00})
                       .Sysex(0, {0x7D, 0x01, 0xF7})
                       .Raw({0x81, 0x80, 0x80, 0x00, 0x90, 0x48, 0x50, 0x60, 0x80, 0x48, 0x00})
                       .EndOfTrack(0))
            .Track(TrackBuilder()
                       .TrackName(0, "Bass")
                       .Raw({0x00, 0xB1, 0x07, 0x64, 0x00, 0x0A, 0x40, 0x00, 0x91, 0x24, 0x60})
                       .Raw({0x8F, 0x00, 0x24, 0x00})
                       .Text(0, 0x01, "end")
                       .EndOfTrack(0x1000))
            .Build());
    // Five short tracks, bytes after the last chunk.
    SmfBuilder five(1, 96);
    for (int t = 0; t < 5; ++t) {
        five.Track(TrackBuilder()
                       .NoteOn(static_cast<std::uint32_t>(t), t, 60 + t, 64)
                       .NoteOff(96, t, 60 + t)
                       .EndOfTrack(0));
    }
    f.push_back(five.Trailing({'J', 'U', 'N', 'K', 0, 0, 0, 0}).Build());
    return f;
}

} // namespace

const std::vector<Bytes>& EditFixtures() {
    static const std::vector<Bytes> fixtures = Make();
    return fixtures;
}

} // namespace vkt_test
