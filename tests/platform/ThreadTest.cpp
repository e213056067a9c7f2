// Threads with message loops: posts in order, small and full queues, waiting messages, windows made on the
// thread, exceptions, the destructor ending a loop.
#include "platform/messages/Thread.h"
#include "platform/core/Exception.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/messages/Messages.h"
#include "platform/messages/Window.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace plat;

namespace {

// Tests a thread's message loop from outside: the test posts messages, the loop's handler turns
// them into records, and the test compares those records. The codes below choose what the handler
// does, so the order of the posts scripts the loop; in the recording handler a code without its
// own branch is stored by its wParam. The usual course is CreateThread, posts, kStop, WaitForEnd
// and only then the checks, because the vectors and plain fields have no lock. What a test must
// see while the loop still runs goes through an atomic.
constexpr UINT kMsg = WM_APP + 0x200;
constexpr UINT kStop = WM_APP + 0x201;
constexpr UINT kThrow = WM_APP + 0x202;
constexpr UINT kMakeWindow = WM_APP + 0x203;
constexpr UINT kBlock = WM_APP + 0x204;

// Writes into the same log as its thread; adding 1000000 keeps its entries apart, so a message
// with wParam 5 is stored as 1000005. log must be set before a message can arrive.
class WorkerWindow : public Window {
public:
    std::vector<WPARAM>* log = nullptr;
    LRESULT WindowProc(UINT, WPARAM wParam, LPARAM) override {
        log->push_back(1000000 + wParam);
        return 0;
    }
};

// Records what it handles on its own thread; the vector is read only after the thread has ended.
class RecordingThread : public Thread {
public:
    using Thread::Thread;
    // The loop calls this class's overrides and uses its members, so it has to end here, before
    // the members are destroyed and the object shrinks to its base.
    ~RecordingThread() override { EndThread(); }
    std::vector<WPARAM> handled;
    std::thread::id threadId;
    bool waitingSeen = false;
    std::atomic<bool> release{false};
    // Tells the test that the loop has taken kBlock; release is the answer that lets it go on.
    std::atomic<bool> blocked{false};
    WorkerWindow window;
    std::atomic<HWND> windowHandle{NullHWND};

protected:
    bool InitInstance() override {
        threadId = std::this_thread::get_id();
        return true;
    }
    void OnThreadMessage(UINT message, WPARAM wParam, LPARAM) override {
        if (message == kStop) {
            // Asked before quitting, while a kMsg posted behind the stop is still in the queue.
            waitingSeen = IsThreadMessageWaiting(kMsg);
            // The wParam of kStop becomes the exit code, as the 17 in the first test shows.
            PostQuitMessage(static_cast<int>(wParam));
        } else if (message == kThrow) {
            throw std::runtime_error("thread handler failed");
        } else if (message == kMakeWindow) {
            // Set before Create, because WindowProc writes through this pointer as soon as the
            // window gets a message.
            window.log = &handled;
            window.Create();
            windowHandle.store(window.GetSafeHwnd());
        } else if (message == kBlock) {
            blocked.store(true);
            // While this spins, the loop takes nothing more, so the test can fill the queue
            // undisturbed.
            while (!release.load()) {
                std::this_thread::yield();
            }
        } else {
            handled.push_back(wParam);
        }
    }
};

TEST(ThreadThreads, ThreadMessagesArriveInOrderOnTheThreadsLoop) {
    RecordingThread thread;
    EXPECT_FALSE(thread.PostThreadMessage(kMsg, 0, 0)) << "not started";
    ASSERT_TRUE(thread.CreateThread());
    EXPECT_FALSE(thread.CreateThread());
    std::thread other([&] {
        for (int i = 0; i < 500; ++i) {
            // A refused post is tried again; giving up would leave a gap in the 0 to 499 checked
            // below.
            while (!thread.PostThreadMessage(kMsg, i, 0)) {
                std::this_thread::yield();
            }
        }
    });
    // Joined before the stop is posted, so that kStop stands behind all 500 messages.
    other.join();
    ASSERT_TRUE(thread.PostThreadMessage(kStop, 17, 0));
    ASSERT_TRUE(thread.WaitForEnd(10000));
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(thread.ExitCode(), 17);
    ASSERT_EQ(thread.handled.size(), 500u);
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(thread.handled[i], static_cast<WPARAM>(i));
    }
    EXPECT_NE(thread.threadId, std::this_thread::get_id());
    EXPECT_FALSE(thread.PostThreadMessage(kMsg, 0, 0)) << "the loop has ended";
}

// Several posters on a small queue (full often, wrapping round many times): nothing is lost or
// duplicated and each poster's messages keep their order.
TEST(ThreadThreads, ManyPostersOnASmallQueueKeepEachPostersOrder) {
    RecordingThread thread(16);
    ASSERT_TRUE(thread.CreateThread());
    constexpr int kPosters = 4;
    constexpr int kEach = 5000;
    std::vector<std::thread> posters;
    for (int p = 0; p < kPosters; ++p) {
        posters.emplace_back([&thread, p] {
            for (int i = 0; i < kEach; ++i) {
                // The poster's number sits above bit 20 and its counter below: p = 3 and i = 5
                // give 3145733. The counter must stay under 1048576 for the two not to overlap,
                // and 5000 does.
                while (!thread.PostThreadMessage(kMsg, static_cast<WPARAM>(p) << 20 | i, 0)) {
                    std::this_thread::yield();
                }
            }
        });
    }
    for (auto& t : posters) {
        t.join();
    }
    // The stop can meet a full queue as well, so it is retried like the others.
    while (!thread.PostThreadMessage(kStop, 0, 0)) {
        std::this_thread::yield();
    }
    ASSERT_TRUE(thread.WaitForEnd(20000));
    ASSERT_EQ(thread.handled.size(), static_cast<std::size_t>(kPosters * kEach));
    int next[kPosters] = {};
    for (const WPARAM v : thread.handled) {
        const int p = static_cast<int>(v >> 20);
        ASSERT_LT(p, kPosters);
        // Each poster's counters must come as 0, 1, 2 and so on; a lost message would show as a
        // jump and a doubled one as a repeat.
        ASSERT_EQ(static_cast<int>(v & 0xFFFFF), next[p]++);
    }
}

TEST(ThreadThreads, AFullQueueRefusesAndIsWaitingSeesQueuedMessages) {
    RecordingThread thread(8);
    EXPECT_EQ(thread.QueueCapacity(), 8u);
    ASSERT_TRUE(thread.CreateThread());
    ASSERT_TRUE(thread.PostThreadMessage(kBlock, 0, 0));
    // Once the loop is inside the blocking message the queue is empty and stays so.
    while (!thread.blocked.load()) {
        std::this_thread::yield();
    }
    int accepted = 0;
    // Posts 0 to 7 fill the eight places and the ninth is refused, leaving accepted at 8. The
    // bound of 100 ends the loop should the queue never refuse.
    while (accepted < 100 && thread.PostThreadMessage(kMsg, accepted, 0)) {
        ++accepted;
    }
    EXPECT_EQ(accepted, 8);
    EXPECT_FALSE(thread.PostThreadMessage(kMsg, 99, 0));
    thread.release.store(true);
    // The queue is still full when the loop is released, so this may fail until a place is free.
    while (!thread.PostThreadMessage(kStop, 0, 0)) {
        std::this_thread::yield();
    }
    ASSERT_TRUE(thread.WaitForEnd(10000));
    ASSERT_EQ(thread.handled.size(), static_cast<std::size_t>(accepted));
    for (int i = 0; i < accepted; ++i) {
        EXPECT_EQ(thread.handled[i], static_cast<WPARAM>(i));
    }
}

TEST(ThreadThreads, IsThreadMessageWaitingSeesWhatTheLoopHasNotTaken) {
    RecordingThread thread;
    ASSERT_TRUE(thread.CreateThread());
    ASSERT_TRUE(thread.PostThreadMessage(kBlock, 0, 0));
    // Queued while kBlock holds the loop, so when kStop is handled the kMsg after it is certain to
    // be waiting.
    ASSERT_TRUE(thread.PostThreadMessage(kStop, 0, 0));
    ASSERT_TRUE(thread.PostThreadMessage(kMsg, 1, 0));
    thread.release.store(true);
    ASSERT_TRUE(thread.WaitForEnd(10000));
    EXPECT_TRUE(thread.waitingSeen);
    EXPECT_TRUE(thread.handled.empty()) << "messages after the quit are dropped";
}

TEST(ThreadThreads, WindowsMadeOnTheThreadAreHandledThereAndGoWithIt) {
    ScriptedMessageBoxes boxes;
    RecordingThread thread;
    ASSERT_TRUE(thread.CreateThread());
    ASSERT_TRUE(thread.PostThreadMessage(kMakeWindow, 0, 0));
    HWND hwnd = NullHWND;
    // The window is made on the other thread, so its handle is polled until the handler stores it.
    while ((hwnd = thread.windowHandle.load()) == NullHWND) {
        std::this_thread::yield();
    }
    ASSERT_TRUE(PostMessage(hwnd, kMsg, 5, 0));
    ASSERT_TRUE(thread.PostThreadMessage(kThrow, 0, 0));
    ASSERT_TRUE(thread.PostThreadMessage(kMsg, 6, 0));
    ASSERT_TRUE(thread.PostThreadMessage(kStop, 0, 0));
    ASSERT_TRUE(thread.WaitForEnd(10000));
    // The 6 was posted after kThrow, so its presence shows that the loop outlived the exception.
    EXPECT_EQ(thread.handled, (std::vector<WPARAM>{1000005, 6}));
    EXPECT_FALSE(IsWindow(hwnd)) << "the thread's windows end with its loop";
    EXPECT_FALSE(PostMessage(hwnd, kMsg, 0, 0));
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "thread handler failed");
}

// A program exception leaving a thread's handler, its InitInstance or its ExitInstance is
// reported by its error message (as a window's handler is), and the loop goes on.
class FileFailingThread : public Thread {
public:
    ~FileFailingThread() override { EndThread(); }
    bool failInit = false;
    std::vector<WPARAM> handled;

protected:
    bool InitInstance() override {
        if (failInit) {
            throw FileException(2, 0, "init.mid");
        }
        return true;
    }
    void OnThreadMessage(UINT message, WPARAM wParam, LPARAM) override {
        if (message == kThrow) {
            throw FileException(1, 0, "loop.mid");
        }
        if (message == kStop) {
            PostQuitMessage(0);
            return;
        }
        handled.push_back(wParam);
    }
    // Throws on each exit, so every run of this thread adds one box after its other reports.
    int ExitInstance() override { throw FileException(3, 0, "exit.mid"); }
};

TEST(ThreadThreads, ProgramExceptionsAreReportedByTheirErrorMessage) {
    ScriptedMessageBoxes boxes;
    {
        FileFailingThread thread;
        ASSERT_TRUE(thread.CreateThread());
        ASSERT_TRUE(thread.PostThreadMessage(kMsg, 1, 0));
        ASSERT_TRUE(thread.PostThreadMessage(kThrow, 0, 0));
        ASSERT_TRUE(thread.PostThreadMessage(kMsg, 2, 0));
        ASSERT_TRUE(thread.PostThreadMessage(kStop, 0, 0));
        ASSERT_TRUE(thread.WaitForEnd(10000));
        EXPECT_EQ(thread.handled, (std::vector<WPARAM>{1, 2}));
    }
    {
        FileFailingThread thread;
        thread.failInit = true;
        ASSERT_TRUE(thread.CreateThread());
        // No kStop was posted: the failed InitInstance alone brings the thread to its end.
        ASSERT_TRUE(thread.WaitForEnd(10000));
        EXPECT_TRUE(thread.handled.empty());
    }
    const auto shown = boxes.Boxes();
    // The first run reports its handler and its exit, the second its start and its exit. The first
    // thread has ended before the second begins, so the order is fixed.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].text, FileException(1, 0, "loop.mid").ErrorMessage());
    EXPECT_EQ(shown[1].text, FileException(3, 0, "exit.mid").ErrorMessage());
    EXPECT_EQ(shown[2].text, FileException(2, 0, "init.mid").ErrorMessage());
    EXPECT_EQ(shown[3].text, FileException(3, 0, "exit.mid").ErrorMessage());
    // The two texts differ, which proves that the box shows ErrorMessage and not what().
    EXPECT_NE(shown[0].text, FileException(1, 0, "loop.mid").what());
}

TEST(ThreadThreads, TheDestructorEndsARunningLoop) {
    auto thread = std::make_unique<RecordingThread>();
    ASSERT_TRUE(thread->CreateThread(THREAD_PRIORITY_ABOVE_NORMAL));
    ASSERT_TRUE(thread->PostThreadMessage(kMsg, 1, 0));
    // No stop was posted, so the destructor must end the loop by itself. Whether message 1 was
    // handled first is left open and not checked.
    thread.reset();
}

} // namespace
