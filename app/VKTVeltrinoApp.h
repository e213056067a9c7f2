// The application object (one per process). GUI thread only.
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/drawing/DC.h"
#include "platform/drawing/GdiObjects.h"
#include "platform/drawing/Resources.h"
#include "platform/framework/Accelerator.h"
#include "platform/framework/Application.h"
#include "platform/framework/CommandLineInfo.h"
#include "platform/framework/DocTemplate.h"
#include "platform/messages/InstanceChannel.h"
#include "platform/messages/WindowMessages.h"
#include "playback/MidiInOut.h"
#include "playback/VKT_AllowedMidiEvents.h"

#include <ctime>
#include <memory>
#include <vector>

class VKTCMainFrame;
class VKTInfoOnTracksRequiringProcessingForScrollingScoreView;
class VKTScoreViewScrolling;
class VKTVolumesDialog;
class VKT_GenericModelessDialog;
class VKTThreadMessagesWindow;
class VKT_Modeless_Dialog;
namespace plat {
class DocTemplate;
}

class VKTVeltrinoApp : public plat::Application {
public:
    // The command line is the arguments Qt leaves, unless given.
    explicit VKTVeltrinoApp(std::vector<plat::String> CommandLine = plat::ProgramArguments());
    ~VKTVeltrinoApp() override;

    // Start-up: false when this instance hands its files to another one or the main frame cannot
    // be made; the program then ends (ExitInstance still runs).
    bool InitInstance() override;
    // Alt keys of accelerator table 128 go to the main frame first, also from a modeless dialog.
    bool PreTranslateMessage(plat::MSG* pMsg) override;
    // The scrolling scores' layout first: while it lays out a bar per call, more idle time is
    // asked for at once and the framework's idle work waits.
    bool OnIdle(long count) override;
    // The scrolling score views' idle-time layout (score/VKTTrackProcessingForScrollingScoreView.h).
    VKTInfoOnTracksRequiringProcessingForScrollingScoreView*
    VKTTracksRequireProcessingForScrollingScoreView(VKTScoreViewScrolling* pView);
    void VKTScrollingScoreViewIsDisappearing(VKTScoreViewScrolling* pView);
    // Removes the program's fonts, the sysex volume controller and the output devices (writing
    // a changed device selection); the framework's exit code.
    int ExitInstance() override;

    // The first-run record: under "Versions", the program's path gets the date of its first run
    // ("%d %b %Y" in the C locale) when its value is missing or empty; never changed after.
    static void VKTRegisterVersion(const plat::String& ProgramPath, std::time_t Now);
    static plat::String VKTFormatVersionDate(std::time_t Now);

    // Icon 128 at its small size, for the dialogs' captions.
    const plat::Icon& VKTGetIcon() const { return VKTSmallIcon; }
    // Flips debug flag 1 to 5 and redraws the main frame with all its children.
    void VKT_ToggleDebugFlag(int FlagN);

    // Application commands.
    void OnAppAbout();
    void OnDiagnosticsBreakpoint();
    void OnDiagnosticsExtraFeaturesEnabled();
    void OnUpdateDiagnosticsExtraFeaturesEnabled(plat::CmdUI* pCmdUI);
    void OnDiagnosticsInstrumentpatches();
    void OnDiagnosticsKeyboard();
    void OnMidiSelectOutputDevice();
    // Offers the output devices; a device chosen with OK becomes the only one selected.
    void VKTOpenMidiOutputDevicesDialogBox();
    // The keyboard window, or null.
    VKT_GenericModelessDialog* VKTGetpKeyboardDialog() const { return pVKT_Keyboard_Dialog; }
    void OnDiagnosticsLimitDialogBoxes();
    void OnUpdateDiagnosticsLimitDialogBoxes(plat::CmdUI* pCmdUI);
    void OnDiagnosticsStopallnotes();
    void OnMidiAllOutputDevicesOff();
    void OnMidiAllOutputDevicesOn();
    void OnMidiVolumecontrol();
    void OnHelpUninstallVeltrino();
    // Diagnostics > "Filter MIDI events..." (the filter loaded with the application's record) and
    // "MIDI event..." (a new generator window).
    void OnDiagnosticsFilterMidievents();
    void OnDiagnosticsMidievent();
    // At exit, before the devices close: the generators and the filter still open are destroyed.
    void VKTDestroyDiagnosticsWindows();
    // Starts the desktop's volume control (pavucontrol); a box says so when it cannot be started.
    void VKTOpenSystemVolumeControl();
    // The first-run records as lines "\"path\" was first run on date"; nothing is changed.
    std::vector<plat::String> VKTUninstall();

    // Drawn through and measured with by the score code.
    plat::Font VKTDialogFont;
    plat::MemoryDC VKTMemoryDC;
    // The score views' pens of manual beats (solid, 2 pixels): beats tapped while listening red,
    // where quantising put them yellow, beats added with the mouse green.
    plat::Pen* VKTGetpRedPen() { return &VKTRedPen; }
    plat::Pen* VKTGetpYellowPen() { return &VKTYellowPen; }
    plat::Pen* VKTGetpGreenPen() { return &VKTGreenPen; }

    // The "Extra features enabled" flag: gates saving, the editing commands and reading ".MID.TXT"
    // files. Callers read it afresh at every use; no side effect.
    bool VKTGetFeaturesEnabled() const { return VKTFeaturesEnabled; }
    void VKTSetFeaturesEnabled(bool Enabled) { VKTFeaturesEnabled = Enabled; }

    // The output volumes dialog (in the application's slot, its parent the main frame): made when
    // none exists (shown when DisplayNow); an existing one is activated and restored when
    // DisplayNow, else left as it is.
    void VKT_OpenVolumesDialogBox(bool DisplayNow);
    VKTVolumesDialog* VKTGetpVolumesDialog() const;
    // Before a play: true when something can be heard. Otherwise the dialog is shown and the
    // reasons in the box "Veltrino - Warning" (Abort, Retry, Ignore; the document's lock flag set
    // while it is up): Abort refuses the play, Retry checks again (with a new hidden dialog when
    // the user closed it), Ignore plays. The play dialog's handle is not used.
    bool VKTOutputVolumes_AreTheyOk(plat::HWND PlayDialog, bool* pFlagToLockDoc);
    // The stored system volumes applied to the mixer (the dialog made hidden when needed).
    void VKTSetSystemVolumeControls();
    // The dialog's volume of the device; false while no dialog exists (the volume untouched).
    bool VKTGetVolumeForMidiOutDeviceNFromVolumesDialog(plat::UINT DeviceN, plat::WORD* pVolume);
    // The dialog's device boxes follow the selection.
    void VKTMidiOutDevicesSelectionChanged();
    // The services the output devices call back: the two above and the instrument forward.
    // Start-up sets them; tests that build their own frames call it too.
    static void VKTSetMidiInOutAppServices();
    // The instrument patches window's service: an instrument change is not shown yet.
    void VKTSetInstrumentForChannel(int ChannelN, int InstrumentN);
    // Output Devices > "Volumes..." and Help > "I can't hear anything!".
    void OnOutputdevicesVolumes();
    void OnHelpIcanthearanything();
    // Whether any document is playing.
    static bool VKTWeArePlayingNow();
    // The event filter that the timer callback applies.
    VKT_AllowedMidiEvents* VKTGetpAllowedMidiEvents() { return &vVKT_AllowedMidiEvents; }
    // Messages for the program's main thread go to this hidden window (NullHWND when the
    // application was made off the GUI thread); it exists for the application's life.
    plat::HWND VKTGetThreadMessagesHWND() const;
    // VKT_FILTERMIDIEVENTS: wParam is a VKT_AllowedMidiEvents made with new by the sender (who
    // frees it when the post fails); its eight flags replace the application's and it is freed.
    void OnVKT_FILTERMIDIEVENTS(plat::WPARAM wParam, plat::LPARAM lParam);
    // Posts VKT_FILTERMIDIEVENTS with the record to the hidden window. The application owns the
    // record from here on, also while it waits in the queue: one still queued when the
    // application goes is freed with it. False when the post was refused (the record freed).
    bool VKTPostAllowedMidiEvents(std::unique_ptr<VKT_AllowedMidiEvents> pRecord);
    // Records posted by VKTPostAllowedMidiEvents and not yet received.
    int VKTGetNQueuedAllowedMidiEvents() const { return static_cast<int>(VKTQueuedAllowedMidiEvents.size()); }
    // Semitones added to every note that is not on channel 10; 0, never changed.
    int VKTGetInitialTransposition() const { return VKTInitialTransposition; }
    // Whether the score turns a beat of repeated short chords into one chord with tremolo strokes
    // (for the tracks whose instrument asks for it). On at start; the score view's "Collapse
    // duplicate chords" command flips it and has the document analysed again.
    bool VKTGetCollapseDuplicateChords() const { return VKTCollapseDuplicateChords; }
    void VKTSetCollapseDuplicateChords(bool Collapse) { VKTCollapseDuplicateChords = Collapse; }

    // Services of the frames, the views and the play dialog.
    //
    // The main frame minimised and left active.
    void VKTMinimise();
    // "Stop playing and minimise": the playing document (if any) is remembered and asked to stop,
    // then the main frame is minimised.
    void VKTStopPlayingAndMinimise();
    // "Resume playing": the remembered document is asked to play on from its position.
    void VKTResumePlaying();
    // The first popup of the menu at the pointer, owned by the main frame, so that the chosen
    // command is routed from the main frame to the active view. A menu that cannot be loaded
    // fails the check.
    void VKTLoadAndTrackPopupMenu(plat::UINT MenuResourceId);
    // The product's home page in the desktop's browser; when that fails, a box gives the address.
    void VKTVisitVeltrinoWebSite();
    // The product's home page.
    static const char VKTHomePageAddress[];
    VKTCMainFrame* VKTGetpCMainFrame() const { return VKTpCMainFrame; }
    plat::HWND VKTGetMainFrameHWND() const { return VKTMainFrameHWND; }

    // "Limit Dialog boxes" (the Diagnostics command 32800): while on, the scrolling row windows
    // opened show at most 4 rows. Off at start, kept in memory only.
    bool VKTGetLimitDialogBoxes() const { return VKTLimitDialogBoxes; }
    void VKTSetLimitDialogBoxes(bool Limit) { VKTLimitDialogBoxes = Limit; }
    // The debug flags 1 to 5 (the document menu's "&1" to "&5", command 32774 for flag 3), off at
    // start, kept in memory only; a number outside 1 .. 5 reads as off and is not set.
    bool VKTGetDebugFlag(int FlagN) const;
    void VKTSetDebugFlag(int FlagN, bool On);

    // The private templates of the hex dumps and the track listings, through which the document
    // opens those windows; made at start-up (null before). Frames are the program's child frames.
    void VKTCreateDocTemplatesForHexAndTrackListings();
    plat::DocTemplate* VKTGetpDocTemplateForVKT_MidiFileHexView() const { return VKTTemplateFileHex.get(); }
    plat::DocTemplate* VKTGetpDocTemplateForVKT_MidiTrackHexView() const { return VKTTemplateTrackHex.get(); }
    plat::DocTemplate* VKTGetpDocTemplateForVKT_TrackHexEventsView() const {
        return VKTTemplateTrackHexEvents.get();
    }
    plat::DocTemplate* VKTGetpDocTemplateForVKTMidiInfoView() const { return VKTTemplateMidiInfo.get(); }
    plat::DocTemplate* VKTGetpDocTemplateForVKTSimpleTrackMidiInfoView() const {
        return VKTTemplateSimpleTrackMidiInfo.get();
    }

    // The application object, null while there is none or it is not this class.
    static VKTVeltrinoApp* VKTGetApp();

    // The page score's private template (frame VKTCFrameWndForScoreView, view VKTScoreView);
    // made at start-up and kept for the application's life.
    plat::DocTemplate* VKTGetpDocTemplateForVKTScoreView() const {
        return VKTpDocTemplateForVKTScoreView.get();
    }
    // The scrolling score's private template (frame VKTCFrameWndForScoreViewScrolling, view
    // VKTScoreViewScrolling), made with the page score's.
    plat::DocTemplate* VKTGetpDocTemplateForVKTScoreViewScrolling() const {
        return VKTpDocTemplateForVKTScoreViewScrolling.get();
    }
    // Start-up makes both score templates; tests that build their own frames call it too.
    void VKTMakeDocTemplateForVKTScoreView();

    // Single instance and the hand-over of a second start's command line.
    //
    // The exclusion identifier (45 characters; with its NUL it opens every hand-over block) and the
    // name of the probe message (14 characters).
    static const char VKTExclusionIdentifier[];
    static const char VKTProbeMessageName[];
    static constexpr int VKTExclusionIdentifierBytes = 46;
    // The probe message's number, the same in every instance.
    static plat::UINT VKTGetProbeMessage();
    // The name of the instance lock: the identifier, "-" and the display (WAYLAND_DISPLAY, else
    // DISPLAY, each '/' as '_'), or the identifier and "-Win9x" without a display.
    static plat::String VKTcreateExclusionName(const char* Identifier);
    // True when this instance must end: another runs and took this command line.
    bool VKTCloseThisInstanceBecauseOfAnotherInstance();
    // Probes the instance that holds the lock of the name; true when it answered the probe with
    // the probe's own number.
    static bool VKTsearcher(const plat::String& ExclusionName, bool* pFound);
    // Asks the user and hands the command line over; true when this instance must end.
    bool VKTUserSaysCloseThisInstance();
    void VKTParseParamCallback_CountFiles(const char* text, plat::BOOL bFlag, plat::BOOL bLast);
    void VKTParseParamCallback_SendFileToOtherInstanceOfVeltrino(const char* text, plat::BOOL bFlag,
                                                                 plat::BOOL bLast);
    // Whether the other instance acknowledged the block within 1000 ms.
    bool VKTSendCommandLineToAnotherInstance();
    // One argument of this instance's or a handed-over command line: a file to open, or a flag.
    void VKTParseParamCallback_OpenFile(const char* text, plat::BOOL bFlag, plat::BOOL bLast);
    // The block of a second start, from the main frame's WM_COPYDATA handler: opens its records
    // in order, then brings the main frame to the front. Always FALSE.
    plat::BOOL VKTReceivedCOPYDATASTRUCT(const plat::COPYDATASTRUCT* pCopyDataStruct);
    // Called once by the main frame when it is created: keeps it, and (when this instance holds
    // the lock) answers other instances from now on.
    void VKTNoteMainFrameHWND(plat::HWND hWnd, VKTCMainFrame* pCMainFrame);
    // The main frame's destructor: the services no longer reach it.
    void VKTMainFrameGone(const VKTCMainFrame* pCMainFrame);
    // The block the second pass built, for the hand-over.
    const std::vector<unsigned char>& VKTGetCommandLineBlock() const { return VKTCommandLineBlock; }

    // ---- The testbed windows of the "Dialogs" popup (32859, 32860, 32885, 32787, 32895, 32891).
    void OnModaldb();
    void OnModelessdb();
    void OnVKT_Examplemodaldialog();
    void OnVKT_Examplemodelessdialog();
    void OnVKT_Experimentdialog();
    void OnVKTSliderdialog();
    // The example modeless dialog while it exists (the dialog sets and clears it).
    VKT_GenericModelessDialog* VKTGetExampleModelessDialog() const { return pVKT_ExampleModelessDialog; }
    // Destroys the testbed windows still open: the example and the modeless dialog through their
    // pointers, the experiment and slider windows (kept by no one) found among the top-level windows.
    void VKTDestroyTestbedWindows();

private:
    void VKTAddCommands();
    void VKTAddDiagnosticsWindowCommands();
    void VKTAddTestbedCommands();
    VKT_GenericModelessDialog* pVKT_ExampleModelessDialog = nullptr;

    bool VKTFeaturesEnabled = false;
    bool VKTLimitDialogBoxes = false;
    plat::Pen VKTRedPen{plat::PS_SOLID, 2, plat::RGB(180, 0, 0)};
    plat::Pen VKTYellowPen{plat::PS_SOLID, 2, plat::RGB(230, 230, 0)};
    plat::Pen VKTGreenPen{plat::PS_SOLID, 2, plat::RGB(0, 160, 0)};
    plat::Icon VKTSmallIcon;
    const std::vector<plat::ACCEL>* VKTAcceleratorTable = nullptr;
    bool VKTDebugFlags[5] = {};
    VKT_AllowedMidiEvents vVKT_AllowedMidiEvents;
    std::vector<std::unique_ptr<VKT_AllowedMidiEvents>> VKTQueuedAllowedMidiEvents;
    int VKTInitialTransposition = 0;
    bool VKTCollapseDuplicateChords = true;
    std::unique_ptr<plat::DocTemplate> VKTTemplateFileHex;
    std::unique_ptr<plat::DocTemplate> VKTTemplateTrackHex;
    std::unique_ptr<plat::DocTemplate> VKTTemplateTrackHexEvents;
    std::unique_ptr<plat::DocTemplate> VKTTemplateMidiInfo;
    std::unique_ptr<plat::DocTemplate> VKTTemplateSimpleTrackMidiInfo;

    // Hand-over state.
    std::vector<plat::String> VKTCommandLine;
    int VKTNFilesCounted = 0;
    int VKTNBytesNeededForCommandLine = 0;
    int VKTNBytesAddedToCommandLineSoFar = 0;
    std::vector<unsigned char> VKTCommandLineBlock;
    plat::String VKTOtherInstanceExclusionName;
    plat::InstanceListener VKTInstanceListener;
    plat::HWND VKTMainFrameHWND = plat::NullHWND;
    VKTCMainFrame* VKTpCMainFrame = nullptr;
    // The output volumes dialog's slot: set while it exists (the dialog sets and clears it).
    VKT_GenericModelessDialog* pVKTVolumesDialog = nullptr;
    // The keyboard window's slot: set while it exists (the window sets and clears it).
    VKT_GenericModelessDialog* pVKT_Keyboard_Dialog = nullptr;

    std::unique_ptr<VKTThreadMessagesWindow> VKTThreadMessages;
    // ---- Private templates of the file summary, time-map, analysed-track and metrics views: each
    // makes a VKTCChildFrame holding one view of a document, for the document's commands that
    // open those windows. Made at start-up (and by tests that set up frames without it); null
    // before.
public:
    void VKTCreateSummaryViewTemplates();
    plat::DocTemplate* VKTGetpDocTemplateForVKTAnalysedTrackView() const {
        return pDocTemplateForVKTAnalysedTrackView.get();
    }
    plat::DocTemplate* VKTGetpDocTemplateForVKTFileMidiInfoView() const {
        return pDocTemplateForVKTFileMidiInfoView.get();
    }
    plat::DocTemplate* VKTGetpDocTemplateForVKT_MetricsView() const {
        return pDocTemplateForVKT_MetricsView.get();
    }
    plat::DocTemplate* VKTGetpDocTemplateForVKTKeySignaturesView() const {
        return pDocTemplateForVKTKeySignaturesView.get();
    }
    plat::DocTemplate* VKTGetpDocTemplateForVKTTempiView() const { return pDocTemplateForVKTTempiView.get(); }
    plat::DocTemplate* VKTGetpDocTemplateForVKTTimeSignaturesView() const {
        return pDocTemplateForVKTTimeSignaturesView.get();
    }

private:
    std::unique_ptr<plat::DocTemplate> pDocTemplateForVKTAnalysedTrackView;
    std::unique_ptr<plat::DocTemplate> pDocTemplateForVKTFileMidiInfoView;
    std::unique_ptr<plat::DocTemplate> pDocTemplateForVKT_MetricsView;
    std::unique_ptr<plat::DocTemplate> pDocTemplateForVKTKeySignaturesView;
    std::unique_ptr<plat::DocTemplate> pDocTemplateForVKTTempiView;
    std::unique_ptr<plat::DocTemplate> pDocTemplateForVKTTimeSignaturesView;
    std::unique_ptr<plat::DocTemplate> VKTpDocTemplateForVKTScoreView;
    std::unique_ptr<plat::DocTemplate> VKTpDocTemplateForVKTScoreViewScrolling;
};

// The program's one "Modeless DB..." window while it exists (the dialog sets and clears it).
extern VKT_Modeless_Dialog* pVKT_Modeless_Dialog;
