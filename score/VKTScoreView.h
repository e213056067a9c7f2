// The page score view: the chosen tracks of a document as a full score (a staff per track) or a
// short score (one staff), laid out by the painter in lines of bars on one page the size of the
// window from a starting bar. Keys and the horizontal scroll bar turn pages by bars, Alt+B and
// Alt+S zoom, the view prints and previews page by page, and while the document plays an XOR cursor
// follows the play position or the page turns to the bar being played. The mouse, through the
// view's state machine, drags the play position and adds, deletes and drags manual beats, which the
// view draws over the music. GUI thread only.
#pragma once

#include "document/VKT_ManualBeatInfo.h"
#include "document/VKT_PlayPositionInfo.h"
#include "foundation/VKTTipWnd.h"
#include "foundation/VKTVArray.h"
#include "foundation/VKT_UpdatableObjectContainer.h"
#include "platform/core/Geometry.h"
#include "platform/core/String.h"
#include "platform/drawing/GdiObjects.h"
#include "platform/drawing/Printing.h"
#include "platform/framework/ScrollBarView.h"
#include "score/VKTManualBeatOnScoreInfo.h"
#include "score/VKTScoreViewPaintInfo.h"
#include "score/VKTScoreView_MessageRouter.h"
#include "score/VKT_MouseFSM.h"

#include <cstdint>
#include <memory>

class VKT_arrange_track_info;
class VKT_InterlockedIncrement;

// What the mouse does on a score, chosen from the "Mouse Action" menu.
enum VKT_MouseAction : int {
    VKT_MouseAction_Nothing = 0,
    VKT_MouseAction_DragPlayPosition = 1,
    VKT_MouseAction_AddManualBeats = 2,
    VKT_MouseAction_DragAManualBeat = 3,
    VKT_MouseAction_DragManualBeatsAddedByListening = 4,
    VKT_MouseAction_DeleteOneManualBeat = 5,
};

// The note value of every beat added with the mouse, in every view and document until the program
// ends; a crotchet at start.
extern VKT_ManualBeatType VKTManualBeatTypeForMouse;

// The XOR line of a manual beat being dragged; its pen is made on first use.
struct VKTDragLine {
    plat::Pen pen;
    bool PenMade = false;
    int top_y = 0;
    int bottom_y = 0;
    int x = 0;
};

struct VKTStaffYExtent {
    int top_y;
    int bottom_y;
};

struct VKTPlayCursorState {
    bool shown = false;
    int x = 0;
    const VKTNotePositionsForLine* line = nullptr;
};

class VKTScoreView : public plat::ScrollBarView, public plat::PrintClient, public VKTScoreViewPaintInfo {
public:
    VKTScoreView();
    ~VKTScoreView() override;

    // Once, after the frame made the view and before its initial update. The maps are copied.
    virtual void VKTMoreInitInVKTScoreView(VKTVeltrinoDoc* pDoc, int NDocTracks,
                                           const int* pDocTrackN2ScoreViewTrackNs, int NScoreViewTracks,
                                           const int* pScoreViewTrackN2DocTrackNs, int PlayBarN,
                                           const VKT_PlayPositionInfo* pPlayPosition, bool FullScore,
                                           bool ForManualBeats, bool Scrolling);
    // The page on the DC (the screen or a printer page).
    virtual void VKTDrawScore(plat::DC* pDC);
    // A scrolling view starts its idle-time layout here; a page view has nothing to start.
    virtual void VKTTellDocToStartProcessing();

    // Framework overridables.
    void OnDraw(plat::DC* pDC) override;
    void OnInitialUpdate() override;
    void OnHScroll(plat::UINT nSBCode, plat::UINT nPos) override;
    void OnKeyDown(plat::UINT nChar, plat::UINT nRepCnt, plat::UINT nFlags) override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnUpdate(plat::View* sender, plat::LPARAM hint, plat::Object* hintObject) override;

    bool OnPreparePrinting(plat::PrintInfo& info) override;
    void OnBeginPrinting(plat::DC& dc, plat::PrintInfo& info) override;
    void OnPrepareDC(plat::DC& dc, plat::PrintInfo* info) override;
    void OnPrint(plat::DC& dc, plat::PrintInfo& info) override;
    void OnEndPrinting(plat::DC& dc, plat::PrintInfo& info) override;

    // Printing through the framework's job (the print dialog unless the options say otherwise).
    plat::PrintJobReport VKTPrint(const plat::PrintJobOptions& options);

    // Painter services.
    void VKTZapVKTNotePositionsForLines() override;
    void VKTCalculateAndDisplayPlayPosition(plat::DC* pDC) override;
    void VKTShowManualBeats(plat::DC* pDC) override;
    int VKTGetStartingBarN(const plat::DC* pDC) const;

    // The router's operations.
    void VKT_NoteSizeChanged_Dn();
    // A beat the document added, by value as it broadcast it (a later tap may have changed the
    // document's list since): drawn at once, without a repaint.
    void VKT_ManualBeatAdded_Dn(int dtFromStart, int AddedByListening);
    void VKT_FreezeView_Dn(bool Flag);
    void VKT_SetPlayPosition_Dn(const VKT_UpdatableObjectContainer<VKT_PlayPositionInfo>* pContainer);

    // Pages.
    void VKTScrollToBar(int BarN);
    void VKTShowBar(int BarN);
    void VKTAdjustScrollBar();

    // Zoom: the music size changes by delta and every score view of the document repaints.
    void VKTChangeNoteSize(int delta);
    void OnBigger() { VKTChangeNoteSize(+1); }
    void OnMuchBigger() { VKTChangeNoteSize(+10); }
    void OnSmaller() { VKTChangeNoteSize(-1); }
    void OnMuchSmaller() { VKTChangeNoteSize(-10); }

    // Following play.
    void OnMidiSynchronisescore();
    void VKTApplySynchroniseScore();
    void VKTFollowPlayPosition(int dtFromStart, int BarN);
    void VKTCalculatePlayCursor();
    void VKTCalculatePlayCursor(int dtFromStart, int BarN);
    void VKTXORPlayCursor(plat::DC* pDC, const VKTPlayCursorState& state);
    void VKTXORPlayCursorOnClientDC();
    void VKTMovePlayCursor(int dtFromStart, int BarN);
    void VKTHidePlayCursor();
    const VKTPlayCursorState& VKTGetPlayCursor() const { return VKTPlayCursor; }

    // ---- Pointing. Points are in client coordinates; the lookups read the line records of the last
    // screen painting. The machine's calls are virtual so that a view can answer them otherwise.
    int VKTPointingDistance() const { return 3 * VKTPointingUnit; }
    // The index of the line of music under the point, or -1.
    virtual int VKTCPoint2LineNOfMusic(const plat::Point& point) const;
    // The time under the point (cut to the piece's length), or -1.
    virtual int VKTGetDtFromStartFromCPoint(const plat::Point& point) const;
    // The time under the point as the user confirms or edits it in the time dialog (no range
    // limits), or -1 when no time is under the point or the dialog is not ended with OK.
    int VKTGetAccurateDtFromStartFromCPoint(const plat::Point& point);
    // Where the time is drawn: (x, top, x, bottom) of its line, and the line's index; false when no
    // line shows it.
    virtual bool VKTDtFromStart2CRect(int dtFromStart, plat::Rect* pRect, int* pLineNOfMusic) const;
    virtual bool VKT_IsPointNearPlayPosition(const plat::Point& point) const;
    // The painted note, rest or bar line within the pointing distance of the point on its line, or
    // null; the line (-1 for none) through pLineNOfMusic when given.
    virtual const VKTNoteInfo* VKT_GetpMarkBeingPointedAt(const plat::Point& point, int* pLineNOfMusic) const;
    virtual const VKTManualBeatOnScoreInfo* VKT_GetpManualBeatNearPoint(const plat::Point& point,
                                                                        int* pLineNOfMusic) const;
    virtual const VKTManualBeatOnScoreInfo*
    VKT_GetpManualBeatAddedByListeningNearPoint(const plat::Point& point, int* pLineNOfMusic) const;
    // The line record of a line of music, or null.
    virtual const VKTNotePositionsForLine* VKTGetpLineOfMusic(int LineNOfMusic) const;
    // The x on the line records of a client x (a scrolling view's records hold line x).
    virtual int VKTLineXFromClientX(int x) const { return x; }
    virtual int VKTClientXFromLineX(int x) const { return x; }

    // ---- What the mouse does (called by the state machine).
    virtual bool VKT_IsOkToDragPlayPosition() const;
    virtual bool VKTDragPlayPosition(const plat::Point& point);
    virtual void VKTAddManualBeatAtNearestMark(const plat::Point& point);
    virtual void VKTAddManualBeatAtPoint(const plat::Point& point);
    virtual void VKT_StartDraggingManualBeat(const VKTManualBeatOnScoreInfo& beat, int LineNOfMusic);
    virtual void VKTDragManualBeat(const plat::Point& point, const VKTNoteInfo* pMark, int LineNOfMusic);
    virtual void VKTDropManualBeat(const VKTManualBeatOnScoreInfo& beat, const plat::Point& point,
                                   const VKTNoteInfo* pMark);
    virtual void VKTFailedToDropManualBeat();
    virtual void VKT_DeleteManualBeat(const VKTManualBeatOnScoreInfo& beat);
    virtual void VKTDragManualBeatsAddedByListening(const plat::Point& point,
                                                    const VKTManualBeatOnScoreInfo& beat);
    virtual void VKTDropManualBeatsAddedByListening(const VKTManualBeatOnScoreInfo& beat,
                                                    const plat::Point& point);
    virtual void VKT_UseStandardCursor(plat::UINT CursorId);
    virtual void VKT_UseMyCursor(int CursorResourceId);
    // Where the pointer is, in client coordinates; false when that cannot be told.
    virtual bool VKTGetCursorPosInClient(plat::Point* pPoint) const;

    // ---- Manual beats.
    void VKTAddManualBeatAtdtFromStart(int dtFromStart, VKT_ManualBeatType vVKT_ManualBeatType);
    // One beat's line or lines, recorded on the line that shows them.
    void VKTShowManualBeatAtDtFromStart(plat::DC* pDC, int dtFromStart, int dtFromStart_Target,
                                        int AddedByListening);
    void VKT_XORManualBeatBeingDragging();
    const VKTDragLine& VKTGetDragLine() const { return vVKTDragLine; }

    // ---- The play position asked of the document.
    void VKT_PassPlayPositionToDoc(VKT_PlayPositionSource source, int value);
    void VKT_AdjustPlayPosition_dtFromStart(int dtFromStart);

    // ---- Mouse rows and commands.
    void OnMouseMove(plat::UINT nFlags, plat::Point point) override;
    void OnLButtonDown(plat::UINT nFlags, plat::Point point) override;
    void OnLButtonUp(plat::UINT nFlags, plat::Point point) override;
    void OnRButtonDown(plat::UINT nFlags, plat::Point point) override;
    void OnSysKeyDown(plat::UINT nChar, plat::UINT nRepCnt, plat::UINT nFlags) override;
    void OnSysKeyUp(plat::UINT nChar, plat::UINT nRepCnt, plat::UINT nFlags) override;
    bool OnSetCursor(plat::Wnd* pWnd, plat::UINT nHitTest, plat::UINT message) override;
    void VKTAdjust_OnMouseAction(VKT_MouseAction Action);
    void VKTAdjust_OnDiagnosticsManualBeats_AddingWithMouse(VKT_ManualBeatType Type);
    void OnMouseAction_Nothing();
    void OnMouseAction_DragPlayPosition();
    void OnMouseAction_AddManualBeats();
    void OnMouseAction_DragAManualBeat();
    void OnMouseAction_DragManualBeatsAddedByListening();
    void OnMouseAction_DeleteAManualBeat();
    // The popup's items, all only with extra features: "Barline needed here..." moves the music so
    // that the exact time asked at the right-click point begins bar 2; "Add manual beat here" adds
    // a beat there of the note value chosen for the mouse; "Control Channel Volume" is not made yet.
    void OnPopupforscoreviewBarlineneededhere();
    void OnPopupforscoreviewManualbeatAddhere();
    void OnPopupforscoreviewControlchannelvolume();
    VKT_MouseAction VKTGetMouseAction() const { return VKTMouseAction; }
    const VKT_MouseFSM& VKTGetMouseFSM() const { return vVKT_MouseFSM; }
    const plat::Point& VKTGetRightClickPoint() const { return VKTRightClickPoint; }
    plat::UINT VKTGetStandardCursorName() const { return VKTStandardCursorName; }
    int VKTGetMyCursorId() const { return VKTMyCursorId; }

    // Printer pages.
    int VKTGetFirstBarNOnPrinterPageN(int PageN) const;
    void VKTSetFirstBarNOnPrinterPageN(int FirstBarN, int PageN);
    int VKTGetStartingBarNForPrinting() const;
    void VKTSetStartingBarNForPrinting(int BarN);
    int VKTGetMaxPrinterPageN() const { return VKTMaxPrinterPageN; }
    int VKTGetNKnownPrinterPages() const { return VKTVArray_FirstBarNOnPrinterPage.GetNUsed(); }

    // A scrolling view's staff offsets.
    void VKTCalculateStaffYs();
    void VKTCalculateStaffYExtent(VKTStaffYExtent* pExtent, const VKT_arrange_track_info* pInfo) const;

    // The document analysed its tracks again: the lists are built afresh from the new marks.
    virtual void VKTRebuildMarkLists();
    // Whether the view's lists point into the document's present analysis; until it is rebuilt
    // or closed after a fresh analysis, a view lays nothing out and a page view paints only
    // "Applying changes".
    bool VKTMarksAreCurrent() const;

    // Titles.
    plat::String VKTGetWindowTitle() const;
    void VKTSetWindowTitle();
    void VKT_SetViewTitle(const plat::String& Title);
    void VKT_UpdateViewWindowText();

    // State read by the frame, the document and tests.
    int VKTGetStartingBarNForScreen() const { return VKTStartingBarNForScreen; }
    bool VKTGetStartingBarTooBig() const { return VKTStartingBarTooBig; }
    bool VKTIsFullScore() const { return VKTFullScore; }
    bool VKTIsForManualBeats() const { return VKTForManualBeats; }
    bool VKTIsScrolling() const { return VKTScrolling; }
    bool VKTIsFrozen() const { return VKTFrozen; }
    int VKTGetNScoreViewTracks() const { return VKTNScoreViewTracks; }
    int VKTGetScoreViewTrackN2DocTrackN(int ScoreViewTrackN) const;
    VKTVeltrinoDoc* VKTGetpVeltrinoDoc() const { return VKTpVeltrinoDoc; }
    const plat::String& VKTGetViewTitle() const { return VKTViewTitle; }

    // Options of the Diagnostics menu.
    bool VKTShowFont = false;
    bool VKTDiagnosticVariableGaps = true;
    bool VKTSuppressDuplicateNotes = false;
    bool VKTSynchroniseScore = true;
    bool VKTShowGaps = false;
    bool VKTShowMarkPositions = false;
    bool VKTShowScale = false;
    bool VKTSmoothLines = false;

protected:
    void VKTMapCommands();
    void VKTMapPointingCommands();
    void VKTToggleOption(bool* pFlag);
    void OnDiagnosticsCollapseDuplicateChords();
    // Screen painting keeps its starting bar within the piece.
    int VKTClampBarN(int BarN) const;
    // Lays out printer pages up to PageN whose first bars are not yet known, drawing nothing.
    void VKTLayOutPrinterPagesBefore(plat::DC* pDC, int PageN);
    void VKT_Shutdown();

    std::unique_ptr<int[]> VKTpScoreViewTrackN2DocTrackNs;
    std::unique_ptr<int[]> VKTpDocTrackN2ScoreViewTrackNs;
    int VKTNScoreViewTracks = 0;
    int VKTNScoreViewStaves = 0;
    VKTVeltrinoDoc* VKTpVeltrinoDoc = nullptr;
    int VKTNDocTracks = 0;
    bool VKTFullScore = false;
    bool VKTForManualBeats = false;
    bool VKTScrolling = false;
    bool VKTStartingBarTooBig = false;
    VKTPlayCursorState VKTPlayCursor;
    plat::Pen VKTCursorPen;
    bool VKTInitialised = false;
    bool VKTDrawing = false;
    VKTVArray<int> VKTVArray_FirstBarNOnPrinterPage;
    int VKTMaxPrinterPageN = 65535;
    plat::PrintInfo* VKTpCPrintInfo = nullptr;
    int VKTStartingBarNForPrinting = 1;
    bool processed_by_build_sorted_Gmark_array = false;
    bool processed_by_build_sorted_key_signature_array = false;
    int VKTStartingBarNForScreen = 1;
    VKTTipWnd VKTTip;
    plat::String VKTViewTitle;
    VKTScoreView_MessageRouter vVKTScoreView_MessageRouter;
    bool VKTFrozen = false;
    std::int32_t VKTLastPlayPositionStamp = 0;
    VKT_InterlockedIncrement* VKTpPlayPositionCounter = nullptr;
    int VKTPlayPositionBarN = -1;
    int VKTPlayPositionDtFromStart = -1;
    // The document's analysis the lists were built from.
    int VKTMarksAnalysisN = 0;
    // A scrolling view's staves end here (from the client area's top).
    int VKTStaffsBottomY = 0;
    // Pointing.
    VKT_MouseFSM vVKT_MouseFSM;
    VKT_MouseAction VKTMouseAction = VKT_MouseAction_Nothing;
    plat::Point VKTRightClickPoint{};
    // The cursor in use: a system cursor (IDC_*) or one of the program's (0 for none of either).
    plat::UINT VKTStandardCursorName = 0;
    int VKTMyCursorId = 0;
    VKTDragLine vVKTDragLine;
    // How many of the document's beats the last screen painting drew: a beat's broadcast that
    // arrives after a painting that already showed it must not draw it again (XOR would erase it).
    int VKTNManualBeatsShown = 0;
};
