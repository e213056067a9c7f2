// A large, valid Standard MIDI File of many parts under a busy conductor track, for the benchmarks
// of the document's open and of the event reader: a conductor track with a tempo change on every
// beat and a time signature change every 8 bars (4/4 and 3/4 in turns, each on a bar line), then
// `tracks` tracks of notes (each note off under running status), with now and then a controller
// and a text event.
#pragma once

#include "support/SmfBuilder.h"

#include <cstdint>

namespace vkt_test {

struct ConductedPerformance {
    Bytes bytes;
    std::int64_t events = 0; // every event written, end-of-track events included
    int tracks = 0;          // the conductor track included
};

// Format 1. 64 tracks of 108000 notes at division 480 make about 50 MB. The same arguments give the
// same bytes.
ConductedPerformance MakeConductedPerformance(int tracks, int notesPerTrack, int division);

} // namespace vkt_test
