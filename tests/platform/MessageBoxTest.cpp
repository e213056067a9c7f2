// Message boxes: the default button within its set, the scripted responder, stderr without a service, no GUI
// service off the GUI thread.
#include "platform/core/MessageBox.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/messages/Thread.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

#include <thread>

using namespace plat;

namespace {

// Checks how a message box gets its answer: from a script, from an installed service, or from the
// default button when neither can be asked. The table-driven cases pass flag words straight to
// MessageBoxDefaultButton, while the other tests call MessageBox and compare its answer with what
// the responder, the service or stderr received. The installed service is shared state, so a test
// that sets one must put the previous one back, or the test that expects stderr output would no
// longer get it.
struct DefaultCase {
    UINT flags;
    int expected;
};

class MessageBoxDefault : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(MessageBoxDefault, DefaultButtonStaysInsideItsSet) {
    EXPECT_EQ(MessageBoxDefaultButton(GetParam().flags), GetParam().expected);
}

// The names of the boxes' button sets, by MB_TYPEMASK.
const char* const kButtonSetNames[] = {"ok",     "ok cancel",   "abort retry ignore", "yes no cancel",
                                       "yes no", "retry cancel"};

// A default button beyond the end of its set falls back to the last button, not the first:
// MB_YESNO with the third button gives IDNO.
INSTANTIATE_TEST_SUITE_P(Sets, MessageBoxDefault,
                         ::testing::Values(DefaultCase{MB_OK, IDOK}, DefaultCase{MB_OK | MB_DEFBUTTON3, IDOK},
                                           DefaultCase{MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
                                           DefaultCase{MB_YESNOCANCEL, IDYES},
                                           DefaultCase{MB_YESNOCANCEL | MB_DEFBUTTON2, IDNO},
                                           DefaultCase{MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
                                           DefaultCase{MB_YESNO | MB_DEFBUTTON2, IDNO},
                                           DefaultCase{MB_YESNO | MB_DEFBUTTON3, IDNO}, // clamped to the set
                                           DefaultCase{MB_ABORTRETRYIGNORE | MB_DEFBUTTON3, IDIGNORE},
                                           DefaultCase{MB_RETRYCANCEL, IDRETRY}),
                         [](const ::testing::TestParamInfo<DefaultCase>& info) {
                             const auto& c = info.param;
                             // The type bits index the name array and the default bits give the
                             // button number: MB_YESNO | MB_DEFBUTTON3 gives index 4, "yes no",
                             // and 1 + (0x200 >> 8) = 3. A new button set needs its name added to
                             // the array.
                             return vkt_test::CaseNameOf(kButtonSetNames[c.flags & MB_TYPEMASK], "button",
                                                         1 + ((c.flags & MB_DEFMASK) >> 8));
                         });

TEST(MessageBox, ScriptedResponderRecordsAndAnswers) {
    ScriptedMessageBoxes boxes;
    // Answers are used up in order, one per box, whatever the owner or the flags.
    boxes.Answer({IDNO, IDCANCEL});
    EXPECT_EQ(MessageBox(42, "text one", "cap", MB_YESNOCANCEL), IDNO);
    EXPECT_EQ(MessageBox(NullHWND, "text two", "cap2", MB_YESNOCANCEL | MB_ICONSTOP), IDCANCEL);
    // Script used up: the default button.
    EXPECT_EQ(MessageBox(NullHWND, "three", "cap3", MB_YESNO | MB_DEFBUTTON2), IDNO);
    const auto recorded = boxes.Boxes();
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[0].owner, 42u);
    EXPECT_EQ(recorded[0].text, "text one");
    EXPECT_EQ(recorded[0].caption, "cap");
    EXPECT_EQ(recorded[1].flags, MB_YESNOCANCEL | MB_ICONSTOP);
}

TEST(MessageBox, WithoutServiceWritesToStderrAndTakesTheDefault) {
    ::testing::internal::CaptureStderr();
    const int answer = MessageBox(NullHWND, "the text", "the caption", MB_OKCANCEL | MB_DEFBUTTON2);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, IDCANCEL);
    EXPECT_NE(err.find("the caption"), std::string::npos);
    EXPECT_NE(err.find("the text"), std::string::npos);
}

// A service that serves only the GUI thread is not called from another thread.
class GuiOnlyService : public MessageBoxService {
public:
    int calls = 0;
    int Show(const MessageBoxRequest&) override {
        ++calls;
        // Differs from IDYES, the default of MB_YESNO, so the answer alone shows whether the
        // service was asked.
        return IDNO;
    }
};

TEST(MessageBox, GuiOnlyServiceIsNotUsedOffTheGuiThread) {
    GuiOnlyService service;
    MessageBoxService* previous = InstallMessageBoxService(&service);
    EXPECT_TRUE(IsGuiThread());
    EXPECT_EQ(MessageBox(NullHWND, "on gui", "c", MB_YESNO), IDNO);
    int offThread = 0;
    ::testing::internal::CaptureStderr();
    // The join finishes the write to offThread and the stderr output before either is read.
    std::thread([&] { offThread = MessageBox(NullHWND, "off gui", "c", MB_YESNO); }).join();
    const std::string err = ::testing::internal::GetCapturedStderr();
    // The service is a local object, so its pointer must not stay installed after the test.
    InstallMessageBoxService(previous);
    EXPECT_EQ(service.calls, 1);
    EXPECT_EQ(offThread, IDYES);
    EXPECT_NE(err.find("off gui"), std::string::npos);
}

} // namespace
