#include "app/VKTVeltrinoApp.h"

#include "foundation/VKTRoutineInfo.h"

VKTVeltrinoApp::VKTVeltrinoApp() : plat::Application("Veltrino") {
    VKT_ROUTINE_INFO();
}

VKTVeltrinoApp::~VKTVeltrinoApp() {
    VKT_ROUTINE_INFO();
}

VKTVeltrinoApp* VKTVeltrinoApp::VKTGetApp() {
    VKT_ROUTINE_INFO_STATIC();
    return dynamic_cast<VKTVeltrinoApp*>(plat::GetApp());
}
