// The document's mixer: the Dialogs menu's command that brings it up, and its closing with the
// document and before each new analysis of the file.
#include "document/VKTVeltrinoDoc.h"

#include "dialogs/VKT_MixerView_Dialog.h"
#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"

#include "platform/messages/WindowMessages.h"

namespace {
constexpr plat::UINT ID_DIALOGS_VKT_MIXERVIEW_DIALOG = 32890;
} // namespace

void VKTVeltrinoDoc::VKTMapMixerCommand() {
    VKT_ROUTINE_INFO();
    OnCommandId(ID_DIALOGS_VKT_MIXERVIEW_DIALOG, [this] { OnDialogs_VKT_MixerView_Dialog(); });
    // Enabled whenever a document is active: with none, nothing handles the command.
    OnUpdateCommandId(ID_DIALOGS_VKT_MIXERVIEW_DIALOG, [](plat::CmdUI*) {});
}

void VKTVeltrinoDoc::OnDialogs_VKT_MixerView_Dialog() {
    VKT_ROUTINE_INFO();
    if (pVKT_MixerView_Dialog != nullptr) {
        pVKT_MixerView_Dialog->SetActiveWindow();
        pVKT_MixerView_Dialog->ShowWindow(plat::SW_RESTORE);
    } else {
        // The window lives on its own; it deletes itself and clears the slot when destroyed.
        new VKT_MixerView_Dialog(&pVKT_MixerView_Dialog, this, nullptr);
    }
    VKT_PlayPositionChanged_TellInterestedParties();
}

VKT_MixerView_Dialog* VKTVeltrinoDoc::VKTGetMixerViewDialog() const {
    VKT_ROUTINE_INFO();
    return static_cast<VKT_MixerView_Dialog*>(pVKT_MixerView_Dialog);
}

void VKTVeltrinoDoc::VKT_CloseMixerViewDialogBox() {
    VKT_ROUTINE_INFO();
    if (pVKT_MixerView_Dialog != nullptr) {
        pVKT_MixerView_Dialog->DestroyWindow();
    }
    vktcheck(pVKT_MixerView_Dialog == NULL);
}
