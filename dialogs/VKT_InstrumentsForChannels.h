// The program last sent on each of the 16 MIDI channels, for the instrument patches window. One
// record lives for the whole run, so program changes that go out while the window is closed are
// shown when it next opens. GUI thread only.
#pragma once

class VKT_InstrumentsForChannels {
public:
    static constexpr int NChannels = 16;

    // The one record of the run.
    static VKT_InstrumentsForChannels& VKT_TheRecord();

    // 0 for a channel outside 0 to 15.
    int VKT_GetInstrumentN(int ChannelN) const;
    // Ignored for a channel outside 0 to 15; the program is kept in 0 to 127.
    void VKT_SetInstrumentN(int ChannelN, int InstrumentN);
    // Every channel back to program 0.
    void VKT_Clear();

private:
    int InstrumentNs[NChannels] = {};
};
