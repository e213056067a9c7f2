// A window identity: what receives posted and sent messages.
//
// `Create` hands out a handle that is never used again for any other window, and binds the window
// to the calling thread's queue (the GUI thread, or a plat::Thread's own thread). Messages to it
// are handled on that thread by the virtual `WindowProc`. `Destroy` (or the destructor) takes the
// handle away: messages still queued for it are dropped, and so is every later post to it, even
// after new windows have been made.
//
// The class is not a QObject, so that a QWidget-derived class can own an identity too
// (class X : public QWidget, public plat::Window); hidden windows are plat::HiddenWindow.
//
// Threads: Create, Destroy, SendMessage and the destructor on the window's own thread;
// GetSafeHwnd and PostMessage on any thread.
#pragma once

#include "platform/core/Types.h"

#include <atomic>

class QWidget;

namespace plat {

class Window {
public:
    Window() = default;
    // Destroys the window if it still exists. A derived class whose handler must not see the
    // destruction half-built calls Destroy() in its own destructor.
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Gives this object a new handle on the calling thread. `parent` (NullHWND for none) must be a
    // window of the same thread; destroying it destroys this window first. Returns false when this
    // object already has a window or the parent is not a window of this thread.
    bool Create(HWND parent = NullHWND);
    // Destroys the child windows, then this one. Nothing happens when there is no window.
    void Destroy();

    // The handle, NullHWND when there is no window. Any thread.
    HWND GetSafeHwnd() const { return hwnd_.load(std::memory_order_acquire); }
    HWND GetParentHwnd() const { return parent_; }

    // Any thread: plat::PostMessage to this window (FALSE when there is none).
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // This window's thread: calls WindowProc through the guarded dispatch.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // The handler of every message. The default handles nothing and returns 0.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // The window object of a handle of the calling thread; nullptr for any other handle.
    static Window* FromHandle(HWND hwnd);

    // The widget of the top-level window this window is or stands in (a frame's main window, a
    // control's dialog): what the top-level windows it owns are transient for. Null for a window
    // with no widget (hidden windows, the routers).
    virtual QWidget* GetTopLevelWidget() const { return nullptr; }

protected:
    // Called by Destroy once the handle is gone (not from ~Window: a derived object is gone then).
    virtual void OnDestroyed() {}

private:
    std::atomic<HWND> hwnd_{NullHWND};
    HWND parent_ = NullHWND;
};

} // namespace plat
