// The column fixtures: pieces of two or more staves whose notes sound together, as files for the document.
#include "support/program/ColumnFixtures.h"

#include "support/program/MarkFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>

namespace columns_test {

namespace {

using painter_test::PieceTrack;
using vkt_test::ScoreNote;

// Builds short pieces of several staves whose notes coincide on known ticks, and checks that a
// laid-out score puts coinciding notes at one x. Most fixture functions list notes in ticks and
// pass them to Made, which writes the file bytes and derives the shared ticks from the same notes;
// the canon fixture reads a file and states its expectation by hand. ExpectOneColumnPerInstant
// collects the layout's x positions through XsByTick and compares them with the fixture. Ticks
// count 480 to a crotchet, so a quaver is 240 and a 4/4 bar 1920.
constexpr int kDivision = 480;

// Notes of equal length one after the other from `start`, cycling through the pitches.
std::vector<ScoreNote> Run(int start, int count, int length, const std::vector<int>& pitches) {
    std::vector<ScoreNote> notes;
    for (int i = 0; i < count; ++i) {
        const int at = start + i * length;
        // Each note ends on the tick where the next one starts, so a run leaves no gap that could
        // be read as a rest. pitches must not be empty, because the index is taken modulo its
        // size.
        notes.push_back({pitches[static_cast<std::size_t>(i) % pitches.size()], at, at + length});
    }
    return notes;
}

void Append(std::vector<ScoreNote>* to, const std::vector<ScoreNote>& notes) {
    to->insert(to->end(), notes.begin(), notes.end());
}

// A fixture from its tracks: the ticks where notes of two or more tracks start, with how many.
ColumnFixture Made(const std::string& name, int numerator, int denominatorPower, int bars,
                   const std::vector<PieceTrack>& tracks) {
    vkt_test::TrackBuilder conductor;
    conductor.Tempo(0, 500000).TimeSignature(0, numerator, denominatorPower).KeySignature(0, 0, false);
    ColumnFixture f;
    f.name = name;
    f.file = painter_test::PieceFile(kDivision, conductor, tracks);
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        // PieceFile writes the conductor as track 0, so the staves are document tracks 1 and up.
        f.docTracks.push_back(static_cast<int>(t) + 1);
    }
    // The denominator is given as a power of two, as in the MIDI time signature event: 4/4 is
    // passed as 4 and 2 and gives 4 * 480 * 4 / 4 = 1920, while 2/4 gives 960.
    f.ticksPerBar = numerator * kDivision * 4 / (1 << denominatorPower);
    f.lastBar = bars;
    // Tracks and heads are counted apart. A chord alone in one staff has several heads but one
    // track, so its tick is not shared; a three-note chord over one note is shared, with 4 heads.
    std::map<int, std::set<std::size_t>> startingTracks;
    std::map<int, int> heads;
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        for (const ScoreNote& n : tracks[t].notes) {
            startingTracks[n.start].insert(t);
            ++heads[n.start];
        }
    }
    for (const auto& [tick, which] : startingTracks) {
        if (which.size() > 1) {
            f.shared[tick] = heads[tick];
        }
    }
    return f;
}

ColumnFixture EighthsOverCrotchets() {
    ColumnFixture f = Made("eighths-over-crotchets", 4, 2, 2,
                           {{"Quavers", Run(0, 16, 240, {72, 74, 76, 77, 79, 77, 76, 74})},
                            {"Crotchets", Run(0, 8, 480, {48, 52, 55, 52})}});
    // Only the eight quavers of the first bar, ticks 0 to 1680, are checked for even steps, so a
    // bar line does not fall between them.
    for (int i = 0; i < 8; ++i) {
        f.evenlySpaced.push_back(i * 240);
    }
    return f;
}

ColumnFixture TripletsOverQuavers() {
    // Twelve notes of 160 and eight of 240 both fill 1920 ticks, two bars of 2/4. They meet only
    // on the beats, since 480 is the first tick that is both 3 * 160 and 2 * 240.
    return Made("triplets-over-quavers", 2, 2, 2,
                {{"Triplets", Run(0, 12, 160, {72, 74, 76})}, {"Quavers", Run(0, 8, 240, {48, 52, 55, 53})}});
}

ColumnFixture DottedOverQuavers() {
    std::vector<ScoreNote> dotted;
    // Each beat is split 360 + 120. The short note at 360 falls between the quavers at 240 and
    // 480, so the staves share only the beats.
    for (int beat = 0; beat < 8; ++beat) {
        const int at = beat * 480;
        dotted.push_back({76, at, at + 360});
        dotted.push_back({74, at + 360, at + 480});
    }
    return Made("dotted-over-quavers", 4, 2, 2,
                {{"Dotted", dotted}, {"Quavers", Run(0, 16, 240, {48, 50, 52, 53})}});
}

// Crotchet chords above; below, each bar rests a crotchet, two quavers, a quaver rest and a quaver,
// and a crotchet.
ColumnFixture ChordOverRest() {
    std::vector<ScoreNote> chords;
    for (int beat = 0; beat < 8; ++beat) {
        for (const int pitch : {72, 76, 79}) {
            chords.push_back({pitch, beat * 480, beat * 480 + 480});
        }
    }
    std::vector<ScoreNote> below;
    // The rests are gaps between notes, not events. In the first bar they start at 0 and 960, both
    // under a chord, which gives the rest check something to compare; the notes at 480 and 1440
    // start with a chord and make shared ticks of 4 heads.
    for (int bar = 0; bar < 2; ++bar) {
        const int at = bar * 1920;
        Append(&below, Run(at + 480, 2, 240, {48, 52}));
        below.push_back({55, at + 1200, at + 1440});
        below.push_back({53, at + 1440, at + 1920});
    }
    return Made("chord-over-rest", 4, 2, 2, {{"Chords", chords}, {"Below", below}});
}

vkt_test::Bytes ExamplePiece() {
    // A file that cannot be opened gives empty bytes here, without an error of its own.
    std::ifstream in(VKT_EXAMPLES_DIR "/canon-in-d.mid", std::ios::binary);
    return vkt_test::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Bar 11: violin I in crotchets, violins II and III in quavers, the cello in crotchets.
ColumnFixture CanonBar11() {
    ColumnFixture f;
    f.name = "canon-in-d-bar-11";
    f.file = ExamplePiece();
    f.docTracks = {1, 2, 3, 4};
    f.startingBar = 11;
    f.lastBar = 11;
    f.ticksPerBar = 4 * kDivision;
    // Ten whole bars come before bar 11, so it starts at tick 19200.
    const int bar11 = 10 * f.ticksPerBar;
    for (int quaver = 0; quaver < 8; ++quaver) {
        // On a beat all four staves start a note; halfway through it only the two quaver staves
        // do. So tick 19200 expects 4 heads and tick 19440 expects 2.
        f.shared[bar11 + quaver * 240] = quaver % 2 == 0 ? 4 : 2;
    }
    return f;
}

} // namespace

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ColumnFixture.
void PrintTo(const ColumnFixture& f, std::ostream* os) {
    *os << f.name;
}

const std::vector<ColumnFixture>& ColumnFixtures() {
    // Built on the first call and kept, so the returned reference stays valid and the example file
    // is read once.
    static const std::vector<ColumnFixture> fixtures = {EighthsOverCrotchets(), TripletsOverQuavers(),
                                                        DottedOverQuavers(), ChordOverRest(), CanonBar11()};
    return fixtures;
}

std::map<int, std::vector<int>> XsByTick(const std::deque<VKTNotePositionsForLine>& lines,
                                         const ColumnFixture& f, int kind) {
    // Bars count from 1 and the range is half open: bar 11 alone covers ticks 19200 up to, but not
    // including, 21120.
    const int first = (f.startingBar - 1) * f.ticksPerBar;
    const int end = f.lastBar * f.ticksPerBar;
    std::map<int, std::vector<int>> byTick;
    for (const VKTNotePositionsForLine& line : lines) {
        for (int i = 0; i < line.VKTVArray_NoteInfos.GetNUsed(); ++i) {
            const VKTNoteInfo& info = *line.VKTVArray_NoteInfos.GetAt(i);
            if (info.kind == kind && info.dt_from_start >= first && info.dt_from_start < end) {
                byTick[info.dt_from_start].push_back(info.x);
            }
        }
    }
    return byTick;
}

void ExpectOneColumnPerInstant(const std::deque<VKTNotePositionsForLine>& lines, const ColumnFixture& f) {
    SCOPED_TRACE(f.name);
    const std::map<int, std::vector<int>> byTick = XsByTick(lines, f, VKTNOTEINFO_NOTE);
    // With no noteheads the loop below would pass without checking anything. A failed ASSERT
    // leaves this function only, so the calling test goes on.
    ASSERT_FALSE(byTick.empty());
    for (const auto& [tick, xs] : byTick) {
        const auto [low, high] = std::minmax_element(xs.begin(), xs.end());
        EXPECT_EQ(*low, *high) << "the noteheads starting at tick " << tick << " stand at x " << *low
                               << " to " << *high;
    }
    // Equal x values alone do not show that every staff is there: a missing head, or one moved to
    // another tick, is found only by this count.
    for (const auto& [tick, heads] : f.shared) {
        const auto found = byTick.find(tick);
        ASSERT_NE(found, byTick.end()) << "no notehead at tick " << tick;
        EXPECT_EQ(static_cast<int>(found->second.size()), heads) << "noteheads at tick " << tick;
    }
    for (const auto& [tick, xs] : XsByTick(lines, f, VKTNOTEINFO_REST)) {
        const auto heads = byTick.find(tick);
        // A rest that starts where no note starts has no column to stand in.
        if (heads == byTick.end()) {
            continue;
        }
        for (const int x : xs) {
            EXPECT_EQ(x, heads->second.front()) << "the rest starting at tick " << tick;
        }
    }
    // Fewer than three ticks give at most one step, and there is nothing to compare it with.
    if (f.evenlySpaced.size() < 3) {
        return;
    }
    std::vector<int> steps;
    for (std::size_t i = 0; i + 1 < f.evenlySpaced.size(); ++i) {
        const auto a = byTick.find(f.evenlySpaced[i]);
        const auto b = byTick.find(f.evenlySpaced[i + 1]);
        ASSERT_TRUE(a != byTick.end() && b != byTick.end()) << "tick " << f.evenlySpaced[i];
        steps.push_back(b->second.front() - a->second.front());
    }
    const auto [shortest, longest] = std::minmax_element(steps.begin(), steps.end());
    // One pixel of difference allows for rounding to whole pixels: steps of 20 and 21 pass, 20 and
    // 22 fail.
    EXPECT_LE(*longest - *shortest, 1) << "steps from " << *shortest << " to " << *longest;
}

} // namespace columns_test
