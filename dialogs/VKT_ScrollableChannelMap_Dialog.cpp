/*
 * Builds the channel map's scrolling section: the base receives the sizes and does the scrolling,
 * and this class supplies the dialog template.
 */
#include "dialogs/VKT_ScrollableChannelMap_Dialog.h"

#include "foundation/VKTRoutineInfo.h"
#include "resources/VKTDialogIds.h"

VKT_ScrollableChannelMap_Dialog::VKT_ScrollableChannelMap_Dialog(int DocumentSize_, int Page_, int LineStep_,
                                                                 int PageStep_, int WidthAdjustment_,
                                                                 plat::Wnd* pParent)
    : VKTScrollableDialog(DocumentSize_, Page_, LineStep_, PageStep_, WidthAdjustment_,
                          kIddScrollableChannelMap, 1, pParent) {
    VKT_ROUTINE_INFO();
    // Creation waits until the base has been constructed with its sizes and template.
    Create(kIddScrollableChannelMap, pParent);
}

VKT_ScrollableChannelMap_Dialog::~VKT_ScrollableChannelMap_Dialog() {
    VKT_ROUTINE_INFO();
}
