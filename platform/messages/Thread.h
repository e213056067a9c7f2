// Threads: which thread runs the application's loop, and a thread with its own message loop (the
// framework's worker thread).
//
// The loop runs InitInstance, then takes messages from the thread's fixed-size lock-free queue:
// thread messages go to OnThreadMessage, messages for windows made on this thread go to their
// windows; WM_QUIT, or PostQuitMessage from a handler, ends the loop, and then ExitInstance runs.
// Messages still queued when the loop ends are dropped; windows still made on the thread are
// destroyed. The object is owned by whoever made it; its destructor ends and joins the thread.
#pragma once

#include "platform/core/Types.h"
#include "platform/messages/Messages.h"

#include <cstddef>
#include <memory>

namespace plat {

// True on the thread that runs the application's event loop (false while there is no application).
// The program's "GUI thread" functions check it on entry.
bool IsGuiThread();

inline constexpr int THREAD_PRIORITY_NORMAL = 0;
inline constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
inline constexpr int THREAD_PRIORITY_HIGHEST = 2;

class Thread {
public:
    // Room for this many waiting messages. A play's 5 ms timer posts a few messages a tick and the
    // loop empties the queue each tick, so 4096 is seconds of slack.
    static constexpr std::size_t kDefaultQueueCapacity = 4096;

    // `queueCapacity` is rounded up to a power of two (at least 2).
    explicit Thread(std::size_t queueCapacity = kDefaultQueueCapacity);
    // Any thread but this one: EndThread. A derived class whose handlers use its own members calls
    // EndThread in its own destructor, so that no handler runs while those members go away.
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the thread (once). Priorities above normal are asked of the system and quietly not
    // granted where the process may not raise them. False when already started or the system fails.
    bool CreateThread(int priority = THREAD_PRIORITY_NORMAL);

    // Any thread, the timer thread included: lock-free (a poster retries only when another poster
    // took the same slot first), no allocation, no lock, no system call unless the loop sleeps
    // (then one eventfd write). FALSE when the queue is full, or the thread was never started or
    // has ended its loop.
    BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Any thread, as PostThreadMessage, but a sleeping loop is not woken for it: the message waits in
    // its place in the queue (the order of all posts is kept) until the loop next wakes, for a
    // PostThreadMessage, a WakeThread or its beat (SetLoopBeatMs). Never a system call.
    BOOL PostThreadMessageQuietly(UINT message, WPARAM wParam, LPARAM lParam);
    // Any thread, lock-free, no allocation: wakes the loop if it sleeps (then one eventfd write),
    // so that it handles what was posted quietly. Nothing happens for a thread not running its loop.
    void WakeThread();
    // Before CreateThread: a loop asleep wakes by itself every `beatMs` ms (> 0) to handle what was
    // posted quietly; 0, the default, sleeps until woken.
    void SetLoopBeatMs(int beatMs);

    // Any thread but this one: asks a running loop to end (WM_QUIT, retried while the queue is
    // full) and waits for the thread's end. Nothing happens when the thread was never started or
    // has been joined already.
    void EndThread();
    // Any thread but this one: waits up to `timeoutMs` (negative: without limit) for the thread's
    // function to end. True once it has ended.
    bool WaitForEnd(int timeoutMs);
    // Any thread: started and not yet ended.
    bool IsRunning() const;
    // The exit code of ExitInstance, once the thread has ended.
    int ExitCode() const;

    // On this thread: ends the loop once the current handler returns.
    void PostQuitMessage(int exitCode);
    // On this thread: whether a thread message of this number is still waiting.
    bool IsThreadMessageWaiting(UINT message) const;
    std::size_t QueueCapacity() const;

protected:
    // On the new thread, before the loop. False ends the thread at once (ExitInstance still runs).
    virtual bool InitInstance() { return true; }
    // On this thread, for each thread message (not WM_QUIT). Exceptions are caught and reported.
    virtual void OnThreadMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // On this thread, after the loop; its result is the exit code. The default returns the code
    // given to PostQuitMessage or WM_QUIT.
    virtual int ExitInstance();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    void Run();
};

} // namespace plat
