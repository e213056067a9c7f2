// The arrange view: the first window of every document, one line per track with the track's name
// and a "Play" toggle at the left of every track that has notes (pressed: the track has emphasis).
// With the mouse the user marks tracks (the mark is the track's Selected flag, shared by every
// arrange view of the document), drags a track to another place in the file, or opens the full
// score of the marked tracks by a double click; each view has its own mouse mode.
//
// The view answers the document's update hint VKT_HINT_COUNTARRANGEVIEWS by counting itself, and
// rebuilds its lines and buttons when the document posts VKT_REINITIALISE. A track number that
// reaches it (a button's post, a press, a broadcast) counts only while the view made a button for
// it and the document still has that track. GUI thread only.
#pragma once

#include "app/VKTArrangeView_MessageRouter.h"
#include "app/VKTVeltrinoTextScrollView.h"
#include "foundation/VKTToggleButton.h"
#include "platform/windows/HostWnd.h"

#include <memory>
#include <vector>

class VKTVeltrinoDoc;

class VKTArrangeView : public VKTVeltrinoTextScrollView {
public:
    // The mouse actions.
    static constexpr int VKT_MOUSEACTION_Nothing = 0;
    static constexpr int VKT_MOUSEACTION_MarkTracks = 1;
    static constexpr int VKT_MOUSEACTION_ReorderTracks = 2;
    // The Play buttons' width, and so the text's left margin on the screen.
    static constexpr int VKT_PLAYBUTTONWIDTH = 50;

    // What a drop does: no move, or one of the document's two track moves with its arguments.
    enum VKT_DropCallKind { VKT_DROP_None, VKT_DROP_FirstToLast, VKT_DROP_LastToFirst };
    struct VKT_DropCall {
        VKT_DropCallKind kind;
        int first;
        int last;
        friend bool operator==(const VKT_DropCall&, const VKT_DropCall&) = default;
    };
    // The move for dragged track D dropped on track T, in its upper half or not: the gap P is
    // before T or after it; D moves into it unless the gap is on either side of D.
    static VKT_DropCall VKT_DropCallFor(int DraggedDocTrackN, int DocTrackN, bool AboveCentre);

    VKTArrangeView();
    ~VKTArrangeView() override;

    void OnInitialUpdate() override;
    void OnUpdate(plat::View* pSender, plat::LPARAM lHint, plat::Object* pHint) override;
    void OnBeginPrinting(plat::DC& dc, plat::PrintInfo& info) override;
    void OnEndPrinting(plat::DC& dc, plat::PrintInfo& info) override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

    // Mouse.
    void OnLButtonDown(plat::UINT nFlags, plat::Point point) override;
    void OnMouseMove(plat::UINT nFlags, plat::Point point) override;
    void OnLButtonUp(plat::UINT nFlags, plat::Point point) override;
    void OnLButtonDblClk(plat::UINT nFlags, plat::Point point) override;
    void OnRButtonUp(plat::UINT nFlags, plat::Point point) override;
    void OnSetFocus(plat::HWND oldWnd) override;

    // The messages of the view's window.
    plat::LRESULT OnVKT_REINITIALISE(plat::WPARAM wParam, plat::LPARAM lParam);
    plat::LRESULT OnVKT_STICKYBUTTON(plat::WPARAM wParam, plat::LPARAM lParam);

    // The broadcasts, from the router.
    void VKT_FreezeView_Dn(bool Flag);
    void VKT_RevertAllEmphasisVolumeMuteSolo_Dn();
    void VKT_SetAllEmphasisAndVolumesToDefault_Dn();
    void VKT_TrackEmphasisChangedInfo_Dn(int DocTrackN, bool Emphasis);
    void VKT_SetAllEmphasisToDefault();

    // The mouse action and the commands of the "Mouse Action" popup and of menu 181.
    void VKTAdjust_OnMouseAction(int MouseAction);
    void VKTAdjust_OnUpdateMouseAction(plat::CmdUI* pCmdUI, int MouseAction) const;
    int VKTGetMouseAction() const { return VKT_MouseAction_ArrangeView; }
    void VKTAdd();
    void VKTDelete(int LineN);
    void VKTModify(int LineN);
    int VKTGetRightClickLineN() const { return VKT_RightClickLineN; }
    bool VKTGetRightClickAboveCentre() const { return VKT_RightClickAboveCentre; }

    // The track under a point of the client area (-1 for none) and whether the point lies in the
    // upper half of its line.
    int VKT_CPoint2DocTrackN(const plat::Point& point, bool* pAboveCentre) const;
    void VKT_SelectDocTrack(int DocTrackN, bool Selected);
    // The Play button of a track (null for a track the view has no button object for); a track
    // without notes has one without a window.
    VKTToggleButton* VKTGetPlayButton(int DocTrackN) const;
    int VKTGetNPlayButtons() const { return static_cast<int>(PlayButtons.size()); }
    int VKTGetDraggedDocTrackN() const { return VKT_DraggedDocTrackN; }

protected:
    int Derived_VKTDrawLinesGetMarginWidth(plat::DC* pDC) override;
    bool Derived_VKTIsLineSelected(int LineN) override;
    void Derived_VKTProcessLines(ActionRoutine action, void* pData, int FirstLineN, int LastLineN) override;
    void Derived_VKTDrawView(plat::DC* pDC, int TopLineN, int BottomLineN, int YForTopLineN) override;
    plat::Font* Derived_VKTGetpCFontForView() override;
    plat::Font* Derived_VKTGetpCFontForViewPrint() override;
    void Derived_VKTCreatePrinterFont(plat::DC& printerDC) override;

private:
    void VKTGetLine(int DocTrackN, plat::String* pLine) const;
    // Whether a track number names a track the view has a button object for and the document has.
    bool VKTIsKnownDocTrackN(int DocTrackN) const;
    void VKTMakePlayButtons();
    void VKTtoggle_DocTrack_selection(const plat::Point& point);
    void VKTset_DocTrack_selection(const plat::Point& point);
    void VKTinvalidate_DocTrack_line(int DocTrackN);
    void VKT_StartDraggingATrack(const plat::Point& point);
    void VKT_DropTheTrackBeingDragged(const plat::Point& point);
    void VKT_ZapForRestart();
    void VKT_ZapAtStart();
    void VKT_ZapAtEnd();

    int VKT_RightClickLineN = -1;
    bool VKT_RightClickAboveCentre = false;
    bool VKT_MarkingValue = false;
    int VKT_LastMarkedDocTrackN = 0;
    bool VKT_ButtonDown = false;
    // The buttons' parent: the view's client area as a window of controls.
    plat::HostWnd PlayButtonsHost;
    std::vector<std::unique_ptr<VKTToggleButton>> PlayButtons;
    VKTVeltrinoDoc* VKT_pVKTVeltrinoDoc = nullptr;
    int VKT_MouseAction_ArrangeView = VKT_MOUSEACTION_MarkTracks;
    int VKT_DraggedDocTrackN = -1;
    plat::Font* pScreenFont = nullptr;
    plat::Font* pPrinterFont = nullptr;
    VKTArrangeView_MessageRouter vVKTArrangeView_MessageRouter;
};
