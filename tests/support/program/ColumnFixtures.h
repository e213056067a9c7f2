// Pieces of two or more staves whose notes sound together, as files for the document to analyse,
// shared by the painter's tests and the page score view's: the notes that start on one tick must
// stand in one column, however each staff's rhythm writes that tick's place in the beat.
#pragma once

#include "score/VKTNoteInfo.h"
#include "support/SmfBuilder.h"

#include <deque>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace columns_test {

struct ColumnFixture {
    std::string name; // its pictures are columns-<name>.png
    vkt_test::Bytes file;
    std::vector<int> docTracks; // the staves, top to bottom
    int startingBar = 1;
    int ticksPerBar = 0;
    int lastBar = 1; // bars startingBar to lastBar are checked
    // Ticks where more than one staff starts a note, with the number of noteheads starting there.
    std::map<int, int> shared;
    // The ticks of notes that must stand at even steps (the quavers of the first fixture); empty
    // for the others.
    std::vector<int> evenlySpaced;
};

// A fixture in a test's messages: its name.
void PrintTo(const ColumnFixture& f, std::ostream* os);

// Eighths over crotchets in 4/4; triplet quavers over quavers in 2/4; dotted quaver and semiquaver
// over even quavers; a chord over a rest; bar 11 of the example piece's four staves.
const std::vector<ColumnFixture>& ColumnFixtures();

// The x of the records of one kind (VKTNOTEINFO_NOTE: the noteheads) in the checked bars, by tick.
std::map<int, std::vector<int>> XsByTick(const std::deque<VKTNotePositionsForLine>& lines,
                                         const ColumnFixture& f, int kind);

// Checks (with gtest) that every tick's noteheads share one x, that every shared tick has all its
// noteheads, that a rest starting where noteheads start stands at their x (the fixtures have no
// accidentals, which would stand between them), and that the evenly spaced notes' steps differ by
// at most 1 pixel.
void ExpectOneColumnPerInstant(const std::deque<VKTNotePositionsForLine>& lines, const ColumnFixture& f);

} // namespace columns_test
