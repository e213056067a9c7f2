// The queue of one thread that owns windows: the GUI thread's or a plat::Thread's.
#pragma once

#include "platform/messages/Messages.h"

#include <exception>

namespace plat::internal {

class MessageQueue {
public:
    virtual ~MessageQueue() = default;
    // Any thread. False when the queue refuses (full).
    virtual bool Post(const MSG& msg) = 0;
    // The owning thread: a message for `hwnd` (NullHWND: a thread message) with this number waits.
    virtual bool IsWaiting(HWND hwnd, UINT message) const = 0;
    // The owning thread.
    virtual bool HasMessages() const = 0;
    // The owning thread: handles what waits now; returns how many were taken.
    virtual int ProcessAll() = 0;
};

// The queue of the calling thread: the GUI thread's (made on first use) or the plat::Thread's
// whose loop runs on it; nullptr on any other thread.
MessageQueue* CurrentQueue();
// Set by a plat::Thread on its own thread for the time its loop runs.
void SetThreadQueue(MessageQueue* queue);

// Calls the window's handler, catching and reporting an exception that leaves it (0 then).
LRESULT GuardedWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Reports an exception caught by the dispatch in a box, on the calling thread: a program exception
// (plat::Exception) by its error message, any other by what().
void ReportHandlerException(const std::exception& e);
// The same report made later, from the GUI thread's queue: for exceptions caught where a box must
// not open (inside a paint, whose box would be painted over and come back at every repaint). GUI
// thread only; the text is taken now.
void ReportHandlerExceptionByPost(const std::exception& e);
// Misuse of the layer that cannot be survived: the text goes to stderr and the process aborts.
[[noreturn]] void FatalMisuse(const char* text);

} // namespace plat::internal
