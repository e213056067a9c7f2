// Standard MIDI Files for editing, each keeping every rule of the strict checker: running status,
// chords, meta and sysex events, deltas of one to four bytes, several tracks. Shared by the fuzz
// target of edit sequences and its seed corpus.
#pragma once

#include "support/SmfBuilder.h"

#include <vector>

namespace vkt_test {

const std::vector<Bytes>& EditFixtures();

} // namespace vkt_test
