// The ids of the Diagnostics windows that work on the output and on a document's messages: the
// event filter (138), the event generator (140), the output-buffer monitor (153) and the messages
// window (227), and their controls.
#pragma once

#include "platform/core/Types.h"

// VKT_FilterMidiEventsDialog: one check box per kind of message, in the record's order.
inline constexpr plat::UINT kIddFilterMidiEvents = 138;
inline constexpr int kIdcFilterNoteOff = 1080;
inline constexpr int kIdcFilterNoteOn = 1081;
inline constexpr int kIdcFilterKeyAftertouch = 1078;
inline constexpr int kIdcFilterControlChange = 1076;
inline constexpr int kIdcFilterProgramChange = 1087;
inline constexpr int kIdcFilterChannelAftertouch = 1075;
inline constexpr int kIdcFilterPitchBend = 1086;
inline constexpr int kIdcFilterSysexEvent = 1090;

// VKT_MidiEventDialog: the kind (radio buttons 1236 .. 1243), the channel and two data values, the
// last message sent.
inline constexpr plat::UINT kIddMidiEvent = 140;
inline constexpr int kIdcMidiEventNoteOff = 1236;
inline constexpr int kIdcMidiEventNoteOn = 1237;
inline constexpr int kIdcMidiEventKeyAftertouch = 1238;
inline constexpr int kIdcMidiEventControlChange = 1239;
inline constexpr int kIdcMidiEventProgramChange = 1240;
inline constexpr int kIdcMidiEventChannelAftertouch = 1241;
inline constexpr int kIdcMidiEventPitchBend = 1242;
inline constexpr int kIdcMidiEventSysexEvent = 1243;
inline constexpr int kIdcMidiEventChannel = 1115;
inline constexpr int kIdcMidiEventChannelSpin = 1270;
inline constexpr int kIdcMidiEventData1 = 1116;
inline constexpr int kIdcMidiEventData1Spin = 1271;
inline constexpr int kIdcMidiEventData1Label = 1292;
inline constexpr int kIdcMidiEventData2 = 1114;
inline constexpr int kIdcMidiEventData2Spin = 1272;
inline constexpr int kIdcMidiEventData2Label = 1293;
inline constexpr int kIdcMidiEventResult = 1198;

// VKT_MidiEventOutputBuffer_Dialog: three rows of a slider and an edit; 1289 marks the least size.
inline constexpr plat::UINT kIddMidiEventOutputBuffer = 153;
inline constexpr int kIdcOutBufferEvents = 1264;
inline constexpr int kIdcOutBufferHead = 1263;
inline constexpr int kIdcOutBufferTail = 1265;
inline constexpr int kIdcOutBufferUnderflows = 1138;
inline constexpr int kIdcOutBufferTaken = 1139;
inline constexpr int kIdcOutBufferPut = 1140;
inline constexpr int kIdcOutBufferMinimumSizeMark = 1289;

// VKT_Messages_Dialog: three read-only counts and Reset.
inline constexpr plat::UINT kIddMessages = 227;
inline constexpr int kIdcMessagesInTransit = 1129;
inline constexpr int kIdcMessagesReceived = 1130;
inline constexpr int kIdcMessagesSent = 1131;
inline constexpr int kIdcMessagesReset = 1035;
