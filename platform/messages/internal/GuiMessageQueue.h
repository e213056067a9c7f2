// The GUI thread's queue: unbounded (a post never fails for lack of room), guarded by a mutex
// that no one holds while a handler runs. A post wakes the GUI thread by writing an eventfd that a
// QSocketNotifier on the GUI thread watches, so no Qt object is touched by the posting thread.
#pragma once

#include "platform/messages/MessageQueue.h"

#include <cstddef>
#include <mutex>
#include <vector>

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
    // Writes the eventfd unless a write is already unread.
    void RequestWake();
    void Wake();

    // Under the mutex: a ring that doubles when full and never shrinks, so that once it has
    // reached its high-water mark a post allocates nothing.
    bool Empty() const { return count_ == 0; }
    void PushLocked(const MSG& msg);
    MSG PopLocked();

    // A ring of 1024 messages holds several seconds of a play's broadcasts before it first grows.
    static constexpr std::size_t kInitialRing = 1024;
    mutable std::mutex mutex_;
    std::vector<MSG> ring_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
    // The eventfd has been written and not yet read: posts need not write it again.
    bool wakePending_ = false;
    int eventFd_ = -1;
    PreDispatchHook preDispatch_; // GUI thread only
    QueueEmptyHook queueEmpty_;   // GUI thread only
};

} // namespace plat::internal
