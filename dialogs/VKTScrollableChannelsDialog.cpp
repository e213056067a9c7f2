/*
 * Hands its sizes to the base class, then creates its window in the constructor body, when the
 * base class is already complete, so that the owner can add rows as soon as construction ends.
 */
#include "dialogs/VKTScrollableChannelsDialog.h"

#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTDialogIds.h"

VKTScrollableChannelsDialog::VKTScrollableChannelsDialog(int DocumentSize_, int Page_, int LineStep_,
                                                         int PageStep_, int WidthAdjustment_,
                                                         plat::Wnd* pParent)
    : VKTScrollableDialog(DocumentSize_, Page_, LineStep_, PageStep_, WidthAdjustment_,
                          kIddScrollableChannels, 1, pParent) {
    VKT_ROUTINE_INFO();
    Create(kIddScrollableChannels, pParent);
}

VKTScrollableChannelsDialog::~VKTScrollableChannelsDialog() {
    VKT_ROUTINE_INFO();
}
