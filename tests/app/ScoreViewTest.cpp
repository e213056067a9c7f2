// The page score in its frame as the document opens it: paging by keys and the scroll bar, zoom,
// following play with the XOR cursor, captions, the score commands, re-analysis, and printing to
// PDF (read back with pdftotext and turned into pictures with pdftoppm).
#include "app/InformationViewsTestSupport.h"
#include "app/VKTAnalysedTrackView.h"
#include "app/VKTCFrameWndForScoreView.h"
#include "app/VKTScorePlayControlsView.h"
#include "document/VKTStaffType.h"
#include "document/VKTVeltrinoDoc_ChangesInfo.h"
#include "document/VKT_PlayPositionInfo.h"
#include "document/VKT_arrange_track_info.h"
#include "foundation/VKTMessageNumbers.h"
#include "platform/drawing/DC.h"
#include "platform/framework/SplitterWnd.h"
#include "platform/messages/CommandIds.h"
#include "platform/messages/Messages.h"
#include "playback/MidiInOut.h"
#include "score/MusicFontTestSupport.h"
#include "score/VKTFontInfo.h"
#include "score/VKTScoreMetrics.h"
#include "score/VKTScoreView.h"
#include "support/Screenshots.h"
#include "support/program/FrameTestShell.h"
#include "support/program/NotationFixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include <climits>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

constexpr plat::UINT ID_FULL_ALL = 32843;
constexpr plat::UINT ID_SEPARATELY_ALL = 32845;
constexpr plat::UINT ID_SHORT_ALL = 32846;
constexpr plat::UINT ID_FULL_SELECTED = 32847;
constexpr plat::UINT ID_FOR_MANUAL_BEATS = 32848;
constexpr plat::UINT ID_SEPARATELY_SELECTED = 32849;
constexpr plat::UINT ID_SHORT_SELECTED = 32850;
constexpr plat::UINT ID_SCROLLING = 32844;
constexpr plat::UINT ID_FOLLOW = 32852;
constexpr plat::UINT ID_SHOW_FONT = 32819;
constexpr plat::UINT ID_SMOOTH_LINES = 32823;
constexpr plat::UINT ID_COLLAPSE = 32793;
constexpr int kDivision = 96;

struct Part {
    std::string name;
    int pitch; // -1: a track without notes
    int channel = 0;
};

// A 4/4 piece of crotchets, `bars` bars long, one track per part after the conductor's.
vkt_test::Bytes Piece(int bars, const std::vector<Part>& parts, int numerator = 4, int division = kDivision) {
    vkt_test::SmfBuilder file(1, division);
    file.Track(vkt_test::TrackBuilder().Tempo(0, 500000).TimeSignature(0, numerator, 2).EndOfTrack(0));
    for (const Part& p : parts) {
        vkt_test::TrackBuilder t;
        t.TrackName(0, p.name);
        if (p.pitch >= 0) {
            for (int i = 0; i < bars * numerator; ++i) {
                // The last note ends a tick early, so that the end of the track lies in the last bar.
                const int last = i + 1 == bars * numerator ? 1 : 0;
                t.NoteOn(0, p.channel, p.pitch + (i % 5), 64);
                t.NoteOff(static_cast<std::uint32_t>(division - last), p.channel, p.pitch + (i % 5));
            }
        } else {
            t.Text(static_cast<std::uint32_t>(bars * numerator * division - 1), 0x01, "end");
        }
        t.EndOfTrack(0);
        file.Track(t);
    }
    return file.Build();
}

std::string ScreenshotPath(const std::string& name) {
    return vkt_test::ScreenshotPath(QString::fromStdString(name)).toStdString();
}

class ScoreViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        musicfont::Install();
        VKT_note_size = 96;
        VKT_make_scaled_music_screen_font();
        shell.app.VKTMakeDocTemplateForVKTScoreView();
    }

    VKTVeltrinoDoc* Open(const vkt_test::Bytes& bytes) {
        return shell.Open(shell.Write(std::string("piece") + std::to_string(++files) + ".mid", bytes));
    }

    VKTCFrameWndForScoreView* ScoreFrame() const {
        return dynamic_cast<VKTCFrameWndForScoreView*>(shell.main->MDIGetActive());
    }

    // The score frames of the document, in the order they were opened.
    std::vector<VKTScoreView*> ScoreViews(VKTVeltrinoDoc* doc) const {
        std::vector<VKTScoreView*> views;
        for (plat::View* v : doc->GetViews()) {
            if (auto* s = dynamic_cast<VKTScoreView*>(v)) {
                views.push_back(s);
            }
        }
        return views;
    }

    static int Paints(VKTScoreView* view) { return plat::WindowContentPaintCount(view->GetClientWidget()); }

    // Lets the view paint what it was asked to; true when it painted.
    static bool Settle(VKTScoreView* view) {
        const int before = Paints(view);
        frametest::RunUntil([&] { return Paints(view) > before; }, 1500);
        plat::ProcessPostedMessages();
        return Paints(view) > before;
    }

    static void Resize(VKTCFrameWndForScoreView* frame, int width, int height) {
        frame->GetWidget()->resize(width, height);
        frame->GetWidget()->show();
    }

    // The full score of every track, opened as the menu command opens it, its frame sized to width
    // by height and its first paint let through; its frame and view (both null when none opened).
    std::pair<VKTCFrameWndForScoreView*, VKTScoreView*> OpenFullScore(int width, int height) {
        shell.Command(ID_FULL_ALL);
        VKTCFrameWndForScoreView* frame = ScoreFrame();
        if (frame == nullptr || frame->VKTGetpVKTScoreView() == nullptr) {
            return {nullptr, nullptr};
        }
        VKTScoreView* view = frame->VKTGetpVKTScoreView();
        Resize(frame, width, height);
        Settle(view);
        return {frame, view};
    }

    frametest::Shell shell;
    int files = 0;
};

// ---- Paging

TEST_F(ScoreViewTest, KeysAndTheScrollBarTurnPagesByBars) {
    VKTVeltrinoDoc* doc = Open(Piece(40, {{"Piano", 60}}));
    ASSERT_NE(doc, nullptr);
    // Two lines of four bars (the sharps of C♯ and D♯ take room).
    auto [frame, view] = OpenFullScore(1250, 560);
    ASSERT_NE(view, nullptr);
    view->VKTScrollToBar(10);
    ASSERT_TRUE(Settle(view));
    const int shown = view->VKTFirstBarNNotShown - 10;
    ASSERT_EQ(shown, 8);

    struct Case {
        const char* what;
        plat::UINT key;
        int expected;
    };
    const Case cases[] = {
        {"line left", plat::VK_LEFT, 9},    {"up arrow", plat::VK_UP, 9},
        {"line right", plat::VK_RIGHT, 11}, {"page left", plat::VK_PRIOR, 2},
        {"page right", plat::VK_NEXT, 18},  {"home", plat::VK_HOME, 1},
        {"end", plat::VK_END, 33},
    };
    for (const Case& c : cases) {
        view->VKTScrollToBar(10);
        Settle(view);
        view->OnKeyDown(c.key, 1, 0);
        Settle(view);
        EXPECT_EQ(view->VKTGetStartingBarNForScreen(), c.expected) << c.what;
    }
    // The scroll bar holds the piece's bars, a page of the bars shown and the starting bar.
    view->VKTScrollToBar(10);
    Settle(view);
    plat::SCROLLINFO info;
    view->GetScrollInfo(plat::SB_HORZ, &info);
    EXPECT_EQ(info.nMin, 1);
    EXPECT_EQ(info.nMax, 40);
    EXPECT_EQ(static_cast<int>(info.nPage), shown);
    EXPECT_EQ(info.nPos, 10);
    // Dragging the thumb shows the bar in a tip and moves nothing until it is let go.
    view->OnHScroll(plat::SB_THUMBTRACK, 25);
    EXPECT_EQ(view->VKTGetStartingBarNForScreen(), 10);
    view->OnHScroll(plat::SB_THUMBPOSITION, 25);
    Settle(view);
    EXPECT_EQ(view->VKTGetStartingBarNForScreen(), 25);

    // From bar 35 the page reaches the last bar; from the last bar nothing moves.
    view->VKTScrollToBar(35);
    Settle(view);
    EXPECT_EQ(view->VKTFirstBarNNotShown, 41);
    view->OnKeyDown(plat::VK_NEXT, 1, 0);
    Settle(view);
    EXPECT_EQ(view->VKTGetStartingBarNForScreen(), 40);
    view->OnKeyDown(plat::VK_NEXT, 1, 0);
    view->OnKeyDown(plat::VK_RIGHT, 1, 0);
    Settle(view);
    EXPECT_EQ(view->VKTGetStartingBarNForScreen(), 40);
    // A starting bar past the end is kept within the piece.
    view->VKTScrollToBar(55);
    Settle(view);
    EXPECT_EQ(view->VKTGetStartingBarNForScreen(), 40);
    EXPECT_FALSE(view->VKTGetStartingBarTooBig());
    QImage(plat::WindowSurfaceImage(view->GetClientWidget()))
        .save(QString::fromStdString(ScreenshotPath("score-view-last-bar.png")));
}

TEST_F(ScoreViewTest, DownArrowGoesToTheSecondLineAndDoesNothingOnAOneLinePage) {
    VKTVeltrinoDoc* doc = Open(Piece(40, {{"Piano", 60}}));
    auto [frame, view] = OpenFullScore(900, 700);
    ASSERT_NE(view, nullptr);
    ASSERT_GT(view->VKTFirstBarNOnSecondLine, 1);
    const int second = view->VKTFirstBarNOnSecondLine;
    // A real key press on the view's window.
    QTest::keyClick(view->GetWidget(), Qt::Key_Down);
    Settle(view);
    EXPECT_EQ(view->VKTGetStartingBarNForScreen(), second);
    ASSERT_NE(doc, nullptr);

    Resize(frame, 900, 200);
    view->VKTScrollToBar(1);
    Settle(view);
    ASSERT_EQ(view->VKTFirstBarNOnSecondLine, 0);
    view->OnKeyDown(plat::VK_DOWN, 1, 0);
    Settle(view);
    EXPECT_EQ(view->VKTGetStartingBarNForScreen(), 1);
}

TEST_F(ScoreViewTest, ABarTooBigForTheWindowIsNotPaintedAgainForTheSameBar) {
    Open(Piece(4, {{"Piano", 60}}));
    auto [frame, view] = OpenFullScore(250, 140);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->VKTGetStartingBarTooBig());
    EXPECT_EQ(view->VKTFirstBarNNotShown, 1);
    // Following play and scrolling to the same bar leave the page alone.
    const int paints = Paints(view);
    view->VKTScrollToBar(1);
    frametest::RunFor(50);
    EXPECT_EQ(Paints(view), paints);
    // A smaller size may let it fit: the next request paints.
    view->OnSmaller();
    EXPECT_FALSE(view->VKTGetStartingBarTooBig());
    Settle(view);
    view->OnBigger();
    Settle(view);
}

// ---- Zoom

TEST_F(ScoreViewTest, AltBZoomsRepaintsTheOtherScoreViewAndForgetsPrinterPages) {
    VKTVeltrinoDoc* doc = Open(Piece(12, {{"Piano", 60}, {"Bass", 40}}));
    ASSERT_NE(doc, nullptr);
    shell.Command(ID_FULL_ALL);
    shell.Command(ID_SHORT_ALL);
    shell.app.VKTSetFeaturesEnabled(true);
    shell.Command(ID_SHORT_ALL);
    const std::vector<VKTScoreView*> views = ScoreViews(doc);
    ASSERT_EQ(views.size(), 2u);
    for (VKTScoreView* v : views) {
        Resize(dynamic_cast<VKTCFrameWndForScoreView*>(v->GetParentFrame()), 700, 400);
        Settle(v);
    }
    // The second frame opened on the cascade over the first; moved aside, both scores are in
    // sight, which their repainting needs.
    views[1]->GetParentFrame()->GetWidget()->move(360, 0);
    Settle(views[0]);
    VKTScoreView* view = views[1];
    VKTScoreView* other = views[0];
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("zoom.pdf"));
    ASSERT_EQ(view->VKTPrint(plat::PrintJobOptions{.printer = &printer}).result, plat::PrintResult::Printed);
    EXPECT_GT(view->VKTGetNKnownPrinterPages(), 0);
    EXPECT_NE(view->VKTGetMaxPrinterPageN(), 65535);

    const int otherPaints = Paints(other);
    // Alt+B through the main frame's accelerators to the active score view.
    view->SetFocus();
    shell.Command(32784);
    Settle(view);
    EXPECT_EQ(VKT_note_size, 97);
    frametest::RunUntil([&] { return Paints(other) > otherPaints; }, 1500);
    EXPECT_GT(Paints(other), otherPaints);
    EXPECT_EQ(view->VKTGetNKnownPrinterPages(), 0);
    EXPECT_EQ(view->VKTGetMaxPrinterPageN(), 65535);
    shell.Command(32869);
    Settle(view);
    EXPECT_EQ(VKT_note_size, 107);
    shell.Command(32870);
    shell.Command(32875);
    Settle(view);
    EXPECT_EQ(VKT_note_size, 96);
}

// ---- Following play

TEST_F(ScoreViewTest, TheCursorMovesWithoutAPaintAndThePageTurnsPastIt) {
    VKTVeltrinoDoc* doc = Open(Piece(40, {{"Piano", 60}}));
    auto [frame, view] = OpenFullScore(900, 420);
    ASSERT_NE(view, nullptr);
    const int lastShown = view->VKTFirstBarNNotShown - 1;
    ASSERT_GE(lastShown, 2);
    const int barTicks = 4 * kDivision;

    // Two positions in bar 1: the cursor moves right by XOR drawing only.
    const int paints = Paints(view);
    doc->VKT_SetPlayPosition(VKT_PlayPositionSource_dtFromStart, barTicks / 4);
    plat::ProcessPostedMessages();
    ASSERT_TRUE(view->VKTGetPlayCursor().shown);
    const int x1 = view->VKTGetPlayCursor().x;
    doc->VKT_SetPlayPosition(VKT_PlayPositionSource_dtFromStart, barTicks / 2 + barTicks / 8);
    plat::ProcessPostedMessages();
    EXPECT_GT(view->VKTGetPlayCursor().x, x1);
    frametest::RunFor(50);
    EXPECT_EQ(Paints(view), paints);
    const QImage surface = plat::WindowSurfaceImage(view->GetClientWidget());
    const int x2 = view->VKTGetPlayCursor().x;
    const int yMid = (view->VKTGetPlayCursor().line->top_y + view->VKTGetPlayCursor().line->bottom_y) / 2;
    EXPECT_NE(surface.pixelColor(x2, yMid), QColor(Qt::white));

    // Past the page: it starts at the played bar.
    doc->VKT_SetPlayPosition(VKT_PlayPositionSource_dtFromStart, lastShown * barTicks + 10);
    plat::ProcessPostedMessages();
    Settle(view);
    EXPECT_EQ(view->VKTGetStartingBarNForScreen(), lastShown + 1);

    // With "Show font" neither the cursor nor the page follows.
    view->OnCmdMsg(ID_SHOW_FONT, plat::CN_COMMAND, nullptr);
    Settle(view);
    const int start = view->VKTGetStartingBarNForScreen();
    const int paintsWithFont = Paints(view);
    doc->VKT_SetPlayPosition(VKT_PlayPositionSource_BarN, 38);
    plat::ProcessPostedMessages();
    frametest::RunFor(50);
    EXPECT_EQ(view->VKTGetStartingBarNForScreen(), start);
    EXPECT_EQ(Paints(view), paintsWithFont);
    EXPECT_FALSE(view->VKTGetPlayCursor().shown);

    // Follow score off and on again: the page turns to the play position.
    view->OnCmdMsg(ID_SHOW_FONT, plat::CN_COMMAND, nullptr);
    view->OnCmdMsg(ID_FOLLOW, plat::CN_COMMAND, nullptr);
    EXPECT_FALSE(view->VKTSynchroniseScore);
    view->OnCmdMsg(ID_FOLLOW, plat::CN_COMMAND, nullptr);
    Settle(view);
    EXPECT_LE(view->VKTGetStartingBarNForScreen(), 38);
    EXPECT_GT(view->VKTFirstBarNNotShown, 38);
}

TEST_F(ScoreViewTest, WhilePlayingTheCursorFollowsAndThePageTurns) {
    VKT_MidiInOut::SelectSingleMidiOutDevice(1);
    VKTVeltrinoDoc* doc = Open(Piece(40, {{"Piano", 60}}));
    auto [frame, view] = OpenFullScore(900, 420);
    ASSERT_NE(view, nullptr);
    const int lastShown = view->VKTFirstBarNNotShown - 1;
    ASSERT_GE(lastShown, 2);
    ASSERT_TRUE(doc->VKT_StartPlaying());
    ASSERT_TRUE(frametest::RunUntil([&] { return shell.timers.Running() == 1; }));
    // Half a beat at a time (a crotchet is 100 timer ticks): the cursor moves right along bar 1,
    // drawn without a paint.
    const int paints = Paints(view);
    std::vector<int> xs;
    for (int step = 0; step < 6; ++step) {
        shell.timers.Fire(50);
        const int dt = (step + 1) * kDivision / 2;
        frametest::RunUntil([&] { return doc->VKTGetPlayPositionInfo().dtFromStart >= dt; }, 1000);
        plat::ProcessPostedMessages();
        frametest::RunFor(5);
        if (view->VKTGetPlayCursor().shown) {
            xs.push_back(view->VKTGetPlayCursor().x);
        }
    }
    EXPECT_EQ(Paints(view), paints);
    ASSERT_GE(xs.size(), 4u);
    for (std::size_t i = 1; i < xs.size(); ++i) {
        EXPECT_GE(xs[i], xs[i - 1]) << i;
    }
    EXPECT_GT(xs.back(), xs.front());
    // On to the first bar past the page: it turns to start there.
    const int target = lastShown * 4 * kDivision + kDivision / 2;
    for (int i = 0; i < 400 && doc->VKTGetPlayPositionInfo().dtFromStart < target; ++i) {
        shell.timers.Fire(25);
        frametest::RunFor(2);
        plat::ProcessPostedMessages();
    }
    Settle(view);
    EXPECT_EQ(view->VKTGetStartingBarNForScreen(), lastShown + 1);
    doc->VKT_StopPlaying(false);
    frametest::RunUntil([] { return !VKTVeltrinoDoc::VKTWeArePlayingNow(); });
}

TEST_F(ScoreViewTest, ACursorInALongBarAtTheLargestDivisionStaysBetweenItsNeighbours) {
    // A 255/1 bar holding one whole-bar rest, at division 32767: ticks times x pass 2^31.
    vkt_test::SmfBuilder file(1, 32767);
    file.Track(vkt_test::TrackBuilder().Tempo(0, 500000).TimeSignature(0, 255, 0).EndOfTrack(0));
    const std::uint32_t bar = 255u * 4u * 32767u;
    file.Track(vkt_test::TrackBuilder()
                   .TrackName(0, "Piano")
                   .NoteOn(bar, 0, 60, 64)
                   .NoteOff(bar, 0, 60)
                   .EndOfTrack(0));
    VKTVeltrinoDoc* doc = Open(file.Build());
    ASSERT_NE(doc, nullptr);
    auto [frame, view] = OpenFullScore(1200, 400);
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->VKTVArray_NotePositionsForLines.empty());
    const VKTNotePositionsForLine& line = view->VKTVArray_NotePositionsForLines.front();
    ASSERT_GE(line.VKTVArray_NoteInfos.GetNUsed(), 2);
    const int lo = line.VKTVArray_NoteInfos.GetAt(0)->x;
    const int hi = line.VKTVArray_NoteInfos.GetAt(1)->x;
    view->VKTCalculatePlayCursor(static_cast<int>(bar - 1000), 1);
    ASSERT_TRUE(view->VKTGetPlayCursor().shown);
    EXPECT_GE(view->VKTGetPlayCursor().x, lo);
    EXPECT_LE(view->VKTGetPlayCursor().x, hi);
}

// ---- Captions and commands

TEST_F(ScoreViewTest, CaptionsNameTheTracks) {
    VKTVeltrinoDoc* doc = Open(Piece(4, {{"Piano", 60}, {"Bass", 40}}));
    ASSERT_NE(doc, nullptr);
    shell.Command(ID_FULL_ALL);
    ASSERT_NE(ScoreFrame(), nullptr);
    EXPECT_EQ(ScoreFrame()->VKTGetpVKTScoreView()->VKTGetViewTitle(), "Full Score: Piano; Bass.");
    EXPECT_EQ(ScoreFrame()->GetWindowText(), doc->GetTitle() + " -- Full Score: Piano; Bass.");

    VKTVeltrinoDoc* three = Open(Piece(4, {{"A", 60}, {"B", 64}, {"C", 67}}));
    shell.app.VKTSetFeaturesEnabled(true);
    shell.Command(ID_SHORT_ALL);
    ASSERT_NE(ScoreFrame(), nullptr);
    VKTScoreView* view = ScoreFrame()->VKTGetpVKTScoreView();
    EXPECT_EQ(view->VKTGetViewTitle(), "Short Score: A; B; C.");
    EXPECT_EQ(view->GetDocument(), three);
}

TEST_F(ScoreViewTest, EachCommandOpensWhatItSaysAndNothingWhenNoTrackQualifies) {
    // Tracks 1 and 3 have notes, 2 has none.
    VKTVeltrinoDoc* doc = Open(Piece(4, {{"Violin", 72}, {"Silent", -1}, {"Cello", 48}}));
    ASSERT_NE(doc, nullptr);
    shell.app.VKTSetFeaturesEnabled(true);
    struct Case {
        plat::UINT id;
        std::vector<int> selected;
        int frames;
        int tracksEach;
        bool full;
        bool forManualBeats;
    };
    const Case cases[] = {
        {ID_FULL_ALL, {}, 1, 2, true, false},
        {ID_SHORT_ALL, {}, 1, 2, false, false},
        {ID_SEPARATELY_ALL, {}, 2, 1, true, false},
        {ID_FULL_SELECTED, {3}, 1, 1, true, false},
        {ID_SHORT_SELECTED, {1, 3}, 1, 2, false, false},
        {ID_SEPARATELY_SELECTED, {1, 2, 3}, 2, 1, true, false},
        {ID_FOR_MANUAL_BEATS, {1}, 1, 1, true, true},
        {ID_FULL_SELECTED, {2}, 0, 0, true, false},
        {ID_SCROLLING, {1, 3}, 1, 2, true, false},
        {ID_SCROLLING, {}, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        for (int t = 0; t < doc->VKTGetNDocTracks__int16(); ++t) {
            doc->VKTGetAarrange_track_info(t)->Selected =
                std::find(c.selected.begin(), c.selected.end(), t) != c.selected.end();
        }
        const std::size_t before = ScoreViews(doc).size();
        shell.Command(c.id);
        const std::vector<VKTScoreView*> views = ScoreViews(doc);
        ASSERT_EQ(views.size(), before + static_cast<std::size_t>(c.frames)) << c.id;
        for (std::size_t i = before; i < views.size(); ++i) {
            EXPECT_EQ(views[i]->VKTGetNScoreViewTracks(), c.tracksEach) << c.id;
            EXPECT_EQ(views[i]->VKTIsFullScore(), c.full) << c.id;
            EXPECT_EQ(views[i]->VKTIsForManualBeats(), c.forManualBeats) << c.id;
            auto* frame = dynamic_cast<VKTCFrameWndForScoreView*>(views[i]->GetParentFrame());
            ASSERT_NE(frame, nullptr);
            EXPECT_EQ(frame->VKTGetpVKTScorePlayControlsView()->VKTGetNScoreViewTracks(), c.tracksEach);
        }
    }
    // Separately: one window per track in track order.
    shell.Command(ID_SEPARATELY_ALL);
    const std::vector<VKTScoreView*> views = ScoreViews(doc);
    EXPECT_EQ(views[views.size() - 2]->VKTGetScoreViewTrackN2DocTrackN(0), 1);
    EXPECT_EQ(views[views.size() - 1]->VKTGetScoreViewTrackN2DocTrackN(0), 3);
}

TEST_F(ScoreViewTest, EnablingRulesOfTheScoreCommands) {
    VKTVeltrinoDoc* doc = Open(Piece(4, {{"Violin", 72}, {"Silent", -1}}));
    ASSERT_NE(doc, nullptr);
    struct Case {
        plat::UINT id;
        bool features;
        bool selectedWithNotes;
        bool enabled;
    };
    const Case cases[] = {
        {ID_FULL_ALL, false, false, true},
        {ID_SEPARATELY_ALL, false, false, true},
        {ID_SHORT_ALL, false, true, false},
        {ID_SHORT_ALL, true, false, true},
        {ID_FULL_SELECTED, false, false, false},
        {ID_FULL_SELECTED, false, true, true},
        {ID_SHORT_SELECTED, false, true, false},
        {ID_SHORT_SELECTED, true, true, true},
        {ID_SEPARATELY_SELECTED, false, false, false},
        {ID_FOR_MANUAL_BEATS, false, true, true},
        {ID_SCROLLING, true, true, true},
        {ID_SCROLLING, false, true, false},
    };
    for (const Case& c : cases) {
        shell.app.VKTSetFeaturesEnabled(c.features);
        doc->VKTGetAarrange_track_info(1)->Selected = c.selectedWithNotes;
        doc->VKTGetAarrange_track_info(2)->Selected = true;
        plat::TestCmdUI ui(c.id);
        ASSERT_TRUE(doc->OnCmdMsg(c.id, plat::CN_UPDATE_COMMAND_UI, &ui)) << c.id;
        EXPECT_EQ(ui.m_bEnabled, c.enabled) << c.id;
    }
}

TEST_F(ScoreViewTest, SmoothLinesNeverShowsACheckMark) {
    Open(Piece(4, {{"Piano", 60}}));
    shell.Command(ID_FULL_ALL);
    ASSERT_NE(ScoreFrame(), nullptr);
    VKTScoreView* view = ScoreFrame()->VKTGetpVKTScoreView();
    for (int i = 0; i < 3; ++i) {
        view->OnCmdMsg(ID_SMOOTH_LINES, plat::CN_COMMAND, nullptr);
        plat::TestCmdUI ui(ID_SMOOTH_LINES);
        view->OnCmdMsg(ID_SMOOTH_LINES, plat::CN_UPDATE_COMMAND_UI, &ui);
        EXPECT_EQ(ui.m_nCheck, 0);
    }
}

// ---- The frame

TEST_F(ScoreViewTest, TheFrameSplitsIntoThePlayControlsAndTheScoreWhichKeepsTheActiveRole) {
    Open(Piece(4, {{"Piano", 60}}));
    shell.Command(ID_FULL_ALL);
    VKTCFrameWndForScoreView* frame = ScoreFrame();
    ASSERT_NE(frame, nullptr);
    Resize(frame, 800, 400);
    frametest::RunFor(50);
    plat::SplitterWnd& splitter = frame->VKTGetSplitter();
    EXPECT_EQ(splitter.GetPane(0, 0), frame->VKTGetpVKTScorePlayControlsView());
    EXPECT_EQ(splitter.GetPane(0, 1), frame->VKTGetpVKTScoreView());
    EXPECT_EQ(frame->VKTGetpVKTScorePlayControlsView()->GetWidget()->width(), 150);
    EXPECT_EQ(frame->GetActiveView(), frame->VKTGetpVKTScoreView());
    // F6 and Shift+F6 reach the play controls, which hand the role straight back.
    for (plat::UINT id : {plat::ID_NEXT_PANE, plat::ID_PREV_PANE}) {
        shell.Command(id);
        EXPECT_EQ(frame->GetActiveView(), frame->VKTGetpVKTScoreView()) << id;
    }
    frame->SetActiveView(frame->VKTGetpVKTScorePlayControlsView());
    EXPECT_EQ(frame->GetActiveView(), frame->VKTGetpVKTScoreView());
}

// ---- Re-analysis

// Repeated chords on a string track (track 1): collapsing changes the marks.
vkt_test::Bytes RepeatedChords() {
    vkt_test::SmfBuilder file(1, kDivision);
    file.Track(vkt_test::TrackBuilder().Tempo(0, 500000).TimeSignature(0, 4, 2).EndOfTrack(0));
    vkt_test::TrackBuilder t;
    t.TrackName(0, "Violin");
    for (int i = 0; i < 32; ++i) {
        t.NoteOn(0, 0, 67, 64).NoteOn(0, 0, 71, 64);
        t.NoteOff(kDivision / 4, 0, 67).NoteOff(0, 0, 71);
    }
    file.Track(t.EndOfTrack(0));
    return file.Build();
}

TEST_F(ScoreViewTest, CollapseDuplicateChordsRebuildsTheScoreFromTheNewMarks) {
    VKTVeltrinoDoc* doc = Open(RepeatedChords());
    ASSERT_NE(doc, nullptr);
    auto [frame, view] = OpenFullScore(900, 400);
    ASSERT_NE(view, nullptr);
    const int marksBefore = view->VKTVArray_trackN_NoteOrRest_mark_info_ptr.GetNUsed();
    const bool collapse = shell.app.VKTGetCollapseDuplicateChords();
    view->OnCmdMsg(ID_COLLAPSE, plat::CN_COMMAND, nullptr);
    EXPECT_NE(shell.app.VKTGetCollapseDuplicateChords(), collapse);
    ASSERT_TRUE(Settle(view));
    // Every entry points into the new analysis.
    const VKT_arrange_track_info* info = doc->VKTGetAarrange_track_info(1);
    const VKT_NoteOrRest_mark_info* first = info->vVKTVArray_NoteOrRest_mark_info.GetAt(0);
    const VKT_NoteOrRest_mark_info* last =
        info->vVKTVArray_NoteOrRest_mark_info.GetAt(info->vVKTVArray_NoteOrRest_mark_info.GetNUsed() - 1);
    const int marksAfter = view->VKTVArray_trackN_NoteOrRest_mark_info_ptr.GetNUsed();
    ASSERT_GT(marksAfter, 0);
    for (int i = 0; i < marksAfter; ++i) {
        const VKT_NoteOrRest_mark_info* p =
            view->VKTVArray_trackN_NoteOrRest_mark_info_ptr.GetAt(i)->pNoteOrRest_mark_info;
        EXPECT_TRUE(p >= first && p < last) << i;
    }
    EXPECT_NE(marksAfter, marksBefore);
    plat::TestCmdUI ui(ID_COLLAPSE);
    view->OnCmdMsg(ID_COLLAPSE, plat::CN_UPDATE_COMMAND_UI, &ui);
    EXPECT_EQ(ui.m_nCheck != 0, shell.app.VKTGetCollapseDuplicateChords());
    // And back.
    view->OnCmdMsg(ID_COLLAPSE, plat::CN_COMMAND, nullptr);
    ASSERT_TRUE(Settle(view));
    EXPECT_EQ(view->VKTVArray_trackN_NoteOrRest_mark_info_ptr.GetNUsed(), marksBefore);
}

TEST_F(ScoreViewTest, CollapseDuplicateChordsRepaintsAnOpenAnalysedTrackViewWithTheNewMarks) {
    // With and without a score view of the document open (which analyses the track for itself).
    for (const bool withScore : {true, false}) {
        SCOPED_TRACE(withScore ? "with a score view" : "alone");
        VKTVeltrinoDoc* doc = Open(RepeatedChords());
        ASSERT_NE(doc, nullptr);
        VKTScoreView* score = nullptr;
        if (withScore) {
            score = OpenFullScore(900, 400).second;
            ASSERT_NE(score, nullptr);
        }
        auto* marks = dynamic_cast<VKTAnalysedTrackView*>(doc->VKTCreateVKTAnalysedTrackView(1));
        ASSERT_NE(marks, nullptr);
        marks->GetParentFrame()->GetWidget()->resize(900, 400);
        // The listing opened on the cascade over the score; moved down, both are in sight.
        marks->GetParentFrame()->GetWidget()->move(0, 180);
        frametest::RunFor(50);
        int NMarks = marks->VKTGetNLines();
        ASSERT_GT(NMarks, 0);
        // Each way, and back.
        for (int round = 0; round < 2; ++round) {
            const int paints = plat::WindowContentPaintCount(marks->GetClientWidget());
            const int scorePaints = withScore ? Paints(score) : 0;
            if (withScore) {
                score->OnCmdMsg(ID_COLLAPSE, plat::CN_COMMAND, nullptr);
            } else {
                shell.app.VKTSetCollapseDuplicateChords(!shell.app.VKTGetCollapseDuplicateChords());
                doc->VKTAnalyseAgainForScoreOptions();
            }
            frametest::RunUntil(
                [&] {
                    return plat::WindowContentPaintCount(marks->GetClientWidget()) > paints &&
                           (!withScore || Paints(score) > scorePaints);
                },
                1500);
            plat::ProcessPostedMessages();
            EXPECT_GT(plat::WindowContentPaintCount(marks->GetClientWidget()), paints) << round;
            if (withScore) {
                EXPECT_GT(Paints(score), scorePaints) << round;
            }
            const auto& now = doc->VKTGetAarrange_track_info(1)->vVKTVArray_NoteOrRest_mark_info;
            EXPECT_NE(now.GetNUsed(), NMarks) << round;
            NMarks = now.GetNUsed();
            ASSERT_EQ(marks->VKTGetNLines(), NMarks) << round;
            const std::vector<std::string> lines = infoviews::Lines(marks);
            ASSERT_EQ(lines.size(), static_cast<std::size_t>(NMarks)) << round;
            for (int k = 0; k < NMarks; ++k) {
                EXPECT_EQ(lines[static_cast<std::size_t>(k)],
                          plat::StringPrintf("%06i ", k) + now.GetAt(k)->ToString())
                    << round << " " << k;
            }
        }
        EXPECT_TRUE(shell.boxes.Boxes().empty());
        doc->OnCloseDocument();
        plat::ProcessPostedMessages();
    }
}

TEST_F(ScoreViewTest, AChangeThatLeavesTheScoreOpenRebuildsItsListsFromTheNewAnalysis) {
    VKTVeltrinoDoc* doc = Open(Piece(8, {{"Piano", 60}}));
    ASSERT_NE(doc, nullptr);
    auto [frame, view] = OpenFullScore(900, 400);
    ASSERT_NE(view, nullptr);
    const int marks = view->VKTVArray_trackN_NoteOrRest_mark_info_ptr.GetNUsed();
    {
        // The one change the table asks only a repaint of a score view for: the analysis is made
        // afresh all the same.
        VKT_ChangesInfo scope(doc, VKTCHANGETYPE_NoOperation13);
    }
    plat::ProcessPostedMessages();
    EXPECT_FALSE(view->VKTIsFrozen());
    // It paints the new marks.
    view->Invalidate(true);
    ASSERT_TRUE(Settle(view));
    const VKT_arrange_track_info* info = doc->VKTGetAarrange_track_info(1);
    const VKT_NoteOrRest_mark_info* first = info->vVKTVArray_NoteOrRest_mark_info.GetAt(0);
    const VKT_NoteOrRest_mark_info* end = first + info->vVKTVArray_NoteOrRest_mark_info.GetNUsed();
    ASSERT_EQ(view->VKTVArray_trackN_NoteOrRest_mark_info_ptr.GetNUsed(), marks);
    for (int i = 0; i < marks; ++i) {
        const VKT_NoteOrRest_mark_info* p =
            view->VKTVArray_trackN_NoteOrRest_mark_info_ptr.GetAt(i)->pNoteOrRest_mark_info;
        EXPECT_TRUE(p >= first && p < end) << i;
    }
}

// ---- Printing

// ---- Staff extents

// A staff's extent from its lines and its track's highest and lowest notes, at cell 96 (LD 12,
// LT 2): a track of channel 10 alone has no note marks, and its staff's own lines are its extent.
TEST_F(ScoreViewTest, AStaffExtentIsItsLinesWhenTheTrackHasNoNoteMarks) {
    VKTVeltrinoDoc* doc = Open(Piece(2, {{"Flute", 67}, {"Drums", 36, 9}, {"Piccolo", 120}}));
    ASSERT_NE(doc, nullptr);
    shell.Command(ID_FULL_ALL);
    VKTCFrameWndForScoreView* frame = ScoreFrame();
    ASSERT_NE(frame, nullptr);
    VKTScoreView* view = frame->VKTGetpVKTScoreView();
    VKT_arrange_track_info* drums = doc->VKTGetAarrange_track_info(2);
    drums->AnalyseForScoreViewOrAnalysedTrackView(2, doc);
    int top = 0;
    int bottom = 0;
    drums->GetTopAndBottomPitchNs(&top, &bottom);
    ASSERT_EQ(top, INT_MIN) << "the drums track has note marks";
    struct Case {
        int DocTrackN;
        int StaffType;
        int top_y, bottom_y;
    };
    const Case cases[] = {
        {2, VKTStaffType_GrandStaff, 174, 308}, // lines 30 to 50
        {2, 1, 174, 236},                       // treble, lines 30 to 38
        {2, 4, 246, 308},                       // bass, lines 42 to 50
        {2, 5, 288, 350},                       // lines 49 to 57
        {1, 1, 174, 236},                       // G4 to B4, within the lines
        {3, 1, 12, 236},                        // up to E8: half-line 3
    };
    VKTFontInfo::VKTUsingScreenMusicFont();
    ASSERT_EQ(SCOREMETRICS_LD, 12);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "track " << c.DocTrackN << " staff " << c.StaffType);
        VKT_arrange_track_info* info = doc->VKTGetAarrange_track_info(c.DocTrackN);
        info->StaffType = c.StaffType;
        VKTStaffYExtent e{};
        view->VKTCalculateStaffYExtent(&e, info);
        EXPECT_EQ(e.top_y, c.top_y);
        EXPECT_EQ(e.bottom_y, c.bottom_y);
    }
    VKTFontInfo::VKTDoneUsingMusicFont();
}

std::string PdfText(const QString& pdf, int first = 0, int last = 0) {
    QProcess p;
    QStringList args;
    if (first > 0) {
        args << "-f" << QString::number(first) << "-l" << QString::number(last);
    }
    args << pdf << "-";
    p.start("pdftotext", args);
    if (!p.waitForFinished(20000)) {
        return std::string();
    }
    return p.readAllStandardOutput().toStdString();
}

int PdfPages(const QString& pdf) {
    QProcess p;
    p.start("pdfinfo", {pdf});
    if (!p.waitForFinished(20000)) {
        return -1;
    }
    std::istringstream in(p.readAllStandardOutput().toStdString());
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("Pages:", 0) == 0) {
            return std::stoi(line.substr(6));
        }
    }
    return -1;
}

bool HavePoppler() {
    QProcess p;
    p.start("pdftotext", {"-v"});
    return p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit;
}

class ScorePrintingTest : public ScoreViewTest {
protected:
    VKTScoreView* OpenThreePages() {
        // A size and a length that fill three A4 pages.
        doc = Open(Piece(bars, {{"Piano", 60}, {"Bass", 40}}));
        if (doc == nullptr) {
            return nullptr;
        }
        return OpenFullScore(800, 400).second;
    }
    plat::PrintResult Print(VKTScoreView* view, const QString& path, int from = 0, int to = 0) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setResolution(150);
        if (from > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(from, to);
        }
        return view->VKTPrint(plat::PrintJobOptions{.printer = &printer}).result;
    }
    VKTVeltrinoDoc* doc = nullptr;
    int bars = 0;
    QTemporaryDir dir;
};

TEST_F(ScorePrintingTest, ThreePagesEachFromWhereTheLastStoppedWithTitleAndFooters) {
    if (!HavePoppler()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: tools/install-deps";
    }
    // The shortest length that prints three pages.
    VKTScoreView* view = nullptr;
    for (bars = 4; bars <= 200; bars += 2) {
        shell.app.CloseAllDocuments();
        plat::ProcessPostedMessages();
        view = OpenThreePages();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(Print(view, dir.filePath("probe.pdf")), plat::PrintResult::Printed);
        if (view->VKTGetMaxPrinterPageN() >= 3) {
            break;
        }
    }
    ASSERT_EQ(view->VKTGetMaxPrinterPageN(), 3) << bars << " bars";
    const QString pdf = dir.filePath("three.pdf");
    ASSERT_EQ(Print(view, pdf), plat::PrintResult::Printed);
    EXPECT_EQ(PdfPages(pdf), 3);
    const std::string title = doc->GetTitle();
    const std::string page1 = PdfText(pdf, 1, 1);
    const std::string page2 = PdfText(pdf, 2, 2);
    const std::string page3 = PdfText(pdf, 3, 3);
    const auto count = [](const std::string& text, const std::string& what) {
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
            ++n;
        }
        return n;
    };
    // The title heads page 1 alone; every page's footer is "<title> - Page n".
    EXPECT_EQ(count(page1, title), 2) << page1;
    EXPECT_EQ(count(page2, title), 1) << page2;
    EXPECT_EQ(count(page3, title), 1) << page3;
    EXPECT_EQ(count(page1, title + " - Page 1"), 1) << page1;
    EXPECT_EQ(count(page2, title + " - Page 2"), 1) << page2;
    EXPECT_EQ(count(page3, title + " - Page 3"), 1) << page3;
    // Page 2 starts where page 1 stopped.
    const int second = view->VKTGetFirstBarNOnPrinterPageN(2);
    const int third = view->VKTGetFirstBarNOnPrinterPageN(3);
    EXPECT_GT(second, 1);
    EXPECT_GT(third, second);

    // The pictures of the pages.
    QProcess ppm;
    ppm.start("pdftoppm", {"-png", "-r", "40", pdf, QString::fromStdString(ScreenshotPath("score-printed"))});
    EXPECT_TRUE(ppm.waitForFinished(30000));

    // A zoom forgets the pages; the range 2-3 alone lays out page 1 first and prints those two.
    view->OnSmaller();
    EXPECT_EQ(view->VKTGetNKnownPrinterPages(), 0);
    view->OnBigger();
    const QString range = dir.filePath("range.pdf");
    ASSERT_EQ(Print(view, range, 2, 3), plat::PrintResult::Printed);
    EXPECT_EQ(PdfPages(range), 2);
    EXPECT_NE(PdfText(range, 1, 1).find(" - Page 2"), std::string::npos);
    EXPECT_EQ(view->VKTGetFirstBarNOnPrinterPageN(2), second);

    // The preview shows the same three pages.
    QWidget* preview = plat::CreatePrintPreviewWidget(*view);
    EXPECT_EQ(plat::UpdatePrintPreview(preview), 3);
    delete preview;
}

// ---- The notation fixtures in the page view, on the screen and printed

int Ink(const QImage& image) {
    int ink = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            ink += (qRed(p) < 64 && qGreen(p) < 64 && qBlue(p) < 64) ? 1 : 0;
        }
    }
    return ink;
}

int LastBar(const notation_test::Piece& piece) {
    int last = 1;
    for (const std::vector<notation_test::MarkSpec>& track : piece.tracks) {
        for (const notation_test::MarkSpec& m : track) {
            last = std::max(last, m.bar);
        }
    }
    return last;
}

bool HavePdfToPpm() {
    QProcess p;
    p.start("pdftoppm", {"-v"});
    return p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit;
}

// pdffonts' row for the music font, or empty when the tool is missing or the font is not listed.
QString MusicFontRow(const QString& pdf) {
    QProcess p;
    p.start("pdffonts", {pdf});
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        return QString();
    }
    for (const QString& row : QString::fromLatin1(p.readAllStandardOutput()).split('\n')) {
        if (row.contains("VKTMusicalSymbols")) {
            return row;
        }
    }
    return QString();
}

// Whether pdffonts' row says "yes" in its "emb" column (the first of its three yes/no columns).
bool RowSaysEmbedded(const QString& row) {
    const QStringList cells = row.split(' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 2 < cells.size(); ++i) {
        const auto yesNo = [](const QString& c) { return c == "yes" || c == "no"; };
        if (yesNo(cells[i]) && yesNo(cells[i + 1]) && yesNo(cells[i + 2])) {
            return cells[i] == "yes";
        }
    }
    return false;
}

class ScoreNotationPicturesTest : public ScorePrintingTest {
protected:
    void TearDown() override { shell.app.VKTSetFeaturesEnabled(false); }

    // The fixture's hand-made marks in place of the analysis, shown as a full score in a frame of
    // the fixture's page size; the view, or null.
    VKTScoreView* Show(const notation_test::Fixture& f) {
        shell.app.CloseAllDocuments();
        plat::ProcessPostedMessages();
        doc = Open(notation_test::PieceFile(f.piece));
        if (doc == nullptr) {
            return nullptr;
        }
        notation_test::SetPieceMarks(doc, f.piece);
        if (f.edit) {
            f.edit(doc);
        }
        shell.app.VKTSetFeaturesEnabled(f.extraFeatures);
        shell.Command(ID_FULL_ALL);
        VKTCFrameWndForScoreView* frame = ScoreFrame();
        if (frame == nullptr) {
            return nullptr;
        }
        VKTScoreView* view = frame->VKTGetpVKTScoreView();
        // The main frame holds the whole child, or Qt paints only the part the MDI area shows.
        shell.main->GetWidget()->resize(f.width + 200, f.height + 300);
        frame->GetWidget()->move(0, 0);
        Resize(frame, f.width, f.height);
        Settle(view);
        view->Invalidate(true);
        Settle(view);
        return view;
    }
};

TEST_F(ScoreNotationPicturesTest, EveryFixtureOnTheScreen) {
    for (const notation_test::Fixture& f : notation_test::Fixtures()) {
        SCOPED_TRACE(f.name);
        VKTScoreView* view = Show(f);
        ASSERT_NE(view, nullptr);
        const QImage image = plat::WindowSurfaceImage(view->GetClientWidget());
        EXPECT_GT(Ink(image), 500);
        EXPECT_FALSE(view->VKTGetStartingBarTooBig());
        EXPECT_GT(view->VKTFirstBarNNotShown, LastBar(f.piece)) << "every bar is on the screen";
        EXPECT_TRUE(image.save(QString::fromStdString(ScreenshotPath("view-" + f.name))));
    }
}

TEST_F(ScoreNotationPicturesTest, EveryFixturePrintedToPdfAndTurnedIntoPictures) {
    if (!HavePdfToPpm()) {
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed: tools/install-deps";
    }
    for (const notation_test::Fixture& f : notation_test::Fixtures()) {
        SCOPED_TRACE(f.name);
        VKTScoreView* view = Show(f);
        ASSERT_NE(view, nullptr);
        const QString pdf = dir.filePath(QString::fromStdString(f.name) + ".pdf");
        ASSERT_EQ(Print(view, pdf), plat::PrintResult::Printed);
        const int pages = PdfPages(pdf);
        EXPECT_GE(pages, 1);
        // The music font travels inside the PDF, not as a path for every glyph (a fixture whose
        // first bar is too big for the page prints only the text that says so).
        if (PdfText(pdf).find("is too big to display.") == std::string::npos) {
            const QString row = MusicFontRow(pdf);
            EXPECT_TRUE(RowSaysEmbedded(row)) << "pdffonts: '" << row.toStdString() << "'";
        }
        // "printed-notation-ties-1.png", one picture a page.
        const std::string stem = "printed-" + f.name.substr(0, f.name.size() - 4);
        QProcess ppm;
        ppm.start("pdftoppm", {"-png", "-r", "72", pdf, QString::fromStdString(ScreenshotPath(stem))});
        ASSERT_TRUE(ppm.waitForFinished(30000));
        EXPECT_EQ(ppm.exitCode(), 0);
        for (int page = 1; page <= pages; ++page) {
            const QImage picture(
                QString::fromStdString(ScreenshotPath(stem + "-" + std::to_string(page) + ".png")));
            ASSERT_FALSE(picture.isNull()) << "page " << page;
            EXPECT_GT(Ink(picture), 200) << "page " << page;
        }
    }
}

} // namespace
