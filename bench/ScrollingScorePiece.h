// The scrolling score benchmarks' piece: bench_score_pages' 16 tracks of quavers and crotchets
// (chords of three in half the tracks, treble and bass staves), 4/4 and 3/4 by turns every 50
// bars with a key change each time, at 120 crotchets a minute.
#pragma once

#include "support/SmfBuilder.h"

#include <string>
#include <vector>

namespace scrollingpiece {

inline constexpr int kDivision = 480;

// Bars of 4/4 and 3/4 by turns, 50 bars each, with keys from three flats to three sharps.
inline vkt_test::Bytes BuildPiece(int tracks, int bars) {
    vkt_test::SmfBuilder file(1, kDivision);
    vkt_test::TrackBuilder conductor;
    conductor.Tempo(0, 500000);
    std::vector<int> barTicks;
    int last = 0;
    int now = 0;
    for (int bar = 0; bar < bars; ++bar) {
        const int beats = (bar / 50) % 2 == 0 ? 4 : 3;
        if (bar % 50 == 0) {
            conductor.TimeSignature(static_cast<std::uint32_t>(now - last), beats, 2);
            conductor.KeySignature(0, (bar / 50) % 7 - 3, false);
            last = now;
        }
        barTicks.push_back(beats * kDivision);
        now += beats * kDivision;
    }
    conductor.EndOfTrack(0);
    file.Track(conductor);
    for (int t = 0; t < tracks; ++t) {
        vkt_test::TrackBuilder track;
        const bool bass = t % 4 >= 2;
        track.TrackName(0, std::string(bass ? "Bassoon " : "Flute ") + std::to_string(t + 1));
        const int voices = t % 2 == 0 ? 3 : 1;
        for (int bar = 0; bar < bars; ++bar) {
            int inBar = 0;
            int k = 0;
            while (inBar < barTicks[static_cast<std::size_t>(bar)]) {
                const int length = k % 3 == 0 ? kDivision : kDivision / 2;
                const int root = (bass ? 41 : 65) + (bar * 5 + k * 2 + t) % 12;
                for (int v = 0; v < voices; ++v) {
                    track.NoteOn(0, t % 9, root + 4 * v, 80);
                }
                for (int v = 0; v < voices; ++v) {
                    track.NoteOff(v == 0 ? static_cast<std::uint32_t>(length) : 0, t % 9, root + 4 * v);
                }
                inBar += length;
                ++k;
            }
        }
        track.EndOfTrack(0);
        file.Track(track);
    }
    return file.Build();
}

} // namespace scrollingpiece
