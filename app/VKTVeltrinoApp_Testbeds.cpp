// The testbed windows of the "Dialogs" popup: the modal and modeless pairs, the experiment and the
// slider windows. Each handler works with or without a document and is always enabled.
#include "app/VKTVeltrinoApp.h"
#include "dialogs/VKTSliderDialog.h"
#include "dialogs/VKT_ExampleModalDialog.h"
#include "dialogs/VKT_ExampleModelessDialog.h"
#include "dialogs/VKT_ExperimentDialog.h"
#include "dialogs/VKT_Modal_Dialog.h"
#include "dialogs/VKT_Modeless_Dialog.h"
#include "foundation/VKTRoutineInfo.h"

#include <vector>

VKT_Modeless_Dialog* pVKT_Modeless_Dialog = nullptr;

namespace {

constexpr plat::UINT ID_DIALOGS_MODALDB = 32859;
constexpr plat::UINT ID_DIALOGS_MODELESSDB = 32860;
constexpr plat::UINT ID_DIALOGS_VKT_EXAMPLEMODALDIALOG = 32885;
constexpr plat::UINT ID_DIALOGS_VKT_EXAMPLEMODELESSDIALOG = 32787;
constexpr plat::UINT ID_DIALOGS_VKT_EXPERIMENTDIALOG = 32895;
constexpr plat::UINT ID_DIALOGS_VKTSLIDERDIALOG = 32891;

// The experiment and slider windows have no owner's pointer; their handles (never reused) are
// kept only so that the exit can destroy those still open.
std::vector<plat::HWND>& UnownedTestbeds() {
    static std::vector<plat::HWND> Handles;
    return Handles;
}

void NoteUnownedTestbed(const plat::Wnd* pWnd) {
    std::vector<plat::HWND>& Handles = UnownedTestbeds();
    std::erase_if(Handles, [](plat::HWND h) { return plat::Wnd::FromHandle(h) == nullptr; });
    Handles.push_back(pWnd->GetSafeHwnd());
}

// An existing window comes to the front and back from a minimised state.
void Restore(plat::Wnd* pWnd) {
    pWnd->SetActiveWindow();
    pWnd->ShowWindow(plat::SW_RESTORE);
}

} // namespace

void VKTVeltrinoApp::VKTAddTestbedCommands() {
    VKT_ROUTINE_INFO();
    OnCommandId(ID_DIALOGS_MODALDB, [this] { OnModaldb(); });
    OnCommandId(ID_DIALOGS_MODELESSDB, [this] { OnModelessdb(); });
    OnCommandId(ID_DIALOGS_VKT_EXAMPLEMODALDIALOG, [this] { OnVKT_Examplemodaldialog(); });
    OnCommandId(ID_DIALOGS_VKT_EXAMPLEMODELESSDIALOG, [this] { OnVKT_Examplemodelessdialog(); });
    OnCommandId(ID_DIALOGS_VKT_EXPERIMENTDIALOG, [this] { OnVKT_Experimentdialog(); });
    OnCommandId(ID_DIALOGS_VKTSLIDERDIALOG, [this] { OnVKTSliderdialog(); });
}

void VKTVeltrinoApp::OnModaldb() {
    VKT_ROUTINE_INFO();
    VKT_Modal_Dialog Dialog(nullptr);
    Dialog.DoModal();
}

void VKTVeltrinoApp::OnModelessdb() {
    VKT_ROUTINE_INFO();
    if (pVKT_Modeless_Dialog != nullptr) {
        Restore(pVKT_Modeless_Dialog);
        return;
    }
    pVKT_Modeless_Dialog = new VKT_Modeless_Dialog(&pVKT_Modeless_Dialog, nullptr);
}

void VKTVeltrinoApp::OnVKT_Examplemodaldialog() {
    VKT_ROUTINE_INFO();
    VKT_ExampleModalDialog Dialog(nullptr);
    Dialog.DoModal();
}

void VKTVeltrinoApp::OnVKT_Examplemodelessdialog() {
    VKT_ROUTINE_INFO();
    if (pVKT_ExampleModelessDialog != nullptr) {
        Restore(pVKT_ExampleModelessDialog);
        return;
    }
    // The dialog sets the pointer itself and clears it when it goes.
    new VKT_ExampleModelessDialog(&pVKT_ExampleModelessDialog, nullptr);
}

void VKTVeltrinoApp::OnVKT_Experimentdialog() {
    VKT_ROUTINE_INFO();
    NoteUnownedTestbed(new VKT_ExperimentDialog(nullptr, nullptr));
}

void VKTVeltrinoApp::OnVKTSliderdialog() {
    VKT_ROUTINE_INFO();
    NoteUnownedTestbed(new VKTSliderDialog(nullptr, nullptr));
}

void VKTVeltrinoApp::VKTDestroyTestbedWindows() {
    VKT_ROUTINE_INFO();
    // Deleting each object destroys its window and empties its owner's pointer.
    delete pVKT_Modeless_Dialog;
    delete pVKT_ExampleModelessDialog;
    for (plat::HWND Handle : UnownedTestbeds()) {
        delete dynamic_cast<VKT_GenericModelessDialog*>(plat::Wnd::FromHandle(Handle));
    }
    UnownedTestbeds().clear();
}
