// The scrolling view's recording painter and its display list: the words each drawing call is
// kept as, the reader's stops, one-bar layout, and a recording read back as the calls that made it.
#include "PainterTestSupport.h"

#include "document/VKTStaffType.h"
#include "document/VKTVeltrinoDoc.h"
#include "platform/core/String.h"
#include "score/VKTInfoOnTracksRequiringProcessingForScrollingScoreView.h"
#include "score/VKTScoreMetrics.h"
#include "score/VKTscorepntForTrackProcessingForScrollingScoreView.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using painter_test::MarkSpec;
using painter_test::PainterEnvironment;
using painter_test::PieceTrack;
using vkt_test::TrackBuilder;
using Record = VKTInfoOnTracksRequiringProcessingForScrollingScoreView;

// Checks a display list that keeps drawing calls as 32-bit words: how a call is written, how a
// cursor reads it back and where the reading stops. The later tests lay out a piece bar by bar
// into one shared Record. LoggingRecorder turns its calls into strings while its base class
// records them, and Describe turns the objects read back into strings of the same form, so a bar
// can be compared as two lists. The bars must be laid out in order, because the record's size and
// width after one bar mark where the next begins.
constexpr std::int32_t M = SAFE_MARKER;

std::vector<std::int32_t> Words(const Record& r) {
    std::vector<std::int32_t> out;
    for (int i = 0; i < r.VKTVArray_ProcessedInfo.GetNUsed(); ++i) {
        out.push_back(*r.VKTVArray_ProcessedInfo.GetAt(i));
    }
    return out;
}

// Copies the bytes as they lie in memory, so the expected word follows the machine's own byte
// order. The argument must have four readable bytes, which is why shorter texts are padded with \0
// by hand.
std::int32_t Pack(const char* four) {
    std::int32_t w = 0;
    std::memcpy(&w, four, 4);
    return w;
}

TEST(DisplayList, WritesEachCallAsItsWords) {
    struct Case {
        const char* name;
        void (*write)(Record&);
        std::vector<std::int32_t> words;
    };
    // A text is its code, alignment, x, y and length, a marker, the characters four to a word, and
    // a second marker. Five characters take two words, the second being "e" and three zero bytes,
    // while "xy" fits in one. The last case expects no words: text in a rectangle leaves the list
    // empty.
    const Case cases[] = {
        {"text of five",
         [](Record& r) { r.AddProcessedInfo_VKTTextOut(24, 10, 20, "abcde", 5); },
         {9, 24, 10, 20, 5, M, Pack("abcd"), Pack("e\0\0\0"), M}},
        {"text as a string",
         [](Record& r) { r.AddProcessedInfo_VKTTextOut(6, 1, 2, plat::String("xy")); },
         {9, 6, 1, 2, 2, M, Pack("xy\0\0"), M}},
        {"rectangle", [](Record& r) { r.AddProcessedInfo_VKTRectangle(1, 2, 3, 4); }, {7, 1, 2, 3, 4, M}},
        {"end of the piece", [](Record& r) { r.EndOfPiece(); }, {13, M}},
        {"glyph", [](Record& r) { r.AddProcessedInfo_draw_mark_at_xy(5, 6, 1, 207); }, {11, 5, 6, 1, 207, M}},
        {"bar number", [](Record& r) { r.AddProcessedInfo_show_barN(12); }, {12, 12, M}},
        {"tie",
         [](Record& r) { r.AddProcessedInfo_VKTDrawTie(1, 2, 3, 4, 5, 6, 7, true); },
         {4, 1, 2, 3, 4, 5, 6, 7, 1, M}},
        {"text in a rectangle", [](Record& r) { r.AddProcessedInfo_VKTDrawText(); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record for each case, so the expected words start at index 0.
        Record r;
        c.write(r);
        EXPECT_EQ(Words(r), c.words);
    }
}

TEST(DisplayList, BezierOfSevenPointsIsItsCountPointsAndTypes) {
    Record r;
    plat::Point points[7];
    plat::BYTE types[7];
    // The coordinates and types differ from point to point, so a swapped or skipped one shows.
    // Types start at 1 to stand apart from the zero that pads the last word.
    for (int i = 0; i < 7; ++i) {
        points[i] = {i, 100 + i};
        types[i] = static_cast<plat::BYTE>(i + 1);
    }
    r.AddProcessedInfo_VKTFillBezierCurve(points, types, 7);
    // The whole object is 21 words: code, count and marker, 14 coordinates and a marker, then
    // seven types packed into two words and a marker.
    std::vector<std::int32_t> expected = {6, 7, M};
    for (int i = 0; i < 7; ++i) {
        expected.push_back(i);
        expected.push_back(100 + i);
    }
    expected.push_back(M);
    const char t1[4] = {1, 2, 3, 4}, t2[4] = {5, 6, 7, 0};
    expected.push_back(Pack(t1));
    expected.push_back(Pack(t2));
    expected.push_back(M);
    EXPECT_EQ(Words(r), expected);
}

TEST(DisplayList, ReadsBackEveryObjectAndStopsAtTheEndAndAtTheEndObject) {
    Record r;
    plat::Point quad[4] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    r.AddProcessedInfo_VKTBlackFillRgn(10, 20, quad);
    r.AddProcessedInfo_VKTDrawMultipletDigitsAndLines(1, 2, 3, 4, 5, true, 3);
    r.AddProcessedInfo_VKTDrawVLineAcrossMultipleStavesForFullScore(1, 5, 0, 2);
    const plat::Point curve[2] = {{9, 8}, {7, 6}};
    const plat::BYTE types[2] = {6, 5};
    r.AddProcessedInfo_VKTFillBezierCurve(curve, types, 2);
    r.AddProcessedInfo_VKTRectangle(1, 2, 3, 4);
    r.AddProcessedInfo_VKTRectangleForScoreViewTrack(2, 1, 2, 3, 4);
    r.AddProcessedInfo_VKTTextOut(24, 5, 6, "Piano", 5);
    VKTProcessedInfoObject o;
    r.InitGetNextObjectForScrollingScoreView(&o, 0);
    std::vector<std::string> seen;
    while (r.GetNextObjectForScrollingScoreView(&o)) {
        // Each piece is appended on its own: GCC 12 at -O3 sees a false overlap in
        // "literal" + std::string (its -Wrestrict bug 105329).
        std::string s = std::to_string(o.Code);
        s += ':';
        for (const std::int32_t a : o.Args) {
            s += ' ';
            s += std::to_string(a);
        }
        for (const plat::Point& p : o.Points) {
            s += plat::StringPrintf(" (%d,%d)", static_cast<int>(p.x), static_cast<int>(p.y));
        }
        for (const plat::BYTE t : o.Types) {
            s += plat::StringPrintf(" t%u", static_cast<unsigned>(t));
        }
        if (!o.Text.empty()) {
            s += ' ';
            s += o.Text;
        }
        seen.push_back(s);
        // Finishing empties the points, types and text, but Code and Args are left to the caller.
        // Without the reset below, the second object would end in 6 7 8, left over from the first,
        // where 0 0 0 is expected.
        r.FinishedWithObjectForScrollingScoreView(&o);
        EXPECT_TRUE(o.Points.empty() && o.Types.empty() && o.Text.empty());
        o.Code = 0;
        std::memset(o.Args, 0, sizeof o.Args);
    }
    // The places in Args are not always the order of the words in the list. A rectangle's corners
    // start at the second place, as they do for a track rectangle, whose first place holds the
    // track number. A curve's count sits in the third place, although it directly follows the code
    // in the list.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "1: 10 20 1 2 3 4 5 6 7 8",
                        "2: 1 2 3 4 5 1 3 0 0 0",
                        "5: 1 5 0 2 0 0 0 0 0 0",
                        "6: 0 0 2 0 0 0 0 0 0 0 (9,8) (7,6) t6 t5",
                        "7: 0 1 2 3 4 0 0 0 0 0",
                        "8: 2 1 2 3 4 0 0 0 0 0",
                        "9: 24 5 6 5 0 0 0 0 0 0 Piano",
                    }));

    // The end object stops the reader too, before what follows it.
    r.NBarsinDoc = 0;
    r.EndOfPiece();
    r.AddProcessedInfo_VKTRectangle(1, 1, 1, 1);
    // Puts the cursor back to the first word. The seven objects from before are still in the list,
    // followed by the end object and one more rectangle, so a reader that ran past the end object
    // would count more than seven.
    r.InitGetNextObjectForScrollingScoreView(&o, 0);
    int n = 0;
    while (r.GetNextObjectForScrollingScoreView(&o)) {
        r.FinishedWithObjectForScrollingScoreView(&o);
        ++n;
    }
    EXPECT_EQ(n, 7);
}

TEST(DisplayListDeathTest, CodeZeroAndAMissingMarkerAreFaults) {
    // In this style the child process runs the test again from its start instead of going on from
    // a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Record r;
            *r.VKTVArray_ProcessedInfo.AppendNew() = 0;
            VKTProcessedInfoObject o;
            r.GetNextObjectForScrollingScoreView(&o);
        },
        "vktcheck");
    EXPECT_DEATH(
        {
            Record r;
            r.AddProcessedInfo_VKTRectangle(1, 2, 3, 4);
            r.VKTVArray_ProcessedInfo.RemoveRange(5, 5); // the marker goes
            *r.VKTVArray_ProcessedInfo.AppendNew() = 0;
            VKTProcessedInfoObject o;
            r.GetNextObjectForScrollingScoreView(&o);
        },
        "CheckInt == SAFE_MARKER");
}

// A recording painter that also logs each call it records, as the reader gives them back.
class LoggingRecorder : public VKTscorepntForTrackProcessingForScrollingScoreView {
public:
    std::vector<std::string> log;

protected:
    void Derived_VKTBlackFillRgn(int llx, int rrx, plat::Point points[4]) override {
        // The first number is the code under which the base class records the call. It has to
        // agree with the code the reader gives back, or the comparison by bar fails.
        Add(1, {llx, rrx, points[0].x, points[0].y, points[1].x, points[1].y, points[2].x, points[2].y,
                points[3].x, points[3].y});
        VKTscorepntForTrackProcessingForScrollingScoreView::Derived_VKTBlackFillRgn(llx, rrx, points);
    }
    void Derived_VKTDrawVLineAcrossMultipleStavesForFullScore(int x1, int x2, int t, int b) override {
        Add(5, {x1, x2, t, b});
        VKTscorepntForTrackProcessingForScrollingScoreView::
            Derived_VKTDrawVLineAcrossMultipleStavesForFullScore(x1, x2, t, b);
    }
    void Derived_VKTFillBezierCurve(const plat::Point* Points, const plat::BYTE* Types, int Count) override {
        // Two zeros come first because the reader gives a curve's count in the third place of
        // Args. The points go into the text in the form Describe writes them.
        std::vector<int> a = {0, 0, Count};
        std::string s;
        for (int i = 0; i < Count; ++i) {
            s += " (" + std::to_string(Points[i].x) + "," + std::to_string(Points[i].y) + ")t" +
                 std::to_string(Types[i]);
        }
        Add(6, a, s);
        VKTscorepntForTrackProcessingForScrollingScoreView::Derived_VKTFillBezierCurve(Points, Types, Count);
    }
    void Derived_VKTRectangle(int x1, int y1, int x2, int y2) override {
        // The leading zero stands where a track rectangle has its track number, as in the object
        // read back.
        Add(7, {0, x1, y1, x2, y2});
        VKTscorepntForTrackProcessingForScrollingScoreView::Derived_VKTRectangle(x1, y1, x2, y2);
    }
    void Derived_VKTRectangleForScoreViewTrack(int t, int x1, int y1, int x2, int y2) override {
        Add(8, {t, x1, y1, x2, y2});
        VKTscorepntForTrackProcessingForScrollingScoreView::Derived_VKTRectangleForScoreViewTrack(t, x1, y1,
                                                                                                  x2, y2);
    }
    void Derived_VKTTextOut(plat::UINT a, int x, int y, const char* s, int n) override {
        Add(9, {static_cast<int>(a), x, y, n}, " " + std::string(s, static_cast<std::size_t>(n)));
        VKTscorepntForTrackProcessingForScrollingScoreView::Derived_VKTTextOut(a, x, y, s, n);
    }
    void Derived_VKTTextOut(plat::UINT a, int x, int y, const plat::String& s) override {
        // Both text overloads log code 9 with the length as fourth number, because the list keeps
        // them in the same form.
        Add(9, {static_cast<int>(a), x, y, static_cast<int>(s.size())}, " " + s);
        VKTscorepntForTrackProcessingForScrollingScoreView::Derived_VKTTextOut(a, x, y, s);
    }
    void Derived_draw_mark_at_xy(int x, int y, int t, int c) override {
        Add(11, {x, y, t, c});
        VKTscorepntForTrackProcessingForScrollingScoreView::Derived_draw_mark_at_xy(x, y, t, c);
    }
    void Derived_show_barN(int barN) override {
        Add(12, {barN});
        VKTscorepntForTrackProcessingForScrollingScoreView::Derived_show_barN(barN);
    }

private:
    void Add(int code, std::vector<int> a, const std::string& extra = std::string()) {
        // Pads to ten numbers, the size of Args, so that a call with few arguments matches its
        // object: bar number 3 becomes "12: 3 0 0 0 0 0 0 0 0 0".
        a.resize(10, 0);
        std::string s = std::to_string(code) + ":";
        for (const int v : a) {
            s += " " + std::to_string(v);
        }
        log.push_back(s + extra);
    }
};

std::string Describe(const VKTProcessedInfoObject& o) {
    std::string s = std::to_string(o.Code) + ":";
    for (const std::int32_t a : o.Args) {
        s += " " + std::to_string(a);
    }
    for (std::size_t i = 0; i < o.Points.size(); ++i) {
        s += " (" + std::to_string(o.Points[i].x) + "," + std::to_string(o.Points[i].y) + ")t" +
             std::to_string(o.Types[i]);
    }
    // Goes by the code and not by whether the text is empty, since the recorder adds the space for
    // an empty text too.
    if (o.Code == ProcessedInfoType_VKTTextOut) {
        s += " " + o.Text;
    }
    return s;
}

// A scrolling view's bars laid out one at a time: a piano (grand staff) and a flute, 4/4 then 3/4
// from bar 3, two sharps.
struct OneBarRun {
    PainterEnvironment env;
    VKTScoreViewPaintInfo view;
    VKTNotePositionsForLine line;
    Record record;
    // Starts with 0 for the list before bar 1, so bar n's words run from entry n - 1 up to entry
    // n. The widths and logs have no such first entry, and bar n is at n - 1 there.
    std::vector<int> listSizeAfterBar = {0};
    std::vector<int> widthAfterBar;
    std::vector<std::vector<std::string>> logs;

    explicit OneBarRun(int NBars) {
        std::vector<MarkSpec> piano, flute;
        for (int bar = 1; bar <= NBars; ++bar) {
            const int beats = bar <= 2 ? 4 : 3;
            for (int beat = 1; beat <= beats; ++beat) {
                piano.push_back({48, bar, beat, 0, 1, 1, 4});
                piano.push_back({64, bar, beat, 0, 1, 1, 4});
                flute.push_back(beat == 1 ? MarkSpec{-1, bar, beat, 0, 1, 1, 4}
                                          : MarkSpec{74, bar, beat, 0, 1, 1, 8});
                flute.push_back({76, bar, beat, 1, 2, 1, 8});
            }
        }
        TrackBuilder conductor;
        // Two bars of four crotchets at 96 ticks make 768 ticks, so 3/4 begins with bar 3. The
        // last argument is a power of two: 2 means crotchets.
        conductor.TimeSignature(0, 4, 2).KeySignature(0, 2, false).TimeSignature(768, 3, 2);
        // The single note in each track is only there to give the piece its two tracks. SetMarks
        // replaces the marks made from it, so it has to come after Open.
        env.Open(
            painter_test::PieceFile(96, conductor, {{"Piano", {{60, 0, 96}}}, {"Flute", {{60, 0, 96}}}}));
        env.SetMarks(1, piano);
        env.SetMarks(2, flute);
        env.SetStaffType(1, VKTStaffType_GrandStaff);
        env.SetStaffType(2, VKTStaffType_Treble);
        const std::vector<int> tracks = {1, 2};
        env.MakeView(&view, tracks);
        // One y for each of the two view tracks. They are set by hand because MakeView builds only
        // the sorted mark and key signature lists.
        view.VKTpStaffYs = std::make_unique<int[]>(2);
        view.VKTpStaffYs[0] = 0;
        view.VKTpStaffYs[1] = 400;
        record.NBarsinDoc = NBars;
        record.TotalWidthSoFar = 30;
        // Document track 0 is the conductor and is not shown. Tracks 1 and 2 become view tracks 0
        // and 1.
        const int doc2view[3] = {-1, 0, 1};
        for (int bar = 1; bar <= NBars; ++bar) {
            // A new painter for each bar keeps its log to that bar, while the view, the line and
            // the record carry over from bar to bar.
            LoggingRecorder painter;
            painter.VKTDoIt(&view, &env.dc, bar, env.Doc(), 0, 0, 3, doc2view, 2, 2, tracks.data(), true,
                            false, true, false, false, false, false, false, &line, &record);
            listSizeAfterBar.push_back(record.VKTVArray_ProcessedInfo.GetNUsed());
            widthAfterBar.push_back(record.TotalWidthSoFar);
            logs.push_back(painter.log);
        }
    }

    // The objects of one bar, read back.
    std::vector<std::string> Bar(int bar) const {
        std::vector<std::string> out;
        VKTProcessedInfoObject o;
        record.InitGetNextObjectForScrollingScoreView(&o,
                                                      listSizeAfterBar[static_cast<std::size_t>(bar - 1)]);
        // The reader leaves the words an object does not use as the last object left them.
        for (;;) {
            std::memset(o.Args, 0, sizeof o.Args);
            // The reader would run straight on into the next bar, so the index is compared with
            // the bar's end before another object is read. After the last bar's drawing objects,
            // the end object makes the reader return false.
            if (o.Index >= listSizeAfterBar[static_cast<std::size_t>(bar)] ||
                !record.GetNextObjectForScrollingScoreView(&o)) {
                break;
            }
            out.push_back(Describe(o));
            record.FinishedWithObjectForScrollingScoreView(&o);
        }
        return out;
    }
};

int CountCode(const std::vector<std::string>& objects, const std::string& prefix) {
    int n = 0;
    for (const std::string& s : objects) {
        // Searching backwards from position 0 can match only at the start of the string. The colon
        // in the prefix matters: "1:" does not count code 11 or 12.
        n += s.rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return n;
}

TEST(OneBarMode, LineFurnitureInBarOneTimeSignatureWhereOneBeginsStavesPerBar) {
    OneBarRun run(4);
    EXPECT_TRUE(run.record.Finished);
    EXPECT_EQ(run.record.NBarsProcessed, 4);
    for (int bar = 1; bar <= 4; ++bar) {
        SCOPED_TRACE(bar);
        const std::vector<std::string> objects = run.Bar(bar);
        const bool first = bar == 1;
        EXPECT_EQ(CountCode(objects, "6:") > 0, first); // braces
        EXPECT_EQ(CountCode(objects, "5:") > 0, first); // the line-start stroke
        EXPECT_EQ(CountCode(objects, "9:") > 0, first); // the names
        EXPECT_EQ(CountCode(objects, "12:"), 1);        // the bar number
        int clefs = 0, sharps = 0, digits = 0;
        int staffLines = 0;
        for (const std::string& s : objects) {
            int a[10] = {};
            int code = 0;
            // The first five arguments are enough here, as a glyph has four and a track rectangle
            // five: track, x1, y1, x2, y2.
            std::sscanf(s.c_str(), "%d: %d %d %d %d %d", &code, &a[0], &a[1], &a[2], &a[3], &a[4]);
            if (code == 11) {
                clefs += a[3] == 154 || a[3] == 155 ? 1 : 0;
                sharps += a[3] == 35 ? 1 : 0;
                digits += a[3] >= 48 && a[3] <= 57 ? 1 : 0;
            }
            // A staff line is recognised as a track rectangle exactly one line thick and more than
            // 40 long, which leaves out shorter strokes of the same thickness.
            if (code == 8 && a[4] - a[2] == SCOREMETRICS_LT && a[3] - a[1] > 40) {
                ++staffLines;
                // From the bar's start to its end.
                if (!first) {
                    // The previous bar's end is at bar - 2, so bar 2 must start at entry 0. Bar 1
                    // has no earlier entry to compare with, and its start is not checked.
                    EXPECT_EQ(a[1], run.widthAfterBar[static_cast<std::size_t>(bar - 2)]);
                }
                EXPECT_EQ(a[3], run.widthAfterBar[static_cast<std::size_t>(bar - 1)]);
            }
        }
        // One clef for each staff: two in the grand staff and one for the flute.
        EXPECT_EQ(clefs, first ? 3 : 0);
        EXPECT_EQ(sharps, first ? 6 : 0); // two on each of three staves
        // Two digits on each of three staves, in bar 1 for 4/4 and in bar 3, where 3/4 begins.
        EXPECT_EQ(digits, (bar == 1 || bar == 3) ? 6 : 0);
        EXPECT_EQ(staffLines, 15); // ten of the grand staff and five of the treble
    }
}

TEST(OneBarMode, TwentyBarsReadBackAsTheCallsThatMadeThem) {
    OneBarRun run(20);
    for (int bar = 1; bar <= 20; ++bar) {
        SCOPED_TRACE(bar);
        // The end object is on neither side: the recorder does not log it, and the reader stops at
        // it.
        EXPECT_EQ(run.Bar(bar), run.logs[static_cast<std::size_t>(bar - 1)]);
    }
    VKTProcessedInfoObject o;
    // The end object is two words, its code and a marker, so going back two from the final size
    // puts the cursor right on it. This also shows that nothing was recorded after it.
    run.record.InitGetNextObjectForScrollingScoreView(&o, run.listSizeAfterBar.back() - 2);
    EXPECT_FALSE(run.record.GetNextObjectForScrollingScoreView(&o)); // the end object
    // The line record holds the bars' notes, rests and bar lines in the order they were laid out.
    EXPECT_GT(run.line.VKTVArray_NoteInfos.GetNUsed(), 20 * 3);
}

} // namespace
