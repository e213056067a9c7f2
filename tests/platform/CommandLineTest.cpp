// The command line split into flags and file names, and message numbers registered by name.
#include "platform/framework/CommandLineInfo.h"
#include "platform/messages/RegisteredMessages.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

namespace {

using namespace plat;

using Param = std::tuple<std::string, int, int>;

// Feeds argument lists to the parser through a subclass that records each call instead of acting
// on it, then compares the calls with a table. A second part checks that a message name gives the
// same number in a separate process, using a forked child that sends its number back through a
// pipe.
class RecordingCommandLine : public CommandLineInfo {
public:
    void ParseParam(const char* text, BOOL bFlag, BOOL bLast) override {
        params.emplace_back(text, bFlag, bLast);
    }
    std::vector<Param> params;
};

struct CommandLineCase {
    std::vector<String> arguments;
    std::vector<Param> expected;
};

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, EachArgumentInOrderAsFlagOrFileName) {
    RecordingCommandLine info;
    ParseCommandLineArguments(info, GetParam().arguments);
    EXPECT_EQ(info.params, GetParam().expected);
}

// The last number in each triple is 1 for the final argument alone. A leading dash makes a flag
// and is removed, so a lone dash is a flag with empty text. A leading slash makes a flag only when
// the whole word is the known one: "/FullScore.mid" and "/x" stay file names with their slash.
INSTANTIATE_TEST_SUITE_P(Arguments, CommandLine,
                         ::testing::Values(
                             // Absolute paths are file names; "/FullScore" in any case stays a flag.
                             CommandLineCase{{"a.mid", "-FullScore", "/home/u/b.mid", "/FULLSCORE", "-x"},
                                             {{"a.mid", 0, 0},
                                              {"FullScore", 1, 0},
                                              {"/home/u/b.mid", 0, 0},
                                              {"FULLSCORE", 1, 0},
                                              {"x", 1, 1}}},
                             CommandLineCase{{}, {}}, CommandLineCase{{"/fullscore"}, {{"fullscore", 1, 1}}},
                             CommandLineCase{{"/FullScore.mid", "-", "/x"},
                                             {{"/FullScore.mid", 0, 0}, {"", 1, 0}, {"/x", 0, 1}}}),
                         [](const ::testing::TestParamInfo<CommandLineCase>& info) {
                             const auto& c = info.param;
                             // An empty list would give an empty test name, so it gets words of
                             // its own.
                             std::string text = c.arguments.empty() ? "no arguments" : "";
                             for (const String& argument : c.arguments) {
                                 text += argument + " ";
                             }
                             return vkt_test::CaseName(text);
                         });

TEST(RegisteredMessages, OneNameOneNumberInEveryProcess) {
    // Another process, which registers other names first, gets the same number.
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Taking two other names first would shift the number if numbers were handed out in order
        // of registration.
        RegisterWindowMessage("SOME_OTHER_NAME");
        RegisterWindowMessage("AND_ANOTHER");
        const UINT number = RegisterWindowMessage("VKT_PROBE_NAME");
        const ssize_t written = write(channel[1], &number, sizeof number);
        // Leaves at once, so the child does not go on to run the remaining tests or the parent's
        // exit handlers.
        _exit(written == sizeof number ? 0 : 1);
    }
    // While the parent held this end open, a child that died without writing would leave the read
    // below waiting forever. With it closed, the read returns 0 and the assertion fails.
    close(channel[1]);
    UINT theirs = 0;
    ASSERT_EQ(read(channel[0], &theirs, sizeof theirs), static_cast<ssize_t>(sizeof theirs));
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);

    const UINT ours = RegisterWindowMessage("VKT_PROBE_NAME");
    EXPECT_EQ(ours, theirs);
    EXPECT_EQ(RegisterWindowMessage("VKT_PROBE_NAME"), ours) << "registered twice: one number";
    EXPECT_GE(ours, kFirstRegisteredMessage);
    EXPECT_LE(ours, kLastRegisteredMessage);
    // Differs in its last letter only, which must be enough for another number.
    EXPECT_NE(RegisterWindowMessage("VKT_PROBE_NAMF"), ours);
    // An empty name is refused with 0, which lies outside the range checked above.
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
}

} // namespace
