// The mixer's pieces: twelve tracks of which ten have notes, and a dense piece for the benchmark.
#pragma once

#include "support/SmfBuilder.h"

namespace vkt_test {

// Division 480, 4/4, 500000 us per crotchet, 4 bars. Track 0 the conductor; tracks 1-5 and 7-11
// (columns 0-9) each a note on every beat, velocity 100 and half a beat long, column k on
// channel k + 1 (0-based k) and key 60 + k; track 6 has no notes; track 3 is named
// "Bass & Drums", the others "Voice <n>".
Bytes TwelveTrackPiece();

// NTracks tracks (channels 1 to 16 in turn) of 32nd notes at 300 crotchets a minute for
// Seconds seconds, velocities varied: 80 note messages a second per track.
Bytes DenseMixerPiece(int NTracks, int Seconds);

} // namespace vkt_test
