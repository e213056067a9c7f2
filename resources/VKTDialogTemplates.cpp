#include "resources/VKTDialogTemplates.h"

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
    // 146: an instrument picker with a spinner at its right; the picker takes placeholder 1218.
    DialogTemplate pickerWithSpinner = ChildTemplate(146, 90, 15);
    pickerWithSpinner.items = {
        {WC_STATIC, 1218, "", WS_CHILD, 0, 0, 79, 12},
        {UPDOWN_CLASS, 1277, "", kShown, 79, 0, 10, 12},
    };
    RegisterDialogTemplate(pickerWithSpinner);

    // 147: one channel row of the instruments dialog; the two bars lie beyond the template's width.
    DialogTemplate channelRow = ChildTemplate(147, 171, 15);
    channelRow.items = {
        {WC_STATIC, 1165, "Static", kShown | SS_RIGHT, 0, 0, 17, 12},
        {WC_STATIC, 1219, "", WS_CHILD, 34, 0, 90, 12},
        {WC_BUTTON, 1077, "", kShown | WS_TABSTOP | BS_AUTOCHECKBOX, 133, 2, 8, 8},
        {WC_BUTTON, 1162, "", kShown | WS_TABSTOP, 153, 1, 10, 10},
        {TRACKBAR_CLASS, 1163, "", WS_CHILD | WS_DISABLED | TBS_NOTICKS, 174, 0, 62, 12},
        {TRACKBAR_CLASS, 1164, "", WS_CHILD | WS_DISABLED | TBS_NOTICKS, 241, 0, 62, 12},
    };
    RegisterDialogTemplate(channelRow);

    // The scrolling inner sections of the row windows; their owners replace the size.
    RegisterDialogTemplate(ChildTemplate(158, 171, 15, WS_VSCROLL));
    RegisterDialogTemplate(ChildTemplate(1325, 391, 15, WS_VSCROLL));
    RegisterDialogTemplate(ChildTemplate(159, 283, 15, WS_VSCROLL));
    RegisterDialogTemplate(ChildTemplate(208, 37, 100, WS_HSCROLL));
}
