// Pages of spelt, beamed, tied and bracketed music for a person to look at, written to
// screenshots/notation-*.png under the test's working directory (the build tree), each checked for
// the marks it is there to show.
#include "NotationTestSupport.h"

#include "app/VKTVeltrinoApp.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using notation_test::Painted;
using notation_test::Piece;
using painter_test::MarkSpec;

void Save(Painted& s, const std::string& name) {
    ASSERT_TRUE(QDir().mkpath("screenshots"));
    EXPECT_TRUE(s.Env().Image().save(QDir("screenshots").absoluteFilePath(QString::fromStdString(name))));
}

// Notes of equal length (a fraction 1/ld of a whole note) one after another from bar 1, in a bar of
// `beats` beats of 1/beatLd each; -1 a rest.
std::vector<MarkSpec> Line(const std::vector<int>& pitches, int ld, int beats, int beatLd) {
    std::vector<MarkSpec> out;
    const int perBeat = ld / beatLd > 0 ? ld / beatLd : 1;
    for (std::size_t i = 0; i < pitches.size(); ++i) {
        const int k = static_cast<int>(i);
        const int bar = k / (perBeat * beats) + 1;
        const int beat = k / perBeat % beats + 1;
        out.push_back({pitches[i], bar, beat, k % perBeat, perBeat, 1, ld});
    }
    return out;
}

std::vector<int> ChromaticUpAndDown(int from) {
    std::vector<int> p;
    for (int i = 0; i <= 12; ++i) {
        p.push_back(from + i);
    }
    for (int i = 11; i >= 0; --i) {
        p.push_back(from + i);
    }
    return p;
}

TEST(NotationPictures, ChromaticScalesInFiveKeys) {
    struct Key {
        const char* name;
        int sharps;
        bool minor;
        int tonic;
    };
    for (const Key& k :
         {Key{"c-major", 0, false, 60}, Key{"g-major", 1, false, 67}, Key{"f-major", -1, false, 65},
          Key{"d-flat-major", -5, false, 61}, Key{"a-minor", 0, true, 69}}) {
        SCOPED_TRACE(k.name);
        Painted s(Piece(4, 2, k.sharps, k.minor, {Line(ChromaticUpAndDown(k.tonic), 8, 4, 4)}));
        int signs = 0;
        for (const int code : {98, 110, 35}) {
            signs += static_cast<int>(s.Glyphs(code).size());
        }
        EXPECT_GE(signs, 10); // the notes outside the key, with the naturals after them
        EXPECT_FALSE(s.Fills().empty());
        Save(s, std::string("notation-chromatic-") + k.name + ".png");
    }
}

TEST(NotationPictures, BarAndCourtesySignsAndClusters) {
    std::vector<MarkSpec> marks =
        Line({67, 66, 67, 65, 66, 67, 79, 77, 67, 66, 67, 79, 65, 64, 62, 60}, 4, 4, 4);
    // Bar 5: clusters that stack their signs in columns.
    int beat = 1;
    for (const std::vector<int>& chord : {std::vector<int>{61, 63, 66}, {61, 62, 63, 64}, {66, 68, 70, 73}}) {
        for (const int p : chord) {
            marks.push_back({p, 5, beat, 0, 1, 1, 4});
        }
        ++beat;
    }
    Painted s(Piece(4, 2, 0, false, {marks}));
    EXPECT_FALSE(s.Glyphs(20).empty()); // a courtesy natural
    Save(s, "notation-accidentals.png");
}

TEST(NotationPictures, BeamsInEveryMeter) {
    struct Meter {
        const char* name;
        int n, power, beatLd;
    };
    const std::vector<int> tune = {60, 62, 64, 65, 67, 69, 71, 72, 74, 72, 71, 69, 67, 65, 64, 62,
                                   60, 64, 67, 72, 76, 72, 67, 64, 60, 60, 61, 61, 60, 60, 59, 59};
    for (const Meter& m :
         {Meter{"2-4", 2, 2, 4}, Meter{"3-4", 3, 2, 4}, Meter{"4-4", 4, 2, 4}, Meter{"2-2", 2, 1, 2},
          Meter{"6-8", 6, 3, 8}, Meter{"9-8", 9, 3, 8}, Meter{"12-8", 12, 3, 8}, Meter{"3-32", 3, 5, 32}}) {
        SCOPED_TRACE(m.name);
        const int ld = m.beatLd >= 8 ? m.beatLd * 2 : 8;
        std::vector<MarkSpec> marks = Line(tune, ld, m.n, m.beatLd);
        Painted s(Piece(m.n, m.power, 0, false, {marks}));
        EXPECT_FALSE(s.Fills().empty());
        Save(s, std::string("notation-beams-") + m.name + ".png");
    }
}

TEST(NotationPictures, PartialBeamsSteepAndFlatRunsAndGrandStaffChords) {
    std::vector<MarkSpec> marks = {
        // dotted quaver and semiquaver, semiquaver and dotted quaver, quaver and two semiquavers
        {67, 1, 1, 0, 1, 3, 16},
        {69, 1, 1, 3, 4, 1, 16},
        {67, 1, 2, 0, 1, 1, 16},
        {69, 1, 2, 1, 4, 3, 16},
        {67, 1, 3, 0, 1, 1, 8},
        {69, 1, 3, 1, 2, 1, 16},
        {71, 1, 3, 3, 4, 1, 16},
        {72, 1, 4, 0, 1, 1, 16},
        {71, 1, 4, 1, 4, 1, 8},
        {69, 1, 4, 3, 4, 1, 16},
        // steep runs both ways, a flat one
        {60, 2, 1, 0, 1, 1, 8},
        {76, 2, 1, 1, 2, 1, 8},
        {79, 2, 2, 0, 1, 1, 8},
        {62, 2, 2, 1, 2, 1, 8},
        {64, 2, 3, 0, 1, 1, 16},
        {64, 2, 3, 1, 4, 1, 16},
        {64, 2, 3, 2, 4, 1, 16},
        {65, 2, 3, 3, 4, 1, 16},
        {72, 2, 4, 0, 1, 1, 32},
        {74, 2, 4, 1, 8, 1, 32},
        {72, 2, 4, 2, 8, 1, 16},
        {71, 2, 4, 1, 2, 1, 8}};
    // Grand-staff chords in quavers, bar 3.
    std::vector<MarkSpec> piano;
    const std::vector<std::vector<int>> chords = {{48, 55, 64}, {50, 57, 65}, {43, 59, 67}, {36, 72, 76},
                                                  {60, 64, 67}, {57, 60, 65}, {55, 59, 62}, {48, 52, 55}};
    for (std::size_t i = 0; i < chords.size(); ++i) {
        for (const int p : chords[i]) {
            piano.push_back({p, 1, static_cast<int>(i / 2) + 1, static_cast<int>(i % 2), 2, 1, 8});
        }
    }
    Painted s(Piece(4, 2, 0, false, {marks, piano}, {1, 0}));
    EXPECT_GE(s.Fills().size(), 10u);
    Save(s, "notation-partial-steep-flat-grand.png");
}

TEST(NotationPictures, TiesOverBarLinesAndLineEnds) {
    std::vector<MarkSpec> marks;
    for (int bar = 1; bar <= 6; ++bar) {
        marks.push_back({bar % 2 ? 60 : 72, bar, 1, 0, 1, 1, 2});
        marks.push_back({bar % 2 ? 64 : 55, bar, 3, 0, 1, 1, 2});
    }
    Painted s(Piece(4, 2, 0, false, {marks}));
    // Every bar's second note tied to the next bar's first note of the same pitch.
    for (int i = 2; i + 1 <= static_cast<int>(marks.size()); i += 2) {
        s.Mark(1, i + 1)->PitchN = s.Mark(1, i)->PitchN;
        s.Mark(1, i)->tied_to_next_mark = true;
        s.Mark(1, i + 1)->tied_from_previous_mark = true;
    }
    painter_test::PainterEnvironment::Options page;
    page.width = 480;
    page.height = 700;
    s.Repaint(page);
    EXPECT_GE(s.P().Painted("tie").size(), 6u);
    Save(s, "notation-ties.png");
}

TEST(NotationPictures, TripletsAndTheSixEightBar) {
    Painted s(Piece(4, 2, 0, false,
                    {{{67, 1, 1, 0, 1, 1, 12},
                      {69, 1, 1, 1, 3, 1, 12},
                      {71, 1, 1, 2, 3, 1, 12},
                      {72, 1, 2, 0, 1, 1, 6},
                      {71, 1, 2, 2, 3, 1, 12},
                      {67, 1, 3, 0, 1, 1, 12},
                      {64, 1, 3, 1, 2, 1, 8},
                      {74, 1, 4, 0, 1, 1, 12},
                      {77, 1, 4, 0, 1, 1, 12},
                      {60, 2, 1, 0, 1, 1, 6},
                      {62, 2, 1, 2, 3, 1, 6},
                      {64, 2, 2, 1, 3, 1, 6},
                      {65, 2, 3, 0, 1, 1, 2}}}));
    // With extra features, so that the lone triplet note's 1 shows too.
    VKTVeltrinoApp::VKTGetApp()->VKTSetFeaturesEnabled(true);
    s.Repaint();
    VKTVeltrinoApp::VKTGetApp()->VKTSetFeaturesEnabled(false);
    EXPECT_GE(s.P().Painted("tuplet").size(), 3u);
    Save(s, "notation-triplets.png");
    Painted e(Piece(6, 3, 0, false,
                    {{{67, 1, 1, 0, 1, 1, 24},
                      {69, 1, 1, 1, 3, 1, 24},
                      {71, 1, 1, 2, 3, 1, 24},
                      {-1, 1, 2, 0, 1, 1, 8},
                      {72, 1, 3, 0, 1, 1, 8},
                      {72, 1, 4, 0, 1, 3, 8}}}));
    EXPECT_EQ(e.P().Painted("tuplet").size(), 1u);
    Save(e, "notation-triplets-six-eight.png");
}

TEST(NotationPictures, CollapsedRepeatedChordsWithOneToSixStrokes) {
    std::vector<MarkSpec> marks;
    for (int k = 1; k <= 6; ++k) {
        const int bar = (k - 1) / 4 + 1;
        const int beat = (k - 1) % 4 + 1;
        marks.push_back({60, bar, beat, 0, 1, 1, 4});
        marks.push_back({64, bar, beat, 0, 1, 1, 4});
        marks.push_back({67, bar, beat, 0, 1, 1, 4});
    }
    marks.push_back({72, 2, 3, 0, 1, 1, 2});
    marks.push_back({76, 2, 3, 0, 1, 1, 2});
    Painted s(Piece(4, 2, 0, false, {marks}));
    for (int k = 1; k <= 6; ++k) {
        for (int j = 0; j < 3; ++j) {
            s.Mark(1, 3 * (k - 1) + j + 1)->NExtraBeams = k;
        }
    }
    s.Mark(1, 19)->NExtraBeams = 3;
    s.Mark(1, 20)->NExtraBeams = 3;
    s.Repaint();
    EXPECT_EQ(s.Fills().size(), 1u + 2 + 3 + 4 + 5 + 6 + 3);
    Save(s, "notation-tremolo-strokes.png");
}

} // namespace
