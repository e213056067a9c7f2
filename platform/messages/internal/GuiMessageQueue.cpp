/*
 * Carries messages from any thread to handlers on the GUI thread. Post puts a message in the ring
 * and, unless a wake-up is already pending, writes the eventfd; the notifier then calls OnWake,
 * which drains one batch. The ring and wakePending_ are shared under mutex_, while the hooks and
 * the notifier belong to the GUI thread. A batch that leaves messages behind requests another
 * wake-up, so long queues are worked off in turns with Qt's events.
 */
#include "platform/messages/internal/GuiMessageQueue.h"

#include "platform/messages/Thread.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QSocketNotifier>

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace plat::internal {

namespace {
// Messages handled per wake-up before Qt's own events (paint, input, timers) get their turn.
constexpr int kMessagesPerWake = 256;

// The QPointer turns null when the application object deletes the notifier, so EnsureNotifier
// builds a new one for a later application object.
QPointer<QSocketNotifier>& NotifierGuard() {
    static QPointer<QSocketNotifier> guard;
    return guard;
}
} // namespace

GuiMessageQueue& GuiMessageQueue::Instance() {
    // Never destroyed: other threads may post while static objects go away.
    static GuiMessageQueue* const queue = new GuiMessageQueue;
    // Another thread may be the first to get here and construct the queue, but the notifier has to
    // be made on the GUI thread.
    if (IsGuiThread()) {
        queue->EnsureNotifier();
    }
    return *queue;
}

GuiMessageQueue::GuiMessageQueue() : ring_(kInitialRing) {
    eventFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (eventFd_ < 0) {
        FatalMisuse("plat: eventfd for the GUI thread's queue failed");
    }
}

void GuiMessageQueue::EnsureNotifier() {
    QPointer<QSocketNotifier>& guard = NotifierGuard();
    if (!guard.isNull()) {
        return;
    }
    QCoreApplication* app = QCoreApplication::instance();
    auto* notifier = new QSocketNotifier(eventFd_, QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [this] { OnWake(); });
    notifier->setEnabled(true);
    guard = notifier;
    // Messages posted before the notifier existed still need their wake-up.
    if (HasMessages()) {
        // If an earlier Post has already written the eventfd, this adds nothing: the unread
        // counter stays readable and sets off the new notifier.
        RequestWake();
    }
}

// Only the post that turns wakePending_ on writes the eventfd, so 100 posts before the next OnWake
// cost one write.
bool GuiMessageQueue::Post(const MSG& msg) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        PushLocked(msg);
        if (!wakePending_) {
            wakePending_ = true;
            wake = true;
        }
    }
    if (wake) {
        Wake();
    }
    return true;
}

void GuiMessageQueue::Wake() {
    const std::uint64_t one = 1;
    // The counter only overflows after 2^64 - 1 writes without a read; EAGAIN means "already set".
    while (write(eventFd_, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

bool GuiMessageQueue::IsWaiting(HWND hwnd, UINT message) const {
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < count_; ++i) {
        // The mask works as a modulo because the size starts at 1024 and only doubles. With head_
        // at 1023, i = 2 reads slot 1.
        const MSG& msg = ring_[(head_ + i) & (ring_.size() - 1)];
        if (msg.hwnd == hwnd && msg.message == message) {
            return true;
        }
    }
    return false;
}

bool GuiMessageQueue::HasMessages() const {
    std::lock_guard lock(mutex_);
    return !Empty();
}

void GuiMessageQueue::PushLocked(const MSG& msg) {
    if (count_ == ring_.size()) {
        // Copies in queue order, oldest message to index 0, so that head_ can restart at 0 and the
        // new room lies behind the newest message.
        std::vector<MSG> bigger(ring_.size() * 2);
        for (std::size_t i = 0; i < count_; ++i) {
            bigger[i] = ring_[(head_ + i) & (ring_.size() - 1)];
        }
        ring_.swap(bigger);
        head_ = 0;
    }
    ring_[(head_ + count_) & (ring_.size() - 1)] = msg;
    ++count_;
}

// The caller holds mutex_ and has checked that the ring is not empty; otherwise count_ would wrap
// around.
MSG GuiMessageQueue::PopLocked() {
    const MSG msg = ring_[head_];
    head_ = (head_ + 1) & (ring_.size() - 1);
    --count_;
    return msg;
}

void GuiMessageQueue::OnWake() {
    // One read resets the counter however many writes it holds. The descriptor is non-blocking, so
    // reading an unset counter fails at once with EAGAIN and ends the loop.
    std::uint64_t count = 0;
    while (read(eventFd_, &count, sizeof count) < 0 && errno == EINTR) {
    }
    // After the read: a post from now on writes again, so a handler's nested loop is woken too.
    {
        std::lock_guard lock(mutex_);
        wakePending_ = false;
    }
    int handled = 0;
    if (!Drain(kMessagesPerWake, handled)) {
        // More to do: come back after Qt's own events have had their turn.
        RequestWake();
    }
}

void GuiMessageQueue::RequestWake() {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (!wakePending_) {
            wakePending_ = true;
            wake = true;
        }
    }
    if (wake) {
        Wake();
    }
}

// Also handles what the handlers post meanwhile. The eventfd is left unread, so a later OnWake may
// find the queue empty and just run the queue-empty hook.
int GuiMessageQueue::ProcessAll() {
    int handled = 0;
    while (!Drain(kMessagesPerWake, handled)) {
    }
    return handled;
}

bool GuiMessageQueue::Drain(int limit, int& handled) {
    for (int i = 0; i < limit; ++i) {
        MSG msg;
        {
            // The lock covers only the removal, so the hook or handler that follows can post or
            // enter a nested loop without deadlock.
            std::lock_guard lock(mutex_);
            if (Empty()) {
                break;
            }
            msg = PopLocked();
        }
        ++handled;
        if (preDispatch_) {
            bool consumed = false;
            try {
                consumed = preDispatch_(msg);
            } catch (const std::exception& e) {
                ReportHandlerException(e);
                // A hook that throws counts as having consumed the message, which is then not
                // dispatched.
                consumed = true;
            }
            if (consumed) {
                continue;
            }
        }
        DispatchMessage(msg);
    }
    // Looks again because the loop may have stopped at the limit: exactly 256 messages still end
    // as empty after one batch.
    if (HasMessages()) {
        return false;
    }
    if (queueEmpty_) {
        try {
            queueEmpty_();
        } catch (const std::exception& e) {
            ReportHandlerException(e);
        }
    }
    return true;
}

void GuiMessageQueue::SetPreDispatchHook(PreDispatchHook hook) {
    preDispatch_ = std::move(hook);
}

void GuiMessageQueue::SetQueueEmptyHook(QueueEmptyHook hook) {
    queueEmpty_ = std::move(hook);
}

} // namespace plat::internal
