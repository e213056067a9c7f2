// The time editor in the time dialog: what it shows when it opens, how the two forms of the time
// follow what the user types (quietly while a value is on its way, with the framework's box on OK),
// the clamping to the range, the modes reported, and Cancel writing nothing.
#include "EventEditorsTestSupport.h"

#include "dialogs/VKTTimeInfoDialog.h"
#include "resources/VKTDialogIds.h"
#include "resources/VKTDialogTemplates.h"
#include "support/CaseNames.h"

#include "platform/core/MessageBox.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/windows/SpinButtonCtrl.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plat;
using namespace editortest;

namespace {

// Runs the time dialog on a test document, edits its fields from inside the modal loop, and checks
// the texts, the message boxes and the values written back to the caller. Run builds the dialog
// and hands it with its editor to the test's `act`, which has to end it with OK or Cancel.
// Whatever a test wants to compare is copied out within `act`, because the controls are gone once
// Run returns. In the document used here a beat is 192 dt and a bar 768.
class TimeEditor : public ::testing::Test {
protected:
    void SetUp() override {
        VKTRegisterDialogTemplates();
        doc = OpenDocument(env, Piece192());
        // A fatal failure in SetUp keeps the test body from running, so the tests use `doc`
        // without checking it.
        ASSERT_NE(doc, nullptr);
    }
    // Runs the time dialog on (dt, mode, first, last) and lets `act` work on its time editor; the
    // dialog's result.
    int Run(int* pdt, int* pMode, int first, int last,
            const std::function<void(VKTTimeInfoDialog&, Wnd&)>& act) {
        // pMode may be null, and then no mode is reported. A first or last of -1 stands for the
        // document's own start or end.
        VKTTimeInfoDialog dialog(pdt, pMode, doc.get(), first, last);
        // `act` gets both windows because OK and Cancel belong to the dialog, while the fields,
        // spins and mode buttons belong to the editor inside it.
        DialogAnswer<VKTTimeInfoDialog> answer([&](VKTTimeInfoDialog& d) { act(d, *d.VKTGetTimeInfo()); });
        const int result = dialog.DoModal();
        // Fails the test if DoModal came back without `act` having run, when the values it was to
        // collect would be empty.
        EXPECT_TRUE(answer.answered);
        return result;
    }
    // Returns a copy of the texts so far, so a test can compare the boxes at one moment with those
    // at the end.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const MessageBoxRequest& box : boxes.Boxes()) {
            texts.push_back(box.text);
        }
        return texts;
    }

    TestProfileFolder profile;
    ScriptedMessageBoxes boxes;
    vkt_test::DocumentEnvironment env;
    // Declared after `env` and so destroyed before it: the document never outlives the environment
    // it was opened in.
    std::unique_ptr<VKTVeltrinoDoc> doc;
};

// The texts exactly as shown, in the order dt from start, bar, beat, dt. A typed value stays as
// typed ("3"), while one the editor fills in has leading zeros ("03", "0002"), so the text also
// tells who wrote it.
std::vector<std::string> Fields(const Wnd& editor) {
    return {Text(editor, kIdcTimeInfodtFromStart), Text(editor, kIdcTimeInfoBar),
            Text(editor, kIdcTimeInfoBeat), Text(editor, kIdcTimeInfodt)};
}

void Range32(const Wnd& editor, int id, int* lower, int* upper) {
    // The id must be that of a spin control, since the result of the cast is used unchecked.
    dynamic_cast<SpinButtonCtrl*>(Control(editor, id))->GetRange32(*lower, *upper);
}

TEST_F(TimeEditor, OpensOnTheCallersTimeWithTheWholeDocumentAsItsRange) {
    // 1152 = 768 + 2 * 192, which is bar 2, beat 3, dt 0.
    int dt = 1152;
    // A mode other than 0, so the test sees that the editor opens on Move event anyway and that OK
    // writes 0 over it.
    int mode = 2;
    std::vector<std::string> fields, labels;
    std::vector<bool> buttons;
    std::vector<int> ranges(8);
    std::string caption;
    const int result = Run(&dt, &mode, -1, -1, [&](VKTTimeInfoDialog& d, Wnd& e) {
        caption = d.GetWindowText();
        fields = Fields(e);
        labels = {Text(e, kIdcTimeInfodtFromStartRange), Text(e, kIdcTimeInfoBarRange),
                  Text(e, kIdcTimeInfoBeatLabel), Text(e, kIdcTimeInfodtLabel)};
        buttons = {Checked(e, kIdcTimeInfoMoveEvent), Checked(e, kIdcTimeInfoWarpTime),
                   Checked(e, kIdcTimeInfoInsertOrRemoveTime)};
        Range32(e, kIdcTimeInfodtFromStartSpin, &ranges[0], &ranges[1]);
        Range32(e, kIdcTimeInfoBarSpin, &ranges[2], &ranges[3]);
        Range32(e, kIdcTimeInfoBeatSpin, &ranges[4], &ranges[5]);
        Range32(e, kIdcTimeInfodtSpin, &ranges[6], &ranges[7]);
        Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(caption, "Veltrino - Time Info");
    EXPECT_EQ(fields, (std::vector<std::string>{"1152", "0002", "03", "0000"}));
    const int length = doc->GetVKTDocLengthIn_dt_from_start();
    const int bars = doc->GetVKTDocLengthInBars();
    EXPECT_EQ(length, 7680);
    EXPECT_EQ(labels, (std::vector<std::string>{"0 .. 7680", "1 .. " + std::to_string(bars), "", ""}));
    EXPECT_EQ(buttons, (std::vector<bool>{true, false, false})) << "Move event, whatever the caller's mode";
    // Lower and upper ends in pairs: dt from start, bar, beat, dt. The beat's spin goes up to 99,
    // well past the four beats of a bar, while the dt stops at 191, one short of a beat.
    EXPECT_EQ(ranges, (std::vector<int>{0, 7680, 1, bars, 1, 99, 0, 191}));
    EXPECT_EQ(dt, 1152);
    EXPECT_EQ(mode, 0);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// A bar, beat or dt typed: the dt from start that follows, and the three texts after it.
struct Typed {
    std::string name;
    int field;
    std::string text;
    std::vector<std::string> after; // dt from start, bar, beat, dt
    bool pasted = false;            // else typed key by key
};

class TimeEditorTyping : public TimeEditor, public ::testing::WithParamInterface<Typed> {};

TEST_P(TimeEditorTyping, KeepsTheTwoFormsInStep) {
    const Typed& c = GetParam();
    int dt = 768; // bar 2, beat 1
    std::vector<std::string> after;
    Run(&dt, nullptr, -1, -1, [&](VKTTimeInfoDialog& d, Wnd& e) {
        // Typed key by key, "99999999999" would pass through "9", a valid bar, and the time would
        // have moved before the number grew too large. Pasting gives the editor the whole text at
        // once.
        if (c.pasted) {
            Paste(e, c.field, c.text);
        } else {
            Retype(e, c.field, c.text);
        }
        // Read before Cancel, while the controls still exist.
        after = Fields(e);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(after, c.after);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(dt, 768) << "Cancel";
}

// A valid value replaces its own part of the time: beat 9 gives 768 + 8 * 192 = 2304, though the
// bar field still reads 0002. Bar 12 would start at 11 * 768 = 8448, past 7680, so the time is
// clamped and the fields rewritten. From the other side, 2000 = 2 * 768 + 2 * 192 + 80 gives bar
// 3, beat 3, dt 80. Text that is unusable or out of range leaves the other form as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeEditorTyping,
    ::testing::Values(
        Typed{"beat_3_in_bar_2", kIdcTimeInfoBeat, "3", {"1152", "0002", "3", "0000"}},
        Typed{"beat_9_carries_into_bar_4", kIdcTimeInfoBeat, "9", {"2304", "0002", "9", "0000"}},
        Typed{"dt_100_into_the_beat", kIdcTimeInfodt, "100", {"868", "0002", "01", "100"}},
        Typed{"bar_5", kIdcTimeInfoBar, "5", {"3072", "5", "01", "0000"}},
        Typed{"bar_with_blanks", kIdcTimeInfoBar, " 5 ", {"3072", " 5 ", "01", "0000"}},
        Typed{"bar_past_the_end_snaps_to_it", kIdcTimeInfoBar, "12", {"7680", "0011", "01", "0000"}},
        Typed{"bar_0_changes_nothing", kIdcTimeInfoBar, "0", {"768", "0", "01", "0000"}},
        Typed{"bar_minus_3_changes_nothing", kIdcTimeInfoBar, "-3", {"768", "-3", "01", "0000"}},
        Typed{"bar_past_an_int_changes_nothing",
              kIdcTimeInfoBar,
              "99999999999",
              {"768", "99999999999", "01", "0000"},
              true},
        Typed{"bar_of_letters_changes_nothing", kIdcTimeInfoBar, "x2", {"768", "x2", "01", "0000"}},
        Typed{"bar_cleared_changes_nothing", kIdcTimeInfoBar, "", {"768", "", "01", "0000"}},
        Typed{"dt_from_start_2000", kIdcTimeInfodtFromStart, "2000", {"2000", "0003", "03", "0080"}},
        Typed{"dt_from_start_past_the_end_waits",
              kIdcTimeInfodtFromStart,
              "7681",
              {"7681", "0002", "01", "0000"}},
        Typed{"dt_from_start_cleared_waits", kIdcTimeInfodtFromStart, "", {"", "0002", "01", "0000"}}),
    vkt_test::NameByField(&Typed::name));

TEST_F(TimeEditor, TypingTowardsAValueAboveTheEarliestOpensNoBoxButOkAtFortyDoes) {
    int dt = 3840;
    int mode = 0;
    std::vector<std::vector<std::string>> steps;
    std::vector<std::string> boxesWhileTyping;
    bool openAfterOk = false;
    std::vector<std::string> afterOk;
    const int result = Run(&dt, &mode, 3840, -1, [&](VKTTimeInfoDialog& d, Wnd& e) {
        QWidget* w = Control(e, kIdcTimeInfodtFromStart)->GetWidget();
        w->setFocus();
        // Selects the old text so that the first digit replaces it.
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        // One key at a time, because each text on the way has to be seen: 4, 40 and 400 lie below
        // the earliest time, 3840, and leave the other form at bar 6. Only 4000 is in range, and
        // 4000 - 3840 = 160 appears as the dt.
        for (const char key : std::string("4000")) {
            QTest::keyClick(w, key);
            Drain();
            steps.push_back(Fields(e));
        }
        Retype(e, kIdcTimeInfodtFromStart, "");
        steps.push_back(Fields(e));
        // Taken before OK is clicked, to keep boxes caused by typing apart from the one OK brings.
        boxesWhileTyping = BoxTexts();
        Retype(e, kIdcTimeInfodtFromStart, "40");
        Click(d, IDOK);
        openAfterOk = StillOpen(d);
        afterOk = Fields(e);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(boxesWhileTyping.empty());
    // Four keys and the clearing of the field.
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0], (std::vector<std::string>{"4", "0006", "01", "0000"}));
    EXPECT_EQ(steps[1], (std::vector<std::string>{"40", "0006", "01", "0000"}));
    EXPECT_EQ(steps[2], (std::vector<std::string>{"400", "0006", "01", "0000"}));
    EXPECT_EQ(steps[3], (std::vector<std::string>{"4000", "0006", "01", "0160"}));
    EXPECT_EQ(steps[4], (std::vector<std::string>{"", "0006", "01", "0160"}));
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Please enter an integer between 3840 and 7680."}));
    EXPECT_EQ(afterOk[0], "40");
    EXPECT_EQ(dt, 3840);
}

TEST_F(TimeEditor, OkRefusesATextThatIsNoInteger) {
    int dt = 0;
    bool open = false;
    Run(&dt, nullptr, -1, -1, [&](VKTTimeInfoDialog& d, Wnd& e) {
        // Not a number at all, so the box differs from the one for a number outside the range and
        // names no limits.
        Retype(e, kIdcTimeInfodtFromStart, "12x");
        Click(d, IDOK);
        open = StillOpen(d);
        Click(d, IDCANCEL);
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"Please enter an integer."}));
    EXPECT_EQ(dt, 0);
}

TEST_F(TimeEditor, TheSpinsStepTheirFieldsAndTheOtherFormFollows) {
    int dt = 768;
    std::vector<std::string> afterBeatUp, afterdtFromStartDown;
    Run(&dt, nullptr, -1, -1, [&](VKTTimeInfoDialog& d, Wnd& e) {
        // One beat up: 768 + 192 = 960. The spin writes its field without leading zeros, hence "2"
        // and not "02".
        dynamic_cast<SpinButtonCtrl*>(Control(e, kIdcTimeInfoBeatSpin))->Press(true);
        Drain();
        afterBeatUp = Fields(e);
        // One dt down, from 960 to 959, crosses back over the beat: 959 - 768 = 191, so beat 1, dt
        // 191.
        dynamic_cast<SpinButtonCtrl*>(Control(e, kIdcTimeInfodtFromStartSpin))->Press(false);
        Drain();
        afterdtFromStartDown = Fields(e);
        Click(d, IDOK);
    });
    EXPECT_EQ(afterBeatUp, (std::vector<std::string>{"960", "0002", "2", "0000"}));
    EXPECT_EQ(afterdtFromStartDown, (std::vector<std::string>{"959", "0002", "01", "0191"}));
    EXPECT_EQ(dt, 959);
}

struct ModeCase {
    std::string name;
    int button; // 0: none clicked
    bool withMode;
    int mode; // reported, -1 when nobody is told
};

class TimeEditorModes : public TimeEditor, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(TimeEditorModes, ReportTheChosenButton) {
    const ModeCase& c = GetParam();
    int dt = 100;
    // No button reports -1, so in the row that passes no pointer it shows that nothing was
    // written.
    int mode = -1;
    const int result = Run(&dt, c.withMode ? &mode : nullptr, -1, -1, [&](VKTTimeInfoDialog& d, Wnd& e) {
        if (c.button != 0) {
            Click(e, c.button);
            EXPECT_TRUE(Checked(e, c.button));
        }
        // Changes the time as well, so that OK is seen to report time and mode together.
        Retype(e, kIdcTimeInfodtFromStart, "200");
        Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dt, 200);
    EXPECT_EQ(mode, c.mode);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeEditorModes,
    ::testing::Values(ModeCase{"untouched_move_event", 0, true, 0},
                      ModeCase{"move_event", kIdcTimeInfoMoveEvent, true, 0},
                      ModeCase{"warp_time", kIdcTimeInfoWarpTime, true, 1},
                      ModeCase{"insert_or_remove_time", kIdcTimeInfoInsertOrRemoveTime, true, 2},
                      ModeCase{"warp_time_told_nobody", kIdcTimeInfoWarpTime, false, -1}),
    vkt_test::NameByField(&ModeCase::name));

TEST_F(TimeEditor, CancelAfterEditsWritesNothing) {
    int dt = 500;
    // No button stands for 7, so a written mode could not go unnoticed.
    int mode = 7;
    const int result = Run(&dt, &mode, -1, -1, [&](VKTTimeInfoDialog& d, Wnd& e) {
        Retype(e, kIdcTimeInfoBar, "4");
        Click(e, kIdcTimeInfoWarpTime);
        Click(d, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dt, 500);
    EXPECT_EQ(mode, 7);
}

// Builds the dialog itself because Run works on the fixture's document. The upper limit is one
// below the largest int.
TEST_F(TimeEditor, TheEndOfTrackRangeInLongBarsReachesJustBelowTheLargestInt) {
    vkt_test::DocumentEnvironment other;
    auto longBars = OpenDocument(other, LongBars());
    ASSERT_NE(longBars, nullptr);
    int dt = 3840;
    std::string dtRange, barRange;
    std::vector<std::string> afterBar;
    {
        VKTTimeInfoDialog dialog(&dt, nullptr, longBars.get(), 3840, 2147483646);
        DialogAnswer<VKTTimeInfoDialog> answer([&](VKTTimeInfoDialog& d) {
            Wnd& e = *d.VKTGetTimeInfo();
            dtRange = Text(e, kIdcTimeInfodtFromStartRange);
            barRange = Text(e, kIdcTimeInfoBarRange);
            // Bar 66 would start at 65 * 33422340 = 2172452100, more than an int can hold. The
            // editor has to settle on the limit here and not wrap round to a negative time.
            Retype(e, kIdcTimeInfoBar, "66");
            afterBar = Fields(e);
            Click(d, IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
    EXPECT_EQ(dtRange, "3840 .. 2147483646");
    EXPECT_EQ(barRange, "1 .. 65"); // 2147483646 / 33422340 = 64.25
    EXPECT_EQ(afterBar[0], "2147483646") << "a bar past the last clamps to it";
    // The clamped time is accepted by OK without a box and written back whole.
    EXPECT_EQ(dt, 2147483646);
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace
