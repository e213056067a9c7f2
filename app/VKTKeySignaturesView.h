// "Key Signatures": the key signatures of the document's time map, one line per record.
// Line n is record n of the list; line 0 is the default record that heads it (no track, dt 0),
// drawn greyed. The lines are built when they are wanted; the count is taken again at every
// VKT_REINITIALISE. GUI thread only.
#pragma once

#include "app/VKTVeltrinoTextScrollView.h"
#include "midi/Veltrino.h"
#include "platform/core/String.h"

class VKTVeltrinoDoc;
namespace plat {
class CmdUI;
}

class VKTKeySignaturesView : public VKTVeltrinoTextScrollView {
public:
    VKTKeySignaturesView();

    void OnInitialUpdate() override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

    // The number of lines from the list, and the title.
    void VKT_OnInitialUpdate();
    plat::LRESULT OnVKT_REINITIALISE(plat::WPARAM wParam, plat::LPARAM lParam);
    // The text of line lineN, of the record, with the cursor moved along to its position.
    void VKTGetLine(int lineN, plat::String* pCString, const VKT_key_signature& record,
                    const VKT_time_signature** ppCursor);

    // The line of the last right-click (the number of lines below the last one) and whether it
    // was in the line's upper half.
    int VKTGetSelectedLineN() const { return VKTSelectedLineN; }
    bool VKTGetClickedAboveCentreOfLine() const { return VKTClickedAboveCentreOfLine; }

    // Editing, with extra features on: the popup "Add/Delete/Modify" on a right-click, and its
    // three commands on the line clicked.
    void OnRButtonUp(plat::UINT nFlags, plat::Point point) override;
    void OnAdddeletemodifyAdd();
    void OnAdddeletemodifyDelete();
    void OnAdddeletemodifyModify();
    // "Add..." while the file has a track to write into; the other two from line 1 on.
    void OnUpdateAdddeletemodifyAdd(plat::CmdUI* pCmdUI);
    void OnUpdateAdddeletemodifyDelete(plat::CmdUI* pCmdUI);
    void OnUpdateAdddeletemodifyModify(plat::CmdUI* pCmdUI);
    void VKTAdd();
    void VKTDelete(int LineN);
    void VKTModify(int LineN);

protected:
    bool Derived_VKTIsLineGreyed(int LineN) override;
    void Derived_VKTProcessLines(ActionRoutine action, void* pData, int FirstLineN, int LastLineN) override;
    void Derived_VKTDrawView(plat::DC* pDC, int TopLineN, int BottomLineN, int YForTopLineN) override;

private:
    VKTVeltrinoDoc* VKTGetDoc() const;
    static bool VKTFeaturesEnabled();

    int VKTSelectedLineN = 0;
    bool VKTClickedAboveCentreOfLine = false;
};
