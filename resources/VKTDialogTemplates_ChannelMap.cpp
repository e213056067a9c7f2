// The channel map and its row: sixteen channel radio buttons, Lock, Revert and the track's name
// per row, under the channel numbers; the dialog's height is fixed and its least width is marked.
#include "foundation/VKT_ControlMessages.h"
#include "resources/VKTDialogIds.h"
#include "resources/VKTDialogTemplates.h"

#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"

using namespace plat;

// Builds two templates that fit together by position: one row, and the window whose headings stand
// over the row's columns. Each is filled as a local value and then handed to
// RegisterDialogTemplate, which has to happen before a dialog with that id is created. Row
// coordinates count from the row's own left edge and the window's from its client area, so the two
// differ by the row placeholder's x of 7, and moving a column means changing both.
void VKTRegisterChannelMapDialogTemplates() {
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;

    DialogTemplate row;
    row.id = kIddChannelMapRow;
    row.style = WS_CHILD | WS_VISIBLE | DS_CONTROL;
    row.exStyle = WS_EX_CONTROLPARENT;
    row.cx = 411;
    row.cy = 15;
    for (int channel = 0; channel < 16; ++channel) {
        // WS_GROUP on channel 0 opens the radio group and the WS_GROUP on Lock closes it, so
        // checking one channel clears the other fifteen of the same row.
        const DWORD first = channel == 0 ? WS_GROUP | WS_TABSTOP : 0;
        // The sixteen ids must be consecutive: channel 9 gets kIdcChannelMapRowChannel0 + 9 and
        // stands at x 108.
        row.items.push_back({WC_BUTTON, kIdcChannelMapRowChannel0 + channel, "",
                             kShown | BS_AUTORADIOBUTTON | first, 12 * channel, 2, 8, 8});
    }
    row.items.push_back({WC_BUTTON, kIdcChannelMapRowLock, "",
                         kShown | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX, 197, 2, 8, 8});
    row.items.push_back({WC_BUTTON, kIdcChannelMapRowRevert, "", kShown | WS_TABSTOP, 217, 1, 10, 10});
    row.items.push_back({WC_STATIC, kIdcChannelMapRowName, "Track name", kShown, 240, 0, 171, 12});
    RegisterDialogTemplate(row);

    // Caption, system menu, minimise box and a sizing border; the caption is set when it opens.
    DialogTemplate map;
    map.id = kIddChannelMap;
    map.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME;
    map.cx = 426;
    map.cy = 73;
    map.items = {
        {WC_BUTTON, kIdcChannelMapRevertAll, "Revert All", kShown | WS_TABSTOP, 7, 7, 50, 14},
        {WC_BUTTON, static_cast<int>(VKT_ID_CLOSEBUTTON), "Close", kShown | WS_TABSTOP, 369, 7, 50, 14},
        {WC_STATIC, -1, "Channel numbers", kShown | SS_CENTER, 7, 24, 188, 8},
    };
    static const char* const kNumbers[16] = {" 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8",
                                             " 9", "10", "11", "12", "13", "14", "15", "16"};
    for (int channel = 0; channel < 16; ++channel) {
        // Same pitch and width as the row's buttons, moved by 7: the last number is at 7 + 180 =
        // 187, over a button at 180 in its row.
        map.items.push_back(
            {WC_STATIC, -1, kNumbers[channel], kShown | SS_CENTER, 7 + 12 * channel, 38, 8, 8});
    }
    map.items.push_back({WC_STATIC, -1, "Lock", kShown, 199, 38, 18, 8});
    map.items.push_back({WC_STATIC, -1, "Revert", kShown, 221, 38, 24, 8});
    map.items.push_back({WC_STATIC, -1, "Track name", kShown, 248, 38, 48, 8});
    map.items.push_back({WC_STATIC, kIdcChannelMapMinimumSizeMark, "", WS_CHILD, 248, 50, 46, 16});
    map.items.push_back({WC_STATIC, kIdcChannelMapRowPlaceholder, "", WS_CHILD, 7, 51, 412, 15});
    RegisterDialogTemplate(map);
}
