// Windows and messages: handles never reused, posts in order, sends, waiting messages, children, exceptions,
// hooks, posts from other threads, fatal misuses.
#include "platform/messages/Window.h"
#include "platform/core/Exception.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/messages/HiddenWindow.h"
#include "platform/messages/Messages.h"
#include "support/GuiTestKit.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace plat;

namespace {

// Each case makes real hidden windows whose handler records what reaches it, posts or sends to
// them by handle, and checks the record. Posts only queue; they arrive once the case runs the
// event loop through RunEventsUntil or drains the queue with ProcessPostedMessages, while sends
// run the handler before they return. The queue and the two hooks are shared by the windows, so a
// case that sets hooks clears them before it ends. The misuse cases run in death tests, since they
// end the process.
constexpr UINT kMsg = WM_APP + 0x100;

// Posts wake Qt's event loop through the queue's eventfd; 10 s is ample for every case here.
bool RunEventsUntil(const std::function<bool()>& done) {
    return guitest::RunUntil(done, 10000);
}

// Appends one record per message, with the handle and the thread id read during the call, so a
// case can check order, target and delivering thread afterwards.
class RecordingWindow : public HiddenWindow {
public:
    std::vector<guitest::RecordedMessage> received;
    // Answer to every message. A case that must tell a handled send from a dropped one sets it to
    // something other than 0, which is what a send to a dead handle gives.
    LRESULT result = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        received.push_back({GetSafeHwnd(), message, wParam, lParam, std::this_thread::get_id()});
        return result;
    }
};

TEST(Window, HandlesAreNeverReusedAndPostsToADestroyedWindowAreDropped) {
    RecordingWindow a;
    ASSERT_TRUE(a.Create());
    const HWND old = a.GetSafeHwnd();
    ASSERT_NE(old, NullHWND);
    EXPECT_FALSE(a.Create()) << "a second Create on a live window";
    // Queued while the handle is alive, so the post succeeds; the Destroy that follows must keep
    // it from being delivered.
    ASSERT_TRUE(a.PostMessage(kMsg, 1, 0));
    a.Destroy();
    EXPECT_EQ(a.GetSafeHwnd(), NullHWND);
    EXPECT_FALSE(IsWindow(old));

    // New windows (even the same object again) never get the old number back.
    std::vector<std::unique_ptr<RecordingWindow>> others;
    for (int i = 0; i < 50; ++i) {
        others.push_back(std::make_unique<RecordingWindow>());
        ASSERT_TRUE(others.back()->Create());
        EXPECT_NE(others.back()->GetSafeHwnd(), old);
    }
    // The same object gets a new identity while the old message has not been drained yet. Delivery
    // that went by object instead of by handle would put wParam 1 into a.received.
    ASSERT_TRUE(a.Create());
    EXPECT_NE(a.GetSafeHwnd(), old);

    EXPECT_FALSE(PostMessage(old, kMsg, 2, 0));
    ProcessPostedMessages();
    EXPECT_TRUE(a.received.empty()) << "the message queued before Destroy is dropped too";
    for (const auto& w : others) {
        EXPECT_TRUE(w->received.empty());
    }
    EXPECT_FALSE(PostMessage(NullHWND, kMsg, 0, 0));
    EXPECT_FALSE(IsWindow(NullHWND));
}

TEST(Window, PostedMessagesArriveThroughTheEventLoopInOrder) {
    RecordingWindow a, b;
    ASSERT_TRUE(a.Create());
    ASSERT_TRUE(b.Create());
    // Even i go to a and odd i to b, so two interleaved streams share one queue.
    for (int i = 0; i < 600; ++i) { // more than one wake-up's worth
        ASSERT_TRUE(PostMessage(i % 2 ? b.GetSafeHwnd() : a.GetSafeHwnd(), kMsg + i % 3, i, -i));
    }
    EXPECT_TRUE(a.received.empty()) << "a post is never handled inside PostMessage";
    ASSERT_TRUE(RunEventsUntil([&] { return a.received.size() + b.received.size() == 600; }));
    for (std::size_t k = 0; k < a.received.size(); ++k) {
        // The k-th message of a was posted with i = 2k: for k = 2 that is i = 4, so message kMsg +
        // 1, wParam 4 and lParam -4.
        const int i = static_cast<int>(2 * k);
        EXPECT_EQ(a.received[k].message, kMsg + i % 3);
        EXPECT_EQ(a.received[k].wParam, static_cast<WPARAM>(i));
        EXPECT_EQ(a.received[k].lParam, -i);
    }
    for (std::size_t k = 0; k < b.received.size(); ++k) {
        EXPECT_EQ(b.received[k].wParam, static_cast<WPARAM>(2 * k + 1));
    }
}

// The GUI queue never refuses: it grows past its first size, also when its contents wrap round.
TEST(Window, TheGuiQueueGrowsAndKeepsOrder) {
    RecordingWindow w;
    ASSERT_TRUE(w.Create());
    // Filling and draining 700 first moves the queue's position on, so the 5000 posts that follow
    // meet growth and wrapping together.
    for (int i = 0; i < 700; ++i) {
        ASSERT_TRUE(w.PostMessage(kMsg, i));
    }
    EXPECT_EQ(ProcessPostedMessages(), 700);
    for (int i = 0; i < 5000; ++i) {
        // Only the last post has another number, so IsMessageWaiting has to look through the whole
        // queue to find it. wParam runs on from 700 to 5699, which lets one index check cover both
        // batches.
        ASSERT_TRUE(w.PostMessage(i == 4999 ? kMsg + 1 : kMsg, 700 + i));
    }
    EXPECT_TRUE(IsMessageWaiting(w.GetSafeHwnd(), kMsg + 1));
    EXPECT_EQ(ProcessPostedMessages(), 5000);
    ASSERT_EQ(w.received.size(), 5700u);
    for (std::size_t i = 0; i < w.received.size(); ++i) {
        ASSERT_EQ(w.received[i].wParam, i);
    }
}

TEST(Window, SendMessageCallsTheHandlerAtOnce) {
    RecordingWindow a;
    ASSERT_TRUE(a.Create());
    a.result = 1234;
    EXPECT_EQ(a.SendMessage(kMsg, 7, 8), 1234);
    ASSERT_EQ(a.received.size(), 1u);
    EXPECT_EQ(a.received[0].wParam, 7u);
    // Kept because Destroy clears the window's own handle. The object still has result 1234, so
    // the 0 below shows that its handler was not run.
    const HWND hwnd = a.GetSafeHwnd();
    a.Destroy();
    EXPECT_EQ(SendMessage(hwnd, kMsg, 0, 0), 0);
    EXPECT_EQ(a.received.size(), 1u);
}

TEST(Window, IsMessageWaitingAnswersPerWindowAndNumber) {
    RecordingWindow a, b;
    ASSERT_TRUE(a.Create());
    ASSERT_TRUE(b.Create());
    EXPECT_FALSE(IsMessageWaiting(a.GetSafeHwnd(), kMsg));
    ASSERT_TRUE(a.PostMessage(kMsg));
    ASSERT_TRUE(b.PostMessage(kMsg + 1));
    EXPECT_TRUE(IsMessageWaiting(a.GetSafeHwnd(), kMsg));
    EXPECT_FALSE(IsMessageWaiting(a.GetSafeHwnd(), kMsg + 1));
    EXPECT_TRUE(IsMessageWaiting(b.GetSafeHwnd(), kMsg + 1));
    EXPECT_TRUE(HasPostedMessages());
    // Both messages are still there to be handled: asking whether one waits does not remove it.
    EXPECT_EQ(ProcessPostedMessages(), 2);
    EXPECT_FALSE(IsMessageWaiting(a.GetSafeHwnd(), kMsg));
    EXPECT_FALSE(HasPostedMessages());
}

TEST(Window, DestroyingAParentDestroysItsChildren) {
    RecordingWindow parent, child, grandchild;
    ASSERT_TRUE(parent.Create());
    ASSERT_TRUE(child.Create(parent.GetSafeHwnd()));
    ASSERT_TRUE(grandchild.Create(child.GetSafeHwnd()));
    EXPECT_EQ(child.GetParentHwnd(), parent.GetSafeHwnd());
    EXPECT_EQ(Window::FromHandle(child.GetSafeHwnd()), &child);
    // The grandchild's parent is the child, not this window, so the destruction has to run down
    // the whole tree.
    parent.Destroy();
    EXPECT_EQ(child.GetSafeHwnd(), NullHWND);
    EXPECT_EQ(grandchild.GetSafeHwnd(), NullHWND);
    RecordingWindow orphan;
    EXPECT_FALSE(orphan.Create(12345678)) << "the parent must be a window";
}

// wParam picks the outcome: 1 throws a standard exception, 2 the program's own exception type,
// anything else returns 5.
class ThrowingWindow : public HiddenWindow {
public:
    std::vector<WPARAM> handled;
    LRESULT WindowProc(UINT, WPARAM wParam, LPARAM) override {
        // Recorded before the throw, so messages whose handler fails count too and the wait for
        // three can end.
        handled.push_back(wParam);
        if (wParam == 1) {
            throw std::runtime_error("handler failed");
        }
        if (wParam == 2) {
            throw FileException(3, 0, "x.mid");
        }
        return 5;
    }
};

TEST(Window, AnExceptionLeavingAHandlerIsReportedAndTheNextMessageHandled) {
    ScriptedMessageBoxes boxes;
    ThrowingWindow w;
    ASSERT_TRUE(w.Create());
    ASSERT_TRUE(w.PostMessage(kMsg, 1));
    ASSERT_TRUE(w.PostMessage(kMsg, 2));
    ASSERT_TRUE(w.PostMessage(kMsg, 3));
    ASSERT_TRUE(RunEventsUntil([&] { return w.handled.size() == 3; }));
    EXPECT_EQ(w.handled, (std::vector<WPARAM>{1, 2, 3}));
    const auto shown = boxes.Boxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "handler failed");
    EXPECT_EQ(shown[0].flags & MB_ICONMASK, MB_ICONEXCLAMATION);
    EXPECT_EQ(shown[1].text, FileException(3, 0, "x.mid").ErrorMessage());
    // A send is guarded the same way and answers 0.
    EXPECT_EQ(w.SendMessage(kMsg, 1), 0);
    EXPECT_EQ(w.SendMessage(kMsg, 3), 5);
    // Two boxes from the posts and one from the send of 1; the send of 3 adds none.
    EXPECT_EQ(boxes.Count(), 3u);
}

TEST(Window, HooksSeeEachMessageAndTheEmptyQueue) {
    RecordingWindow w;
    ASSERT_TRUE(w.Create());
    std::vector<UINT> seen;
    int emptied = 0;
    SetPreDispatchHook([&](const MSG& msg) {
        seen.push_back(msg.message);
        return msg.message == kMsg + 1; // swallowed
    });
    SetQueueEmptyHook([&] { ++emptied; });
    w.PostMessage(kMsg);
    w.PostMessage(kMsg + 1);
    w.PostMessage(kMsg + 2);
    // The result is kept and asserted only after the hooks are cleared. A failing ASSERT returns
    // from the test at once, and the hooks hold references to its locals.
    const bool done = RunEventsUntil([&] { return emptied > 0; });
    SetPreDispatchHook(nullptr);
    SetQueueEmptyHook(nullptr);
    ASSERT_TRUE(done);
    EXPECT_EQ(seen, (std::vector<UINT>{kMsg, kMsg + 1, kMsg + 2}));
    // The hook saw three messages, but the one it answered true for never reached the window.
    ASSERT_EQ(w.received.size(), 2u);
    EXPECT_EQ(w.received[1].message, kMsg + 2);
}

// The hooks are guarded as the handlers are: a program exception shows its error message, and the
// messages after it are still dispatched.
TEST(Window, AnExceptionLeavingAHookIsReportedByItsErrorMessage) {
    ScriptedMessageBoxes boxes;
    RecordingWindow w;
    ASSERT_TRUE(w.Create());
    int emptied = 0;
    SetPreDispatchHook([](const MSG& msg) -> bool {
        if (msg.message == kMsg + 1) {
            throw FileException(4, 0, "hook.mid");
        }
        return false;
    });
    SetQueueEmptyHook([&] {
        // Throws on the first call only, so however often the queue runs empty there is one box
        // from this hook, which with the one from the dispatch hook makes the two waited for.
        if (++emptied == 1) {
            throw std::runtime_error("idle failed");
        }
    });
    w.PostMessage(kMsg);
    w.PostMessage(kMsg + 1);
    w.PostMessage(kMsg + 2);
    const bool done = RunEventsUntil([&] { return emptied > 0 && boxes.Count() == 2; });
    SetPreDispatchHook(nullptr);
    SetQueueEmptyHook(nullptr);
    ASSERT_TRUE(done);
    ASSERT_EQ(w.received.size(), 2u) << "the message whose hook threw is not dispatched";
    EXPECT_EQ(w.received[0].message, kMsg);
    EXPECT_EQ(w.received[1].message, kMsg + 2);
    const auto shown = boxes.Boxes();
    EXPECT_EQ(shown[0].text, FileException(4, 0, "hook.mid").ErrorMessage());
    // The two texts differ for this exception, which proves that the box shows ErrorMessage() and
    // not what().
    EXPECT_NE(shown[0].text, FileException(4, 0, "hook.mid").what());
    EXPECT_EQ(shown[1].text, "idle failed");
}

// A widget can own an identity too: posted messages reach it like any window.
TEST(Window, AnObjectMadeOnAnotherClassReceivesPosts) {
    // Window is the second base, so a Window pointer to this object normally differs from the
    // object's own address; delivery must work through the Window part.
    struct Both : QObject, Window {
        int got = 0;
        LRESULT WindowProc(UINT, WPARAM, LPARAM) override { return ++got; }
    } both;
    ASSERT_TRUE(both.Create());
    both.PostMessage(kMsg);
    ASSERT_TRUE(RunEventsUntil([&] { return both.got == 1; }));
}

TEST(WindowThreads, PostsFromOtherThreadsArriveOnTheGuiThreadInOrder) {
    RecordingWindow w;
    ASSERT_TRUE(w.Create());
    const HWND hwnd = w.GetSafeHwnd();
    constexpr int kPerThread = 2000;
    std::vector<std::thread> posters;
    for (int t = 0; t < 3; ++t) {
        // The handle is copied in, so the posters never touch the window object. The message
        // number names the sender and wParam is its running count.
        posters.emplace_back([hwnd, t] {
            for (int i = 0; i < kPerThread; ++i) {
                PostMessage(hwnd, kMsg + t, i, 0);
            }
        });
    }
    // Kept until the threads are joined: an ASSERT that returned earlier would destroy joinable
    // threads, which terminates the program. A refused post would show here as a count that never
    // reaches 6000.
    const bool done = RunEventsUntil([&] { return w.received.size() == 3 * kPerThread; });
    for (auto& p : posters) {
        p.join();
    }
    ASSERT_TRUE(done);
    // Next wParam expected from each sender. Order is checked per sender only, as the three
    // streams may interleave in any way.
    int next[3] = {0, 0, 0};
    for (const guitest::RecordedMessage& r : w.received) {
        EXPECT_EQ(r.thread, std::this_thread::get_id());
        const int t = static_cast<int>(r.message - kMsg);
        // Guards the index into next, so an unexpected message number ends the test instead of
        // reading outside the array.
        ASSERT_TRUE(t >= 0 && t < 3);
        EXPECT_EQ(r.wParam, static_cast<WPARAM>(next[t]++)) << "FIFO per sender";
    }
}

} // namespace

namespace {

TEST(WindowDeathTest, ASendFromAnotherThreadIsAFatalMisuse) {
    RecordingWindow w;
    ASSERT_TRUE(w.Create());
    const HWND hwnd = w.GetSafeHwnd();
    // The block runs in a child process, so its end leaves this one running; the text is matched
    // against what the child wrote to stderr.
    EXPECT_DEATH(
        {
            std::thread t([hwnd] { SendMessage(hwnd, kMsg, 0, 0); });
            t.join();
        },
        "the window belongs to another thread");
}

TEST(WindowDeathTest, AWindowOnAThreadWithoutALoopIsAFatalMisuse) {
    EXPECT_DEATH(
        {
            std::thread t([] {
                // The window is made on the new thread itself, which runs no event loop that could
                // deliver its posts.
                RecordingWindow w;
                w.Create();
            });
            t.join();
        },
        "has no message loop");
}

} // namespace
