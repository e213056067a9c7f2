/*
 * Drives the playback of one document from a window of buttons and strips, and opens the
 * document's other control windows. Clicks turn into messages posted to the document; its reports
 * come back through the methods ending in _Dn, which update the Play toggle and the tempo strips.
 * The constructor connects the commands, then creates the window, which runs the set-up in
 * OnInitDialog, and last puts icons on buttons. Slots hold the owned windows and are null while a
 * window does not exist: that is how opening code decides between showing and making, and how the
 * destructor finds what to delete.
 */
#include "dialogs/VKTVeltrinoDialog.h"

#include "app/VKTVeltrinoApp.h"
#include "dialogs/VKTChannelsDialog.h"
#include "dialogs/VKTConductorDialog.h"
#include "dialogs/VKTScrollableRows.h"
#include "dialogs/VKTTracksDialog.h"
#include "dialogs/VKT_ChannelMap_Dialog.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKT_ControlMessages.h"
#include "resources/VKTDialogIds.h"
#include "resources/VKTIcons.h"

#include "platform/drawing/Resources.h"
#include "platform/drawing/SystemMetrics.h"
#include "platform/windows/DataExchange.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

// The strips sit in their group boxes below the caption, with a little room at the sides.
const plat::Rect kStripMargins{2, 15, 2, 6};

// Skips are counted in 5 ms timer ticks: 1000 of them are five seconds. The start of the piece is
// asked for by the smallest count.
constexpr int kSkipTimerTicks = 1000;
// As a marker it cannot be confused with an ordinary skip such as -1000. Its negation does not fit
// in an int, so its sign must not be changed.
constexpr int kSkipToStart = INT_MIN;

// How the buttons follow a change of the dialog's width: left and right edges move by these
// sixtieths of it; tops and bottoms stay.
constexpr int kWidthShares = 60;
// When the dialog grows by 120 pixels, shares of 30 and 32 move the left edge by 60 and the right
// edge by 64, so the button becomes 4 wider. Where one button's right share is the next one's left
// share, as with 0, 1 and 1, 2, the gap between them stays the same.
struct ButtonShares {
    int ControlId;
    int Left;
    int Right;
};
constexpr ButtonShares kButtonShares[] = {
    {kIdcVeltrinoPlay, 0, 1},
    {kIdcVeltrinoStop, 1, 2},
    {kIdcVeltrinoRepeat, 3, 4},
    {kIdcVeltrinoBackToStart, 10, 11},
    {kIdcVeltrinoSkipBackwards, 11, 12},
    {kIdcVeltrinoSkipForwards, 12, 13},
    {kIdcVeltrinoStopAndMinimise, 20, 21},
    {kIdcVeltrinoVolumes, 30, 32},
    {kIdcVeltrinoInstruments, 32, 34},
    {kIdcVeltrinoConductor, 40, 45},
    {kIdcVeltrinoBeat, 45, 50},
    {static_cast<int>(VKT_ID_CLOSEBUTTON), 55, 60},
};

// The document's Diagnostics > Channel Map..., also in the dialog's own map.
constexpr plat::UINT ID_DIAGNOSTICS_CHANNELMAP = 32791;

struct ToolTipText {
    int ControlId;
    const char* Text;
};
constexpr ToolTipText kToolTips[] = {
    {kIdcVeltrinoPlay, "Play"},
    {kIdcVeltrinoStop, "Stop"},
    {kIdcVeltrinoRepeat, "Repeat"},
    {kIdcVeltrinoBackToStart, "Back to start"},
    {kIdcVeltrinoSkipBackwards, "Skip backwards"},
    {kIdcVeltrinoSkipForwards, "Skip forwards"},
    {kIdcVeltrinoStopAndMinimise, "Stop and minimise"},
};

// Read afresh on each call; without an application object the features count as off.
bool VKTExtraFeaturesEnabled() {
    VKT_ROUTINE_INFO_STATIC();
    const VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
    return app != nullptr && app->VKTGetFeaturesEnabled();
}

// Whether a new window should go to the right of this one: it exists, is not minimised and starts
// at or left of X; then its right edge is put in *pX.
bool VKTIsWindowToPlaceBeside(const VKT_GenericModelessDialog* pWindow, int X, int* pX) {
    VKT_ROUTINE_INFO_STATIC();
    if (pWindow == nullptr || !pWindow->IsWindow() || pWindow->IsIconic()) {
        return false;
    }
    plat::Rect Window;
    pWindow->GetWindowRect(&Window);
    // A window that just touches the edge still counts: with X at 500, a left edge of 500 passes
    // and 501 does not. *pX is written only on success, so the caller's value survives a refusal.
    if (Window.left > X) {
        return false;
    }
    *pX = Window.right;
    return true;
}

} // namespace

// The message router is declared last, so it is built after the strips and destroyed before them:
// as long as it exists, the strips that its calls lead to exist as objects too.
VKTVeltrinoDialog::VKTVeltrinoDialog(VKT_GenericModelessDialog** ppOwnerSlot, VKTVeltrinoDoc* pDoc,
                                     plat::Wnd* pParent)
    : VKT_GenericModelessDialog(ppOwnerSlot, kIddVeltrino, pParent), pVKTVeltrinoDoc(pDoc),
      vElapsedTimeStrip(pDoc), vTempoStrip(pDoc), vRelativeTempoStrip(pDoc),
      vVKTVeltrinoDialog_MessageRouter(this, pDoc) {
    VKT_ROUTINE_INFO();
    vktcheck(pDoc != nullptr);
    // Play and Beat have no command here: the Play toggle reports by VKT_STICKYBUTTON and the Beat
    // button by VKTBEATBUTTONKEYDOWN, both handled in OnMessage.
    OnCommandId(kIdcVeltrinoStop, [this] { OnVeltrinoStop(); });
    OnCommandId(kIdcVeltrinoBackToStart, [this] { OnVeltrinoBackToStart(); });
    OnCommandId(kIdcVeltrinoSkipBackwards, [this] { OnVeltrinoSkipBackwards(); });
    OnCommandId(kIdcVeltrinoSkipForwards, [this] { OnVeltrinoSkipForwards(); });
    OnCommandId(kIdcVeltrinoStopAndMinimise, [this] { OnVeltrinoStopAndMinimise(); });
    OnCommandId(kIdcVeltrinoRepeat, [this] { OnVeltrinoRepeat(); });
    OnCommandId(kIdcVeltrinoVolumes, [this] { VKTOpenVolumesDialogBox(); });
    OnCommandId(kIdcVeltrinoInstruments, [this] { OnVeltrinoInstruments(); });
    // The dialog has no menu: its entry for the document's channel-map command does nothing.
    OnCommandId(ID_DIAGNOSTICS_CHANNELMAP, [] {});
    OnUpdateCommandId(ID_DIAGNOSTICS_CHANNELMAP,
                      [](plat::CmdUI* pCmdUI) { pCmdUI->Enable(VKTExtraFeaturesEnabled()); });
    OnCommandId(kIdcVeltrinoConductor, [this] { OnVeltrinoConductor(); });
    OnCommandId(VKT_ID_CLOSEBUTTON, [this] { OnVeltrinoClose(); });
    // Creation has to wait for the constructor's body, where all members are built and the virtual
    // OnInitDialog already reaches this class's own version.
    vktcheck(Create(kIddVeltrino, pParent));
    ShowWindow(plat::SW_SHOW);
    VKT_PutIconOnButton(kIconPlay, kIdcVeltrinoPlay);
    VKT_PutIconOnButton(kIconRepeat, kIdcVeltrinoRepeat);
    VKT_PutIconOnButton(kIconSkipBackwards, kIdcVeltrinoSkipBackwards);
    VKT_PutIconOnButton(kIconSkipForwards, kIdcVeltrinoSkipForwards);
    VKT_PutIconOnButton(kIconStop, kIdcVeltrinoStop);
    VKT_PutIconOnButton(kIconBackToStart, kIdcVeltrinoBackToStart);
    EnableToolTips(true);
}

// A slot may be null, and deleting null does nothing. The check after each delete confirms that
// the window has cleared its slot, so that no dangling pointer stays behind. All this happens
// before the members, the router included, are destroyed.
VKTVeltrinoDialog::~VKTVeltrinoDialog() {
    VKT_ROUTINE_INFO();
    // The track volumes and instruments dialogs only hide when closed: they live until their owner
    // goes; so does an open channel map.
    delete pVKTTracksDialog;
    vktcheck(pVKTTracksDialog == nullptr);
    delete pVKTChannelsDialog;
    vktcheck(pVKTChannelsDialog == nullptr);
    delete pVKTConductorDialog;
    vktcheck(pVKTConductorDialog == nullptr);
    // The output-buffer monitor is not opened yet.
    vktcheck(pVKT_MidiEventOutputBuffer_Dialog == nullptr);
    delete pVKT_ChannelMap_Dialog;
    vktcheck(pVKT_ChannelMap_Dialog == nullptr);
}

void VKTVeltrinoDialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::DoDataExchange(pDX);
    plat::DDX_Control(pDX, kIdcVeltrinoSkipForwards, vSkipForwardsButton);
    plat::DDX_Control(pDX, kIdcVeltrinoSkipBackwards, vSkipBackwardsButton);
    plat::DDX_Control(pDX, kIdcVeltrinoRepeat, vRepeatButton);
    plat::DDX_Control(pDX, kIdcVeltrinoBackToStart, vBackToStartButton);
    plat::DDX_Control(pDX, kIdcVeltrinoStop, vStopButton);
    plat::DDX_Control(pDX, kIdcVeltrinoBeat, vBeatButton);
    plat::DDX_Control(pDX, kIdcVeltrinoPlay, vPlayButton);
}

bool VKTVeltrinoDialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    // The setting counts as it is now: switching it later changes this dialog only as far as the
    // Conductor button's command reads it afresh.
    if (!VKTExtraFeaturesEnabled()) {
        for (int id : {kIdcVeltrinoStopAndMinimise, kIdcVeltrinoConductor, kIdcVeltrinoBeat}) {
            GetDlgItem(id)->ShowWindow(plat::SW_HIDE);
        }
    }
    // Each strip takes its values from the document while it is made.
    vTransposeStrip.VKTCreateGenericChildDialog(this, kIdcVeltrinoTransposeBox, kIdVeltrinoTransposeStrip,
                                                &kStripMargins);
    const VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp();
    // This has to follow the creation of the strip, whose own set-up puts the slider at 0 and
    // would overwrite an earlier value. Without an application the strip stays at 0.
    vTransposeStrip.VKTSetPos(app != nullptr ? app->VKTGetInitialTransposition() : 0);
    vRelativeTempoStrip.VKTCreateGenericChildDialog(this, kIdcVeltrinoRelativeTempoBox,
                                                    kIdVeltrinoRelativeTempoStrip, &kStripMargins);
    vTempoStrip.VKTCreateGenericChildDialog(this, kIdcVeltrinoTempoBox, kIdVeltrinoTempoStrip,
                                            &kStripMargins);
    vElapsedTimeStrip.VKTCreateGenericChildDialog(this, kIdcVeltrinoRunningTimeBox,
                                                  kIdVeltrinoRunningTimeStrip, &kStripMargins);

    SetWindowText((plat::String("Play ") += pVKTVeltrinoDoc->GetTitle()).c_str());
    if (app != nullptr) {
        SetIcon(app->VKTGetIcon(), true);
    }

    vVKT_ResizableWindowInfo.VKT_Init(this);
    vVKT_ResizableWindowInfo.VKT_FixHeight();
    for (const ButtonShares& b : kButtonShares) {
        vVKT_ResizableWindowInfo.VKT_Adjust(b.ControlId, b.Left, kWidthShares, 0, 1, b.Right, kWidthShares, 0,
                                            1);
    }
    // The boxes and the strips inside them stretch by the same rule, so each strip keeps its
    // margins within its box.
    for (int id : {kIdcVeltrinoRunningTimeBox, kIdcVeltrinoRelativeTempoBox, kIdcVeltrinoTempoBox,
                   kIdcVeltrinoTransposeBox}) {
        vVKT_ResizableWindowInfo.VKT_Adjust(id, VKT_ResizableWindowInfo::VKT_StretchWidth);
    }
    for (plat::Wnd* strip : std::initializer_list<plat::Wnd*>{&vElapsedTimeStrip, &vRelativeTempoStrip,
                                                              &vTempoStrip, &vTransposeStrip}) {
        vVKT_ResizableWindowInfo.VKT_Adjust(strip, VKT_ResizableWindowInfo::VKT_StretchWidth);
    }
    vVKT_ResizableWindowInfo.VKT_SetMinimumSize(kIdcVeltrinoMinimumSizeMark);

    return VKT_GenericModelessDialog::OnInitDialog();
}

void VKTVeltrinoDialog::VKT_PutIconOnButton(plat::UINT IconId, int ButtonId) {
    VKT_ROUTINE_INFO();
    // The cast gives null both for a missing control and for one that is not a plat::Button, so
    // one check covers both cases.
    auto* pButton = dynamic_cast<plat::Button*>(GetDlgItem(ButtonId));
    vktcheck(pButton != nullptr);
    pButton->SetIcon(plat::LoadIcon(IconId));
}

bool VKTVeltrinoDialog::OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                  plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    switch (message) {
    case VKT_STICKYBUTTON:
        OnVKT_STICKYBUTTON(wParam, lParam);
        break;
    case VKTBEATBUTTONKEYDOWN:
        OnVKTBEATBUTTONKEYDOWN();
        break;
    case VKTTRANSPOSECHILDDIALOG_VALUE:
        // The transposition changes nothing in what is played.
        break;
    default:
        return VKT_GenericModelessDialog::OnMessage(message, wParam, lParam, pResult);
    }
    *pResult = 0;
    return true;
}

bool VKTVeltrinoDialog::OnNotify(plat::WPARAM wParam, plat::LPARAM lParam, plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    auto* header = reinterpret_cast<plat::NMHDR*>(lParam);
    if (header != nullptr && header->code == plat::TTN_NEEDTEXT) {
        OnToolTips(header->idFrom, header, pResult);
        return true;
    }
    return VKT_GenericModelessDialog::OnNotify(wParam, lParam, pResult);
}

bool VKTVeltrinoDialog::OnToolTips(plat::UINT id, plat::NMHDR* pNMHDR, plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    // TOOLTIPTEXT starts with the NMHDR, so the header's address is also that of the whole
    // structure. This holds only for TTN_NEEDTEXT, which OnNotify tests before it calls here.
    auto* pTip = reinterpret_cast<plat::TOOLTIPTEXT*>(pNMHDR);
    *pResult = 0;
    // With TTF_IDISHWND set, id is the handle of the tool's window and not a control id, so the
    // control id is fetched from that window below. Without the flag the cast to a handle would be
    // meaningless.
    if ((pTip->uFlags & plat::TTF_IDISHWND) == 0) {
        return false;
    }
    const plat::Wnd* pTool = plat::Wnd::FromHandle(static_cast<plat::HWND>(id));
    if (pTool == nullptr) {
        return false;
    }
    const int ControlId = pTool->GetDlgCtrlID();
    for (const ToolTipText& t : kToolTips) {
        if (t.ControlId == ControlId) {
            // strncpy adds no terminator when the text fills the space, so one byte is held back
            // and set to zero afterwards.
            std::strncpy(pTip->szText, t.Text, sizeof(pTip->szText) - 1);
            pTip->szText[sizeof(pTip->szText) - 1] = '\0';
            return true;
        }
    }
    return false;
}

// wParam names the button and lParam its new state. Pressing Play in asks for a start, and letting
// it out asks for a stop by the same route as the Stop button; other buttons are ignored.
void VKTVeltrinoDialog::OnVKT_STICKYBUTTON(plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    if (wParam != static_cast<plat::WPARAM>(kIdcVeltrinoPlay)) {
        return;
    }
    if (lParam != 0) {
        OnVeltrinoPlay();
    } else {
        OnVeltrinoStop();
    }
}

void VKTVeltrinoDialog::OnVeltrinoPlay() {
    VKT_ROUTINE_INFO();
    pVKTVeltrinoDoc->VKT_PostMessage(VKT_PLAY_UP, 0, 0);
}

void VKTVeltrinoDialog::OnVeltrinoStop() {
    VKT_ROUTINE_INFO();
    pVKTVeltrinoDoc->VKT_PostMessage(VKT_STOPPLAYING_UP, 0, 0);
}

void VKTVeltrinoDialog::VKTPostSkip(int DeltaNTicks) {
    VKT_ROUTINE_INFO();
    // The count travels as 32 bits without sign extension: -1000 becomes 4294966296 and the start
    // marker becomes 2147483648. The sign returns only when the low 32 bits are read as a signed
    // int, so a receiver has to narrow the value before comparing it.
    pVKTVeltrinoDoc->VKT_PostMessage(VKT_SKIPBYNTICKS_UP,
                                     static_cast<plat::WPARAM>(static_cast<std::uint32_t>(DeltaNTicks)), 0);
}

void VKTVeltrinoDialog::OnVeltrinoBackToStart() {
    VKT_ROUTINE_INFO();
    VKTPostSkip(kSkipToStart);
}

void VKTVeltrinoDialog::OnVeltrinoSkipBackwards() {
    VKT_ROUTINE_INFO();
    VKTPostSkip(-kSkipTimerTicks);
}

void VKTVeltrinoDialog::OnVeltrinoSkipForwards() {
    VKT_ROUTINE_INFO();
    VKTPostSkip(kSkipTimerTicks);
}

void VKTVeltrinoDialog::OnVeltrinoStopAndMinimise() {
    VKT_ROUTINE_INFO();
    pVKTVeltrinoDoc->VKT_PostMessage(VKT_STOPPLAYING_UP, 0, 0);
    if (VKTVeltrinoApp* app = VKTVeltrinoApp::VKTGetApp()) {
        app->VKTMinimise();
    }
}

// A locked document gets neither the beat nor the change of focus. A tap while nothing is playing
// adds no beat but still gives the Beat button the focus.
void VKTVeltrinoDialog::OnVKTBEATBUTTONKEYDOWN() {
    VKT_ROUTINE_INFO();
    if (pVKTVeltrinoDoc->VKTGetFlagToLockDoc()) {
        return;
    }
    // A tap marks a beat only while the piece is heard; it never starts playing.
    if (pVKTVeltrinoDoc->VKT_IsDocumentBeingPlayedNow()) {
        pVKTVeltrinoDoc->VKTAddManualBeatAtdtFromStart(pVKTVeltrinoDoc->VKTGetPlayPositionInfo().dtFromStart,
                                                       VKTMANUALBEATTYPE_Crotchet, 1);
    }
    vBeatButton.SetFocus();
}

// The Close button and the system close, which goes to OnCancel, arrive by separate routes, so
// each needs its own test of the lock.
void VKTVeltrinoDialog::OnVeltrinoClose() {
    VKT_ROUTINE_INFO();
    if (pVKTVeltrinoDoc->VKTGetFlagToLockDoc()) {
        return;
    }
    OnVKT_Closebutton();
}

void VKTVeltrinoDialog::OnCancel() {
    VKT_ROUTINE_INFO();
    if (pVKTVeltrinoDoc->VKTGetFlagToLockDoc()) {
        return;
    }
    VKT_GenericModelessDialog::OnCancel();
}

void VKTVeltrinoDialog::VKTOpenVolumesDialogBox() {
    VKT_ROUTINE_INFO();
    VKTTracksDialog::VKTOpenOrRestore(&pVKTTracksDialog, pVKTVeltrinoDoc, VKTGetXForNewDialogBox(),
                                      plat::GetWorkArea());
}

int VKTVeltrinoDialog::VKTGetXForNewDialogBox() const {
    VKT_ROUTINE_INFO();
    plat::Rect Window;
    GetWindowRect(&Window);
    int X = Window.right;
    // Both candidates are compared with this dialog's right edge. With that at 500, an instruments
    // window from 500 to 820 gives 820 and the track volumes window is not asked. An instruments
    // window starting at 501 is passed over and the track volumes window is tried; when neither
    // fits, X stays 500.
    if (!VKTIsWindowToPlaceBeside(pVKTChannelsDialog, Window.right, &X)) {
        VKTIsWindowToPlaceBeside(pVKTTracksDialog, Window.right, &X);
    }
    return X;
}

VKTTracksDialog* VKTVeltrinoDialog::VKTGetTracksDialog() const {
    VKT_ROUTINE_INFO();
    // The slot has the base type because the window writes itself there through a pointer to it.
    // This class hands it only to VKTTracksDialog, so the downcast fits, and null stays null.
    return static_cast<VKTTracksDialog*>(pVKTTracksDialog);
}

void VKTVeltrinoDialog::OnVeltrinoInstruments() {
    VKT_ROUTINE_INFO();
    VKTOpenInstrumentsDialogBox();
}

void VKTVeltrinoDialog::VKTOpenInstrumentsDialogBox() {
    VKT_ROUTINE_INFO();
    // A filled slot means that the window exists, perhaps hidden or minimised. Returning early
    // keeps a second window from being made for the same slot.
    if (pVKTChannelsDialog != nullptr) {
        pVKTChannelsDialog->SetActiveWindow();
        pVKTChannelsDialog->ShowWindow(plat::SW_RESTORE);
        return;
    }
    // Taken before the window exists: the new window must not find itself beside this dialog.
    const int X = VKTGetXForNewDialogBox();
    auto* pNew = new VKTChannelsDialog(&pVKTChannelsDialog, pVKTVeltrinoDoc, pVKTVeltrinoDoc->GetTitle(),
                                       VKTChannelValues, nullptr);
    VKTPlaceBesidePlayDialog(pNew, X, plat::GetWorkArea());
}

void VKTVeltrinoDialog::VKTOpenChannelMapDialogBox() {
    VKT_ROUTINE_INFO();
    if (pVKT_ChannelMap_Dialog != nullptr) {
        pVKT_ChannelMap_Dialog->SetActiveWindow();
        pVKT_ChannelMap_Dialog->ShowWindow(plat::SW_RESTORE);
        return;
    }
    const int NDocTracks = pVKTVeltrinoDoc->VKTGetNDocTracks__int16();
    // Every track keeps its own channel until the user chooses another.
    std::vector<int> FileChannels(static_cast<std::size_t>(NDocTracks), 16);
    // FileChannels is freed when this function returns, so its pointer is valid only while the
    // dialog is being constructed. The result of new can be dropped because the dialog enters
    // itself in the slot.
    new VKT_ChannelMap_Dialog(&pVKT_ChannelMap_Dialog, pVKTVeltrinoDoc, FileChannels.data(), NDocTracks,
                              nullptr);
}

VKT_ChannelMap_Dialog* VKTVeltrinoDialog::VKTGetChannelMapDialog() const {
    VKT_ROUTINE_INFO();
    return static_cast<VKT_ChannelMap_Dialog*>(pVKT_ChannelMap_Dialog);
}

VKTChannelsDialog* VKTVeltrinoDialog::VKTGetChannelsDialog() const {
    VKT_ROUTINE_INFO();
    return static_cast<VKTChannelsDialog*>(pVKTChannelsDialog);
}

void VKTVeltrinoDialog::OnVeltrinoConductor() {
    VKT_ROUTINE_INFO();
    // The button was shown or hidden by the setting at set-up, but the setting may have changed
    // since, so it is asked again. VKTOpenConductorDialogBox makes no such test: a direct call
    // opens the window regardless.
    if (VKTExtraFeaturesEnabled()) {
        VKTOpenConductorDialogBox();
    }
}

void VKTVeltrinoDialog::VKTOpenConductorDialogBox() {
    VKT_ROUTINE_INFO();
    if (pVKTConductorDialog != nullptr) {
        pVKTConductorDialog->SetActiveWindow();
        pVKTConductorDialog->ShowWindow(plat::SW_RESTORE);
        return;
    }
    new VKTConductorDialog(&pVKTConductorDialog, pVKTVeltrinoDoc, nullptr);
}

VKTConductorDialog* VKTVeltrinoDialog::VKTGetConductorDialog() const {
    VKT_ROUTINE_INFO();
    return static_cast<VKTConductorDialog*>(pVKTConductorDialog);
}

void VKTVeltrinoDialog::OnVeltrinoRepeat() {
    VKT_ROUTINE_INFO();
    pVKTVeltrinoDoc->VKTOpenRepeatDialogBox();
}

// 60000000 divided by the microseconds per crotchet gives crotchets per minute, so 500000 is 120.
// Zero would be no tempo at all, and both values are checked for it before the strip gets them.
void VKTVeltrinoDialog::VKT_BeingPlayedAt_UsPerQn_Dn(int BeingPlayedAt_UsPerQn, int File_UsPerQn) {
    VKT_ROUTINE_INFO();
    vktcheck(BeingPlayedAt_UsPerQn != 0);
    vktcheck(File_UsPerQn != 0);
    vTempoStrip.VKT_BeingPlayedAt_UsPerQn_Dn(BeingPlayedAt_UsPerQn, File_UsPerQn);
}

void VKTVeltrinoDialog::VKT_RelativeTempoSetting_Dn(int Percent) {
    VKT_ROUTINE_INFO();
    vRelativeTempoStrip.VKT_SetValue(Percent);
}

void VKTVeltrinoDialog::VKT_StartingToPlay_Dn() {
    VKT_ROUTINE_INFO();
    vPlayButton.VKT_SetPressedState(true);
}

void VKTVeltrinoDialog::VKT_StoppingPlaying_Dn(bool) {
    VKT_ROUTINE_INFO();
    vPlayButton.VKT_SetPressedState(false);
}

// Here and in the sizing handlers below, the base class goes first, so that the resize rules work
// on its result and have the last word.
void VKTVeltrinoDialog::OnGetMinMaxInfo(plat::MINMAXINFO* lpMMI) {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::OnGetMinMaxInfo(lpMMI);
    vVKT_ResizableWindowInfo.VKT_OnGetMinMaxInfo(lpMMI);
}

plat::UINT VKTVeltrinoDialog::OnNcHitTest(plat::Point point) {
    VKT_ROUTINE_INFO();
    return vVKT_ResizableWindowInfo.VKT_OnNcHitTest(VKT_GenericModelessDialog::OnNcHitTest(point));
}

void VKTVeltrinoDialog::OnSize(plat::UINT nType, int cx, int cy) {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::OnSize(nType, cx, cy);
    vVKT_ResizableWindowInfo.VKT_OnSize(cx, cy);
}

void VKTVeltrinoDialog::OnSizing(plat::UINT fwSide, plat::Rect* pRect) {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::OnSizing(fwSide, pRect);
    vVKT_ResizableWindowInfo.VKT_OnSizing(fwSide, pRect);
}
