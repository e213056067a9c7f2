// The horizontal and vertical line layout, driven as the painter's line loop drives it, through a
// painter that logs what it is asked to draw.
#include "score/VKTScoreMetrics.h"
#include "score/VKTscorepnt.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Checks the arithmetic and the call order of a two-pass layout. A measuring pass finds how many
// bars fit on a line and how tall each staff's ink is; a painting pass then repeats the horizontal
// calls with the spare width shared among the variable gaps, while each staff gets a y adjustment.
// Both layouts are members of a LoggingPainter, so the painter must outlive the references the
// tests take from it. The death tests cross tables of states with tables of operations and expect
// the program to end for each pair not listed as allowed. The layout metrics are globals that keep
// their values between tests, so a test whose numbers rest on them sets them first.
struct Rect {
    int x1, y1, x2, y2;
    bool operator==(const Rect&) const = default;
};

// Each score-view track has its own staff (a full score).
class LoggingPainter : public VKTscorepnt {
public:
    std::vector<Rect> rectangles;

protected:
    // Keeps the corners just as passed and in call order, so comparing the whole vector also
    // checks the order of drawing.
    void Derived_VKTRectangle(int x1, int y1, int x2, int y2) override {
        rectangles.push_back({x1, y1, x2, y2});
    }
    // With track and staff numbers equal, what is drawn for track 0 takes staff 0's y adjustment.
    int Derived_VKTScoreViewTrackN2StaffN(int ScoreViewTrackN) override { return ScoreViewTrackN; }
    // The layouts call nothing else.
    bool Derived_BarCompletedHousekeepingOk(int, bool) override { return true; }
    void Derived_VKTBlackFillRgn(int, int, plat::Point[4]) override {}
    void Derived_VKTDrawMultipletDigitsAndLines(int, int, int, int, int, bool, int) override {}
    int Derived_VKTDrawText(const plat::String&, plat::Rect*, plat::UINT) override { return 0; }
    void Derived_VKTDrawTie(int, int, int, int, int, int, int, bool) override {}
    void Derived_VKTDrawVLineAcrossMultipleStavesForFullScore(int, int, int, int) override {}
    void Derived_VKTFillBezierCurve(const plat::Point*, const plat::BYTE*, int) override {}
    void Derived_VKTRectangleForScoreViewTrack(int, int, int, int, int) override {}
    void Derived_VKTTextOut(plat::UINT, int, int, const char*, int) override {}
    void Derived_VKTTextOut(plat::UINT, int, int, const plat::String&) override {}
    void Derived_draw_mark_at_xy(int, int, int, int) override {}
    void Derived_show_barN(int) override {}
};

// One bar: the widths of its symbols, each after a variable gap of gapSize (none when 0).
struct Bar {
    std::vector<int> symbols;
    // A weight rather than a width: before the spare pixels are shared out, a gap of any size
    // takes no room.
    int gapSize = 1;
};

// Lays bars out from the line's start as the device painter does: after each bar, less than the
// right margin completes it and goes on, equal completes it and ends the line, greater ends the
// line without it. Returns the x after each variable gap (painting pass only) in *gapXs.
void LayOutBars(VKT_xclass& x, const std::vector<Bar>& bars, bool painting, int NBars, bool pieceEnds,
                std::vector<int>* gapXs = nullptr) {
    for (int b = 0; b < NBars; ++b) {
        for (const int w : bars[static_cast<std::size_t>(b)].symbols) {
            // Size 0 skips the call altogether, so the layout sees a line with no variable gap,
            // which is not the same as a gap that happens not to grow.
            if (bars[static_cast<std::size_t>(b)].gapSize != 0) {
                x.variable_gap(bars[static_cast<std::size_t>(b)].gapSize);
                if (gapXs != nullptr) {
                    // Read between the gap and the symbol, so the recorded x includes this gap's
                    // stretch but not the symbol's width.
                    gapXs->push_back(x.get_x_to_paint_symbol_at());
                }
            }
            x.painted_symbol_width(w);
        }
        // Reported in both passes, and in the measuring pass before the margin is compared and the
        // bar completed, so the layout knows the piece has ended when it closes the last bar.
        if (pieceEnds && b == NBars - 1) {
            x.all_tracks_are_all_used_up();
        }
        // The painting pass gets its number of bars from the measuring pass, so it neither tests
        // the margin again nor completes bars.
        if (painting) {
            continue;
        }
        const COMPARATIVE c = x.cmp_right_margin();
        if (c == COMPARATIVE_GREATER) {
            // Returning before bar_completed leaves the bar that did not fit out of the line's
            // count.
            return;
        }
        x.bar_completed();
        if (c == COMPARATIVE_EQUAL) {
            return;
        }
    }
}

struct FitCase {
    const char* name;
    std::vector<int> barWidths;
    int barsOnLine;
};

// Client width 100 with margins of 10: a line may fill x up to 90.
class BarsOnALine : public ::testing::TestWithParam<FitCase> {};

TEST_P(BarsOnALine, AsManyAsFitUpToTheRightMargin) {
    LoggingPainter painter;
    VKT_xclass& x = painter.vVKT_xclass;
    x.zap();
    x.set_client_area_width(100);
    x.set_left_margin(10);
    x.set_right_margin(10);
    // The last usable column: 100 - 10 - 1 = 89. A bar that fills it leaves x at 90, one past it,
    // and that is the case compared as equal.
    EXPECT_EQ(x.get_right_margin_x(), 89);
    x.init_for_measuring();
    EXPECT_EQ(x.get_x_to_paint_symbol_at(), 10);
    std::vector<Bar> bars;
    for (const int w : GetParam().barWidths) {
        // One symbol per bar after a gap of the default size 1; the gap adds nothing while
        // measuring, so the bar's width is w.
        bars.push_back(Bar{{w}});
    }
    LayOutBars(x, bars, false, static_cast<int>(bars.size()), false);
    x.init_for_painting(false);
    // Starting the painting pass keeps the measured number of bars for the line but sets the count
    // of completed bars back to zero.
    EXPECT_EQ(x.get_Nbars_on_line(), GetParam().barsOnLine);
    EXPECT_EQ(x.Get_Ncomplete_bars(), 0);
    x.finish();
}

// Starting from x = 10, widths 40 and 40 reach 90, which is equal and ends the line before the 5
// is tried. Widths 40 and 41 reach 91, which is greater, so only the first bar stays. A single 81
// also reaches 91 and leaves the line with no bars.
const FitCase kFitCases[] = {
    {"EndsExactlyAtTheMarginAndEndsTheLine", {40, 40, 5}, 2},
    {"OnePixelMoreMovesToTheNextLine", {40, 41}, 1},
    {"AllFit", {20, 20, 20}, 3},
    {"NotEvenOne", {81}, 0},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Widths, BarsOnALine, ::testing::ValuesIn(kFitCases),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; });

struct JustifyCase {
    const char* name;
    bool showVariableGaps;
    bool pieceEndsOnLine;
    std::vector<Bar> bars;
    std::vector<int> gapXs; // x after each variable gap in the painting pass
    int endX;
};

class Justifying : public ::testing::TestWithParam<JustifyCase> {};

TEST_P(Justifying, SharesTheSparePixels) {
    const JustifyCase& c = GetParam();
    LoggingPainter painter;
    VKT_xclass& x = painter.vVKT_xclass;
    x.zap();
    // No margins are set here, so x runs from 0 and the whole 100 pixels can be filled.
    x.set_client_area_width(100);
    x.init_for_measuring();
    LayOutBars(x, c.bars, false, static_cast<int>(c.bars.size()), c.pieceEndsOnLine);
    // Each case must fit on one line, since the expected positions cover all its bars. An ASSERT
    // stops the test here rather than painting a shorter line.
    ASSERT_EQ(x.Get_Ncomplete_bars(), static_cast<int>(c.bars.size()));
    x.init_for_painting(c.showVariableGaps);
    // The layout's own pass and the painter's flag are separate states; the test switches both
    // before painting.
    painter.painting = true;
    std::vector<int> gapXs;
    LayOutBars(x, c.bars, true, x.get_Nbars_on_line(), c.pieceEndsOnLine, &gapXs);
    EXPECT_EQ(gapXs, c.gapXs);
    EXPECT_EQ(x.get_x_to_paint_symbol_at(), c.endX);
    x.finish();
}

// Three symbols of 31 leave 7 of the 100 pixels spare: MulDiv of 1x7/3, 2x7/3 and 3x7/3 gives 2,
// 5 and 7, so the gaps grow by 2, 3 and 2 and the bar ends exactly at the margin.
const JustifyCase kJustifyCases[] = {
    {"SpareSharedInProportion", true, false, {Bar{{31, 31, 31}}}, {2, 36, 69}, 100},
    {"LastLineKeepsItsWidth", true, true, {Bar{{31, 31, 31}}}, {0, 31, 62}, 93},
    {"VariableGapsOffKeepsTheWidth", false, false, {Bar{{31, 31, 31}}}, {0, 31, 62}, 93},
    {"TwoBarsShareByTheirSizes", true, false, {Bar{{30, 30}}, Bar{{30}}}, {3, 37, 70}, 100},
    {"NoVariableGapsKeepsTheNaturalWidth", true, false, {Bar{{31, 31, 31}, 0}}, {}, 93},
    {"GapsOfSizes2And1", true, false, {Bar{{30, 30}, 2}, Bar{{31}, 1}}, {4, 37, 69}, 100},
};

// With sizes 2, 2 and 1 and 9 spare pixels, the running shares are 2x9/5, 4x9/5 and 5x9/5, rounded
// to 4, 7 and 9, so the gaps grow by 4, 3 and 2. Rounding the running total rather than each gap
// makes the last one land on the margin.
INSTANTIATE_TEST_SUITE_P(Lines, Justifying, ::testing::ValuesIn(kJustifyCases),
                         [](const ::testing::TestParamInfo<JustifyCase>& info) { return info.param.name; });

// Groups stack: each keeps its own start and the furthest x reached, and closing one moves x to
// that furthest point and hands it on to the group around it.
TEST(LineLayoutGroups, NestedGroupsRestoreTheOuterOne) {
    LoggingPainter painter;
    VKT_xclass& x = painter.vVKT_xclass;
    x.zap();
    x.set_left_margin(10);
    x.init_for_measuring();
    x.start_group(); // outer, from 10
    x.painted_symbol_width(5);
    x.start_group(); // inner, from 15
    x.painted_symbol_width(20);
    x.move_to_group_start();
    EXPECT_EQ(x.get_x_to_paint_symbol_at(), 15);
    x.painted_symbol_width(3);
    // The second symbol only reached 15 + 3 = 18, so the 35 left by the first one wins.
    x.stop_group(); // the inner column is as wide as its widest symbol
    EXPECT_EQ(x.get_x_to_paint_symbol_at(), 35);
    x.move_to_group_start(); // back to the outer group's start, taking in the inner width
    EXPECT_EQ(x.get_x_to_paint_symbol_at(), 10);
    x.painted_symbol_width(1);
    // The outer group's last symbol ends at 11, but the inner group had already reached 35.
    x.stop_group();
    EXPECT_EQ(x.get_x_to_paint_symbol_at(), 35);
    // With no group open, the offset still moves x: 35 + 4 + 6 = 45.
    x.offset_symbols_in_group(4);
    x.fixed_gap(6);
    EXPECT_EQ(x.get_x_to_paint_symbol_at(), 45);
    x.finish();
}

TEST(LineLayoutStaves, StackedOneStaveGapApartAsCloseAsTheirInk) {
    VKT_stave_gap = 20;
    VKT_gap_between_lines = 7;
    LoggingPainter painter;
    VKT_yclass& y = painter.vVKT_yclass;
    y.zap(&painter, 2);
    y.set_top_margin(5);
    y.first_line();
    EXPECT_EQ(y.get_top_y_for_current_line(), 5);
    y.init_for_measuring();
    // op takes a top and a height, where opregion takes a top and a bottom. The height of 41 rows
    // gives a bottom row of -10 + 41 - 1 = 30.
    y.op(-10, 41, 0); // rows -10 .. 30: 40 from top to bottom
    y.opregion(0, 20, 1);
    y.opregion(10, 30, 1); // 0 .. 30
    y.diag_op(true);
    // If this were counted, staff 1 would measure 1000 instead of 30.
    y.opregion(-500, 500, 1); // diagnostic ink is not measured
    y.diag_op(false);
    y.bar_completed();
    EXPECT_EQ(y.VKTGetStaffHeight(0), 40);
    EXPECT_EQ(y.VKTGetStaffHeight(1), 30);
    // 40 + 20 + 30: the stave gap goes between the staves only, not below the last one.
    EXPECT_EQ(y.VKTGetLineHeight(), 90);
    y.init_for_painting();
    EXPECT_EQ(y.get_y_adjustment(0), 15); // the highest ink, -10, lands on the line's top
    EXPECT_EQ(y.get_y_adjustment(1), 65); // 5 + 40 + 20
    EXPECT_EQ(y.get_bottom_y_for_current_line(), 95);
    y.move_to_next_line();
    // The line's bottom, 95, plus the gap of 7 between lines.
    EXPECT_EQ(y.get_top_y_for_current_line(), 102);
    y.finish();
}

TEST(LineLayoutStaves, HitsTheBottomMarginWhenItReachesPastItsLastRow) {
    VKT_stave_gap = 0;
    for (const auto& [height, hits] : {std::pair{100, true}, std::pair{99, false}}) {
        LoggingPainter painter;
        VKT_yclass& y = painter.vVKT_yclass;
        y.zap(&painter, 1);
        y.set_client_area_height(200);
        y.set_bottom_margin(5);
        y.adjust_bottom_margin(5);
        y.set_top_margin(80);
        y.adjust_top_margin(10);
        // The adjustment adds to the margin already set: 200 - (5 + 5) - 1 = 189. The top margin
        // likewise becomes 80 + 10 = 90, so heights of 100 and 99 end at 190 and 189.
        EXPECT_EQ(y.get_bottom_margin_y(), 189);
        y.first_line();
        y.init_for_measuring();
        y.opregion(0, height, 0);
        y.bar_completed();
        // top + height = bottom margin y + 1 hits; one less does not.
        EXPECT_EQ(y.hit_bottom_margin(), hits) << height;
        y.finish();
    }
}

TEST(LineLayoutScrolling, XSetPerBarAndStaffYsFixed) {
    LoggingPainter painter;
    VKT_xclass& x = painter.vVKT_xclass;
    x.zap();
    x.init_for_TrackProcessingForScrollingScoreView();
    x.SetXForBarInScrollingScoreView(500);
    x.painted_symbol_width(7);
    x.variable_gap(100); // nothing to share: no stretch
    EXPECT_EQ(x.get_x_to_paint_symbol_at(), 507);
    x.SetXForBarInScrollingScoreView(600);
    EXPECT_EQ(x.get_x_to_paint_symbol_at(), 600);

    // The horizontal layout is left without a finish call, because finish is fatal from the
    // scrolling state; the vertical one accepts it from any state.
    VKT_yclass& y = painter.vVKT_yclass;
    y.zap(&painter, 2);
    const int offsets[2] = {7, 70};
    // Takes the staff adjustments as given instead of deriving them from measured ink, so
    // first_line and the measuring pass are not needed.
    y.Skipinit_for_measuring_Doinit_for_painting(offsets);
    EXPECT_EQ(y.get_y_adjustment(1), 70);
    y.Sety_adjustmentForScrollingScoreView(0, 3);
    EXPECT_EQ(y.get_y_adjustment(0), 3);
    y.finish();
}

TEST(LineLayoutGapDiagnostics, GreyBlocksOnTrackZerosStaffInAlternateRows) {
    SCOREMETRICS_LD = 12;
    SCOREMETRICS_LT = 2;
    LoggingPainter painter;
    painter.ShowGaps = true;
    VKT_yclass& y = painter.vVKT_yclass;
    y.zap(&painter, 1);
    const int offsets[1] = {100};
    y.Skipinit_for_measuring_Doinit_for_painting(offsets);
    VKT_xclass& x = painter.vVKT_xclass;
    x.zap();
    x.set_client_area_width(50);
    x.init_for_measuring();
    x.fixed_gap(4);
    x.variable_gap(1);
    x.painted_symbol_width(20);
    x.fixed_gap(4);
    x.bar_completed();
    EXPECT_TRUE(painter.rectangles.empty()); // measuring: nothing is shown
    // The line's natural width is 4 + 20 + 4 = 28 of 50 pixels, and the single variable gap takes
    // the remaining 22. The painting calls must repeat the measured ones for x to end at 50.
    x.init_for_painting(true);
    painter.painting = true;
    x.fixed_gap(4);
    x.variable_gap(1);
    x.painted_symbol_width(20);
    x.fixed_gap(4);
    // Half-line 40 is at (40 x 12 + 2) / 2 = 241: fixed gaps a line distance above it, the stretch
    // of the variable gap (all 22 spare pixels) on it; rows alternate by half a line distance.
    const std::vector<Rect> expected = {
        {0, 329, 4, 335},
        {4, 341, 26, 347},
        {46, 335, 50, 341},
    };
    EXPECT_EQ(painter.rectangles, expected);
    x.finish();
    y.finish();
}

// ---- Calls out of order end the program ----

// A painter whose horizontal layout has been brought to a state.
using Setup = std::function<void(VKTscorepnt&)>;
using Operation = std::function<void(VKTscorepnt&)>;

struct XState {
    const char* name;
    Setup setup;
};

const XState kXStates[] = {
    {"idle", [](VKTscorepnt&) {}},
    {"zapped", [](VKTscorepnt& p) { p.vVKT_xclass.zap(); }},
    {"measuring",
     [](VKTscorepnt& p) {
         p.vVKT_xclass.zap();
         p.vVKT_xclass.init_for_measuring();
     }},
    {"painting",
     [](VKTscorepnt& p) {
         p.vVKT_xclass.zap();
         p.vVKT_xclass.init_for_measuring();
         p.vVKT_xclass.init_for_painting(true);
     }},
    {"scrolling",
     [](VKTscorepnt& p) {
         p.vVKT_xclass.zap();
         p.vVKT_xclass.init_for_TrackProcessingForScrollingScoreView();
     }},
};

struct XOperation {
    const char* name;
    Operation op;
    // State names, matched by their text against the names in the state table. A name that matches
    // no state leaves the operation counted as forbidden there, and the test then fails because
    // the call survives.
    std::vector<std::string> allowedFrom;
};

const XOperation kXOperations[] = {
    {"zap", [](VKTscorepnt& p) { p.vVKT_xclass.zap(); }, {"idle"}},
    {"finish", [](VKTscorepnt& p) { p.vVKT_xclass.finish(); }, {"measuring", "painting"}},
    {"init_for_measuring",
     [](VKTscorepnt& p) { p.vVKT_xclass.init_for_measuring(); },
     {"zapped", "painting"}},
    {"init_for_painting", [](VKTscorepnt& p) { p.vVKT_xclass.init_for_painting(true); }, {"measuring"}},
    {"init_for_TrackProcessingForScrollingScoreView",
     [](VKTscorepnt& p) { p.vVKT_xclass.init_for_TrackProcessingForScrollingScoreView(); },
     {"zapped"}},
    {"SetXForBarInScrollingScoreView",
     [](VKTscorepnt& p) { p.vVKT_xclass.SetXForBarInScrollingScoreView(3); },
     {"scrolling"}},
};

bool Allowed(const std::vector<std::string>& from, const char* state) {
    for (const std::string& s : from) {
        if (s == state) {
            return true;
        }
    }
    return false;
}

// Of the 30 pairs, 8 are allowed and 22 must be fatal. The DeathTest suffix makes GoogleTest run
// these tests before the others.
TEST(LineLayoutDeathTest, EveryTransitionTheHorizontalTableForbidsIsFatal) {
    for (const XState& state : kXStates) {
        for (const XOperation& operation : kXOperations) {
            // A fresh painter for each pair, so an allowed operation cannot carry its new state
            // into the next one.
            LoggingPainter painter;
            state.setup(painter);
            if (Allowed(operation.allowedFrom, state.name)) {
                // Runs in the test process itself, so a transition that wrongly became fatal would
                // end the whole run, not just fail one expectation.
                operation.op(painter); // survives
                continue;
            }
            // The operation runs in a child process, which must exit with code 1 and print the
            // message to stderr.
            EXPECT_EXIT(operation.op(painter), ::testing::ExitedWithCode(1), "vktfatalerror VKT_xclass")
                << operation.name << " from " << state.name;
        }
    }
}

const XState kYStates[] = {
    {"idle", [](VKTscorepnt&) {}},
    {"zapped", [](VKTscorepnt& p) { p.vVKT_yclass.zap(&p, 1); }},
    {"line started",
     [](VKTscorepnt& p) {
         p.vVKT_yclass.zap(&p, 1);
         p.vVKT_yclass.first_line();
     }},
    {"measuring",
     [](VKTscorepnt& p) {
         p.vVKT_yclass.zap(&p, 1);
         p.vVKT_yclass.first_line();
         p.vVKT_yclass.init_for_measuring();
     }},
    {"painting",
     [](VKTscorepnt& p) {
         p.vVKT_yclass.zap(&p, 1);
         p.vVKT_yclass.first_line();
         p.vVKT_yclass.init_for_measuring();
         p.vVKT_yclass.init_for_painting();
     }},
    {"fixed",
     [](VKTscorepnt& p) {
         // Static, so the array outlives the setup call even if the layout keeps the pointer.
         static const int offsets[1] = {0};
         p.vVKT_yclass.zap(&p, 1);
         p.vVKT_yclass.Skipinit_for_measuring_Doinit_for_painting(offsets);
     }},
};

const XOperation kYOperations[] = {
    {"zap", [](VKTscorepnt& p) { p.vVKT_yclass.zap(&p, 1); }, {"idle"}},
    {"first_line", [](VKTscorepnt& p) { p.vVKT_yclass.first_line(); }, {"zapped"}},
    {"move_to_next_line", [](VKTscorepnt& p) { p.vVKT_yclass.move_to_next_line(); }, {"painting"}},
    {"init_for_measuring", [](VKTscorepnt& p) { p.vVKT_yclass.init_for_measuring(); }, {"line started"}},
    {"init_for_painting", [](VKTscorepnt& p) { p.vVKT_yclass.init_for_painting(); }, {"measuring"}},
    {"Skipinit_for_measuring_Doinit_for_painting",
     [](VKTscorepnt& p) {
         static const int offsets[1] = {0};
         p.vVKT_yclass.Skipinit_for_measuring_Doinit_for_painting(offsets);
     },
     {"zapped"}},
    {"finish",
     [](VKTscorepnt& p) { p.vVKT_yclass.finish(); },
     {"idle", "zapped", "line started", "measuring", "painting", "fixed"}},
};

// Of the 42 pairs, 12 are allowed, six of them finish, which is accepted from every state.
TEST(LineLayoutDeathTest, EveryTransitionTheVerticalTableForbidsIsFatal) {
    for (const XState& state : kYStates) {
        for (const XOperation& operation : kYOperations) {
            LoggingPainter painter;
            state.setup(painter);
            if (Allowed(operation.allowedFrom, state.name)) {
                operation.op(painter);
                continue;
            }
            EXPECT_EXIT(operation.op(painter), ::testing::ExitedWithCode(1), "vktfatalerror VKT_yclass")
                << operation.name << " from " << state.name;
        }
    }
}

TEST(LineLayoutDeathTest, LeavingDiagnosticDrawingNotEnteredIsFatal) {
    LoggingPainter painter;
    VKT_yclass& y = painter.vVKT_yclass;
    y.zap(&painter, 1);
    // The failed leave happens in a child process, so the nesting depth here is still zero for the
    // calls below.
    EXPECT_EXIT(y.diag_op(false), ::testing::ExitedWithCode(1), "vktfatalerror VKT_yclass");
    y.diag_op(true);
    // Entries are counted: two need two leaves, and the third leave is the fatal one.
    y.diag_op(true);
    y.diag_op(false);
    y.diag_op(false);
    EXPECT_EXIT(y.diag_op(false), ::testing::ExitedWithCode(1), "vktfatalerror VKT_yclass");
}

TEST(LineLayoutDeathTest, AStaffWithoutInkAtACompleteBarFailsItsCheck) {
    LoggingPainter painter;
    VKT_yclass& y = painter.vVKT_yclass;
    y.zap(&painter, 2);
    y.first_line();
    y.init_for_measuring();
    y.opregion(0, 10, 0);
    // Only staff 0 was given ink, so staff 1 still holds its INT_MAX starting top when the bar is
    // completed.
    EXPECT_DEATH(y.bar_completed(), "staff.top_y_so_far != INT_MAX");
}

TEST(LineLayoutDeathTest, StaffIndexAndUnsetAdjustmentFailTheirChecks) {
    LoggingPainter painter;
    VKT_yclass& y = painter.vVKT_yclass;
    // The layout here stays idle, since the failing zap runs in a child process; that is why the
    // next zap is allowed.
    EXPECT_DEATH(y.zap(&painter, 0), "NStaves >= 1");
    y.zap(&painter, 1);
    // With one staff, index 1 is the first past the end and -1 the last before the start, so both
    // sides of the range are tried.
    EXPECT_DEATH(y.opregion(0, 1, 1), "StaffN >= 0 && StaffN < VKTNStaves");
    EXPECT_DEATH(y.Sety_adjustmentForScrollingScoreView(-1, 0), "StaffN >= 0 && StaffN < VKTNStaves");
    // zap alone sets no adjustment; reading one before a painting or fixed start fails the check.
    EXPECT_DEATH(y.get_y_adjustment(0), "VKT_IsValid|vktcheck");
}

} // namespace
