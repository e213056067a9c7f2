// The GUI thread's queue: unbounded (a post never fails for lack of room), guarded by a mutex
// that no one holds while a handler runs. A post wakes the GUI thread by writing an eventfd that a
// QSocketNotifier on the GUI thread watches, so no Qt object is touched by the posting thread.
#pragma once

#include "platform/internal/MessageQueue.h"

#include <deque>
#include <mutex>

namespace plat::internal {

class GuiMessageQueue final : public MessageQueue {
public:
    // The one GUI queue; on the GUI thread this also makes sure the notifier watches it (it is a
    // child of the application object, so it goes with the application).
    static GuiMessageQueue& Instance();

    bool Post(const MSG& msg) override;
    bool IsWaiting(HWND hwnd, UINT message) const override;
    bool HasMessages() const override;
    int ProcessAll() override;

    void SetPreDispatchHook(PreDispatchHook hook);
    void SetQueueEmptyHook(QueueEmptyHook hook);

private:
    GuiMessageQueue();
    void EnsureNotifier();
    void OnWake();
    // Takes and handles up to `limit` messages; true when the queue was found empty.
    bool Drain(int limit, int& handled);
    void Wake();

    mutable std::mutex mutex_;
    std::deque<MSG> queue_;
    // A wake-up is on its way or the loop is draining: posts need not write the eventfd again.
    bool wakePending_ = false;
    int eventFd_ = -1;
    PreDispatchHook preDispatch_; // GUI thread only
    QueueEmptyHook queueEmpty_;   // GUI thread only
};

} // namespace plat::internal
