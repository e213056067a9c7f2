// A window of the framework (a view) as the parent of controls.
//
// Frames and views are plat::Windows, not plat::Wnds, and framework/ and windows/ never include
// each other; a view that holds controls (the Play buttons beside a track list) owns a HostWnd
// attached to itself and to its client widget (View::GetClientWidget), and makes its controls
// with the HostWnd as their parent. The controls then behave as in a dialog:
// - their widgets are children of the client widget, so they are clipped by it and move with a
//   scroll view's content;
// - a notification (WM_COMMAND, WM_NOTIFY, WM_HSCROLL / WM_VSCROLL) is offered back to the control
//   first (OnChildNotify); one the control does not take goes on to the view's WindowProc;
// - every other message sent or posted to the HostWnd (a control's WM_APP messages to its parent)
//   reaches the view's WindowProc, posts in their order; once the view's window is gone they are
//   dropped.
// The HostWnd's own window messages (size, focus, the mouse buttons) stay with it: the view hears
// those through its own handlers. Destroying the HostWnd (or its destructor) destroys its
// controls' windows and leaves the client widget alone. Attach once per view. GUI thread only.
#pragma once

#include "platform/messages/Window.h"
#include "platform/windows/Wnd.h"

class QWidget;

namespace plat {

class HostWnd : public Wnd {
public:
    HostWnd() = default;
    ~HostWnd() override;

    // `window` receives the controls' messages; `surface` is the widget they stand on. False when
    // either is missing or this object already has a window.
    bool Attach(Window* window, QWidget* surface);
    // The handle of the window the messages go to (NullHWND before Attach).
    HWND GetHostedHwnd() const { return hosted_; }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Hands the message to the hosted window's WindowProc; 0 when it is gone.
    LRESULT Forward(UINT message, WPARAM wParam, LPARAM lParam);
    // The control that sent a notification, or null.
    Wnd* SenderOf(UINT message, WPARAM wParam, LPARAM lParam) const;

    HWND hosted_ = NullHWND;
};

} // namespace plat
