// The notation fixtures: pages of spelt, beamed, tied and bracketed music as hand-made marks.
#include "support/program/NotationFixtures.h"

#include "document/VKTVeltrinoDoc.h"
#include "document/VKT_arrange_track_info.h"

namespace notation_test {

namespace {

// Notes of equal length (a fraction 1/ld of a whole note) one after another from bar 1, in a bar of
// `beats` beats of 1/beatLd each; -1 a rest.
std::vector<MarkSpec> Line(const std::vector<int>& pitches, int ld, int beats, int beatLd) {
    std::vector<MarkSpec> out;
    // Notes to a beat: quavers in crotchet beats give 8 / 4 = 2. A note longer than the beat would
    // give 0, and the 1 here keeps the divisions below from dividing by zero. Positions and
    // lengths agree when ld is a multiple of beatLd.
    const int perBeat = ld / beatLd > 0 ? ld / beatLd : 1;
    for (std::size_t i = 0; i < pitches.size(); ++i) {
        const int k = static_cast<int>(i);
        // Bars and beats count from 1. With two notes to a beat and four beats to a bar, k = 11
        // lands in bar 11 / 8 + 1 = 2, on beat 11 / 2 % 4 + 1 = 2, half a beat in.
        const int bar = k / (perBeat * beats) + 1;
        const int beat = k / perBeat % beats + 1;
        // The offset is a fraction of the beat and stays unreduced (2/4, not 1/2), while the
        // length is a fraction of a whole note. A rest takes up its slot like a note, since the
        // position comes from the index alone.
        out.push_back({pitches[i], bar, beat, k % perBeat, perBeat, 1, ld});
    }
    return out;
}

std::vector<int> ChromaticUpAndDown(int from) {
    std::vector<int> p;
    for (int i = 0; i <= 12; ++i) {
        p.push_back(from + i);
    }
    // Starts at 11 so that the top note comes once: from 60 the list climbs to 72, then falls from
    // 71 to 60, 25 pitches in all.
    for (int i = 11; i >= 0; --i) {
        p.push_back(from + i);
    }
    return p;
}

void ChromaticScales(std::vector<Fixture>& out) {
    struct Key {
        const char* name;
        // Negative for flats: -1 is one flat, -5 five.
        int sharps;
        bool minor;
        int tonic;
    };
    for (const Key& k :
         {Key{"c-major", 0, false, 60}, Key{"g-major", 1, false, 67}, Key{"f-major", -1, false, 65},
          Key{"d-flat-major", -5, false, 61}, Key{"a-minor", 0, true, 69}}) {
        // Piece takes the denominator as a power of two, so 4, 2 means 4/4. The 25 quavers fill
        // three bars and leave one note in bar 4.
        out.push_back({std::string("notation-chromatic-") + k.name + ".png",
                       Piece(4, 2, k.sharps, k.minor, {Line(ChromaticUpAndDown(k.tonic), 8, 4, 4)}),
                       {}});
    }
}

void BarAndCourtesySignsAndClusters(std::vector<Fixture>& out) {
    // Sixteen crotchets fill bars 1 to 4 exactly, which leaves bar 5 free for the clusters. Adding
    // or removing pitches here moves that boundary.
    std::vector<MarkSpec> marks =
        Line({67, 66, 67, 65, 66, 67, 79, 77, 67, 66, 67, 79, 65, 64, 62, 60}, 4, 4, 4);
    // Bar 5: clusters that stack their signs in columns.
    int beat = 1;
    // The first list names its type because the loop deduces the element type from it; a bare
    // inner list gives the compiler nothing to deduce from.
    for (const std::vector<int>& chord : {std::vector<int>{61, 63, 66}, {61, 62, 63, 64}, {66, 68, 70, 73}}) {
        for (const int p : chord) {
            // A chord is simply several marks with the same bar, beat and offset.
            marks.push_back({p, 5, beat, 0, 1, 1, 4});
        }
        ++beat;
    }
    out.push_back({"notation-accidentals.png", Piece(4, 2, 0, false, {marks}), {}});
}

void BeamsInEveryMeter(std::vector<Fixture>& out) {
    struct Meter {
        const char* name;
        // beatLd must equal two to the power: the power goes into the time signature, beatLd into
        // the positions, and the two have to describe the same bar.
        int n, power, beatLd;
    };
    const std::vector<int> tune = {60, 62, 64, 65, 67, 69, 71, 72, 74, 72, 71, 69, 67, 65, 64, 62,
                                   60, 64, 67, 72, 76, 72, 67, 64, 60, 60, 61, 61, 60, 60, 59, 59};
    for (const Meter& m :
         {Meter{"2-4", 2, 2, 4}, Meter{"3-4", 3, 2, 4}, Meter{"4-4", 4, 2, 4}, Meter{"2-2", 2, 1, 2},
          Meter{"6-8", 6, 3, 8}, Meter{"9-8", 9, 3, 8}, Meter{"12-8", 12, 3, 8}, Meter{"3-32", 3, 5, 32}}) {
        // Picks notes short enough to be beamed: quavers for beats of a crotchet or longer,
        // otherwise half the beat. So 6/8 gets semiquavers (16) and 3/32 gets 64ths, while 2/2 has
        // four quavers to a beat.
        const int ld = m.beatLd >= 8 ? m.beatLd * 2 : 8;
        out.push_back({std::string("notation-beams-") + m.name + ".png",
                       Piece(m.n, m.power, 0, false, {Line(tune, ld, m.n, m.beatLd)}),
                       {}});
    }
}

void PartialBeamsSteepAndFlatRunsAndGrandStaffChords(std::vector<Fixture>& out) {
    // Each row is pitch, bar, beat, offset within the beat, then length of a whole note. A dotted
    // quaver (3/16) fills three quarters of a crotchet beat, so the semiquaver after it starts at
    // 3/4. Lengths and offsets are written separately and must be kept in step by hand.
    std::vector<MarkSpec> marks = {
        // dotted quaver and semiquaver, semiquaver and dotted quaver, quaver and two semiquavers
        {67, 1, 1, 0, 1, 3, 16},
        {69, 1, 1, 3, 4, 1, 16},
        {67, 1, 2, 0, 1, 1, 16},
        {69, 1, 2, 1, 4, 3, 16},
        {67, 1, 3, 0, 1, 1, 8},
        {69, 1, 3, 1, 2, 1, 16},
        {71, 1, 3, 3, 4, 1, 16},
        {72, 1, 4, 0, 1, 1, 16},
        {71, 1, 4, 1, 4, 1, 8},
        {69, 1, 4, 3, 4, 1, 16},
        // steep runs both ways, a flat one
        {60, 2, 1, 0, 1, 1, 8},
        {76, 2, 1, 1, 2, 1, 8},
        {79, 2, 2, 0, 1, 1, 8},
        {62, 2, 2, 1, 2, 1, 8},
        {64, 2, 3, 0, 1, 1, 16},
        {64, 2, 3, 1, 4, 1, 16},
        {64, 2, 3, 2, 4, 1, 16},
        {65, 2, 3, 3, 4, 1, 16},
        {72, 2, 4, 0, 1, 1, 32},
        {74, 2, 4, 1, 8, 1, 32},
        {72, 2, 4, 2, 8, 1, 16},
        {71, 2, 4, 1, 2, 1, 8}};
    // Grand-staff chords in quavers, bar 3.
    std::vector<MarkSpec> piano;
    const std::vector<std::vector<int>> chords = {{48, 55, 64}, {50, 57, 65}, {43, 59, 67}, {36, 72, 76},
                                                  {60, 64, 67}, {57, 60, 65}, {55, 59, 62}, {48, 52, 55}};
    for (std::size_t i = 0; i < chords.size(); ++i) {
        for (const int p : chords[i]) {
            // Two chords to a beat, so the eight fill bar 1 of the second track. Chord index 5
            // falls on beat 5 / 2 + 1 = 3 with offset 1/2.
            piano.push_back({p, 1, static_cast<int>(i / 2) + 1, static_cast<int>(i % 2), 2, 1, 8});
        }
    }
    // Staff types follow the order of the tracks: 1 for the melody, 0 for the chords.
    out.push_back(
        {"notation-partial-steep-flat-grand.png", Piece(4, 2, 0, false, {marks, piano}, {1, 0}), {}});
}

void TiesOverBarLinesAndLineEnds(std::vector<Fixture>& out) {
    std::vector<MarkSpec> marks;
    for (int bar = 1; bar <= 6; ++bar) {
        // Two minims a bar, on beats 1 and 3. Neighbouring notes across a bar line differ in pitch
        // here; the edit below makes them equal.
        marks.push_back({bar % 2 ? 60 : 72, bar, 1, 0, 1, 1, 2});
        marks.push_back({bar % 2 ? 64 : 55, bar, 3, 0, 1, 1, 2});
    }
    const int n = static_cast<int>(marks.size());
    // The count is captured by value because the edit is stored in the fixture and runs long after
    // this function has returned.
    Fixture f{"notation-ties.png", Piece(4, 2, 0, false, {marks}), [n](VKTVeltrinoDoc* doc) {
                  // Every bar's second note tied to the next bar's first note of the same pitch.
                  for (int i = 2; i + 1 <= n; i += 2) {
                      // Mark i is marks[i - 1]. For i = 2, bar 1's 64 overwrites the 72 that opens
                      // bar 2. With twelve marks the loop ends at i = 10, so the first and last
                      // notes stay untied. Both ends of a tie carry their own flag, so both are
                      // set.
                      Mark(doc, 1, i + 1)->PitchN = Mark(doc, 1, i)->PitchN;
                      Mark(doc, 1, i)->tied_to_next_mark = true;
                      Mark(doc, 1, i + 1)->tied_from_previous_mark = true;
                  }
              }};
    // A narrow page, so that ties cross line ends too.
    f.width = 480;
    f.height = 700;
    out.push_back(std::move(f));
}

void Triplets(std::vector<Fixture>& out) {
    // In 4/4 a triplet quaver is 1/12 of a whole note, a third of a beat, and a triplet crotchet
    // is 1/6, two thirds. The three crotchets of bar 2 therefore start at beat 1, at 2/3 of beat 1
    // and at 1/3 of beat 2.
    Fixture f{"notation-triplets.png",
              Piece(4, 2, 0, false,
                    {{{67, 1, 1, 0, 1, 1, 12},
                      {69, 1, 1, 1, 3, 1, 12},
                      {71, 1, 1, 2, 3, 1, 12},
                      {72, 1, 2, 0, 1, 1, 6},
                      {71, 1, 2, 2, 3, 1, 12},
                      {67, 1, 3, 0, 1, 1, 12},
                      {64, 1, 3, 1, 2, 1, 8},
                      {74, 1, 4, 0, 1, 1, 12},
                      {77, 1, 4, 0, 1, 1, 12},
                      {60, 2, 1, 0, 1, 1, 6},
                      {62, 2, 1, 2, 3, 1, 6},
                      {64, 2, 2, 1, 3, 1, 6},
                      {65, 2, 3, 0, 1, 1, 2}}}),
              {}};
    f.extraFeatures = true;
    out.push_back(std::move(f));
    // Triplet semiquavers on beat 1, a quaver rest on beat 2 and a note on beat 3 of one group.
    out.push_back({"notation-triplets-six-eight.png",
                   Piece(6, 3, 0, false,
                         {{{67, 1, 1, 0, 1, 1, 24},
                           {69, 1, 1, 1, 3, 1, 24},
                           {71, 1, 1, 2, 3, 1, 24},
                           {-1, 1, 2, 0, 1, 1, 8},
                           {72, 1, 3, 0, 1, 1, 8},
                           {72, 1, 4, 0, 1, 3, 8}}}),
                   {}});
}

void CollapsedRepeatedChords(std::vector<Fixture>& out) {
    std::vector<MarkSpec> marks;
    for (int k = 1; k <= 6; ++k) {
        // Four chords to a bar: k = 5 and 6 take beats 1 and 2 of bar 2, and the minim dyad takes
        // the rest of it from beat 3.
        const int bar = (k - 1) / 4 + 1;
        const int beat = (k - 1) % 4 + 1;
        marks.push_back({60, bar, beat, 0, 1, 1, 4});
        marks.push_back({64, bar, beat, 0, 1, 1, 4});
        marks.push_back({67, bar, beat, 0, 1, 1, 4});
    }
    marks.push_back({72, 2, 3, 0, 1, 1, 2});
    marks.push_back({76, 2, 3, 0, 1, 1, 2});
    out.push_back({"notation-tremolo-strokes.png", Piece(4, 2, 0, false, {marks}), [](VKTVeltrinoDoc* doc) {
                       // Chords of three with 1 to 6 strokes, then a minim dyad with 3.
                       for (int k = 1; k <= 6; ++k) {
                           for (int j = 0; j < 3; ++j) {
                               // Finds the notes by the order in which they were added: chord k
                               // holds marks 3k - 2 to 3k, so chord 6 ends at 18 and the dyad is
                               // 19 and 20. Every note of a chord gets the same count.
                               Mark(doc, 1, 3 * (k - 1) + j + 1)->NExtraBeams = k;
                           }
                       }
                       Mark(doc, 1, 19)->NExtraBeams = 3;
                       Mark(doc, 1, 20)->NExtraBeams = 3;
                   }});
}

} // namespace

vkt_test::Bytes PieceFile(const Piece& piece) {
    vkt_test::TrackBuilder conductor;
    conductor.TimeSignature(0, piece.numerator, piece.denominatorPower);
    conductor.KeySignature(0, piece.sharps, piece.minor);
    std::vector<painter_test::PieceTrack> tracks;
    for (std::size_t t = 0; t < piece.tracks.size(); ++t) {
        // One placeholder note per track, 96 ticks long, a crotchet at the division of 96 passed
        // below. The piece's own marks never reach the file; SetPieceMarks puts them in once it is
        // open.
        tracks.push_back({"Track " + std::to_string(t + 1), {{60, 0, 96}}});
    }
    return painter_test::PieceFile(96, conductor, tracks);
}

void SetPieceMarks(VKTVeltrinoDoc* doc, const Piece& piece) {
    // Analysis covers every track, the conductor's included, and comes before any marks are set,
    // because the hand-made ones replace its result. A fixture's edit has to run after this
    // function, since it changes the marks set here.
    for (int t = 0; t < doc->VKTGetNDocTracks__int16(); ++t) {
        doc->VKTGetAarrange_track_info(t)->AnalyseForScoreViewOrAnalysedTrackView(t, doc);
    }
    for (std::size_t t = 0; t < piece.tracks.size(); ++t) {
        // Document track 0 is the conductor's, so the piece's tracks start at 1.
        const int DocTrackN = static_cast<int>(t) + 1;
        painter_test::SetMarks(doc, DocTrackN, piece.tracks[t]);
        if (t < piece.staffTypes.size()) {
            doc->VKTGetAarrange_track_info(DocTrackN)->StaffType = piece.staffTypes[t];
        }
    }
}

VKT_NoteOrRest_mark_info* Mark(VKTVeltrinoDoc* doc, int DocTrackN, int i) {
    // Index 0 is the opening marker, so the first real mark is i = 1. Writing through the pointer
    // changes the document's own mark.
    return doc->VKTGetAarrange_track_info(DocTrackN)->vVKTVArray_NoteOrRest_mark_info.GetAt(i);
}

const std::vector<Fixture>& Fixtures() {
    // Built once, on the first call, and constant from then on, so the pointers FixturesNamed
    // hands out stay valid.
    static const std::vector<Fixture> all = [] {
        std::vector<Fixture> out;
        ChromaticScales(out);
        BarAndCourtesySignsAndClusters(out);
        BeamsInEveryMeter(out);
        PartialBeamsSteepAndFlatRunsAndGrandStaffChords(out);
        TiesOverBarLinesAndLineEnds(out);
        Triplets(out);
        CollapsedRepeatedChords(out);
        return out;
    }();
    return all;
}

std::vector<const Fixture*> FixturesNamed(const std::string& prefix) {
    std::vector<const Fixture*> out;
    for (const Fixture& f : Fixtures()) {
        // Searching backwards from position 0 can match only at the start of the name.
        // "notation-triplets" finds both triplet pages, an empty prefix finds every fixture, and
        // an unknown one gives an empty list.
        if (f.name.rfind(prefix, 0) == 0) {
            out.push_back(&f);
        }
    }
    return out;
}

} // namespace notation_test
