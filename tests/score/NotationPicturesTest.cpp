// Pages of spelt, beamed, tied and bracketed music for a person to look at, written to
// screenshots/notation-*.png beside the test program (the build tree's tests/), each checked for
// the marks it is there to show.
#include "NotationTestSupport.h"
#include "support/Screenshots.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using notation_test::Fixture;
using notation_test::FixturesNamed;
using notation_test::Painted;

void Save(Painted& s, const std::string& name) {
    EXPECT_TRUE(s.Env().Image().save(vkt_test::ScreenshotPath(QString::fromStdString(name))));
}

const Fixture& Named(const std::string& name) {
    const std::vector<const Fixture*> found = FixturesNamed(name);
    EXPECT_EQ(found.size(), 1u) << name;
    return *found.at(0);
}

TEST(NotationPictures, ChromaticScalesInFiveKeys) {
    const std::vector<const Fixture*> keys = FixturesNamed("notation-chromatic-");
    EXPECT_EQ(keys.size(), 5u);
    for (const Fixture* k : keys) {
        SCOPED_TRACE(k->name);
        Painted s(*k);
        int signs = 0;
        for (const int code : {98, 110, 35}) {
            signs += static_cast<int>(s.Glyphs(code).size());
        }
        EXPECT_GE(signs, 10); // the notes outside the key, with the naturals after them
        EXPECT_FALSE(s.Fills().empty());
        Save(s, k->name);
    }
}

TEST(NotationPictures, BarAndCourtesySignsAndClusters) {
    Painted s(Named("notation-accidentals.png"));
    EXPECT_FALSE(s.Glyphs(20).empty()); // a courtesy natural
    Save(s, "notation-accidentals.png");
}

TEST(NotationPictures, BeamsInEveryMeter) {
    const std::vector<const Fixture*> meters = FixturesNamed("notation-beams-");
    EXPECT_EQ(meters.size(), 8u);
    for (const Fixture* m : meters) {
        SCOPED_TRACE(m->name);
        Painted s(*m);
        EXPECT_FALSE(s.Fills().empty());
        Save(s, m->name);
    }
}

TEST(NotationPictures, PartialBeamsSteepAndFlatRunsAndGrandStaffChords) {
    Painted s(Named("notation-partial-steep-flat-grand.png"));
    EXPECT_GE(s.Fills().size(), 10u);
    Save(s, "notation-partial-steep-flat-grand.png");
}

TEST(NotationPictures, TiesOverBarLinesAndLineEnds) {
    Painted s(Named("notation-ties.png"));
    EXPECT_GE(s.P().Painted("tie").size(), 6u);
    Save(s, "notation-ties.png");
}

TEST(NotationPictures, TripletsAndTheSixEightBar) {
    // With extra features, so that the lone triplet note's 1 shows too.
    Painted s(Named("notation-triplets.png"));
    EXPECT_GE(s.P().Painted("tuplet").size(), 3u);
    Save(s, "notation-triplets.png");
    Painted e(Named("notation-triplets-six-eight.png"));
    EXPECT_EQ(e.P().Painted("tuplet").size(), 1u);
    Save(e, "notation-triplets-six-eight.png");
}

TEST(NotationPictures, CollapsedRepeatedChordsWithOneToSixStrokes) {
    Painted s(Named("notation-tremolo-strokes.png"));
    EXPECT_EQ(s.Fills().size(), 1u + 2 + 3 + 4 + 5 + 6 + 3);
    Save(s, "notation-tremolo-strokes.png");
}

} // namespace
