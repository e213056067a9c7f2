#include "resources/VKTDialogTemplates.h"

#include "foundation/VKT_ControlMessages.h"
#include "resources/VKTDialogIds.h"
#include "resources/VKTDialogTemplates_Mixer.h"

#include "platform/core/MessageBox.h"
#include "platform/windows/DialogTemplate.h"
#include "platform/windows/WindowStyles.h"

using namespace plat;

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | DS_CONTROL;
constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;

DialogTemplate ChildTemplate(UINT id, int cx, int cy, DWORD extra = 0) {
    DialogTemplate t;
    t.id = id;
    t.style = kChild | extra;
    t.exStyle = WS_EX_CONTROLPARENT;
    t.cx = cx;
    t.cy = cy;
    return t;
}

// A modal dialog box with a caption and a close button; OK is its default button.
DialogTemplate ModalTemplate(UINT id, const char* caption, int cx, int cy) {
    DialogTemplate t;
    t.id = id;
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.caption = caption;
    t.cx = cx;
    t.cy = cy;
    return t;
}

// The play strips and the play dialog that holds them, in dialog units. The rulers are as wide as
// the transpose ruler's 25 labels need to keep a gap of a character between neighbours ("-11"
// and "-10" are the widest pair); the play dialog is the strips' width plus its group boxes'.
constexpr int kRulerWidth = 368;
constexpr int kLockX = kRulerWidth + 4;
constexpr int kLockWidth = 32;
constexpr int kRevertX = kLockX + kLockWidth + 2;
constexpr int kRevertWidth = 28;
constexpr int kStripWidth = kRevertX + kRevertWidth + 2;
constexpr int kPlayDialogWidth = kStripWidth + 17;
// The running-time strip's bar edit, with its spinner inside it and its label under it, at the right.
constexpr int kBarX = kStripWidth - 38;

// A bordered edit that scrolls its text sideways.
constexpr DWORD kEdit = kShown | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

} // namespace

void VKTRegisterDialogTemplates() {
    // The About box: the icon, OK and the home page's button.
    DialogTemplate about;
    about.id = kIddAboutBox;
    about.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    about.caption = "About Veltrino";
    about.cx = 193;
    about.cy = 105;
    about.items = {
        {WC_STATIC, -1, "128", kShown | SS_ICON, 11, 12, 20, 20},
        {WC_BUTTON, IDOK, "OK", kShown | WS_TABSTOP | BS_DEFPUSHBUTTON, 136, 7, 50, 14},
        {WC_BUTTON, kIdcAboutVisitWebSite,
         "Click here to visit the Veltrino website\nhttps://www.brandwyke.org/veltrino/",
         kShown | WS_TABSTOP | BS_MULTILINE, 20, 58, 153, 23},
    };
    RegisterDialogTemplate(about);

    // An instrument picker with a spinner at its right; the picker takes the placeholder.
    DialogTemplate pickerWithSpinner = ChildTemplate(kIddInstrumentPickerPlusSpinner, 90, 15);
    pickerWithSpinner.items = {
        {WC_STATIC, kIdcInstrumentPickerPlaceholder, "", WS_CHILD, 0, 0, 79, 12},
        {UPDOWN_CLASS, kIdcInstrumentPickerSpinner, "", kShown, 79, 0, 10, 12},
    };
    RegisterDialogTemplate(pickerWithSpinner);

    // One channel row of the instruments dialog; the two bars lie beyond the template's width.
    DialogTemplate channelRow = ChildTemplate(kIddInstrumentPickerPlusSpinnerPlusLockRevert, 171, 15);
    channelRow.items = {
        {WC_STATIC, kIdcChannelRowLabel, "Static", kShown | SS_RIGHT, 0, 0, 17, 12},
        {WC_STATIC, kIdcChannelRowPickerPlaceholder, "", WS_CHILD, 34, 0, 90, 12},
        {WC_BUTTON, kIdcChannelRowLock, "", kShown | WS_TABSTOP | BS_AUTOCHECKBOX, 133, 2, 8, 8},
        {WC_BUTTON, kIdcChannelRowRevert, "", kShown | WS_TABSTOP, 153, 1, 10, 10},
        {TRACKBAR_CLASS, kIdcChannelRowVolumeInFile, "", WS_CHILD | WS_DISABLED | TBS_NOTICKS, 174, 0, 62,
         12},
        {TRACKBAR_CLASS, kIdcChannelRowVolumeSentOut, "", WS_CHILD | WS_DISABLED | TBS_NOTICKS, 241, 0, 62,
         12},
    };
    RegisterDialogTemplate(channelRow);

    // The scrolling inner sections of the row windows; their owners replace the size.
    RegisterDialogTemplate(ChildTemplate(kIddScrollableChannels, 171, 15, WS_VSCROLL));
    RegisterDialogTemplate(ChildTemplate(kIddScrollableChannelMap, 391, 15, WS_VSCROLL));
    RegisterDialogTemplate(ChildTemplate(kIddScrollableTracks, 283, 15, WS_VSCROLL));
    RegisterDialogTemplate(ChildTemplate(kIddScrollableMixerControls, 37, 100, WS_HSCROLL));
    // The play strips (widths above); the controls at their right sit beside the slider, each
    // showing its own text. The running-time strip: a slider over the piece with the ruler's place under it,
    // and the bar number with its spinner.
    DialogTemplate elapsedTime = ChildTemplate(kIddElapsedTime, kStripWidth, 22);
    elapsedTime.items = {
        {TRACKBAR_CLASS, kIdcElapsedTimeSlider, "", kShown | WS_TABSTOP | TBS_NOTICKS, 0, 0, kBarX - 1, 12},
        {WC_STATIC, kIdcElapsedTimeRulerPlaceholder, "", WS_CHILD, 0, 12, kBarX - 1, 10},
        {WC_EDIT, kIdcElapsedTimeBarEdit, "", kShown | WS_TABSTOP | WS_BORDER | ES_NUMBER, kBarX, 0, 36, 14},
        {UPDOWN_CLASS, kIdcElapsedTimeBarSpinner, "",
         kShown | UDS_ARROWKEYS | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_NOTHOUSANDS,
         kBarX + 26, 0, 10, 14},
        {WC_STATIC, kIdcElapsedTimeBarLabel, "Bar", kShown, kBarX + 14, 14, 14, 8},
    };
    RegisterDialogTemplate(elapsedTime);

    // The tempo strip: slider, ruler place, the Lock box with its text at its right, and Revert.
    DialogTemplate tempo = ChildTemplate(kIddTempo, kStripWidth, 22);
    tempo.items = {
        {TRACKBAR_CLASS, kIdcTempoSlider, "", kShown | WS_TABSTOP | TBS_NOTICKS, 0, 0, kRulerWidth, 12},
        {WC_BUTTON, kIdcTempoLock, "Lock", kShown | WS_TABSTOP | BS_AUTOCHECKBOX, kLockX, 1, kLockWidth, 10},
        {WC_BUTTON, kIdcTempoRevert, "Revert", kShown | WS_TABSTOP, kRevertX, 0, kRevertWidth, 14},
        {WC_STATIC, kIdcTempoRulerPlaceholder, "", WS_CHILD, 0, 12, kRulerWidth, 10},
    };
    RegisterDialogTemplate(tempo);

    // The relative-tempo strip: slider, ruler place, Revert.
    DialogTemplate relativeTempo = ChildTemplate(kIddRelativeTempo, kStripWidth, 22);
    relativeTempo.items = {
        {TRACKBAR_CLASS, kIdcRelativeTempoSlider, "", kShown | WS_TABSTOP | TBS_NOTICKS, 0, 0, kRulerWidth,
         12},
        {WC_BUTTON, kIdcRelativeTempoRevert, "Revert", kShown | WS_TABSTOP, kRevertX, 0, kRevertWidth, 14},
        {WC_STATIC, kIdcRelativeTempoRulerPlaceholder, "", WS_CHILD, 0, 12, kRulerWidth, 10},
    };
    RegisterDialogTemplate(relativeTempo);

    // The transpose strip: slider, ruler place, Revert.
    DialogTemplate transpose = ChildTemplate(kIddTranspose, kStripWidth, 22);
    transpose.items = {
        {TRACKBAR_CLASS, kIdcTransposeSlider, "", kShown | WS_TABSTOP | TBS_NOTICKS, 0, 0, kRulerWidth, 12},
        {WC_BUTTON, kIdcTransposeRevert, "Revert", kShown | WS_TABSTOP, kRevertX, 0, kRevertWidth, 14},
        {WC_STATIC, kIdcTransposeRulerPlaceholder, "", WS_CHILD, 0, 12, kRulerWidth, 10},
    };
    RegisterDialogTemplate(transpose);

    // The sysex master volume strip: slider, then Lock and Revert, each with its label under it.
    DialogTemplate sysexVolume = ChildTemplate(kIddSysexVolume, 275, 20);
    sysexVolume.items = {
        {TRACKBAR_CLASS, kIdcSysexVolumeSlider, "", kShown | WS_TABSTOP | TBS_NOTICKS, 0, 0, 225, 12},
        {WC_BUTTON, kIdcSysexVolumeLock, "", kShown | WS_TABSTOP | BS_AUTOCHECKBOX, 234, 0, 8, 8},
        {WC_STATIC, -1, "Lock", kShown | SS_CENTER, 226, 10, 24, 8},
        {WC_BUTTON, kIdcSysexVolumeRevert, "", kShown | WS_TABSTOP, 258, 0, 10, 10},
        {WC_STATIC, -1, "Revert", kShown | SS_CENTER, 251, 11, 24, 8},
    };
    RegisterDialogTemplate(sysexVolume);

    // The output volumes dialog: Master and SW Synth one row pitch (16) apart, the sysex strip's group
    // box (the strip and its margins), the devices' group box around the hidden template row, Close.
    DialogTemplate volumes;
    volumes.id = kIddVolumes;
    volumes.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    volumes.caption = "Veltrino - Output Volumes";
    volumes.cx = 293;
    volumes.cy = 144;
    volumes.items = {
        {WC_STATIC, -1, "Master", kShown | SS_LEFT, 7, 9, 40, 8},
        {TRACKBAR_CLASS, kIdcVolumesMasterSlider, "", kShown | WS_TABSTOP | TBS_BOTH | TBS_NOTICKS, 50, 7,
         180, 12},
        {WC_BUTTON, kIdcVolumesMasterEnabled, "Enabled", kShown | WS_TABSTOP | BS_AUTOCHECKBOX, 236, 8, 50,
         10},
        {WC_STATIC, -1, "SW Synth", kShown | SS_LEFT, 7, 25, 40, 8},
        {TRACKBAR_CLASS, kIdcVolumesSWSynthSlider, "", kShown | WS_TABSTOP | TBS_BOTH | TBS_NOTICKS, 50, 23,
         180, 12},
        {WC_BUTTON, kIdcVolumesSWSynthEnabled, "Enabled", kShown | WS_TABSTOP | BS_AUTOCHECKBOX, 236, 24, 50,
         10},
        {WC_BUTTON, kIdcVolumesSysexBox, "Sysex Volume", kShown | BS_GROUPBOX, 7, 41, 279, 33},
        {WC_BUTTON, kIdcVolumesDevicesBox, "Midi output devices", kShown | BS_GROUPBOX, 7, 80, 279, 32},
        {TRACKBAR_CLASS, kIdcVolumesRowSlider, "", WS_CHILD | TBS_BOTH | TBS_NOTICKS, 12, 93, 130, 12},
        {WC_BUTTON, kIdcVolumesRowCheckBox, "", WS_CHILD | BS_AUTOCHECKBOX, 147, 95, 12, 8},
        {WC_STATIC, kIdcVolumesRowLabel, "", WS_CHILD | SS_LEFT, 161, 95, 120, 8},
        {WC_BUTTON, static_cast<int>(VKT_ID_CLOSEBUTTON), "Close", kShown | WS_TABSTOP, 236, 118, 50, 14},
    };
    RegisterDialogTemplate(volumes);

    // The three value dialogs.
    DialogTemplate adjustTicks = ModalTemplate(kIddAdjustTicks, "Veltrino - Adjust dts", 236, 58);
    adjustTicks.items = {
        {WC_BUTTON, kIdcAdjustTicksInsert, "Insert", kShown | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 7,
         7, 33, 10},
        {WC_BUTTON, kIdcAdjustTicksRemove, "Remove", kShown | BS_AUTORADIOBUTTON, 7, 17, 43, 10},
        {WC_EDIT, kIdcAdjustTicksNdts, "", kEdit, 54, 7, 43, 14},
        {WC_STATIC, -1, "dts", kShown | SS_LEFT, 98, 7, 12, 8},
        {WC_BUTTON, kIdcAdjustTicksBefore, "before", kShown | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 122,
         7, 36, 10},
        {WC_BUTTON, kIdcAdjustTicksAfter, "after", kShown | BS_AUTORADIOBUTTON, 122, 17, 30, 10},
        {WC_EDIT, kIdcAdjustTicksdtFromStart, "", kEdit, 161, 7, 43, 14},
        {WC_STATIC, -1, "dts", kShown | SS_LEFT, 205, 7, 12, 8},
        {WC_BUTTON, IDOK, "OK", kShown | WS_TABSTOP | BS_DEFPUSHBUTTON, 58, 37, 52, 14},
        {WC_BUTTON, IDCANCEL, "Cancel", kShown | WS_TABSTOP, 126, 37, 52, 14},
    };
    RegisterDialogTemplate(adjustTicks);

    DialogTemplate noteVelocities = ModalTemplate(kIddNoteVelocities, "Veltrino - Note velocites", 198, 57);
    noteVelocities.items = {
        {WC_STATIC, -1, "Start", kShown | SS_LEFT, 49, 7, 18, 8},
        {WC_STATIC, -1, "End", kShown | SS_LEFT, 94, 7, 14, 8},
        {WC_STATIC, -1, "Note on", kShown | SS_LEFT, 7, 21, 28, 8},
        {WC_EDIT, kIdcNoteVelocitiesOnStart, "", kEdit | ES_NUMBER, 37, 18, 40, 14},
        {WC_EDIT, kIdcNoteVelocitiesOnEnd, "", kEdit | ES_NUMBER, 81, 18, 40, 14},
        {WC_STATIC, -1, "Note off", kShown | SS_LEFT, 7, 38, 28, 8},
        {WC_EDIT, kIdcNoteVelocitiesOffStart, "", kEdit | ES_NUMBER, 37, 35, 40, 14},
        {WC_EDIT, kIdcNoteVelocitiesOffEnd, "", kEdit | ES_NUMBER, 81, 35, 40, 14},
        {WC_BUTTON, IDOK, "OK", kShown | WS_TABSTOP | BS_DEFPUSHBUTTON, 141, 7, 50, 14},
        {WC_BUTTON, IDCANCEL, "Cancel", kShown | WS_TABSTOP, 141, 24, 50, 14},
    };
    RegisterDialogTemplate(noteVelocities);

    DialogTemplate numericInput = ModalTemplate(kIddNumericInput, "Veltrino - Numeric Input", 153, 46);
    numericInput.items = {
        {WC_STATIC, kIdcNumericInputLabel, "", kShown | SS_LEFT, 7, 7, 76, 8},
        {WC_EDIT, kIdcNumericInputValue, "", kEdit, 7, 25, 66, 14},
        {UPDOWN_CLASS, kIdcNumericInputSpin, "",
         kShown | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS, 72, 25,
         11, 14},
        {WC_BUTTON, IDOK, "OK", kShown | WS_TABSTOP | BS_DEFPUSHBUTTON, 96, 7, 50, 14},
        {WC_BUTTON, IDCANCEL, "Cancel", kShown | WS_TABSTOP, 96, 24, 50, 14},
    };
    RegisterDialogTemplate(numericInput);

    // One track row of a score's play-controls pane: the name, the volume slider, Play.
    DialogTemplate scorePlayControl = ChildTemplate(kIddScorePlayControl, 100, 40);
    scorePlayControl.items = {
        {WC_STATIC, kIdcScorePlayControlName, "", kShown | SS_LEFT | SS_CENTERIMAGE, 0, 0, 100, 11},
        {TRACKBAR_CLASS, kIdcScorePlayControlVolume, "",
         kShown | WS_TABSTOP | TBS_HORZ | TBS_BOTH | TBS_NOTICKS, 0, 11, 100, 12},
        {WC_BUTTON, kIdcScorePlayControlPlay, "Play", kShown | WS_TABSTOP, 0, 26, 99, 14},
    };
    RegisterDialogTemplate(scorePlayControl);

    VKTRegisterTrackVolumesDialogTemplates();

    VKTRegisterInstrumentsDialogTemplates();

    VKTRegisterChannelMapDialogTemplates();

    VKTRegisterRepeatDialogTemplates();

    VKTRegisterInstrumentPatchesDialogTemplates();
    VKTRegisterDiagnosticsDialogTemplates();
    VKTRegisterMidiEventToolDialogTemplates();

    VKTRegisterMixerDialogTemplates();

    VKTRegisterEventEditorDialogTemplates();

    VKTRegisterTestbedDialogTemplates();

    // The play dialog: a row of buttons over the four strips' group boxes; the strips fill the boxes.
    DialogTemplate veltrino;
    veltrino.id = kIddVeltrino;
    veltrino.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME;
    veltrino.cx = kPlayDialogWidth;
    veltrino.cy = 182;
    constexpr DWORD kPush = kShown | WS_TABSTOP;
    constexpr DWORD kIconPush = kPush | BS_ICON;
    veltrino.items = {
        {WC_BUTTON, kIdcVeltrinoPlay, ">", kIconPush, 7, 7, 16, 14},
        {WC_BUTTON, kIdcVeltrinoStop, "II", kIconPush, 23, 7, 16, 14},
        {WC_BUTTON, kIdcVeltrinoRepeat, "R", kIconPush, 45, 7, 16, 14},
        {WC_BUTTON, kIdcVeltrinoBackToStart, "I<<", kIconPush, 67, 7, 16, 14},
        {WC_BUTTON, kIdcVeltrinoSkipBackwards, "<<", kIconPush, 83, 7, 16, 14},
        {WC_BUTTON, kIdcVeltrinoSkipForwards, ">>", kIconPush, 99, 7, 16, 14},
        {WC_BUTTON, kIdcVeltrinoStopAndMinimise, "!", kPush, 121, 7, 12, 14},
        {WC_BUTTON, kIdcVeltrinoVolumes, "Volumes...", kPush, 139, 7, 40, 14},
        {WC_BUTTON, kIdcVeltrinoInstruments, "Instruments...", kPush, 179, 7, 48, 14},
        {WC_BUTTON, kIdcVeltrinoConductor, "Conductor...", kPush, 231, 7, 7, 14},
        {WC_BUTTON, kIdcVeltrinoBeat, "Beat", kPush, 238, 7, 7, 14},
        {WC_BUTTON, static_cast<int>(VKT_ID_CLOSEBUTTON), "Close", kPush, kPlayDialogWidth - 42, 7, 35, 14},
        {WC_BUTTON, kIdcVeltrinoRunningTimeBox, "Running time (mm:ss)", kShown | BS_GROUPBOX, 7, 26,
         kPlayDialogWidth - 14, 35},
        {WC_BUTTON, kIdcVeltrinoRelativeTempoBox, "Relative tempo (%)", kShown | BS_GROUPBOX, 7, 64,
         kPlayDialogWidth - 14, 35},
        {WC_BUTTON, kIdcVeltrinoTempoBox, "Tempo (crotchets per minute)", kShown | BS_GROUPBOX, 7, 102,
         kPlayDialogWidth - 14, 35},
        {WC_BUTTON, kIdcVeltrinoTransposeBox, "Transpose (semitones)", kShown | BS_GROUPBOX, 7, 140,
         kPlayDialogWidth - 14, 35},
        {WC_STATIC, kIdcVeltrinoMinimumSizeMark, "", WS_CHILD, kPlayDialogWidth - 16, 166, 16, 16},
    };
    RegisterDialogTemplate(veltrino);
}
