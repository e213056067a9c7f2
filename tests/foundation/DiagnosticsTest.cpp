// The diagnostics: failed checks and fatal errors end the program as they should, the array check, diagnostic
// values, warnings, the breakpoint, the status text, the bool texts.
#include "foundation/VKTBoolText.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTGlobals.h"
#include "foundation/VKTStatus.h"
#include "foundation/VKTWarning.h"
#include "foundation/VKT_Diagnostic.h"
#include "platform/core/MessageBox.h"
#include "platform/core/TestMessageBoxes.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

using namespace plat;

namespace {

// Writes to stderr because that is the stream a death test compares with its pattern.
void SayAtExit() {
    std::fputs("atexit handler ran\n", stderr);
}

// Death tests install no responder: each box's text reaches stderr.
TEST(DiagnosticsDeathTest, FailedCheckDiesBySignalWithoutExitHandlers) {
    // The statement runs in a child process, so neither the handler nor the death touches the test
    // program. The pattern wants the failed expression as written in the source, then file and
    // line.
    EXPECT_EXIT(
        {
            std::atexit(SayAtExit);
            const int x = 1;
            vktcheck(x == 2);
        },
        ::testing::KilledBySignal(SIGABRT),
        "\\[Veltrino\\]\nvktcheck:\n\\(x == 2\\)\nis not true at\n.*DiagnosticsTest.cpp:[0-9]+\n");
    // Were the exit path to run, this handler would turn the death into exit code 3.
    EXPECT_EXIT(
        {
            std::atexit([] { std::_Exit(3); });
            vktcheck(false);
        },
        ::testing::KilledBySignal(SIGABRT), "vktcheck:");
}

TEST(DiagnosticsDeathTest, FatalErrorExitsWithCodeOneAndRunsExitHandlers) {
    // Unlike a failed check, a fatal error leaves through the normal exit, with code 1. The
    // pattern also fixes the order: the message, the breakpoint's box, then the exit handler.
    EXPECT_EXIT(
        {
            std::atexit(SayAtExit);
            vktfatalerror("bad %d", 7);
        },
        ::testing::ExitedWithCode(1),
        "\\[Veltrino\\]\nvktfatalerror bad 7\n\\[Veltrino\\]\nNo debugger\natexit handler ran");
}

struct ArrayCase {
    int Na, n;
};
class CheckArrayDeath : public ::testing::TestWithParam<ArrayCase> {};

TEST_P(CheckArrayDeath, FailsOutsideTheRange) {
    const auto c = GetParam();
    // The parentheses are escaped because the text serves as a regular expression. It expects both
    // numbers, so the report shows which index missed which size.
    const std::string expected = "vktfatalerror vktcheckarray\\(" + std::to_string(c.Na) + ":Na, " +
                                 std::to_string(c.n) + ":n, .*DiagnosticsTest.cpp:file, [0-9]+:lineN\\)";
    EXPECT_EXIT(vktcheckarray(c.Na, c.n), ::testing::ExitedWithCode(1), expected);
}

// The first index past the end, a negative one, and an empty array, for which even index 0 is
// outside.
INSTANTIATE_TEST_SUITE_P(Cases, CheckArrayDeath,
                         ::testing::Values(ArrayCase{5, 5}, ArrayCase{5, -1}, ArrayCase{0, 0},
                                           ArrayCase{0, 3}),
                         [](const ::testing::TestParamInfo<ArrayCase>& info) {
                             const auto& c = info.param;
                             // A minus sign may not appear in a gtest name, so the index -1 cannot
                             // simply be pasted in.
                             return vkt_test::CaseNameOf("size", c.Na, "index", c.n);
                         });

TEST(Diagnostics, CheckArrayAcceptsTheRange) {
    for (int n = 0; n < 5; ++n) {
        vktcheckarray(5, n);
    }
    // There is no value to compare: a failing check would have ended the process before this
    // point.
    SUCCEED();
}

TEST(DiagnosticsDeathTest, DiagnosticIntUnsetOrBadValueDies) {
    // The cast to int is what triggers the check; declaring the variable without a value does no
    // harm.
    EXPECT_EXIT(
        {
            VKT_Diagnostic_int v;
            std::printf("%d", static_cast<int>(v));
        },
        ::testing::KilledBySignal(SIGABRT), "VKT_TheValue != VKT_BadValue");
    // This number is the mark for "not set". Storing it would make a set value look unset, so the
    // assignment itself dies.
    EXPECT_EXIT(
        {
            VKT_Diagnostic_int v;
            v = 0x59C32506;
        },
        ::testing::KilledBySignal(SIGABRT), "v != VKT_BadValue");
}

TEST(Diagnostics, DiagnosticValues) {
    VKT_Diagnostic_bool b;
    EXPECT_FALSE(b.VKT_IsValid());
    // An unset bool reads as true and does not die, unlike the int. VKT_IsValid is the way to tell
    // it from a true that was stored.
    EXPECT_TRUE(static_cast<bool>(b));
    b = false;
    EXPECT_TRUE(b.VKT_IsValid());
    EXPECT_FALSE(static_cast<bool>(b));
    VKT_Diagnostic_int i;
    EXPECT_FALSE(i.VKT_IsValid());
    i = -17;
    EXPECT_TRUE(i.VKT_IsValid());
    EXPECT_EQ(static_cast<int>(i), -17);
}

TEST(Diagnostics, WarningsCarryTextsCaptionsOwnersAndFlags) {
    ScriptedMessageBoxes boxes;
    // The answers are used up in order, one per box.
    boxes.Answer({IDOK, IDNO});
    ASSERT_EQ(VKT_MainFrameHWND.load(), NullHWND);
    EXPECT_EQ(VKT_Warning("Can't read %i bytes at 0x%08X", 1, 0x10), IDOK);
    VKT_MainFrameHWND = 77;
    EXPECT_EQ(VKT_WarningWithButtons(MB_YESNO | MB_DEFBUTTON2, "%s", "a %s b"), IDNO);
    // The handle is global, so it is put back before later tests look at it.
    VKT_MainFrameHWND = NullHWND;
    const auto rec = boxes.Boxes();
    ASSERT_EQ(rec.size(), 2u);
    EXPECT_EQ(rec[0].text, "Can't read 1 bytes at 0x00000010");
    EXPECT_EQ(rec[0].caption, "Veltrino Warning");
    EXPECT_EQ(rec[0].owner, NullHWND);
    // 0x2000 is MB_TASKMODAL and 0x30 the exclamation icon. The box with an owner, checked below,
    // comes without the task-modal flag.
    EXPECT_EQ(rec[0].flags, 0x2030u);
    EXPECT_EQ(rec[1].text, "a %s b"); // text from elsewhere is never a format
    EXPECT_EQ(rec[1].owner, 77u);
    EXPECT_EQ(rec[1].flags, MB_YESNO | MB_DEFBUTTON2 | MB_ICONEXCLAMATION);
}

TEST(Diagnostics, BreakpointWithoutDebugger) {
    ScriptedMessageBoxes boxes;
    // Without a text there is no box. With one, the box says "No debugger" and not the text
    // passed.
    VKT_breakpoint();
    EXPECT_EQ(boxes.Count(), 0u);
    VKT_breakpoint("some text");
    const auto rec = boxes.Boxes();
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].text, "No debugger");
    EXPECT_EQ(rec[0].caption, "Veltrino");
    EXPECT_EQ(rec[0].owner, NullHWND);
    EXPECT_EQ(rec[0].flags, 0x2010u);
    // Once a main frame exists, it owns the box.
    VKT_MainFrameHWND = 78;
    VKT_breakpoint("more text");
    VKT_MainFrameHWND = NullHWND;
    ASSERT_EQ(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Boxes()[1].owner, 78u);
    EXPECT_EQ(boxes.Boxes()[1].text, "No debugger");
}

class RecordingStatusBar : public StatusBar {
public:
    String text;
    void SetFirstPaneText(const String& t) override { text = t; }
};

TEST(Diagnostics, StatusTextOnlyOnceABarIsRegistered) {
    // No bar is registered yet, so the text is dropped without an error, and it is not kept for
    // the bar that comes later.
    VKT_SetStatusText("dropped %d", 1);
    RecordingStatusBar bar;
    VKTStatus::VKT_InitIn_VKTStatus(&bar);
    VKT_SetStatusText("bar %d beat %d", 3, 2);
    EXPECT_EQ(bar.text, "bar 3 beat 2");
    // The bar is a local variable; left registered, its pointer would dangle once the test
    // returns.
    VKTStatus::VKT_InitIn_VKTStatus(nullptr);
}

TEST(Diagnostics, BoolTextRotatesFourBuffers) {
    const char* first = VKT_BoolText(true);
    EXPECT_STREQ(first, " true");
    EXPECT_STREQ(VKT_BoolText(false), "false");
    VKT_BoolText(true);
    VKT_BoolText(true);
    // The fifth call comes round to the first buffer, so `first` now reads "false". A returned
    // text therefore lasts through the next three calls and must be copied to be kept longer. The
    // space in " true" gives both texts the same width.
    const char* fifth = VKT_BoolText(false);
    EXPECT_EQ(fifth, first);
    EXPECT_STREQ(first, "false");
}

} // namespace
