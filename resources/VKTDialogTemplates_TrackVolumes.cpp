// The track volumes dialog and its row. The dialog holds one row in its placeholder; the rows'
// two level bars and their column captions lie beyond the templates' right edges, clipped until
// "More >>" widens the rows and the dialog.
#include "foundation/VKT_ControlMessages.h"
#include "resources/VKTDialogIds.h"
#include "resources/VKTDialogTemplates.h"

#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"

using namespace plat;

void VKTRegisterTrackVolumesDialogTemplates() {
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;

    // The dialog: caption and system menu, not resizable; its caption is set when it opens.
    DialogTemplate tracks;
    tracks.id = kIddTracks;
    tracks.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    tracks.cx = 298;
    tracks.cy = 82;
    tracks.items = {
        {WC_BUTTON, kIdcTracksRevertAll, "Revert All", kShown | WS_TABSTOP, 7, 7, 50, 14},
        {WC_BUTTON, static_cast<int>(VKT_ID_CLOSEBUTTON), "Close", kShown | WS_TABSTOP, 241, 7, 50, 14},
        {WC_BUTTON, kIdcTracksMore, "More >>", kShown | WS_TABSTOP, 241, 21, 50, 14},
        {WC_STATIC, -1, "Mute", kShown, 7, 28, 18, 8},
        {WC_STATIC, -1, "Solo", kShown, 28, 28, 16, 8},
        {WC_STATIC, -1, "Volume", kShown, 67, 28, 26, 8},
        {WC_STATIC, -1, "Track name", kShown, 119, 28, 40, 8},
        {WC_STATIC, kIdcTracksVolumeInFileCaption, "Volume in file", WS_CHILD, 302, 28, 60, 8},
        {WC_STATIC, kIdcTracksVolumeSentOutCaption, "Volume sent out", WS_CHILD, 364, 28, 60, 8},
        {TRACKBAR_CLASS, kIdcTracksMasterSlider, "", kShown | WS_TABSTOP | TBS_HORZ | TBS_NOTICKS, 50, 41, 62,
         12},
        {WC_STATIC, kIdcTracksRowPlaceholder, "", WS_CHILD, 7, 60, 284, 15},
    };
    RegisterDialogTemplate(tracks);

    // One row: Mute, Solo, the track's volume setting and its name; the two bars, disabled and
    // hidden in the template, are shown by the row itself.
    DialogTemplate row;
    row.id = kIddVolumeRow;
    row.style = WS_CHILD | WS_VISIBLE | DS_CONTROL;
    row.exStyle = WS_EX_CONTROLPARENT;
    row.cx = 283;
    row.cy = 15;
    row.items = {
        {WC_BUTTON, kIdcVolumeRowMute, "", kShown | WS_TABSTOP | BS_AUTOCHECKBOX, 4, 2, 8, 8},
        {WC_BUTTON, kIdcVolumeRowSolo, "", kShown | WS_TABSTOP | BS_AUTOCHECKBOX, 24, 2, 8, 8},
        {TRACKBAR_CLASS, kIdcVolumeRowSlider, "", kShown | WS_TABSTOP | TBS_HORZ | TBS_NOTICKS, 42, 0, 62,
         12},
        {WC_STATIC, kIdcVolumeRowName, "Track name", kShown, 112, 0, 171, 12},
        {TRACKBAR_CLASS, kIdcVolumeRowInFileBar, "", WS_CHILD | WS_DISABLED | TBS_HORZ | TBS_NOTICKS, 286, 0,
         62, 12},
        {TRACKBAR_CLASS, kIdcVolumeRowSentOutBar, "", WS_CHILD | WS_DISABLED | TBS_HORZ | TBS_NOTICKS, 353, 0,
         62, 12},
    };
    RegisterDialogTemplate(row);
}
