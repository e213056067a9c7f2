/*
 * Keeps each menu as a tree of items behind a shared handle and turns it into Qt menus when it has
 * to be shown. Copying a Menu copies only the handle, so an edit through one copy, or through a
 * popup taken from GetSubMenu, shows in the others. LoadMenu grows the tree from a template that
 * must already be registered. As a popup opens, UpdateMenuItems lets the frame's handlers change
 * the tree, and the QMenu is then refilled from it. A choice comes back as a posted command or as
 * TrackPopupMenu's return value.
 */
#include "platform/framework/Menu.h"

#include "platform/core/Latin1Text.h"
#include "platform/framework/Frame.h"
#include "platform/framework/internal/MenuBinding.h"
#include "platform/messages/CmdTarget.h"
#include "platform/messages/CommandIds.h"
#include "platform/messages/Messages.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>

#include <map>
#include <type_traits>

namespace plat {

namespace {

// Built on the first call, so a registration made while other globals are still being initialised
// finds a constructed map.
std::map<UINT, std::vector<MenuTemplateItem>>& Templates() {
    static std::map<UINT, std::vector<MenuTemplateItem>> templates;
    return templates;
}

// The innermost live ScriptedPopupMenus, or null. While it is set, TrackPopupMenu takes the choice
// from it and opens no QMenu.
ScriptedPopupMenus* scriptedPopups = nullptr;

// Creates new items and popups at every level, so two menus loaded from one template can be
// changed independently. An entry with MF_POPUP but no children becomes an empty popup, not a
// command.
void Fill(Menu& menu, const std::vector<MenuTemplateItem>& items) {
    for (const MenuTemplateItem& t : items) {
        if (!t.popup.empty() || (t.flags & MF_POPUP) != 0) {
            Menu popup = Menu::CreatePopupMenu();
            Fill(popup, t.popup);
            menu.AppendMenu(t.flags | MF_POPUP, popup, t.text);
        } else {
            menu.AppendMenu(t.flags, t.id, t.text);
        }
    }
}

} // namespace

// A second registration of an id replaces the first; menus already loaded keep the items they were
// given.
void RegisterMenuResource(UINT id, std::vector<MenuTemplateItem> items) {
    Templates()[id] = std::move(items);
}
bool HasMenuResource(UINT id) {
    return Templates().count(id) != 0;
}

Menu Menu::CreateMenu() {
    return Menu(std::make_shared<Data>());
}
Menu Menu::CreatePopupMenu() {
    return Menu(std::make_shared<Data>());
}

// Success gives this handle a new item list, while copies made earlier keep the old one. An
// unknown id leaves the handle null, not with its former items.
bool Menu::LoadMenu(UINT resourceId) {
    const auto it = Templates().find(resourceId);
    if (it == Templates().end()) {
        data_.reset();
        return false;
    }
    *this = CreateMenu();
    Fill(*this, it->second);
    return true;
}

// -1 marks a null menu and 0 an empty one; a loop that runs while i is below the count skips both.
int Menu::GetMenuItemCount() const {
    return data_ ? static_cast<int>(data_->items.size()) : -1;
}

// 0 means a separator; kMenuFailed means a popup or a position out of range.
UINT Menu::GetMenuItemID(int pos) const {
    if (!data_ || pos < 0 || pos >= GetMenuItemCount()) {
        return kMenuFailed;
    }
    const Item& item = data_->items[static_cast<std::size_t>(pos)];
    if (!item.popup.IsNull()) {
        return kMenuFailed;
    }
    return (item.flags & MF_SEPARATOR) != 0 ? 0 : item.id;
}

Menu Menu::GetSubMenu(int pos) const {
    if (!data_ || pos < 0 || pos >= GetMenuItemCount()) {
        return Menu();
    }
    return data_->items[static_cast<std::size_t>(pos)].popup;
}

// kMenuFailed serves as a position past the end, which InsertItem cuts down to the item count.
bool Menu::AppendMenu(UINT flags, UINT id, const String& text) {
    return InsertMenu(kMenuFailed, flags | MF_BYPOSITION, id, text);
}

bool Menu::AppendMenu(UINT flags, const Menu& popup, const String& text) {
    return InsertMenu(kMenuFailed, flags | MF_BYPOSITION, popup, text);
}

// MF_BYPOSITION tells how to read the item argument and is no state of the entry, so it is removed
// before the flags are stored.
bool Menu::InsertMenu(UINT item, UINT flags, UINT id, const String& text) {
    return InsertItem(item, flags,
                      Item{(flags & MF_SEPARATOR) ? 0 : id, flags & ~MF_BYPOSITION, text, Menu()});
}

bool Menu::InsertMenu(UINT item, UINT flags, const Menu& popup, const String& text) {
    if (popup.IsNull()) {
        return false;
    }
    return InsertItem(item, flags,
                      Item{0, (flags & ~(MF_BYPOSITION | MF_SEPARATOR)) | MF_POPUP, text, popup});
}

// Inserts into the list that holder refers to: this menu's own list by position, or the list of a
// nested popup when a command id is found there. An id that is not found inserts nothing.
bool Menu::InsertItem(UINT item, UINT flags, Item added) {
    if (!data_) {
        return false;
    }
    Menu holder = *this;
    std::size_t at = data_->items.size();
    if ((flags & MF_BYPOSITION) != 0) {
        // With 3 items, position 1 inserts before the second item and position 7 appends.
        at = std::min<std::size_t>(item, data_->items.size());
    } else {
        // By command the item goes before the named item, in the popup that holds it.
        Item* found = Find(item, flags, &holder);
        if (found == nullptr) {
            return false;
        }
        // The index is taken before the insert, which may reallocate the list and leave found
        // dangling.
        at = static_cast<std::size_t>(found - holder.data_->items.data());
    }
    auto& items = holder.data_->items;
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), std::move(added));
    return true;
}

// By position it looks at this menu's own items only. By command it searches depth first, and the
// first match wins; popups and separators are never matched themselves. The result points into the
// list of the menu put in holder, and is good only until that list gains or loses an item.
Menu::Item* Menu::Find(UINT item, UINT flags, Menu* holder) const {
    if (!data_) {
        return nullptr;
    }
    if ((flags & MF_BYPOSITION) != 0) {
        if (item >= data_->items.size()) {
            return nullptr;
        }
        if (holder != nullptr) {
            *holder = *this;
        }
        return &data_->items[item];
    }
    for (Item& it : data_->items) {
        if (it.popup.IsNull()) {
            if ((it.flags & MF_SEPARATOR) == 0 && it.id == item) {
                if (holder != nullptr) {
                    *holder = *this;
                }
                return &it;
            }
        } else if (Item* inner = it.popup.Find(item, flags, holder)) {
            return inner;
        }
    }
    return nullptr;
}

// Erasing a popup's entry drops only this menu's handle to it; the popup's items live on while
// another Menu refers to them.
bool Menu::DeleteMenu(UINT item, UINT flags) {
    Menu holder;
    Item* found = Find(item, flags, &holder);
    if (found == nullptr) {
        return false;
    }
    auto& items = holder.data_->items;
    items.erase(items.begin() + (found - items.data()));
    return true;
}

// Replaces all the flags, so a check mark or greying not passed again is lost. A popup stays a
// popup: MF_POPUP is put back when the item has one.
bool Menu::ModifyMenu(UINT item, UINT flags, UINT id, const String& text) {
    Item* found = Find(item, flags, nullptr);
    if (found == nullptr) {
        return false;
    }
    found->id = (flags & MF_SEPARATOR) ? 0 : id;
    found->flags = (flags & ~MF_BYPOSITION) | (found->popup.IsNull() ? 0 : MF_POPUP);
    found->text = text;
    return true;
}

// Changes only the bits in mask and returns their former value. CheckMenuItem without MF_CHECKED
// therefore clears the tick but leaves the greying alone.
UINT Menu::SetItemState(UINT item, UINT flags, UINT mask) {
    Item* found = Find(item, flags, nullptr);
    if (found == nullptr) {
        return kMenuFailed;
    }
    const UINT previous = found->flags & mask;
    found->flags = (found->flags & ~mask) | (flags & mask);
    return previous;
}

UINT Menu::CheckMenuItem(UINT item, UINT flags) {
    return SetItemState(item, flags, MF_CHECKED);
}

UINT Menu::EnableMenuItem(UINT item, UINT flags) {
    return SetItemState(item, flags, MF_GRAYED | MF_DISABLED);
}

UINT Menu::GetMenuState(UINT item, UINT flags) const {
    const Item* found = Find(item, flags, nullptr);
    return found == nullptr ? kMenuFailed : found->flags;
}

String Menu::GetMenuString(UINT item, UINT flags) const {
    const Item* found = Find(item, flags, nullptr);
    return found == nullptr ? String() : found->text;
}

bool Menu::SetMenuItemText(int pos, const String& text) {
    if (!data_ || pos < 0 || pos >= GetMenuItemCount()) {
        return false;
    }
    data_->items[static_cast<std::size_t>(pos)].text = text;
    return true;
}

// The update of one menu item: changes the menu's own item.
class MenuCmdUI : public CmdUI {
public:
    // The item is addressed by position, because a lookup by id could stop at an earlier duplicate
    // or inside a nested popup.
    MenuCmdUI(Menu& menu, int index, UINT id) : CmdUI(id) {
        m_pMenu = &menu;
        m_nIndex = index;
        m_nIndexMax = menu.GetMenuItemCount();
    }
    void Enable(bool on) override {
        m_bEnableChanged = true;
        m_pMenu->EnableMenuItem(static_cast<UINT>(m_nIndex), MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
    }
    // Any non-zero value ticks the item, so 2 looks the same as 1.
    void SetCheck(int check) override {
        m_pMenu->CheckMenuItem(static_cast<UINT>(m_nIndex),
                               MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
    }
    void SetText(const String& text) override { m_pMenu->SetMenuItemText(m_nIndex, text); }
};

// The count is read again on every pass because handlers may add or remove items. If the handler
// at position 3 leaves m_nIndex at 6, the next item updated is 7. If it shrinks the popup to 3
// items, the index is cut to 2 and the loop ends. A handler must not move m_nIndex backwards, or
// items would be updated again.
void UpdateMenuItems(Menu& popup, FrameWnd* frame) {
    if (popup.IsNull()) {
        return;
    }
    for (int i = 0; i < popup.GetMenuItemCount(); ++i) {
        const UINT id = popup.GetMenuItemID(i);
        if (id == 0 || id == kMenuFailed) {
            continue; // separators and popups (a popup's items are updated when it opens)
        }
        MenuCmdUI ui(popup, i, id);
        ui.DoUpdate(frame, true);
        // A handler that rebuilt part of the popup (the recent-file list) leaves m_nIndex on the
        // last item it handled.
        i = std::min(ui.m_nIndex, popup.GetMenuItemCount() - 1);
    }
}

// Returns the chosen id, or 0 when nothing was chosen. Without TPM_RETURNCMD the command is also
// posted to the owner; with it, the caller must act on the result.
UINT Menu::TrackPopupMenu(UINT flags, int x, int y, FrameWnd* owner) const {
    if (!data_) {
        return 0;
    }
    // The copy shares the items, so what the update handlers change stays changed in the caller's
    // menu too.
    Menu self = *this;
    UINT chosen = 0;
    if (scriptedPopups != nullptr) {
        UpdateMenuItems(self, owner);
        chosen = scriptedPopups->Answer();
        // An answer that is absent from the menu, greyed or disabled counts as no choice, but the
        // popup is still recorded.
        const UINT state = chosen != 0 ? self.GetMenuState(chosen, MF_BYCOMMAND) : kMenuFailed;
        const bool enabled = state != kMenuFailed && (state & (MF_GRAYED | MF_DISABLED)) == 0;
        scriptedPopups->Record(self, enabled);
        if (!enabled) {
            chosen = 0;
        }
    } else {
        // Update handlers route through the owner; the choice is collected here and sent below.
        QMenu* menu = internal::BuildQMenu(self, owner, nullptr, false);
        // Any way of choosing an item (the pointer, the keyboard, a triggered action) counts.
        QObject::connect(menu, &QMenu::triggered, menu, [&chosen, menu](QAction* action) {
            // Only commands carry data; the entry that opens a submenu has none and leaves chosen
            // at 0.
            if (action->data().isValid()) {
                chosen = action->data().toUInt();
            }
            menu->close();
        });
        menu->exec(QPoint(x, y));
        delete menu;
    }
    if (chosen != 0 && (flags & TPM_RETURNCMD) == 0 && owner != nullptr) {
        internal::PostCommand(owner, chosen);
    }
    return chosen;
}

// With a window handle there is no frame to route through: no update handlers run, no prompts are
// shown, and items appear with the flags they already hold.
UINT Menu::TrackPopupMenu(UINT flags, int x, int y, HWND owner) const {
    if (!data_) {
        return 0;
    }
    Menu self = *this;
    UINT chosen = 0;
    if (scriptedPopups != nullptr) {
        chosen = scriptedPopups->Answer();
        const UINT state = chosen != 0 ? self.GetMenuState(chosen, MF_BYCOMMAND) : kMenuFailed;
        const bool enabled = state != kMenuFailed && (state & (MF_GRAYED | MF_DISABLED)) == 0;
        scriptedPopups->Record(self, enabled);
        if (!enabled) {
            chosen = 0;
        }
    } else {
        QMenu* menu = internal::BuildQMenu(self, nullptr, nullptr, false);
        QObject::connect(menu, &QMenu::triggered, menu, [&chosen, menu](QAction* action) {
            if (action->data().isValid()) {
                chosen = action->data().toUInt();
            }
            menu->close();
        });
        menu->exec(QPoint(x, y));
        delete menu;
    }
    if (chosen != 0 && (flags & TPM_RETURNCMD) == 0 && owner != NullHWND) {
        PostMessage(owner, WM_COMMAND, chosen, 0);
    }
    return chosen;
}

// Remembers the script in force before it, so scripts can nest; they must be destroyed in reverse
// order for the right one to return.
ScriptedPopupMenus::ScriptedPopupMenus(UINT answer) : answer_(answer), previous_(scriptedPopups) {
    scriptedPopups = this;
}
ScriptedPopupMenus::~ScriptedPopupMenus() {
    scriptedPopups = previous_;
}
// last_ shares the items of the menu shown, so later edits to that menu are visible through it.
void ScriptedPopupMenus::Record(const Menu& menu, bool chosenEnabled) {
    ++count_;
    last_ = menu;
    lastEnabled_ = chosenEnabled;
}

namespace internal {

namespace {

// Adds the menu's items to a QMenu or to the menu bar: popups and commands greyed and checked as
// their flags say, a command's prompt in the status bar while the pointer is on it and, with
// sendCommands, the command posted to the frame when it is chosen. The bar shows no separators.
template <class Container>
void AddItems(Container* container, const Menu& menu, FrameWnd* frame, bool sendCommands) {
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        const Menu::Item& item = menu.GetData()->items[static_cast<std::size_t>(i)];
        const bool enabled = (item.flags & (MF_GRAYED | MF_DISABLED)) == 0;
        if (!item.popup.IsNull()) {
            QMenu* sub = BuildQMenu(item.popup, frame, container, sendCommands);
            sub->setTitle(ToQString(item.text));
            sub->setEnabled(enabled);
            container->addMenu(sub);
            continue;
        }
        if ((item.flags & MF_SEPARATOR) != 0) {
            if constexpr (std::is_same_v<Container, QMenu>) {
                container->addSeparator();
            }
            continue;
        }
        QAction* action = container->addAction(ToQString(item.text));
        action->setData(item.id);
        action->setEnabled(enabled);
        // Must come before setChecked, which has no effect on an action that is not checkable.
        action->setCheckable((item.flags & MF_CHECKED) != 0);
        action->setChecked((item.flags & MF_CHECKED) != 0);
        // Captured by value, since the item itself may be moved or erased before the pointer
        // reaches the action.
        const UINT id = item.id;
        if (frame != nullptr) {
            QObject::connect(action, &QAction::hovered, container, [frame, id] {
                // The Qt menu can outlast the frame, so the pointer is checked before it is used.
                if (IsLiveFrame(frame)) {
                    frame->SetMessageText(id);
                }
            });
            if (sendCommands) {
                QObject::connect(action, &QAction::triggered, container,
                                 [frame, id] { PostCommand(frame, id); });
            }
        }
    }
}

void Rebuild(QMenu* qmenu, const Menu& menu, FrameWnd* frame, bool sendCommands) {
    qmenu->clear();
    if (!menu.IsNull()) {
        AddItems(qmenu, menu, frame, sendCommands);
    }
}

} // namespace

// TrackPopupMenu passes sendCommands as false because it reports the choice itself; otherwise a
// command would be posted twice, or despite TPM_RETURNCMD.
QMenu* BuildQMenu(const Menu& popup, FrameWnd* frame, QWidget* parent, bool sendCommands) {
    auto* qmenu = new QMenu(parent);
    // This handle is captured below and keeps the items alive as long as the QMenu, which thus
    // also picks up edits made between two openings.
    Menu menu = popup;
    Rebuild(qmenu, menu, frame, sendCommands);
    // The update handlers run as the popup opens; its items are rebuilt from their new state.
    QObject::connect(qmenu, &QMenu::aboutToShow, qmenu, [qmenu, menu, frame, sendCommands]() mutable {
        if (frame != nullptr && IsLiveFrame(frame)) {
            UpdateMenuItems(menu, frame);
        }
        Rebuild(qmenu, menu, frame, sendCommands);
    });
    if (frame != nullptr) {
        // Puts the idle text back in place of the prompt left by the last item hovered.
        QObject::connect(qmenu, &QMenu::aboutToHide, qmenu, [frame] {
            if (IsLiveFrame(frame)) {
                frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
            }
        });
    }
    return qmenu;
}

// A null menu leaves the bar empty. Entries directly on the bar are drawn from their stored flags;
// update handlers run only for the popups, as each opens.
void FillMenuBar(QMenuBar* bar, const Menu& menu, FrameWnd* frame) {
    bar->clear();
    if (!menu.IsNull()) {
        AddItems(bar, menu, frame, true);
    }
}

} // namespace internal

} // namespace plat
