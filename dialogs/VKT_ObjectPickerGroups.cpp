/*
 * Fixed tables for the picker's submenus, where a group's first object number is the sum of the
 * counts before it.
 */
#include "dialogs/VKT_ObjectPickerGroups.h"

// Order and counts must match the names: 20 + 12 makes the third group start at 32, and all nine
// add up to 128.
const VKT_ObjectPickerGroup VKT_ControllerGroups[VKT_NControllerGroups] = {
    {20, "0 - 19"},   {12, "20 - 31 (Undefined)"},
    {20, "32 - 51"},  {12, "52 - 63 (Undefined)"},
    {16, "64 - 79"},  {16, "80 - 95"},
    {6, "96 - 101"},  {18, "102 - 119 (Undefined)"},
    {8, "120 - 127"},
};

const VKT_ObjectPickerGroup VKT_InstrumentFamilies[VKT_NInstrumentFamilies] = {
    {8, "Piano"},         {8, "Chromatic Percussion"},
    {8, "Organ"},         {8, "Guitar"},
    {8, "Bass"},          {8, "Strings"},
    {8, "Ensemble"},      {8, "Brass"},
    {8, "Reed"},          {8, "Pipe"},
    {8, "Synth Lead"},    {8, "Synth Pad"},
    {8, "Synth Effects"}, {8, "Ethnic"},
    {8, "Percussive"},    {8, "Sound Effects"},
};
