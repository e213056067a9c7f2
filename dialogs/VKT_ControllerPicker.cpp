/*
 * Sets up the general object picker with the controller names and groups, and passes each choice
 * on to the parent window as a posted message.
 */
#include "dialogs/VKT_ControllerPicker.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "midi/MidiNames.h"

VKT_ControllerPicker::VKT_ControllerPicker() {
    VKT_ROUTINE_INFO();
}

VKT_ControllerPicker::~VKT_ControllerPicker() {
    VKT_ROUTINE_INFO();
}

void VKT_ControllerPicker::VKT_ControllerPicker_Init(int ControllerN) {
    VKT_ROUTINE_INFO();
    VKT_ObjectPicker_Init(ControllerN, 128, VKT_ControllerNames, VKT_NControllerGroups, VKT_ControllerGroups,
                          true);
}

void VKT_ControllerPicker::Derived_VKT_ObjectNChosen(int ObjectN) {
    VKT_ROUTINE_INFO();
    // Posted, not sent, so this call does not wait for the parent to handle the choice.
    vktcheck(GetParent()->PostMessage(VKTCONTROLLERPICKER_USERHASCHOSENCONTROLLERN, 0, ObjectN) != 0);
}
