// Ties and tuplet brackets at cell 96: a tie's curve and side, ties over a line's end and over the
// bars of a scrolling view, the number and bracket of each triplet group, and groups whose marks do
// not keep to one beat.
#include "NotationTestSupport.h"

#include "app/VKTVeltrinoApp.h"
#include "score/VKTInfoOnTracksRequiringProcessingForScrollingScoreView.h"
#include "score/VKTscorepntForTrackProcessingForScrollingScoreView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using notation_test::Painted;
using notation_test::Piece;
using painter_test::Call;
using painter_test::GlyphHalfline;
using painter_test::MarkSpec;

// Ties the marks i and i + 1 of document track 1 (marks count from 1 after the start marker).
void Tie(Painted& s, int i) {
    s.Mark(1, i)->tied_to_next_mark = true;
    s.Mark(1, i + 1)->tied_from_previous_mark = true;
}

TEST(Ties, BetweenTwoHeadsOfALineAtTheSecondHeadsHeightAndSide) {
    struct Case {
        int pitch, halfline;
        bool convex;
    };
    for (const Case& c : {Case{60, 40, true}, Case{59, 41, false}, Case{72, 33, true}, Case{48, 47, false}}) {
        SCOPED_TRACE(c.pitch);
        Painted s(Piece(4, 2, 0, false, {{{c.pitch, 1, 1, 0, 1, 1, 4}, {c.pitch, 1, 2, 0, 1, 1, 4}}}));
        Tie(s, 1);
        s.Repaint();
        const std::vector<Call> ties = s.P().All("tie");
        ASSERT_EQ(ties.size(), 1u);
        const Call& t = ties[0];
        EXPECT_TRUE(t.painting); // never in the measuring pass
        const std::vector<Call> heads = s.Glyphs(207);
        ASSERT_EQ(heads.size(), 2u);
        const int y = (c.halfline * 12 + 2) / 2 + s.P().YAdjustment(0);
        EXPECT_EQ(t.a, (std::vector<int>{heads[0].a[0] + 14, heads[1].a[0] - 2, y, y - 13, y - 9, y + 9,
                                         y + 13, c.convex ? 1 : 0}));
    }
}

TEST(Ties, AcrossALineEndToItsRightXAndFromTheNextLinesStart) {
    Painted s(Piece(4, 2, 0, false,
                    {{{67, 1, 1, 0, 1, 1, 4},
                      {67, 1, 2, 0, 1, 1, 4},
                      {67, 1, 3, 0, 1, 1, 4},
                      {67, 1, 4, 0, 1, 1, 4},
                      {67, 2, 1, 0, 1, 1, 4},
                      {67, 2, 2, 0, 1, 1, 4},
                      {67, 2, 3, 0, 1, 1, 4},
                      {67, 2, 4, 0, 1, 1, 4}}}));
    Tie(s, 4);
    painter_test::PainterEnvironment::Options narrow;
    narrow.width = 380;
    s.Repaint(narrow);
    std::vector<int> lineStarts;
    for (const Call& c : s.P().Painted("bar")) {
        lineStarts.push_back(c.a[0]);
    }
    ASSERT_EQ(lineStarts, (std::vector<int>{1, 2})) << "one bar a line";
    const std::vector<Call> heads = s.Glyphs(207);
    ASSERT_EQ(heads.size(), 8u);
    const std::vector<Call> ties = s.P().All("tie");
    ASSERT_EQ(ties.size(), 2u);
    // Line 1's, drawn when the line ends: from its last head to the line's right x.
    EXPECT_EQ(ties[0].a[0], heads[3].a[0] + 14);
    EXPECT_GT(ties[0].a[1], heads[3].a[0] + 14);
    EXPECT_LE(ties[0].a[1], narrow.width);
    // Then line 2's: its start, after the time signature, is 16 before its first head; the tie comes
    // from a head width before that.
    EXPECT_EQ(ties[1].a[0], heads[4].a[0] - 16 - 12 + 14);
    EXPECT_EQ(ties[1].a[1], heads[4].a[0] - 2);
    EXPECT_NE(ties[0].a[2], ties[1].a[2]); // each at its own line's height
}

// A scrolling view lays out each bar alone; its ties are recorded in the display list.
class TieRecorder : public VKTscorepntForTrackProcessingForScrollingScoreView {
public:
    std::vector<std::vector<int>> ties;

protected:
    void Derived_VKTDrawTie(int lx, int rx, int y, int y1, int y2, int y3, int y4,
                            bool ConvexUpwards) override {
        ties.push_back({lx, rx, y});
        VKTscorepntForTrackProcessingForScrollingScoreView::Derived_VKTDrawTie(lx, rx, y, y1, y2, y3, y4,
                                                                               ConvexUpwards);
    }
};

TEST(Ties, InOneBarModeBothHalvesOfATieLeavingABar) {
    Painted s(
        Piece(4, 2, 0, false, {{{67, 1, 1, 0, 1, 1, 2}, {67, 1, 3, 0, 1, 1, 2}, {67, 2, 1, 0, 1, 1, 1}}}));
    Tie(s, 2);
    VKTScoreViewPaintInfo view;
    s.Env().MakeView(&view, {1});
    view.VKTpStaffYs = std::make_unique<int[]>(1);
    view.VKTpStaffYs[0] = 0;
    VKTInfoOnTracksRequiringProcessingForScrollingScoreView record;
    record.NBarsinDoc = 2;
    VKTNotePositionsForLine line;
    const int doc2view[2] = {-1, 0};
    const int tracks[1] = {1};
    std::vector<std::vector<std::vector<int>>> ties;
    for (int bar = 1; bar <= 2; ++bar) {
        TieRecorder painter;
        painter.VKTDoIt(&view, &s.Env().dc, bar, s.Env().Doc(), 0, 0, 2, doc2view, 1, 1, tracks, true, false,
                        true, false, false, false, false, false, &line, &record);
        ties.push_back(painter.ties);
    }
    ASSERT_EQ(ties[0].size(), 1u); // to bar 1's right x
    ASSERT_EQ(ties[1].size(), 1u); // from bar 2's start
    EXPECT_GT(ties[0][0][1], ties[0][0][0]);
    EXPECT_LT(ties[1][0][0], ties[1][0][1]);
    EXPECT_EQ(ties[0][0][2], ties[1][0][2]);
}

struct TupletCase {
    const char* name;
    int numerator, denominatorPower;
    std::vector<MarkSpec> marks;
    bool extraFeatures;
    std::vector<int> numbers; // painted, left to right
};

class Tuplets : public ::testing::TestWithParam<TupletCase> {};

TEST_P(Tuplets, NumbersFromTheSmallestStep) {
    const TupletCase& c = GetParam();
    Painted s(Piece(c.numerator, c.denominatorPower, 0, false, {c.marks}));
    VKTVeltrinoApp::VKTGetApp()->VKTSetFeaturesEnabled(c.extraFeatures);
    s.Repaint();
    VKTVeltrinoApp::VKTGetApp()->VKTSetFeaturesEnabled(false);
    std::vector<int> numbers;
    for (const Call& t : s.P().Painted("tuplet")) {
        numbers.push_back(t.a[6]);
    }
    EXPECT_EQ(numbers, c.numbers);
    // Both passes bracket alike.
    EXPECT_EQ(s.P().All("tuplet").size(), 2 * numbers.size());
}

// Triplet quavers (1/12) at these fractions of beat 1 of bar 1, then a crotchet on beat 2.
std::vector<MarkSpec> TripletsThenBeat2(const std::vector<std::vector<int>>& at) {
    std::vector<MarkSpec> out;
    for (const std::vector<int>& q : at) {
        out.push_back({67, 1, 1, q[0], q[1], q[2], q[3]});
    }
    out.push_back({67, 1, 2, 0, 1, 1, 4});
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Groups, Tuplets,
    ::testing::Values(
        TupletCase{"ThreeQuavers",
                   4,
                   2,
                   TripletsThenBeat2({{0, 1, 1, 12}, {1, 3, 1, 12}, {2, 3, 1, 12}}),
                   false,
                   {3}},
        TupletCase{"CrotchetThenQuaver", 4, 2, TripletsThenBeat2({{0, 1, 1, 6}, {2, 3, 1, 12}}), false, {3}},
        TupletCase{
            "OneThenAHalfBeatPlain", 4, 2, {{67, 1, 1, 0, 1, 1, 12}, {67, 1, 1, 1, 2, 1, 8}}, false, {}},
        TupletCase{"OneThenAHalfBeatExtraFeatures",
                   4,
                   2,
                   {{67, 1, 1, 0, 1, 1, 12}, {67, 1, 1, 1, 2, 1, 8}},
                   true,
                   {1}},
        TupletCase{
            "Six",
            4,
            2,
            // (a note at 1/2 would make it two groups of 3)
            TripletsThenBeat2({{0, 1, 1, 24}, {1, 6, 1, 24}, {1, 3, 1, 12}, {2, 3, 1, 24}, {5, 6, 1, 24}}),
            false,
            {6}},
        TupletCase{"Nine",
                   4,
                   2,
                   TripletsThenBeat2({{0, 1, 1, 36},
                                      {1, 9, 1, 36},
                                      {2, 9, 1, 36},
                                      {3, 9, 1, 36},
                                      {4, 9, 1, 36},
                                      {5, 9, 1, 36},
                                      {6, 9, 1, 36},
                                      {7, 9, 1, 36},
                                      {8, 9, 1, 36}}),
                   false,
                   {9}},
        TupletCase{"EndingWithTheBarsLastHeadRunsToTheBeatsEnd",
                   4,
                   2,
                   {{67, 1, 4, 0, 1, 1, 12}, {67, 1, 4, 1, 3, 1, 6}},
                   false,
                   {3}},
        // Rests come to the tuplet marker before the notes of their beam group.
        TupletCase{"SixEightRestAfterANoteInOneGroup",
                   6,
                   3,
                   {{67, 1, 1, 0, 1, 1, 24},
                    {67, 1, 1, 1, 3, 1, 24},
                    {67, 1, 1, 2, 3, 1, 24},
                    {-1, 1, 2, 0, 1, 1, 8},
                    {67, 1, 3, 0, 1, 1, 8}},
                   false,
                   {3}},
        TupletCase{
            "ReachingPastTheNextBeatGetsNoBracket",
            4,
            2,
            {{67, 1, 1, 0, 1, 1, 6}, {67, 1, 1, 2, 3, 1, 6}, {67, 1, 2, 1, 3, 1, 6}, {67, 1, 3, 0, 1, 1, 4}},
            false,
            {}}),
    [](const ::testing::TestParamInfo<TupletCase>& info) { return std::string(info.param.name); });

TEST(TupletBrackets, ALoneTripletChordIsLevel) {
    Painted s(
        Piece(4, 2, 0, false, {{{60, 1, 1, 0, 1, 1, 12}, {67, 1, 1, 0, 1, 1, 12}, {67, 1, 2, 0, 1, 1, 4}}}));
    VKTVeltrinoApp::VKTGetApp()->VKTSetFeaturesEnabled(true);
    s.Repaint();
    VKTVeltrinoApp::VKTGetApp()->VKTSetFeaturesEnabled(false);
    const std::vector<Call> tuplets = s.P().Painted("tuplet");
    ASSERT_EQ(tuplets.size(), 1u);
    EXPECT_EQ(tuplets[0].a[1], tuplets[0].a[2]);
    EXPECT_EQ(tuplets[0].a[3], tuplets[0].a[4]);
    EXPECT_EQ(tuplets[0].a[6], 1);
}

TEST(TupletBrackets, NumberAndHooksAwayFromTheBeams) {
    Painted s(Piece(4, 2, 0, false, {TripletsThenBeat2({{0, 1, 1, 12}, {1, 3, 1, 12}, {2, 3, 1, 12}})}));
    const std::vector<Call> tuplets = s.P().Painted("tuplet");
    ASSERT_EQ(tuplets.size(), 1u);
    const std::vector<int>& t = tuplets[0].a;
    const std::vector<Call> heads = s.Glyphs(207);
    ASSERT_EQ(heads.size(), 4u);
    EXPECT_EQ(t[1], heads[0].a[0]);
    EXPECT_EQ(t[2], heads[2].a[0]);
    EXPECT_EQ(t[3], 36);
    EXPECT_EQ(t[5], 1); // the beams above, so the bracket below
    std::vector<Call> three;
    for (const Call& c : s.P().Painted("text")) {
        if (c.text == std::string(1, static_cast<char>(144 + 3))) {
            three.push_back(c);
        }
    }
    ASSERT_EQ(three.size(), 1u);
    EXPECT_EQ(GlyphHalfline(three[0].a[2] - s.P().YAdjustment(0)), (t[3] + t[4]) / 2 + 5);
    std::vector<Call> hooks;
    for (const Call& r : s.P().Painted("track-rect")) {
        if (r.a[3] - r.a[1] == 4 && r.a[4] - r.a[2] == 10) {
            hooks.push_back(r);
        }
    }
    ASSERT_EQ(hooks.size(), 2u);
    EXPECT_EQ(hooks[0].a[1], t[1] - 8);
    EXPECT_EQ(hooks[1].a[3], t[2] + 20);
    // Rising from the bracket towards the notes.
    EXPECT_EQ(hooks[0].a[4], ((t[3] + 5) * 12 + 2) / 2);
}

TEST(TupletBrackets, EachGroupOppositeItsOwnBeams) {
    // Stems up for the triplets on G, then a lone high chord with its stem down last in the bar.
    Painted s(Piece(4, 2, 0, false,
                    {{{67, 1, 1, 0, 1, 1, 12},
                      {69, 1, 1, 1, 3, 1, 12},
                      {71, 1, 1, 2, 3, 1, 12},
                      {79, 1, 2, 0, 1, 1, 12},
                      {81, 1, 2, 1, 3, 1, 12},
                      {83, 1, 2, 2, 3, 1, 12},
                      {77, 1, 3, 0, 1, 1, 2}}}));
    const std::vector<Call> tuplets = s.P().Painted("tuplet");
    ASSERT_EQ(tuplets.size(), 2u);
    EXPECT_EQ(tuplets[0].a[5], 1); // beams above: the bracket below
    EXPECT_EQ(tuplets[1].a[5], 0); // beams below: the bracket above
}

} // namespace
