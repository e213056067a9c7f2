/*
 * Runs a list box on a QListWidget, with the row's text in the item and its DWORD under
 * Qt::UserRole. Methods that take the index of an existing row check it with Valid first and
 * report LB_ERR or an empty string for a bad one. Those that alter rows or the selection hold a
 * qt::NotificationBlocker until they return.
 */
#include "platform/windows/ListBox.h"

#include "platform/windows/internal/WndImpl.h"

#include <QListWidget>

namespace plat {

namespace {
QListWidget* ListOf(const Wnd* w) {
    return qobject_cast<QListWidget*>(w->GetWidget());
}
bool Valid(const QListWidget* l, int index) {
    return l != nullptr && index >= 0 && index < l->count();
}
} // namespace

int ListBox::AddString(const char* text) {
    return InsertString(-1, text);
}

int ListBox::InsertString(int index, const char* text) {
    QListWidget* l = ListOf(this);
    // A negative index appends, as does one equal to the count. With 3 rows, -1 and 3 both return
    // 3, while 4 gives LB_ERR.
    if (l == nullptr || index > l->count()) {
        return LB_ERR;
    }
    // Needed because Qt may change the current row by itself when rows come or go.
    const qt::NotificationBlocker quiet;
    if (index < 0) {
        index = l->count();
    }
    // Text is taken as Latin-1 and GetText converts back the same way, so the bytes come out as
    // they went in. Null becomes an empty row.
    auto* item = new QListWidgetItem(QString::fromLatin1(text ? text : ""));
    item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(0));
    l->insertItem(index, item);
    return index;
}

int ListBox::DeleteString(int index) {
    QListWidget* l = ListOf(this);
    if (!Valid(l, index)) {
        return LB_ERR;
    }
    const qt::NotificationBlocker quiet;
    // takeItem hands ownership to the caller, so without the delete the item would leak.
    delete l->takeItem(index);
    return l->count();
}

void ListBox::ResetContent() {
    if (QListWidget* l = ListOf(this)) {
        const qt::NotificationBlocker quiet;
        l->clear();
    }
}

int ListBox::GetCount() const {
    QListWidget* l = ListOf(this);
    return l ? l->count() : 0;
}

int ListBox::GetCurSel() const {
    QListWidget* l = ListOf(this);
    // Read from the selection, not from currentRow: Qt keeps a current row after clearSelection,
    // so currentRow would still name a row when nothing is selected.
    if (l == nullptr || l->selectedItems().isEmpty()) {
        return LB_ERR;
    }
    return l->row(l->selectedItems().front());
}

int ListBox::SetCurSel(int index) {
    QListWidget* l = ListOf(this);
    if (l == nullptr) {
        return LB_ERR;
    }
    const qt::NotificationBlocker quiet;
    if (!Valid(l, index)) {
        l->clearSelection();
        return index == -1 ? LB_ERR : LB_ERR;
    }
    l->setCurrentRow(index);
    return index;
}

String ListBox::GetText(int index) const {
    QListWidget* l = ListOf(this);
    if (!Valid(l, index)) {
        return String();
    }
    return String(l->item(index)->text().toLatin1().toStdString());
}

DWORD ListBox::GetItemData(int index) const {
    QListWidget* l = ListOf(this);
    if (!Valid(l, index)) {
        // The error has all bits set, so stored data of that same value cannot be told from a bad
        // index.
        return static_cast<DWORD>(LB_ERR);
    }
    return static_cast<DWORD>(l->item(index)->data(Qt::UserRole).toLongLong());
}

int ListBox::SetItemData(int index, DWORD data) {
    QListWidget* l = ListOf(this);
    if (!Valid(l, index)) {
        return LB_ERR;
    }
    // qlonglong also holds DWORD values above the int range without changing their sign.
    l->item(index)->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(data));
    return 0;
}

} // namespace plat
