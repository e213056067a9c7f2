// A key is the same virtual key on both of the layer's paths: a view of the framework (its
// OnKeyDown) and a window of the program (the key message its PreTranslateMessage sees). Each
// press reaches the window once: a press that Qt hands on from an inner widget to its parents is
// not translated again, and a new press is never taken for the one before because its event
// object has the same address.
#include "platform/framework/View.h"
#include "platform/messages/WindowMessages.h"
#include "platform/windows/Wnd.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace plat;

class KeyView : public View {
public:
    void OnKeyDown(UINT nChar, UINT, UINT) override {
        if (nChar != VK_SHIFT) { // the Shift key itself comes first for a shifted case
            keys.push_back(nChar);
        }
    }
    std::vector<UINT> keys;
};

class KeyWnd : public Wnd {
public:
    bool PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN && msg->wParam != VK_SHIFT) {
            keys.push_back(static_cast<UINT>(msg->wParam));
        }
        return swallow;
    }
    std::vector<UINT> keys;
    bool swallow = true; // false: the key goes on to the widgets, which hand it to their parents
};

struct KeyCase {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    UINT vk;
};

std::vector<KeyCase> Cases() {
    std::vector<KeyCase> cases;
    for (int i = 0; i < 12; ++i) {
        cases.push_back({static_cast<Qt::Key>(Qt::Key_F1 + i), Qt::NoModifier, VK_F1 + static_cast<UINT>(i)});
    }
    for (int c = 'A'; c <= 'Z'; ++c) {
        cases.push_back({static_cast<Qt::Key>(c), Qt::NoModifier, static_cast<UINT>(c)});
    }
    for (int c = '0'; c <= '9'; ++c) {
        cases.push_back({static_cast<Qt::Key>(c), Qt::NoModifier, static_cast<UINT>(c)});
    }
    const KeyCase more[] = {
        {Qt::Key_Insert, Qt::NoModifier, VK_INSERT},
        {Qt::Key_Delete, Qt::NoModifier, VK_DELETE},
        {Qt::Key_Backspace, Qt::NoModifier, VK_BACK},
        {Qt::Key_Escape, Qt::NoModifier, VK_ESCAPE},
        {Qt::Key_Space, Qt::NoModifier, VK_SPACE},
        // Punctuation is the key, not the character: '.' is not Delete, '-' is not Insert, and
        // Shift gives the same key.
        {Qt::Key_Period, Qt::NoModifier, VK_OEM_PERIOD},
        {Qt::Key_Greater, Qt::ShiftModifier, VK_OEM_PERIOD},
        {Qt::Key_Minus, Qt::NoModifier, VK_OEM_MINUS},
        {Qt::Key_Underscore, Qt::ShiftModifier, VK_OEM_MINUS},
        {Qt::Key_Comma, Qt::NoModifier, VK_OEM_COMMA},
        {Qt::Key_Equal, Qt::NoModifier, VK_OEM_PLUS},
        {Qt::Key_Plus, Qt::ShiftModifier, VK_OEM_PLUS},
        {Qt::Key_Semicolon, Qt::NoModifier, VK_OEM_1},
        {Qt::Key_Colon, Qt::ShiftModifier, VK_OEM_1},
        {Qt::Key_Slash, Qt::NoModifier, VK_OEM_2},
        {Qt::Key_QuoteLeft, Qt::NoModifier, VK_OEM_3},
        {Qt::Key_BracketLeft, Qt::NoModifier, VK_OEM_4},
        {Qt::Key_Backslash, Qt::NoModifier, VK_OEM_5},
        {Qt::Key_BracketRight, Qt::NoModifier, VK_OEM_6},
        {Qt::Key_Apostrophe, Qt::NoModifier, VK_OEM_7},
        {Qt::Key_Exclam, Qt::ShiftModifier, '1'},
    };
    cases.insert(cases.end(), std::begin(more), std::end(more));
    return cases;
}

TEST(KeyTranslation, BothPathsGiveTheSameVirtualKeys) {
    KeyView view;
    view.Create(nullptr);
    view.GetWidget()->resize(100, 100);
    view.GetWidget()->show();

    QWidget surface;
    KeyWnd wnd;
    ASSERT_TRUE(wnd.CreateWindowOnWidget(&surface, nullptr, 1, 0));
    surface.setFocusPolicy(Qt::StrongFocus);
    surface.show();
    QApplication::setActiveWindow(&surface);
    surface.setFocus();

    for (const KeyCase& c : Cases()) {
        view.keys.clear();
        wnd.keys.clear();
        QTest::keyClick(view.GetWidget(), c.key, c.modifiers);
        QTest::keyClick(&surface, c.key, c.modifiers);
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        ASSERT_EQ(view.keys, std::vector<UINT>{c.vk});
        ASSERT_EQ(wnd.keys, std::vector<UINT>{c.vk});
    }
}

// A window without the focus, and an inner widget of it that leaves keys to its parents.
struct UnfocusedWindow {
    UnfocusedWindow() {
        EXPECT_TRUE(wnd.CreateWindowOnWidget(&surface, nullptr, 1, 0));
        wnd.swallow = false;
        inner = new QWidget(&surface);
        inner->resize(20, 20);
        elsewhere = new QWidget(&surface);
        elsewhere->setFocusPolicy(Qt::StrongFocus);
        surface.resize(100, 100);
        surface.show();
        QApplication::setActiveWindow(&surface);
        elsewhere->setFocus();
    }
    QWidget surface;
    KeyWnd wnd;
    QWidget* inner = nullptr;
    QWidget* elsewhere = nullptr;
};

struct ReusedPressCase {
    const char* name;
    bool toInner; // sent to the inner widget, whose parent is the window
};

class ReusedKeyPress : public ::testing::TestWithParam<ReusedPressCase> {};

TEST_P(ReusedKeyPress, TwoPressesFromOneEventObjectBothArriveOnce) {
    UnfocusedWindow window;
    QWidget* receiver = GetParam().toInner ? window.inner : &window.surface;
    ASSERT_NE(QApplication::focusWidget(), receiver);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(receiver, &press);
    QApplication::sendEvent(receiver, &press);
    EXPECT_EQ(window.wnd.keys, (std::vector<UINT>{'A', 'A'}));
}

INSTANTIATE_TEST_SUITE_P(Receivers, ReusedKeyPress,
                         ::testing::Values(ReusedPressCase{"TheWindowItself", false},
                                           ReusedPressCase{"AnInnerWidget", true}),
                         [](const ::testing::TestParamInfo<ReusedPressCase>& info) {
                             return info.param.name;
                         });

// Presses made one after the other, as QTest makes them, may share an address; a press handed on
// from the inner widget to the window between them is still translated only once.
TEST(KeyTranslation, PressesHandedOnToTheParentAreTranslatedOncePerPress) {
    UnfocusedWindow window;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(window.inner, Qt::Key_B);
        QTest::keyClick(&window.surface, Qt::Key_B);
    }
    EXPECT_EQ(window.wnd.keys, (std::vector<UINT>(6, 'B')));
}

} // namespace
