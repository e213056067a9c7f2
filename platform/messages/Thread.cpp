#include "platform/messages/Thread.h"

#include "platform/core/GuiThread.h"
#include "platform/messages/MessageQueue.h"
#include "platform/messages/Window.h"
#include "platform/messages/internal/BoundedMessageQueue.h"
#include "platform/messages/internal/WindowTable.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace plat {

namespace {

// The thread's queue as the layer sees it: posts from any thread, a wake-up through an eventfd
// only when the loop has said it is about to sleep and the post asks for one.
class ThreadQueue final : public internal::MessageQueue {
public:
    explicit ThreadQueue(std::size_t capacity) : queue_(capacity) {
        eventFd_ = eventfd(0, EFD_CLOEXEC);
        if (eventFd_ < 0) {
            internal::FatalMisuse("plat::Thread: eventfd failed");
        }
    }
    ~ThreadQueue() override { close(eventFd_); }

    bool Post(const MSG& msg) override { return Post(msg, true); }
    bool Post(const MSG& msg, bool wake) {
        if (!queue_.Push(msg)) {
            return false;
        }
        if (wake) {
            Wake();
        }
        return true;
    }
    // Read-modify-writes of one word are totally ordered: either this one comes before the loop's
    // announcement that it may sleep (which then sees every message pushed before it), or it reads
    // that announcement and wakes the loop.
    void Wake() {
        if (awake_.exchange(true, std::memory_order_acq_rel) == false) {
            const std::uint64_t one = 1;
            while (write(eventFd_, &one, sizeof one) < 0 && errno == EINTR) {
            }
        }
    }
    bool IsWaiting(HWND hwnd, UINT message) const override { return queue_.Contains(hwnd, message); }
    bool HasMessages() const override { return !queue_.Empty(); }
    int ProcessAll() override {
        int handled = 0;
        MSG msg;
        while (!quit_ && queue_.Pop(msg)) {
            ++handled;
            handle_(msg);
        }
        return handled;
    }

    // The loop: the next message, sleeping while there is none; with a beat (ms > 0) the sleep
    // ends after that long too, so that messages posted quietly are taken.
    void Wait(MSG& msg, int beatMs) {
        for (;;) {
            if (queue_.Pop(msg)) {
                return;
            }
            awake_.exchange(false, std::memory_order_acq_rel);
            if (queue_.Pop(msg)) {
                awake_.store(true, std::memory_order_relaxed);
                return;
            }
            pollfd fd{eventFd_, POLLIN, 0};
            int ready = 1;
            if (beatMs > 0) {
                while ((ready = poll(&fd, 1, beatMs)) < 0 && errno == EINTR) {
                }
            }
            if (ready > 0) {
                // A wake-up written after the beat ended is read at the next sleep, which it ends
                // at once: one extra turn of the loop.
                std::uint64_t count = 0;
                while (read(eventFd_, &count, sizeof count) < 0 && errno == EINTR) {
                }
            }
            awake_.store(true, std::memory_order_relaxed);
        }
    }

    std::size_t Capacity() const { return queue_.Capacity(); }

    bool quit_ = false; // this thread only
    std::function<void(const MSG&)> handle_;

private:
    internal::BoundedMessageQueue queue_;
    int eventFd_ = -1;
    // False once the loop has said it may sleep: the next poster writes the eventfd.
    std::atomic<bool> awake_{true};
};

} // namespace

bool IsGuiThread() {
    return internal::IsApplicationThread();
}

struct Thread::Impl {
    explicit Impl(std::size_t capacity) : queue(capacity) {}
    ThreadQueue queue;
    std::thread thread;
    std::atomic<bool> started{false};
    // The loop accepts posts from start until it has ended.
    std::atomic<bool> accepting{false};
    int quitCode = 0;
    int priority = THREAD_PRIORITY_NORMAL;
    int beatMs = 0; // set before the thread starts
    mutable std::mutex endMutex;
    std::condition_variable endChanged;
    bool ended = false;
    int exitCode = 0;
};

Thread::Thread(std::size_t queueCapacity) : impl_(std::make_unique<Impl>(queueCapacity)) {}

Thread::~Thread() {
    EndThread();
}

void Thread::EndThread() {
    if (!impl_->thread.joinable()) {
        return;
    }
    if (impl_->thread.get_id() == std::this_thread::get_id()) {
        internal::FatalMisuse("plat::Thread: ended or destroyed on its own thread");
    }
    // The quit message may find the queue full; then ask again until the loop takes one.
    while (impl_->accepting.load(std::memory_order_acquire) && !PostThreadMessage(WM_QUIT, 0, 0) &&
           !WaitForEnd(1)) {
    }
    impl_->thread.join();
}

bool Thread::CreateThread(int priority) {
    if (impl_->started.exchange(true)) {
        return false;
    }
    impl_->priority = priority;
    impl_->accepting.store(true, std::memory_order_release);
    try {
        impl_->thread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        impl_->accepting.store(false, std::memory_order_release);
        return false;
    }
    return true;
}

BOOL Thread::PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!impl_->accepting.load(std::memory_order_acquire)) {
        return 0;
    }
    return impl_->queue.Post(MSG{NullHWND, message, wParam, lParam});
}

BOOL Thread::PostThreadMessageQuietly(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!impl_->accepting.load(std::memory_order_acquire)) {
        return 0;
    }
    return impl_->queue.Post(MSG{NullHWND, message, wParam, lParam}, false);
}

void Thread::WakeThread() {
    if (impl_->accepting.load(std::memory_order_acquire)) {
        impl_->queue.Wake();
    }
}

void Thread::SetLoopBeatMs(int beatMs) {
    if (impl_->started.load()) {
        internal::FatalMisuse("plat::Thread: the loop's beat is set after the start");
    }
    impl_->beatMs = beatMs > 0 ? beatMs : 0;
}

bool Thread::WaitForEnd(int timeoutMs) {
    std::unique_lock lock(impl_->endMutex);
    if (timeoutMs < 0) {
        impl_->endChanged.wait(lock, [this] { return impl_->ended; });
        return true;
    }
    return impl_->endChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                      [this] { return impl_->ended; });
}

bool Thread::IsRunning() const {
    std::lock_guard lock(impl_->endMutex);
    return impl_->started.load() && !impl_->ended;
}

int Thread::ExitCode() const {
    std::lock_guard lock(impl_->endMutex);
    return impl_->exitCode;
}

void Thread::PostQuitMessage(int exitCode) {
    impl_->quitCode = exitCode;
    impl_->queue.quit_ = true;
}

bool Thread::IsThreadMessageWaiting(UINT message) const {
    return impl_->queue.IsWaiting(NullHWND, message);
}

std::size_t Thread::QueueCapacity() const {
    return impl_->queue.Capacity();
}

void Thread::OnThreadMessage(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {}

int Thread::ExitInstance() {
    return impl_->quitCode;
}

void Thread::Run() {
    if (impl_->priority > THREAD_PRIORITY_NORMAL) {
        // A lower nice value for this thread alone; refused without the right to raise priority.
        const auto tid = static_cast<id_t>(syscall(SYS_gettid));
        static_cast<void>(
            setpriority(PRIO_PROCESS, tid, impl_->priority == THREAD_PRIORITY_HIGHEST ? -10 : -5));
    }
    ThreadQueue& queue = impl_->queue;
    internal::SetThreadQueue(&queue);
    queue.handle_ = [this](const MSG& msg) {
        if (msg.hwnd != NullHWND) {
            DispatchMessage(msg);
            return;
        }
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        try {
            OnThreadMessage(msg.message, msg.wParam, msg.lParam);
        } catch (const std::exception& e) {
            internal::ReportHandlerException(e);
        }
    };

    bool run = false;
    try {
        run = InitInstance();
    } catch (const std::exception& e) {
        internal::ReportHandlerException(e);
    }
    if (run) {
        while (!queue.quit_) {
            MSG msg;
            queue.Wait(msg, impl_->beatMs);
            queue.handle_(msg);
        }
    }
    impl_->accepting.store(false, std::memory_order_release);

    // Windows made on this thread cannot outlive its loop.
    for (Window* window : internal::WindowTable::Instance().WindowsOfQueue(&queue)) {
        window->Destroy();
    }
    int code = impl_->quitCode;
    try {
        code = ExitInstance();
    } catch (const std::exception& e) {
        internal::ReportHandlerException(e);
    }
    internal::SetThreadQueue(nullptr);
    {
        std::lock_guard lock(impl_->endMutex);
        impl_->ended = true;
        impl_->exitCode = code;
    }
    impl_->endChanged.notify_all();
}

} // namespace plat
