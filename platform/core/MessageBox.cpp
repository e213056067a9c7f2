/*
 * Answers a box request with a button id, either from the installed service or, after printing the
 * box, from the default button in the flags. The button tables are both indexed by the set that
 * SetIndex picks.
 */
#include "platform/core/MessageBox.h"

#include "platform/core/GuiThread.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace plat {

namespace {
std::atomic<MessageBoxService*> g_service{nullptr};

constexpr int kButtons[6][3] = {
    {IDOK, 0, 0},                 // MB_OK
    {IDOK, IDCANCEL, 0},          // MB_OKCANCEL
    {IDABORT, IDRETRY, IDIGNORE}, // MB_ABORTRETRYIGNORE
    {IDYES, IDNO, IDCANCEL},      // MB_YESNOCANCEL
    {IDYES, IDNO, 0},             // MB_YESNO
    {IDRETRY, IDCANCEL, 0},       // MB_RETRYCANCEL
};
constexpr int kButtonCount[6] = {1, 2, 3, 3, 2, 2};

// The tables have six rows, so a type from 6 to 15 counts as MB_OK instead of indexing past them.
int SetIndex(UINT flags) {
    const UINT t = flags & MB_TYPEMASK;
    return t < 6 ? static_cast<int>(t) : 0;
}
} // namespace

MessageBoxService* InstallMessageBoxService(MessageBoxService* service) {
    return g_service.exchange(service, std::memory_order_acq_rel);
}

int MessageBoxButtonCount(UINT flags) {
    return kButtonCount[SetIndex(flags)];
}

int MessageBoxButtonId(UINT flags, int index) {
    const int set = SetIndex(flags);
    // Without the clamp a padding zero could be returned as an id: MB_YESNO with MB_DEFBUTTON3
    // asks for index 2, gets 1 and so IDNO.
    index = std::clamp(index, 0, kButtonCount[set] - 1);
    return kButtons[set][index];
}

int MessageBoxDefaultButton(UINT flags) {
    const int index = static_cast<int>((flags & MB_DEFMASK) >> 8);
    return MessageBoxButtonId(flags, index);
}

int MessageBox(HWND owner, const char* text, const char* caption, UINT flags) {
    MessageBoxRequest request{owner, text ? text : "", caption ? caption : "", flags};
    // Acquire pairs with the exchange: a thread that sees the pointer also sees what was written
    // to the service before it was installed.
    MessageBoxService* service = g_service.load(std::memory_order_acquire);
    if (service != nullptr && (service->ServesAnyThread() || internal::IsApplicationThread())) {
        return service->Show(request);
    }
    std::fprintf(stderr, "[%s]\n%s\n", request.caption.c_str(), request.text.c_str());
    std::fflush(stderr);
    return MessageBoxDefaultButton(flags);
}

} // namespace plat
