/*
 * Builds the mixer's scrolling section in the same way as the channel map's, with its own template
 * and a 0 where that one passes 1 to the base.
 */
#include "dialogs/VKT_ScrollableMixerControls_Dialog.h"

#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTDialogIds.h"

VKT_ScrollableMixerControls_Dialog::VKT_ScrollableMixerControls_Dialog(int DocumentSize_, int Page_,
                                                                       int LineStep_, int PageStep_,
                                                                       int WidthAdjustment_,
                                                                       plat::Wnd* pParent)
    : VKTScrollableDialog(DocumentSize_, Page_, LineStep_, PageStep_, WidthAdjustment_,
                          kIddScrollableMixerControls, 0, pParent) {
    VKT_ROUTINE_INFO();
    // Runs in the constructor body, so the base already holds its sizes when the window is made.
    Create(kIddScrollableMixerControls, pParent);
}

VKT_ScrollableMixerControls_Dialog::~VKT_ScrollableMixerControls_Dialog() {
    VKT_ROUTINE_INFO();
}
