// A strict reader of Standard MIDI Files for the tests, written apart from the program's reader so
// that an edit is judged by rules of its own: chunks tiling the file, delta times of at most four
// bytes, running status only straight after a channel event (every other event ends it), data
// bytes below 0x80, and exactly one end of track, the last event, ending where its chunk ends.
#pragma once

#include "support/SmfBuilder.h"

#include <string>
#include <vector>

namespace vkt_test {

// One event as the strict reader sees it: its absolute time and its bytes with the status written
// out (a running-status event gets the status it is read under).
struct StrictEvent {
    int time = 0;
    Bytes bytes;
    bool ownStatus = true; // stored with its own status byte
    bool operator==(const StrictEvent& o) const { return time == o.time && bytes == o.bytes; }
};

struct StrictSmf {
    int format = 0;
    int division = 0;
    std::vector<std::vector<StrictEvent>> tracks;
};

// "" when the file keeps every rule, else the first fault found. *pOut (may be null) gets the
// events of a file that passes.
std::string CheckStrictSmf(const Bytes& file, StrictSmf* pOut = nullptr);

// "time: hex bytes" lines of one track, for messages.
std::string DescribeTrack(const std::vector<StrictEvent>& events);

} // namespace vkt_test
