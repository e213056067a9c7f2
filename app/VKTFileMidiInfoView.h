// "File Midi Info": nine fixed lines of the document's header values and the piece's length, each
// worked out from the document when it is wanted (the text dump copies them as its header
// section). While "Extra features enabled" is on, "Modify..." on the division's line changes the
// file's division. GUI thread only.
#pragma once

#include "app/VKTVeltrinoTextScrollView.h"
#include "platform/core/String.h"

class VKTVeltrinoDoc;

class VKTFileMidiInfoView : public VKTVeltrinoTextScrollView {
public:
    static constexpr int VKT_NLINES = 9;
    // The line of the division, the one "Modify..." works on.
    static constexpr int VKT_DIVISIONLINEN = 2;

    VKTFileMidiInfoView();

    void OnInitialUpdate() override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnRButtonUp(plat::UINT nFlags, plat::Point point) override;

    // Line lineN (0..8) into *pCString; another number leaves it as it is.
    void VKTGetLine(int lineN, plat::String* pCString);
    // The document never rebuilds this view: the message reaching it fails the check.
    plat::LRESULT OnVKT_REINITIALISE(plat::WPARAM wParam, plat::LPARAM lParam);
    void OnAdddeletemodifyModify();
    void OnUpdateAdddeletemodifyModify(plat::CmdUI* pCmdUI);
    // Asks for a new division (1 to 32767) and hands it to the document; Cancel changes nothing.
    void VKTModify();

    int VKTGetRightClickedLineN() const { return VKTRightClickedLineN; }

protected:
    void Derived_VKTProcessLines(ActionRoutine action, void* pData, int FirstLineN, int LastLineN) override;
    void Derived_VKTDrawView(plat::DC* pDC, int TopLineN, int BottomLineN, int YForTopLineN) override;

private:
    VKTVeltrinoDoc* VKTGetDoc() const;

    int VKTRightClickedLineN = 0;
    bool VKTRightClickedAboveCentreOfLine = false;
};
