#include "foundation/VKT_MessageRouter.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTRoutineInfo.h"
#include "platform/messages/Messages.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace {

// Guards everything below. Taken by the GUI thread and by a play thread's one broadcast (never by
// the timer thread); no one waits for another thread while holding it.
std::mutex g_registryLock;
// Null until the first router is made; destroyed with the last router object.
plat::HiddenWindow* g_sharedParent = nullptr;
// Null until the first registration and again whenever the registry empties.
std::unique_ptr<std::vector<VKT_MessageRouter_Info>> g_registry;
// Router objects that exist: the shared parent stays while any does, registered or not, so a
// router made before the registry emptied keeps its window.
int g_routerCount = 0;

} // namespace

VKT_MessageRouter::VKT_MessageRouter() {
    VKT_ROUTINE_INFO();
    vktcheck_gui_thread();
    std::lock_guard lock(g_registryLock);
    if (g_sharedParent == nullptr) {
        g_sharedParent = new plat::HiddenWindow;
        vktcheck(g_sharedParent->Create());
    }
    ++g_routerCount;
    vktcheck(Create(g_sharedParent->GetSafeHwnd()));
}

VKT_MessageRouter::~VKT_MessageRouter() {
    VKT_ROUTINE_INFO();
    vktcheck_gui_thread();
    VKT_Deregister();
    Destroy();
    std::lock_guard lock(g_registryLock);
    --g_routerCount;
    if (g_routerCount == 0 && g_sharedParent != nullptr) {
        delete g_sharedParent;
        g_sharedParent = nullptr;
    }
}

void VKT_MessageRouter::VKT_RegisterForMessage(plat::UINT message, void* pData) {
    VKT_ROUTINE_INFO();
    vktcheck_gui_thread();
    std::lock_guard lock(g_registryLock);
    if (!g_registry) {
        g_registry = std::make_unique<std::vector<VKT_MessageRouter_Info>>();
    }
    g_registry->push_back(VKT_MessageRouter_Info{this, message, pData});
}

void VKT_MessageRouter::VKT_Deregister() {
    VKT_ROUTINE_INFO();
    vktcheck_gui_thread();
    std::lock_guard lock(g_registryLock);
    if (!g_registry) {
        return;
    }
    std::erase_if(*g_registry, [this](const VKT_MessageRouter_Info& info) { return info.VKT_pCWnd == this; });
    if (g_registry->empty()) {
        g_registry.reset();
    }
}

int VKT_MessageRouter::VKT_PostToRegistered(plat::UINT message, void* pData, plat::WPARAM wParam,
                                            plat::LPARAM lParam) {
    VKT_ROUTINE_INFO_STATIC();
    std::lock_guard lock(g_registryLock);
    if (!g_registry) {
        return 0;
    }
    int posts = 0;
    for (VKT_MessageRouter_Info& info : *g_registry) {
        VKT_MessageRouter_Info* const pVKT_MessageRouter_Info = &info;
        if (pVKT_MessageRouter_Info->message != message || pVKT_MessageRouter_Info->pData != pData ||
            !plat::IsWindow(pVKT_MessageRouter_Info->VKT_pCWnd->GetSafeHwnd())) {
            continue;
        }
        vktcheck(pVKT_MessageRouter_Info->VKT_pCWnd->PostMessage(message, wParam, lParam) != 0);
        ++posts;
    }
    return posts;
}

plat::LRESULT VKT_MessageRouter::VKT_SendToFirstRegistered(plat::UINT message, void* pData,
                                                           plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO_STATIC();
    vktcheck_gui_thread();
    plat::HWND receiver = plat::NullHWND;
    {
        std::lock_guard lock(g_registryLock);
        if (!g_registry) {
            return 0;
        }
        for (const VKT_MessageRouter_Info& info : *g_registry) {
            const plat::HWND hwnd = info.VKT_pCWnd->GetSafeHwnd();
            if (info.message == message && info.pData == pData && plat::IsWindow(hwnd)) {
                receiver = hwnd;
                break;
            }
        }
    }
    // The lock is released: the handler may register, deregister or post.
    return receiver == plat::NullHWND ? 0 : plat::SendMessage(receiver, message, wParam, lParam);
}

plat::HWND VKT_MessageRouter::VKT_SharedParentHwnd() {
    VKT_ROUTINE_INFO_STATIC();
    vktcheck_gui_thread();
    std::lock_guard lock(g_registryLock);
    return g_sharedParent != nullptr ? g_sharedParent->GetSafeHwnd() : plat::NullHWND;
}

int VKT_MessageRouter::VKT_RegistrationCount() {
    VKT_ROUTINE_INFO_STATIC();
    vktcheck_gui_thread();
    std::lock_guard lock(g_registryLock);
    return g_registry ? static_cast<int>(g_registry->size()) : 0;
}
