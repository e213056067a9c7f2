// The groups the object pickers split their lists into: each a count of consecutive object numbers
// and the name its submenu shows, in menu order.
#pragma once

struct VKT_ObjectPickerGroup {
    int Count;
    const char* Name;
};

// The 128 controller numbers in 9 groups, the undefined ranges named as such.
inline constexpr int VKT_NControllerGroups = 9;
extern const VKT_ObjectPickerGroup VKT_ControllerGroups[VKT_NControllerGroups];

// The 128 General MIDI programs in their 16 families of 8.
inline constexpr int VKT_NInstrumentFamilies = 16;
extern const VKT_ObjectPickerGroup VKT_InstrumentFamilies[VKT_NInstrumentFamilies];
