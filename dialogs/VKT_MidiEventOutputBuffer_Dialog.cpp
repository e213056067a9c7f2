/*
 * Shows the state of the buffer of outgoing MIDI events: the used entries, the get index and the
 * put index on three sliders, and the underflows, gets and puts as numbers. VKT_ShowOneTickInfo
 * brings in all these figures from one VKT_OneTickInfo. The sizing handlers call the base class
 * and then vVKT_ResizableWindowInfo, which OnInitDialog sets up with a rule for each control.
 */
#include "dialogs/VKT_MidiEventOutputBuffer_Dialog.h"

#include "app/VKTVeltrinoApp.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKT_ControlMessages.h"
#include "playback/TimerCallback.h"
#include "resources/VKTDialogIds_Diagnostics.h"

#include "platform/windows/DataExchange.h"
#include "platform/windows/WindowStyles.h"

namespace {
// Each load is atomic, but together they are no snapshot: the used count and the two indexes may
// come from slightly different moments. That suits a display, not a calculation that needs them to
// agree.
constexpr auto kRelaxed = std::memory_order_relaxed;
} // namespace

VKT_MidiEventOutputBuffer_Dialog::VKT_MidiEventOutputBuffer_Dialog(
    VKT_GenericModelessDialog** ppVKT_MidiEventOutputBuffer_Dialog, VKTVeltrinoDoc* pDoc, plat::Wnd* pParent)
    : VKT_GenericModelessDialog(ppVKT_MidiEventOutputBuffer_Dialog, kIddMidiEventOutputBuffer, pParent),
      vRouter(this, pDoc) {
    VKT_ROUTINE_INFO();
    vktcheck(Create(kIddMidiEventOutputBuffer, pParent));
    ShowWindow(plat::SW_SHOW);
}

VKT_MidiEventOutputBuffer_Dialog::~VKT_MidiEventOutputBuffer_Dialog() {
    VKT_ROUTINE_INFO();
}

void VKT_MidiEventOutputBuffer_Dialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::DoDataExchange(pDX);
    plat::DDX_Control(pDX, kIdcOutBufferTail, vTailSlider);
    plat::DDX_Control(pDX, kIdcOutBufferEvents, vEventsSlider);
    plat::DDX_Control(pDX, kIdcOutBufferHead, vHeadSlider);
    plat::DDX_Text(pDX, kIdcOutBufferUnderflows, NUnderflows);
    plat::DDX_Text(pDX, kIdcOutBufferTaken, NGets);
    plat::DDX_Text(pDX, kIdcOutBufferPut, NPuts);
}

bool VKT_MidiEventOutputBuffer_Dialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::OnInitDialog();
    // Without an application object the window simply gets no icon here.
    if (const VKTVeltrinoApp* pApp = VKTVeltrinoApp::VKTGetApp()) {
        SetIcon(pApp->VKTGetIcon(), true);
    }
    // The helper gets its window first, since the calls after it refer to controls of that window.
    vVKT_ResizableWindowInfo.VKT_Init(this);
    vVKT_ResizableWindowInfo.VKT_FixHeight();
    // The height is fixed, so each control needs a rule for the width only: the close button and
    // the numbers move, the sliders stretch. The cast gives the braced list a single element type,
    // without which the loop wouldn't compile.
    for (int id : {static_cast<int>(VKT_ID_CLOSEBUTTON), kIdcOutBufferUnderflows, kIdcOutBufferTaken,
                   kIdcOutBufferPut}) {
        vVKT_ResizableWindowInfo.VKT_Adjust(id, VKT_ResizableWindowInfo::VKT_MoveRight);
    }
    for (int id : {kIdcOutBufferEvents, kIdcOutBufferHead, kIdcOutBufferTail}) {
        vVKT_ResizableWindowInfo.VKT_Adjust(id, VKT_ResizableWindowInfo::VKT_StretchWidth);
    }
    vVKT_ResizableWindowInfo.VKT_SetMinimumSize(kIdcOutBufferMinimumSizeMark);
    return true;
}

// Needs the created window, as the sliders are bound to their controls in DoDataExchange.
void VKT_MidiEventOutputBuffer_Dialog::VKT_ShowOneTickInfo(const VKT_OneTickInfo& vVKT_OneTickInfo) {
    VKT_ROUTINE_INFO();
    const int Capacity = vVKT_OneTickInfo.Capacity.load(kRelaxed);
    for (VKT_CSliderCtrl* pSlider : {&vEventsSlider, &vHeadSlider, &vTailSlider}) {
        // The range goes before the positions, because a trackbar keeps its position within its
        // range: with 0 to 100 still set, a position of 500 would end up at 100.
        pSlider->SetRange(0, Capacity, false);
    }
    vEventsSlider.SetPos(vVKT_OneTickInfo.NUsed.load(kRelaxed));
    vHeadSlider.SetPos(vVKT_OneTickInfo.GetIndex.load(kRelaxed));
    vTailSlider.SetPos(vVKT_OneTickInfo.PutIndex.load(kRelaxed));
    // The numbers go through members, and the UpdateData call below writes them to the edits.
    NUnderflows = vVKT_OneTickInfo.NUnderflows.load(kRelaxed);
    NGets = vVKT_OneTickInfo.NGets.load(kRelaxed);
    NPuts = vVKT_OneTickInfo.NPuts.load(kRelaxed);
    UpdateData(false);
}

// The sliders only display: dragging one has no effect on the buffer, and the next
// VKT_ShowOneTickInfo sets its position again.
void VKT_MidiEventOutputBuffer_Dialog::OnHScroll(plat::UINT, plat::UINT, plat::Wnd*) {
    VKT_ROUTINE_INFO();
}

void VKT_MidiEventOutputBuffer_Dialog::OnGetMinMaxInfo(plat::MINMAXINFO* lpMMI) {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::OnGetMinMaxInfo(lpMMI);
    // Runs after the base class on the same structure, so the helper has the last word on the size
    // limits.
    vVKT_ResizableWindowInfo.VKT_OnGetMinMaxInfo(lpMMI);
}

plat::UINT VKT_MidiEventOutputBuffer_Dialog::OnNcHitTest(plat::Point point) {
    VKT_ROUTINE_INFO();
    // The base class's hit code is the helper's input, and the helper's answer is the one
    // returned.
    return vVKT_ResizableWindowInfo.VKT_OnNcHitTest(VKT_GenericModelessDialog::OnNcHitTest(point));
}

void VKT_MidiEventOutputBuffer_Dialog::OnSize(plat::UINT nType, int cx, int cy) {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::OnSize(nType, cx, cy);
    vVKT_ResizableWindowInfo.VKT_OnSize(cx, cy);
}

void VKT_MidiEventOutputBuffer_Dialog::OnSizing(plat::UINT fwSide, plat::Rect* pRect) {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::OnSizing(fwSide, pRect);
    // The rectangle is both input and output: what is written to it becomes the size the window
    // takes during the drag.
    vVKT_ResizableWindowInfo.VKT_OnSizing(fwSide, pRect);
}
