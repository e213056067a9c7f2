// The message names: the table's first match, a name of its own for every program number, an unnamed number,
// a message's trace text.
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTTraceMessage.h"
#include "foundation/VKT_MessageName.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

namespace {

// One row of the table test: a message number and the exact text expected for it. For a number
// without a name that text is the number in hex.
struct NameCase {
    plat::UINT message;
    const char* name;
};

// GoogleTest finds this function by argument lookup, so it has to stay in the namespace of
// NameCase. A failure then shows the number in hex beside the name, not the raw bytes of the
// struct.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << std::hex << "0x" << c.message << " " << c.name;
}

class MessageNameTable : public ::testing::TestWithParam<NameCase> {};

TEST_P(MessageNameTable, GivesTheFirstMatch) {
    EXPECT_STREQ(VKT_MessageName(GetParam().message), GetParam().name);
}

// Several rows sit at the edge of a named range, such as 0x8072 and 0x8073. Unnamed numbers get at
// least four hex digits and more when needed, as 0x0019 and 0x10000 show. The negative codes wrap
// to large unsigned values, so -9 reads as 0xFFFFFFF7. GoogleTest requires distinct test names, so
// a new row needs a text that no other row uses.
INSTANTIATE_TEST_SUITE_P(
    Examples, MessageNameTable,
    ::testing::Values(NameCase{0x8071, "VKT_SETPLAYPOSITION_DN"}, NameCase{0x0100, "WM_KEYDOWN"},
                      NameCase{0x0200, "WM_MOUSEMOVE"}, NameCase{0x0209, "WM_MBUTTONDBLCLK"},
                      NameCase{0x0019, "0x0019"}, // no name of its own in the classic set
                      NameCase{0x0400, "WM_USER"}, NameCase{0x8000, "WM_APP"},
                      NameCase{0x8001, "VKT_SPINNERBUDDYDELTAPOS"}, NameCase{0x8002, "MM_MIDIINPUT"},
                      NameCase{0x8072, "VKT_MESSAGEDIALOGBOXCHANGED"}, NameCase{0x8073, "0x8073"},
                      NameCase{0x0000, "WM_NULL"}, NameCase{0x001A, "WM_WININICHANGE"},
                      NameCase{0x0111, "WM_COMMAND"}, NameCase{0x0360, "WM_QUERYAFXWNDPROC"},
                      NameCase{0x036A, "WM_KICKIDLE"}, NameCase{0x036D, "WM_FLOATSTATUS"},
                      NameCase{0x036E, "0x036E"}, NameCase{static_cast<plat::UINT>(-1), "NM_OUTOFMEMORY"},
                      NameCase{static_cast<plat::UINT>(-8), "NM_KILLFOCUS"},
                      NameCase{static_cast<plat::UINT>(-9), "0xFFFFFFF7"},
                      NameCase{static_cast<plat::UINT>(-12), "NM_CUSTOMDRAW"},
                      NameCase{static_cast<plat::UINT>(-18), "NM_CHAR"},
                      NameCase{static_cast<plat::UINT>(-722), "UDN_DELTAPOS"}, NameCase{0x10000, "0x10000"}),
    vkt_test::NameByField(&NameCase::name));

TEST(MessageName, EveryProgramNumberHasItsOwnName) {
    std::set<std::string> names;
    for (plat::UINT m = 0x8001; m <= 0x8072; ++m) {
        // Copied into a string, because the returned pointer may lead to a buffer that a later
        // call overwrites.
        const std::string name = VKT_MessageName(m);
        EXPECT_NE(name.substr(0, 2), "0x") << std::hex << m;
        names.insert(name);
    }
    // The set drops duplicates. The range 0x8001 to 0x8072 holds 0x72 numbers, so a shared name
    // would leave the set smaller.
    EXPECT_EQ(names.size(), 0x72u);
    // These lines pin a few constants to their values, so a number inserted or removed in the list
    // that shifts them is noticed.
    EXPECT_EQ(VKT_SETPLAYPOSITION_DN, 0x8071u);
    EXPECT_EQ(VKT_PLAY_UP, 0x8058u);
    EXPECT_EQ(VKT_SYSEXVOLUMESETTING_GETNOW_UP, 0x8024u);
    EXPECT_EQ(VKTVELTRINODIALOG_STARTTIMER, 0x800Du);
    EXPECT_STREQ(VKT_MessageName(VKT_TIMERCALLBACK_TOPUPOUTBUFFER), "VKT_TIMERCALLBACK_TOPUPOUTBUFFER");
}

// The pointer returned for an unnamed number is good until the next unnamed one. The first pointer
// reads "0x8073" and then "0x9000" without having been assigned again, so a caller that keeps the
// text has to copy it.
TEST(MessageName, AnUnnamedNumberSharesOneBuffer) {
    const char* first = VKT_MessageName(0x8073);
    EXPECT_STREQ(first, "0x8073");
    const char* second = VKT_MessageName(0x9000);
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "0x9000");
}

TEST(TraceMessage, TextNamesTheMessageAndItsFields) {
    // The lParam of -1 checks that a negative value is printed as eight hex digits, 0xFFFFFFFF,
    // without a minus sign.
    const plat::MSG msg{5, VKT_SETPLAYPOSITION_DN, 0x12, -1};
    EXPECT_EQ(VKT_MessageTraceText("PreTranslate", &msg),
              "PreTranslate MSG(VKT_SETPLAYPOSITION_DN - 0x00000005:hwnd, 0x00008071:message, "
              "0x00000012:wParam, 0xFFFFFFFF:lParam, )");
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // Both streams are captured before the call, since output written earlier than that would not
    // be seen by the checks.
    VKT_TraceMessage("PreTranslate", &msg);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "the sink discards the text";
}

} // namespace
