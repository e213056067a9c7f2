/*
 * Sorts the messages that arrive at a window standing on a borrowed widget. Attach makes that
 * window and then records the target's handle. From there WindowProc decides: notifications go to
 * their sender and, if refused, to Forward; a fixed list of window messages goes to Wnd; the rest
 * goes straight to Forward.
 */
#include "platform/windows/HostWnd.h"

#include "platform/windows/WindowStyles.h"
#include "platform/windows/internal/WndImpl.h"

#include <QWidget>

namespace plat {

HostWnd::~HostWnd() {
    // Done in this body because virtual calls still resolve to HostWnd here; in the base
    // destructor they no longer would.
    if (GetSafeHwnd() != NullHWND) {
        DestroyWindow();
    }
}

bool HostWnd::Attach(Window* window, QWidget* surface) {
    if (window == nullptr || window->GetSafeHwnd() == NullHWND || surface == nullptr || IsWindow()) {
        return false;
    }
    // Set ahead of creation, so the window never stands on the surface without the mark that the
    // widget is borrowed.
    GetImpl()->borrowedWidget = true;
    if (!CreateWindowOnWidget(surface, nullptr, 0, WS_CHILD | WS_VISIBLE)) {
        return false;
    }
    hosted_ = window->GetSafeHwnd();
    return true;
}

LRESULT HostWnd::Forward(UINT message, WPARAM wParam, LPARAM lParam) {
    // The handle is looked up for each message instead of keeping a pointer, which would dangle
    // once the hosted window is destroyed.
    Window* hosted = Window::FromHandle(hosted_);
    return hosted != nullptr ? hosted->SendMessage(message, wParam, lParam) : 0;
}

Wnd* HostWnd::SenderOf(UINT message, WPARAM, LPARAM lParam) const {
    // WM_NOTIFY carries a pointer to an NMHDR in lParam; the other notifications carry the
    // control's handle itself, or 0 when no control sent them.
    if (message == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        return header != nullptr ? FromHandle(header->hwndFrom) : nullptr;
    }
    return lParam != 0 ? FromHandle(static_cast<HWND>(lParam)) : nullptr;
}

LRESULT HostWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_HSCROLL:
    case WM_VSCROLL: {
        Wnd* sender = SenderOf(message, wParam, lParam);
        LRESULT result = 0;
        // A message naming this window as its sender skips the offer and goes to the hosted
        // window.
        if (sender != nullptr && sender != this && sender->OnChildNotify(message, wParam, lParam, &result)) {
            return result;
        }
        return Forward(message, wParam, lParam);
    }
    // These concern the HostWnd's own window. Forwarded, its WM_CLOSE or WM_DESTROY would look to
    // the view like the view's own.
    case WM_SIZE:
    case WM_SIZING:
    case WM_GETMINMAXINFO:
    case WM_NCHITTEST:
    case WM_WINDOWPOSCHANGING:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_ERASEBKGND:
    case WM_DRAWITEM:
    case WM_CLOSE:
    case WM_DESTROY:
        return Wnd::WindowProc(message, wParam, lParam);
    default:
        return Forward(message, wParam, lParam);
    }
}

} // namespace plat
