/*
 * Ties a C++ object to a handle in the WindowTable and to the creating thread's queue, and undoes
 * that tie. Create and Destroy keep hwnd_, parent_ and the table entry in step; a non-null hwnd_
 * marks the object as having a window. PostMessage and SendMessage pass the handle to the free
 * functions of the same name.
 */
#include "platform/messages/Window.h"

#include "platform/messages/HiddenWindow.h"
#include "platform/messages/MessageQueue.h"
#include "platform/messages/Messages.h"
#include "platform/messages/internal/WindowTable.h"

namespace plat {

using internal::WindowTable;

Window::~Window() {
    Destroy();
}

bool Window::Create(HWND parent) {
    if (GetSafeHwnd() != NullHWND) {
        return false;
    }
    internal::MessageQueue* queue = internal::CurrentQueue();
    if (queue == nullptr) {
        internal::FatalMisuse("plat::Window::Create: the calling thread has no message loop");
    }
    // Refuses a parent that this thread does not own, so parent and child share a thread and
    // Destroy may call the child directly.
    if (parent != NullHWND && WindowTable::Instance().FindOnThisThread(parent) == nullptr) {
        return false;
    }
    parent_ = parent;
    hwnd_.store(WindowTable::Instance().Add(this, queue, parent), std::memory_order_release);
    return true;
}

void Window::Destroy() {
    const HWND hwnd = GetSafeHwnd();
    if (hwnd == NullHWND) {
        return;
    }
    std::thread::id thread;
    if (WindowTable::Instance().ThreadOf(hwnd, thread) && thread != std::this_thread::get_id()) {
        internal::FatalMisuse("plat::Window::Destroy: the window belongs to another thread");
    }
    for (Window* child : WindowTable::Instance().ChildrenOf(hwnd)) {
        child->Destroy();
    }
    // The table entry goes first and OnDestroyed runs last, so an override finds both handles null
    // and may call Create again.
    WindowTable::Instance().Remove(hwnd);
    hwnd_.store(NullHWND, std::memory_order_release);
    parent_ = NullHWND;
    OnDestroyed();
}

BOOL Window::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return plat::PostMessage(GetSafeHwnd(), message, wParam, lParam);
}

LRESULT Window::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return plat::SendMessage(GetSafeHwnd(), message, wParam, lParam);
}

LRESULT Window::WindowProc(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {
    return 0;
}

Window* Window::FromHandle(HWND hwnd) {
    return WindowTable::Instance().FindOnThisThread(hwnd);
}

HiddenWindow::~HiddenWindow() {
    Destroy();
}

} // namespace plat
