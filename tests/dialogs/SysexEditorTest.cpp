// The sysex editor: the text it makes of its record's bytes, the bytes OK takes from the text it
// holds (only a text that parses and ends with F7, else nothing happens), the record owning the new
// bytes, the time and mode, Cancel, its resizing layout and its picture.
#include "EventEditorsTestSupport.h"

#include "dialogs/VKT_SysexEvent_Dialog.h"
#include "resources/VKTDialogIds.h"
#include "resources/VKTDialogTemplates.h"
#include "support/CaseNames.h"

#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/windows/WindowStyles.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace plat;
using namespace editortest;

namespace {

using Bytes = std::vector<VKT_CharForData>;

// Copies the record's bytes into a vector that can be compared. With a length of 0 both ends of
// the range are the same pointer, so nothing is read and the result is empty.
Bytes RecordBytes(const VKT_SysexEvent_Dialog_Info& info) {
    return Bytes(info.buffer.get(), info.buffer.get() + info.length);
}

class SysexEditor : public ::testing::Test {
protected:
    void SetUp() override {
        VKTRegisterDialogTemplates();
        doc = OpenDocument(env, Piece192());
        ASSERT_NE(doc, nullptr);
    }
    // Runs the dialog modally on the record and returns how it was closed. DoModal does not return
    // until the dialog ends, so the answer is set up beforehand and act runs while the dialog is
    // open. For that reason act must close the dialog itself, with OK or Cancel. The check on
    // answered catches a dialog that ended without act having run.
    int Run(VKT_SysexEvent_Dialog_Info* info, const std::function<void(VKT_SysexEvent_Dialog&)>& act) {
        VKT_SysexEvent_Dialog dialog(info, doc.get());
        DialogAnswer<VKT_SysexEvent_Dialog> answer(act);
        const int result = dialog.DoModal();
        EXPECT_TRUE(answer.answered);
        return result;
    }

    TestProfileFolder profile;
    ScriptedMessageBoxes boxes;
    vkt_test::DocumentEnvironment env;
    std::unique_ptr<VKTVeltrinoDoc> doc;
};

struct TextCase {
    std::string name;
    Bytes bytes;
    std::string text;
};

class SysexTexts : public SysexEditor, public ::testing::WithParamInterface<TextCase> {};

// Opens the dialog on each record, reads the text and clicks OK straight away. Each byte is
// written as a space and two digits, and a line break comes only before a fifth or ninth byte, so
// eight bytes make two lines with nothing after them.
TEST_P(SysexTexts, HoldFourBytesALineAndNoBreakAfterTheLast) {
    const TextCase& c = GetParam();
    VKT_SysexEvent_Dialog_Info info(0, static_cast<int>(c.bytes.size()), c.bytes.data());
    std::string text;
    bool open = false;
    const int result = Run(&info, [&](VKT_SysexEvent_Dialog& d) {
        text = Text(d, kIdcSysexEventData);
        Click(d, IDOK);
        open = StillOpen(d);
        // The empty record has no F7 at its end, so OK leaves its dialog open. Cancel is then
        // needed to let DoModal return, which is why that case expects IDCANCEL.
        if (open) {
            Click(d, IDCANCEL);
        }
    });
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(result, c.bytes.empty() ? IDCANCEL : IDOK) << "OK on the text as it opened";
    EXPECT_EQ(RecordBytes(info), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SysexTexts,
    ::testing::Values(TextCase{"none", {}, ""}, TextCase{"one", {0xF7}, " F7"},
                      TextCase{"four", {0x7E, 0x7F, 0x09, 0xF7}, " 7E 7F 09 F7"},
                      TextCase{"five", {0x43, 0x10, 0x4C, 0x00, 0xF7}, " 43 10 4C 00\r\n F7"},
                      TextCase{"eight", {1, 2, 3, 4, 5, 6, 7, 0xF7}, " 01 02 03 04\r\n 05 06 07 F7"},
                      TextCase{
                          "nine", {1, 2, 3, 4, 5, 6, 7, 8, 0xF7}, " 01 02 03 04\r\n 05 06 07 08\r\n F7"}),
    vkt_test::NameByField(&TextCase::name));

TEST_F(SysexEditor, OpensOnItsRecordsBytesInCapitals) {
    const Bytes bytes = {0x43, 0x10, 0x4C, 0x00, 0xF7};
    VKT_SysexEvent_Dialog_Info info(0, 5, bytes.data());
    // Filled in while the dialog is open and checked after Run, when the dialog no longer exists.
    std::string caption, text;
    bool resizable = false;
    Run(&info, [&](VKT_SysexEvent_Dialog& d) {
        caption = d.GetWindowText();
        text = Text(d, kIdcSysexEventData);
        resizable = (d.GetStyle() & WS_THICKFRAME) != 0;
        Click(d, IDOK);
    });
    EXPECT_EQ(caption, "Veltrino - Sysex Event");
    EXPECT_EQ(text, " 43 10 4C 00\r\n F7");
    EXPECT_TRUE(resizable);
    EXPECT_EQ(RecordBytes(info), bytes) << "OK on the text as it opened";
}

// One attempt at OK. An empty pasted text stands for deleting everything in the box, and after
// repeats the original five bytes wherever OK is refused.
struct SysexOk {
    std::string name;
    std::string pasted;
    bool accepted;
    Bytes after; // the record's bytes afterwards
};

class SysexOks : public SysexEditor, public ::testing::WithParamInterface<SysexOk> {};

TEST_P(SysexOks, TakeOnlyAParsedTextThatEndsWithF7) {
    const SysexOk& c = GetParam();
    const Bytes before = {0x7E, 0x7F, 0x09, 0x01, 0xF7};
    VKT_SysexEvent_Dialog_Info info(768, 5, before.data());
    // Kept to compare addresses later. It must not be read through after an accepted OK, because
    // the record then holds another buffer.
    const VKT_CharForData* oldBuffer = info.buffer.get();
    bool open = false;
    std::string shown;
    const int result = Run(&info, [&](VKT_SysexEvent_Dialog& d) {
        // The time is changed in every case, so that a refused OK has a new value, 100, that it
        // could wrongly have written over the 768.
        Retype(*d.VKTGetTimeInfo(), kIdcTimeInfodtFromStart, "100");
        if (c.pasted.empty()) {
            Retype(d, kIdcSysexEventData, ""); // all of it deleted
        } else {
            Paste(d, kIdcSysexEventData, c.pasted);
        }
        shown = Text(d, kIdcSysexEventData);
        Click(d, IDOK);
        open = StillOpen(d);
        if (open) {
            Click(d, IDCANCEL);
        }
    });
    // For a refused text the IDCANCEL comes from the Cancel click above and not from OK, which
    // closes nothing.
    EXPECT_EQ(result, c.accepted ? IDOK : IDCANCEL) << shown;
    EXPECT_EQ(open, !c.accepted);
    EXPECT_TRUE(boxes.Boxes().empty()) << "refused without a word";
    EXPECT_EQ(RecordBytes(info), c.after);
    EXPECT_EQ(info.dtFromStartOfEvent, c.accepted ? 100 : 768) << "a refused OK writes no time either";
    if (c.accepted) {
        EXPECT_NE(info.buffer.get(), oldBuffer) << "the record owns a new copy";
    }
}

// A lone F7 is the shortest text accepted. The text ending in F6 parses but has the wrong last
// byte, while the nine digits of the next one leave an F without its partner. A leading F0 is kept
// as an ordinary byte and is not required.
INSTANTIATE_TEST_SUITE_P(
    Cases, SysexOks,
    ::testing::Values(SysexOk{"typed_43104c00f7", "43104c00f7", true, {0x43, 0x10, 0x4C, 0x00, 0xF7}},
                      SysexOk{"four_bytes", "f07e7ff7", true, {0xF0, 0x7E, 0x7F, 0xF7}},
                      SysexOk{"just_F7", "F7", true, {0xF7}},
                      SysexOk{"ending_F6_refused", "43104c00f6", false, {0x7E, 0x7F, 0x09, 0x01, 0xF7}},
                      SysexOk{"half_a_byte_refused", "43104c00f", false, {0x7E, 0x7F, 0x09, 0x01, 0xF7}},
                      SysexOk{"deleted_refused", "", false, {0x7E, 0x7F, 0x09, 0x01, 0xF7}}),
    vkt_test::NameByField(&SysexOk::name));

TEST_F(SysexEditor, APastedMessageLaysOutInCapitals) {
    // Starts from a record without bytes, so all that comes back was pasted. The six bytes in
    // small letters are laid out anew as a line of four and a line of two.
    VKT_SysexEvent_Dialog_Info info(0);
    std::string text;
    Run(&info, [&](VKT_SysexEvent_Dialog& d) {
        Paste(d, kIdcSysexEventData, "f0 7e 7f 09 01 f7");
        text = Text(d, kIdcSysexEventData);
        Click(d, IDOK);
    });
    EXPECT_EQ(text, " F0 7E 7F 09\r\n 01 F7");
    EXPECT_EQ(RecordBytes(info), (Bytes{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));
}

TEST_F(SysexEditor, TheModeAndTimeComeBackAndCancelWritesNothing) {
    const Bytes bytes = {0xF0, 0xF7};
    // The same changes are made twice, closed once with OK and once with Cancel, so the second
    // round shows that each of the three results depends on OK.
    for (const bool ok : {true, false}) {
        VKT_SysexEvent_Dialog_Info info(768, 2, bytes.data());
        Run(&info, [&](VKT_SysexEvent_Dialog& d) {
            Wnd& e = *d.VKTGetTimeInfo();
            Retype(e, kIdcTimeInfoBeat, "3");
            Click(e, kIdcTimeInfoWarpTime);
            Paste(d, kIdcSysexEventData, "41f7");
            Click(d, ok ? IDOK : IDCANCEL);
        });
        // The event starts at 768, which is four beats of 192 and so the first beat of a bar. Beat
        // 3 is two beats later: 768 + 384 = 1152.
        EXPECT_EQ(info.dtFromStartOfEvent, ok ? 1152 : 768);
        EXPECT_EQ(info.TimeInfoMode, ok ? 1 : 0);
        EXPECT_EQ(RecordBytes(info), ok ? (Bytes{0x41, 0xF7}) : bytes);
    }
}

TEST_F(SysexEditor, GrowsItsTextWithTheWindowAndStopsAtItsMinimumSize) {
    const Bytes bytes = {0xF0, 0xF7};
    VKT_SysexEvent_Dialog_Info info(0, 2, bytes.data());
    Run(&info, [&](VKT_SysexEvent_Dialog& d) {
        // Measures a control relative to its parent, so that moving the dialog on the screen would
        // not count as a change.
        const auto rectOf = [&](Wnd* w) {
            Rect r;
            w->GetWindowRectInParent(&r);
            return r;
        };
        const Rect edit = rectOf(Control(d, kIdcSysexEventData));
        const Rect ok = rectOf(Control(d, IDOK));
        const Rect box = rectOf(Control(d, kIdcTimeInfoPlaceholder));
        // The time editor is a window of its own beside the placeholder. Both are measured,
        // because they must move down together.
        const Rect editor = rectOf(d.VKTGetTimeInfo());
        const Rect mark = rectOf(Control(d, kIdcSysexEventMinimumSize));
        Rect client;
        d.GetClientRect(&client);
        const Size least = d.VKTGetResizableWindowInfo().VKTGetMinimumSize();
        // The minimum has to reach at least the right and bottom edges of the marker control, so a
        // layout that moves the marker changes the limit too.
        EXPECT_GE(least.cx, mark.right);
        EXPECT_GE(least.cy, mark.bottom);
        Rect window;
        d.GetWindowRect(&window);
        d.MoveWindow(window.left, window.top, window.Width() + 100, window.Height() + 80);
        Drain();
        const Rect edit2 = rectOf(Control(d, kIdcSysexEventData));
        // The text box takes up all of the growth, 100 across and 80 down. The OK button therefore
        // only moves right and the time controls only move down.
        EXPECT_EQ(edit2.Width(), edit.Width() + 100);
        EXPECT_EQ(edit2.Height(), edit.Height() + 80);
        EXPECT_EQ(rectOf(Control(d, IDOK)).left, ok.left + 100);
        EXPECT_EQ(rectOf(Control(d, kIdcTimeInfoPlaceholder)).top, box.top + 80);
        EXPECT_EQ(rectOf(d.VKTGetTimeInfo()).top, editor.top + 80);
        // Taken before Cancel, while the dialog still has a window to draw.
        EXPECT_TRUE(SavePicture(d, "sysex-event-dialog-grown.png"));
        Click(d, IDCANCEL);
    });
}

} // namespace
