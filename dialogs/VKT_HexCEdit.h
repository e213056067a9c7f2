// An edit control that holds bytes as hex text in a fixed layout of four bytes a line
// (dialogs/VKT_HexCEditLayout.h). It drops every typed character that cannot belong in the text,
// puts the text back into the layout after every change, keeping the selection on the same
// characters, and parses the text into bytes on request. Its owner binds it to a multi-line edit
// with the upper-case style (typed and pasted letters arrive as capitals), gives it a fixed-pitch
// font and writes the initial text. GUI thread only.
#pragma once

#include "foundation/VKTDataBlock.h"
#include "platform/windows/Edit.h"

class VKT_HexCEdit : public plat::Edit {
public:
    VKT_HexCEdit();
    ~VKT_HexCEdit() override;

    // Puts the current text into the layout and restores the selection on the same characters,
    // scrolling the caret into view. Setting a text the control already has notifies nothing, so
    // the update this causes ends at once.
    void VKT_AdjustDisplayText();
    // Parses the current text into the block (allocated to the number of bytes); false when the
    // text is empty or not in the layout.
    bool VKT_GetValue(VKTDataBlock* pVKTDataBlock) const;

protected:
    // The key filter: backspace, "0" to "9", "A" to "F", "a" to "f" and every other control
    // character (below 32: copy, cut, paste among them) go on to the edit; the rest, the blank
    // included, are dropped.
    void OnChar(plat::UINT nChar, plat::UINT nRepCnt, plat::UINT nFlags) override;
    // The edit's own EN_UPDATE, reflected to it (the parent does not see it): OnUpdate.
    bool OnChildNotify(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                       plat::LRESULT* pResult) override;
    // After every change, before the new text is shown: VKT_AdjustDisplayText.
    void OnUpdate();
};
