/*
 * Builds the single window that shows each channel's program, and keeps it up to date. VKT_Open
 * makes the window through pTheWindow, and the constructor creates and shows it. OnInitDialog
 * works in two passes: it first creates the labels and pickers at provisional places taken from
 * the template's marks, then moves them once the longest names are measured. Program changes from
 * the router and from other callers meet in VKT_SetInstrumentForChannel, which writes the record
 * and then brings an open window into line with it.
 */
#include "dialogs/VKT_InstrumentPatches_Dialog.h"

#include "dialogs/VKT_InstrumentsForChannels.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKT_ControlMessages.h"
#include "midi/MidiNames.h"
#include "resources/VKTDialogIds.h"

#include "platform/messages/WindowMessages.h"
#include "platform/windows/DataExchange.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"

#include <algorithm>
#include <cstdio>

namespace {

// The one window of the program, or null; the modeless base keeps it.
VKT_GenericModelessDialog* pTheWindow = nullptr;

// Has to agree with the grid's own group size, or the names would no longer stand over and under
// their cells.
constexpr int kGroupSize = 8;
// The lower names start this far below the grid's top.
constexpr int kLowerNamesOffset = 400;
// The window's height below the top of the upper names' baseline, without the lower names.
constexpr int kHeightBelowNames = 425;
// Labels without a control id of their own.
constexpr plat::UINT kNoId = 0xFFFF;

} // namespace

VKT_InstrumentPatches_Dialog* VKT_InstrumentPatches_Dialog::VKT_GetTheWindow() {
    VKT_ROUTINE_INFO_STATIC();
    // The slot has the base's type, but VKT_Open alone hands it out, and to this class, so the
    // cast holds.
    return static_cast<VKT_InstrumentPatches_Dialog*>(pTheWindow);
}

void VKT_InstrumentPatches_Dialog::VKT_Open() {
    VKT_ROUTINE_INFO_STATIC();
    if (pTheWindow != nullptr) {
        pTheWindow->SetActiveWindow();
        pTheWindow->ShowWindow(plat::SW_RESTORE);
        return;
    }
    // The pointer is not lost: the constructor gets the slot's address, and the window is stored
    // there.
    new VKT_InstrumentPatches_Dialog(&pTheWindow, nullptr);
}

void VKT_InstrumentPatches_Dialog::VKT_DestroyTheWindow() {
    VKT_ROUTINE_INFO_STATIC();
    // Deleting null does nothing, so this may be called with no window open.
    delete pTheWindow;
    pTheWindow = nullptr;
}

void VKT_InstrumentPatches_Dialog::VKT_SetInstrumentForChannel(int ChannelN, int InstrumentN) {
    VKT_ROUTINE_INFO_STATIC();
    // The record is written whether or not a window is open, and the grid paints from it, so it
    // comes before the invalidation. It ignores a bad channel itself; the range test below
    // protects the picker array.
    VKT_InstrumentsForChannels::VKT_TheRecord().VKT_SetInstrumentN(ChannelN, InstrumentN);
    VKT_InstrumentPatches_Dialog* pWindow = VKT_GetTheWindow();
    if (pWindow != nullptr && ChannelN >= 0 && ChannelN < NChannels) {
        // The same seven bits as the record keeps, so that picker and yellow cell agree: 0x85
        // shows as 5 in both.
        pWindow->vPickers[ChannelN].VKTSetInstrumentN(InstrumentN & 0x7F);
        pWindow->vGrid.Invalidate(true);
    }
}

// The router is the last member, so it is built after the grid and the pickers and destroyed
// before them, which matters because its reports end in those controls.
VKT_InstrumentPatches_Dialog::VKT_InstrumentPatches_Dialog(VKT_GenericModelessDialog** ppOwnerSlot,
                                                           plat::Wnd* pParent)
    : VKT_GenericModelessDialog(ppOwnerSlot, kIddInstrumentPatches, pParent), vRouter(this) {
    VKT_ROUTINE_INFO();
    OnCommandId(kIdcInstrumentPatchesGrid, [this] { OnButtonVKT_Instrumentpatches(); });
    // Create belongs in this constructor and not in the base's, where virtual calls would not yet
    // reach this class's OnInitDialog and DoDataExchange.
    vktcheck(Create(kIddInstrumentPatches, pParent));
    ShowWindow(plat::SW_SHOW);
}

VKT_InstrumentPatches_Dialog::~VKT_InstrumentPatches_Dialog() {
    VKT_ROUTINE_INFO();
}

void VKT_InstrumentPatches_Dialog::DoDataExchange(plat::DataExchange* pDX) {
    VKT_ROUTINE_INFO();
    VKT_GenericModelessDialog::DoDataExchange(pDX);
    plat::DDX_Control(pDX, kIdcInstrumentPatchesChannelHeading, vChannelHeading);
    plat::DDX_Control(pDX, kIdcInstrumentPatchesNamesMark, vNamesMark);
    plat::DDX_Control(pDX, kIdcInstrumentPatchesPickersMark, vPickersMark);
    plat::DDX_Control(pDX, kIdcInstrumentPatchesChannelLabelMark, vChannelLabelMark);
    plat::DDX_Control(pDX, kIdcInstrumentPatchesGrid, vGrid);
}

bool VKT_InstrumentPatches_Dialog::OnInitDialog() {
    VKT_ROUTINE_INFO();
    // Comes first because the grid and the marks must be attached to the template's controls
    // before they are sized and measured below.
    VKT_GenericModelessDialog::OnInitDialog();
    // The record is a static object, so the grid can keep its address for as long as the window
    // lives.
    vGrid.VKT_Init(&VKT_InstrumentsForChannels::VKT_TheRecord(), &CellWidth, &GroupWidth);

    plat::Rect Grid;
    vGrid.GetWindowRectInParent(&Grid);
    plat::Rect ChannelLabelMark;
    vChannelLabelMark.GetWindowRectInParent(&ChannelLabelMark);
    plat::Rect PickersMark;
    vPickersMark.GetWindowRectInParent(&PickersMark);
    plat::Rect NamesMark;
    vNamesMark.GetWindowRectInParent(&NamesMark);
    const int NamesTop = NamesMark.top;
    const int NamesHeight = Grid.top - NamesTop;

    // First pass: labels and pickers go beside the grid where the template has it. Its final top
    // depends on the program names, which are not measured yet.
    for (int ChannelN = 0; ChannelN < NChannels; ++ChannelN) {
        char Number[8];
        std::snprintf(Number, sizeof Number, "%i", ChannelN + 1);
        const int Y = Grid.top + VKT_InstrumentPatches_CButton::BandHeight * ChannelN;
        const plat::Rect LabelRect{ChannelLabelMark.left, Y, ChannelLabelMark.left + ChannelLabelMark.Width(),
                                   Y + ChannelLabelMark.Height()};
        vChannelLabels[ChannelN].CreateControl(plat::WC_STATIC, Number,
                                               plat::WS_CHILD | plat::WS_VISIBLE | plat::SS_RIGHT, LabelRect,
                                               this, kNoId);
        // An empty rectangle, right equal to left and bottom to top: it carries a position and no
        // size.
        const plat::Rect PickerRect{PickersMark.left, Y, PickersMark.left, Y};
        vPickers[ChannelN].VKTCreateGenericChildDialog(this, &PickerRect, static_cast<plat::UINT>(ChannelN),
                                                       nullptr);
    }

    int UpperExtent = 0;
    int LowerExtent = 0;
    for (int InstrumentN = 0; InstrumentN < NInstruments; ++InstrumentN) {
        plat::String Text(" ");
        Text += VKT_ProgramNames[InstrumentN];
        Text += " ";
        // Members 0 to 3 of a group are named above the grid and 4 to 7 below it. Members 1 and 5,
        // for example, share one x, so their names could not stand in the same row.
        const bool Upper = InstrumentN % kGroupSize < 4;
        const int X = Grid.left + vGrid.VKT_GetXForInstrument(InstrumentN);
        const int Y = Upper ? NamesTop : Grid.top + kLowerNamesOffset;
        const plat::Rect LabelRect{X, Y, X + CellWidth, Y + NamesHeight};
        // Created without WS_VISIBLE, so no name is seen at its provisional place; the second pass
        // shows it. As the text runs upwards, its right end is its top, and SS_RIGHT brings the
        // lower names up against the grid.
        const plat::DWORD Style = plat::WS_CHILD | (Upper ? 0 : plat::SS_RIGHT);
        vProgramLabels[InstrumentN].VKT_Create(Text.c_str(), Style, LabelRect, this, kNoId);
        // Asked of the label after its creation; the two maxima set the grid's top, the label
        // heights and the window's height.
        const int Extent = vProgramLabels[InstrumentN].VKT_GetTextYExtent();
        if (Upper) {
            UpperExtent = std::max(UpperExtent, Extent);
        } else {
            LowerExtent = std::max(LowerExtent, Extent);
        }
    }

    // The grid's new top: the longest upper name above it, with the template's margin over it, so
    // no name is cut at the window's top edge.
    const int Top = NamesTop + UpperExtent;
    constexpr plat::UINT kMoveOnly = plat::SWP_NOSIZE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE;
    // Each label takes the height of the longest name of its row: the upper ones end at the
    // grid's top, the lower ones start 400 below it.
    for (int InstrumentN = 0; InstrumentN < NInstruments; ++InstrumentN) {
        const bool Upper = InstrumentN % kGroupSize < 4;
        const int X = Grid.left + vGrid.VKT_GetXForInstrument(InstrumentN);
        // With NamesTop 20 and a longest upper name of 130, Top is 150: the upper labels run from
        // 20 to 150 and the lower ones start at 550. The grid is 397 high, so 3 pixels stay free
        // above the lower names.
        const int Y = Upper ? Top - UpperExtent : Top + kLowerNamesOffset;
        vProgramLabels[InstrumentN].SetWindowPos(nullptr, X, Y, CellWidth, Upper ? UpperExtent : LowerExtent,
                                                 plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
        vProgramLabels[InstrumentN].ShowWindow(plat::SW_SHOW);
    }
    vGrid.SetWindowPos(nullptr, Grid.left, Top, 0, 0, kMoveOnly);
    for (int ChannelN = 0; ChannelN < NChannels; ++ChannelN) {
        // The grid's own band height, so that label and picker stay level with their band; each
        // keeps its left edge.
        const int Y = Top + VKT_InstrumentPatches_CButton::BandHeight * ChannelN;
        plat::Rect Label;
        vChannelLabels[ChannelN].GetWindowRectInParent(&Label);
        vChannelLabels[ChannelN].SetWindowPos(nullptr, Label.left, Y, 0, 0, kMoveOnly);
        plat::Rect Picker;
        vPickers[ChannelN].GetWindowRectInParent(&Picker);
        vPickers[ChannelN].SetWindowPos(nullptr, Picker.left, Y, 0, 0, kMoveOnly);
    }
    plat::Rect Heading;
    vChannelHeading.GetWindowRectInParent(&Heading);
    // Ends 8 pixels above the first band: a heading 16 high with Top 150 starts at 126.
    vChannelHeading.SetWindowPos(nullptr, Heading.left, Top - Heading.Height() - 8, 0, 0, kMoveOnly);

    vGrid.GetWindowRectInParent(&Grid);
    // With Top 150 and a longest lower name of 120 the height is 150 + 425 + 120 = 695. The lower
    // labels end at 670, which leaves 25 beyond them.
    SetWindowPos(nullptr, 0, 0, Grid.right + 2 * CellWidth, Top + kHeightBelowNames + LowerExtent,
                 plat::SWP_NOMOVE | plat::SWP_NOZORDER | plat::SWP_NOACTIVATE);
    UpdateData(false);
    return true;
}

VKTInstrumentPickerPlusSpinnerChildDialog* VKT_InstrumentPatches_Dialog::VKT_GetPicker(int ChannelN) {
    VKT_ROUTINE_INFO();
    // Null outside 0 to 15, so a caller has to test the result; the two getters below keep the
    // same rule for their own ranges.
    return ChannelN >= 0 && ChannelN < NChannels ? &vPickers[ChannelN] : nullptr;
}

plat::Static* VKT_InstrumentPatches_Dialog::VKT_GetChannelLabel(int ChannelN) {
    VKT_ROUTINE_INFO();
    return ChannelN >= 0 && ChannelN < NChannels ? &vChannelLabels[ChannelN] : nullptr;
}

VKT_CStaticRotated* VKT_InstrumentPatches_Dialog::VKT_GetProgramLabel(int InstrumentN) {
    VKT_ROUTINE_INFO();
    return InstrumentN >= 0 && InstrumentN < NInstruments ? &vProgramLabels[InstrumentN] : nullptr;
}

void VKT_InstrumentPatches_Dialog::VKT_ProgramChangetoMidiOut_Dn(bool Sent, int ChannelN, int InstrumentN) {
    VKT_ROUTINE_INFO();
    if (Sent) {
        VKT_SetInstrumentForChannel(ChannelN, InstrumentN);
    }
}

bool VKT_InstrumentPatches_Dialog::OnMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam,
                                             plat::LRESULT* pResult) {
    VKT_ROUTINE_INFO();
    // Returning true marks the message as handled with its answer in *pResult; other messages are
    // left to the base.
    if (message == VKT_USERCHOOSESINSTRUMENTFORCHANNEL) {
        *pResult = OnVKT_USERCHOOSESINSTRUMENTFORCHANNEL(wParam, lParam);
        return true;
    }
    return VKT_GenericModelessDialog::OnMessage(message, wParam, lParam, pResult);
}

// The button's ordinary click, connected in the constructor, ends here without effect.
void VKT_InstrumentPatches_Dialog::OnButtonVKT_Instrumentpatches() {
    VKT_ROUTINE_INFO();
}

plat::LRESULT VKT_InstrumentPatches_Dialog::OnVKT_USERCHOOSESINSTRUMENTFORCHANNEL(plat::WPARAM,
                                                                                  plat::LPARAM) {
    VKT_ROUTINE_INFO();
    // The grid's choice is taken and dropped: neither the record nor a picker changes.
    return 0;
}
