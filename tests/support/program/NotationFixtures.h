// The notation fixtures: pages of spelt, beamed, tied and bracketed music as hand-made marks, shared
// by the pictures painted straight into a bitmap and those of the page score view in its frame,
// on the screen and printed.
#pragma once

#include "support/program/MarkFixtures.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class VKTVeltrinoDoc;
struct VKT_NoteOrRest_mark_info;

namespace notation_test {

using painter_test::MarkSpec;

// A piece: the conductor's time (numerator, power of two of the denominator) and key, one track per
// list of marks; staff types by document track (1 treble when not given).
struct Piece {
    Piece(int numerator_, int denominatorPower_, int sharps_, bool minor_,
          std::vector<std::vector<MarkSpec>> tracks_, std::vector<int> staffTypes_ = {})
        : numerator(numerator_), denominatorPower(denominatorPower_), sharps(sharps_), minor(minor_),
          tracks(std::move(tracks_)), staffTypes(std::move(staffTypes_)) {}
    int numerator = 4;
    int denominatorPower = 2;
    int sharps = 0;
    bool minor = false;
    std::vector<std::vector<MarkSpec>> tracks;
    std::vector<int> staffTypes;
};

// The file the marks replace: the conductor's time and key, a track per list of marks named
// "Track 1", "Track 2", ... holding one crotchet C4 each.
vkt_test::Bytes PieceFile(const Piece& piece);

// Analyses the document's tracks for the score, then gives document track t + 1 the marks of the
// piece's track t and its staff type.
void SetPieceMarks(VKTVeltrinoDoc* doc, const Piece& piece);

// The marks of a document track, to set fields SetMarks leaves zero.
VKT_NoteOrRest_mark_info* Mark(VKTVeltrinoDoc* doc, int DocTrackN, int i);

struct Fixture {
    std::string name; // of its picture: "notation-ties.png"
    Piece piece;
    // Sets what the conversion would have set and hand-made marks leave zero (ties, strokes).
    std::function<void(VKTVeltrinoDoc*)> edit;
    int width = 1600;
    int height = 1200;
    // The lone triplet note's 1 shows only with extra features.
    bool extraFeatures = false;
};

// Every fixture, in the order of the pictures.
const std::vector<Fixture>& Fixtures();
// The fixtures whose picture names start with the prefix.
std::vector<const Fixture*> FixturesNamed(const std::string& prefix);

} // namespace notation_test
