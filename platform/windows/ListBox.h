// List boxes with single selection. LBN_SELCHANGE and LBN_DBLCLK (WM_COMMAND) for the user's
// actions when the style has LBS_NOTIFY; never for SetCurSel. LB_ERR (-1) means none.
#pragma once

#include "platform/windows/Wnd.h"

namespace plat {

inline constexpr int LB_ERR = -1;

class ListBox : public Wnd {
public:
    int AddString(const char* text);
    int InsertString(int index, const char* text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    String GetText(int index) const;
    DWORD GetItemData(int index) const;
    int SetItemData(int index, DWORD data);
};

} // namespace plat
