/*
 * Keeps the list in memory with the newest path at the front, without empty or equal entries and
 * cut to the configured size. ReadList fills it from the store and WriteList puts it back, both as
 * numbered entries. WriteList overwrites every slot, so ReadList has to run before the first write
 * or the stored paths are lost. UpdateMenu turns the same list into menu items whose ids count up
 * from the first id, in list order.
 */
#include "platform/framework/RecentFileList.h"

#include "platform/core/Profile.h"
#include "platform/framework/Menu.h"
#include "platform/messages/CmdTarget.h"

#include <algorithm>

namespace plat {

namespace {

// The program's settings store: the paths' bytes come back unchanged (Profile keeps texts as
// Latin-1, one character per byte).
class ProfileStore : public RecentFileStore {
public:
    String GetString(const String& section, const String& entry) override {
        return Profile::GetString(section.c_str(), entry.c_str());
    }
    void WriteString(const String& section, const String& entry, const String& value) override {
        Profile::WriteString(section.c_str(), entry.c_str(), value.c_str());
    }
};

// Entry numbers start at 1 while list indexes start at 0, so index 0 is "File1".
String EntryName(int index) {
    return StringPrintf("File%d", index + 1);
}

} // namespace

std::unique_ptr<RecentFileStore> RecentFileStore::MakeDefault() {
    return std::make_unique<ProfileStore>();
}

RecentFileList::RecentFileList(UINT firstId, int size, RecentFileStore* store)
    : firstId_(firstId), size_(size), store_(store) {}

void RecentFileList::Add(const String& path) {
    if (path.IsEmpty()) {
        return;
    }
    // Erasing before inserting makes a known path move instead of appearing twice. With size 4 and
    // A B C D, adding C gives C A B D; adding E then drops D and gives E C A B.
    paths_.erase(std::remove(paths_.begin(), paths_.end(), path), paths_.end());
    paths_.insert(paths_.begin(), path);
    if (static_cast<int>(paths_.size()) > size_) {
        paths_.resize(static_cast<std::size_t>(size_));
    }
}

void RecentFileList::Remove(int index) {
    if (index >= 0 && index < GetCount()) {
        paths_.erase(paths_.begin() + index);
    }
}

void RecentFileList::ReadList() {
    // Cleared before the store is checked, so a list without a store ends up empty.
    paths_.clear();
    if (store_ == nullptr) {
        return;
    }
    for (int i = 0; i < size_; ++i) {
        const String path = store_->GetString(kSection, EntryName(i));
        // Blank slots are skipped and later paths close up: "File1" = a, "File2" blank and "File3"
        // = b give a, b. Of equal paths the first, more recent one stays.
        if (!path.IsEmpty() && std::find(paths_.begin(), paths_.end(), path) == paths_.end()) {
            paths_.push_back(path);
        }
    }
}

void RecentFileList::WriteList() {
    if (store_ == nullptr) {
        return;
    }
    // Runs over all slots, not just the paths held; blanking the rest keeps removed paths from
    // coming back at the next ReadList.
    for (int i = 0; i < size_; ++i) {
        store_->WriteString(kSection, EntryName(i),
                            i < GetCount() ? paths_[static_cast<std::size_t>(i)] : String());
    }
}

void RecentFileList::UpdateMenu(CmdUI* pCmdUI) {
    Menu* menu = pCmdUI->m_pMenu;
    if (menu == nullptr) {
        pCmdUI->Enable(GetCount() > 0);
        return;
    }
    const int at = pCmdUI->m_nIndex;
    // Remove every item of the list that follows (the placeholder included).
    while (at < menu->GetMenuItemCount()) {
        const UINT id = menu->GetMenuItemID(at);
        // Stops at the first item outside the list's id range. With first id 100 and size 4, ids
        // 100 to 103 are deleted; a popup reports kMenuFailed and so also ends the loop.
        if (id < firstId_ || id >= firstId_ + static_cast<UINT>(size_)) {
            break;
        }
        menu->DeleteMenu(static_cast<UINT>(at), MF_BYPOSITION);
    }
    // The grayed placeholder carries the first id, so the menu keeps an item from which a later
    // update can start.
    if (paths_.empty()) {
        menu->InsertMenu(static_cast<UINT>(at), MF_BYPOSITION | MF_STRING | MF_GRAYED, firstId_,
                         "Recent File");
        pCmdUI->m_nIndex = at;
    } else {
        for (int i = 0; i < GetCount(); ++i) {
            // "&" in a path would become a mnemonic: doubled.
            String shown;
            for (char c : paths_[static_cast<std::size_t>(i)]) {
                shown += c;
                if (c == '&') {
                    shown += '&';
                }
            }
            // Only the digits 1 to 9 get a mnemonic; the tenth path is shown as "10 path" without
            // one.
            const String text = i < 9 ? StringPrintf("&%d %s", i + 1, shown.c_str())
                                      : StringPrintf("%d %s", i + 1, shown.c_str());
            menu->InsertMenu(static_cast<UINT>(at + i), MF_BYPOSITION | MF_STRING,
                             firstId_ + static_cast<UINT>(i), text);
        }
        // Left on the last inserted item, so that a caller stepping on by one continues after the
        // list: 4 paths inserted at 3 give 6.
        pCmdUI->m_nIndex = at + GetCount() - 1;
    }
    pCmdUI->m_nIndexMax = menu->GetMenuItemCount();
    pCmdUI->m_bEnableChanged = true;
}

} // namespace plat
