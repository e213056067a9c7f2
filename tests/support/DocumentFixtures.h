// Standard MIDI File fixtures for the document's analysis, shared by its tests and the seed corpus
// of its fuzz target. Each fixture's comment in DocumentFixtures.cpp says what it shows.
#pragma once

#include "support/SmfBuilder.h"

#include <string>
#include <vector>

namespace vkt_test {

struct NamedFixture {
    std::string name;
    Bytes bytes;
};

// Every fixture, in a fixed order.
const std::vector<NamedFixture>& DocumentFixtures();
// The fixture with that name (an empty byte list when there is none).
Bytes DocumentFixture(const std::string& name);

} // namespace vkt_test
