// The program: the Qt application, the boxes on screen, the program's resources, then the
// application object's start-up, message loop and exit. The application object ends before the
// Qt application does.
#include "app/VKTVeltrinoApp.h"
#include "platform/windows/GuiMessageBoxes.h"
#include "resources/VKTAccelerators.h"
#include "resources/VKTBinaryResources.h"
#include "resources/VKTBitmaps.h"
#include "resources/VKTDialogTemplates.h"
#include "resources/VKTIcons.h"
#include "resources/VKTMenus.h"
#include "resources/VKTStringTable.h"
#include "resources/VKTToolBar.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication qtApplication(argc, argv);
    plat::GuiMessageBoxes boxes;
    VKT_FillStringTable();
    VKTRegisterMenus();
    VKTRegisterAccelerators();
    VKTRegisterToolBar();
    VKTRegisterIcon();
    VKTRegisterIcons();
    VKTRegisterBitmaps();
    VKTRegisterDialogTemplates();
    VKTRegisterBinaryResources();
    int exitCode = 0;
    {
        VKTVeltrinoApp theApp;
        exitCode = plat::RunApplication(theApp);
    }
    return exitCode;
}
