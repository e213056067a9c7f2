// The generator window's values: what a fresh window starts with (note on, channel 1, note 64,
// velocity 64), then what it sent last.
#pragma once

struct VKT_MidiEventDialog_ControlValues {
    int StatusByte = 0x90;
    int ChannelN = 1;
    int FirstDataValue = 64;
    int SecondDataValue = 64;
};
