// The conversions over time-signature lists built by hand, as the analysis fills them.
#include "midi/MidiCalculations.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>

namespace {

// One time-signature record as a table row. The range of ticks runs from dtFromStart up to but not
// including afterLast, while lastBar is included; INT_MAX leaves the end open.
struct Sig {
    int n, d, dtFromStart, afterLast, firstBar, lastBar, dtPerBeat;
    bool good;
};

// Appends the rows as given and checks nothing, so a test can also build a list that breaks the
// rules. The first record gets -1 in the field where later ones get 1, and the offsets rise by 30
// so that no two are equal.
void Fill(VKT_time_signature_list* list, std::initializer_list<Sig> sigs) {
    int offset = 0;
    for (const Sig& s : sigs) {
        VKT_time_signature* ts = list->AppendNew();
        ts->time_info = {offset == 0 ? -1 : 1, s.dtFromStart, s.afterLast, offset};
        ts->basic_info = {s.n, s.d};
        ts->duration_info = {s.firstBar, s.lastBar};
        ts->NUnitsPerBeat = VKT_NUnitsPerBeat(s.n, s.d);
        // Taken from the row and not worked out from the signature, which lets a test store a zero
        // here.
        ts->dt_per_beat = s.dtPerBeat;
        ts->IsGood = s.good;
        offset += 30;
    }
}

// Division 96: the default 4/4 at tick 0, then the file's 3/4 at tick 1536 (bar 5).
class FourFourThenThreeFour : public ::testing::Test {
protected:
    void SetUp() override {
        // The two ranges meet without a gap: four bars of 4 * 96 ticks end at 1536, where bar 5
        // starts. A bar of the 3/4 has 288 ticks.
        Fill(&list, {{4, 4, 0, 1536, 1, 4, 96, true}, {3, 4, 1536, INT_MAX, 5, INT_MAX, 96, true}});
    }
    // The conversions take and return pointers to records inside the list, so the tests compare
    // cursors by address.
    const VKT_time_signature* First() const { return list.GetAt(0); }
    VKT_time_signature_list list;
};

// Bars and beats count from 1, the ticks into the beat from 0.
struct SongPosCase {
    int dt, bar, beat, intoBeat;
};

// Each tick is converted to a position and back. For 1700 the distance into the 3/4 is 164, which
// is one beat of 96 and 68 ticks: bar 5, beat 2, 68. For 100000 it is 98464, which is 341 bars of
// 288 and 256 ticks: bar 346, beat 3, 64.
TEST_F(FourFourThenThreeFour, TickToSongPositionTable) {
    const SongPosCase cases[] = {
        {0, 1, 1, 0},    {95, 1, 1, 95},   {96, 1, 2, 0},    {384, 2, 1, 0},  {1535, 4, 4, 95},
        {1536, 5, 1, 0}, {1700, 5, 2, 68}, {1823, 5, 3, 95}, {1824, 6, 1, 0}, {100000, 346, 3, 64},
    };
    const VKT_time_signature* cursor = First();
    for (const auto& c : cases) {
        VKT_song_pos pos{};
        // The cursor walks forward from where it stood, and also from the list's start.
        cursor = VKT_dtFromStart2song_pos(list, cursor, c.dt, &pos);
        EXPECT_EQ(pos.beat_pos.bars_from_start, c.bar) << c.dt;
        EXPECT_EQ(pos.beat_pos.beats_into_bar, c.beat) << c.dt;
        EXPECT_EQ(pos.dt_into_beat, c.intoBeat) << c.dt;
        // Tick 1536 already belongs to the second record, because the end of a range is exclusive.
        EXPECT_EQ(cursor, list.GetAt(c.dt < 1536 ? 0 : 1)) << c.dt;
        VKT_song_pos fromStart{};
        VKT_dtFromStart2song_pos(list, First(), c.dt, &fromStart);
        EXPECT_EQ(fromStart.ToString(), pos.ToString());
        EXPECT_EQ(VKT_song_pos2dt_from_start(pos, list), c.dt) << "and back";
        EXPECT_EQ(VKT_dtFromStart2BarN(c.dt, list), c.bar) << c.dt;
    }
    // Backwards too: from the 3/4 record to a tick of the default.
    VKT_song_pos pos{};
    // The cursor may start behind or ahead of the wanted record. Tick 200 is two beats and 8
    // ticks, so it reads as beat 3.
    cursor = VKT_dtFromStart2song_pos(list, list.GetAt(1), 200, &pos);
    EXPECT_EQ(cursor, First());
    EXPECT_EQ(pos.ToShortString(), "0001.03.0008");
}

// The two conversions treat a negative tick differently: the song position is clamped to tick 0
// and the cursor moves back to the first record, while the bar lookup gives 0, which is no valid
// bar number.
TEST_F(FourFourThenThreeFour, NegativeTickIsTakenAsTheStart) {
    VKT_song_pos pos{};
    EXPECT_EQ(VKT_dtFromStart2song_pos(list, list.GetAt(1), -5, &pos), First());
    EXPECT_EQ(pos.ToShortString(), "0001.01.0000");
    EXPECT_EQ(VKT_dtFromStart2BarN(-1, list), 0) << "no record holds it";
}

TEST_F(FourFourThenThreeFour, TextsOfAPosition) {
    const VKT_time_signature* cursor = First();
    plat::String text;
    // The cursor is passed by address and updated: this call moves it to the 3/4 record, and the
    // two calls below start from there.
    VKT_dtFromStart2CString(&text, 1700, list, &cursor);
    EXPECT_EQ(text, "song_pos(beat_pos(0005.02).0068)");
    EXPECT_EQ(cursor, list.GetAt(1));
    VKT_dtFromStart2CStringShort(&text, 1700, list, &cursor);
    EXPECT_EQ(text, "0005.02.0068");
    plat::String bar, beat, dt;
    VKT_dtFromStart2CStringsBarBeatdt(1700, &bar, &beat, &dt, list, &cursor);
    EXPECT_EQ(bar, "0005");
    EXPECT_EQ(beat, "02");
    EXPECT_EQ(dt, "0068");
}

// Bar 100 lies 95 bars after bar 5, hence 95 * 288. Bars below 1 give tick 0 here, although
// looking up the record for bar 0 fails a check.
TEST_F(FourFourThenThreeFour, BarToTickTable) {
    const struct {
        int bar, dt;
    } cases[] = {{1, 0}, {2, 384}, {4, 1152}, {5, 1536}, {6, 1824}, {100, 1536 + 95 * 288}, {0, 0}, {-3, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(VKT_BarN2dtFromStart(c.bar, list), c.dt) << c.bar;
    }
    EXPECT_EQ(VKT_dtFromStart2BarN(1700, list), 5);
    EXPECT_EQ(VKT_dtFromStart2BarN(1535, list), 4);
    EXPECT_EQ(VKT_GetTimeSignatureForBarN(4, list), First());
    EXPECT_EQ(VKT_GetTimeSignatureForBarN(5, list), list.GetAt(1));
    // This variant works from the record it is given and does not search the list: one bar past
    // bar 5 is 1536 + 288.
    EXPECT_EQ(VKT_BarN2dtFromStartInTimeSignature(6, *list.GetAt(1)), 1824);
}

// The second pair is a fraction of a beat, added to the start of the beat: 1/3 of 96 is 32 ticks,
// and 2/3 is 64. The caller supplies the record that holds the bar.
TEST_F(FourFourThenThreeFour, RoundedSongPositionTable) {
    const struct {
        VKT_rounded_song_pos pos;
        int dt;
    } cases[] = {
        {{{5, 2}, {1, 2}}, 1536 + 96 + 48},  {{{5, 2}, {1, 3}}, 1536 + 96 + 32}, {{{5, 1}, {0, 1}}, 1536},
        {{{6, 3}, {2, 3}}, 1824 + 192 + 64}, {{{5, 1}, {1, 7}}, 1536 + 13}, // 96/7 truncated
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VKTrounded_song_pos2dtFromStart(c.pos, *list.GetAt(1)), c.dt) << c.pos.ToString();
    }
}

// A compound signature: a beat is an eighth (48 ticks at division 96), three units to the beat.
TEST(TimeMap, SixEight) {
    // Three units to the beat do not change the beat count: the bar still has six beats of 48
    // ticks, 288 in all. Tick 529 is therefore one tick into beat 6 of bar 2.
    VKT_time_signature_list list;
    Fill(&list, {{6, 8, 0, INT_MAX, 1, INT_MAX, 48, true}});
    EXPECT_EQ(list.GetAt(0)->NUnitsPerBeat, 3);
    EXPECT_EQ(VKT_BarN2dtFromStart(2, list), 288);
    VKT_song_pos pos{};
    VKT_dtFromStart2song_pos(list, list.GetAt(0), 288 + 5 * 48 + 1, &pos);
    EXPECT_EQ(pos.ToShortString(), "0002.06.0001");
}

// In these rows three units need both a numerator divisible by 3 and a denominator of 8 or more:
// 3/4, 6/4 and 12/2 fail the second condition, 5/8 the first.
TEST(TimeMap, UnitsPerBeatTable) {
    const struct {
        int n, d, units;
    } cases[] = {{6, 8, 3}, {3, 8, 3}, {9, 16, 3}, {12, 32, 3}, {3, 4, 1},
                 {6, 4, 1}, {5, 8, 1}, {4, 4, 1},  {12, 2, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(VKT_NUnitsPerBeat(c.n, c.d), c.units) << c.n << "/" << c.d;
    }
}

// The file's own 3/4 at tick 0 leaves the default with an empty range; a 2/4 at tick 100, not on
// a bar line, is kept but not good; the cursor steps over both.
TEST(TimeMap, CursorSkipsRecordsThatAreNotGood) {
    // Records 1 and 3 are the good ones. Two bars of 3 * 96 end at 576, where the 2/4 takes over
    // at bar 3 with bars of 192 ticks.
    VKT_time_signature_list list;
    Fill(&list, {{4, 4, 0, 0, 0, 0, 96, false},
                 {3, 4, 0, 576, 1, 2, 96, true},
                 {2, 4, 100, 0, 0, 0, 96, false},
                 {2, 4, 576, INT_MAX, 3, INT_MAX, 96, true}});
    // One cursor goes through all the moves, forwards and backwards, so each step starts from
    // where the last one ended and has to cross record 2 to change records.
    const VKT_time_signature* cursor = list.GetAt(0);
    VKT_MoveToTimeSignatureForBarN(list, &cursor, 1);
    EXPECT_EQ(cursor, list.GetAt(1));
    VKT_MoveToTimeSignatureForBarN(list, &cursor, 3);
    EXPECT_EQ(cursor, list.GetAt(3));
    VKT_MoveToTimeSignatureForBarN(list, &cursor, 2);
    EXPECT_EQ(cursor, list.GetAt(1));
    VKT_MoveToTimeSignatureFordtFromStart(list, &cursor, 700);
    EXPECT_EQ(cursor, list.GetAt(3));
    // Two records start at tick 0; the cursor must stop at the good one and not go on to the
    // default.
    VKT_MoveToTimeSignatureFordtFromStart(list, &cursor, 0);
    EXPECT_EQ(cursor, list.GetAt(1));
    EXPECT_EQ(VKT_GetTimeSignatureForBarN(1, list), list.GetAt(1));
    EXPECT_EQ(VKT_dtFromStart2BarN(0, list), 1);
    EXPECT_EQ(VKT_dtFromStart2BarN(600, list), 3);
    EXPECT_EQ(VKT_BarN2dtFromStart(4, list), 576 + 192);
}

// The three fields as typed, whether they convert, and the tick expected afterwards.
struct TypedCase {
    const char* bar;
    const char* beat;
    const char* dt;
    bool converts;
    int want; // the tick position, or the unchanged value 4242
};

// What the user types into the time editor. A refusal leaves the position as it was.
TEST_F(FourFourThenThreeFour, TypedPositionTable) {
    // Spaces around a number and a plus sign are accepted; spaces or letters within it, hex and
    // empty fields are not. Bar and beat must be at least 1, the ticks at least 0. Beat 5 of bar 4
    // is 1152 + 384 = 1536, the same tick as bar 5. The largest int is accepted as ticks in bar 1,
    // beat 1, but from beat 2 the sum would pass it by 96.
    const TypedCase cases[] = {
        {"5", "2 ", "68", true, 1700},
        {" 0005", "02", "0068  ", true, 1700},
        {"1", "1", "0", true, 0},
        {"4", "5", "0", true, 1152 + 4 * 96}, // beat beyond the bar: counted on
        {"1", "1", "2147483647", true, INT_MAX},
        {"+5", "2", "68", true, 1700},
        {"5", "2x", "68", false, 4242},
        {"5", "2 3", "68", false, 4242},
        {"", "2", "68", false, 4242},
        {"   ", "2", "68", false, 4242},
        {"0", "1", "0", false, 4242},
        {"1", "0", "0", false, 4242},
        {"-1", "1", "0", false, 4242},
        {"5", "-2", "0", false, 4242},
        {"2147483648", "1", "0", false, 4242}, // beyond 31 bits
        {"99999999", "1", "0", false, 4242},   // its start is beyond 31 bits
        {"1", "2", "2147483647", false, 4242}, // the sum is beyond 31 bits
        {"1", "99999999999999999999", "0", false, 4242},
        {"0x10", "1", "0", false, 4242},
    };
    for (const auto& c : cases) {
        // Set again for each row, so a refused conversion that wrote a partial result would show
        // as something other than 4242.
        int dt = 4242;
        EXPECT_EQ(VKT_CStringsBarBeatdt2dtFromStart(&dt, c.bar, c.beat, c.dt, list), c.converts)
            << c.bar << "|" << c.beat << "|" << c.dt;
        EXPECT_EQ(dt, c.want) << c.bar << "|" << c.beat << "|" << c.dt;
    }
}

// Typed text that no record can hold is an ordinary refusal, while moving a cursor to bar 3 of the
// same ended list fails a check. One look at dt at the end covers both calls.
TEST(TimeMap, TypedPositionWithoutAHoldingRecordIsRefused) {
    VKT_time_signature_list empty;
    int dt = 7;
    EXPECT_FALSE(VKT_CStringsBarBeatdt2dtFromStart(&dt, "1", "1", "0", empty));
    VKT_time_signature_list ended;
    Fill(&ended, {{4, 4, 0, 768, 1, 2, 96, true}});
    EXPECT_FALSE(VKT_CStringsBarBeatdt2dtFromStart(&dt, "3", "1", "0", ended));
    EXPECT_EQ(dt, 7);
}

// A zero divisor is accepted: the quotient is then the dividend and the remainder 0, as in 17 by
// 0.
TEST(DivMod, Table) {
    const struct {
        int dividend, divisor, q, r;
    } cases[] = {{17, 5, 3, 2}, {15, 5, 3, 0}, {0, 3, 0, 0}, {17, 0, 17, 0}, {INT_MAX, 1, INT_MAX, 0},
                 {4, 9, 0, 4}};
    for (const auto& c : cases) {
        // No row expects -1, so a result that was never written is noticed.
        int q = -1;
        int r = -1;
        VKT_DivMod(c.dividend, c.divisor, &q, &r);
        EXPECT_EQ(q, c.q) << c.dividend << "/" << c.divisor;
        EXPECT_EQ(r, c.r) << c.dividend << "/" << c.divisor;
    }
}

using TimeMapDeathTest = FourFourThenThreeFour;

// Each statement runs in a child process, so the abort ends that child and the test goes on; the
// last argument is a pattern searched for in what the child wrote to standard error. Suites whose
// names end in DeathTest are run before the others by GoogleTest.
TEST_F(TimeMapDeathTest, RefusedConversionsFailTheCheck) {
    int q = 0;
    int r = 0;
    EXPECT_EXIT(VKT_DivMod(-1, 3, &q, &r), ::testing::KilledBySignal(SIGABRT), "dividend >= 0");
    EXPECT_EXIT(VKT_DivMod(1, -3, &q, &r), ::testing::KilledBySignal(SIGABRT), "divisor >= 0");
    EXPECT_EXIT(VKT_GetTimeSignatureForBarN(0, list), ::testing::KilledBySignal(SIGABRT), "BarN >= 1");
    // Bar 4 lies before the record's first bar, 5, and the variant without a search does not go to
    // an earlier record.
    EXPECT_EXIT(VKT_BarN2dtFromStartInTimeSignature(4, *list.GetAt(1)), ::testing::KilledBySignal(SIGABRT),
                "first_barN");
    // The start of a bar far out is beyond int.
    EXPECT_EXIT(VKT_BarN2dtFromStart(INT_MAX, list), ::testing::KilledBySignal(SIGABRT), "FitsInInt");
    const VKT_song_pos farOut{{INT_MAX, 1}, 0};
    EXPECT_EXIT(VKT_song_pos2dt_from_start(farOut, list), ::testing::KilledBySignal(SIGABRT), "FitsInInt");
    const VKT_rounded_song_pos zeroDenominator{{5, 1}, {1, 0}};
    EXPECT_EXIT(VKTrounded_song_pos2dtFromStart(zeroDenominator, *list.GetAt(1)),
                ::testing::KilledBySignal(SIGABRT), "sub_beat_pos.d != 0");
    // A cursor move refuses bar 0, unlike the conversion from bar to tick, which gives tick 0 for
    // it.
    EXPECT_EXIT(
        {
            const VKT_time_signature* cursor = First();
            VKT_MoveToTimeSignatureForBarN(list, &cursor, 0);
        },
        ::testing::KilledBySignal(SIGABRT), "BarN > 0");
    // A cursor has to point into the list it is used with; this record belongs to none.
    EXPECT_EXIT(
        {
            VKT_time_signature stranger{};
            const VKT_time_signature* cursor = &stranger;
            VKT_MoveToTimeSignatureForBarN(list, &cursor, 2);
        },
        ::testing::KilledBySignal(SIGABRT), "cursor >= first");
    EXPECT_EXIT(
        {
            plat::String text;
            VKT_dtFromStart2CString(&text, 0, list, nullptr);
        },
        ::testing::KilledBySignal(SIGABRT), "AAtime_signature != nullptr");
    // Here the outer pointer is valid and the cursor itself is null. The star is escaped because
    // the expected text is a regular expression.
    EXPECT_EXIT(
        {
            plat::String text;
            const VKT_time_signature* cursor = nullptr;
            VKT_dtFromStart2CStringShort(&text, 0, list, &cursor);
        },
        ::testing::KilledBySignal(SIGABRT), "\\*AAtime_signature != nullptr");
}

// The lists are built inside the statements, so they exist in the child process alone. The checks
// fire in the conversion or the move, since filling a list accepts these values.
TEST(TimeMapListsDeathTest, ListsThatBreakTheInvariantsFailTheCheck) {
    // A zero dt_per_beat would divide by zero.
    EXPECT_EXIT(
        {
            VKT_time_signature_list list;
            Fill(&list, {{4, 4, 0, INT_MAX, 1, INT_MAX, 0, true}});
            VKT_dtFromStart2BarN(10, list);
        },
        ::testing::KilledBySignal(SIGABRT), "dt_per_beat > 0");
    // No good record after the cursor holds the bar: the cursor must not walk off the list.
    EXPECT_EXIT(
        {
            VKT_time_signature_list list;
            Fill(&list, {{4, 4, 0, 768, 1, 2, 96, true}});
            const VKT_time_signature* cursor = list.GetAt(0);
            VKT_MoveToTimeSignatureForBarN(list, &cursor, 3);
        },
        ::testing::KilledBySignal(SIGABRT), "i < n");
}

} // namespace
