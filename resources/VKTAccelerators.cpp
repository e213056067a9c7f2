/*
 * Binds keystrokes to command ids in one table handed to the platform, so that a menu command and
 * its shortcut can share a handler. Some editing commands carry two shortcuts: copy, for instance,
 * is on Ctrl+C and on Ctrl+Insert.
 */
#include "resources/VKTAccelerators.h"

#include "platform/framework/Accelerator.h"
#include "platform/messages/CommandIds.h"

using namespace plat;

void VKTRegisterAccelerators() {
    // FVIRTKEY makes the second field a virtual-key code, not a character, so letters must be
    // written as capitals: 'B' is the B key, while 'b' has the code of numeric keypad 2. Shift is
    // part of the match, which lets Alt+B send 32784 and Alt+Shift+B send 32869.
    RegisterAcceleratorTable(128, {
                                      {FVIRTKEY | FALT, 'B', 32784},
                                      {FVIRTKEY | FSHIFT | FALT, 'B', 32869},
                                      {FVIRTKEY | FALT, 'S', 32875},
                                      {FVIRTKEY | FSHIFT | FALT, 'S', 32870},
                                      {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
                                      {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
                                      {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},
                                      {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
                                      {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
                                      {FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY},
                                      {FVIRTKEY | FCONTROL, 'X', ID_EDIT_CUT},
                                      {FVIRTKEY | FSHIFT, VK_DELETE, ID_EDIT_CUT},
                                      {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE},
                                      {FVIRTKEY | FSHIFT, VK_INSERT, ID_EDIT_PASTE},
                                      {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
                                      {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},
                                      {FVIRTKEY, VK_ESCAPE, 32786},
                                      {FVIRTKEY, VK_F1, 32788},
                                      {FVIRTKEY | FSHIFT, VK_F1, ID_CONTEXT_HELP},
                                      {FVIRTKEY, VK_F6, ID_NEXT_PANE},
                                      {FVIRTKEY | FSHIFT, VK_F6, ID_PREV_PANE},
                                  });
}
