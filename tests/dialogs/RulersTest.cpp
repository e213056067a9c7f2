// The rulers under the play strips' sliders, by their step and label rules, and as pixels.
#include "StripTestSupport.h"

#include "dialogs/VKTElapsedTimeChildDialog.h"
#include "dialogs/VKTScale.h"
#include "dialogs/VKTTimeScale.h"

#include "platform/drawing/GdiTypes.h"
#include "platform/windows/WindowStyles.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <climits>

using namespace plat;

namespace {
// Checks two rulers through the marks they compute, where a mark has a tick x, a label, a label x
// and an alignment, and once through painted pixels. A test gives a ruler its range, asks for the
// marks of a client width and compares them with figures worked out by hand. The time ruler's list
// ends with an extra mark for the right edge, so the helper here gathers the non-empty labels with
// or without that last mark. It adds 1 to the index instead of subtracting from the size, which
// keeps an empty list from wrapping round.
std::vector<std::string> Labels(const std::vector<VKTRulerMark>& marks, bool withEnd) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i + (withEnd ? 0 : 1) < marks.size(); ++i) {
        if (!marks[i].Label.empty()) {
            out.push_back(marks[i].Label);
        }
    }
    return out;
}
} // namespace

TEST(Rulers, TimeScaleStepsAndLabels) {
    struct Case {
        const char* what;
        int maxSeconds;
        int clientRight;
        int step;
        int regularTicks;
        std::vector<std::string> firstLabels; // the regular labels from the left
        // 0 leaves the number of labels unchecked, as in the INT_MAX case; the other checks still
        // run on that case.
        int regularLabels;
        const char* endLabel;
    } cases[] = {
        {"3 minutes on 400 pixels", 180, 400, 15, 13, {"00:00", "00:15", "00:30"}, 11, "03:00"},
        {"under a second", 0, 400, 1, 1, {"00:00"}, 1, "00:00"},
        {"two hours, narrow", 7200, 130, 3600, 3, {"00:00", "60:00"}, 2, "120:00"},
        {"two hours, wide", 7200, 7219, 30, 241, {"00:00", "00:30", "01:00"}, 239, "120:00"},
        {"INT_MAX ticks",
         static_cast<int>(static_cast<long long>(INT_MAX) * 5 / 1000),
         400,
         3600,
         2983,
         {"00:00", "60:00", "120:00"},
         0,
         "178956:58"},
    };
    for (const Case& c : cases) {
        VKTTimeScale scale;
        scale.VKTInitInTimeScale(0, c.maxSeconds, 60, ':');
        // The ruler keeps 9 pixels free on the left and 10 on the right, so 400 pixels leave 381
        // for the range.
        EXPECT_EQ(VKTTimeScale::VKTLabelStep(c.maxSeconds, c.clientRight - 19), c.step) << c.what;
        const auto marks = scale.VKTComputeMarks(c.clientRight);
        // 180 / 15 + 1 = 13 regular ticks, plus the end mark. It is an ASSERT because front() and
        // back() below need a list that is not empty.
        ASSERT_EQ(static_cast<int>(marks.size()), c.regularTicks + 1) << c.what;
        const auto labels = Labels(marks, false);
        if (c.regularLabels > 0) {
            EXPECT_EQ(static_cast<int>(labels.size()), c.regularLabels) << c.what;
        }
        for (std::size_t i = 0; i < c.firstLabels.size() && i < labels.size(); ++i) {
            EXPECT_EQ(labels[i], c.firstLabels[i]) << c.what;
        }
        for (std::size_t i = 0; i + 1 < marks.size(); ++i) {
            const bool labelled = !marks[i].Label.empty();
            // On 7219 pixels one second takes one pixel, so tick k is at 30k + 9. The last k with
            // 30k + 60 below 7219 is 238, which gives the 239 labels of that case.
            EXPECT_EQ(labelled, marks[i].TickX + 51 < c.clientRight) << c.what << " tick " << i;
            if (labelled) {
                EXPECT_EQ(marks[i].LabelX, marks[i].TickX - 9);
                EXPECT_EQ(marks[i].Align, TA_LEFT);
            }
        }
        EXPECT_EQ(marks.front().TickX, 9) << c.what;
        EXPECT_EQ(marks.back().TickX, c.clientRight - 10) << c.what;
        EXPECT_EQ(marks.back().Label, c.endLabel) << c.what;
        EXPECT_EQ(marks.back().LabelX, c.clientRight);
        EXPECT_EQ(marks.back().Align, TA_RIGHT);
    }
}

TEST(Rulers, ThreeMinutesTicksFallWhereTheRangeSaysAndTheLastLabelsMakeRoom) {
    VKTTimeScale scale;
    scale.VKTInitInTimeScale(0, 180, 60, ':');
    const auto marks = scale.VKTComputeMarks(400);
    // Every 15 seconds, x = k * 15 * 381 / 180 + 9.
    const int expected[] = {9, 40, 72, 104, 136, 167, 199, 231, 263, 294, 326, 358, 390};
    for (int k = 0; k < 13; ++k) {
        EXPECT_EQ(marks[k].TickX, expected[k]) << k;
    }
    EXPECT_EQ(marks[10].Label, "02:30");
    EXPECT_TRUE(marks[11].Label.empty()) << "02:45 would end within 51 pixels of the right edge";
    // The tick at 180 seconds shares x = 390 with the end mark, and the end mark carries "03:00".
    EXPECT_TRUE(marks[12].Label.empty());
}

TEST(Rulers, RunningTimeOfTheLongestPieceIn64Bits) {
    // Ticks that a file can reach: length x 5 / 1000 and the ruler's x stay exact.
    EXPECT_EQ(VKTElapsedTimeChildDialog::VKTTicksToSeconds(INT_MAX), 10737418);
    // The smallest length whose product with 5 passes INT_MAX: 2147483650 against 2147483647.
    EXPECT_EQ(VKTElapsedTimeChildDialog::VKTTicksToSeconds(429496730), 2147483);
    EXPECT_EQ(VKTElapsedTimeChildDialog::VKTTicksToSeconds(36000), 180);
    VKTTimeScale scale;
    scale.VKTInitInTimeScale(0, 10737418, 60, ':');
    const auto marks = scale.VKTComputeMarks(1000000);
    ASSERT_GT(marks.size(), 2u);
    // The end mark is last, so the last regular tick is the one before it. 10737418 holds 17895
    // whole steps of 600, which end at 10737000.
    EXPECT_EQ(marks[marks.size() - 2].TickX, static_cast<int>(10737000LL * 999981 / 10737418 + 9))
        << "a step of 600 seconds: the last tick at 10737000";
    EXPECT_EQ(VKTTimeScale::VKTLabelStep(10737418, 999981), 600);
}

TEST(Rulers, NumberedScaleSteps) {
    const int tempoSteps[] = {10, 15, 30};
    const int percentSteps[] = {20, 40};
    struct Case {
        const char* what;
        int min, max;
        const int* steps;
        int count;
        int fixed;
        int usableWidth;
        // The rows agree with taking the first step that gets at least 30 pixels, or the last step
        // when none does: 720 x 20 / 480 is exactly 30, while 719 falls just short and moves on to
        // 40.
        int step;
        int labels;
        const char* last;
    } cases[] = {
        {"tempo, W 1000", 0, 450, tempoSteps, 3, 0, 1000, 15, 31, "450"},
        {"tempo, W 800", 0, 450, tempoSteps, 3, 0, 800, 30, 16, "450"},
        {"tempo, W 10", 0, 450, tempoSteps, 3, 0, 10, 30, 16, "450"},
        {"relative, W 720", 20, 500, percentSteps, 2, 0, 720, 20, 25, "500"},
        {"relative, W 719", 20, 500, percentSteps, 2, 0, 719, 40, 13, "500"},
        {"transpose, narrow", -12, 12, nullptr, 0, 1, 11, 1, 25, "12"},
    };
    for (const Case& c : cases) {
        VKTScale scale;
        // A count of 0 picks the fixed step, which ignores the width: the transpose range keeps
        // its 25 labels even on 11 pixels.
        if (c.count > 0) {
            scale.VKTInitInScaleWithSteps(c.min, c.max, c.count, c.steps);
        } else {
            scale.VKTInitInScale(c.min, c.max, c.fixed);
        }
        EXPECT_EQ(scale.VKTStep(c.usableWidth), c.step) << c.what;
        const auto marks = scale.VKTComputeMarks(c.usableWidth + 19);
        ASSERT_EQ(static_cast<int>(marks.size()), c.labels) << c.what;
        EXPECT_EQ(marks.front().Label, plat::StringPrintf("%d", c.min)) << c.what;
        EXPECT_EQ(marks.back().Label, c.last) << c.what;
        EXPECT_EQ(marks.back().TickX, c.usableWidth + 9) << c.what;
        for (const VKTRulerMark& m : marks) {
            EXPECT_EQ(m.LabelX, m.TickX);
            EXPECT_EQ(m.Align, TA_CENTER);
        }
    }
}

TEST(Rulers, PaintedTicksAndLabels) {
    striptest::RecordingHost host(300, 60);
    VKTScale scale;
    scale.VKTInitInScale(-12, 12, 1);
    ASSERT_TRUE(scale.CreatePlainWindow("", WS_CHILD | WS_VISIBLE, Rect{0, 0, 400, 20}, &host, 0));
    host.ShowWindow(SW_SHOW);
    const QImage image = scale.GetWidget()->grab().toImage();
    const auto marks = scale.VKTComputeMarks(400);
    auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 100; };
    for (const VKTRulerMark& m : marks) {
        EXPECT_TRUE(dark(m.TickX, 0) && dark(m.TickX, 3)) << m.TickX;
        // 24 steps on 381 pixels put the ticks 15 or 16 pixels apart, so the pixel to the right of
        // one cannot belong to the next.
        EXPECT_FALSE(dark(m.TickX + 1, 1)) << "a one-pixel tick";
    }
    // Some ink under the ticks: the labels.
    int ink = 0;
    for (int y = 5; y < 20; ++y) {
        for (int x = 0; x < 400; ++x) {
            ink += dark(x, y) ? 1 : 0;
        }
    }
    // More than 100 dark pixels, an average of four for each of the 25 labels.
    EXPECT_GT(ink, 25 * 4);
}
