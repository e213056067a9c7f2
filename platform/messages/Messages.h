// Posted and sent window messages, the message record, and the hooks of the GUI thread's loop.
//
// Every thread that owns windows has one queue of its own: the GUI thread's (unbounded, woken
// through an eventfd watched by a QSocketNotifier) or a plat::Thread's (fixed size, lock-free).
// A posted message is handled on the thread that created the receiving window, in the order it
// was posted (one FIFO per thread, so per receiver too). A message whose window has been destroyed
// by the time it is taken from the queue is dropped. Handlers run inside the layer's dispatch,
// which catches an exception leaving a handler, reports it in a message box and goes on.
#pragma once

#include "platform/core/Types.h"

#include <functional>

namespace plat {

// A message as a queue holds it. `hwnd` is NullHWND for a thread message (plat::Thread).
struct MSG {
    HWND hwnd = NullHWND;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

inline constexpr UINT WM_NULL = 0x0000;
// Ends a plat::Thread's message loop (wParam: the exit code).
inline constexpr UINT WM_QUIT = 0x0012;
inline constexpr UINT WM_USER = 0x0400;

// Any thread. Queues the message for the window's thread and wakes it. Returns FALSE (0) when
// `hwnd` is not a window, or when the window's thread has a fixed-size queue that is full; the
// GUI thread's queue never refuses for lack of room. Never blocks on a handler; a post to the GUI
// thread takes a short internal lock (no waiting on another thread's work).
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The window's own thread only (any other thread is a fatal misuse): calls the window's handler
// at once, through the guarded dispatch, and returns its result; 0 when `hwnd` is not a window.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Any thread: whether `hwnd` names a window that exists now.
bool IsWindow(HWND hwnd);

// The window's own thread: whether a message with this number, posted to this window, is still
// waiting in the queue (not yet handled).
bool IsMessageWaiting(HWND hwnd, UINT message);

// The calling thread's queue holds at least one message (GUI thread or a plat::Thread's own thread;
// false on a thread without a queue).
bool HasPostedMessages();

// Handles every message waiting in the calling thread's queue now (GUI thread; plat::Thread loops
// do this themselves) and returns how many were taken. The event loop does the same when the
// queue's eventfd wakes it; this is for code that must empty the queue without running Qt's loop.
int ProcessPostedMessages();

// Hands one message to its window's handler (or, for a thread message, drops it) through the
// guarded dispatch. The calling thread must be the window's.
void DispatchMessage(const MSG& msg);

// Hooks of the GUI thread's loop, for the application object (GUI thread only; nullptr removes).
// The pre-dispatch hook sees each posted message before its window does and returns true when it
// has handled it (the message then goes no further). The queue-empty hook runs each time the
// loop has handled every waiting message: the application's idle processing starts from it.
using PreDispatchHook = std::function<bool(const MSG&)>;
using QueueEmptyHook = std::function<void()>;
void SetPreDispatchHook(PreDispatchHook hook);
void SetQueueEmptyHook(QueueEmptyHook hook);

} // namespace plat
