// The product's home page: the help commands and the About box open it.
#include "app/VKTVeltrinoApp.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/core/MessageBox.h"
#include "platform/core/Shell.h"

const char VKTVeltrinoApp::VKTHomePageAddress[] = "https://www.brandwyke.org/veltrino/";

void VKTVeltrinoApp::VKTVisitVeltrinoWebSite() {
    VKT_ROUTINE_INFO();
    if (plat::ShellExecute("open", VKTHomePageAddress)) {
        return;
    }
    const plat::String text = plat::String("For help, visit the Veltrino website at\n") + VKTHomePageAddress;
    plat::MessageBox(plat::NullHWND, text.c_str(), "Veltrino", plat::MB_OK | plat::MB_ICONINFORMATION);
}
