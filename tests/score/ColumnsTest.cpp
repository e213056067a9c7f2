// Notes that sound together stand one above the other: each fixture of two or more staves painted
// as a page through the logging painter and laid out bar by bar as the scrolling view lays it out,
// its notehead records read back by tick.
#include "PainterTestSupport.h"
#include "support/program/ColumnFixtures.h"

#include "document/VKTVeltrinoDoc.h"
#include "score/VKTInfoOnTracksRequiringProcessingForScrollingScoreView.h"
#include "score/VKTscorepntForTrackProcessingForScrollingScoreView.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

using columns_test::ColumnFixture;
using painter_test::LoggingPainter;
using painter_test::PainterEnvironment;

class InstantColumns : public ::testing::TestWithParam<ColumnFixture> {};

TEST_P(InstantColumns, NotesStartingOnOneTickShareOneColumn) {
    const ColumnFixture& f = GetParam();
    PainterEnvironment env;
    ASSERT_FALSE(f.file.empty());
    ASSERT_NE(env.Open(f.file), nullptr);
    VKTScoreViewPaintInfo view;
    LoggingPainter painter;
    PainterEnvironment::Options o;
    o.startingBar = f.startingBar;
    env.Paint(&painter, &view, f.docTracks, o);
    ASSERT_FALSE(view.VKTVArray_NotePositionsForLines.empty());
    // Without this check a page that ended early would pass, since missing bars have no noteheads
    // to compare.
    EXPECT_GE(view.VKTVArray_NotePositionsForLines.back().last_barN, f.lastBar)
        << "every bar checked is painted";
    columns_test::ExpectOneColumnPerInstant(view.VKTVArray_NotePositionsForLines, f);
}

TEST_P(InstantColumns, LaidOutBarByBarForTheScrollingView) {
    const ColumnFixture& f = GetParam();
    PainterEnvironment env;
    ASSERT_FALSE(f.file.empty());
    VKTVeltrinoDoc* doc = env.Open(f.file);
    ASSERT_NE(doc, nullptr);
    VKTScoreViewPaintInfo view;
    env.MakeView(&view, f.docTracks);
    const int NTracks = static_cast<int>(f.docTracks.size());
    // The view is given its staff positions by hand, 300 apart, because no page painting runs in
    // this test to lay them out.
    view.VKTpStaffYs = std::make_unique<int[]>(static_cast<std::size_t>(NTracks));
    for (int s = 0; s < NTracks; ++s) {
        view.VKTpStaffYs[static_cast<std::size_t>(s)] = 300 * s;
    }
    // The inverse of f.docTracks: it is indexed by document track and gives the staff, or -1 for a
    // track not in the view. With docTracks {2, 5}, entry 2 is 0, entry 5 is 1 and the others are
    // -1.
    std::vector<int> doc2view(static_cast<std::size_t>(doc->VKTGetNDocTracks__int16()), -1);
    for (int t = 0; t < NTracks; ++t) {
        doc2view[static_cast<std::size_t>(f.docTracks[static_cast<std::size_t>(t)])] = t;
    }
    std::deque<VKTNotePositionsForLine> lines(1);
    VKTInfoOnTracksRequiringProcessingForScrollingScoreView record;
    record.NBarsinDoc = f.lastBar + 1;
    for (int bar = 1; bar <= f.lastBar; ++bar) {
        // Each bar gets a new painter, while `record` and the single line in `lines` are passed to
        // all of them. The positions of the whole piece are thus checked together at the end.
        VKTscorepntForTrackProcessingForScrollingScoreView painter;
        painter.VKTDoIt(&view, &env.dc, bar, doc, 0, 0, static_cast<int>(doc2view.size()), doc2view.data(),
                        NTracks, NTracks, f.docTracks.data(), true, false, true, false, false, false, false,
                        false, &lines.front(), &record);
    }
    columns_test::ExpectOneColumnPerInstant(lines, f);
}

INSTANTIATE_TEST_SUITE_P(TwoOrMoreStaves, InstantColumns, ::testing::ValuesIn(columns_test::ColumnFixtures()),
                         [](const ::testing::TestParamInfo<ColumnFixture>& info) {
                             std::string name;
                             for (const char c : info.param.name) {
                                 // GoogleTest allows only letters, digits and underscores in a
                                 // parameter's name, so the fixtures' hyphens have to be replaced.
                                 name += c == '-' ? '_' : c;
                             }
                             return name;
                         });

} // namespace
