// The framework's file errors in the program's words: each cause's prompt names the file, and a
// file that is not there gives its box when opened.
#include "support/program/FrameTestShell.h"

#include "platform/core/Exception.h"
#include "resources/VKTStringTable.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using frametest::Shell;
using namespace plat;

// The prompts are checked at two levels: the parameterised test builds a file exception straight
// from a cause number and examines its text, and the last test opens a missing path through the
// shell and reads the box that appears.
struct PromptCase {
    int cause;
    const char* says;
};

class FileErrorPrompt : public ::testing::TestWithParam<PromptCase> {};

TEST_P(FileErrorPrompt, SaysWhatWentWrongAndNamesTheFile) {
    // No shell is created here, so the test fills the string table itself before asking for a
    // message.
    VKT_FillStringTable();
    const std::string text = FileException(GetParam().cause, 0, "/music/a.mid").ErrorMessage();
    EXPECT_NE(text.find(GetParam().says), std::string::npos) << text;
    EXPECT_NE(text.find("/music/a.mid"), std::string::npos) << text;
    // A remaining %1 would mean that the path was never put into the prompt's text.
    EXPECT_EQ(text.find("%1"), std::string::npos) << text;
    // A bare "error" with the cause number does not count as an explanation. Cause 10 still passes
    // with "read or write error", since the text searched for is "error 10".
    EXPECT_EQ(text.find("error " + std::to_string(GetParam().cause)), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Causes, FileErrorPrompt,
                         ::testing::Values(PromptCase{1, "unexpected error"},
                                           PromptCase{2, "could not be found"}, PromptCase{3, "folder"},
                                           PromptCase{4, "Too many files"}, PromptCase{5, "permission"},
                                           PromptCase{6, "not valid"}, PromptCase{10, "read or write error"},
                                           PromptCase{13, "disk is full"}, PromptCase{14, "ended before"}),
                         vkt_test::NameByField(&PromptCase::says));

TEST(FileErrorPrompts, AMissingFilesBoxNamesIt) {
    Shell shell;
    // The path lies in the shell's own folder but nothing is written there, so only the file
    // itself is missing.
    const std::string path = shell.dir.filePath("gone.mid").toStdString();
    EXPECT_EQ(shell.Open(path), nullptr);
    // Exactly one box is expected, so a second report of the same failure would fail the test too.
    ASSERT_EQ(shell.boxes.Count(), 1u);
    const std::string text = shell.boxes.Boxes()[0].text;
    EXPECT_NE(text.find("could not be found"), std::string::npos) << text;
    EXPECT_NE(text.find(path), std::string::npos) << text;
}

} // namespace
