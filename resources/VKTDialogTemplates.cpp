#include "resources/VKTDialogTemplates.h"

#include "resources/VKTDialogIds.h"

#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"

using namespace plat;

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | DS_CONTROL;
constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;

DialogTemplate ChildTemplate(UINT id, int cx, int cy, DWORD extra = 0) {
    DialogTemplate t;
    t.id = id;
    t.style = kChild | extra;
    t.exStyle = WS_EX_CONTROLPARENT;
    t.cx = cx;
    t.cy = cy;
    return t;
}

} // namespace

void VKTRegisterDialogTemplates() {
    // An instrument picker with a spinner at its right; the picker takes the placeholder.
    DialogTemplate pickerWithSpinner = ChildTemplate(kIddInstrumentPickerPlusSpinner, 90, 15);
    pickerWithSpinner.items = {
        {WC_STATIC, kIdcInstrumentPickerPlaceholder, "", WS_CHILD, 0, 0, 79, 12},
        {UPDOWN_CLASS, kIdcInstrumentPickerSpinner, "", kShown, 79, 0, 10, 12},
    };
    RegisterDialogTemplate(pickerWithSpinner);

    // One channel row of the instruments dialog; the two bars lie beyond the template's width.
    DialogTemplate channelRow = ChildTemplate(kIddInstrumentPickerPlusSpinnerPlusLockRevert, 171, 15);
    channelRow.items = {
        {WC_STATIC, kIdcChannelRowLabel, "Static", kShown | SS_RIGHT, 0, 0, 17, 12},
        {WC_STATIC, kIdcChannelRowPickerPlaceholder, "", WS_CHILD, 34, 0, 90, 12},
        {WC_BUTTON, kIdcChannelRowLock, "", kShown | WS_TABSTOP | BS_AUTOCHECKBOX, 133, 2, 8, 8},
        {WC_BUTTON, kIdcChannelRowRevert, "", kShown | WS_TABSTOP, 153, 1, 10, 10},
        {TRACKBAR_CLASS, kIdcChannelRowVolumeInFile, "", WS_CHILD | WS_DISABLED | TBS_NOTICKS, 174, 0, 62,
         12},
        {TRACKBAR_CLASS, kIdcChannelRowVolumeSentOut, "", WS_CHILD | WS_DISABLED | TBS_NOTICKS, 241, 0, 62,
         12},
    };
    RegisterDialogTemplate(channelRow);

    // The scrolling inner sections of the row windows; their owners replace the size.
    RegisterDialogTemplate(ChildTemplate(kIddScrollableChannels, 171, 15, WS_VSCROLL));
    RegisterDialogTemplate(ChildTemplate(kIddScrollableChannelMap, 391, 15, WS_VSCROLL));
    RegisterDialogTemplate(ChildTemplate(kIddScrollableTracks, 283, 15, WS_VSCROLL));
    RegisterDialogTemplate(ChildTemplate(kIddScrollableMixerControls, 37, 100, WS_HSCROLL));
}
