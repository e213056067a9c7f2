#include "app/VKTVeltrinoApp.h"

#include "foundation/VKTRoutineInfo.h"

VKTVeltrinoApp::VKTVeltrinoApp(std::vector<plat::String> CommandLine)
    : plat::Application("Veltrino"), VKTCommandLine(std::move(CommandLine)) {
    VKT_ROUTINE_INFO();
}

VKTVeltrinoApp::~VKTVeltrinoApp() {
    VKT_ROUTINE_INFO();
}

VKTVeltrinoApp* VKTVeltrinoApp::VKTGetApp() {
    VKT_ROUTINE_INFO_STATIC();
    return dynamic_cast<VKTVeltrinoApp*>(plat::GetApp());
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

bool VKTVeltrinoApp::VKTOutputVolumes_AreTheyOk(plat::HWND, bool*) {
    VKT_ROUTINE_INFO();
    return true;
}

void VKTVeltrinoApp::VKTSetSystemVolumeControls() {
    VKT_ROUTINE_INFO();
}

bool VKTVeltrinoApp::VKTGetVolumeForMidiOutDeviceNFromVolumesDialog(plat::UINT, plat::WORD*) {
    VKT_ROUTINE_INFO();
    return false;
}

void VKTVeltrinoApp::VKTMidiOutDevicesSelectionChanged() {
    VKT_ROUTINE_INFO();
}

void VKTVeltrinoApp::VKTSetInstrumentForChannel(int, int) {
    VKT_ROUTINE_INFO();
}
