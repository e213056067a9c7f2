/*
 * Builds a format 1 MIDI file in memory from a conductor track of tempos and time signatures
 * followed by the note tracks. Each event written is also counted by hand in `events`, names and
 * ends of track included, so a change to what is written must change the count beside it.
 */
#include "support/ConductedPerformance.h"

#include <string>

namespace vkt_test {

ConductedPerformance MakeConductedPerformance(int tracks, int notesPerTrack, int division) {
    ConductedPerformance out;
    SmfBuilder file(1, division);
    TrackBuilder conductor;
    conductor.TrackName(0, "Conductor");
    out.events += 1;
    // Two notes fill a beat, since each takes two deltas of a quarter of the division; an odd last
    // note adds no beat.
    const int beats = notesPerTrack / 2;
    // Bars of 4/4 and 3/4 in turns, 8 bars each; a tempo change on every beat.
    int beatInBar = 0;
    int barsInSignature = 0;
    bool threeFour = false;
    conductor.TimeSignature(0, 4, 2);
    out.events += 1;
    const auto dtPerBeat = static_cast<std::uint32_t>(division);
    for (int b = 0; b < beats; ++b) {
        // Beat b starts at tick b * division; a new signature stands at the start of a bar.
        const std::uint32_t dt = b == 0 ? 0 : dtPerBeat;
        const auto usPerQn = static_cast<std::uint32_t>(400000 + (b % 200) * 1000);
        // Beat 0 is left out because its 4/4 is already written. The first change falls on beat 32
        // (8 bars of 4), the next on beat 56 (8 bars of 3 later).
        if (beatInBar == 0 && barsInSignature == 0 && b != 0) {
            conductor.TimeSignature(dt, threeFour ? 3 : 4, 2);
            // Delta 0, as the signature has already advanced the time to this beat.
            conductor.Tempo(0, usPerQn);
            out.events += 2;
        } else {
            conductor.Tempo(dt, usPerQn);
            out.events += 1;
        }
        if (++beatInBar == (threeFour ? 3 : 4)) {
            beatInBar = 0;
            if (++barsInSignature == 8) {
                barsInSignature = 0;
                threeFour = !threeFour;
            }
        }
    }
    conductor.EndOfTrack(dtPerBeat);
    out.events += 1;
    file.Track(conductor);
    for (int t = 0; t < tracks; ++t) {
        TrackBuilder track;
        track.TrackName(0, "Track " + std::to_string(t + 1));
        const int channel = t % 16;
        track.Event(0, {0xC0 | channel, t % 128});
        track.Event(0, {0xB0 | channel, 7, 100});
        out.events += 3;
        for (int n = 0; n < notesPerTrack; ++n) {
            const int key = 36 + (n * 7 + t) % 60;
            track.Event(dtPerBeat / 4, {0x90 | channel, key, 80});
            // Velocity 0 ends the note. The status byte is omitted, so no event may come between
            // this and the note-on above.
            track.Event(dtPerBeat / 4, {key, 0}); // running status
            out.events += 2;
            if (n % 64 == 0) {
                track.Event(0, {0xB0 | channel, 11, n % 128});
                track.Text(0, 0x01, "marker");
                out.events += 2;
            }
        }
        track.EndOfTrack(0);
        out.events += 1;
        file.Track(track);
    }
    out.tracks = tracks + 1;
    out.bytes = file.Build();
    return out;
}

} // namespace vkt_test
