// Dialogs from templates: placement in dialog units, tab order and z-order, control ids, the
// modal run's results from the buttons and keys, the keys it keeps from the other windows, and the
// initial focus.
#include "platform/windows/Dialog.h"
#include "platform/windows/Button.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/Edit.h"
#include "platform/windows/WindowStyles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace plat;

namespace {

// SmallTemplate registers under this id. The radio button test takes kTemplate + 1 for its
// five-control variant, so the four controls the other tests count on stay as they are under this
// one.
constexpr UINT kTemplate = 9001;

// A small modal dialog: an edit, a check box, OK (default) and Cancel.
DialogTemplate SmallTemplate() {
    DialogTemplate t;
    t.id = kTemplate;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.caption = "Small";
    t.cx = 120;
    t.cy = 60;
    // The order of the items matters to the tests: it gives the tab order and the z-order, and the
    // edit, being the first tab stop, gets the initial focus of a modal run. SendKey without an
    // earlier SetFocus relies on that.
    t.items = {
        {WC_EDIT, 100, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 7, 7, 50, 12},
        {WC_BUTTON, 101, "Check", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 7, 23, 50, 10},
        {WC_BUTTON, IDOK, "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 63, 7, 50, 14},
        {WC_BUTTON, IDCANCEL, "Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 63, 24, 50, 14},
    };
    return t;
}

// Gives the key press to whatever has the focus. With no focus the assertion records a failure and
// leaves only this helper, so the caller goes on; in a modal run the watchdog then ends the loop.
void SendKey(int key) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    // sendEvent delivers before it returns, so the event can live on the stack and the dialog has
    // dealt with the key when the helper ends.
    QApplication::sendEvent(target, &press);
}

// Ends a modal run that the test's action failed to end. The timer lives as long as the run, so it
// never fires at a dialog that is gone (a later test's event loop would run it otherwise).
class ModalWatchdog {
public:
    // The timer's callback keeps a reference to the dialog, so the watchdog must be declared after
    // the dialog and go out of scope before it.
    explicit ModalWatchdog(Dialog& dialog) {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [&dialog] {
            if (dialog.IsModalRunning()) {
                // -2 is a result that no test expects, so a run ended from here shows up as a
                // failed comparison and not as a hang.
                dialog.EndDialog(-2);
            }
        });
        m_timer.start(3000);
    }

private:
    QTimer m_timer;
};

// Runs `action` once the modal loop is running.
int RunModal(Dialog& dialog, std::function<void()> action) {
    // A zero timer fires only once an event loop turns. Queued before DoModal, the action
    // therefore runs inside the modal loop, when the dialog's controls exist and the initial focus
    // is set.
    QTimer::singleShot(0, [action] { action(); });
    const ModalWatchdog watchdog(dialog);
    return dialog.DoModal();
}

} // namespace

// Horizontal units are multiplied by 6/4 and vertical ones by 13/8, rounded to the nearest pixel
// with halves going away from zero. So 17 gives 25.5, hence 26, across and 27.625, hence 28, down;
// -4 gives -6.5, hence -7, down.
TEST(DialogUnits, ConvertWithBaseUnits6And13) {
    struct Case {
        int units, x, y;
    } cases[] = {{0, 0, 0},    {4, 6, 7},       {8, 12, 13}, {17, 26, 28},
                 {12, 18, 20}, {292, 438, 475}, {-4, -6, -7}};
    for (const Case& c : cases) {
        EXPECT_EQ(DialogUnitsToPixelsX(c.units), c.x) << c.units;
        EXPECT_EQ(DialogUnitsToPixelsY(c.units), c.y) << c.units;
    }
}

TEST(DialogTemplate, ControlsSitAtConvertedRectanglesInTabOrder) {
    RegisterDialogTemplate(SmallTemplate());
    Dialog dialog(kTemplate, nullptr);
    ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
    Rect client;
    dialog.GetClientRect(&client);
    // 120 x 60 units become 180 x 97.5, rounded to 98. The template's size is that of the client
    // area; the caption comes on top of it.
    EXPECT_EQ(client, (Rect{0, 0, 180, 98}));

    // Position and size are converted separately and then added. The check box has its top at 23
    // units (37.375, so 37) and a height of 10 (16.25, so 16), which puts its bottom at 53;
    // converting the bottom edge of 33 units in one go would give 54.
    struct Expected {
        int id;
        Rect pixels;
    } expected[] = {{100, {11, 11, 11 + 75, 11 + 20}},
                    {101, {11, 37, 11 + 75, 37 + 16}},
                    {IDOK, {95, 11, 95 + 75, 11 + 23}},
                    {IDCANCEL, {95, 39, 95 + 75, 39 + 23}}};
    std::vector<QWidget*> widgets;
    for (const Expected& e : expected) {
        Wnd* control = dialog.GetDlgItem(e.id);
        ASSERT_NE(control, nullptr) << e.id;
        EXPECT_EQ(control->GetDlgCtrlID(), e.id);
        Rect r;
        control->GetWindowRectInParent(&r);
        EXPECT_EQ(r, e.pixels) << e.id;
        widgets.push_back(control->GetWidget());
    }
    EXPECT_EQ(dialog.GetDlgItem(555), nullptr);
    // The template's window class decides the type of the control object: GetDlgItem hands out an
    // Edit for WC_EDIT and a Button for WC_BUTTON, though the test attached no objects of its own.
    EXPECT_NE(dynamic_cast<Edit*>(dialog.GetDlgItem(100)), nullptr);
    EXPECT_NE(dynamic_cast<Button*>(dialog.GetDlgItem(101)), nullptr);

    // Tab order is template order.
    for (size_t i = 0; i + 1 < widgets.size(); ++i) {
        QWidget* next = widgets[i]->nextInFocusChain();
        // Qt's focus chain also runs through widgets that cannot take the focus, so these are
        // stepped over before the comparison. The chain is a ring, so the walk comes to a
        // focusable widget in the end.
        while (next->focusPolicy() == Qt::NoFocus) {
            next = next->nextInFocusChain();
        }
        EXPECT_EQ(next, widgets[i + 1]) << i;
    }
    // Z-order: the first control is the topmost (last in Qt's stacking list).
    const QObjectList& children = dialog.GetWidget()->children();
    // Qt paints later siblings over earlier ones, so a higher index means nearer to the top. The
    // child list thus runs against the tab order checked above, and a change that creates controls
    // in plain template order must still keep both.
    auto index = [&](QWidget* w) { return children.indexOf(w); };
    EXPECT_GT(index(widgets[0]), index(widgets[1]));
    EXPECT_GT(index(widgets[1]), index(widgets[3]));
    dialog.DestroyWindow();
}

TEST(DialogTemplate, MissingTemplateFailsTheRun) {
    Dialog dialog(4242, nullptr);
    // Nothing is registered under 4242, so DoModal must return -1 without entering its loop. That
    // is why it is called directly, with no action and no watchdog to end a run.
    EXPECT_EQ(dialog.DoModal(), -1);
}

TEST(ModalDialog, ButtonsKeysAndSystemCloseGiveTheirResults) {
    RegisterDialogTemplate(SmallTemplate());
    struct Case {
        const char* name;
        std::function<void(Dialog&)> act;
        int expected;
    } cases[] = {
        {"OK clicked",
         [](Dialog& d) { qobject_cast<QAbstractButton*>(d.GetDlgItem(IDOK)->GetWidget())->click(); }, IDOK},
        {"Cancel clicked",
         [](Dialog& d) { qobject_cast<QAbstractButton*>(d.GetDlgItem(IDCANCEL)->GetWidget())->click(); },
         IDCANCEL},
        {"Enter in the edit",
         [](Dialog& d) {
             // Enter in the edit presses the default button, which BS_DEFPUSHBUTTON makes OK.
             d.GetDlgItem(100)->SetFocus();
             SendKey(Qt::Key_Return);
         },
         IDOK},
        {"Escape",
         [](Dialog& d) {
             d.GetDlgItem(100)->SetFocus();
             SendKey(Qt::Key_Escape);
         },
         IDCANCEL},
        {"Enter on Cancel",
         [](Dialog& d) {
             // A push button with the focus takes Enter for itself, ahead of the default button:
             // the result is IDCANCEL although OK is still the template's default.
             d.GetDlgItem(IDCANCEL)->SetFocus();
             SendKey(Qt::Key_Return);
         },
         IDCANCEL},
        {"system close", [](Dialog& d) { d.GetWidget()->close(); }, IDCANCEL},
    };
    for (const Case& c : cases) {
        // Each case needs a dialog of its own, since the end of a run destroys the window.
        Dialog dialog(kTemplate, nullptr);
        const int result = RunModal(dialog, [&] { c.act(dialog); });
        EXPECT_EQ(result, c.expected) << c.name;
        EXPECT_FALSE(dialog.IsWindow()) << c.name;
    }
}

TEST(ModalDialog, InitialFocusGoesToFirstTabStopUnlessTheHookSetsIt) {
    RegisterDialogTemplate(SmallTemplate());
    struct Hooked : Dialog {
        bool setOwnFocus = false;
        int focusedId = 0;
        Hooked() : Dialog(kTemplate, nullptr) {}
        // The return value tells the run who places the focus: true lets it go to the first tab
        // stop, false keeps the focus that the hook has set.
        bool OnInitDialog() override {
            Dialog::OnInitDialog();
            if (setOwnFocus) {
                GetDlgItem(IDCANCEL)->SetFocus();
                return false;
            }
            return true;
        }
    };
    for (bool own : {false, true}) {
        Hooked dialog;
        dialog.setOwnFocus = own;
        RunModal(dialog, [&] {
            // Read while the loop runs, because the window and its focus are gone once DoModal
            // returns. -1 stands for no focus at all, which neither case expects.
            Wnd* focus = Wnd::GetFocus();
            dialog.focusedId = focus ? focus->GetDlgCtrlID() : -1;
            dialog.EndDialog(IDOK);
        });
        EXPECT_EQ(dialog.focusedId, own ? IDCANCEL : 100) << own;
    }
}

TEST(ModalDialog, SetDefIdChangesWhatEnterPresses) {
    RegisterDialogTemplate(SmallTemplate());
    struct Dlg : Dialog {
        Dlg() : Dialog(kTemplate, nullptr) {}
        bool OnInitDialog() override {
            Dialog::OnInitDialog();
            // Moves the default from OK to Cancel. Enter is then sent to the edit, which has the
            // initial focus, and gives IDCANCEL where the unchanged template gives IDOK.
            SetDefID(IDCANCEL);
            return true;
        }
    } dialog;
    const int result = RunModal(dialog, [] { SendKey(Qt::Key_Return); });
    EXPECT_EQ(result, IDCANCEL);
}

TEST(DialogIcon, SetFromImageBytes) {
    RegisterDialogTemplate(SmallTemplate());
    Dialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
    // A 1 x 1 PNG.
    static const unsigned char png[] = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48,
        0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
        0x00, 0x1F, 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x44, 0x41, 0x54, 0x78,
        0x9C, 0x63, 0xF8, 0xCF, 0xC0, 0xF0, 0x1F, 0x00, 0x05, 0x00, 0x01, 0xFF, 0x89, 0x99,
        0x3D, 0x1D, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    static const unsigned char junk[] = {1, 2, 3};
    // The unreadable bytes come first, while the dialog has no icon yet, so the next check shows
    // that a failed call leaves none behind.
    EXPECT_FALSE(dialog.SetIconFromData(junk, sizeof junk, true));
    EXPECT_FALSE(dialog.HasIcon());
    EXPECT_TRUE(dialog.SetIconFromData(png, sizeof png, true));
    EXPECT_TRUE(dialog.HasIcon());
}

TEST(DialogCommands, CommandMapAndRangesComeBeforeTheDefaults) {
    RegisterDialogTemplate(SmallTemplate());
    struct Dlg : Dialog {
        std::vector<UINT> handled;
        Dlg() : Dialog(kTemplate, nullptr) {
            // The handlers are entered in the constructor, before any window exists, and must
            // still be found when the commands arrive after Create.
            OnCommandId(101, [this] { handled.push_back(101); });
            OnCommandRange(1000, 1010, [this](UINT id) { handled.push_back(id); });
        }
    } dialog;
    ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
    qobject_cast<QAbstractButton*>(dialog.GetDlgItem(101)->GetWidget())->click();
    // The low word of wParam carries the command id and the high word the notification code. 1005
    // falls into the range 1000 to 1010 and is recorded; 1011 lies one past its end and is not.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(1005, 0), 0);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(1011, 0), 0);
    EXPECT_EQ(dialog.handled, (std::vector<UINT>{101, 1005}));
    // A command counts as enabled when a handler covers its id, here through the range; 1011 has
    // none.
    EXPECT_TRUE(dialog.IsCommandEnabled(1003));
    EXPECT_FALSE(dialog.IsCommandEnabled(1011));
}

TEST(DialogCommands, RadioButtonsSayDoubleClicked) {
    DialogTemplate t = SmallTemplate();
    t.id = kTemplate + 1;
    t.items.push_back({WC_BUTTON, 102, "Radio", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 7, 40, 50, 10});
    RegisterDialogTemplate(t);
    struct Dlg : Dialog {
        std::vector<std::pair<UINT, UINT>> seen;
        Dlg() : Dialog(kTemplate + 1, nullptr) {}
        bool OnControlCommand(UINT id, UINT code) override {
            // Recorded before the base class handles it, so every notification that reaches this
            // hook is seen, whatever the base class makes of it.
            seen.emplace_back(id, code);
            return Dialog::OnControlCommand(id, code);
        }
    } dialog;
    ASSERT_TRUE(dialog.Create(kTemplate + 1, nullptr));
    dialog.ShowWindow(SW_SHOW);
    QWidget* radio = dialog.GetDlgItem(102)->GetWidget();
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(3, 3), radio->mapToGlobal(QPointF(3, 3)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(radio, &dbl);
    ASSERT_FALSE(dialog.seen.empty());
    // Only the last notification is compared, so others may come before it.
    EXPECT_EQ(dialog.seen.back(), (std::pair<UINT, UINT>(102, BN_DOUBLECLICKED)));
}

TEST(ModalDialog, PostsAreHandledWhileItRuns) {
    RegisterDialogTemplate(SmallTemplate());
    struct Dlg : Dialog {
        Dlg() : Dialog(kTemplate, nullptr) {}
        bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override {
            if (message == WM_APP + 7) {
                // The posted wParam becomes the result of the run, which is how 42 gets from
                // PostMessage to DoModal.
                EndDialog(static_cast<int>(wParam)); // a post from the dialog's own handler
                return true;
            }
            return Dialog::OnMessage(message, wParam, lParam, result);
        }
        bool OnInitDialog() override {
            Dialog::OnInitDialog();
            // Posted during initialisation, the message has to wait in the queue until the modal
            // loop delivers it. If it were lost, the watchdog would end the run with -2.
            PostMessage(WM_APP + 7, 42, 0);
            return true;
        }
    } dialog;
    const ModalWatchdog watchdog(dialog);
    EXPECT_EQ(dialog.DoModal(), 42);
}

TEST(DialogFocus, NextAndPreviousControlFollowTheTabOrderAndWrap) {
    RegisterDialogTemplate(SmallTemplate());
    Dialog dialog;
    ASSERT_TRUE(dialog.Create(kTemplate, nullptr));
    dialog.ShowWindow(SW_SHOW);
    dialog.GetDlgItem(101)->EnableWindow(false); // skipped while disabled
    dialog.GetDlgItem(100)->SetFocus();
    // With the check box disabled the ring is edit, OK, Cancel. Three steps forward reach OK (past
    // 101), Cancel, and the edit again by wrapping; three steps back wrap to Cancel, then OK, then
    // the edit, again past 101.
    const struct {
        bool forward;
        int expected;
    } steps[] = {{true, IDOK}, {true, IDCANCEL}, {true, 100}, {false, IDCANCEL}, {false, IDOK}, {false, 100}};
    for (const auto& step : steps) {
        if (step.forward) {
            dialog.NextDlgCtrl();
        } else {
            dialog.PrevDlgCtrl();
        }
        Wnd* focus = Wnd::GetFocus();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->GetDlgCtrlID(), step.expected) << step.forward;
    }
}

namespace {
// Counts its Enter and Escape instead of ending.
class CountingDialog : public Dialog {
public:
    CountingDialog() : Dialog(kTemplate, nullptr) {}
    // Neither override calls the base class, so the dialog stays open and can go on counting keys
    // after the modal run.
    void OnOK() override { ++oks; }
    void OnCancel() override { ++cancels; }
    int oks = 0;
    int cancels = 0;
};

// Unlike SendKey it names its target, because the edit behind a modal dialog is not the widget
// with the focus.
void SendKeyTo(QWidget* target, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}
} // namespace

// A modal run disables the other windows for keys too: a modeless dialog behind it takes neither
// Enter nor Escape (nor do its controls get them), and takes them again once the run has ended.
TEST(ModalDialog, AModelessDialogBehindItTakesNoKeysUntilTheRunEnds) {
    RegisterDialogTemplate(SmallTemplate());
    CountingDialog modeless;
    ASSERT_TRUE(modeless.Create(kTemplate));
    modeless.ShowWindow(SW_SHOW);
    QWidget* edit = modeless.GetDlgItem(100)->GetWidget();
    Dialog modal(kTemplate, nullptr);
    // Starting at -1 tells an action that never ran from one that ran and counted no keys.
    int oksInRun = -1;
    int cancelsInRun = -1;
    RunModal(modal, [&] {
        SendKeyTo(edit, Qt::Key_Return);
        SendKeyTo(edit, Qt::Key_Escape);
        oksInRun = modeless.oks;
        cancelsInRun = modeless.cancels;
        modal.EndDialog(IDOK);
    });
    EXPECT_EQ(oksInRun, 0);
    EXPECT_EQ(cancelsInRun, 0);
    SendKeyTo(edit, Qt::Key_Return);
    SendKeyTo(edit, Qt::Key_Escape);
    // Exactly one of each: the dialog takes keys again, and those sent during the run were
    // dropped, not kept for later.
    EXPECT_EQ(modeless.oks, 1);
    EXPECT_EQ(modeless.cancels, 1);
    modeless.DestroyWindow();
}
