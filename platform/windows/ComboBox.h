// Combo boxes: drop-down lists (CBS_DROPDOWNLIST) and editable drop-downs (CBS_DROPDOWN), each item
// with a text and a 32-bit item value.
//
// Notifications (WM_COMMAND): CBN_DROPDOWN before the list opens, CBN_SELCHANGE when the user
// chooses an item (never for SetCurSel), CBN_EDITCHANGE when the user edits the text,
// CBN_SETFOCUS and CBN_KILLFOCUS. Indexes are 0-based; CB_ERR (-1) means none. GUI thread only.
#pragma once

#include "platform/windows/Wnd.h"

namespace plat {

inline constexpr int CB_ERR = -1;

class ComboBox : public Wnd {
public:
    int AddString(const char* text);               // returns the new index
    int InsertString(int index, const char* text); // -1 appends
    int DeleteString(int index);                   // returns the remaining count, CB_ERR for a bad index
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index); // -1 clears the selection; returns CB_ERR for a bad index
    DWORD GetItemData(int index) const;
    int SetItemData(int index, DWORD data);
    String GetLBText(int index) const;
    int FindStringExact(int startAfter, const char* text) const;
    bool GetDroppedState() const;
};

} // namespace plat
