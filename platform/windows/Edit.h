// Edit controls: single-line or multi-line (ES_MULTILINE), number only (ES_NUMBER: digits only),
// upper case (ES_UPPERCASE: typed letters become capitals), read-only, right-aligned (ES_RIGHT).
//
// Notifications (WM_COMMAND): EN_UPDATE then EN_CHANGE whenever the text changes, by the user or
// by code, except while a dialog loads its data; EN_SETFOCUS and EN_KILLFOCUS. GUI thread only.
#pragma once

#include "platform/windows/Wnd.h"

namespace plat {

class Edit : public Wnd {
public:
    void SetSel(int start, int end); // end -1: to the end
    void GetSel(int& start, int& end) const;
    void SetReadOnly(bool readOnly = true);
    bool IsReadOnly() const;
    void LimitText(int maxChars); // 0: no limit
    int GetLineCount() const;
};

} // namespace plat
