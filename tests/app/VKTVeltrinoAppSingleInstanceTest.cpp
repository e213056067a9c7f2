// A second start's side (the lock's name, the question, the block) and the running instance's
// receipt of a block.
#include "app/VKTVeltrinoApp.h"
#include "foundation/VKTMessageNumbers.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/messages/HiddenWindow.h"
#include "platform/messages/Messages.h"
#include "support/CaseNames.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

namespace {

using plat::String;

// Puts an environment variable for the test's life (unset when value is null).
class Environment {
public:
    // Copies the old value before changing it, because setenv and unsetenv may invalidate the
    // pointer that getenv returned.
    Environment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
            had_ = true;
        }
        if (value != nullptr) {
            // The 1 lets setenv replace a value that is already there; with 0 the desktop's own
            // value would stay in force.
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // Puts back what the constructor found, so later tests see the environment as it was. A
    // variable that was unset is unset again, which is not the same as setting it to "".
    ~Environment() {
        if (had_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Holds the caller's pointer and uses it again in the destructor, so the name must outlive the
    // object; string literals do.
    const char* name_;
    std::string old_;
    // Tells an unset variable from one set to the empty string, since old_ is empty in both cases.
    bool had_ = false;
};

// Whether the text has the form: 'H' an upper-case hexadecimal digit, 'L' an upper-case letter or
// '_', anything else itself.
bool HasForm(const std::string& text, const std::string& form) {
    // Equal lengths also keep form[i] in range in the loop below.
    if (text.size() != form.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
        const bool letter = (c >= 'A' && c <= 'Z') || c == '_';
        // 'H' and 'L' in the form cannot stand for themselves. With the form "Veltrino-H" the
        // first nine characters must match exactly, and the tenth may be '7' or 'C' but not 'c'.
        if (form[i] == 'H' ? !hex : form[i] == 'L' ? !letter : c != form[i]) {
            return false;
        }
    }
    return true;
}

TEST(SingleInstanceNames, TheIdentifierAndTheProbeHaveTheirForm) {
    // The form has 45 characters: 9 for "Veltrino-" and 36 for the digits with their underscores.
    // The 46 used for the blocks below is this length plus the NUL.
    EXPECT_TRUE(
        HasForm(VKTVeltrinoApp::VKTExclusionIdentifier, "Veltrino-HHHHHHHH_HHHH_HHHH_HHHH_HHHHHHHHHHHH"));
    EXPECT_TRUE(HasForm(VKTVeltrinoApp::VKTProbeMessageName, "LLLLLLLLLLLLLL"));
    EXPECT_EQ(VKTVeltrinoApp::VKTGetProbeMessage(), VKTVeltrinoApp::VKTGetProbeMessage());
    // Windows gives registered message names the numbers from 0xC000 up, so a result of 0 or one
    // in the range of fixed messages fails here.
    EXPECT_GE(VKTVeltrinoApp::VKTGetProbeMessage(), 0xC000u);
}

// A null display leaves the variable unset for the case, while "" sets it to an empty value.
struct NameCase {
    const char* wayland;
    const char* x11;
    const char* suffix;
};

class ExclusionName : public ::testing::TestWithParam<NameCase> {};

// A non-empty WAYLAND_DISPLAY wins over DISPLAY, an empty one counts as missing, and with neither
// the suffix is "-Win9x". Slashes become underscores and colons stay: "host/unix:2" gives
// "-host_unix:2".
TEST_P(ExclusionName, TheIdentifierAndTheDisplay) {
    // Both variables are set or cleared, so the desktop on which the tests run cannot change the
    // result.
    Environment wayland("WAYLAND_DISPLAY", GetParam().wayland);
    Environment x11("DISPLAY", GetParam().x11);
    EXPECT_EQ(VKTVeltrinoApp::VKTcreateExclusionName(VKTVeltrinoApp::VKTExclusionIdentifier),
              String(VKTVeltrinoApp::VKTExclusionIdentifier) + GetParam().suffix);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, ExclusionName,
    ::testing::Values(NameCase{"wayland-0", ":1", "-wayland-0"},
                      NameCase{"/run/user/1000/wayland-1", nullptr, "-_run_user_1000_wayland-1"},
                      NameCase{nullptr, ":0", "-:0"}, NameCase{"", "host/unix:2", "-host_unix:2"},
                      NameCase{nullptr, nullptr, "-Win9x"}),
    [](const ::testing::TestParamInfo<NameCase>& info) {
        // googletest needs distinct names within an instantiation, and the suffix differs in each
        // row.
        return vkt_test::CaseNameOf("suffix", info.param.suffix);
    });

// The running instance: records the files it is asked to open.
class RecordingApp : public VKTVeltrinoApp {
public:
    using VKTVeltrinoApp::VKTVeltrinoApp;
    // No document is made, so the names need not exist on disk. The null result does not keep the
    // receiver from going on to the next record.
    plat::Document* OpenDocumentFile(const String& path) override {
        opened.push_back(path);
        return nullptr;
    }
    std::vector<String> opened;
};

// The main frame's window: records what is posted to it.
class FrameStandIn : public plat::HiddenWindow {
public:
    // Keeps the messages in the order of arrival, without lParam, and passes nothing on to the
    // base class.
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM) override {
        posted.emplace_back(message, wParam);
        return 0;
    }
    std::vector<std::pair<plat::UINT, plat::WPARAM>> posted;
};

// One record as it lies in the block: three 32-bit numbers, then the text. Len is given apart from
// the text so that a case can claim a false length.
struct Record {
    std::int32_t bFlag;
    std::int32_t bLast;
    std::int32_t Len;
    std::string text; // written as given, then a NUL unless noNul
    bool noNul = false;
};

// Writes the lowest byte first, whatever the host's byte order. The shift works on the unsigned
// value, so -5 goes out as FB FF FF FF.
void PutInt32(std::string& out, std::int32_t v) {
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * i));
    }
}

// The length 46 takes in the identifier's closing NUL, which a string built from the pointer alone
// would lose. A case can pass another identifier to get a block that must be rejected.
std::string BlockOf(const std::vector<Record>& records,
                    std::string identifier = std::string(VKTVeltrinoApp::VKTExclusionIdentifier, 46)) {
    std::string block = identifier;
    for (const Record& r : records) {
        PutInt32(block, r.bFlag);
        PutInt32(block, r.bLast);
        PutInt32(block, r.Len);
        block += r.text;
        if (!r.noNul) {
            block += '\0';
        }
    }
    return block;
}

// Len is the true length without the NUL, so "a.mid" gives 5 and its record takes 12 + 5 + 1 = 18
// bytes.
Record File(const std::string& name, bool last = false) {
    return Record{0, last ? 1 : 0, static_cast<std::int32_t>(name.size()), name};
}

constexpr plat::UINT kFullScore = 32843;

struct ReceiverCase {
    const char* what;
    std::string block;
    std::vector<String> opened;
    bool fullScore;
};

class Receiver : public ::testing::TestWithParam<ReceiverCase> {};

TEST_P(Receiver, OpensTheWholeRecordsInOrderAndStopsAtABadOne) {
    RecordingApp app(std::vector<String>{});
    FrameStandIn frame;
    ASSERT_TRUE(frame.Create());
    // The app must know the frame's handle before the block arrives, as the flag's commands are
    // posted to that window.
    app.VKTNoteMainFrameHWND(frame.GetSafeHwnd(), nullptr);
    plat::COPYDATASTRUCT data;
    // The block contains NULs, so its end is known from cbData alone. lpData points into the
    // test's parameter, which outlives the call.
    data.cbData = static_cast<plat::DWORD>(GetParam().block.size());
    data.lpData = GetParam().block.data();
    // The answer is 0 for good and bad blocks alike, so it does not tell whether anything was
    // opened.
    EXPECT_EQ(app.VKTReceivedCOPYDATASTRUCT(&data), 0);
    EXPECT_EQ(app.opened, GetParam().opened) << GetParam().what;
    EXPECT_TRUE(frame.posted.empty()) << "the flag's commands are posted, after the files";
    plat::ProcessPostedMessages();
    using Posted = std::vector<std::pair<plat::UINT, plat::WPARAM>>;
    // The order counts too: the command has to reach the frame before the maximize message.
    const Posted expected =
        GetParam().fullScore ? Posted{{plat::WM_COMMAND, kFullScore}, {VKTMAXIMIZE, 0}} : Posted{};
    EXPECT_EQ(frame.posted, expected) << GetParam().what;
}

// Includes the NUL, so substr(0, 45) drops just that byte.
const std::string kId(VKTVeltrinoApp::VKTExclusionIdentifier, 46);

// Several lengths lie at the limits. "c.mid" needs 5 + 1 bytes: with 6 left it opens, with 5 left
// it is refused. Len -1 makes Len + 1 zero and INT_MAX + 1 overflows an int, so comparing Len + 1
// with the bytes left would not be enough. Eleven bytes are one short of a record's three numbers.
// Files before a bad record stay opened and those after it are not reached, while an unknown flag
// is passed over and reading goes on.
INSTANTIATE_TEST_SUITE_P(
    Blocks, Receiver,
    ::testing::Values(
        ReceiverCase{
            "a file and the flag", BlockOf({File("a.mid"), Record{1, 1, 9, "FullScore"}}), {"a.mid"}, true},
        ReceiverCase{"the flag in another case", BlockOf({Record{1, 1, 9, "fULLsCORE"}}), {}, true},
        ReceiverCase{"another flag", BlockOf({Record{1, 0, 1, "x"}, File("b.mid", true)}), {"b.mid"}, false},
        ReceiverCase{"the last record claims more than is left",
                     BlockOf({File("a.mid"), File("b.mid"), Record{0, 1, 50, "c.mid"}}),
                     {"a.mid", "b.mid"},
                     false},
        ReceiverCase{"a wrong identifier", BlockOf({File("a.mid")}, "X" + kId.substr(1)), {}, false},
        ReceiverCase{"45 bytes", kId.substr(0, 45), {}, false},
        ReceiverCase{
            "Len -1", BlockOf({File("a.mid"), Record{0, 0, -1, ""}, File("b.mid")}), {"a.mid"}, false},
        ReceiverCase{
            "Len -5", BlockOf({File("a.mid"), Record{0, 0, -5, ""}, File("b.mid")}), {"a.mid"}, false},
        ReceiverCase{
            "Len INT_MAX", BlockOf({File("a.mid"), Record{0, 1, INT_MAX, "b.mid"}}), {"a.mid"}, false},
        ReceiverCase{"Len + 1 equal to the bytes left",
                     BlockOf({File("a.mid"), File("c.mid", true)}),
                     {"a.mid", "c.mid"},
                     false},
        ReceiverCase{"one byte short of the NUL",
                     BlockOf({File("a.mid"), Record{0, 1, 5, "c.mid", true}}),
                     {"a.mid"},
                     false},
        ReceiverCase{
            "a record's head cut short", BlockOf({File("a.mid")}) + std::string(11, '\0'), {"a.mid"}, false},
        ReceiverCase{"only the identifier", kId, {}, false},
        ReceiverCase{"UTF-8 and Latin-1 names",
                     BlockOf({File("/m/\xC3\xA9t\xC3\xA9.mid"), File("/m/\xE9t\xE9.mid", true)}),
                     {"/m/\xC3\xA9t\xC3\xA9.mid", "/m/\xE9t\xE9.mid"},
                     false}),
    vkt_test::NameByField(&ReceiverCase::what));

// The answers are given to the boxes in order, and questions lists the texts that must have been
// shown, in the same order.
struct QuestionCase {
    std::vector<String> arguments;
    std::vector<int> answers;
    bool closes;
    std::vector<std::string> questions;
};

class SecondStart : public ::testing::TestWithParam<QuestionCase> {};

const char* const kRunning = "An instance of Veltrino is already running\n";
const char* const kFailed =
    "Failed to activate the other instance of Veltrino.\nDo you want to open the file(s) anyway?";

// No instance listens here, so every hand-over fails and asks the second question.
TEST_P(SecondStart, AsksAndHandsOver) {
    plat::ScriptedMessageBoxes boxes;
    for (int answer : GetParam().answers) {
        boxes.Answer(answer);
    }
    VKTVeltrinoApp app(GetParam().arguments);
    // True means that this second start should end. No to the first question keeps it running;
    // after Yes and the failed hand-over, the second answer decides.
    EXPECT_EQ(app.VKTUserSaysCloseThisInstance(), GetParam().closes);
    std::vector<std::string> texts;
    for (const auto& box : boxes.Boxes()) {
        texts.push_back(box.text);
        EXPECT_EQ(box.caption, "Veltrino");
        EXPECT_EQ(box.owner, plat::NullHWND);
        EXPECT_EQ(box.flags, plat::MB_YESNO | plat::MB_ICONINFORMATION);
    }
    // Comparing the whole list also shows that no second question follows a No.
    EXPECT_EQ(texts, GetParam().questions);
}

// Flags do not count as files: "-FullScore" alone asks about running, and two names with the flag
// between them give 2, not 3.
INSTANTIATE_TEST_SUITE_P(
    Questions, SecondStart,
    ::testing::Values(
        QuestionCase{{}, {plat::IDNO}, false, {std::string(kRunning) + "Do you want to run it?"}},
        QuestionCase{{"-FullScore"}, {plat::IDNO}, false, {std::string(kRunning) + "Do you want to run it?"}},
        QuestionCase{{"a.mid", "-FullScore", "b.mid"},
                     {plat::IDNO},
                     false,
                     {std::string(kRunning) + "Do you want to pass the 2 file(s) to it?"}},
        QuestionCase{{"a.mid"},
                     {plat::IDYES, plat::IDYES},
                     false,
                     {std::string(kRunning) + "Do you want to pass the 1 file(s) to it?", kFailed}},
        QuestionCase{{"a.mid"},
                     {plat::IDYES, plat::IDNO},
                     true,
                     {std::string(kRunning) + "Do you want to pass the 1 file(s) to it?", kFailed}}),
    [](const ::testing::TestParamInfo<QuestionCase>& info) {
        const auto& c = info.param;
        std::string text = c.arguments.empty() ? "no arguments" : "";
        for (const String& argument : c.arguments) {
            text += argument + " ";
        }
        // The answers belong in the name because two rows have the same argument "a.mid" and would
        // otherwise clash.
        text += " answered";
        for (int answer : c.answers) {
            text += answer == plat::IDYES ? " yes" : " no";
        }
        return vkt_test::CaseName(text);
    });

// The suite can share its name with the parameterized one, which googletest registers as
// Questions/SecondStart.
TEST(SecondStart, TheBlockHoldsTheIdentifierAndARecordPerArgumentWithAbsoluteFileNames) {
    plat::ScriptedMessageBoxes boxes;
    // Yes leads to the hand-over, which fails here, and No then makes the method return true. The
    // block can still be read afterwards.
    boxes.Answer({plat::IDYES, plat::IDNO});
    // The running instance may have another current folder, where the bare name "a.mid" would mean
    // another file.
    const String folder = QDir::currentPath().toStdString();
    // A slash marks the flag as a dash does, and the record holds the name without it, hence Len
    // 9.
    VKTVeltrinoApp app(std::vector<String>{"a.mid", "/FullScore"});
    ASSERT_TRUE(app.VKTUserSaysCloseThisInstance());
    const std::string absolute = folder + "/a.mid";
    const std::string expected = BlockOf({File(absolute), Record{1, 1, 9, "FullScore"}});
    const std::vector<unsigned char>& block = app.VKTGetCommandLineBlock();
    // Built from the range, since the block has NULs inside at which a C string would end.
    EXPECT_EQ(std::string(block.begin(), block.end()), expected);
    // 46 + (13 + Len) per record: 86 bytes when the file's name is the 5 bytes "a.mid".
    EXPECT_EQ(block.size(), 86 + absolute.size() - 5);

    // Read back by the running instance, it opens the file and takes the flag.
    RecordingApp running(std::vector<String>{});
    FrameStandIn frame;
    ASSERT_TRUE(frame.Create());
    running.VKTNoteMainFrameHWND(frame.GetSafeHwnd(), nullptr);
    plat::COPYDATASTRUCT data;
    data.cbData = static_cast<plat::DWORD>(block.size());
    data.lpData = block.data();
    running.VKTReceivedCOPYDATASTRUCT(&data);
    EXPECT_EQ(running.opened, (std::vector<String>{absolute}));
    plat::ProcessPostedMessages();
    // These are the WM_COMMAND and the VKTMAXIMIZE that the flag causes.
    EXPECT_EQ(frame.posted.size(), 2u);
}

} // namespace
