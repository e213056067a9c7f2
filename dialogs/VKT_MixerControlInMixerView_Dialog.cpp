/*
 * Does no work of its own: the strip member is built and destroyed with it.
 */
#include "dialogs/VKT_MixerControlInMixerView_Dialog.h"

#include "foundation/VKTRoutineInfo.h"

VKT_MixerControlInMixerView_Dialog::VKT_MixerControlInMixerView_Dialog() {
    VKT_ROUTINE_INFO();
}

VKT_MixerControlInMixerView_Dialog::~VKT_MixerControlInMixerView_Dialog() {
    VKT_ROUTINE_INFO();
}
