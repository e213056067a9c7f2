// Pictures of the project's fixtures for a person to look at, written to screenshots/ beside the
// test program: strings in full and short score, key and time changes, every rest,
// two music sizes and the diagnostic displays. Each must hold ink and show every bar it was given.
#include "PainterTestSupport.h"

#include "platform/drawing/internal/GdiData.h"
#include "score/VKTMusicFont.h"
#include "support/Screenshots.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using painter_test::LoggingPainter;
using painter_test::MarkSpec;
using painter_test::PainterEnvironment;
using painter_test::PieceTrack;
using vkt_test::ScoreNote;
using vkt_test::TrackBuilder;

// Ticks to a crotchet, used as the division of the files below. It divides by 8, so a 3/32 bar is
// a whole number of ticks: 3 * 96 / 8 = 36.
constexpr int q = 96;

// Looks at every second pixel of every second row, a quarter of the image, and counts the
// near-black ones. Coloured or pale grey pixels do not count, so a total of 500 stands for roughly
// 2000 dark pixels.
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

// A failed write is reported without ending the test, so the remaining pictures are still drawn.
void Save(const QImage& image, const std::string& name) {
    EXPECT_TRUE(image.save(vkt_test::ScreenshotPath(QString::fromStdString(name))));
}

// Climbs a major scale one note a beat, without gaps, and starts again from the bottom after eight
// notes. Scale(67, 4) gives 16 notes, going twice from 67 to 79.
std::vector<ScoreNote> Scale(int from, int bars, int beatsPerBar = 4, int beat = q) {
    std::vector<ScoreNote> notes;
    const int steps[] = {0, 2, 4, 5, 7, 9, 11, 12};
    for (int i = 0; i < bars * beatsPerBar; ++i) {
        notes.push_back({from + steps[i % 8], i * beat, (i + 1) * beat});
    }
    return notes;
}

struct Picture {
    // Takes what nearly all pictures state; the other fields are set on the finished object, in
    // some cases through out.back() right after the push.
    Picture(std::string name_, TrackBuilder conductor_, std::vector<PieceTrack> tracks_, bool full_ = true,
            int width_ = 1400)
        : name(std::move(name_)), conductor(std::move(conductor_)), tracks(std::move(tracks_)), full(full_),
          width(width_) {}
    std::string name;
    TrackBuilder conductor;
    std::vector<PieceTrack> tracks;
    bool full = true;
    int width = 1400;
    int height = 900;
    int size = 96;
    bool showFont = false;
    bool showScaleAndGaps = false;
    // Left at 0, the check on bars is skipped and the picture must merely hold ink.
    int bars = 0; // bars that must be on the page
    // Entry t replaces the converted marks of document track t + 1, as track 0 is the conductor.
    // When empty, the marks come from the notes in the file.
    std::vector<std::vector<MarkSpec>> marks;
};

std::vector<Picture> Pictures() {
    std::vector<Picture> out;
    const std::vector<PieceTrack> strings = {{"Violin", Scale(67, 4)},
                                             {"Viola", Scale(55, 4)},
                                             {"Cello", Scale(43, 4)},
                                             {"Double bass", Scale(31, 4)}};
    out.push_back(
        {"score-strings-full.png", std::move(TrackBuilder().TimeSignature(0, 4, 2)), strings, true});
    out.back().bars = 4;
    out.push_back(
        {"score-strings-short.png", std::move(TrackBuilder().TimeSignature(0, 4, 2)), strings, false});
    out.back().bars = 4;
    {
        TrackBuilder keys;
        // Times are deltas, so the changes fall two bars apart, at bars 3 and 5. Flats are
        // negative: three flats, then none, then two sharps.
        keys.TimeSignature(0, 4, 2).KeySignature(0, -3, false).KeySignature(2 * 4 * q, 0, false);
        keys.KeySignature(2 * 4 * q, 2, false);
        out.push_back({"score-key-changes.png", std::move(keys), {{"Flute", Scale(63, 6)}}, true});
        out.back().bars = 6;
    }
    {
        // 4/4, 3/4, 6/8, 7/1 and 3/32, a bar each, then 4/4 again.
        TrackBuilder times;
        // Each delta is the length of the bar before it: 4q for 4/4, 3q for both 3/4 and 6/8, 28q
        // for 7/1 and 36 ticks for 3/32. The last argument is a power of two, so 0 means whole
        // notes and 5 means 32nds.
        times.TimeSignature(0, 4, 2).TimeSignature(4 * q, 3, 2).TimeSignature(3 * q, 6, 3);
        times.TimeSignature(3 * q, 7, 0).TimeSignature(7 * 4 * q, 3, 5).TimeSignature(3 * q / 8, 4, 2);
        std::vector<ScoreNote> notes;
        int t = 0;
        // These lengths must agree with the deltas above, so that each note fills its bar exactly
        // and no ties or rests appear.
        for (const int length : {4 * q, 3 * q, 3 * q, 28 * q, 3 * q / 8, 4 * q}) {
            notes.push_back({72, t, t + length});
            t += length;
        }
        out.push_back({"score-time-changes.png", std::move(times), {{"Flute", notes}}, true, 1800});
        out.back().bars = 6;
    }
    {
        // Every rest from the whole to the 128th, one a bar.
        std::vector<MarkSpec> rests;
        int bar = 1;
        for (const int d : {1, 2, 4, 8, 16, 32, 64, 128}) {
            // Pitch -1 makes the mark a rest. It stands on beat 1 of its bar with length 1/d, and
            // the remainder of the bar is left empty.
            rests.push_back({-1, bar, 1, 0, 1, 1, d});
            ++bar;
        }
        Picture p{
            "score-rests.png", std::move(TrackBuilder().TimeSignature(0, 4, 2)), {{"Flute", {{60, 0, q}}}}};
        // The crotchet in the file is there to give the document a track; its marks are replaced
        // by these before painting.
        p.marks = {rests};
        p.width = 1800;
        p.bars = 8;
        out.push_back(std::move(p));
    }
    for (const int size : {48, 200}) {
        Picture p{std::string("score-size-") + std::to_string(size) + ".png",
                  std::move(TrackBuilder().TimeSignature(0, 4, 2)),
                  {{"Violin", Scale(67, 4)}, {"Cello", Scale(43, 4)}}};
        p.size = size;
        p.width = size == 200 ? 2400 : 1000;
        p.height = size == 200 ? 1600 : 600;
        // A lower bound on what must fit: at size 200 one of the four bars is enough.
        p.bars = size == 200 ? 1 : 4;
        out.push_back(std::move(p));
    }
    {
        Picture p{"score-show-font.png",
                  std::move(TrackBuilder().TimeSignature(0, 4, 2)),
                  {{"Violin", Scale(67, 2)}}};
        p.showFont = true;
        p.width = 1600;
        p.height = 1200;
        out.push_back(std::move(p));
    }
    {
        Picture p{"score-show-scale-and-gaps.png",
                  std::move(TrackBuilder().TimeSignature(0, 4, 2)),
                  {{"Violin", Scale(67, 4)}}};
        p.showScaleAndGaps = true;
        p.bars = 4;
        out.push_back(std::move(p));
    }
    return out;
}

TEST(ScorePictures, TheFixturesDrawnForALook) {
    for (Picture& pic : Pictures()) {
        SCOPED_TRACE(pic.name);
        PainterEnvironment env;
        // The note size is a global, and the music font has to be made again after it changes,
        // before anything is painted.
        VKT_note_size = pic.size;
        VKT_make_scaled_music_screen_font();
        env.Open(painter_test::PieceFile(q, pic.conductor, pic.tracks));
        for (std::size_t t = 0; t < pic.marks.size(); ++t) {
            // Done after Open, which loads the document whose marks are replaced.
            env.SetMarks(static_cast<int>(t) + 1, pic.marks[t]);
        }
        std::vector<int> docTracks;
        for (std::size_t t = 0; t < pic.tracks.size(); ++t) {
            docTracks.push_back(static_cast<int>(t) + 1);
        }
        VKTScoreViewPaintInfo view;
        env.MakeView(&view, docTracks);
        plat::Bitmap bitmap;
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(pic.width, pic.height));
        env.dc.SelectObject(&bitmap);
        // The ground must be white before painting, as Ink would count a dark one as drawing.
        env.dc.FillSolidRect(plat::Rect{0, 0, pic.width, pic.height}, plat::RGB(255, 255, 255));
        const int NDocTracks = env.Doc()->VKTGetNDocTracks__int16();
        // The inverse of docTracks: the row for each document track, or -1 for one not in view.
        // Four string tracks give -1, 0, 1, 2, 3, the first being the conductor.
        std::vector<int> doc2view(static_cast<std::size_t>(NDocTracks), -1);
        for (std::size_t i = 0; i < docTracks.size(); ++i) {
            doc2view[static_cast<std::size_t>(docTracks[i])] = static_cast<int>(i);
        }
        const int n = static_cast<int>(docTracks.size());
        LoggingPainter painter;
        // Short score passes 1 where full score passes the number of tracks, while the list of
        // document tracks stays complete in both.
        painter.VKTDoIt(&view, &env.dc, 1, env.Doc(), pic.height, pic.width, NDocTracks, doc2view.data(),
                        pic.full ? n : 1, n, docTracks.data(), pic.full, false, false, pic.showFont,
                        pic.showScaleAndGaps, false, pic.showScaleAndGaps, false);
        const QImage image = bitmap.Data()->image;
        EXPECT_GT(Ink(image), 500);
        if (pic.bars > 0) {
            // Bars count from 1, so showing four bars means that the first one not shown is at
            // least 5.
            EXPECT_GT(view.VKTFirstBarNNotShown, pic.bars);
        }
        Save(image, pic.name);
    }
    // Size and font outlive this test, so both go back to 96, the default in Picture, for tests
    // that run later in the same program.
    VKT_note_size = 96;
    VKT_make_scaled_music_screen_font();
}

} // namespace
