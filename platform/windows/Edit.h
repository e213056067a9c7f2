// Edit controls: single-line or multi-line (ES_MULTILINE), number only (ES_NUMBER: digits only),
// upper case (ES_UPPERCASE: typed letters become capitals), read-only, right-aligned (ES_RIGHT).
//
// A multi-line edit's text has the Windows shape: its lines end in "\r\n" (GetWindowText,
// SetWindowText), and selections and the caret count in that text, a break as two characters.
// ES_UPPERCASE turns the letters typed or pasted into capitals before the change is announced, so
// EN_UPDATE already sees them.
//
// Notifications (WM_COMMAND): EN_UPDATE then EN_CHANGE whenever the text changes, by the user or
// by code, except while a dialog loads its data; setting the text a control already has changes
// nothing and notifies nothing. EN_SETFOCUS and EN_KILLFOCUS. GUI thread only.
#pragma once

#include "platform/windows/Wnd.h"

namespace plat {

class Edit : public Wnd {
public:
    // The selection from start to end (end -1: to the end of the text); a multi-line edit scrolls
    // the caret into view.
    void SetSel(int start, int end);
    void GetSel(int& start, int& end) const;
    void SetReadOnly(bool readOnly = true);
    bool IsReadOnly() const;
    void LimitText(int maxChars); // 0: no limit
    int GetLineCount() const;
};

} // namespace plat
