/*
 * Filters typed characters and, on each update of the edit, rewrites the whole text in the hex
 * layout. The layout and parsing rules are in free functions; this class supplies them with the
 * control's text and selection.
 */
#include "dialogs/VKT_HexCEdit.h"

#include "dialogs/VKT_HexCEditLayout.h"
#include "foundation/VKTRoutineInfo.h"

#include "platform/messages/WindowMessages.h"

namespace {
constexpr plat::UINT kBackspace = 8;
constexpr plat::UINT kFirstPrintable = 32;
} // namespace

VKT_HexCEdit::VKT_HexCEdit() {
    VKT_ROUTINE_INFO();
}

VKT_HexCEdit::~VKT_HexCEdit() {
    VKT_ROUTINE_INFO();
}

void VKT_HexCEdit::OnChar(plat::UINT nChar, plat::UINT nRepCnt, plat::UINT nFlags) {
    VKT_ROUTINE_INFO();
    // The blank is 32 and so is dropped; the layout step adds the blanks itself.
    const bool Passes = nChar == kBackspace || (nChar >= '0' && nChar <= '9') ||
                        (nChar >= 'A' && nChar <= 'F') || (nChar >= 'a' && nChar <= 'f') ||
                        nChar < kFirstPrintable;
    if (Passes) {
        plat::Edit::OnChar(nChar, nRepCnt, nFlags);
    }
}

bool VKT_HexCEdit::OnChildNotify(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                 plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    if (message == plat::WM_COMMAND && plat::HIWORD(wParam) == plat::EN_UPDATE) {
        OnUpdate();
        return true;
    }
    return plat::Edit::OnChildNotify(message, wParam, lParam, pResult);
}

void VKT_HexCEdit::OnUpdate() {
    VKT_ROUTINE_INFO();
    VKT_AdjustDisplayText();
}

void VKT_HexCEdit::VKT_AdjustDisplayText() {
    VKT_ROUTINE_INFO();
    int Start = 0;
    int End = 0;
    // Read before SetWindowText, which resets the selection. With the text F0 and the caret at 2,
    // the adjusted text gains a leading blank and the caret moves to 3.
    GetSel(Start, End);
    const VKT_HexCEditText Adjusted = VKT_AdjustHexCEditText(GetWindowText(), Start, End);
    SetWindowText(Adjusted.Text.c_str());
    SetSel(Adjusted.SelStart, Adjusted.SelEnd);
}

bool VKT_HexCEdit::VKT_GetValue(VKTDataBlock* pVKTDataBlock) const {
    VKT_ROUTINE_INFO();
    // Parses the text as it stands, without adjusting it first.
    return VKT_ParseHexCEditText(GetWindowText(), pVKTDataBlock);
}
