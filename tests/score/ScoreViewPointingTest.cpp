// The score view's pointing on line records the test fills: the time, the line and the mark under a
// point, where a time is drawn, the play cursor's neighbourhood, the 64-bit interpolations, the
// play position asked of the document (cut to 30 bits), and the manual beats' pixels on a white page.
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTMessageNumbers.h"
#include "platform/drawing/DC.h"
#include "platform/drawing/GdiObjects.h"
#include "platform/messages/CmdTarget.h"
#include "platform/messages/CommandIds.h"
#include "score/VKTScoreView.h"
#include "support/CaseNames.h"
#include "support/SmfBuilder.h"
#include "support/program/DocumentTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Posted {
    plat::UINT message;
    plat::WPARAM wParam;
    plat::LPARAM lParam;
};

// The document as the view sees it, with the requests posted to it recorded.
class RecordingDoc : public VKTVeltrinoDoc {
public:
    void VKT_PostMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override {
        posted.push_back({message, wParam, lParam});
    }
    std::vector<Posted> posted;
};

// A view on a document whose line records the test writes, as a screen painting would leave them.
class PointingView : public VKTScoreView {
public:
    void Use(VKTVeltrinoDoc* doc) {
        VKTpVeltrinoDoc = doc;
        VKTpPlayPositionCounter = doc->VKTGetPlayPositionCounter();
        VKTInitialised = true;
        VKTMarksAnalysisN = doc->VKTGetNAnalyses();
    }
    VKTNotePositionsForLine& Line(int top, int bottom, int firstBar, int lastBar,
                                  std::initializer_list<VKTNoteInfo> entries) {
        VKTNotePositionsForLine* line = VKTAppendNotePositionsForLine();
        line->top_y = top;
        line->bottom_y = bottom;
        line->first_barN = firstBar;
        line->last_barN = lastBar;
        for (const VKTNoteInfo& e : entries) {
            *line->VKTVArray_NoteInfos.AppendNew() = e;
        }
        return *line;
    }
    void ShowPlayCursorAt(int x, int LineN) {
        VKTPlayCursor.shown = true;
        VKTPlayCursor.x = x;
        VKTPlayCursor.line = &VKTVArray_NotePositionsForLines[static_cast<std::size_t>(LineN)];
    }
};

// One track of `numerator`/2^`power` at the division, ending at `length` ticks (deltas of at most
// 28 bits each).
vkt_test::Bytes Piece(int division, int numerator, int power, std::uint32_t length) {
    vkt_test::TrackBuilder t;
    t.TimeSignature(0, numerator, power).Tempo(0, 500000).NoteOn(0, 0, 60, 100).NoteOff(10, 0, 60);
    std::uint32_t left = length - 10;
    while (left > 0x0FFFFFFFu) {
        t.Text(0x0FFFFFFFu, 0x01, "on");
        left -= 0x0FFFFFFFu;
    }
    t.EndOfTrack(left);
    return vkt_test::SmfBuilder(0, division).Track(t).Build();
}

class ScoreViewPointing : public ::testing::Test {
protected:
    // Opens the piece and fills the two lines of the table: 2/4 at division 240.
    void Open(const vkt_test::Bytes& bytes) {
        doc = std::make_unique<RecordingDoc>();
        doc->SetAutoDelete(false);
        ASSERT_TRUE(doc->OnOpenDocument(env.Write("piece.mid", bytes)));
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
        view.Use(doc.get());
        view.VKTPointingUnit = 4; // size 96: a pointing distance of 12
    }
    void TableLines() {
        view.Line(
            10, 100, 1, 2,
            {{100, 0, VKTNOTEINFO_NOTE}, {160, 480, VKTNOTEINFO_BAR_LINE}, {220, 960, VKTNOTEINFO_BAR_LINE}});
        view.Line(120, 210, 3, 4,
                  {{100, 960, VKTNOTEINFO_NOTE},
                   {160, 1440, VKTNOTEINFO_BAR_LINE},
                   {220, 1920, VKTNOTEINFO_BAR_LINE}});
    }

    vkt_test::DocumentEnvironment env;
    std::unique_ptr<RecordingDoc> doc;
    PointingView view;
};

struct DtCase {
    const char* what;
    plat::Point point;
    int expected;
};

class ScoreViewPointingDt : public ScoreViewPointing, public ::testing::WithParamInterface<DtCase> {};

TEST_P(ScoreViewPointingDt, GivesTheTimeUnderThePoint) {
    Open(Piece(240, 2, 2, 900));
    TableLines();
    EXPECT_EQ(view.VKTGetDtFromStartFromCPoint(GetParam().point), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ScoreViewPointingDt,
                         ::testing::Values(DtCase{"between the first two entries", {130, 50}, 240},
                                           DtCase{"three quarters along", {145, 50}, 360},
                                           DtCase{"on the first entry", {100, 50}, 0},
                                           DtCase{"left of the first entry", {60, 50}, 0},
                                           DtCase{"right of the last entry", {221, 50}, -1},
                                           DtCase{"between the lines", {130, 110}, -1},
                                           DtCase{"beyond the piece, cut to its length", {215, 50}, 900}),
                         vkt_test::NameByField(&DtCase::what));

TEST_F(ScoreViewPointing, FindsTheMarkWithinThePointingDistance) {
    Open(Piece(240, 2, 2, 900));
    TableLines();
    int line = -5;
    const VKTNoteInfo* mark = view.VKT_GetpMarkBeingPointedAt({112, 50}, &line);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->x, 100);
    EXPECT_EQ(line, 0);
    EXPECT_EQ(view.VKT_GetpMarkBeingPointedAt({113, 50}, &line), nullptr);
    EXPECT_EQ(line, 0);
    EXPECT_EQ(view.VKT_GetpMarkBeingPointedAt({112, 110}, &line), nullptr);
    EXPECT_EQ(line, -1);
    EXPECT_EQ(view.VKTCPoint2LineNOfMusic({0, 120}), 1);
}

TEST_F(ScoreViewPointing, DrawsATimeOnItsLine) {
    Open(Piece(240, 2, 2, 900));
    TableLines();
    plat::Rect r{};
    int line = -5;
    ASSERT_TRUE(view.VKTDtFromStart2CRect(240, &r, &line));
    EXPECT_EQ(r, (plat::Rect{130, 10, 130, 100}));
    EXPECT_EQ(line, 0);
    // 960 begins bar 3: the second line's first entry.
    ASSERT_TRUE(view.VKTDtFromStart2CRect(960, &r, &line));
    EXPECT_EQ(r, (plat::Rect{100, 120, 100, 210}));
    EXPECT_EQ(line, 1);
    // Bar 5 is on no line.
    EXPECT_FALSE(view.VKTDtFromStart2CRect(1920, &r, &line));
}

TEST_F(ScoreViewPointing, IsNearThePlayCursorWithinThePointingDistance) {
    Open(Piece(240, 2, 2, 900));
    TableLines();
    EXPECT_FALSE(view.VKT_IsPointNearPlayPosition({130, 50})); // no cursor shown
    view.ShowPlayCursorAt(130, 0);
    EXPECT_TRUE(view.VKT_IsPointNearPlayPosition({141, 50}));
    EXPECT_FALSE(view.VKT_IsPointNearPlayPosition({142, 50}));
    EXPECT_TRUE(view.VKT_IsPointNearPlayPosition({119, 10}));
    EXPECT_FALSE(view.VKT_IsPointNearPlayPosition({130, 101}));
}

TEST_F(ScoreViewPointing, InterpolatesALongBarInSixtyFourBits) {
    // 255/1 at division 32767: one bar of 33,422,340 ticks.
    Open(Piece(32767, 255, 0, 33422340 + 10));
    view.Line(10, 100, 1, 1, {{100, 0, VKTNOTEINFO_NOTE}, {240, 33422340, VKTNOTEINFO_BAR_LINE}});
    EXPECT_EQ(view.VKTGetDtFromStartFromCPoint({170, 50}), 16711170);
    plat::Rect r{};
    int line = -1;
    ASSERT_TRUE(view.VKTDtFromStart2CRect(16711170, &r, &line));
    EXPECT_EQ(r.left, 170);
}

TEST_F(ScoreViewPointing, ThePlayPositionDraggedPastThirtyBitsIsCutToTheLargest) {
    Open(Piece(240, 4, 2, 0x50000000u));
    ASSERT_EQ(doc->GetVKTDocLengthIn_dt_from_start(), 0x50000000);
    view.Line(10, 100, 1, 1, {{100, 0, VKTNOTEINFO_NOTE}, {240, 0x60000000, VKTNOTEINFO_BAR_LINE}});
    doc->posted.clear();
    // The point's time is cut to the end of the piece, which no 30 bits hold.
    ASSERT_TRUE(view.VKTDragPlayPosition({240, 50}));
    ASSERT_EQ(doc->posted.size(), 1u);
    EXPECT_EQ(doc->posted[0].message, VKT_SETPLAYPOSITION_UP);
    EXPECT_EQ(doc->posted[0].wParam >> 30, 1u);
    EXPECT_EQ(doc->posted[0].wParam & 0x3FFFFFFFu, 0x3FFFFFFFu);
    // A point at no time asks nothing.
    EXPECT_FALSE(view.VKTDragPlayPosition({241, 50}));
    EXPECT_EQ(doc->posted.size(), 1u);
}

// ---- The beats' pixels

class ScoreViewBeatPixels : public ScoreViewPointing {
protected:
    void SetUp() override {
        Open(Piece(240, 2, 2, 900));
        TableLines();
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(300, 230));
        dc.SelectObject(&bitmap);
        dc.FillSolidRect(plat::Rect{0, 0, 300, 230}, plat::RGB(255, 255, 255));
    }
    // The columns of row y that hold the colour.
    std::vector<int> Columns(int y, plat::COLORREF colour) const {
        std::vector<int> out;
        for (int x = 0; x < 300; ++x) {
            if (dc.GetPixel(x, y) == colour) {
                out.push_back(x);
            }
        }
        return out;
    }
    // The rows of column x that hold the colour.
    std::pair<int, int> Rows(int x, plat::COLORREF colour) const {
        int first = -1;
        int last = -1;
        for (int y = 0; y < 230; ++y) {
            if (dc.GetPixel(x, y) == colour) {
                first = first < 0 ? y : first;
                last = y;
            }
        }
        return {first, last};
    }
    bool AllWhite() const {
        for (int y = 0; y < 230; ++y) {
            for (int x = 0; x < 300; ++x) {
                if (dc.GetPixel(x, y) != plat::RGB(255, 255, 255)) {
                    return false;
                }
            }
        }
        return true;
    }
    plat::MemoryDC dc;
    plat::Bitmap bitmap;
};

constexpr plat::COLORREF kGreen = plat::RGB(0, 160, 0);
constexpr plat::COLORREF kRed = plat::RGB(180, 0, 0);
constexpr plat::COLORREF kYellow = plat::RGB(230, 230, 0);

TEST_F(ScoreViewBeatPixels, AMouseBeatIsATwoPixelGreenLineOverItsLineOfMusic) {
    view.VKTShowManualBeatAtDtFromStart(&dc, 240, 240, 0);
    const std::vector<int> cols = Columns(50, kGreen);
    ASSERT_EQ(cols.size(), 2u);
    EXPECT_EQ(cols[1] - cols[0], 1);
    EXPECT_TRUE(cols[0] == 129 || cols[0] == 130) << cols[0];
    // From the line's top to its bottom, and no further than the 2-pixel pen's ends.
    const auto [top, bottom] = Rows(cols[0], kGreen);
    EXPECT_TRUE(top == 9 || top == 10) << top;
    EXPECT_TRUE(bottom == 100 || bottom == 101) << bottom;
    // Recorded on its line, to be found by the mouse.
    const VKTNotePositionsForLine& line = view.VKTVArray_NotePositionsForLines[0];
    ASSERT_EQ(line.VKTVArray_ManualBeats.GetNUsed(), 1);
    EXPECT_EQ(line.VKTVArray_ManualBeats.GetAt(0)->x, 130);
    EXPECT_EQ(line.VKTVArray_ManualBeats.GetAt(0)->dtFromStart, 240);
    EXPECT_EQ(line.VKTVArray_ManualBeats.GetAt(0)->AddedByListening, 0);
}

TEST_F(ScoreViewBeatPixels, ATappedBeatIsRedWhereTappedAndYellowWhereQuantised) {
    view.VKTShowManualBeatAtDtFromStart(&dc, 1000, 960, 1);
    // 1000 lies at x 105 on the second line, 960 at x 100.
    const std::vector<int> red = Columns(160, kRed);
    const std::vector<int> yellow = Columns(160, kYellow);
    ASSERT_EQ(red.size(), 2u);
    ASSERT_EQ(yellow.size(), 2u);
    EXPECT_TRUE(red[0] == 104 || red[0] == 105) << red[0];
    EXPECT_EQ(red[0] - yellow[0], 5);
    const auto [top, bottom] = Rows(red[0], kRed);
    EXPECT_TRUE(top == 119 || top == 120) << top;
    EXPECT_TRUE(bottom == 210 || bottom == 211) << bottom;
    EXPECT_EQ(view.VKTVArray_NotePositionsForLines[1].VKTVArray_ManualBeats.GetNUsed(), 2);
    // A tapped beat where quantising left it is one red line.
    view.VKTShowManualBeatAtDtFromStart(&dc, 1000, 960, 1);
    EXPECT_TRUE(AllWhite());
    view.VKTShowManualBeatAtDtFromStart(&dc, 960, 960, 1);
    EXPECT_EQ(Columns(160, kRed).size(), 2u);
    EXPECT_TRUE(Columns(160, kYellow).empty());
}

TEST_F(ScoreViewBeatPixels, ABeatDrawnTwiceOrTwoAtOneTimeLeaveWhite) {
    view.VKTShowManualBeatAtDtFromStart(&dc, 240, 240, 0);
    view.VKTShowManualBeatAtDtFromStart(&dc, 240, 240, 0);
    EXPECT_TRUE(AllWhite());
    // Two of the document's beats at one time, drawn by the painter's call.
    doc->VKTAddManualBeatAtdtFromStart(480, VKTMANUALBEATTYPE_Crotchet, 0);
    doc->VKTAddManualBeatAtdtFromStart(480, VKTMANUALBEATTYPE_Quaver, 0);
    view.VKTShowManualBeats(&dc);
    EXPECT_TRUE(AllWhite());
    EXPECT_EQ(view.VKTVArray_NotePositionsForLines[0].VKTVArray_ManualBeats.GetNUsed(), 4);
    // A beat on no line of the page is skipped.
    view.VKTShowManualBeatAtDtFromStart(&dc, 5000, 5000, 0);
    EXPECT_TRUE(AllWhite());
}

} // namespace

// ---- The commands

TEST(ScoreViewPointingCommands, EachMouseActionAndNoteValueIsCheckedWhileItHolds) {
    PointingView view;
    const struct {
        plat::UINT id;
        VKT_MouseAction action;
        int state;
    } actions[] = {
        {32865, VKT_MouseAction_DragPlayPosition, 1},
        {32861, VKT_MouseAction_AddManualBeats, 4},
        {32863, VKT_MouseAction_DragAManualBeat, 8},
        {32864, VKT_MouseAction_DragManualBeatsAddedByListening, 12},
        {32862, VKT_MouseAction_DeleteOneManualBeat, 6},
        {32867, VKT_MouseAction_Nothing, 0},
    };
    for (const auto& a : actions) {
        ASSERT_TRUE(view.OnCmdMsg(a.id, plat::CN_COMMAND, nullptr)) << a.id;
        EXPECT_EQ(view.VKTGetMouseAction(), a.action) << a.id;
        EXPECT_EQ(view.VKTGetMouseFSM().GetState(), a.state) << a.id;
        for (const auto& b : actions) {
            plat::TestCmdUI ui(b.id);
            view.OnCmdMsg(b.id, plat::CN_UPDATE_COMMAND_UI, &ui);
            EXPECT_EQ(ui.m_nCheck, b.id == a.id ? 1 : 0) << a.id << " " << b.id;
        }
    }
    // The note values, from the semibreve (1) to the hemidemisemiquaver (64); a crotchet at start.
    const plat::UINT values[VKT_NMANUALBEATTYPES] = {32811, 32809, 32806, 32810, 32812, 32807, 32808};
    EXPECT_EQ(VKTManualBeatTypeForMouse, VKTMANUALBEATTYPE_Crotchet);
    for (int t = VKT_NMANUALBEATTYPES - 1; t >= 0; --t) {
        ASSERT_TRUE(view.OnCmdMsg(values[t], plat::CN_COMMAND, nullptr));
        EXPECT_EQ(VKTManualBeatTypeForMouse, t);
        for (int u = 0; u < VKT_NMANUALBEATTYPES; ++u) {
            plat::TestCmdUI ui(values[u]);
            view.OnCmdMsg(values[u], plat::CN_UPDATE_COMMAND_UI, &ui);
            EXPECT_EQ(ui.m_nCheck, u == t ? 1 : 0) << t << " " << u;
        }
    }
    // Every view shares the choice.
    PointingView other;
    plat::TestCmdUI semibreve(32811);
    other.OnCmdMsg(32811, plat::CN_UPDATE_COMMAND_UI, &semibreve);
    EXPECT_EQ(semibreve.m_nCheck, 1);
    view.OnCmdMsg(32806, plat::CN_COMMAND, nullptr);
    // The menu's headers stay enabled.
    for (const plat::UINT header : {32805u, 32831u, 32830u}) {
        EXPECT_TRUE(view.IsCommandEnabled(header)) << header;
    }
}
