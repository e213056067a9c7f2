// The instrument patches window: Close, the grid's place (its size is set when it opens), the
// "Channel" heading and three hidden markers that place the channel labels, the pickers and the
// program names.
#include "foundation/VKT_ControlMessages.h"
#include "resources/VKTDialogIds.h"
#include "resources/VKTDialogTemplates.h"

#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"

using namespace plat;

void VKTRegisterInstrumentPatchesDialogTemplates() {
    constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
    constexpr DWORD kMarker = WS_CHILD | WS_DISABLED;

    DialogTemplate patches;
    patches.id = kIddInstrumentPatches;
    patches.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    patches.caption = "Instrument Patches";
    patches.cx = 228;
    patches.cy = 90;
    patches.items = {
        {WC_BUTTON, static_cast<int>(VKT_ID_CLOSEBUTTON), "Close", kShown | WS_TABSTOP | BS_DEFPUSHBUTTON, 7,
         7, 50, 14},
        {WC_BUTTON, kIdcInstrumentPatchesGrid, "For Instrument Patches X", kShown | WS_TABSTOP | BS_OWNERDRAW,
         127, 65, 94, 18},
        {WC_STATIC, kIdcInstrumentPatchesChannelHeading, "Channel", kShown, 7, 48, 27, 8},
        {WC_STATIC, kIdcInstrumentPatchesPickersMark, "Instrument pickers under here", kMarker, 31, 65, 63,
         18},
        {WC_STATIC, kIdcInstrumentPatchesChannelLabelMark, "For ChannelNNN Height && Width", kMarker, 7, 71,
         17, 12},
        {WC_STATIC, kIdcInstrumentPatchesNamesMark, "Instrument names right of here", kMarker, 127, 7, 35,
         45},
    };
    RegisterDialogTemplate(patches);
}
