// The scrolling score in its frame as the toolbar's command opens it: the scroll bar's range once
// laid out, line, thumb and page moves, a replay that draws exactly the recorded calls of the bars
// a paint needs, and following the play position in the middle of the window.
#include "app/InformationViewsTestSupport.h"
#include "app/VKTCFrameWndForScoreView.h"
#include "app/VKTCFrameWndForScoreViewScrolling.h"
#include "app/VKTScorePlayControlsView.h"
#include "dialogs/VKTScorePlayControl_ChildDialog.h"
#include "document/VKT_TrackVolumeSetting.h"
#include "document/VKT_UpdateHints.h"
#include "document/VKT_arrange_track_info.h"
#include "foundation/VKTMessageNumbers.h"
#include "platform/drawing/DC.h"
#include "platform/messages/Messages.h"
#include "score/MusicFontTestSupport.h"
#include "score/VKTInfoOnTracksRequiringProcessingForScrollingScoreView.h"
#include "score/VKTScoreMetrics.h"
#include "score/VKTScoreViewScrolling.h"
#include "score/VKTTrackProcessingForScrollingScoreView.h"
#include "score/VKTscorepntForScoreView.h"
#include "support/Screenshots.h"
#include "support/program/FrameTestShell.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <QWidget>
#include <csignal>

#include <string>
#include <vector>

namespace {

constexpr plat::UINT ID_SCROLLING = 32844;
// Opens a page view, which one test needs as a score that is not a VKTScoreViewScrolling.
constexpr plat::UINT ID_FULL_ALL = 32843;
using Processing = VKTTrackProcessingForScrollingScoreView;
using Record = VKTInfoOnTracksRequiringProcessingForScrollingScoreView;

// Notes of one length on every track after the conductor's, `bars` bars of numerator/8 or /4.
struct PieceShape {
    int bars = 4;
    int tracks = 2;
    int division = 96;
    int numerator = 4;
    // The power of two the time signature stores for its lower figure: 2 gives crotchets (4), 3
    // gives quavers (8).
    int denominatorPower = 2;
    int noteTicks = 96; // 0: one note a bar
};

// Builds a format 1 file: a first track holding just tempo and time signature, then one track a
// part. The conductor's track takes document track 0, so the parts are document tracks 1 upwards,
// which is how the tests below number them.
vkt_test::Bytes Piece(const PieceShape& s) {
    vkt_test::SmfBuilder file(1, s.division);
    file.Track(vkt_test::TrackBuilder()
                   .Tempo(0, 500000)
                   .TimeSignature(0, s.numerator, s.denominatorPower)
                   .EndOfTrack(0));
    // A semibreve is four divisions, so a bar is that times the time signature. With the defaults,
    // 96 * 4 * 4 / 4 = 384 ticks; in 6/8 it would be 96 * 4 * 6 / 8 = 288.
    const int barTicks = s.division * 4 * s.numerator / (1 << s.denominatorPower);
    const int note = s.noteTicks == 0 ? barTicks : s.noteTicks;
    for (int t = 0; t < s.tracks; ++t) {
        vkt_test::TrackBuilder tb;
        tb.TrackName(0, "Part " + std::to_string(t + 1));
        // With the defaults 4 * 384 / 96 = 16 notes. The division rounds down, so a note length
        // that does not divide the piece leaves its end empty.
        const int n = s.bars * barTicks / note;
        for (int i = 0; i < n; ++i) {
            // The final note stops one tick early, so the track ends inside the last bar and not
            // on the first tick of the bar after it: four bars of 384 ticks end at 1535, not 1536.
            const int last = i + 1 == n ? 1 : 0;
            // The delta of 0 starts each note where the one before it ended. The pitch cycles
            // through five semitones, and parts lie 7 semitones apart; the track index doubles as
            // the MIDI channel, so a piece must stay within 16 parts.
            tb.NoteOn(0, t, 60 + 7 * t + (i % 5), 64);
            tb.NoteOff(static_cast<std::uint32_t>(note - last), t, 60 + 7 * t + (i % 5));
        }
        tb.EndOfTrack(0);
        file.Track(tb);
    }
    return file.Build();
}

// The fixture gives each test its own program shell, but the note size, the scaled font and the
// queue of views awaiting layout are shared by the whole process. SetUp therefore puts these into
// a known state before a test opens anything.
class ScrollingScoreViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        musicfont::Install();
        // The size must be set before the font is made from it. Pixel values expected below, such
        // as a clef width of 30, hold at this size.
        VKT_note_size = 96;
        VKT_make_scaled_music_screen_font();
        shell.app.VKTMakeDocTemplateForVKTScoreView();
        shell.app.VKTMemoryDC.CreateCompatibleDC();
        shell.app.VKTSetFeaturesEnabled(true);
        // Each call does one step of pending layout and returns false once there is nothing left
        // to do. Draining it here keeps work left in the static queue from being counted as this
        // test's own.
        while (Processing::VKTDoIdleProcessing()) {
        }
    }

    // Opens the piece and its scrolling score of every track through the toolbar's command, the
    // view 800 pixels wide.
    VKTScoreViewScrolling* OpenScrolling(const PieceShape& s) {
        // The counter gives each piece a file name of its own, so a test can open several without
        // overwriting one. Checks here are EXPECT with an early return because googletest's ASSERT
        // macros work only in functions returning void.
        VKTVeltrinoDoc* doc = shell.Open(shell.Write("piece" + std::to_string(++files) + ".mid", Piece(s)));
        EXPECT_NE(doc, nullptr);
        if (doc == nullptr) {
            return nullptr;
        }
        // Starts at 1 to leave out the conductor's track. The command opens a score of the
        // selected tracks, so the selection has to be made before it is sent.
        for (int t = 1; t < doc->VKTGetNDocTracks__int16(); ++t) {
            doc->VKTGetAarrange_track_info(t)->Selected = true;
        }
        shell.Command(ID_SCROLLING);
        // The cast doubles as a check on the command: it yields null if the active child is some
        // other kind of frame, or if there is none.
        auto* frame = dynamic_cast<VKTCFrameWndForScoreViewScrolling*>(shell.main->MDIGetActive());
        EXPECT_NE(frame, nullptr);
        if (frame == nullptr) {
            return nullptr;
        }
        auto* view = dynamic_cast<VKTScoreViewScrolling*>(frame->VKTGetpVKTScoreView());
        EXPECT_NE(view, nullptr);
        // The main frame leaves room for the whole child.
        shell.main->GetWidget()->resize(1600, 900);
        shell.main->GetWidget()->show();
        frame->GetWidget()->resize(1000, 500);
        frame->GetWidget()->show();
        frametest::RunFor(50);
        // The view's width depends on what the frame's borders and the pane beside it take, so it
        // is measured first and the frame then widened by the shortfall. Were the view 700 wide in
        // a frame of 1000, the second resize would ask for 1100.
        const int width = view->GetClientRect().Width();
        frame->GetWidget()->resize(1000 + 800 - width, 500);
        frametest::RunFor(50);
        EXPECT_EQ(view->GetClientRect().Width(), 800);
        return view;
    }

    // Another scrolling frame of the document's tracks 1 and 2, its view 800 wide.
    VKTScoreViewScrolling* OpenAnother(VKTVeltrinoDoc* doc) {
        // The tracks are passed by document number, not taken from the selection. The last
        // argument, true here, gives the scrolling kind of view; the tests that pass false get a
        // page view.
        const int tracks[2] = {1, 2};
        auto* view = dynamic_cast<VKTScoreViewScrolling*>(
            doc->VKTNewScoreViewForDocTrackNs(2, tracks, true, false, true));
        EXPECT_NE(view, nullptr);
        if (view == nullptr) {
            return nullptr;
        }
        QWidget* frame = view->GetParentFrame()->GetWidget();
        frame->resize(1000, 500);
        frame->show();
        frametest::RunFor(50);
        // The same correction as in OpenScrolling: events must run between the two resizes, or the
        // width measured would be the one from before the first.
        frame->resize(1000 + 800 - view->GetClientRect().Width(), 500);
        frametest::RunFor(50);
        return view;
    }

    // The view's next paint of an 800 x 400 window, drawn into a bitmap of its own (the frames
    // overlap on the screen).
    static QImage Picture(VKTScoreViewScrolling* view) {
        // Declared before the device context so that it is destroyed after it, and so is never
        // freed while still selected.
        plat::Bitmap bitmap;
        EXPECT_TRUE(bitmap.CreateCompatibleBitmap(800, 400));
        plat::MemoryDC dc;
        dc.CreateCompatibleDC();
        dc.SelectObject(&bitmap);
        // Draws by a direct call, without waiting for a paint event. Like a paint on the screen it
        // first lays out whatever bars it needs, so taking a picture can change the view's record
        // and, after a zoom, start a new one.
        view->VKTDrawScore(&dc);
        QImage image(800, 400, QImage::Format_RGB32);
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 800; ++x) {
                // The platform's colour and Qt's hold red and blue in opposite places, so the
                // channels are taken apart and put together again.
                const plat::COLORREF c = bitmap.GetPixel(x, y);
                image.setPixel(x, y, qRgb(plat::GetRValue(c), plat::GetGValue(c), plat::GetBValue(c)));
            }
        }
        return image;
    }

    // Finishes the layout of all waiting views, not just one. Tests call it before reading total
    // widths or scrolling far along the line, since those need bars that a paint at the start
    // would not have laid out.
    static void LayOutAll() {
        while (Processing::VKTDoIdleProcessing()) {
        }
    }

    frametest::Shell shell;
    int files = 0;
};

TEST_F(ScrollingScoreViewTest, TheBarIsDisabledUntilTheLastBarThenSpansTheLine) {
    // A view made and set up as the command makes it, laid out by hand: no event loop runs.
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("thirty.mid", Piece({.bars = 30})));
    ASSERT_NE(doc, nullptr);
    const int tracks[2] = {1, 2};
    VKTScoreView* made = doc->VKTNewScoreViewForDocTrackNs(2, tracks, true, false, true);
    auto* view = dynamic_cast<VKTScoreViewScrolling*>(made);
    ASSERT_NE(view, nullptr);
    Record* r = view->VKTGetpInfoOnTracksRequiringProcessing();
    plat::SCROLLINFO info;
    // Until the record is finished the range stays 0 to 0, as the length of the line is not yet
    // known. The assertion on the idle call also ends the test if there is no more work while the
    // record is unfinished, where the loop would otherwise run for ever.
    while (!r->Finished) {
        ASSERT_TRUE(view->GetScrollInfo(plat::SB_HORZ, &info));
        EXPECT_EQ(info.nMin, 0);
        EXPECT_EQ(info.nMax, 0);
        ASSERT_TRUE(Processing::VKTDoIdleProcessing());
    }
    view->GetParentFrame()->GetWidget()->resize(1000 + 800 - view->GetClientRect().Width(), 500);
    frametest::RunFor(50);
    ASSERT_TRUE(view->GetScrollInfo(plat::SB_HORZ, &info));
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, view->VKTGetTotalWidth());
    EXPECT_EQ(static_cast<int>(info.nPage), view->GetClientRect().Width());
    // The record's running width leaves out the clef at the start of the line, so the view's total
    // is larger by that much.
    EXPECT_EQ(view->VKTGetTotalWidth(), r->TotalWidthSoFar + VKT_clef_width);
    Picture(view).save(vkt_test::ScreenshotPath("scrolling-score-at-the-start.png"));
}

TEST_F(ScrollingScoreViewTest, LineMovesStopAtTheEndsAndThumbTrackingUsesAll32Bits) {
    // Seven hundred bars make the line longer than 100,000 pixels, well beyond the 65,535 that a
    // 16-bit scroll position could hold. One track keeps the layout short.
    VKTScoreViewScrolling* view = OpenScrolling({.bars = 700, .tracks = 1});
    ASSERT_NE(view, nullptr);
    LayOutAll();
    const int total = view->VKTGetTotalWidth();
    ASSERT_GT(total, 100000 + 800);
    // Already at 0, so a move to the left has no effect.
    view->ScrollBarAction(plat::SB_HORZ, plat::SB_LINELEFT, 0);
    EXPECT_EQ(view->VKTGetScrollX(), 0);
    view->ScrollBarAction(plat::SB_HORZ, plat::SB_THUMBTRACK, 100000);
    EXPECT_EQ(view->VKTGetScrollX(), 100000);
    EXPECT_EQ(view->GetScrollPos(plat::SB_HORZ), 100000);
    // Line right goes on while the window's right edge has not passed the line's end.
    view->ScrollBarAction(plat::SB_HORZ, plat::SB_THUMBTRACK, total - 801);
    view->ScrollBarAction(plat::SB_HORZ, plat::SB_LINERIGHT, 0);
    EXPECT_EQ(view->VKTGetScrollX(), total - 800);
    view->ScrollBarAction(plat::SB_HORZ, plat::SB_LINERIGHT, 0);
    EXPECT_EQ(view->VKTGetScrollX(), total - 799);
    view->ScrollBarAction(plat::SB_HORZ, plat::SB_LINERIGHT, 0);
    EXPECT_EQ(view->VKTGetScrollX(), total - 799) << "past the end by one pixel: no more";
    // Paging moves nine tenths of the window, clamped like line right; the right end goes there.
    view->ScrollBarAction(plat::SB_HORZ, plat::SB_LEFT, 0);
    EXPECT_EQ(view->VKTGetScrollX(), 0);
    view->ScrollBarAction(plat::SB_HORZ, plat::SB_PAGERIGHT, 0);
    // Nine tenths of 800 pixels.
    EXPECT_EQ(view->VKTGetScrollX(), 720);
    view->ScrollBarAction(plat::SB_HORZ, plat::SB_PAGELEFT, 0);
    // The first page left goes from 720 back to 0; the second finds nothing to its left and is
    // held at 0.
    view->ScrollBarAction(plat::SB_HORZ, plat::SB_PAGELEFT, 0);
    EXPECT_EQ(view->VKTGetScrollX(), 0);
    // The far right is the same limit that line right reached, total - 799, and a further page
    // right does not go beyond it.
    view->ScrollBarAction(plat::SB_HORZ, plat::SB_RIGHT, 0);
    EXPECT_EQ(view->VKTGetScrollX(), total - 799);
    view->ScrollBarAction(plat::SB_HORZ, plat::SB_PAGERIGHT, 0);
    EXPECT_EQ(view->VKTGetScrollX(), total - 799);
}

TEST_F(ScrollingScoreViewTest, LineRightMovesThePictureAndPaintsOneColumn) {
    VKTScoreViewScrolling* view = OpenScrolling({.bars = 20});
    ASSERT_NE(view, nullptr);
    LayOutAll();
    QWidget* client = view->GetClientWidget();
    // A full paint is asked for and allowed to finish, so that no leftover paint from opening the
    // frame is counted after the move.
    view->Invalidate(true);
    frametest::RunFor(50);
    view->ScrollBarAction(plat::SB_HORZ, plat::SB_THUMBTRACK, 500);
    frametest::RunFor(50);
    const QImage before = plat::WindowSurfaceImage(client).convertToFormat(QImage::Format_RGB32);
    const int paints = plat::WindowContentPaintCount(client);
    view->ScrollBarAction(plat::SB_HORZ, plat::SB_LINERIGHT, 0);
    frametest::RunFor(50);
    const QImage after = plat::WindowSurfaceImage(client).convertToFormat(QImage::Format_RGB32);
    // Exactly one paint: the move may not cause a second one, nor leave the new column undrawn.
    EXPECT_EQ(plat::WindowContentPaintCount(client), paints + 1);
    int moved = 0, ink = 0;
    for (int y = 0; y < after.height(); ++y) {
        // After a move of one pixel, column x must show what column x + 1 showed before. The last
        // column has no counterpart in the old picture; the comparison with a full repaint covers
        // it.
        for (int x = 0; x + 1 < after.width(); ++x) {
            moved += after.pixel(x, y) != before.pixel(x + 1, y) ? 1 : 0;
            ink += qGray(after.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    // Two blank pictures would also agree, so the test first makes sure that there is plenty
    // drawn.
    EXPECT_GT(ink, 1000);
    EXPECT_EQ(moved, 0) << "the picture moved one pixel left";
    // The uncovered column equals a full repaint's.
    view->Invalidate(true);
    frametest::RunFor(50);
    const QImage fresh = plat::WindowSurfaceImage(client).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(fresh, after);
    fresh.save(vkt_test::ScreenshotPath("scrolling-score-at-500.png"));
}

TEST_F(ScrollingScoreViewTest, AResizeKeepsThePosition) {
    VKTScoreViewScrolling* view = OpenScrolling({.bars = 40});
    ASSERT_NE(view, nullptr);
    LayOutAll();
    view->ScrollBarAction(plat::SB_HORZ, plat::SB_THUMBTRACK, 1234);
    // The frame shrinks after the scroll. The position must stay as it was while the bar's page
    // takes on the new client width.
    view->GetParentFrame()->GetWidget()->resize(700, 400);
    frametest::RunFor(50);
    EXPECT_EQ(view->VKTGetScrollX(), 1234);
    EXPECT_EQ(view->GetScrollPos(plat::SB_HORZ), 1234);
    plat::SCROLLINFO info;
    ASSERT_TRUE(view->GetScrollInfo(plat::SB_HORZ, &info));
    EXPECT_EQ(static_cast<int>(info.nPage), view->GetClientRect().Width());
}

// Counts the paints of the widgets it watches.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        // Returning false below lets the event go on to the widget, so counting does not stop the
        // bar from painting.
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    int paints = 0;
};

TEST_F(ScrollingScoreViewTest, WhileFollowingTheBarIsToldOnlyWhenItsThumbWouldMoveAPixel) {
    VKTScoreViewScrolling* view = OpenScrolling({.bars = 700, .tracks = 1});
    ASSERT_NE(view, nullptr);
    LayOutAll();
    // The line's pixels to one pixel of an 800-pixel bar. It has to be well over 30 for the thirty
    // small moves below to stay within one thumb pixel, which the assertion makes certain.
    const int step = view->VKTGetTotalWidth() / 800;
    ASSERT_GT(step, 50);
    view->ScrollBarAction(plat::SB_HORZ, plat::SB_THUMBTRACK, 50000);
    frametest::RunFor(30);
    QScrollBar* bar = nullptr;
    // Takes a visible horizontal bar among the view's child widgets; hidden and vertical ones are
    // passed over.
    for (QScrollBar* b : view->GetWidget()->findChildren<QScrollBar*>()) {
        bar = b->orientation() == Qt::Horizontal && b->isVisible() ? b : bar;
    }
    ASSERT_NE(bar, nullptr);
    PaintCounter counter;
    bar->installEventFilter(&counter);
    // Thirty one-pixel moves of following: the picture moves each time, the thumb does not.
    for (int i = 1; i <= 30; ++i) {
        // The false marks a move that does not come from the user. The view's position follows it
        // exactly, while the bar may lag behind by less than a thumb pixel.
        view->VKTScrollTo(50000 + i, false);
        frametest::RunFor(2);
    }
    EXPECT_EQ(view->VKTGetScrollX(), 50030);
    EXPECT_EQ(view->GetScrollPos(plat::SB_HORZ), 50000);
    EXPECT_EQ(counter.paints, 0);
    // A thumb pixel further, the bar is told.
    view->VKTScrollTo(50000 + step, false);
    frametest::RunFor(30);
    EXPECT_EQ(view->GetScrollPos(plat::SB_HORZ), 50000 + step);
    EXPECT_GE(counter.paints, 1);
    // A move of the user's always sets the bar exactly.
    view->VKTScrollTo(50003 + step, false);
    view->ScrollBarAction(plat::SB_HORZ, plat::SB_LINERIGHT, 0);
    EXPECT_EQ(view->GetScrollPos(plat::SB_HORZ), 50004 + step);
    bar->removeEventFilter(&counter);
}

// "code: a b c": each piece appended on its own (GCC 12 at -O3 sees a false overlap in
// std::string + literal, its -Wrestrict bug 105329).
std::string Text(int code, const std::vector<int>& words) {
    std::string s = std::to_string(code);
    s += ':';
    for (int v : words) {
        s += ' ';
        s += std::to_string(v);
    }
    return s;
}

// A device painter that logs every call the replay makes.
class LoggingReplay : public VKTscorepntForScoreView {
public:
    std::vector<std::string> log;

private:
    // Counts how deep the current call is nested, going up on construction and down on
    // destruction, so the count is restored however the method is left.
    struct Depth {
        int& d;
        explicit Depth(int& depth) : d(depth) { ++d; }
        ~Depth() { --d; }
    };
    // 0 outside the overrides, 1 inside a call from the replay, and more when the base class's
    // drawing comes back through another override.
    int depth = 0;

protected:
    using VKTscorepntForScoreView::Derived_VKTTextOut;
    // Each override logs first and then lets the base class draw, so the log is in calling order.
    // The numbers are the record's own codes, which lets Expected build the same strings from the
    // record. The leading 0 stands in for the track, which a plain rectangle does not have.
    void Derived_VKTRectangle(int x1, int y1, int x2, int y2) override {
        const Depth guard(depth);
        Add(7, {0, x1, y1, x2, y2});
        VKTscorepntForScoreView::Derived_VKTRectangle(x1, y1, x2, y2);
    }
    void Derived_VKTRectangleForScoreViewTrack(int t, int x1, int y1, int x2, int y2) override {
        const Depth guard(depth);
        Add(8, {t, x1, y1, x2, y2});
        VKTscorepntForScoreView::Derived_VKTRectangleForScoreViewTrack(t, x1, y1, x2, y2);
    }
    void Derived_draw_mark_at_xy(int x, int y, int t, int c) override {
        const Depth guard(depth);
        Add(11, {x, y, t, c});
        VKTscorepntForScoreView::Derived_draw_mark_at_xy(x, y, t, c);
    }
    void Derived_VKTDrawVLineAcrossMultipleStavesForFullScore(int x1, int x2, int t, int b) override {
        const Depth guard(depth);
        Add(5, {x1, x2, t, b});
        VKTscorepntForScoreView::Derived_VKTDrawVLineAcrossMultipleStavesForFullScore(x1, x2, t, b);
    }
    void Derived_VKTTextOut(plat::UINT a, int x, int y, const plat::String& s) override {
        const Depth guard(depth);
        // Text is logged by its length and not its characters, as the record's fourth argument is
        // compared with that length.
        Add(9, {static_cast<int>(a), x, y, static_cast<int>(s.size())});
        VKTscorepntForScoreView::Derived_VKTTextOut(a, x, y, s);
    }

private:
    // Only the replay's own calls: a primitive that draws through another is one call.
    void Add(int code, std::vector<int> a) {
        // The guard has already counted this call, so 1 means it came straight from the replay. A
        // rectangle that the base class draws as part of a track's rectangle would arrive at 2 and
        // be left out.
        if (depth == 1) {
            log.push_back(Text(code, a));
        }
    }
};

// The calls the record holds for the bars from the first reaching `left` to the first beginning
// right of `clipRight`, in the logger's form, x less scrollX.
std::vector<std::string> Expected(const VKTScoreViewScrolling* view, const Record* r, int left, int clipRight,
                                  int scrollX) {
    // Entry 0 is where the clef ends, and entry n is the right edge of bar n, which is also the
    // left edge of bar n + 1.
    const VKTVArray<int>& x = view->VKTVArray_XAtRightOfThisBar;
    int j = 0;
    // Finds the first edge lying beyond left. With edges 30, 130, 230 and left at 150 it stops at
    // j = 2, so bar 2 is where the replay begins and its offset is asked for by index 1. At the
    // very start j is 0 and the index is -1.
    while (j < x.GetNUsed() && *x.GetAt(j) <= left) {
        ++j;
    }
    std::vector<std::string> out;
    VKTProcessedInfoObject o;
    r->InitGetNextObjectForScrollingScoreView(&o, view->VKTGet_OffsetOfBarIn_VKTVArray_ProcessedInfo(j - 1));
    while (r->GetNextObjectForScrollingScoreView(&o)) {
        // Points into the object just fetched, so the words are copied out before
        // FinishedWithObjectForScrollingScoreView is called on it.
        const std::int32_t* a = o.Args;
        std::vector<int> w;
        int code = o.Code;
        switch (o.Code) {
        case 7:
            // Horizontal arguments are stored as distances along the line and become window
            // positions by taking off scrollX; vertical ones are the same in both. Which arguments
            // are horizontal differs from code to code.
            w = {0, a[1] - scrollX, a[2], a[3] - scrollX, a[4]};
            break;
        case 8:
            w = {a[0], a[1] - scrollX, a[2], a[3] - scrollX, a[4]};
            break;
        case 11:
            w = {a[0] - scrollX, a[1], a[2], a[3]};
            break;
        case 5:
            w = {a[0] - scrollX, a[1] - scrollX, a[2], a[3]};
            break;
        case 9:
            w = {a[0], a[1] - scrollX, a[2], a[3]};
            break;
        // Marks the beginning of bar a[0] and draws nothing itself. Entry a[0] - 1 is that bar's
        // left edge; the replay stops once it lies right of clipRight. A bar beginning exactly at
        // clipRight is still included.
        case 12:
            code = 0;
            if (clipRight < *x.GetAt(a[0] - 1) - scrollX) {
                // The object is handed back on this early way out too, so that each one fetched is
                // finished with.
                r->FinishedWithObjectForScrollingScoreView(&o);
                return out;
            }
            break;
        default:
            code = 0;
        }
        r->FinishedWithObjectForScrollingScoreView(&o);
        if (code == 0) {
            continue;
        }
        out.push_back(Text(code, w));
    }
    return out;
}

TEST_F(ScrollingScoreViewTest, AReplayMakesExactlyTheRecordedCallsOfTheBarsItNeeds) {
    VKTScoreViewScrolling* view = OpenScrolling({.bars = 12});
    ASSERT_NE(view, nullptr);
    Record* r = view->VKTGetpInfoOnTracksRequiringProcessing();
    plat::Bitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(800, 400));
    plat::MemoryDC dc;
    dc.CreateCompatibleDC();
    dc.SelectObject(&bitmap);
    struct Case {
        const char* name;
        int scrollX;
        plat::Rect update;
    };
    // Each case pairs a scroll position with the part to repaint: the whole window, the single
    // column a line right uncovers, and a strip needing bars from the middle. The strip's left
    // edge lies at 1000 + 200 = 1200 along the line.
    const Case cases[] = {
        {"the start", 0, {0, 0, 800, 400}},
        {"one column", 300, {799, 0, 800, 400}},
        {"a middle strip", 1000, {200, 0, 260, 400}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Intersecting can only make the clip smaller. Without this reset the strip from 200 to
        // 260 would be cut against the previous case's column from 799 to 800, leaving nothing.
        dc.SelectClipRgn(nullptr);
        dc.IntersectClipRect(c.update.left, c.update.top, c.update.right, c.update.bottom);
        LoggingReplay painter;
        painter.VKTDrawScrollingScoreView(view, &dc, view->VKTGetpVeltrinoDoc(), r, view->VKTpStaffYs.get(),
                                          2, 2, view->VKTGetpScoreViewTrackN2DocTrackNs(), true, false, false,
                                          false, c.scrollX, 800, nullptr, c.update);
        // The paint laid out the bars it needed first.
        EXPECT_GT(*view->VKTVArray_XAtRightOfThisBar.GetAt(view->VKTVArray_XAtRightOfThisBar.GetNUsed() - 1),
                  c.update.right + c.scrollX);
        EXPECT_FALSE(painter.log.empty());
        // Expected has to be worked out after the paint, since the paint itself may add to the
        // record the bars that it is compared with.
        EXPECT_EQ(painter.log, Expected(view, r, c.update.left + c.scrollX, c.update.right, c.scrollX));
    }
    // Past the end of the line: the piece is laid out to its end and nothing is replayed.
    LoggingReplay past;
    dc.SelectClipRgn(nullptr);
    // The twelve bars end far short of 1,000,000, so the search for enough bars runs through the
    // whole piece.
    past.VKTDrawScrollingScoreView(view, &dc, view->VKTGetpVeltrinoDoc(), r, view->VKTpStaffYs.get(), 2, 2,
                                   view->VKTGetpScoreViewTrackN2DocTrackNs(), true, false, false, false,
                                   1000000, 800, nullptr, plat::Rect{0, 0, 800, 400});
    EXPECT_TRUE(r->Finished);
    EXPECT_TRUE(past.log.empty());
}

TEST_F(ScrollingScoreViewTest, FollowingKeepsThePlayPositionMidWindow) {
    VKTScoreViewScrolling* view = OpenScrolling({.bars = 8});
    ASSERT_NE(view, nullptr);
    LayOutAll();
    // At the start: the first entry's x less half the window, which is negative.
    std::int64_t x0 = 0;
    // The window is 800 wide, so its middle is 400 from the left edge, and following puts the
    // time's x there. Near the start this scrolls to a negative position, which the scroll bar's
    // moves never give.
    ASSERT_TRUE(view->VKTXOfTime(0, &x0));
    view->VKTFollowPlayPosition(0);
    EXPECT_EQ(view->VKTGetScrollX(), x0 - 400);
    EXPECT_LT(view->VKTGetScrollX(), 0);
    // Half way between two crotchets of bar 3.
    std::int64_t a = 0, b = 0, mid = 0;
    // Bar 3 starts at tick 2 * 384 = 768. The two crotchets are at 864 and 960, and 912 lies
    // midway between them, so a straight-line interpolation must give the mean of their x.
    ASSERT_TRUE(view->VKTXOfTime(2 * 384 + 96, &a));
    ASSERT_TRUE(view->VKTXOfTime(2 * 384 + 192, &b));
    ASSERT_TRUE(view->VKTXOfTime(2 * 384 + 144, &mid));
    EXPECT_EQ(mid, (a + b) / 2);
    view->VKTFollowPlayPosition(2 * 384 + 144);
    EXPECT_EQ(view->VKTGetScrollX(), mid - 400);
    Picture(view).save(vkt_test::ScreenshotPath("scrolling-score-following-bar-3.png"));
    // Follow score off, or Show font on: no move.
    view->VKTSynchroniseScore = false;
    view->VKTFollowPlayPosition(0);
    EXPECT_EQ(view->VKTGetScrollX(), mid - 400);
    view->VKTSynchroniseScore = true;
    view->VKTShowFont = true;
    view->VKTFollowPlayPosition(0);
    EXPECT_EQ(view->VKTGetScrollX(), mid - 400);
    view->VKTShowFont = false;
    // Stale stamps are ignored.
    VKT_UpdatableObjectContainer<VKT_PlayPositionInfo> container;
    VKT_PlayPositionInfo p;
    // The first position is accepted and brings the view back to the start. The second has a lower
    // stamp, 999 after 1000, so its time in bar 3 must not move the view.
    p.Stamp = 1000;
    p.BarN = 1;
    p.dtFromStart = 0;
    container.VKTUpdate(p);
    view->VKT_SetPlayPosition_Dn(&container);
    EXPECT_EQ(view->VKTGetScrollX(), x0 - 400);
    p.Stamp = 999;
    p.dtFromStart = 2 * 384 + 144;
    container.VKTUpdate(p);
    view->VKT_SetPlayPosition_Dn(&container);
    EXPECT_EQ(view->VKTGetScrollX(), x0 - 400);
}

TEST_F(ScrollingScoreViewTest, FollowingALongPieceAtTheLargestDivisionNeeds64Bits) {
    VKTScoreViewScrolling* view =
        OpenScrolling({.bars = 600, .tracks = 1, .division = 32767, .noteTicks = 0});
    ASSERT_NE(view, nullptr);
    LayOutAll();
    // With one note a bar, a bar is 131,068 ticks. The time tested, the middle of bar 600, is 599
    // * 131,068 + 65,534 = 78,575,266, which still fits the int passed later on.
    const std::int64_t bar = 4LL * 32767;
    const std::int64_t dt = 599 * bar + bar / 2;
    const VKTNotePositionsForLine* line = view->VKTGetpNotePositionsForTheLine();
    // The entries around the time, read from the line record.
    const VKTNoteInfo* p = nullptr;
    const VKTNoteInfo* n = nullptr;
    // Leaves p at the last entry before the time and n at the first one at or after it, the pair
    // between which the position is interpolated.
    for (int i = 0; i < line->VKTVArray_NoteInfos.GetNUsed(); ++i) {
        const VKTNoteInfo* e = line->VKTVArray_NoteInfos.GetAt(i);
        if (e->dt_from_start >= dt) {
            n = e;
            break;
        }
        p = e;
    }
    ASSERT_NE(p, nullptr);
    ASSERT_NE(n, nullptr);
    // Makes sure that the piece really needs the wider arithmetic. An x of 40,000 times half a
    // bar, 65,534 ticks, is already about 2.6 thousand million, over the 2,147,483,647 an int can
    // hold.
    ASSERT_GT(static_cast<std::int64_t>(p->x) * (n->dt_from_start - dt), INT32_MAX);
    // Each end is weighted by the distance to the other, so a time at p gives p's x and a time at
    // n gives n's. The division comes last, which loses no more than the final fraction.
    const std::int64_t expected = (static_cast<std::int64_t>(p->x) * (n->dt_from_start - dt) +
                                   static_cast<std::int64_t>(n->x) * (dt - p->dt_from_start)) /
                                  (n->dt_from_start - p->dt_from_start);
    view->VKTFollowPlayPosition(static_cast<int>(dt));
    EXPECT_EQ(view->VKTGetScrollX(), expected - 400);
}

TEST_F(ScrollingScoreViewTest, InSixEightQuaverRestQuaverGroupsEveryPositionLiesBetweenItsNeighbours) {
    // Quaver, quaver rest, quaver, in each half of the bar: the rest is recorded before the notes.
    vkt_test::SmfBuilder file(1, 96);
    file.Track(vkt_test::TrackBuilder().Tempo(0, 500000).TimeSignature(0, 6, 3).EndOfTrack(0));
    vkt_test::TrackBuilder tb;
    tb.TrackName(0, "Oboe");
    int gap = 0;
    // A group is 48 ticks of note, 48 of rest and 48 of note, half a 6/8 bar of 288. Eight groups
    // make four bars, and the final note off is again a tick early.
    for (int group = 0; group < 8; ++group) {
        tb.NoteOn(static_cast<std::uint32_t>(gap), 0, 72, 64).NoteOff(48, 0, 72);
        tb.NoteOn(48, 0, 74, 64).NoteOff(group == 7 ? 47 : 48, 0, 74);
        gap = 0;
    }
    tb.EndOfTrack(0);
    file.Track(tb);
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("six.mid", file.Build()));
    ASSERT_NE(doc, nullptr);
    doc->VKTGetAarrange_track_info(1)->Selected = true;
    shell.Command(ID_SCROLLING);
    auto* frame = dynamic_cast<VKTCFrameWndForScoreViewScrolling*>(shell.main->MDIGetActive());
    ASSERT_NE(frame, nullptr);
    auto* view = dynamic_cast<VKTScoreViewScrolling*>(frame->VKTGetpVKTScoreView());
    LayOutAll();
    const VKTNotePositionsForLine* line = view->VKTGetpNotePositionsForTheLine();
    ASSERT_GT(line->VKTVArray_NoteInfos.GetNUsed(), 8);
    // Interpolation between neighbouring entries needs both times and positions in rising order;
    // equal neighbours are allowed. A rest left in its recording order would break this.
    for (int i = 1; i < line->VKTVArray_NoteInfos.GetNUsed(); ++i) {
        const VKTNoteInfo* a = line->VKTVArray_NoteInfos.GetAt(i - 1);
        const VKTNoteInfo* b = line->VKTVArray_NoteInfos.GetAt(i);
        EXPECT_LE(a->x, b->x) << i;
        EXPECT_LE(a->dt_from_start, b->dt_from_start) << i;
    }
    std::int64_t first = 0;
    ASSERT_TRUE(view->VKTXOfTime(0, &first));
    EXPECT_EQ(first, line->VKTVArray_NoteInfos.GetAt(0)->x);
    // Steps of 7 ticks reach times on and between the quavers without trying all 1152. The last is
    // 1149, so the time after it still lies within the piece.
    for (int dt = 1; dt < 8 * 144; dt += 7) {
        std::int64_t x = 0;
        ASSERT_TRUE(view->VKTXOfTime(dt, &x));
        std::int64_t before = 0, after = 0;
        view->VKTXOfTime(dt - 1, &before);
        view->VKTXOfTime(dt + 1, &after);
        EXPECT_LE(before, x) << dt;
        EXPECT_LE(x, after) << dt;
    }
}

TEST_F(ScrollingScoreViewTest, AfterAZoomTheNextPaintIsAFreshViewsAtThatSizeAndBar) {
    VKTScoreViewScrolling* view = OpenScrolling({.bars = 40});
    ASSERT_NE(view, nullptr);
    // Following is turned off so that the play position cannot move the view away from the bar
    // whose place is being checked.
    view->VKTSynchroniseScore = false;
    LayOutAll();
    Record* before = view->VKTGetpInfoOnTracksRequiringProcessing();
    // Entry 5 is the left edge of bar 6, so the view starts 10 pixels inside that bar. The zoom
    // keeps the bar but not the 10 pixels, as the check further down shows.
    view->ScrollBarAction(plat::SB_HORZ, plat::SB_THUMBTRACK,
                          *view->VKTVArray_XAtRightOfThisBar.GetAt(5) + 10);
    // Shift+Alt+B: ten sizes bigger.
    view->OnMuchBigger();
    // Taken before the event loop runs again, so this picture is the first paint after the zoom
    // and has to deal with the changed size by itself.
    const QImage zoomed = Picture(view);
    frametest::RunFor(50);
    EXPECT_NE(view->VKTGetpInfoOnTracksRequiringProcessing(), before) << "a new record";
    // Read after the paint, when the edges have been laid out anew: the clef takes 33 pixels at
    // this size against 30 at the default.
    EXPECT_EQ(*view->VKTVArray_XAtRightOfThisBar.GetAt(0), VKT_clef_width);
    EXPECT_EQ(VKT_clef_width, 33);
    // Bar 6 is at the left edge again, at the new size.
    EXPECT_EQ(view->VKTGetScrollX(), *view->VKTVArray_XAtRightOfThisBar.GetAt(5));
    VKTScoreViewScrolling* fresh = OpenAnother(view->VKTGetpVeltrinoDoc());
    ASSERT_NE(fresh, nullptr);
    fresh->VKTSynchroniseScore = false;
    LayOutAll();
    // The fresh view is laid out wholly at the new size and scrolled to the same x, so identical
    // pixels show that nothing of the old layout remains in the zoomed view.
    fresh->ScrollBarAction(plat::SB_HORZ, plat::SB_THUMBTRACK, view->VKTGetScrollX());
    EXPECT_EQ(Picture(fresh), Picture(view));
    zoomed.save(vkt_test::ScreenshotPath("scrolling-score-after-zoom.png"));
    // The size is shared by all scores, so it is put back, and the font made again to match it.
    VKT_note_size = 96;
    VKT_make_scaled_music_screen_font();
}

TEST_F(ScrollingScoreViewTest, CollapseDuplicateChordsStartsTheLayoutAgain) {
    VKTScoreViewScrolling* view = OpenScrolling({.bars = 20});
    ASSERT_NE(view, nullptr);
    LayOutAll();
    Record* before = view->VKTGetpInfoOnTracksRequiringProcessing();
    // The analysis puts the play position back to the start, which a following view would show.
    view->VKTSynchroniseScore = false;
    view->ScrollBarAction(plat::SB_HORZ, plat::SB_THUMBTRACK, *view->VKTVArray_XAtRightOfThisBar.GetAt(3));
    shell.Command(32793);
    EXPECT_NE(view->VKTGetpInfoOnTracksRequiringProcessing(), before);
    EXPECT_EQ(before->pVKTScoreViewScrolling, nullptr) << "the old record is forgotten";
    // Only now are the edges in place again. Bar 4, whose left edge is entry 3, must be back at
    // the window's left edge, wherever the new layout has put it.
    LayOutAll();
    EXPECT_EQ(view->VKTGetScrollX(), *view->VKTVArray_XAtRightOfThisBar.GetAt(3));
    VKTScoreViewScrolling* fresh = OpenAnother(view->VKTGetpVeltrinoDoc());
    ASSERT_NE(fresh, nullptr);
    fresh->VKTSynchroniseScore = false;
    LayOutAll();
    fresh->ScrollBarAction(plat::SB_HORZ, plat::SB_THUMBTRACK, view->VKTGetScrollX());
    EXPECT_EQ(Picture(fresh), Picture(view));
    shell.Command(32793);
}

TEST_F(ScrollingScoreViewTest, AfterAFreshAnalysisNothingIsLaidOutUntilTheViewIsRebuilt) {
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("fresh.mid", Piece({.bars = 30})));
    ASSERT_NE(doc, nullptr);
    const int tracks[2] = {1, 2};
    auto* view =
        dynamic_cast<VKTScoreViewScrolling*>(doc->VKTNewScoreViewForDocTrackNs(2, tracks, true, false, true));
    ASSERT_NE(view, nullptr);
    VKTScoreView* page = doc->VKTNewScoreViewForDocTrackNs(2, tracks, true, false, false);
    ASSERT_NE(page, nullptr);
    // One bar is laid out by each idle call. Stopping after a few leaves work undone, so that the
    // false expected from the next idle call means that layout was held back, not that it was
    // complete.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Processing::VKTDoIdleProcessing());
    }
    Record* r = view->VKTGetpInfoOnTracksRequiringProcessing();
    const int bars = r->NBarsProcessed;
    ASSERT_LT(bars, 30);
    // An edit analyses the tracks afresh; the views hear of it only later.
    ASSERT_TRUE(doc->VKTProcessFileAgain());
    EXPECT_FALSE(view->VKTMarksAreCurrent());
    EXPECT_FALSE(Processing::VKTDoIdleProcessing());
    // QWidget::repaint paints at once, without going through the event loop, so the views are made
    // to paint while their marks are out of date.
    view->GetClientWidget()->repaint();
    page->GetClientWidget()->repaint();
    EXPECT_EQ(r->NBarsProcessed, bars) << "nothing laid out from freed marks";
    // The page view shows only "Applying changes" in its corner.
    const QImage shown =
        plat::WindowSurfaceImage(page->GetClientWidget()).convertToFormat(QImage::Format_RGB32);
    int inkOutside = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            // Counts dark pixels outside the corner 200 wide and 40 high that the message may use;
            // a score drawn from the old marks would show up here.
            inkOutside += (x > 200 || y > 40) && qGray(shown.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    EXPECT_EQ(inkOutside, 0);
    // Rebuilt from the new marks: laid out again from the start.
    doc->UpdateAllViews(nullptr, VKT_HINT_MarksRemade, nullptr);
    EXPECT_TRUE(view->VKTMarksAreCurrent());
    EXPECT_NE(view->VKTGetpInfoOnTracksRequiringProcessing(), r);
    EXPECT_TRUE(Processing::VKTDoIdleProcessing());
}

// The rows of ink in a picture: the first and the last row holding a dark pixel (-1 for none).
std::pair<int, int> InkRows(const QImage& image) {
    int first = -1, last = -1;
    // One dark pixel is enough for a row, so the scan leaves the row at the first. The first inked
    // row is kept, while last moves down with each further one.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

// The first row that is dark across most of the picture: the top line of the first staff.
int FirstStaffLine(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        int dark = 0;
        for (int x = 0; x < image.width(); ++x) {
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
        // In a picture 800 wide this needs more than 600 dark pixels, which keeps short strokes
        // such as bar numbers and note heads from being taken for a staff line.
        if (dark > image.width() * 3 / 4) {
            return y;
        }
    }
    return -1;
}

TEST_F(ScrollingScoreViewTest, TheBarNumbersStandWhollyInsideTheWindowAtEverySize) {
    struct Case {
        const char* name;
        int noteSize;
    };
    const Case cases[] = {{"the default size", 96}, {"a small size", 60}, {"a large size", 160}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the document is opened, so the view is laid out at this size from the
        // beginning instead of being zoomed to it.
        VKT_note_size = c.noteSize;
        VKT_make_scaled_music_screen_font();
        VKTVeltrinoDoc* doc = shell.Open(
            shell.Write(std::string("numbers") + std::to_string(c.noteSize) + ".mid", Piece({.bars = 30})));
        ASSERT_NE(doc, nullptr);
        const int tracks[2] = {1, 2};
        auto* view = dynamic_cast<VKTScoreViewScrolling*>(
            doc->VKTNewScoreViewForDocTrackNs(2, tracks, true, false, true));
        ASSERT_NE(view, nullptr);
        view->VKTSynchroniseScore = false;
        LayOutAll();
        // Bar 2 begins a little right of the window's left edge: its number is whole in the picture.
        view->VKTScrollTo(*view->VKTVArray_XAtRightOfThisBar.GetAt(1) - 40);
        const QImage picture = Picture(view);
        const auto [first, last] = InkRows(picture);
        const int staffLine = FirstStaffLine(picture);
        ASSERT_GT(staffLine, 0);
        EXPECT_GE(first, 2) << "the numbers' tops clear the window's top edge";
        // The bar numbers are the ink above the first staff's top line.
        EXPECT_LT(first, staffLine - 2);
        EXPECT_GT(last, staffLine);
        if (c.noteSize == 96) {
            picture.save(vkt_test::ScreenshotPath("scrolling-score-bar-numbers.png"));
        }
    }
    VKT_note_size = 96;
    VKT_make_scaled_music_screen_font();
}

TEST_F(ScrollingScoreViewTest, AZoomHereThenInAnotherDocumentsPageViewLeavesAHalfLaidOutViewAsAFreshOne) {
    // A view made as the command makes it, ten of its forty bars laid out in idle time.
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("forty.mid", Piece({.bars = 40})));
    ASSERT_NE(doc, nullptr);
    const int tracks[2] = {1, 2};
    auto* view =
        dynamic_cast<VKTScoreViewScrolling*>(doc->VKTNewScoreViewForDocTrackNs(2, tracks, true, false, true));
    ASSERT_NE(view, nullptr);
    view->VKTSynchroniseScore = false;
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(Processing::VKTDoIdleProcessing());
    }
    // The clef width at the default size. Seeing 33 further down then shows that the paint did lay
    // the line out at the bigger size.
    ASSERT_EQ(*view->VKTVArray_XAtRightOfThisBar.GetAt(0), 30);
    view->VKTScrollTo(*view->VKTVArray_XAtRightOfThisBar.GetAt(5) + 10);
    // Shift+Alt+B in this view: the next paint starts the layout again at the bigger size.
    view->OnMuchBigger();
    Record* first = view->VKTGetpInfoOnTracksRequiringProcessing();
    (void)Picture(view);
    EXPECT_EQ(*view->VKTVArray_XAtRightOfThisBar.GetAt(0), 33);
    EXPECT_NE(view->VKTGetpInfoOnTracksRequiringProcessing(), first);
    // The paint laid out just the bars that it needed. The second change of size has to meet a
    // view in this state, so the test stops if the layout is already complete.
    ASSERT_FALSE(view->VKTGetpInfoOnTracksRequiringProcessing()->Finished) << "still half laid out";
    const int bigger = VKT_note_size;
    // Alt+S in the page view of another document: the note size is every score's.
    VKTVeltrinoDoc* other = shell.Open(shell.Write("other.mid", Piece({.bars = 8})));
    ASSERT_NE(other, nullptr);
    shell.Command(ID_FULL_ALL);
    auto* pageFrame = dynamic_cast<VKTCFrameWndForScoreView*>(shell.main->MDIGetActive());
    ASSERT_NE(pageFrame, nullptr);
    // Checks that the keys will go to a page view, and the next line that it belongs to the other
    // document, so the view under test learns of the change only through the shared note size.
    ASSERT_EQ(dynamic_cast<VKTScoreViewScrolling*>(pageFrame->VKTGetpVKTScoreView()), nullptr);
    ASSERT_EQ(pageFrame->VKTGetpVKTScoreView()->VKTGetpVeltrinoDoc(), other);
    pageFrame->GetWidget()->show();
    QWidget* pageClient = pageFrame->VKTGetpVKTScoreView()->GetClientWidget();
    pageClient->setFocus();
    QTest::keyClick(pageClient, Qt::Key_S, Qt::AltModifier);
    plat::ProcessPostedMessages();
    ASSERT_EQ(VKT_note_size, bigger - 1) << "Alt+S reached the page view";
    // Each next paint, with idle calls between, equals a fresh view's at this size and bar.
    VKTScoreViewScrolling* fresh =
        dynamic_cast<VKTScoreViewScrolling*>(doc->VKTNewScoreViewForDocTrackNs(2, tracks, true, false, true));
    ASSERT_NE(fresh, nullptr);
    fresh->VKTSynchroniseScore = false;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // The picture comes before LayOutAll, so in the first round the view has to cope with the
        // changed size while half laid out. The fresh view, made at the final size, is then
        // completed and scrolled to the same place for comparison.
        const QImage shown = Picture(view);
        LayOutAll();
        fresh->VKTScrollTo(view->VKTGetScrollX());
        EXPECT_EQ(Picture(fresh), shown);
        EXPECT_EQ(view->VKTGetScrollX(), *view->VKTVArray_XAtRightOfThisBar.GetAt(5))
            << "bar 6 stays at the left edge";
        if (round == 0) {
            shown.save(vkt_test::ScreenshotPath("scrolling-score-after-zoom-elsewhere.png"));
        }
        Processing::VKTDoIdleProcessing();
    }
    VKT_note_size = 96;
    VKT_make_scaled_music_screen_font();
}

TEST_F(ScrollingScoreViewTest,
       ATrackMovedWhileHalfLaidOutLaysNothingOutAndTheReopenedPaneFollowsTheNewOrder) {
    // The shell's track list stays open through the edit, as the arrange view does.
    const infoviews::TrackNamesViewIsArrangeView arrangeKind;
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("three.mid", Piece({.bars = 60, .tracks = 3})));
    ASSERT_NE(doc, nullptr);
    const int tracks[3] = {1, 2, 3};
    auto* view =
        dynamic_cast<VKTScoreViewScrolling*>(doc->VKTNewScoreViewForDocTrackNs(3, tracks, true, false, true));
    ASSERT_NE(view, nullptr);
    auto* frame = dynamic_cast<VKTCFrameWndForScoreViewScrolling*>(view->GetParentFrame());
    ASSERT_NE(frame, nullptr);
    frame->GetWidget()->resize(1000, 500);
    frame->GetWidget()->show();
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Processing::VKTDoIdleProcessing());
    }
    Record* r = view->VKTGetpInfoOnTracksRequiringProcessing();
    ASSERT_EQ(r->NBarsProcessed, 4);
    // Counted before the move, to show afterwards that exactly one frame has gone.
    const std::size_t frames = shell.main->GetChildren().size();
    // Part 1 goes to the end: the document's tracks are the conductor's, Part 2, Part 3, Part 1.
    ASSERT_TRUE(doc->VKT_MoveTrack_FirstToLast(1, 3));
    // Before the close the edit posted: an idle call and a paint read nothing of the old marks.
    EXPECT_FALSE(Processing::VKTDoIdleProcessing());
    view->GetClientWidget()->repaint();
    (void)Picture(view);
    EXPECT_EQ(r->NBarsProcessed, 4) << "nothing laid out";
    // The edit only posts the close, so the old view was still there to be painted above. Once the
    // messages have run, the old view, frame and record are not used again.
    plat::ProcessPostedMessages();
    frametest::RunFor(30);
    EXPECT_EQ(shell.main->GetChildren().size(), frames - 1) << "the frame closed";
    // Opened again, the pane's rows follow the document's new order, one row a track.
    auto* again =
        dynamic_cast<VKTScoreViewScrolling*>(doc->VKTNewScoreViewForDocTrackNs(3, tracks, true, false, true));
    ASSERT_NE(again, nullptr);
    auto* againFrame = dynamic_cast<VKTCFrameWndForScoreViewScrolling*>(again->GetParentFrame());
    ASSERT_NE(againFrame, nullptr);
    VKTScorePlayControlsView* pane = againFrame->VKTGetpVKTScorePlayControlsView();
    ASSERT_NE(pane, nullptr);
    ASSERT_EQ(pane->VKTGetNScoreViewTracks(), 3);
    // The view is opened with the same numbers 1, 2 and 3 as before, but these now mean Part 2,
    // Part 3 and Part 1. Row i belongs to document track i + 1, and there is no row after the
    // last.
    const char* const names[] = {"Part 2", "Part 3", "Part 1"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(pane->VKTGetRow(i), nullptr);
        EXPECT_EQ(pane->VKTGetRow(i)->VKTGetTrackName(), names[i]) << i;
        EXPECT_EQ(pane->VKTGetRow(i)->VKTGetDocTrackN(), i + 1);
    }
    EXPECT_EQ(pane->VKTGetRow(3), nullptr);
    // Part 1's volume, now track 3's, reaches the last row only.
    doc->VKT_Broadcast(VKT_TRACKVOLUMECHANGED_DN, VKT_TrackVolumeSetting(3, 300), 0);
    plat::ProcessPostedMessages();
    // Rows whose track the message does not name keep their slider at 128. Only row 2, for
    // document track 3, may take the 300.
    EXPECT_EQ(pane->VKTGetRow(0)->VKTGetSlider()->GetPos(), 128);
    EXPECT_EQ(pane->VKTGetRow(1)->VKTGetSlider()->GetPos(), 128);
    EXPECT_EQ(pane->VKTGetRow(2)->VKTGetSlider()->GetPos(), 300);
    EXPECT_TRUE(Processing::VKTDoIdleProcessing()) << "the new view is laid out";
}

TEST_F(ScrollingScoreViewTest, AScrollingFrameShowsItsPlayControlsRowsBesideTheLine) {
    VKTScoreViewScrolling* view = OpenScrolling({.bars = 24, .tracks = 3});
    ASSERT_NE(view, nullptr);
    LayOutAll();
    auto* frame = dynamic_cast<VKTCFrameWndForScoreViewScrolling*>(view->GetParentFrame());
    ASSERT_NE(frame, nullptr);
    VKTScorePlayControlsView* pane = frame->VKTGetpVKTScorePlayControlsView();
    ASSERT_NE(pane, nullptr);
    ASSERT_EQ(pane->VKTGetNScoreViewTracks(), 3);
    // Track 2 emphasised, as the document tells its windows.
    view->VKTGetpVeltrinoDoc()->VKT_Broadcast(VKT_TRACKEMPHASISCHANGEDINFO_DN, 2, 1);
    view->VKTGetpVeltrinoDoc()->VKT_Broadcast(VKT_TRACKVOLUMECHANGED_DN, VKT_TrackVolumeSetting(2, 320), 0);
    plat::ProcessPostedMessages();
    view->ScrollBarAction(plat::SB_HORZ, plat::SB_THUMBTRACK, 300);
    frametest::RunFor(50);
    for (int i = 0; i < 3; ++i) {
        VKTScorePlayControl_ChildDialog* row = pane->VKTGetRow(i);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->GetWidget()->isVisible()) << i;
        // Rows are 75 pixels high and stacked without gaps, so they begin at 0, 75 and 150.
        EXPECT_EQ(row->GetWidget()->geometry().topLeft(), QPoint(0, 75 * i)) << i;
        EXPECT_EQ(row->VKTGetSlider()->GetPos(), i == 1 ? 320 : 128) << i;
        EXPECT_EQ((row->VKTGetPlayButton()->GetState() & plat::BST_PUSHED) != 0, i == 1) << i;
    }
    // The pane stands left of the line.
    const QPoint paneAt = pane->GetClientWidget()->mapTo(frame->GetWidget(), QPoint(0, 0));
    const QPoint lineAt = view->GetClientWidget()->mapTo(frame->GetWidget(), QPoint(0, 0));
    EXPECT_LT(paneAt.x(), lineAt.x());
    const QImage picture = frame->GetWidget()->grab().toImage();
    EXPECT_TRUE(picture.save(vkt_test::ScreenshotPath("scrolling-score-frame-with-play-controls.png")));
}

using ScrollingScoreViewDeathTest = ScrollingScoreViewTest;

TEST_F(ScrollingScoreViewDeathTest, ReplayFromAnUnwrittenOffsetIsAFault) {
    // A replay starting from an offset no bar has written is a fault of the program.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    VKTVeltrinoDoc* doc = shell.Open(shell.Write("ten.mid", Piece({.bars = 10})));
    ASSERT_NE(doc, nullptr);
    const int tracks[2] = {1, 2};
    auto* view =
        dynamic_cast<VKTScoreViewScrolling*>(doc->VKTNewScoreViewForDocTrackNs(2, tracks, true, false, true));
    ASSERT_NE(view, nullptr);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Processing::VKTDoIdleProcessing());
    }
    Record* r = view->VKTGetpInfoOnTracksRequiringProcessing();
    ASSERT_EQ(r->NBarsProcessed, 3);
    // Three bars give edges 0 to 3; the block adds edges 4 and 5 and raises the bar count to
    // match, so the line seems laid out far enough. Scrolled to x3 + 6, just past edge 4 at x3 +
    // 5, the replay has to begin with bar 5, whose offset was never written. The program must end
    // by abort instead of drawing from it.
    EXPECT_EXIT(
        {
            // Two bar ends appended without their offsets being written.
            const int x3 = *view->VKTVArray_XAtRightOfThisBar.GetAt(3);
            *view->VKTVArray_XAtRightOfThisBar.AppendNew() = x3 + 5;
            *view->VKTVArray_XAtRightOfThisBar.AppendNew() = 1 << 20;
            r->NBarsProcessed += 2;
            plat::MemoryDC dc;
            plat::Bitmap bitmap;
            bitmap.CreateCompatibleBitmap(100, 100);
            dc.SelectObject(&bitmap);
            VKTscorepntForScoreView painter;
            painter.VKTDrawScrollingScoreView(view, &dc, doc, r, view->VKTpStaffYs.get(), 2, 2,
                                              view->VKTGetpScoreViewTrackN2DocTrackNs(), true, false, false,
                                              false, x3 + 6, 100, nullptr, plat::Rect{0, 0, 100, 100});
        },
        testing::KilledBySignal(SIGABRT), "");
}

} // namespace
