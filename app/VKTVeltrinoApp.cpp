#include "app/VKTVeltrinoApp.h"

#include "app/VKTArrangeView.h"
#include "app/VKTCChildFrame.h"
#include "app/VKTCCommandLineInfo.h"
#include "app/VKTCMainFrame.h"
#include "app/VKTThreadMessagesWindow.h"
#include "dialogs/VKTVolumesDialog.h"
#include "dialogs/VKT_InstrumentPatches_Dialog.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/core/Profile.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/Menu.h"
#include "platform/messages/CommandIds.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Thread.h"
#include "playback/MidiInOut.h"
#include "playback/VKT_SysexVolumeController.h"
#include "score/VKTFixedSizeFonts.h"
#include "score/VKTMusicFont.h"
#include "score/VKTTrackProcessingForScrollingScoreView.h"

#include <iomanip>
#include <locale>
#include <sstream>

namespace {

constexpr plat::UINT kMainFrameResourceId = 128;
constexpr plat::UINT kMidTemplateResourceId = 171;
constexpr plat::UINT kMidTextTemplateResourceId = 226;
constexpr int kOutputDevicesPopupPosition = 2;
constexpr int kRecentFiles = 16;

plat::DocTemplate* VKTNewDocumentTemplate(plat::UINT ResourceId) {
    return new plat::DocTemplate(
        ResourceId, [] { return new VKTVeltrinoDoc; }, [] { return new VKTCChildFrame; },
        [] { return new VKTArrangeView; });
}

} // namespace

VKTVeltrinoApp::VKTVeltrinoApp(std::vector<plat::String> CommandLine)
    : plat::Application("Veltrino"), VKTCommandLine(std::move(CommandLine)) {
    VKT_ROUTINE_INFO();
    VKTAddCommands();
    if (plat::IsGuiThread()) {
        VKTThreadMessages = std::make_unique<VKTThreadMessagesWindow>(this);
    }
}

VKTVeltrinoApp::~VKTVeltrinoApp() {
    VKT_ROUTINE_INFO();
    delete pVKTVolumesDialog; // when it still exists; it clears the slot
}

VKTVeltrinoApp* VKTVeltrinoApp::VKTGetApp() {
    VKT_ROUTINE_INFO_STATIC();
    return dynamic_cast<VKTVeltrinoApp*>(plat::GetApp());
}

bool VKTVeltrinoApp::InitInstance() {
    VKT_ROUTINE_INFO();
    // 1. Another instance takes this command line.
    if (VKTCloseThisInstanceBecauseOfAnotherInstance()) {
        return false;
    }
    // 2. (The framework's control containment: nothing to enable here.)
    // 3. Settings under the maker; the recent files.
    SetRegistryKey("Brandwyke");
    LoadStdProfileSettings(kRecentFiles);
    // 4. The ".MID" template.
    AddDocTemplate(VKTNewDocumentTemplate(kMidTemplateResourceId));
    // 5. The first-run record.
    VKTRegisterVersion(plat::ProgramPath(), std::time(nullptr));
    // 6. The ".MID.TXT" template.
    AddDocTemplate(VKTNewDocumentTemplate(kMidTextTemplateResourceId));
    // 7. The private templates.
    VKTCreateDocTemplatesForHexAndTrackListings();
    VKTCreateSummaryViewTemplates();
    VKTMakeDocTemplateForVKTScoreView();
    // 8. Extra features from the settings: any nonzero value.
    VKTFeaturesEnabled = plat::Profile::GetInt("Settings", "VKTFeaturesEnabled", 0) != 0;
    // 9. The main frame.
    auto* pMainFrame = new VKTCMainFrame;
    if (!pMainFrame->LoadFrame(kMainFrameResourceId, plat::FWS_ADDTOTITLE)) {
        delete pMainFrame;
        return false;
    }
    SetMainWnd(pMainFrame);
    // 10. The output devices counted, their selection read; none opened.
    VKT_MidiInOut::init(pMainFrame->GetSafeHwnd());
    VKTSetMidiInOutAppServices();
    // 11. Files dropped on the main frame are accepted; each opens as a document.
    pMainFrame->DragAcceptFiles(true);
    // 12. The dialog font: the layer's dialog face at 8 points.
    VKTDialogFont.CreatePointFont(80, "MS Sans Serif");
    // 13. The fixed-size Arial font (18 pixels) of the score's messages and the arrange view exists.
    VKTCreateFixedSizeFonts();
    // 14. The memory device context, compatible with the screen, that the score measures and draws through.
    VKTMemoryDC.CreateCompatibleDC();
    // 15. The device items of the Output Devices popup.
    plat::Menu OutputDevicesPopup = pMainFrame->GetMenu()->GetSubMenu(kOutputDevicesPopupPosition);
    VKT_MidiInOut::VKTPutMidiOutDevicesInMenu(&OutputDevicesPopup);
    // 16. The one sysex volume controller exists before any document can play.
    VKT_SysexVolumeController::VKT_CreateIt();
    // 17. Alt-key accelerators work: PreTranslateMessage hands them this table.
    VKTAcceleratorTable = plat::LoadAccelerators(kMainFrameResourceId);
    // 18. The small icon that the dialogs take as their window's icon.
    VKTSmallIcon = plat::LoadIcon(kMainFrameResourceId);
    // 19. Resume and stop-and-minimise, in the Window popup (the layer's system menu).
    plat::Menu* pSystemMenu = pMainFrame->GetSystemMenu();
    pSystemMenu->AppendMenu(plat::MF_SEPARATOR);
    pSystemMenu->AppendMenu(plat::MF_STRING, VKT_IDM_RESUMEPLAYING, "Resume playing");
    pSystemMenu->AppendMenu(plat::MF_STRING, VKT_IDM_STOPPLAYINGANDMINIMISE, "Stop playing and minimise");
    // 20. The command line: files to open and flags.
    VKTCCommandLineInfo CommandLineInfo;
    CommandLineInfo.VKTNoteVKTVeltrinoApp(this, &VKTVeltrinoApp::VKTParseParamCallback_OpenFile);
    plat::ParseCommandLineArguments(CommandLineInfo, VKTCommandLine);
    // 21. The main frame is shown and painted at once, before the message loop starts.
    pMainFrame->ShowWindow(plat::SW_SHOW);
    pMainFrame->RedrawWindow(plat::RDW_INVALIDATE | plat::RDW_UPDATENOW);
    // 22. The program runs its message loop.
    return true;
}

bool VKTVeltrinoApp::OnIdle(long count) {
    VKT_ROUTINE_INFO();
    if (VKTTrackProcessingForScrollingScoreView::VKTDoIdleProcessing()) {
        return true;
    }
    return plat::Application::OnIdle(count);
}

VKTInfoOnTracksRequiringProcessingForScrollingScoreView*
VKTVeltrinoApp::VKTTracksRequireProcessingForScrollingScoreView(VKTScoreViewScrolling* pView) {
    VKT_ROUTINE_INFO();
    return VKTTrackProcessingForScrollingScoreView::VKTTracksRequireProcessingForScrollingScoreView(pView);
}

void VKTVeltrinoApp::VKTScrollingScoreViewIsDisappearing(VKTScoreViewScrolling* pView) {
    VKT_ROUTINE_INFO();
    VKTTrackProcessingForScrollingScoreView::VKTScrollingScoreViewIsDisappearing(pView);
}

bool VKTVeltrinoApp::PreTranslateMessage(plat::MSG* pMsg) {
    VKT_ROUTINE_INFO();
    if (pMsg->message == plat::WM_SYSKEYDOWN && VKTAcceleratorTable != nullptr && GetMainWnd() != nullptr &&
        plat::TranslateAccelerator(GetMainWnd(), VKTAcceleratorTable, pMsg)) {
        return true;
    }
    return plat::Application::PreTranslateMessage(pMsg);
}

int VKTVeltrinoApp::ExitInstance() {
    VKT_ROUTINE_INFO();
    // The testbeds still open go first, while everything they might reach still exists.
    VKTDestroyTestbedWindows();
    VKTDestroyDiagnosticsWindows();
    // The instrument patches window belongs to no document, so nothing else closes it.
    VKT_InstrumentPatches_Dialog::VKT_DestroyTheWindow();
    // Nor the keyboard window: destroyed here, its router leaves the registry before the rest.
    delete pVKT_Keyboard_Dialog;
    VKT_MidiInOut::SetAppServices(VKT_MidiInOutAppServices{});
    VKT_remove_font_resource();
    VKT_SysexVolumeController::VKT_DestroyIt();
    VKT_MidiInOut::VKTExitMidiOutDevices();
    return plat::Application::ExitInstance();
}

plat::String VKTVeltrinoApp::VKTFormatVersionDate(std::time_t Now) {
    VKT_ROUTINE_INFO_STATIC();
    std::tm Local{};
    localtime_r(&Now, &Local);
    std::ostringstream Text;
    Text.imbue(std::locale::classic());
    Text << std::put_time(&Local, "%d %b %Y");
    return Text.str();
}

void VKTVeltrinoApp::VKTRegisterVersion(const plat::String& ProgramPath, std::time_t Now) {
    VKT_ROUTINE_INFO_STATIC();
    if (!plat::Profile::GetString("Versions", ProgramPath.c_str(), "").empty()) {
        return;
    }
    plat::Profile::WriteString("Versions", ProgramPath.c_str(), VKTFormatVersionDate(Now).c_str());
}

void VKTVeltrinoApp::VKT_ToggleDebugFlag(int FlagN) {
    VKT_ROUTINE_INFO();
    VKTSetDebugFlag(FlagN, !VKTGetDebugFlag(FlagN));
    if (GetMainWnd() != nullptr) {
        GetMainWnd()->RedrawWindow(plat::RDW_INVALIDATE | plat::RDW_INTERNALPAINT | plat::RDW_ERASE |
                                   plat::RDW_ALLCHILDREN | plat::RDW_ERASENOW);
    }
}

bool VKTVeltrinoApp::VKTGetDebugFlag(int FlagN) const {
    VKT_ROUTINE_INFO();
    return FlagN >= 1 && FlagN <= 5 && VKTDebugFlags[FlagN - 1];
}

void VKTVeltrinoApp::VKTSetDebugFlag(int FlagN, bool On) {
    VKT_ROUTINE_INFO();
    if (FlagN >= 1 && FlagN <= 5) {
        VKTDebugFlags[FlagN - 1] = On;
    }
}

void VKTVeltrinoApp::VKTSetInstrumentForChannel(int ChannelN, int InstrumentN) {
    VKT_ROUTINE_INFO();
    VKT_InstrumentPatches_Dialog::VKT_SetInstrumentForChannel(ChannelN, InstrumentN);
}
