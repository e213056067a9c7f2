// Toolbar 128 on a main frame with its strip of pictures, icon 128, accelerators 128 through the
// layer's key translation, and the string table's captions, template strings, prompts and tips.
#include "resources/VKTAccelerators.h"
#include "resources/VKTMenus.h"
#include "resources/VKTStringTable.h"
#include "resources/VKTToolBar.h"

#include "platform/core/StringTable.h"
#include "platform/drawing/Resources.h"
#include "platform/framework/Accelerator.h"
#include "platform/framework/Frame.h"
#include "platform/framework/ToolBar.h"
#include "platform/messages/KeyMapping.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QToolBar>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using namespace plat;

// Fills the string table and registers menus, accelerators, toolbar and icon before each test, so
// that the tests can load them by number. Several kinds share the number 128 and are told apart by
// the loading function.
class ToolBarAndStringsTest : public ::testing::Test {
protected:
    void SetUp() override {
        VKT_FillStringTable();
        VKTRegisterMenus();
        VKTRegisterAccelerators();
        VKTRegisterToolBar();
        VKTRegisterIcon();
    }
};

TEST_F(ToolBarAndStringsTest, ToolBar128HasItsButtonsInGroupsWithPicturesAndTips) {
    auto* frame = new MDIFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(128));
    ToolBar bar;
    ASSERT_TRUE(bar.Create(frame));
    ASSERT_TRUE(bar.LoadToolBar(128));
    int buttons = 0;
    // Starts at 1 because separators stand between groups: 9 separators give 10 groups. With the
    // 29 buttons, the bar therefore has 38 items.
    int groups = 1;
    for (int i = 0; i < bar.GetCount(); ++i) {
        (bar.GetItemID(i) == 0 ? groups : buttons) += 1;
    }
    EXPECT_EQ(buttons, 29);
    EXPECT_EQ(groups, 10);

    struct Tip {
        UINT id;
        const char* tip;
    };
    for (const Tip t : {Tip{32843, "Full score (all tracks)"}, Tip{32905, "Repeat"}, Tip{32904, "Play now"},
                        Tip{32844, "Full score (scrolling, all tracks)"}, Tip{57601, "Open"}}) {
        EXPECT_EQ(bar.GetToolTip(t.id), t.tip) << t.id;
    }
    // Every button shows a picture of its own, cut from bitmap 128.
    EXPECT_EQ(GetBitmapResourceSize(128), (Size{29 * 16, 15}));
    // Holds one hash per distinct picture. Equal pictures collapse into one entry, so the size
    // reaches 29 only if all buttons differ.
    std::set<qint64> pictures;
    for (QAction* action : bar.GetQToolBar()->actions()) {
        // Separators are actions too, but have no picture to check.
        if (action->isSeparator()) {
            continue;
        }
        ASSERT_FALSE(action->icon().isNull()) << action->toolTip().toStdString();
        // Asks for the size of one cell of the strip, 16 by 15.
        const QImage image = action->icon().pixmap(16, 15).toImage();
        // Hashes the pixel bytes, since cache keys can differ for equal pictures. A null image
        // counts as 0. A hash collision could only lower the count, so it can't hide a duplicate.
        pictures.insert(
            image.cacheKey() == 0
                ? 0
                : static_cast<qint64>(qHash(QByteArray(reinterpret_cast<const char*>(image.constBits()),
                                                       static_cast<int>(image.sizeInBytes())))));
    }
    EXPECT_EQ(pictures.size(), 29u);
    frame->DestroyWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ToolBarAndStringsTest, Icon128HasBothSizes) {
    const Icon icon = LoadIcon(128);
    ASSERT_FALSE(icon.IsNull());
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(icon.GetSize(ICON_SMALL), (Size{16, 16}));
    EXPECT_EQ(icon.GetSize(ICON_BIG), (Size{32, 32}));
}

TEST_F(ToolBarAndStringsTest, Accelerators128FromQtKeys) {
    const std::vector<ACCEL>* table = LoadAccelerators(128);
    // Must stop here on null, because the loop dereferences `table`.
    ASSERT_NE(table, nullptr);
    // A `command` of 0 means that no accelerator may match.
    struct Row {
        int qtKey;
        bool shift, control, alt;
        UINT command;
    };
    // The same key appears with different modifiers to show that they count: S gives 32875 with
    // Alt, 32870 with Alt and Shift, and 57603 with Control. The last three rows match nothing.
    const Row rows[] = {
        {Qt::Key_B, false, false, true, 32784},       {Qt::Key_B, true, false, true, 32869},
        {Qt::Key_S, false, false, true, 32875},       {Qt::Key_S, true, false, true, 32870},
        {Qt::Key_N, false, true, false, 57600},       {Qt::Key_O, false, true, false, 57601},
        {Qt::Key_S, false, true, false, 57603},       {Qt::Key_P, false, true, false, 57607},
        {Qt::Key_C, false, true, false, 57634},       {Qt::Key_Insert, false, true, false, 57634},
        {Qt::Key_X, false, true, false, 57635},       {Qt::Key_Delete, true, false, false, 57635},
        {Qt::Key_V, false, true, false, 57637},       {Qt::Key_Insert, true, false, false, 57637},
        {Qt::Key_Z, false, true, false, 57643},       {Qt::Key_Backspace, false, false, true, 57643},
        {Qt::Key_Escape, false, false, false, 32786}, {Qt::Key_F1, false, false, false, 32788},
        {Qt::Key_F1, true, false, false, 57669},      {Qt::Key_F6, false, false, false, 57680},
        {Qt::Key_F6, true, false, false, 57681},      {Qt::Key_Period, false, true, false, 0},
        {Qt::Key_Minus, true, false, false, 0},       {Qt::Key_B, false, false, false, 0},
    };
    for (const Row& r : rows) {
        // The message has no field for Shift or Control, so they are set here before matching.
        internal::SetKeyModifiers(r.shift, r.control, r.alt);
        const UINT vk = internal::VirtualKeyOf(r.qtKey);
        // Follows the Windows convention: with Alt down the message is WM_SYSKEYDOWN and bit 29 of
        // lParam is set. The low 1 is the repeat count, so Alt+B carries 0x20000001 and Ctrl+N
        // just 1.
        const MSG msg{NullHWND, r.alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk,
                      static_cast<LPARAM>(1 | (r.alt ? (KF_ALTDOWN << 16) : 0))};
        EXPECT_EQ(MatchAccelerator(*table, msg), r.command)
            << r.qtKey << " " << r.shift << r.control << r.alt;
    }
    // The modifier state outlives this test, so it is cleared for the tests that follow.
    internal::SetKeyModifiers(false, false, false);
}

TEST_F(ToolBarAndStringsTest, CaptionTemplateStringsPromptsAndTips) {
    EXPECT_EQ(LoadString(128), "Veltrino");
    // `n` counts the parts of one string from 0. For the command 32843, part 0 is the prompt and
    // part 1 the tip that the toolbar test also expects.
    struct Field {
        UINT id;
        int n;
        const char* text;
    };
    // The last row covers a command with a prompt but no tip: part 1 of 32784 must come back
    // empty.
    for (const Field f :
         {Field{171, 3, "MIDI files (*.MID)"}, Field{171, 4, ".MID"},
          Field{226, 3, "Midi text files (*.MID.TXT)"}, Field{226, 4, ".MID.TXT"},
          Field{226, 6, "VKTVeltrinoApp Document"}, Field{32843, 0, "Open full score for all tracks"},
          Field{32843, 1, "Full score (all tracks)"}, Field{32788, 1, "Help"},
          Field{32905, 0, "Play the active MIDI file and repeat"}, Field{32905, 1, "Repeat"},
          Field{32844, 0, "Open scolling full score for all tracks"},
          Field{32784, 0, "Make the score bigger"}, Field{32784, 1, ""}}) {
        EXPECT_EQ(ExtractSubString(LoadString(f.id), f.n), f.text) << f.id << " " << f.n;
    }
}

} // namespace
