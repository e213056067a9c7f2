/*
 * Keeps a bounded list of file paths, newest first, moves it to and from a settings store and
 * shows it in a menu. ReadList fills the list; Add and Remove change it in memory only, so a
 * change outlives the process only after WriteList. UpdateMenu numbers the items' command ids
 * upwards from firstId_, so an id minus firstId_ is the index of its path. Without a store,
 * reading leaves the list empty and writing does nothing.
 */
#include "platform/RecentFileList.h"

#include "platform/CmdTarget.h"
#include "platform/Menu.h"

#include <QSettings>

#include <algorithm>

namespace plat {

namespace {

// Bytes to characters one to one (Latin-1), as plat::Profile keeps its texts: any path's bytes
// come back unchanged.
QString ToQt(const String& s) {
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

class SettingsStore : public RecentFileStore {
public:
    // QSettings needs an organization name to place its storage, so an empty maker falls back to a
    // fixed one.
    SettingsStore(const String& maker, const String& application)
        : settings_(ToQt(maker.IsEmpty() ? String("Brandwyke") : maker), ToQt(application)) {}
    String GetString(const String& section, const String& entry) override {
        const QVariant v = settings_.value(ToQt(section) + '/' + ToQt(entry));
        return String(v.toString().toLatin1().toStdString());
    }
    void WriteString(const String& section, const String& entry, const String& value) override {
        const QString key = ToQt(section) + '/' + ToQt(entry);
        // An empty text is kept as a missing key; GetString returns an empty text for that too.
        if (value.IsEmpty()) {
            settings_.remove(key);
        } else {
            settings_.setValue(key, ToQt(value));
        }
        settings_.sync();
    }

private:
    QSettings settings_;
};

String EntryName(int index) {
    return StringPrintf("File%d", index + 1);
}

} // namespace

std::unique_ptr<RecentFileStore> RecentFileStore::MakeDefault(const String& maker,
                                                              const String& application) {
    return std::make_unique<SettingsStore>(maker, application);
}

RecentFileList::RecentFileList(UINT firstId, int size, RecentFileStore* store)
    : firstId_(firstId), size_(size), store_(store) {}

void RecentFileList::Add(const String& path) {
    if (path.IsEmpty()) {
        return;
    }
    // Taking out an equal path first keeps the paths unique: adding B to A, B, C gives B, A, C.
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
    paths_.clear();
    if (store_ == nullptr) {
        return;
    }
    for (int i = 0; i < size_; ++i) {
        const String path = store_->GetString(kSection, EntryName(i));
        // Empty and repeated entries are skipped, so File1 = a, File2 missing, File3 = b loads as
        // a, b.
        if (!path.IsEmpty() && std::find(paths_.begin(), paths_.end(), path) == paths_.end()) {
            paths_.push_back(path);
        }
    }
}

void RecentFileList::WriteList() {
    if (store_ == nullptr) {
        return;
    }
    // Slots beyond the list are written as empty, or removed paths would come back with the next
    // ReadList.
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
        if (id < firstId_ || id >= firstId_ + static_cast<UINT>(size_)) {
            break;
        }
        // The next item moves into this position, so the index does not advance.
        menu->DeleteMenu(static_cast<UINT>(at), MF_BYPOSITION);
    }
    if (paths_.empty()) {
        // The placeholder carries firstId_ so that the next update finds it in the id range and
        // removes it.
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
            // Only the first nine items get their digit as a mnemonic.
            const String text = i < 9 ? StringPrintf("&%d %s", i + 1, shown.c_str())
                                      : StringPrintf("%d %s", i + 1, shown.c_str());
            menu->InsertMenu(static_cast<UINT>(at + i), MF_BYPOSITION | MF_STRING,
                             firstId_ + static_cast<UINT>(i), text);
        }
        // Ends on the last inserted item: three paths inserted at position 4 leave the index at 6.
        pCmdUI->m_nIndex = at + GetCount() - 1;
    }
    pCmdUI->m_nIndexMax = menu->GetMenuItemCount();
    pCmdUI->m_bEnableChanged = true;
}

} // namespace plat
