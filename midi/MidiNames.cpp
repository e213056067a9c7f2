/*
 * Maps numeric MIDI codes to fixed display texts and builds the status byte of a note message. In
 * the tables an entry's position carries its meaning, so their order is part of the data; the
 * lookup functions reduce a raw status, controller or meta type to an index or a case and return a
 * pointer to a string literal, which the caller must not free. A note name is composed from the
 * pitch instead and written into the caller's string. Nothing here keeps state between calls.
 */
#include "midi/MidiNames.h"

#include "foundation/VKTCheck.h"
#include "midi/MidiConstants.h"

// Indexed by the high nibble less 8, which discards the channel: 0xE3 - 0x80 is 0x63, and shifted
// right by 4 that is 6, the pitch wheel. The space after "Note on" makes it as wide as "Note off",
// so what follows lines up. The empty last entry would be 0xF0 and up, which VKT_StatusByteName
// looks up in the next table.
const char* const VKT_StatusNames[8] = {
    "Note off",       "Note on ",           "Polyphonic aftertouch", "Control change",
    "Program change", "Channel aftertouch", "Pitch wheel control",   "",
};

// Indexed by the low nibble, which in a system status selects the message and not a channel. F0,
// F7 and FF are empty: in a file they open sysex and meta events, which the information view
// labels on its own. The undefined codes keep an entry so that the later ones stay at their index.
const char* const VKT_SystemStatusNames[16] = {
    "",                          // F0
    "MIDI Time Code Qtr. Frame", // F1
    "Song Position Pointer",     // F2
    "Song Select (Song #)",      // F3
    "Undefined",                 // F4
    "Undefined",                 // F5
    "Tune request",              // F6
    "",                          // F7
    "Timing clock",              // F8
    "Undefined",                 // F9
    "Start",                     // FA
    "Continue",                  // FB
    "Stop",                      // FC
    "Undefined",                 // FD
    "Active Sensing",            // FE
    "",                          // FF
};

// One octave in semitones from C, indexed by pitch modulo 12. A black key has one fixed spelling,
// so pitch 63 is Eb whatever the key. No name exceeds two characters, the width
// VKT_PitchN2NoteName reserves.
const char* const VKT_NoteNames[12] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};

// Tonics in steps of a fifth, so one more sharp moves one entry to the right. C is at 7: a major
// key with s sharps (negative for flats) is at 7 + s, from Cb at 0 to C# at 14. The relative minor
// lies three fifths further on, at 10 + s: A for 0 and A# at 17 for seven sharps, which is why the
// table goes on past C#.
const char* const VKT_KeyNames[18] = {"Cb", "Gb", "Db", "Ab", "Eb", "Bb", "F",  "C",  "G",
                                      "D",  "A",  "E",  "B",  "F#", "C#", "G#", "D#", "A#"};

// The index is the controller number. 0 to 31 hold the coarse half of a value and 32 to 63 the
// fine half of the same controller, 32 places later: volume is 7 and 39. From 120 on the entries
// are channel mode messages. A row dropped from the list would still compile, shift the names
// after it and leave a null pointer at the end, so undefined numbers need their own row.
const char* const VKT_ControllerNames[128] = {
    "Bank Select MSB",                              // 0
    "Modulation wheel MSB",                         // 1
    "Breath control MSB",                           // 2
    "Undefined MSB",                                // 3
    "Foot controller MSB",                          // 4
    "Portamento time MSB",                          // 5
    "Data Entry MSB",                               // 6
    "Channel Volume MSB",                           // 7
    "Balance MSB",                                  // 8
    "Undefined MSB",                                // 9
    "Pan MSB",                                      // 10
    "Expression Controller MSB",                    // 11
    "Effect control 1 MSB",                         // 12
    "Effect control 2 MSB",                         // 13
    "Undefined MSB",                                // 14
    "Undefined MSB",                                // 15
    "General Purpose Controller #1 MSB",            // 16
    "General Purpose Controller #2 MSB",            // 17
    "General Purpose Controller #3 MSB",            // 18
    "General Purpose Controller #4 MSB",            // 19
    "Undefined MSB",                                // 20
    "Undefined MSB",                                // 21
    "Undefined MSB",                                // 22
    "Undefined MSB",                                // 23
    "Undefined MSB",                                // 24
    "Undefined MSB",                                // 25
    "Undefined MSB",                                // 26
    "Undefined MSB",                                // 27
    "Undefined MSB",                                // 28
    "Undefined MSB",                                // 29
    "Undefined MSB",                                // 30
    "Undefined MSB",                                // 31
    "Bank Select LSB",                              // 32
    "Modulation wheel LSB",                         // 33
    "Breath control LSB",                           // 34
    "Undefined LSB",                                // 35
    "Foot controller LSB",                          // 36
    "Portamento time LSB",                          // 37
    "Data Entry LSB",                               // 38
    "Channel Volume LSB",                           // 39
    "Balance LSB",                                  // 40
    "Undefined LSB",                                // 41
    "Pan LSB",                                      // 42
    "Expression Controller LSB",                    // 43
    "Effect control 1 LSB",                         // 44
    "Effect control 2 LSB",                         // 45
    "Undefined LSB",                                // 46
    "Undefined LSB",                                // 47
    "General Purpose Controller #1 LSB",            // 48
    "General Purpose Controller #2 LSB",            // 49
    "General Purpose Controller #3 LSB",            // 50
    "General Purpose Controller #4 LSB",            // 51
    "Undefined LSB",                                // 52
    "Undefined LSB",                                // 53
    "Undefined LSB",                                // 54
    "Undefined LSB",                                // 55
    "Undefined LSB",                                // 56
    "Undefined LSB",                                // 57
    "Undefined LSB",                                // 58
    "Undefined LSB",                                // 59
    "Undefined LSB",                                // 60
    "Undefined LSB",                                // 61
    "Undefined LSB",                                // 62
    "Undefined LSB",                                // 63
    "Damper pedal on/off",                          // 64
    "Portamento on/off",                            // 65
    "Sustenuto on/off",                             // 66
    "Soft pedal on/off",                            // 67
    "Legato Footswitch",                            // 68
    "Hold 2",                                       // 69
    "Sound Controller 1 (Sound Variation)",         // 70
    "Sound Controller 2 (Timbre)",                  // 71
    "Sound Controller 3 (Release Time)",            // 72
    "Sound Controller 4 (Attack Time)",             // 73
    "Sound Controller 5 (Brightness)",              // 74
    "Sound Controller 6",                           // 75
    "Sound Controller 7",                           // 76
    "Sound Controller 8",                           // 77
    "Sound Controller 9",                           // 78
    "Sound Controller 10",                          // 79
    "General Purpose Controller #5",                // 80
    "General Purpose Controller #6",                // 81
    "General Purpose Controller #7",                // 82
    "General Purpose Controller #8",                // 83
    "Portamento Control",                           // 84
    "Undefined",                                    // 85
    "Undefined",                                    // 86
    "Undefined",                                    // 87
    "Undefined",                                    // 88
    "Undefined",                                    // 89
    "Undefined",                                    // 90
    "Effects 1 Depth",                              // 91
    "Effects 2 Depth",                              // 92
    "Effects 3 Depth",                              // 93
    "Effects 4 Depth",                              // 94
    "Effects 5 Depth",                              // 95
    "Data entry +1",                                // 96
    "Data entry -1",                                // 97
    "Non-Registered Parameter Number LSB",          // 98
    "Non-Registered Parameter Number MSB",          // 99
    "Registered Parameter Number LSB",              // 100
    "Registered Parameter Number MSB",              // 101
    "Undefined",                                    // 102
    "Undefined",                                    // 103
    "Undefined",                                    // 104
    "Undefined",                                    // 105
    "Undefined",                                    // 106
    "Undefined",                                    // 107
    "Undefined",                                    // 108
    "Undefined",                                    // 109
    "Undefined",                                    // 110
    "Undefined",                                    // 111
    "Undefined",                                    // 112
    "Undefined",                                    // 113
    "Undefined",                                    // 114
    "Undefined",                                    // 115
    "Undefined",                                    // 116
    "Undefined",                                    // 117
    "Undefined",                                    // 118
    "Undefined",                                    // 119
    "All Sound Off",                                // 120
    "Reset All Controllers",                        // 121
    "Local control on/off",                         // 122
    "All notes off",                                // 123
    "Omni mode off (+ all notes off)",              // 124
    "Omni mode on (+ all notes off)",               // 125
    "Poly mode on/off (+ all notes off)",           // 126
    "Poly mode on (incl mono=off + all notes off)", // 127
};

// Indexed by the program byte as it stands in the message, while printed General MIDI lists
// commonly count from 1: byte 40 is Violin, number 41 there. The instruments come in families of
// eight, which helps in finding a place: 24 to 31 are guitars, 56 to 63 brass. The rows carry no
// numbers, so an insertion or removal has to be counted out by hand.
const char* const VKT_ProgramNames[128] = {
    "Grand Piano",
    "Bright Piano",
    "Electric Grand Piano",
    "Honky-tonk",
    "Electric Piano 1",
    "Electric Piano 2",
    "Harpsichord",
    "Clavichord",
    "Celesta",
    "Glockenspiel",
    "Music Box",
    "Vibraphone",
    "Marimba",
    "Xylophone",
    "Tubular Bells",
    "Dulcimer",
    "Drawbar Organ",
    "Percussion Organ",
    "Rock Organ",
    "Church Organ",
    "Reed Organ",
    "Accordion",
    "Harmonica",
    "Bandoneon",
    "Nylon Guitar",
    "Steel Guitar",
    "Jazz Guitar",
    "Clean Guitar",
    "Mute Guitar",
    "Overdrive Guitar",
    "Distortion Guitar",
    "Harmonics Guitar",
    "Acoustic Bass",
    "Fingered Bass",
    "Pick Bass",
    "Fretless Bass",
    "Slap Bass 1",
    "Slap Bass 2",
    "Synth Bass 1",
    "Synth Bass 2",
    "Violin",
    "Viola",
    "Cello",
    "Contrabass",
    "Tremolo Strings",
    "Pizzicato Strings",
    "Harp",
    "Timpani",
    "Strings 1",
    "Strings 2",
    "Synth Strings 1",
    "Synth Strings 2",
    "Choir Aahs",
    "Voice Oohs",
    "Synth Voice",
    "Orchestra Hit",
    "Trumpet",
    "Trombone",
    "Tuba",
    "Mute Trumpet",
    "French Horn",
    "Brass Section",
    "Synth Brass 1",
    "Synth Brass 2",
    "Soprano Sax",
    "Alto Sax",
    "Tenor Sax",
    "Baritone Sax",
    "Oboe",
    "English Horn",
    "Bassoon",
    "Clarinet",
    "Piccolo",
    "Flute",
    "Recorder",
    "Pan Flute",
    "Bottle",
    "Shakuhachi",
    "Whistle",
    "Ocarina",
    "Square Lead",
    "Sawtooth Lead",
    "Caliope Lead",
    "Chiff Lead",
    "Charang Lead",
    "Voice Lead",
    "Fifths Lead",
    "Bass + Lead",
    "New Age Pad",
    "Warm Pad",
    "Polysynth Pad",
    "Choir Pad",
    "Bowed Pad",
    "Metallic Pad",
    "Halo Pad",
    "Sweep Pad",
    "Rain FX",
    "Soundtrack FX",
    "Crystal FX",
    "Atmosphere FX",
    "Brightness FX",
    "Goblins FX",
    "Echoes FX",
    "Sci-fi FX",
    "Sitar",
    "Banjo",
    "Shamisen",
    "Koto",
    "Kalimba",
    "Bagpipe",
    "Fiddle",
    "Shanai",
    "Tinkle Bell",
    "Agogo",
    "Steel Drums",
    "Woodblock",
    "Taiko Drum",
    "Melodic Tom",
    "Synth Drum",
    "Reverse Cymbal",
    "Fret Noise",
    "Breath",
    "Seashore",
    "Bird Tweet",
    "Telephone Ring",
    "Helicopter",
    "Applause",
    "Gunshot",
};

// Expects a byte with bit 7 set. Below 0xF0 the low nibble is the channel and is ignored; from
// 0xF0 on it selects the message, hence the two tables. The result is the empty text for F0, F7
// and FF.
const char* VKT_StatusByteName(unsigned char status) {
    if (status < 0xF0) {
        // Signed, so that a data byte gives a negative index the check can see: 0x7F gives -1. The
        // highest status here, 0xEF, gives 6.
        const int index = (static_cast<int>(status) - 0x80) >> 4;
        vktcheckarray(8, index);
        return VKT_StatusNames[index];
    }
    const int index = status & 0x0F;
    vktcheckarray(16, index);
    return VKT_SystemStatusNames[index];
}

// A switch rather than a table, because the types are scattered over their range.
const char* VKT_MetaEventTypeName(unsigned type) {
    switch (type) {
    case kMetaSequenceNumber:
        return "Sequence Number";
    case kMetaText:
        return "Text Event";
    case kMetaCopyright:
        return "Copyright Notice";
    case kMetaTrackName:
        return "Sequence/Track Name";
    case kMetaInstrumentName:
        return "Instrument Name";
    case kMetaLyric:
        return "Lyric";
    case kMetaMarker:
        return "Marker";
    case kMetaCuePoint:
        return "Cue Point";
    case kMetaChannelPrefix:
        return "Channel";
    case kMetaPortPrefix:
        return "Port";
    case kMetaEndOfTrack:
        return "End of Track";
    case kMetaSetTempo:
        return "Set Tempo";
    case kMetaSmpteOffset:
        return "SMPTE Offset";
    case kMetaTimeSignature:
        return "Time Signature";
    case kMetaKeySignature:
        return "Key Signature";
    case kMetaSequencerSpecific:
        return "Proprietary Event";
    // Files may carry types not listed above; a text instead of null lets the view format them
    // like the others.
    default:
        return "Unknown meta-event";
    }
}

// Takes the full byte range: a damaged file can hold 128 or more where a controller number
// belongs, and the comparison keeps that value out of the 128-entry table.
const char* VKT_ControllerName(unsigned char controllerN) {
    return controllerN < 128 ? VKT_ControllerNames[controllerN] : "Undefined";
}

unsigned char VKT_NoteOnOffStatusByte(bool NoteOn, int ChannelN1Based) {
    // Must hold before the sum is formed: channel 0 would turn a note on into 0x8F, a note off on
    // channel 16.
    vktcheck(ChannelN1Based >= 1 && ChannelN1Based <= NCHANNELS);
    // Channels count from 1 for the caller and from 0 in the low nibble, hence the - 1: note on
    // for channel 10 is 0x99, note off for channel 1 is 0x80.
    return static_cast<unsigned char>((NoteOn ? 0x90 : 0x80) + ChannelN1Based - 1);
}

void VKT_PitchN2NoteName(plat::String* out, int PitchN) {
    // A negative pitch would leave a negative remainder (-1 % 12 is -1) and so an index before the
    // table.
    vktcheck(PitchN >= 0);
    // Octaves are numbered so that pitch 0 is C-2 and 60, middle C, is C3. Name and octave take
    // two characters each, the first right-aligned and the second left-aligned, so pitches 0 to
    // 127 all give four characters: " C3 " for 60, "C#3 " for 61, " G8 " for 127.
    out->Format("%2s%-2d", VKT_NoteNames[PitchN % 12], PitchN / 12 - 2);
}
