/*
 * Fits the general object picker to programs: it supplies the name and family tables, passes a
 * choice on to the parent and selects the background brush by the grey flag.
 */
#include "dialogs/VKT_InstrumentPicker.h"

#include "dialogs/VKT_ButtonFaceBrush.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "midi/MidiNames.h"

VKT_InstrumentPicker::VKT_InstrumentPicker() {
    VKT_ROUTINE_INFO();
}

VKT_InstrumentPicker::~VKT_InstrumentPicker() {
    VKT_ROUTINE_INFO();
}

void VKT_InstrumentPicker::VKT_InstrumentPicker_Init(int InstrumentN) {
    VKT_ROUTINE_INFO();
    VKT_ObjectPicker_Init(InstrumentN, 128, VKT_ProgramNames, VKT_NInstrumentFamilies, VKT_InstrumentFamilies,
                          false);
}

void VKT_InstrumentPicker::Set_VKTGrey(bool Grey) {
    VKT_ROUTINE_INFO();
    VKT_Grey = Grey;
    // Grey may be set before the window exists; the flag is kept and read whenever the brush is
    // asked for.
    if (IsWindow()) {
        Invalidate(true);
    }
}

plat::Brush* VKT_InstrumentPicker::Derived_VKT_GetpCBrush() {
    VKT_ROUTINE_INFO();
    return VKT_Grey ? VKT_GetButtonFaceBrush() : nullptr;
}

void VKT_InstrumentPicker::Derived_VKT_ObjectNChosen(int ObjectN) {
    VKT_ROUTINE_INFO();
    vktcheck(GetParent()->PostMessage(VKTINSTRUMENTPICKER_USERCHOOSESINSTRUMENTN, 0, ObjectN) != 0);
}
