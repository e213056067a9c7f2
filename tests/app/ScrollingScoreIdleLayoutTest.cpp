// The scrolling score views' idle-time layout, with real views on opened documents: one bar per
// idle call to the least advanced view, the end of the piece and the scroll range, closed views'
// records kept and emptied, and records that never move while the list grows.
#include "document/VKT_ViewKinds.h"
#include "score/MusicFontTestSupport.h"
#include "score/VKTInfoOnTracksRequiringProcessingForScrollingScoreView.h"
#include "score/VKTScoreMetrics.h"
#include "score/VKTScoreViewScrolling.h"
#include "score/VKTTrackProcessingForScrollingScoreView.h"
#include "support/program/FrameTestShell.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Record = VKTInfoOnTracksRequiringProcessingForScrollingScoreView;
using Processing = VKTTrackProcessingForScrollingScoreView;

// A 4/4 piece of crotchets on one track after the conductor's, `bars` bars long.
vkt_test::Bytes Crotchets(int bars) {
    vkt_test::SmfBuilder file(1, 96);
    file.Track(vkt_test::TrackBuilder().Tempo(0, 500000).TimeSignature(0, 4, 2).EndOfTrack(0));
    vkt_test::TrackBuilder t;
    t.TrackName(0, "Flute");
    for (int i = 0; i < bars * 4; ++i) {
        const int last = i + 1 == bars * 4 ? 1 : 0;
        t.NoteOn(0, 0, 60 + (i % 5), 64);
        t.NoteOff(static_cast<std::uint32_t>(96 - last), 0, 60 + (i % 5));
    }
    t.EndOfTrack(0);
    file.Track(t);
    return file.Build();
}

class ScrollingIdleLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        musicfont::Install();
        VKT_note_size = 96;
        VKT_make_scaled_music_screen_font();
        shell.app.VKTMemoryDC.CreateCompatibleDC();
        // Records of earlier tests' views are closed: they take no idle calls.
        while (Processing::VKTDoIdleProcessing()) {
        }
    }

    VKTVeltrinoDoc* Open(int bars) {
        return shell.Open(shell.Write("piece" + std::to_string(++files) + ".mid", Crotchets(bars)));
    }

    // A scrolling view of the document's track 1, set up as the document sets one up.
    static std::unique_ptr<VKTScoreViewScrolling> View(VKTVeltrinoDoc* doc) {
        auto view = std::make_unique<VKTScoreViewScrolling>();
        const int NDocTracks = doc->VKTGetNDocTracks__int16();
        std::vector<int> doc2view(static_cast<std::size_t>(NDocTracks), -1);
        doc2view[1] = 0;
        const int view2doc[1] = {1};
        view->VKTMoreInitInVKTScoreView(doc, NDocTracks, doc2view.data(), 1, view2doc, 1, nullptr, true,
                                        false, true);
        return view;
    }

    frametest::Shell shell;
    int files = 0;
};

TEST_F(ScrollingIdleLayoutTest, TwoViewsTakeTurnsUntilTheShorterEndsThenTheLongerGoesAlone) {
    auto a = View(Open(10));
    auto b = View(Open(100));
    Record* ra = a->VKTGetpInfoOnTracksRequiringProcessing();
    Record* rb = b->VKTGetpInfoOnTracksRequiringProcessing();
    ASSERT_EQ(ra->NBarsinDoc, 10);
    ASSERT_EQ(rb->NBarsinDoc, 100);
    for (int call = 1; call <= 110; ++call) {
        SCOPED_TRACE(call);
        const int aBefore = ra->NBarsProcessed, bBefore = rb->NBarsProcessed;
        ASSERT_TRUE(Processing::VKTDoIdleProcessing());
        // Odd calls to A, even ones to B, while A lasts; then B alone.
        const bool toA = call <= 19 && call % 2 == 1;
        EXPECT_EQ(ra->NBarsProcessed, aBefore + (toA ? 1 : 0));
        EXPECT_EQ(rb->NBarsProcessed, bBefore + (toA ? 0 : 1));
        EXPECT_EQ(a->VKTVArray_XAtRightOfThisBar.GetNUsed(), ra->NBarsProcessed + 1);
        if (call == 18) {
            EXPECT_FALSE(ra->Finished);
            EXPECT_FALSE(a->VKTIsProcessingFinished());
        }
        if (call == 19) {
            EXPECT_TRUE(ra->Finished);
            EXPECT_TRUE(a->VKTIsProcessingFinished());
            EXPECT_EQ(*ra->VKTVArray_ProcessedInfo.GetAt(ra->VKTVArray_ProcessedInfo.GetNUsed() - 2),
                      ProcessedInfoType_EndOfPiece);
            EXPECT_EQ(a->VKTGetTotalWidth(), ra->TotalWidthSoFar + VKT_clef_width);
            plat::SCROLLINFO info;
            ASSERT_TRUE(a->GetScrollInfo(plat::SB_HORZ, &info));
            EXPECT_EQ(info.nMin, 0);
            EXPECT_EQ(info.nMax, a->VKTGetTotalWidth());
        }
    }
    EXPECT_TRUE(rb->Finished);
    EXPECT_FALSE(Processing::VKTDoIdleProcessing()) << "call 111: nothing left";
}

TEST_F(ScrollingIdleLayoutTest, TheApplicationsIdleWorkWaitsWhileABarIsLaidOut) {
    auto a = View(Open(2));
    Record* r = a->VKTGetpInfoOnTracksRequiringProcessing();
    EXPECT_TRUE(shell.app.OnIdle(0));
    EXPECT_EQ(r->NBarsProcessed, 1);
    EXPECT_TRUE(shell.app.OnIdle(1));
    EXPECT_TRUE(r->Finished);
    // Nothing left to lay out: the framework's idle work answers (it asks for no more at count 1).
    EXPECT_FALSE(shell.app.OnIdle(1));
}

TEST_F(ScrollingIdleLayoutTest, OnlyFinishedOrClosedViewsTakeNoCall) {
    auto done = View(Open(1));
    ASSERT_TRUE(Processing::VKTDoIdleProcessing());
    ASSERT_TRUE(done->VKTGetpInfoOnTracksRequiringProcessing()->Finished);
    auto closed = View(Open(5));
    const int closedIndex = Processing::VKTGetNRecords() - 1;
    closed.reset();
    EXPECT_FALSE(Processing::VKTDoIdleProcessing());
    EXPECT_EQ(Processing::VKTFindNextScrollingScoreView(), -1);
    // The closed view's record stays where it was, emptied; the next view gets a new one at the end.
    Record* kept = Processing::VKTGetRecord(closedIndex);
    EXPECT_EQ(kept->pVKTScoreViewScrolling, nullptr);
    EXPECT_EQ(kept->VKTVArray_ProcessedInfo.GetNUsed(), 0);
    auto next = View(Open(3));
    EXPECT_EQ(Processing::VKTGetNRecords(), closedIndex + 2);
    EXPECT_EQ(Processing::VKTGetRecord(closedIndex + 1), next->VKTGetpInfoOnTracksRequiringProcessing());
}

TEST_F(ScrollingIdleLayoutTest, AOneBarPieceTakesOneCallForItsBarAndItsEnd) {
    auto a = View(Open(1));
    Record* r = a->VKTGetpInfoOnTracksRequiringProcessing();
    ASSERT_EQ(*a->VKTVArray_XAtRightOfThisBar.GetAt(0), 30) << "the clef's width at size 96";
    ASSERT_TRUE(Processing::VKTDoIdleProcessing());
    EXPECT_TRUE(r->Finished);
    EXPECT_EQ(r->NBarsProcessed, 1);
    ASSERT_EQ(a->VKTVArray_XAtRightOfThisBar.GetNUsed(), 2);
    const int x1 = *a->VKTVArray_XAtRightOfThisBar.GetAt(1);
    EXPECT_GT(x1, 30);
    EXPECT_EQ(a->VKTGetTotalWidth(), x1 + 30);
    EXPECT_EQ(a->VKTGet_OffsetOfBarIn_VKTVArray_ProcessedInfo(-1), 0);
    EXPECT_EQ(a->VKTGet_OffsetOfBarIn_VKTVArray_ProcessedInfo(1), r->VKTVArray_ProcessedInfo.GetNUsed() - 2)
        << "bar 1's objects end where the end object begins";
    EXPECT_FALSE(Processing::VKTDoIdleProcessing());
    // Its kind line follows the page view's: every change treats it as a page view.
    EXPECT_EQ(VKT_ViewKindList::VKT_KindOf(*a), VKT_VIEWTYPE_ScoreView);
}

TEST_F(ScrollingIdleLayoutTest, NoLiveRecordMovesWhileAThousandViewsOpenAndClose) {
    VKTVeltrinoDoc* doc = Open(1);
    auto live = View(doc);
    Record* const address = live->VKTGetpInfoOnTracksRequiringProcessing();
    const int index = Processing::VKTGetNRecords() - 1;
    for (int i = 0; i < 1000; ++i) {
        View(doc);
    }
    EXPECT_EQ(Processing::VKTGetRecord(index), address);
    EXPECT_EQ(address->pVKTScoreViewScrolling, live.get());
    EXPECT_EQ(live->VKTGetpInfoOnTracksRequiringProcessing(), address);
    ASSERT_TRUE(Processing::VKTDoIdleProcessing());
    EXPECT_TRUE(address->Finished);
}

} // namespace
