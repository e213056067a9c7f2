// The ids of the program's dialog templates and of their controls, one block per template. The
// templates (VKTDialogTemplates.cpp) and the dialog classes both use these names, so a number is
// written once; every new dialog adds its block here. Control ids are unique within their template
// only. The modeless templates' Close button is VKT_ID_CLOSEBUTTON (foundation/VKT_ControlMessages.h),
// which the modeless dialog base binds.
#pragma once

#include "platform/core/Types.h"

// InstrumentPickerPlusSpinnerChildDialog: an instrument picker with a spinner at its right.
inline constexpr plat::UINT kIddInstrumentPickerPlusSpinner = 146;
// The hidden placeholder the picker is put at.
inline constexpr int kIdcInstrumentPickerPlaceholder = 1218;
// The up-down control that steps the program number.
inline constexpr int kIdcInstrumentPickerSpinner = 1277;

// InstrumentPickerPlusSpinnerPlusLockRevertChildDialog: one channel row of the instruments dialog.
inline constexpr plat::UINT kIddInstrumentPickerPlusSpinnerPlusLockRevert = 147;
// The channel number, 1 to 16.
inline constexpr int kIdcChannelRowLabel = 1165;
// The hidden placeholder of the row's picker with spinner.
inline constexpr int kIdcChannelRowPickerPlaceholder = 1219;
// The "locked against the file's program changes" check box.
inline constexpr int kIdcChannelRowLock = 1077;
inline constexpr int kIdcChannelRowRevert = 1162;
// The two bars beyond the template's width: the channel volume found in the file and the one sent out.
inline constexpr int kIdcChannelRowVolumeInFile = 1163;
inline constexpr int kIdcChannelRowVolumeSentOut = 1164;

// ChannelsDialog: the instruments dialog, one row per channel the file uses in a scrolling section.
inline constexpr plat::UINT kIddChannels = 148;
inline constexpr int kIdcChannelsLockAll = 1016;
inline constexpr int kIdcChannelsMore = 1017;
inline constexpr int kIdcChannelsRevertAll = 1018;
inline constexpr int kIdcChannelsUnlockAll = 1019;
// The all-channels instrument overrides every channel.
inline constexpr int kIdcChannelsOverride = 1166;
// The hidden placeholders of the all-channels strip and of one row.
inline constexpr int kIdcChannelsAllChannelsPlaceholder = 1220;
inline constexpr int kIdcChannelsRowPlaceholder = 1227;
// The captions of the two volume columns, beyond the template's width until "More >>".
inline constexpr int kIdcChannelsVolumeInFileCaption = 1301;
inline constexpr int kIdcChannelsVolumeSentOutCaption = 1302;

// ChannelMap_ChildDialog: one track's row of the channel map.
inline constexpr plat::UINT kIddChannelMapRow = 135;
// The radio buttons of channels 0 to 15.
inline constexpr int kIdcChannelMapRowChannel0 = 1057;
inline constexpr int kIdcChannelMapRowChannel15 = 1072;
inline constexpr int kIdcChannelMapRowLock = 1073;
inline constexpr int kIdcChannelMapRowRevert = 1010;
inline constexpr int kIdcChannelMapRowName = 1074;

// ChannelMap_Dialog: the channel map, one row per track with notes in a scrolling section.
inline constexpr plat::UINT kIddChannelMap = 136;
inline constexpr int kIdcChannelMapRevertAll = 1011;
// The hidden static that marks the least width.
inline constexpr int kIdcChannelMapMinimumSizeMark = 1289;
// The hidden placeholder of the first row.
inline constexpr int kIdcChannelMapRowPlaceholder = 1226;

// VKT_Repeat_ChildDialog: one phase of the repeat dialog, "Play the piece <n> times, with all
// parts together / emphasizing <part>".
inline constexpr plat::UINT kIddRepeatPhase = 143;
inline constexpr int kIdcRepeatPhaseAllParts = 1104;
// The drop-down list of the tracks with notes, by name.
inline constexpr int kIdcRepeatPhasePart = 1105;
inline constexpr int kIdcRepeatPhaseEmphasizing = 1106;
inline constexpr int kIdcRepeatPhaseNTimes = 1141;
inline constexpr int kIdcRepeatPhaseSpinner = 1279;

// VKT_Repeat_Dialog: the two phases of a cycle, how many cycles, Start and Stop.
inline constexpr plat::UINT kIddRepeat = 144;
// The cycle-count radio button (no text: its count is the edit beside it) and "until stopped".
inline constexpr int kIdcRepeatForNTimes = 1107;
inline constexpr int kIdcRepeatIndefinitely = 1108;
inline constexpr int kIdcRepeatStart = 1109;
inline constexpr int kIdcRepeatStop = 1012;
inline constexpr int kIdcRepeatNCycles = 1142;
inline constexpr int kIdcRepeatNCyclesSpinner = 1280;
// The group box around the two phases, and the hidden places of the phases' strips.
inline constexpr int kIdcRepeatPhasesBox = 1160;
inline constexpr int kIdcRepeatPhase1Placeholder = 1224;
inline constexpr int kIdcRepeatPhase2Placeholder = 1225;
// Hidden: the least width keeps it in view.
inline constexpr int kIdcRepeatMinimumSizeMark = 1289;

// InstrumentPatches_Dialog: the program last sent on each channel, as a grid with rotated names.
inline constexpr plat::UINT kIddInstrumentPatches = 139;
// The grid, an owner-drawn button that takes its size when the window opens.
inline constexpr int kIdcInstrumentPatchesGrid = 1015;
inline constexpr int kIdcInstrumentPatchesChannelHeading = 1294;
// Hidden markers: the channel labels' place and size, the names' height, the pickers' x.
inline constexpr int kIdcInstrumentPatchesChannelLabelMark = 1295;
inline constexpr int kIdcInstrumentPatchesNamesMark = 1296;
inline constexpr int kIdcInstrumentPatchesPickersMark = 1297;

// The scrolling inner sections of the row windows: no controls of their own.
inline constexpr plat::UINT kIddScrollableChannels = 158;
inline constexpr plat::UINT kIddScrollableChannelMap = 1325;
inline constexpr plat::UINT kIddScrollableTracks = 159;
inline constexpr plat::UINT kIddScrollableMixerControls = 208;

// ElapsedTimeChildDialog: the running-time strip of the play dialog.
inline constexpr plat::UINT kIddElapsedTime = 145;
// The running time in 5 ms timer ticks.
inline constexpr int kIdcElapsedTimeSlider = 1253;
// Where the minutes-and-seconds ruler goes (hidden; destroyed once the ruler is there).
inline constexpr int kIdcElapsedTimeRulerPlaceholder = 1217;
inline constexpr int kIdcElapsedTimeBarEdit = 1122;
// The bar edit's buddy spinner.
inline constexpr int kIdcElapsedTimeBarSpinner = 1273;
inline constexpr int kIdcElapsedTimeBarLabel = 1288;

// TempoChildDialog: the tempo strip of the play dialog, in crotchets per minute.
inline constexpr plat::UINT kIddTempo = 164;
inline constexpr int kIdcTempoSlider = 1306;
inline constexpr int kIdcTempoLock = 1091;
inline constexpr int kIdcTempoRevert = 1040;
// Where the ruler goes (hidden; destroyed once the ruler is there).
inline constexpr int kIdcTempoRulerPlaceholder = 1231;

// RelativeTempoChildDialog: the relative-tempo strip of the play dialog, in percent.
inline constexpr plat::UINT kIddRelativeTempo = 156;
inline constexpr int kIdcRelativeTempoSlider = 1306;
inline constexpr int kIdcRelativeTempoRevert = 1040;
inline constexpr int kIdcRelativeTempoRulerPlaceholder = 1231;

// TransposeChildDialog: the transpose strip of the play dialog, in semitones.
inline constexpr plat::UINT kIddTranspose = 167;
inline constexpr int kIdcTransposeSlider = 1317;
inline constexpr int kIdcTransposeRevert = 1042;
// Where the ruler goes (it stays, hidden).
inline constexpr int kIdcTransposeRulerPlaceholder = 1233;

// SysexVolume_ChildDialog: the sysex master volume strip of the output volumes dialog.
inline constexpr plat::UINT kIddSysexVolume = 187;
inline constexpr int kIdcSysexVolumeSlider = 1267;
inline constexpr int kIdcSysexVolumeLock = 1303;
inline constexpr int kIdcSysexVolumeRevert = 1039;

// VolumesDialog: the output volumes dialog. Its Close button is VKT_ID_CLOSEBUTTON; each device row's
// slider and check box share the id kIdVolumesDeviceFirst + n.
inline constexpr plat::UINT kIddVolumes = 154;
inline constexpr int kIdcVolumesMasterEnabled = 1083;
inline constexpr int kIdcVolumesSWSynthEnabled = 1085;
inline constexpr int kIdcVolumesMasterSlider = 1209;
inline constexpr int kIdcVolumesSWSynthSlider = 1214;
inline constexpr int kIdcVolumesSysexBox = 1208;
inline constexpr int kIdcVolumesDevicesBox = 1207;
// The hidden template row the device rows are laid out on.
inline constexpr int kIdcVolumesRowSlider = 1211;
inline constexpr int kIdcVolumesRowCheckBox = 1084;
inline constexpr int kIdcVolumesRowLabel = 1212;
inline constexpr int kIdVolumesDeviceFirst = 0x8000;
inline constexpr int kIdVolumesDeviceLast = 0x8013;

// VeltrinoDialog: the play dialog. Its Close button is VKT_ID_CLOSEBUTTON.
inline constexpr plat::UINT kIddVeltrino = 151;
// The transport buttons; Play is a sticky toggle.
inline constexpr int kIdcVeltrinoPlay = 1023;
inline constexpr int kIdcVeltrinoStop = 1027;
inline constexpr int kIdcVeltrinoRepeat = 1024;
inline constexpr int kIdcVeltrinoBackToStart = 1029;
inline constexpr int kIdcVeltrinoSkipBackwards = 1025;
inline constexpr int kIdcVeltrinoSkipForwards = 1026;
// "!": stop and minimise the main frame.
inline constexpr int kIdcVeltrinoStopAndMinimise = 1028;
// The buttons that open the dialog's own windows.
inline constexpr int kIdcVeltrinoVolumes = 1030;
inline constexpr int kIdcVeltrinoInstruments = 1022;
inline constexpr int kIdcVeltrinoConductor = 1021;
inline constexpr int kIdcVeltrinoBeat = 1020;
// The group boxes the four strips are placed in.
inline constexpr int kIdcVeltrinoRunningTimeBox = 1199;
inline constexpr int kIdcVeltrinoRelativeTempoBox = 1200;
inline constexpr int kIdcVeltrinoTempoBox = 1201;
inline constexpr int kIdcVeltrinoTransposeBox = 1202;
// A hidden 16 x 16 static in the bottom-right corner: the dialog is never smaller than what shows it.
inline constexpr int kIdcVeltrinoMinimumSizeMark = 1289;
// The strips' own control ids, in the order they are made.
inline constexpr plat::UINT kIdVeltrinoTransposeStrip = 1;
inline constexpr plat::UINT kIdVeltrinoRelativeTempoStrip = 2;
inline constexpr plat::UINT kIdVeltrinoTempoStrip = 3;
inline constexpr plat::UINT kIdVeltrinoRunningTimeStrip = 4;

// The About box.
inline constexpr plat::UINT kIddAboutBox = 100;
// The two-line button that opens the home page.
inline constexpr int kIdcAboutVisitWebSite = 1043;

// TracksDialog: the track volumes dialog, one row per track with notes in a scrolling section.
inline constexpr plat::UINT kIddTracks = 169;
inline constexpr int kIdcTracksMore = 1044;
inline constexpr int kIdcTracksRevertAll = 1045;
// The captions of the two level-bar columns, beyond the template's width until "More >>".
inline constexpr int kIdcTracksVolumeInFileCaption = 1301;
inline constexpr int kIdcTracksVolumeSentOutCaption = 1302;
inline constexpr int kIdcTracksMasterSlider = 1319;
// The hidden placeholder exactly one row in size, where the section goes.
inline constexpr int kIdcTracksRowPlaceholder = 1230;

// VKTScorePlayControl_ChildDialog: one track row of a score's play-controls pane.
inline constexpr plat::UINT kIddScorePlayControl = 157;
inline constexpr int kIdcScorePlayControlPlay = 1033;
inline constexpr int kIdcScorePlayControlVolume = 1318;
inline constexpr int kIdcScorePlayControlName = 1232;

// VolumeChildDialog: one track row of the track volumes dialog.
inline constexpr plat::UINT kIddVolumeRow = 168;
inline constexpr int kIdcVolumeRowMute = 1094;
inline constexpr int kIdcVolumeRowSolo = 1095;
inline constexpr int kIdcVolumeRowSlider = 1261;
inline constexpr int kIdcVolumeRowName = 1307;
// The two level bars beyond the template's right edge: the velocity in the file and as sent out.
inline constexpr int kIdcVolumeRowInFileBar = 1255;
inline constexpr int kIdcVolumeRowSentOutBar = 1256;

// VKTAdjustTicksDialog: insert or remove dts before or after a position.
inline constexpr plat::UINT kIddAdjustTicks = 133;
inline constexpr int kIdcAdjustTicksInsert = 1161;
inline constexpr int kIdcAdjustTicksRemove = 1246;
inline constexpr int kIdcAdjustTicksNdts = 1111;
inline constexpr int kIdcAdjustTicksBefore = 1009;
inline constexpr int kIdcAdjustTicksAfter = 1008;
inline constexpr int kIdcAdjustTicksdtFromStart = 1126;

// VKT_NoteVelocities_Dialog: start and end velocities of note-on and note-off events.
inline constexpr plat::UINT kIddNoteVelocities = 184;
inline constexpr int kIdcNoteVelocitiesOnStart = 1136;
inline constexpr int kIdcNoteVelocitiesOnEnd = 1135;
inline constexpr int kIdcNoteVelocitiesOffStart = 1134;
inline constexpr int kIdcNoteVelocitiesOffEnd = 1133;

// VKT_NumericInput_Dialog: one integer with a label and limits.
inline constexpr plat::UINT kIddNumericInput = 189;
inline constexpr int kIdcNumericInputLabel = 1290;
inline constexpr int kIdcNumericInputValue = 1137;
inline constexpr int kIdcNumericInputSpin = 1278;

// VKT_MixerView_Dialog: the mixer, its strips side by side and the main controls at their right.
inline constexpr plat::UINT kIddMixerView = 207;
// Hidden: one strip's place, and the main controls' place.
inline constexpr int kIdcMixerViewStripPlaceholder = 1228;
inline constexpr int kIdcMixerViewMainControlsPlaceholder = 1221;

// VKT_MixerControl_ChildDialog: one track's strip of the mixer.
inline constexpr plat::UINT kIddMixerControl = 192;
inline constexpr int kIdcMixerControlFootButton = 1014;
inline constexpr int kIdcMixerControlName = 1041;
inline constexpr int kIdcMixerControlMeter = 1235;
inline constexpr int kIdcMixerControlVolume = 1261;
inline constexpr int kIdcMixerControlKnobChorus = 1251;
inline constexpr int kIdcMixerControlKnobPan = 1257;
inline constexpr int kIdcMixerControlKnobReverb = 1258;
inline constexpr int kIdcMixerControlMute = 1079;
inline constexpr int kIdcMixerControlSolo = 1089;
inline constexpr int kIdcMixerControlRec = 1088;

// VKT_MixerView_MainControls_ChildDialog: master volume, transport and the play position.
inline constexpr plat::UINT kIddMixerMainControls = 209;
inline constexpr int kIdcMainControlsBarSpinner = 1274;
inline constexpr int kIdcMainControlsBeatSpinner = 1275;
inline constexpr int kIdcMainControlsTickSpinner = 1276;
inline constexpr int kIdcMainControlsBarEdit = 1123;
inline constexpr int kIdcMainControlsBeatEdit = 1124;
inline constexpr int kIdcMainControlsTickEdit = 1125;
inline constexpr int kIdcMainControlsMasterVolume = 1254;
inline constexpr int kIdcMainControlsKnobLeft = 1259;
inline constexpr int kIdcMainControlsKnobRight = 1252;
// Hidden: the tempo strip's place.
inline constexpr int kIdcMainControlsTempoPlaceholder = 1222;
inline constexpr int kIdcMainControlsFastForward = 1013;
inline constexpr int kIdcMainControlsPause = 1031;
inline constexpr int kIdcMainControlsPlay = 1032;
inline constexpr int kIdcMainControlsRecord = 1034;
inline constexpr int kIdcMainControlsRewind = 1036;
inline constexpr int kIdcMainControlsStep = 1037;
inline constexpr int kIdcMainControlsStop = 1038;

// VKT_MixerView_Tempo_ChildDialog: the mixer's relative tempo and the tempo being played.
inline constexpr plat::UINT kIddMixerTempo = 1320;
inline constexpr int kIdcMixerTempoSlider = 1260;
inline constexpr int kIdcMixerTempoLabel = 1291;

// VKT_TimeInfo_ChildDialog: the time editor, one position as dts from the start and as bar, beat
// and dt, with the three ways a changed time is applied.
inline constexpr plat::UINT kIddTimeInfoChild = 1321;
inline constexpr int kIdcTimeInfodtFromStart = 1153;
inline constexpr int kIdcTimeInfodtFromStartSpin = 1285;
inline constexpr int kIdcTimeInfodtFromStartRange = 1313;
inline constexpr int kIdcTimeInfoBar = 1150;
inline constexpr int kIdcTimeInfoBarSpin = 1282;
inline constexpr int kIdcTimeInfoBarRange = 1309;
inline constexpr int kIdcTimeInfoBeat = 1151;
inline constexpr int kIdcTimeInfoBeatSpin = 1283;
inline constexpr int kIdcTimeInfoBeatLabel = 1310;
inline constexpr int kIdcTimeInfodt = 1152;
inline constexpr int kIdcTimeInfodtSpin = 1284;
inline constexpr int kIdcTimeInfodtLabel = 1312;
// The mode buttons: 0 move event, 1 warp time, 2 insert or remove time; their id range runs from
// the last to the second.
inline constexpr int kIdcTimeInfoMoveEvent = 1314;
inline constexpr int kIdcTimeInfoWarpTime = 1315;
inline constexpr int kIdcTimeInfoInsertOrRemoveTime = 1311;
inline constexpr int kIdcTimeInfoFirstMode = 1311;
inline constexpr int kIdcTimeInfoLastMode = 1315;
// The group box of every dialog that holds a time editor; the editor is placed in it.
inline constexpr int kIdcTimeInfoPlaceholder = 1316;

// VKTTimeInfoDialog: a modal dialog holding only a time editor (in an invisible placeholder).
inline constexpr plat::UINT kIddTimeInfo = 165;

// VKTNoteOnOffDialog: a note on or off.
inline constexpr plat::UINT kIddNoteOnOff = 152;
inline constexpr int kIdcNoteOnOffNoteOn = 1082;
inline constexpr int kIdcNoteOnOffChannel = 1203;
inline constexpr int kIdcNoteOnOffNote = 1204;
inline constexpr int kIdcNoteOnOffOctave = 1205;
inline constexpr int kIdcNoteOnOffVelocity = 1132;

// VKT_ControlChange_Dialog: a control change, its controller in a picker.
inline constexpr plat::UINT kIddControlChange = 1322;
inline constexpr int kIdcControlChangeChannel = 1100;
// Hidden: the controller picker's place.
inline constexpr int kIdcControlChangePickerPlaceholder = 1216;
inline constexpr int kIdcControlChangeValue = 1113;

// VKT_ProgramChange_Dialog: a program change, its program in an instrument picker with spinner.
inline constexpr plat::UINT kIddProgramChange = 155;
inline constexpr int kIdcProgramChangeChannel = 1234;
// Hidden: the picker's place.
inline constexpr int kIdcProgramChangePickerPlaceholder = 1223;

// VKT_SequenceOrTrackName_Dialog: a sequence or track name.
inline constexpr plat::UINT kIddSequenceOrTrackName = 160;
inline constexpr int kIdcSequenceOrTrackNameText = 1145;

// VKT_SysexEvent_Dialog: a system-exclusive message as hex bytes; resizable.
inline constexpr plat::UINT kIddSysexEvent = 186;
inline constexpr int kIdcSysexEventData = 1146;
// Hidden: the dialog's smallest size keeps it in view.
inline constexpr int kIdcSysexEventMinimumSize = 1289;

// VKTKeySignatureDialog: 15 major keys (1167..1181) then 15 minor keys (1182..1196), each column
// from 7 sharps down to 7 flats.
inline constexpr plat::UINT kIddKeySignature = 149;
inline constexpr int kIdcKeySignatureFirstMajor = 1167;
inline constexpr int kIdcKeySignatureCMajor = 1174;
inline constexpr int kIdcKeySignatureLastMajor = 1181;
inline constexpr int kIdcKeySignatureFirstMinor = 1182;
inline constexpr int kIdcKeySignatureAMinor = 1189;
inline constexpr int kIdcKeySignatureLastMinor = 1196;

// VKTSetTempoDialog: crotchets a minute with a spin.
inline constexpr plat::UINT kIddSetTempo = 161;
inline constexpr int kIdcSetTempoValue = 1148;
inline constexpr int kIdcSetTempoSpin = 1281;

// VKTTimeSignatureDialog: numerator over denominator.
inline constexpr plat::UINT kIddTimeSignature = 166;
inline constexpr int kIdcTimeSignatureNumerator = 1155;
inline constexpr int kIdcTimeSignatureDenominator = 1154;
// ConductorDialog: the beat in large digits and a turning hand. Its Close button is VKT_ID_CLOSEBUTTON.
inline constexpr plat::UINT kIddConductor = 134;
// The current beat and the beats per bar, in the large font.
inline constexpr int kIdcConductorBeat = 1097;
inline constexpr int kIdcConductorBeatsPerBar = 1099;
// The area the hand and its arc are drawn on.
inline constexpr int kIdcConductorDrawingArea = 1098;

// MidiOutputDevicesDialog: "Select Output Device...", one device from a drop-down list.
inline constexpr plat::UINT kIddMidiOutputDevices = 150;
inline constexpr int kIdcMidiOutputDevicesList = 1249;

// Keyboard_Dialog: the piano whose keys light while their notes sound. Its Close button is
// VKT_ID_CLOSEBUTTON.
inline constexpr plat::UINT kIddKeyboard = 190;
inline constexpr int kIdcKeyboardExtended = 1093;
// The keyboard, a bitmap static that takes the shown bitmap's size.
inline constexpr int kIdcKeyboardKeys = 1103;
