// Repeat play: phases and cycles and the starts they make, endless cycles, refusals and busy controls that
// end it, starting again.
#include "playback/VKT_RepeatPlayInfo.h"

#include "foundation/VKTMessageNumbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace plat;

namespace {

// One repetition the document was asked to play: the sequencer's phase at that moment and the
// part to emphasise as the document reads it from the parameter's low 32 bits.
struct Start {
    int phase;
    int part;
    bool operator==(const Start&) const = default;
};

void PrintTo(const Start& s, std::ostream* out) {
    *out << "{phase " << s.phase << ", part " << s.part << "}";
}

// The document: records the repetitions it is asked to play and the posts it receives; it starts
// each one unless told to refuse from a given start on.
class RecordingDocument : public VKT_DocumentRequests {
public:
    void VKT_PostMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        posts.push_back({message, wParam, lParam});
    }
    LRESULT VKT_SendMessage(UINT message, WPARAM wParam, LPARAM /*lParam*/) override {
        EXPECT_EQ(message, VKT_PLAYFROMSTARTWITHEMPHASIS_UP);
        // Wide or narrow, the parameter reads back as the same signed part.
        EXPECT_EQ(static_cast<LPARAM>(wParam), static_cast<std::int32_t>(static_cast<std::uint32_t>(wParam)));
        starts.push_back(
            {repeat->VKT_GetPhaseN(), static_cast<std::int32_t>(static_cast<std::uint32_t>(wParam))});
        return refuseFromStart >= 0 && static_cast<int>(starts.size()) > refuseFromStart ? 0 : 1;
    }
    struct Post {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    const VKT_RepeatPlayInfo* repeat = nullptr;
    std::vector<Start> starts;
    std::vector<Post> posts;
    int refuseFromStart = -1; // the number of starts it makes before refusing; -1 never refuses
};

// The repeat dialog as a scripted table of its settings.
class ScriptedRepeatDialog : public VKT_Repeat_DialogInterface {
public:
    bool VKT_CompletedOk() override { return !busy && completed; }
    int VKT_GetRequiredNOfPlaysOfCompleteCycle() override { return busy ? 1 : cycles; }
    bool VKT_GetRepeatPlay_PhaseInfo(int PhaseN, VKT_RepeatPlay_PhaseInfo* pInfo) override {
        if (busy || PhaseN < 0 || PhaseN >= 2) {
            return false;
        }
        *pInfo = phases[PhaseN];
        return true;
    }
    void VKT_EndOfPieceHit() override {
        if (active && VKT_CompletedOk() && repeat->PlayNextPhase()) {
            return;
        }
        active = false;
    }
    // The dialog's Start button.
    void StartRepeat() { active = repeat->Start(); }

    VKT_RepeatPlay_PhaseInfo phases[2];
    int cycles = 1;
    bool completed = true;
    bool busy = false;
    bool active = false;
    VKT_RepeatPlayInfo* repeat = nullptr;
};

class RepeatPlay : public ::testing::Test {
protected:
    RepeatPlay() {
        document.repeat = &repeat;
        dialog.repeat = &repeat;
    }
    // Ends of the piece until repeat play ends or `limit` of them; answers how many there were.
    int PlayOn(int limit) {
        int ends = 0;
        while (dialog.active && ends < limit) {
            ++ends;
            dialog.VKT_EndOfPieceHit();
        }
        return ends;
    }
    RecordingDocument document;
    ScriptedRepeatDialog dialog;
    VKT_RepeatPlayInfo repeat{&document, &dialog};
};

TEST_F(RepeatPlay, TwoPhasesOfTwoAndOnePlaysOverThreeCyclesMakeNineStarts) {
    dialog.phases[0] = {2, 3};
    dialog.phases[1] = {1, -1};
    dialog.cycles = 3;
    dialog.StartRepeat();
    EXPECT_TRUE(dialog.active);
    EXPECT_EQ(PlayOn(100), 9); // the ninth play's end finds every cycle played
    EXPECT_FALSE(dialog.active);
    std::vector<Start> expected;
    for (int cycle = 0; cycle < 3; ++cycle) {
        expected.insert(expected.end(), {{0, 3}, {0, 3}, {1, -1}});
    }
    EXPECT_EQ(document.starts, expected);
    EXPECT_TRUE(document.posts.empty());
}

struct RepeatCase {
    const char* name;
    VKT_RepeatPlay_PhaseInfo phase0, phase1;
    int cycles;
    std::vector<Start> starts; // the whole sequence until repeat play ends
};

const RepeatCase kCases[] = {
    {"OneCycle", {1, 0}, {2, 1}, 1, {{0, 0}, {1, 1}, {1, 1}}},
    {"SecondPhaseEmpty", {1, 4}, {0, 5}, 2, {{0, 4}, {0, 4}}},
    {"FirstPhaseEmpty", {0, 4}, {2, 5}, 2, {{1, 5}, {1, 5}, {1, 5}, {1, 5}}},
    {"NegativePlaysCountAsNone", {-3, 4}, {1, -1}, 2, {{1, -1}, {1, -1}}},
    {"ZeroCyclesPlayOneCycle", {1, 0}, {1, 1}, 0, {{0, 0}, {1, 1}}},
    {"BothPhasesEmpty", {0, 0}, {0, 1}, 3, {}},
    {"BothPhasesEmptyUntilStopped", {0, 0}, {0, 1}, -1, {}}, // no endless loop
};

class RepeatPlayTable : public RepeatPlay, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatPlayTable, StartsTheseRepetitionsThenEnds) {
    const RepeatCase& c = GetParam();
    dialog.phases[0] = c.phase0;
    dialog.phases[1] = c.phase1;
    dialog.cycles = c.cycles;
    dialog.StartRepeat();
    EXPECT_EQ(dialog.active, !c.starts.empty());
    PlayOn(100);
    EXPECT_FALSE(dialog.active);
    EXPECT_EQ(document.starts, c.starts);
}

INSTANTIATE_TEST_SUITE_P(Cases, RepeatPlayTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RepeatPlay, MinusOneCyclesRepeatsUntilStopped) {
    dialog.phases[0] = {1, 2};
    dialog.phases[1] = {2, -1};
    dialog.cycles = -1;
    dialog.StartRepeat();
    EXPECT_EQ(PlayOn(299), 299);
    EXPECT_TRUE(dialog.active);
    ASSERT_EQ(document.starts.size(), 300u);
    for (std::size_t i = 0; i < document.starts.size(); ++i) {
        const Start expected = i % 3 == 0 ? Start{0, 2} : Start{1, -1};
        ASSERT_EQ(document.starts[i], expected) << "start " << i;
    }
    EXPECT_EQ(repeat.VKT_GetNCompleteCyclesDone(), 0); // no count is kept
    repeat.Stop();
    ASSERT_EQ(document.posts.size(), 1u);
    EXPECT_EQ(document.posts[0].message, VKT_STOPPLAYING_UP);
    EXPECT_EQ(document.posts[0].wParam, 0u);
    EXPECT_EQ(document.posts[0].lParam, 0);
}

TEST_F(RepeatPlay, ARefusedRepetitionEndsRepeatPlay) {
    dialog.phases[0] = {2, 1};
    dialog.phases[1] = {1, 0};
    dialog.cycles = 3;
    document.refuseFromStart = 2; // locked for an operation, say
    dialog.StartRepeat();
    PlayOn(100);
    EXPECT_FALSE(dialog.active);
    EXPECT_EQ(document.starts, (std::vector<Start>{{0, 1}, {0, 1}, {1, 0}}));
}

TEST_F(RepeatPlay, IncompleteOrBusySettingsPlayNothing) {
    dialog.phases[0] = {2, 1};
    dialog.cycles = 3;
    dialog.completed = false;
    dialog.StartRepeat();
    EXPECT_FALSE(dialog.active);
    dialog.completed = true;
    dialog.busy = true;
    EXPECT_FALSE(repeat.Start());
    EXPECT_TRUE(document.starts.empty());
}

TEST_F(RepeatPlay, BusyControlsAtAnEndOfPieceEndRepeatPlay) {
    dialog.phases[0] = {3, 1};
    dialog.cycles = 3;
    dialog.StartRepeat();
    ASSERT_TRUE(dialog.active);
    // The sequencer itself, asked while the controls are busy, finds no phase available.
    dialog.busy = true;
    EXPECT_FALSE(repeat.PlayNextPhase());
    EXPECT_EQ(document.starts.size(), 1u);
}

TEST_F(RepeatPlay, StartBeginsAgainFromTheFirstPhase) {
    dialog.phases[0] = {1, 7};
    dialog.phases[1] = {1, 8};
    dialog.cycles = 2;
    dialog.StartRepeat();
    PlayOn(2); // phase 0, phase 1, then phase 0 of the second cycle
    EXPECT_EQ(repeat.VKT_GetNCompleteCyclesDone(), 1);
    dialog.StartRepeat();
    EXPECT_EQ(repeat.VKT_GetPhaseN(), 0);
    EXPECT_EQ(repeat.VKT_GetNPlaysDoneInPhase(), 0);
    EXPECT_EQ(repeat.VKT_GetNCompleteCyclesDone(), 0);
    EXPECT_EQ(PlayOn(100), 4);
    EXPECT_EQ(document.starts, (std::vector<Start>{{0, 7}, {1, 8}, {0, 7}, {0, 7}, {1, 8}, {0, 7}, {1, 8}}));
}

TEST(RepeatPlayWithoutDialog, StartAnswersFalse) {
    RecordingDocument document;
    VKT_RepeatPlayInfo repeat(&document, nullptr);
    document.repeat = &repeat;
    EXPECT_FALSE(repeat.Start());
    EXPECT_FALSE(repeat.PlayNextPhase());
    EXPECT_TRUE(document.starts.empty());
}

TEST(RepeatPlayDeathTest, WithoutADocumentNothingCanBeAsked) {
    ScriptedRepeatDialog dialog;
    dialog.phases[0] = {1, 0};
    VKT_RepeatPlayInfo repeat(nullptr, &dialog);
    EXPECT_DEATH(repeat.Start(), "pTargetDocument != nullptr");
    EXPECT_DEATH(repeat.Stop(), "pTargetDocument != nullptr");
}

} // namespace
