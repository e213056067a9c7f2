// Pieces for the score tests made two ways: as a file of notes for the document to analyse, and
// as hand-made marks that replace a track's analysis, so that a fixture shows exactly the marks it
// is about.
#pragma once

#include "support/program/ScoreTestSupport.h"

#include <string>
#include <vector>

class VKTVeltrinoDoc;

namespace painter_test {

// A track of a piece: its name and notes (ticks at the piece's division).
struct PieceTrack {
    std::string name;
    std::vector<vkt_test::ScoreNote> notes;
};

// A format-1 file: track 0 holds the conductor's events, then one track per PieceTrack.
vkt_test::Bytes PieceFile(int division, const vkt_test::TrackBuilder& conductor,
                          const std::vector<PieceTrack>& tracks);

// A hand-made mark of track DocTrackN: a note (pitch >= 0) or a rest (pitch -1).
struct MarkSpec {
    int pitch;
    int bar, beat, n, d;
    int ln, ld;
};

// Replaces the marks of a document track with these, between the two markers.
void SetMarks(VKTVeltrinoDoc* doc, int DocTrackN, const std::vector<MarkSpec>& marks);

} // namespace painter_test
