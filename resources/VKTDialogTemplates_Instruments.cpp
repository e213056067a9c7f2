// The instruments dialog: the buttons, the all-channels strip's box with Override, the column
// captions and one row's placeholder; the two volume captions lie beyond the right edge until
// "More >>" widens the dialog.
#include "foundation/VKT_ControlMessages.h"
#include "resources/VKTDialogIds.h"
#include "resources/VKTDialogTemplates.h"

#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"

using namespace plat;

void VKTRegisterInstrumentsDialogTemplates() {
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;

    // Caption, system menu and minimise box; the caption is set when it opens.
    DialogTemplate channels;
    channels.id = kIddChannels;
    channels.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    channels.cx = 185;
    channels.cy = 132;
    channels.items = {
        {WC_BUTTON, kIdcChannelsLockAll, "Lock All", kShown | WS_TABSTOP, 7, 7, 50, 14},
        {WC_BUTTON, kIdcChannelsUnlockAll, "Unlock All", kShown | WS_TABSTOP, 7, 21, 50, 14},
        {WC_BUTTON, kIdcChannelsRevertAll, "Revert All", kShown | WS_TABSTOP, 67, 7, 50, 14},
        {WC_BUTTON, static_cast<int>(VKT_ID_CLOSEBUTTON), "Close", kShown | WS_TABSTOP, 128, 7, 50, 14},
        {WC_BUTTON, kIdcChannelsMore, "More >>", kShown | WS_TABSTOP, 128, 21, 50, 14},
        {WC_BUTTON, -1, "All channels", kShown | BS_GROUPBOX, 7, 44, 171, 42},
        {WC_STATIC, -1, "Instrument", kShown, 44, 54, 50, 8},
        {WC_STATIC, kIdcChannelsAllChannelsPlaceholder, "", WS_CHILD, 41, 67, 90, 12},
        {WC_STATIC, -1, "Override", kShown, 130, 54, 28, 8},
        {WC_BUTTON, kIdcChannelsOverride, "", kShown | WS_TABSTOP | BS_AUTOCHECKBOX, 140, 69, 8, 8},
        {WC_STATIC, -1, "Channel", kShown, 7, 97, 28, 8},
        {WC_STATIC, -1, "Instrument", kShown, 44, 97, 50, 8},
        {WC_STATIC, -1, "Lock", kShown, 136, 97, 18, 8},
        {WC_STATIC, -1, "Revert", kShown, 156, 97, 24, 8},
        {WC_STATIC, kIdcChannelsVolumeInFileCaption, "Volume in file", WS_CHILD, 190, 97, 42, 8},
        {WC_STATIC, kIdcChannelsVolumeSentOutCaption, "Volume sent out", WS_CHILD, 252, 97, 52, 8},
        {WC_STATIC, kIdcChannelsRowPlaceholder, "", WS_CHILD, 7, 110, 171, 15},
    };
    RegisterDialogTemplate(channels);
}
