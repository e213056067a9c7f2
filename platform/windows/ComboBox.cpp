/*
 * Carries out combo box calls on the QComboBox that serves as the window's widget. The items, the
 * selection and the item values live in that widget; the class keeps no copy. Methods look the
 * widget up first, and those given an item index check it against the current count before
 * touching the item. Changes to the list or the selection run under a NotificationBlocker, so they
 * are not reported like a user's choice.
 */
#include "platform/windows/ComboBox.h"

#include "platform/windows/internal/ControlWidgets.h"
#include "platform/windows/internal/WndImpl.h"

namespace plat {

namespace {
QComboBox* ComboOf(const Wnd* w) {
    return qobject_cast<QComboBox*>(w->GetWidget());
}
bool Valid(const QComboBox* c, int index) {
    return c != nullptr && index >= 0 && index < c->count();
}
} // namespace

int ComboBox::AddString(const char* text) {
    return InsertString(-1, text);
}

int ComboBox::InsertString(int index, const char* text) {
    QComboBox* c = ComboOf(this);
    // An index equal to the count is valid and appends: with 3 items, 3 is accepted and 4 gives
    // CB_ERR.
    if (c == nullptr || index > c->count()) {
        return CB_ERR;
    }
    const qt::NotificationBlocker quiet;
    if (index < 0) {
        index = c->count();
    }
    c->insertItem(index, QString::fromLatin1(text ? text : ""), QVariant::fromValue<qlonglong>(0));
    // QComboBox selects the first item put into an empty, non-editable box by itself; a count of 1
    // here means that has just happened.
    if (c->count() == 1 && !c->isEditable()) {
        c->setCurrentIndex(-1); // a new list has no selection, as on Windows
    }
    return index;
}

int ComboBox::DeleteString(int index) {
    QComboBox* c = ComboOf(this);
    if (!Valid(c, index)) {
        return CB_ERR;
    }
    const qt::NotificationBlocker quiet;
    c->removeItem(index);
    return c->count();
}

void ComboBox::ResetContent() {
    if (QComboBox* c = ComboOf(this)) {
        const qt::NotificationBlocker quiet;
        c->clear();
    }
}

int ComboBox::GetCount() const {
    QComboBox* c = ComboOf(this);
    return c ? c->count() : 0;
}

int ComboBox::GetCurSel() const {
    QComboBox* c = ComboOf(this);
    return c ? c->currentIndex() : CB_ERR;
}

int ComboBox::SetCurSel(int index) {
    QComboBox* c = ComboOf(this);
    if (c == nullptr) {
        return CB_ERR;
    }
    const qt::NotificationBlocker quiet;
    if (!Valid(c, index)) {
        // A bad index also drops the current selection, so clearing with -1 returns CB_ERR too.
        c->setCurrentIndex(-1);
        return CB_ERR;
    }
    c->setCurrentIndex(index);
    return index;
}

DWORD ComboBox::GetItemData(int index) const {
    QComboBox* c = ComboOf(this);
    if (!Valid(c, index)) {
        return static_cast<DWORD>(CB_ERR);
    }
    return static_cast<DWORD>(c->itemData(index).toLongLong());
}

int ComboBox::SetItemData(int index, DWORD data) {
    QComboBox* c = ComboOf(this);
    if (!Valid(c, index)) {
        return CB_ERR;
    }
    c->setItemData(index, QVariant::fromValue<qlonglong>(data));
    return 0;
}

String ComboBox::GetLBText(int index) const {
    QComboBox* c = ComboOf(this);
    if (!Valid(c, index)) {
        return String();
    }
    return String(c->itemText(index).toLatin1().toStdString());
}

int ComboBox::FindStringExact(int startAfter, const char* text) const {
    QComboBox* c = ComboOf(this);
    if (c == nullptr || text == nullptr) {
        return CB_ERR;
    }
    const QString wanted = QString::fromLatin1(text);
    const int n = c->count();
    for (int k = 1; k <= n; ++k) {
        // The search starts after startAfter and wraps, testing that item last: with 4 items and
        // startAfter 1 the order is 2, 3, 0, 1. An empty list never enters the loop, so the
        // remainder is never taken by zero.
        const int i = ((startAfter < 0 ? -1 : startAfter) + k) % n;
        if (c->itemText(i).compare(wanted, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return CB_ERR;
}

bool ComboBox::GetDroppedState() const {
    auto* c = dynamic_cast<qt::ComboWidget*>(GetWidget());
    return c != nullptr && c->dropped;
}

} // namespace plat
