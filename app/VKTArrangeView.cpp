#include "app/VKTArrangeView.h"

#include "app/VKTVeltrinoApp.h"
#include "document/VKTVeltrinoDoc.h"
#include "document/VKT_arrange_track_info.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKTWarning.h"
#include "platform/drawing/DC.h"
#include "platform/messages/CmdTarget.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"
#include "score/VKTFixedSizeFonts.h"

namespace {

constexpr plat::UINT kAddDeleteModifyMenu = 181;
constexpr plat::UINT ID_ADDDELETEMODIFY_ADD = 32776;
constexpr plat::UINT ID_ADDDELETEMODIFY_DELETE = 32782;
constexpr plat::UINT ID_ADDDELETEMODIFY_MODIFY = 32783;
constexpr plat::UINT ID_MOUSEACTION_NOTHING = 32867;
constexpr plat::UINT ID_MOUSEACTION_MARKTRACKS = 32866;
constexpr plat::UINT ID_MOUSEACTION_REORDERTRACKS = 32868;

constexpr const char* kViewTitle = "Track Names";

bool VKTExtraFeaturesEnabled() {
    const VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
    return app != nullptr && app->VKTGetFeaturesEnabled();
}

} // namespace

VKTArrangeView::VKT_DropCall VKTArrangeView::VKT_DropCallFor(int DraggedDocTrackN, int DocTrackN,
                                                             bool AboveCentre) {
    VKT_ROUTINE_INFO_STATIC();
    const int D = DraggedDocTrackN;
    const int P = AboveCentre ? DocTrackN : DocTrackN + 1;
    if (P > D + 1) {
        return VKT_DropCall{VKT_DROP_FirstToLast, D, P - 1};
    }
    if (P < D) {
        return VKT_DropCall{VKT_DROP_LastToFirst, P, D};
    }
    return VKT_DropCall{VKT_DROP_None, 0, 0};
}

VKTArrangeView::VKTArrangeView() : vVKTArrangeView_MessageRouter(this) {
    VKT_ROUTINE_INFO();
    VKT_ZapAtStart();
    VKTCreateFixedSizeFonts();
    OnCommandId(ID_ADDDELETEMODIFY_ADD, [this] { VKTAdd(); });
    OnCommandId(ID_ADDDELETEMODIFY_DELETE, [this] { VKTDelete(VKT_RightClickLineN); });
    OnCommandId(ID_ADDDELETEMODIFY_MODIFY, [this] { VKTModify(VKT_RightClickLineN); });
    OnUpdateCommandId(ID_ADDDELETEMODIFY_ADD, [](plat::CmdUI* pCmdUI) { pCmdUI->Enable(true); });
    OnUpdateCommandId(ID_ADDDELETEMODIFY_DELETE,
                      [this](plat::CmdUI* pCmdUI) { pCmdUI->Enable(VKT_RightClickLineN >= 0); });
    OnUpdateCommandId(ID_ADDDELETEMODIFY_MODIFY,
                      [this](plat::CmdUI* pCmdUI) { pCmdUI->Enable(VKT_RightClickLineN >= 0); });
    OnCommandId(ID_MOUSEACTION_NOTHING, [this] { VKTAdjust_OnMouseAction(VKT_MOUSEACTION_Nothing); });
    OnCommandId(ID_MOUSEACTION_MARKTRACKS, [this] { VKTAdjust_OnMouseAction(VKT_MOUSEACTION_MarkTracks); });
    OnCommandId(ID_MOUSEACTION_REORDERTRACKS,
                [this] { VKTAdjust_OnMouseAction(VKT_MOUSEACTION_ReorderTracks); });
    OnUpdateCommandId(ID_MOUSEACTION_NOTHING, [this](plat::CmdUI* pCmdUI) {
        VKTAdjust_OnUpdateMouseAction(pCmdUI, VKT_MOUSEACTION_Nothing);
    });
    OnUpdateCommandId(ID_MOUSEACTION_MARKTRACKS, [this](plat::CmdUI* pCmdUI) {
        VKTAdjust_OnUpdateMouseAction(pCmdUI, VKT_MOUSEACTION_MarkTracks);
    });
    OnUpdateCommandId(ID_MOUSEACTION_REORDERTRACKS, [this](plat::CmdUI* pCmdUI) {
        VKTAdjust_OnUpdateMouseAction(pCmdUI, VKT_MOUSEACTION_ReorderTracks);
    });
}

VKTArrangeView::~VKTArrangeView() {
    VKT_ROUTINE_INFO();
    VKT_ZapAtEnd();
}

// ---- Set-up and rebuilding

void VKTArrangeView::OnInitialUpdate() {
    VKT_ROUTINE_INFO();
    VKTVeltrinoTextScrollView::OnInitialUpdate();
    VKT_pVKTVeltrinoDoc = dynamic_cast<VKTVeltrinoDoc*>(GetDocument());
    vktcheck(VKT_pVKTVeltrinoDoc != nullptr);
    VKTSetNLines(VKT_pVKTVeltrinoDoc->VKTGetNDocTracks__int16());
    VKT_SetViewTitle(kViewTitle);
    VKTMakePlayButtons();
    vVKTArrangeView_MessageRouter.VKT_RegisterNow(VKT_pVKTVeltrinoDoc);
}

void VKTArrangeView::VKTMakePlayButtons() {
    VKT_ROUTINE_INFO();
    const int N = VKT_pVKTVeltrinoDoc->VKTGetNDocTracks__int16();
    if (N <= 0) {
        return;
    }
    PlayButtons.reserve(static_cast<std::size_t>(N));
    for (int t = 0; t < N; ++t) {
        PlayButtons.push_back(std::make_unique<VKTToggleButton>(true));
    }
    // A view without a window (no frame yet) has button objects only.
    if (!HasWindow()) {
        return;
    }
    if (PlayButtonsHost.GetHostedHwnd() == plat::NullHWND) {
        vktcheck(PlayButtonsHost.Attach(this, GetClientWidget()));
    }
    const int h = VKTGetLineHeightForScreen();
    // In client coordinates: the content's place on the window as it is scrolled now.
    const plat::Point scroll = GetDeviceScrollPosition();
    for (int t = 0; t < N; ++t) {
        if (!VKT_pVKTVeltrinoDoc->VKTGetAarrange_track_info(t)->HasGotSomeNotes) {
            continue;
        }
        const int top =
            static_cast<int>(std::min<long long>(static_cast<long long>(t) * h - scroll.y, 0x7FFFFFFF));
        const plat::Rect rect{-scroll.x, top, VKT_PLAYBUTTONWIDTH - scroll.x, top + h};
        VKTToggleButton& button = *PlayButtons[static_cast<std::size_t>(t)];
        vktcheck(
            button.CreateControl(plat::WC_BUTTON, "Play",
                                 plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_TABSTOP | plat::BS_PUSHBUTTON,
                                 rect, &PlayButtonsHost, static_cast<plat::UINT>(t)));
        button.VKT_SetPressedState(VKT_pVKTVeltrinoDoc->VKTGetDocTrackEmphasis(t));
    }
}

plat::LRESULT VKTArrangeView::OnVKT_REINITIALISE(plat::WPARAM, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    // The user stays where they were in the list; the new buttons are placed for that position.
    const plat::Point scroll = GetDeviceScrollPosition();
    VKT_ZapForRestart();
    OnInitialUpdate();
    ScrollToPosition(scroll);
    return 0;
}

void VKTArrangeView::VKT_ZapForRestart() {
    VKT_ROUTINE_INFO();
    VKT_ZapAtEnd();
    VKT_ZapAtStart();
}

void VKTArrangeView::VKT_ZapAtStart() {
    VKT_ROUTINE_INFO();
    PlayButtons.clear();
    VKT_pVKTVeltrinoDoc = nullptr;
    VKT_MarkingValue = false;
    VKT_LastMarkedDocTrackN = 0;
    VKT_ButtonDown = false;
}

void VKTArrangeView::VKT_ZapAtEnd() {
    VKT_ROUTINE_INFO();
    // Each button's window goes with its object.
    PlayButtons.clear();
}

plat::LRESULT VKTArrangeView::WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    switch (message) {
    case VKT_REINITIALISE:
        return OnVKT_REINITIALISE(wParam, lParam);
    case VKT_STICKYBUTTON:
        return OnVKT_STICKYBUTTON(wParam, lParam);
    default:
        return VKTVeltrinoTextScrollView::WindowProc(message, wParam, lParam);
    }
}

void VKTArrangeView::OnUpdate(plat::View* pSender, plat::LPARAM lHint, plat::Object* pHint) {
    VKT_ROUTINE_INFO();
    if (lHint == VKT_HINT_COUNTARRANGEVIEWS) {
        auto* pInfo = dynamic_cast<VKT_ArrangeViewInfo*>(pHint);
        vktcheck(pInfo != nullptr);
        ++*pInfo->pNArrangeViews;
    } else if (lHint == 0) {
        VKTVeltrinoTextScrollView::OnUpdate(pSender, lHint, pHint);
    }
}

void VKTArrangeView::OnBeginPrinting(plat::DC&, plat::PrintInfo&) {
    VKT_ROUTINE_INFO();
}

void VKTArrangeView::OnEndPrinting(plat::DC&, plat::PrintInfo&) {
    VKT_ROUTINE_INFO();
}

// ---- Lines

bool VKTArrangeView::VKTIsKnownDocTrackN(int DocTrackN) const {
    VKT_ROUTINE_INFO();
    return VKT_pVKTVeltrinoDoc != nullptr && DocTrackN >= 0 && DocTrackN < VKTGetNPlayButtons() &&
           DocTrackN < VKT_pVKTVeltrinoDoc->VKTGetNDocTracks__int16();
}

void VKTArrangeView::VKTGetLine(int DocTrackN, plat::String* pLine) const {
    VKT_ROUTINE_INFO();
    const VKT_arrange_track_info* info = VKT_pVKTVeltrinoDoc->VKTGetAarrange_track_info(DocTrackN);
    if (info->TrackName != nullptr) {
        pLine->Format("%s", info->TrackName.get());
    } else {
        *pLine = "Unnamed";
    }
}

int VKTArrangeView::Derived_VKTDrawLinesGetMarginWidth(plat::DC* pDC) {
    VKT_ROUTINE_INFO();
    return pDC != nullptr && pDC->IsPrinting() ? 0 : VKT_PLAYBUTTONWIDTH;
}

bool VKTArrangeView::Derived_VKTIsLineSelected(int LineN) {
    VKT_ROUTINE_INFO();
    return VKTIsKnownDocTrackN(LineN) && VKT_pVKTVeltrinoDoc->VKTGetAarrange_track_info(LineN)->Selected;
}

void VKTArrangeView::Derived_VKTProcessLines(ActionRoutine action, void* pData, int FirstLineN,
                                             int LastLineN) {
    VKT_ROUTINE_INFO();
    if (VKT_pVKTVeltrinoDoc == nullptr) {
        return;
    }
    // The lines the view was built with, as long as the document still has them.
    const int N = std::min(VKTGetNLines(), static_cast<int>(VKT_pVKTVeltrinoDoc->VKTGetNDocTracks__int16()));
    plat::String line;
    for (int n = std::max(0, FirstLineN); n <= LastLineN && n < N; ++n) {
        VKTGetLine(n, &line);
        (this->*action)(line, n, pData);
    }
}

void VKTArrangeView::Derived_VKTDrawView(plat::DC* pDC, int TopLineN, int BottomLineN, int YForTopLineN) {
    VKT_ROUTINE_INFO();
    VKTDrawLines(pDC, TopLineN, BottomLineN, YForTopLineN);
}

plat::Font* VKTArrangeView::Derived_VKTGetpCFontForView() {
    VKT_ROUTINE_INFO();
    if (pScreenFont == nullptr) {
        plat::MemoryDC dc;
        dc.CreateCompatibleDC();
        pScreenFont = VKTGetpCFontFixedSize(&dc);
    }
    return pScreenFont;
}

plat::Font* VKTArrangeView::Derived_VKTGetpCFontForViewPrint() {
    VKT_ROUTINE_INFO();
    return pPrinterFont;
}

void VKTArrangeView::Derived_VKTCreatePrinterFont(plat::DC& printerDC) {
    VKT_ROUTINE_INFO();
    VKTInitCFontFixedSizeForPrinterIfNecessary(&printerDC);
    pPrinterFont = VKTGetpCFontFixedSize(&printerDC);
}

// ---- Mouse

int VKTArrangeView::VKT_CPoint2DocTrackN(const plat::Point& point, bool* pAboveCentre) const {
    VKT_ROUTINE_INFO();
    int LineN = -1;
    VKT_CPoint2LineNAndClickedAboveCentreOfLine(point, &LineN, pAboveCentre);
    return VKTIsKnownDocTrackN(LineN) ? LineN : -1;
}

void VKTArrangeView::VKT_SelectDocTrack(int DocTrackN, bool Selected) {
    VKT_ROUTINE_INFO();
    vktcheck(DocTrackN >= 0 && DocTrackN < VKT_pVKTVeltrinoDoc->VKTGetNDocTracks__int16());
    VKT_pVKTVeltrinoDoc->VKTGetAarrange_track_info(DocTrackN)->Selected = Selected;
}

void VKTArrangeView::VKTinvalidate_DocTrack_line(int) {
    VKT_ROUTINE_INFO();
    // The layer repaints whole views; the other arrange views show the same marks and follow at
    // their next paint.
    Invalidate(true);
}

void VKTArrangeView::VKTtoggle_DocTrack_selection(const plat::Point& point) {
    VKT_ROUTINE_INFO();
    const int DocTrackN = VKT_CPoint2DocTrackN(point, nullptr);
    if (DocTrackN < 0) {
        return;
    }
    VKT_MarkingValue = !VKT_pVKTVeltrinoDoc->VKTGetAarrange_track_info(DocTrackN)->Selected;
    VKT_SelectDocTrack(DocTrackN, VKT_MarkingValue);
    VKTinvalidate_DocTrack_line(DocTrackN);
    VKT_LastMarkedDocTrackN = DocTrackN;
}

void VKTArrangeView::VKTset_DocTrack_selection(const plat::Point& point) {
    VKT_ROUTINE_INFO();
    const int DocTrackN = VKT_CPoint2DocTrackN(point, nullptr);
    if (DocTrackN < 0 || DocTrackN == VKT_LastMarkedDocTrackN) {
        return;
    }
    const int step = DocTrackN > VKT_LastMarkedDocTrackN ? 1 : -1;
    do {
        VKT_LastMarkedDocTrackN += step;
        if (!VKTIsKnownDocTrackN(VKT_LastMarkedDocTrackN)) {
            break;
        }
        if (VKT_pVKTVeltrinoDoc->VKTGetAarrange_track_info(VKT_LastMarkedDocTrackN)->Selected !=
            VKT_MarkingValue) {
            VKT_SelectDocTrack(VKT_LastMarkedDocTrackN, VKT_MarkingValue);
            VKTinvalidate_DocTrack_line(VKT_LastMarkedDocTrackN);
        }
    } while (VKT_LastMarkedDocTrackN != DocTrackN);
}

void VKTArrangeView::VKT_StartDraggingATrack(const plat::Point& point) {
    VKT_ROUTINE_INFO();
    const int DocTrackN = VKT_CPoint2DocTrackN(point, nullptr);
    if (DocTrackN >= 0) {
        VKT_DraggedDocTrackN = DocTrackN;
    }
}

void VKTArrangeView::VKT_DropTheTrackBeingDragged(const plat::Point& point) {
    VKT_ROUTINE_INFO();
    const int D = VKT_DraggedDocTrackN;
    // A release outside the window moves nothing, wherever its line would be.
    if (D < 0 || !GetClientRect().PtInRect(point)) {
        return;
    }
    bool AboveCentre = false;
    const int T = VKT_CPoint2DocTrackN(point, &AboveCentre);
    if (T < 0 || !VKTIsKnownDocTrackN(D)) {
        return;
    }
    const VKT_DropCall call = VKT_DropCallFor(D, T, AboveCentre);
    switch (call.kind) {
    case VKT_DROP_FirstToLast:
        VKT_pVKTVeltrinoDoc->VKT_MoveTrack_FirstToLast(call.first, call.last);
        break;
    case VKT_DROP_LastToFirst:
        VKT_pVKTVeltrinoDoc->VKT_MoveTrack_LastToFirst(call.first, call.last);
        break;
    case VKT_DROP_None:
        break;
    }
}

void VKTArrangeView::OnLButtonDown(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    VKT_ButtonDown = true;
    switch (VKT_MouseAction_ArrangeView) {
    case VKT_MOUSEACTION_MarkTracks:
        VKTtoggle_DocTrack_selection(point);
        SetCapture();
        break;
    case VKT_MOUSEACTION_ReorderTracks:
        VKT_StartDraggingATrack(point);
        break;
    default:
        break;
    }
    VKTVeltrinoTextScrollView::OnLButtonDown(nFlags, point);
}

void VKTArrangeView::OnMouseMove(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    if (VKT_ButtonDown && VKT_MouseAction_ArrangeView == VKT_MOUSEACTION_MarkTracks) {
        VKTset_DocTrack_selection(point);
    }
    VKTVeltrinoTextScrollView::OnMouseMove(nFlags, point);
}

void VKTArrangeView::OnLButtonUp(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    VKT_ButtonDown = false;
    if (VKT_MouseAction_ArrangeView == VKT_MOUSEACTION_ReorderTracks) {
        VKT_DropTheTrackBeingDragged(point);
    }
    // Every release ends a drag: a later press elsewhere must not move this track.
    VKT_DraggedDocTrackN = -1;
    ReleaseCapture();
    VKTVeltrinoTextScrollView::OnLButtonUp(nFlags, point);
}

void VKTArrangeView::OnLButtonDblClk(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoTextScrollView::OnLButtonDblClk(nFlags, point);
    // In every mouse mode a double click opens the full score of the marked tracks.
    if (VKT_pVKTVeltrinoDoc != nullptr) {
        VKT_pVKTVeltrinoDoc->VKTDrawScoreForSelectedDocTracksFullScore();
    }
}

void VKTArrangeView::OnRButtonUp(plat::UINT nFlags, plat::Point point) {
    VKT_ROUTINE_INFO();
    VKT_OnRButtonUp(nFlags, point, &VKT_RightClickLineN, &VKT_RightClickAboveCentre, kAddDeleteModifyMenu);
    VKTVeltrinoTextScrollView::OnRButtonUp(nFlags, point);
}

void VKTArrangeView::OnSetFocus(plat::HWND oldWnd) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoTextScrollView::OnSetFocus(oldWnd);
}

// ---- Play buttons

VKTToggleButton* VKTArrangeView::VKTGetPlayButton(int DocTrackN) const {
    VKT_ROUTINE_INFO();
    if (DocTrackN < 0 || DocTrackN >= VKTGetNPlayButtons()) {
        return nullptr;
    }
    return PlayButtons[static_cast<std::size_t>(DocTrackN)].get();
}

plat::LRESULT VKTArrangeView::OnVKT_STICKYBUTTON(plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    const int DocTrackN = static_cast<int>(wParam);
    if (VKTIsKnownDocTrackN(DocTrackN) &&
        VKT_pVKTVeltrinoDoc->VKTGetAarrange_track_info(DocTrackN)->HasGotSomeNotes) {
        VKT_pVKTVeltrinoDoc->VKT_PostMessage(VKT_PLAYBUTTONTOGGLED_UP, wParam, lParam != 0 ? 1 : 0);
    }
    return 0;
}

void VKTArrangeView::VKT_FreezeView_Dn(bool Flag) {
    VKT_ROUTINE_INFO();
    for (const std::unique_ptr<VKTToggleButton>& button : PlayButtons) {
        if (button->IsWindow()) {
            button->ShowWindow(Flag ? plat::SW_HIDE : plat::SW_SHOW);
        }
    }
    Invalidate(true);
}

void VKTArrangeView::VKT_RevertAllEmphasisVolumeMuteSolo_Dn() {
    VKT_ROUTINE_INFO();
    VKT_SetAllEmphasisToDefault();
}

void VKTArrangeView::VKT_SetAllEmphasisAndVolumesToDefault_Dn() {
    VKT_ROUTINE_INFO();
    VKT_SetAllEmphasisToDefault();
}

void VKTArrangeView::VKT_SetAllEmphasisToDefault() {
    VKT_ROUTINE_INFO();
    for (const std::unique_ptr<VKTToggleButton>& button : PlayButtons) {
        button->VKT_SetPressedState(false);
    }
}

void VKTArrangeView::VKT_TrackEmphasisChangedInfo_Dn(int DocTrackN, bool Emphasis) {
    VKT_ROUTINE_INFO();
    if (VKTIsKnownDocTrackN(DocTrackN)) {
        PlayButtons[static_cast<std::size_t>(DocTrackN)]->VKT_SetPressedState(Emphasis);
    }
}

// ---- Commands

void VKTArrangeView::VKTAdjust_OnMouseAction(int MouseAction) {
    VKT_ROUTINE_INFO();
    VKT_MouseAction_ArrangeView = MouseAction;
}

void VKTArrangeView::VKTAdjust_OnUpdateMouseAction(plat::CmdUI* pCmdUI, int MouseAction) const {
    VKT_ROUTINE_INFO();
    pCmdUI->SetCheck(VKT_MouseAction_ArrangeView == MouseAction ? 1 : 0);
}

void VKTArrangeView::VKTAdd() {
    VKT_ROUTINE_INFO();
    if (VKTExtraFeaturesEnabled()) {
        VKT_Warning("NYI");
    }
}

void VKTArrangeView::VKTDelete(int) {
    VKT_ROUTINE_INFO();
    if (VKTExtraFeaturesEnabled()) {
        VKT_Warning("NYI");
    }
}

void VKTArrangeView::VKTModify(int) {
    VKT_ROUTINE_INFO();
    if (VKTExtraFeaturesEnabled()) {
        VKT_Warning("NYI");
    }
}
