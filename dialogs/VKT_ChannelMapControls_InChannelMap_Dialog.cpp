/*
 * Builds and destroys a holder whose row is a direct member, so both share one lifetime.
 */
#include "dialogs/VKT_ChannelMapControls_InChannelMap_Dialog.h"

#include "foundation/VKTRoutineInfo.h"

VKT_ChannelMapControls_InChannelMap_Dialog::VKT_ChannelMapControls_InChannelMap_Dialog() {
    VKT_ROUTINE_INFO();
}

VKT_ChannelMapControls_InChannelMap_Dialog::~VKT_ChannelMapControls_InChannelMap_Dialog() {
    VKT_ROUTINE_INFO();
}
