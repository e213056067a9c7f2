// The master-slave control: scripts of master and slave moves and the settings they give, the resets, no
// slaves, a slave out of range.
#include "document/VKT_MasterSlaveControl.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Reads through the getter, whose range check ends the program, so n must not exceed the control's
// number of slaves. With n 0 the getter is not called and the result is empty.
std::vector<int> Slaves(const VKT_MasterSlaveControl& control, int n) {
    std::vector<int> slaves;
    for (int i = 0; i < n; ++i) {
        slaves.push_back(control.VKT_GetSlaveSetting(i));
    }
    return slaves;
}

// One move and the settings it leaves: slave -1 moves the master.
struct Move {
    int slave;
    int setting;
    // In order of slave number and as long as the script's nSlaves: vectors of different lengths
    // never compare equal.
    std::vector<int> slaves;
    // After a slave move this is the mean of the slaves, cut to a whole number: 128, 64 and 128
    // sum to 320, giving 106. After a master move it is the setting moved to.
    int master;
};

struct Script {
    const char* name;
    int nSlaves;
    // Order matters, since consecutive master moves all scale from the settings held when the
    // first of them began. Rising, a slave covers the same share of its way to 384 as the master:
    // from 192 to 256 is a third, so 128 becomes 213. Falling, it shrinks in proportion: from 192
    // to 96 halves 128 to 64.
    std::vector<Move> moves;
};

// The document's control: default 128, range 0 to 384.
const Script kScripts[] = {
    {"MasterUpBackAndDown",
     3,
     {{0, 128, {128, 128, 128}, 128},
      {1, 64, {128, 64, 128}, 106},
      {2, 384, {128, 64, 384}, 192},
      {-1, 256, {213, 171, 384}, 256},
      {-1, 192, {128, 64, 384}, 192}, // back where the move began: restored exactly
      {-1, 96, {64, 32, 192}, 96},    // still the same move: scaled from 128/64/384 at 192
      {-1, 192, {128, 64, 384}, 192}}},
    {"SlaveMoveEndsTheMasterMove",
     3,
     {{1, 64, {128, 64, 128}, 106},
      {2, 384, {128, 64, 384}, 192},
      {-1, 256, {213, 171, 384}, 256},
      {1, 100, {213, 100, 384}, 232},
      // The next master move scales from 213/100/384 at 232.
      {-1, 232, {213, 100, 384}, 232},
      {-1, 308, {298, 242, 384}, 308},
      {-1, 116, {107, 50, 192}, 116}}},
    {"TopStaysAtTopWhenRisingAndShrinksWhenFalling",
     2,
     {{0, 384, {384, 128}, 256},
      {-1, 300, {384, 216}, 300},
      {-1, 128, {192, 64}, 128},
      {-1, 0, {0, 0}, 0},
      {-1, 384, {384, 384}, 384}}},
    {"BottomStaysAtBottomWhenFalling",
     2,
     {{0, 0, {0, 128}, 64},
      {-1, 32, {0, 64}, 32},
      {-1, 200, {163, 237}, 200}}}, // the same move, now rising above its start at 64
    {"OneSlaveIsTheMaster",
     1,
     {{0, 300, {300}, 300}, {0, 17, {17}, 17}, {-1, 100, {100}, 100}, {0, 5, {5}, 5}}},
    {"MeanTruncates", 3, {{0, 129, {129, 128, 128}, 128}, {1, 130, {129, 130, 128}, 129}}},
};

class MasterSlaveControl : public ::testing::TestWithParam<Script> {};

TEST_P(MasterSlaveControl, MovesGiveTheseSettings) {
    const Script& script = GetParam();
    VKT_MasterSlaveControl control;
    control.VKT_InitIn_VKT_MasterSlaveControl(128, script.nSlaves, 0, 384);
    EXPECT_EQ(control.VKT_GetMasterSetting(), 128);
    EXPECT_EQ(Slaves(control, script.nSlaves),
              std::vector<int>(static_cast<std::size_t>(script.nSlaves), 128));
    // One control takes the whole script without a reset, so a wrong setting early on can make
    // later steps fail too; the step number, counted from 0, shows where it began.
    for (std::size_t step = 0; step < script.moves.size(); ++step) {
        const Move& move = script.moves[step];
        if (move.slave < 0) {
            control.VKT_MasterControlMoved(move.setting);
        } else {
            control.VKT_SlaveControlMoved(move.slave, move.setting);
        }
        EXPECT_EQ(Slaves(control, script.nSlaves), move.slaves) << "after move " << step;
        EXPECT_EQ(control.VKT_GetMasterSetting(), move.master) << "after move " << step;
    }
}

// The script's name becomes the end of the test's name, so it must be unique in the table and hold
// no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Scripts, MasterSlaveControl, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MasterSlaveControlReset, SetAllToDefaultEndsTheMasterMove) {
    VKT_MasterSlaveControl control;
    control.VKT_InitIn_VKT_MasterSlaveControl(128, 2, 0, 384);
    control.VKT_SlaveControlMoved(0, 64);
    control.VKT_MasterControlMoved(192); // move starts at 96 with 64/128
    control.VKT_SetAllToDefault();
    EXPECT_EQ(Slaves(control, 2), (std::vector<int>{128, 128}));
    EXPECT_EQ(control.VKT_GetMasterSetting(), 128);
    // A fresh snapshot of the defaults: the earlier 64/128 at 96 is forgotten.
    control.VKT_MasterControlMoved(64);
    // 64 is half of the default 128, so both slaves halve. Scaling from 64/128 at 96 would have
    // given about 43 and 85 instead.
    EXPECT_EQ(Slaves(control, 2), (std::vector<int>{64, 64}));
}

TEST(MasterSlaveControlReset, InitialisingAgainResizesAndReturnsToTheDefault) {
    VKT_MasterSlaveControl control;
    control.VKT_InitIn_VKT_MasterSlaveControl(128, 3, 0, 384);
    control.VKT_SlaveControlMoved(2, 0);
    control.VKT_MasterControlMoved(300);
    // Called in the middle of a master move, with fewer slaves and a smaller range, so slaves,
    // range and the move's start must all be replaced together.
    control.VKT_InitIn_VKT_MasterSlaveControl(100, 1, 0, 200);
    EXPECT_EQ(control.VKT_GetMasterSetting(), 100);
    EXPECT_EQ(control.VKT_GetSlaveSetting(0), 100);
    control.VKT_MasterControlMoved(150); // scaled in the new range from 100
    EXPECT_EQ(control.VKT_GetSlaveSetting(0), 150);
}

TEST(MasterSlaveControlReset, ZeroSlavesLetTheMasterMove) {
    VKT_MasterSlaveControl control;
    control.VKT_InitIn_VKT_MasterSlaveControl(128, 0, 0, 384);
    // There are no slaves to scale or to take a mean of, so the master simply keeps the setting it
    // is given.
    control.VKT_MasterControlMoved(200);
    EXPECT_EQ(control.VKT_GetMasterSetting(), 200);
}

TEST(MasterSlaveControlDeathTest, SlaveNumberOutOfRangeEndsTheProgram) {
    VKT_MasterSlaveControl control;
    control.VKT_InitIn_VKT_MasterSlaveControl(128, 2, 0, 384);
    // With two slaves the valid numbers are 0 and 1, so 2 is the first past the end. The statement
    // runs in a child process, which leaves this control usable for the next check.
    EXPECT_DEATH(control.VKT_SlaveControlMoved(2, 100),
                 "SlaveSliderN >= 0 && SlaveSliderN < VKT_NSlaveSliders");
    EXPECT_DEATH(control.VKT_GetSlaveSetting(-1), "SlaveSliderN >= 0 && SlaveSliderN < VKT_NSlaveSliders");
    VKT_MasterSlaveControl none;
    none.VKT_InitIn_VKT_MasterSlaveControl(128, 0, 0, 384);
    // Without slaves even number 0 is out of range.
    EXPECT_DEATH(none.VKT_SlaveControlMoved(0, 100), "SlaveSliderN < VKT_NSlaveSliders");
}

} // namespace
