// The protocol numbers the program tests, named once: meta-event types, the default tempo, the
// controllers it treats specially, the drum channel, and the timer tick the engine counts in.
#pragma once

#include <cstdint>

// Meta-event types (the byte after 0xFF).
inline constexpr unsigned char kMetaSequenceNumber = 0x00;
inline constexpr unsigned char kMetaText = 0x01;
inline constexpr unsigned char kMetaCopyright = 0x02;
inline constexpr unsigned char kMetaTrackName = 0x03;
inline constexpr unsigned char kMetaInstrumentName = 0x04;
inline constexpr unsigned char kMetaLyric = 0x05;
inline constexpr unsigned char kMetaMarker = 0x06;
inline constexpr unsigned char kMetaCuePoint = 0x07;
inline constexpr unsigned char kMetaChannelPrefix = 0x20;
inline constexpr unsigned char kMetaPortPrefix = 0x21;
inline constexpr unsigned char kMetaEndOfTrack = 0x2F;
inline constexpr unsigned char kMetaSetTempo = 0x51;
inline constexpr unsigned char kMetaSmpteOffset = 0x54;
inline constexpr unsigned char kMetaTimeSignature = 0x58;
inline constexpr unsigned char kMetaKeySignature = 0x59;
inline constexpr unsigned char kMetaSequencerSpecific = 0x7F;

// The tempo in force before a file's first set-tempo event: 120 quarter notes a minute.
inline constexpr std::int32_t kDefaultUsPerQn = 500000;

// Controllers the program treats apart from the others.
inline constexpr unsigned char kControllerChannelVolume = 7;
inline constexpr unsigned char kControllerAllSoundOff = 120;
inline constexpr unsigned char kControllerResetAllControllers = 121;
inline constexpr unsigned char kControllerAllNotesOff = 123;

// The General MIDI percussion channel, 0-based (channel 10 as users count).
inline constexpr int kDrumChannel = 9;

// The engine's clock: the timer callback runs every 5 ms and positions are counted in these ticks.
inline constexpr int kTimerTickMs = 5;

