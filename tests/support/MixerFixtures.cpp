// The mixer's pieces: twelve tracks of which ten have notes, and the dense piece for the benchmark.
#include "support/MixerFixtures.h"

#include <string>

namespace vkt_test {

// Builds two in-memory format 1 MIDI files, each with a conductor track carrying time signature
// and tempo, followed by note tracks. Each track is filled through a TrackBuilder, copied into the
// SmfBuilder and serialised by Build. Times are deltas from the previous event, so the order of
// calls fixes the timing.
Bytes TwelveTrackPiece() {
    constexpr int kDivision = 480;
    constexpr int kBeats = 16;
    SmfBuilder smf(1, kDivision);
    smf.Track(TrackBuilder().TimeSignature(0, 4, 2).Tempo(0, 500000).EndOfTrack(kBeats * kDivision));
    int column = 0;
    for (int t = 1; t < 12; ++t) {
        TrackBuilder track;
        std::string name = "Voice ";
        name += std::to_string(t);
        track.TrackName(0, t == 3 ? std::string("Bass & Drums") : name);
        if (t == 6) {
            track.EndOfTrack(kBeats * kDivision);
        } else {
            // The first note starts at tick 0; later ones wait 240 ticks after the previous
            // NoteOff, which puts them on 480, 960 and so on.
            std::uint32_t rest = 0;
            for (int beat = 0; beat < kBeats; ++beat) {
                track.NoteOn(rest, column, 60 + column, 100).NoteOff(kDivision / 2, column, 60 + column, 0);
                rest = kDivision / 2;
            }
            // The last NoteOff falls at 15 * 480 + 240 = 7440, so 240 more ends the track at 7680,
            // level with the conductor.
            track.EndOfTrack(rest);
            // Advances only for tracks with notes, so track 7 gets column 5.
            ++column;
        }
        smf.Track(track);
    }
    return smf.Build();
}

Bytes DenseMixerPiece(int NTracks, int Seconds) {
    constexpr int kDivision = 96;
    constexpr int kThirtySecond = kDivision / 8;
    // 300 crotchets a minute: 5 a second, 40 32nd notes a second.
    const int NNotes = Seconds * 40;
    SmfBuilder smf(1, kDivision);
    smf.Track(TrackBuilder().TimeSignature(0, 4, 2).Tempo(0, 200000).EndOfTrack(
        static_cast<std::uint32_t>(NNotes * kThirtySecond)));
    for (int t = 0; t < NTracks; ++t) {
        TrackBuilder track;
        const int channel = t % 16;
        for (int n = 0; n < NNotes; ++n) {
            // Stays within 20 to 119, never 0, which MIDI reads as a note off. For n = 2, t = 1:
            // 20 + 27 = 47.
            const int velocity = 20 + (n * 7 + t * 13) % 100;
            track.NoteOn(0, channel, 48 + (n + t) % 36, velocity)
                .NoteOff(kThirtySecond, channel, 48 + (n + t) % 36, 0);
        }
        track.EndOfTrack(0);
        smf.Track(track);
    }
    return smf.Build();
}

} // namespace vkt_test
