/*
 * Carries the Windows button calls over to the Qt button behind the window. Each call looks the
 * widget up anew through ButtonOf(), and when there is no Qt button it does nothing or returns an
 * empty result. Check state, pushed look and image live in the Qt widget, not in this class. Owner
 * drawing takes another way: WM_DRAWITEM reaches OnChildNotify, which passes it to the virtual
 * DrawItem.
 */
#include "platform/windows/Button.h"

#include "platform/drawing/Resources.h"

#include "platform/windows/WindowStyles.h"
#include "platform/windows/internal/WndImpl.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QIcon>
#include <QPixmap>

namespace plat {

namespace {
// Null when the window has no widget or its widget is some other kind, such as a group box, so
// callers must test it.
QAbstractButton* ButtonOf(const Wnd* w) {
    return qobject_cast<QAbstractButton*>(w->GetWidget());
}
} // namespace

int Button::GetCheck() const {
    QAbstractButton* b = ButtonOf(this);
    return b != nullptr && b->isCheckable() && b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void Button::SetCheck(int check) {
    if (QAbstractButton* b = ButtonOf(this); b != nullptr && b->isCheckable()) {
        const qt::NotificationBlocker quiet;
        // An exclusive group refuses to uncheck its checked button; a group may show none.
        QButtonGroup* group = b->group();
        const bool exclusive = group != nullptr && group->exclusive();
        if (exclusive && check != BST_CHECKED && b->isChecked()) {
            group->setExclusive(false);
            b->setChecked(false);
            // Left off, the group would let a later click leave two of its buttons checked.
            group->setExclusive(true);
        } else {
            b->setChecked(check == BST_CHECKED);
        }
    }
}

UINT Button::GetState() const {
    QAbstractButton* b = ButtonOf(this);
    if (b == nullptr) {
        return 0;
    }
    // The two flags use separate bits: pushed and checked gives 0x4 | 1 = 5.
    return (b->isDown() ? BST_PUSHED : 0u) | static_cast<UINT>(GetCheck());
}

void Button::SetState(bool highlight) {
    if (QAbstractButton* b = ButtonOf(this)) {
        b->setDown(highlight);
        b->update();
    }
}

UINT Button::GetButtonStyle() const {
    // The low 16 bits hold the button's own style and the high ones the window's: 0x50010009 gives
    // 0x0009.
    return GetStyle() & 0xFFFF;
}

bool Button::SetImageFromData(const unsigned char* data, int size) {
    QAbstractButton* b = ButtonOf(this);
    QPixmap pixmap;
    // The tests run in this order so that the size is known to be positive before the cast. A
    // failure leaves the old image and text in place.
    if (b == nullptr || data == nullptr || size <= 0 || !pixmap.loadFromData(data, static_cast<uint>(size))) {
        return false;
    }
    b->setIcon(QIcon(pixmap));
    b->setIconSize(pixmap.size());
    b->setText(QString());
    return true;
}

bool Button::SetIcon(const Icon& icon) {
    QAbstractButton* b = ButtonOf(this);
    if (b == nullptr || icon.IsNull()) {
        return false;
    }
    const Size size = icon.GetSize(ICON_SMALL);
    b->setIcon(icon.ToQIcon());
    b->setIconSize(QSize(size.cx, size.cy));
    b->setText(QString());
    return true;
}

bool Button::HasImage() const {
    QAbstractButton* b = ButtonOf(this);
    return b != nullptr && !b->icon().isNull();
}

void Button::DrawItem(DRAWITEMSTRUCT*) {}

bool Button::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_DRAWITEM) {
        // A virtual call, so a derived class's drawing runs. The message counts as handled even
        // when the base draws nothing.
        DrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        *result = 1;
        return true;
    }
    return Wnd::OnChildNotify(message, wParam, lParam, result);
}

} // namespace plat
