// The document's repeat dialog: the toolbar's Repeat (and the play dialog's) opens it or brings it
// back; the document deletes it when it goes.
#include "document/VKTVeltrinoDoc.h"

#include "dialogs/VKT_Repeat_Dialog.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

#include "platform/messages/WindowMessages.h"

namespace {
constexpr plat::UINT ID_BUTTON_VKT_REPEAT = 32905;
} // namespace

void VKTVeltrinoDoc::VKTMapRepeatDialogCommand() {
    VKT_ROUTINE_INFO();
    OnCommandId(ID_BUTTON_VKT_REPEAT, [this] { OnButton_VKT_Repeat(); });
    // Enabled whenever a document is active: with none, nothing handles the command.
    OnUpdateCommandId(ID_BUTTON_VKT_REPEAT, [](plat::CmdUI* pCmdUI) { pCmdUI->Enable(true); });
}

void VKTVeltrinoDoc::OnButton_VKT_Repeat() {
    VKT_ROUTINE_INFO();
    VKTOpenRepeatDialogBox();
}

void VKTVeltrinoDoc::VKTOpenRepeatDialogBox() {
    VKT_ROUTINE_INFO();
    if (pVKT_Repeat_Dialog != nullptr) {
        // Shown first: a hidden window cannot be made the active one.
        pVKT_Repeat_Dialog->ShowWindow(plat::SW_RESTORE);
        pVKT_Repeat_Dialog->SetActiveWindow();
        return;
    }
    // The document deletes it when it goes; closing it only hides it.
    new VKT_Repeat_Dialog(&pVKT_Repeat_Dialog, this, nullptr);
    vktcheck(pVKT_Repeat_Dialog != nullptr);
}

VKT_Repeat_Dialog* VKTVeltrinoDoc::VKTGetRepeatDialog() const {
    VKT_ROUTINE_INFO();
    return static_cast<VKT_Repeat_Dialog*>(pVKT_Repeat_Dialog);
}
