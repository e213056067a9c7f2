// The recent-file list: up to N paths, most recent first, kept in the settings and shown in the
// File menu at the item ID_FILE_MRU_FILE1 as "&1 path", "&2 path", ...
//
// The settings go through RecentFileStore, a small interface over the program's settings store
// (the default goes through plat::Profile: section "Recent File List", values "File1" to "FileN").
// GUI thread only.
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"

#include <memory>
#include <vector>

namespace plat {

class CmdUI;

class RecentFileStore {
public:
    virtual ~RecentFileStore() = default;
    virtual String GetString(const String& section, const String& entry) = 0;
    virtual void WriteString(const String& section, const String& entry, const String& value) = 0;
    // The default store, through plat::Profile.
    static std::unique_ptr<RecentFileStore> MakeDefault();
};

class RecentFileList {
public:
    static constexpr const char* kSection = "Recent File List";
    RecentFileList(UINT firstId, int size, RecentFileStore* store);

    int GetSize() const { return size_; }
    int GetCount() const { return static_cast<int>(paths_.size()); }
    const String& operator[](int index) const { return paths_[static_cast<std::size_t>(index)]; }
    // Moves the path to the top (an equal path, case kept, is not listed twice).
    void Add(const String& path);
    void Remove(int index);
    void ReadList();
    void WriteList();
    // Replaces the menu's recent-file items (or the placeholder) with the list.
    void UpdateMenu(CmdUI* pCmdUI);

private:
    UINT firstId_;
    int size_;
    RecentFileStore* store_;
    std::vector<String> paths_;
};

} // namespace plat
