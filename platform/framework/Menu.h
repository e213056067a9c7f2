// Menus: menu bars and popups as the program edits them (by position and by command id), loaded
// from menu templates that resources/ registers by id, shown through Qt menus that run the
// command update handlers each time a popup opens.
//
// A Menu is a handle: copies refer to the same menu (as a menu handle does), so a popup taken
// with GetSubMenu and edited changes the menu bar that holds it. GUI thread only.
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <memory>
#include <vector>

namespace plat {

class FrameWnd;

// Item flags.
inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_POPUP = 0x0010;
inline constexpr UINT MF_BYPOSITION = 0x0400;
inline constexpr UINT MF_SEPARATOR = 0x0800;
inline constexpr UINT kMenuFailed = 0xFFFFFFFF;

// TrackPopupMenu flags.
inline constexpr UINT TPM_LEFTALIGN = 0x0000;
inline constexpr UINT TPM_LEFTBUTTON = 0x0000;
inline constexpr UINT TPM_RIGHTBUTTON = 0x0002;
inline constexpr UINT TPM_NONOTIFY = 0x0080;
inline constexpr UINT TPM_RETURNCMD = 0x0100;

// One item of a menu template: a command (text, id), a separator (MF_SEPARATOR) or a popup
// (its items in `popup`, id 0). Flags may add MF_GRAYED or MF_CHECKED.
struct MenuTemplateItem {
    String text;
    UINT id = 0;
    UINT flags = MF_STRING;
    std::vector<MenuTemplateItem> popup;
};

// Menu templates by resource id (resources/ at start-up, tests directly).
void RegisterMenuResource(UINT id, std::vector<MenuTemplateItem> items);
bool HasMenuResource(UINT id);

class Menu {
public:
    struct Item;
    struct Data;

    Menu() = default;
    static Menu CreateMenu();
    static Menu CreatePopupMenu();
    // A fresh copy of the template; false (and a null menu) when there is none.
    bool LoadMenu(UINT resourceId);
    bool IsNull() const { return data_ == nullptr; }
    void DestroyMenu() { data_.reset(); }
    friend bool operator==(const Menu& a, const Menu& b) { return a.data_ == b.data_; }

    int GetMenuItemCount() const;
    // The item's command id; 0 for a separator, kMenuFailed for a popup or a position out of range.
    UINT GetMenuItemID(int pos) const;
    // The popup at the position (a null menu when that item is no popup).
    Menu GetSubMenu(int pos) const;

    bool AppendMenu(UINT flags, UINT id = 0, const String& text = String());
    bool AppendMenu(UINT flags, const Menu& popup, const String& text);
    // Inserts before the item (MF_BYPOSITION: a position; a position at or past the end
    // appends; by command: before the item with that id).
    bool InsertMenu(UINT item, UINT flags, UINT id = 0, const String& text = String());
    bool InsertMenu(UINT item, UINT flags, const Menu& popup, const String& text);
    // Deletes the item (a popup with its items).
    bool DeleteMenu(UINT item, UINT flags);
    bool RemoveMenu(UINT item, UINT flags) { return DeleteMenu(item, flags); }
    bool ModifyMenu(UINT item, UINT flags, UINT id, const String& text);
    // Previous check or enable state (MF_CHECKED / MF_GRAYED bits), kMenuFailed when the item
    // is not found.
    UINT CheckMenuItem(UINT item, UINT flags);
    UINT EnableMenuItem(UINT item, UINT flags);
    UINT GetMenuState(UINT item, UINT flags) const;
    String GetMenuString(UINT item, UINT flags) const;
    bool SetMenuItemText(int pos, const String& text);

    // Shows the popup at (x, y) in screen pixels and waits until it closes. The chosen command
    // is sent to the owner after the popup has closed, routed like a menu command (with
    // TPM_RETURNCMD it is returned instead). Returns the command id, 0 when none was chosen.
    UINT TrackPopupMenu(UINT flags, int x, int y, FrameWnd* owner) const;
    // The same with any window as owner, by handle (a control or a dialog): the items keep the
    // states they were given, since no frame's update handlers run, and the chosen command reaches
    // the owner as WM_COMMAND (id, 0) posted after the popup has closed (with TPM_RETURNCMD it is
    // returned only). A post to an owner gone meanwhile is dropped.
    UINT TrackPopupMenu(UINT flags, int x, int y, HWND owner) const;

    Data* GetData() const { return data_.get(); }

private:
    explicit Menu(std::shared_ptr<Data> data) : data_(std::move(data)) {}
    bool InsertItem(UINT item, UINT flags, Item added);
    // Sets the item's flag bits in `mask` from `flags`; the previous bits, or kMenuFailed.
    UINT SetItemState(UINT item, UINT flags, UINT mask);
    // Item by position or by command (searched through popups); the menu that holds it.
    Item* Find(UINT item, UINT flags, Menu* holder) const;
    std::shared_ptr<Data> data_;
};

struct Menu::Item {
    UINT id = 0;
    UINT flags = MF_STRING;
    String text;
    Menu popup;
};

// What is shown is rebuilt from the items each time a popup opens (and the menu bar on
// DrawMenuBar), so a change needs no notice.
struct Menu::Data {
    std::vector<Item> items;
};

// The status of a menu item as the update handlers set it: enable, check mark and text, applied
// to the menu's own item (and so to what is shown).
class MenuCmdUI;

// Runs the update handlers of every command item of the popup through the frame's routing,
// as the framework does when a popup opens. An item whose id nobody handles is disabled.
void UpdateMenuItems(Menu& popup, FrameWnd* frame);

// Tests: a chooser that TrackPopupMenu asks instead of showing anything (returns the chosen
// command id, 0 for none). Installed for its lifetime.
class ScriptedPopupMenus {
public:
    explicit ScriptedPopupMenus(UINT answer);
    ~ScriptedPopupMenus();
    ScriptedPopupMenus(const ScriptedPopupMenus&) = delete;
    ScriptedPopupMenus& operator=(const ScriptedPopupMenus&) = delete;
    // The popups shown, with their command ids after their update handlers ran.
    int Count() const { return count_; }
    Menu LastMenu() const { return last_; }
    bool LastEnabled() const { return lastEnabled_; }
    void Record(const Menu& menu, bool chosenEnabled);
    UINT Answer() const { return answer_; }

private:
    UINT answer_;
    int count_ = 0;
    Menu last_;
    bool lastEnabled_ = false;
    ScriptedPopupMenus* previous_ = nullptr;
};

} // namespace plat
