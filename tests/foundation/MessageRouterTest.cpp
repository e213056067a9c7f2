// The routers and their registry: posts and sends in registration order, records removed with their router, a
// handler's exception, posts from another thread, the GUI-thread checks.
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_MessageRouter.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/messages/Messages.h"
#include "support/GuiTestKit.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace plat;

namespace {

using Delivery = guitest::RecordedMessage;

// A router that logs what it receives; `onMessage`, when set, decides the answer.
class TestRouter : public VKT_MessageRouter {
public:
    // The router keeps the pointer to the log and does not own it, so the log has to outlive the
    // router. Tests declare the log before their routers for that reason.
    TestRouter(int id, std::vector<Delivery>* log) : id_(id), log_(log) {}
    std::function<LRESULT(UINT, WPARAM, LPARAM)> onMessage;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Logged before onMessage runs, so a message whose handler throws or changes the registry
        // is still in the log, ahead of whatever the handler causes.
        log_->push_back({id_, message, wParam, lParam, std::this_thread::get_id()});
        return onMessage ? onMessage(message, wParam, lParam) : 0;
    }

private:
    int id_;
    std::vector<Delivery>* log_;
};

// Runs Qt's loop until `done` or 10 s.
bool RunEventsUntil(const std::function<bool()>& done) {
    return guitest::RunUntil(done, 10000);
}

// Only the addresses count, as keys that differ from each other. The values are not read.
int docA, docB; // two documents, by address

// Starts each test with an empty message queue and no live router, as the registry is shared by
// the whole process.
class Router : public ::testing::Test {
protected:
    void SetUp() override {
        // Takes out posts that an earlier test left behind. They would otherwise be counted by the
        // checks on what ProcessPostedMessages returns.
        ProcessPostedMessages();
        // The shared parent window exists only while some router does, so a null handle shows that
        // none is left.
        ASSERT_EQ(VKT_MessageRouter::VKT_SharedParentHwnd(), NullHWND) << "a router left over";
    }
    // A member of the fixture, so it is destroyed after the routers that a test body declares and
    // that write to it.
    std::vector<Delivery> log;
};

// Covers no registry at all, then a record for another message, then one for another document.
// Zero means nothing was queued, which the empty queue confirms.
TEST_F(Router, PostingWithoutRegistryOrMatchReturnsZero) {
    EXPECT_EQ(VKT_MessageRouter::VKT_RegistrationCount(), 0);
    EXPECT_EQ(VKT_MessageRouter::VKT_PostToRegistered(VKT_SETPLAYPOSITION_DN, &docA, 1, 2), 0);
    EXPECT_EQ(VKT_MessageRouter::VKT_SendToFirstRegistered(VKT_SETPLAYPOSITION_DN, &docA, 1, 2), 0);
    TestRouter r(1, &log);
    r.VKT_RegisterForMessage(VKT_PLAY_DN, &docA);
    EXPECT_EQ(VKT_MessageRouter::VKT_PostToRegistered(VKT_SETPLAYPOSITION_DN, &docA, 1, 2), 0);
    EXPECT_EQ(VKT_MessageRouter::VKT_PostToRegistered(VKT_PLAY_DN, &docB, 1, 2), 0);
    EXPECT_EQ(ProcessPostedMessages(), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(Router, PostReachesTheRoutersOfItsDocumentInRegistrationOrder) {
    TestRouter r1(1, &log), r2(2, &log), r3(3, &log);
    // The order of registration differs from the order of construction, so the log shows which of
    // the two decides delivery.
    r2.VKT_RegisterForMessage(VKT_SETPLAYPOSITION_DN, &docA); // r2 registers first
    r3.VKT_RegisterForMessage(VKT_SETPLAYPOSITION_DN, &docB);
    r1.VKT_RegisterForMessage(VKT_SETPLAYPOSITION_DN, &docA);
    // The result is the number of routers posted to: r2 and r1, but not r3, which registered for
    // the other document.
    EXPECT_EQ(VKT_MessageRouter::VKT_PostToRegistered(VKT_SETPLAYPOSITION_DN, &docA, 10, -20), 2);
    EXPECT_EQ(VKT_MessageRouter::VKT_PostToRegistered(VKT_SETPLAYPOSITION_DN, nullptr, 11, 0), 0);
    ASSERT_TRUE(RunEventsUntil([&] { return log.size() == 2; }));
    // The thread is left empty in the expected value because comparing two deliveries does not
    // look at it. It is checked on its own below.
    EXPECT_EQ(log[0], (Delivery{2, VKT_SETPLAYPOSITION_DN, 10, -20, {}}));
    EXPECT_EQ(log[1], (Delivery{1, VKT_SETPLAYPOSITION_DN, 10, -20, {}}));
    EXPECT_EQ(log[0].thread, std::this_thread::get_id());
    EXPECT_EQ(ProcessPostedMessages(), 0);
}

// A null document is a key like any other, not a wildcard: a post for null skips the record for
// docA, and the other way round.
TEST_F(Router, NullDocumentAndDocumentRegistrationsAreSeparate) {
    TestRouter r(1, &log);
    r.VKT_RegisterForMessage(VKT_SYSEXVOLUMESETTING_DN, &docA);
    r.VKT_RegisterForMessage(VKT_SYSEXVOLUMESETTING_DN, nullptr);
    EXPECT_EQ(VKT_MessageRouter::VKT_PostToRegistered(VKT_SYSEXVOLUMESETTING_DN, nullptr, 1, 0), 1);
    EXPECT_EQ(VKT_MessageRouter::VKT_PostToRegistered(VKT_SYSEXVOLUMESETTING_DN, &docA, 2, 0), 1);
    ProcessPostedMessages();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].wParam, 1u);
    EXPECT_EQ(log[1].wParam, 2u);
}

// Records are not merged when they are equal. Registering again adds a second record, and each one
// gets its own copy of the post.
TEST_F(Router, ARouterRegisteredTwiceReceivesEachPostTwice) {
    TestRouter r(1, &log);
    r.VKT_RegisterForMessage(VKT_TIMERCALLBACK_ONETICK_DN, &docA);
    r.VKT_RegisterForMessage(VKT_TIMERCALLBACK_ONETICK_DN, &docA);
    EXPECT_EQ(VKT_MessageRouter::VKT_RegistrationCount(), 2);
    EXPECT_EQ(VKT_MessageRouter::VKT_PostToRegistered(VKT_TIMERCALLBACK_ONETICK_DN, &docA, 5, 6), 2);
    ProcessPostedMessages();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Router, SendReachesOnlyTheFirstMatchAndReturnsItsResult) {
    TestRouter r1(1, &log), r2(2, &log);
    // The sender passes the address of its record in wParam and the handler writes through it.
    // This works because a send runs the handler before it returns; with a post the record could
    // be gone by then.
    r1.onMessage = [](UINT, WPARAM wParam, LPARAM) {
        *reinterpret_cast<int*>(wParam) = 0x6000; // the record the query fills
        return LRESULT{77};
    };
    r2.onMessage = [](UINT, WPARAM, LPARAM) { return LRESULT{88}; };
    r1.VKT_RegisterForMessage(VKT_SYSEXVOLUMESETTING_GETNOW_UP, nullptr);
    r2.VKT_RegisterForMessage(VKT_SYSEXVOLUMESETTING_GETNOW_UP, nullptr);
    int record = 0;
    EXPECT_EQ(VKT_MessageRouter::VKT_SendToFirstRegistered(VKT_SYSEXVOLUMESETTING_GETNOW_UP, nullptr,
                                                           reinterpret_cast<WPARAM>(&record), 0),
              77);
    EXPECT_EQ(record, 0x6000) << "filled before the send returned";
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].receiver, 1);
    EXPECT_EQ(VKT_MessageRouter::VKT_SendToFirstRegistered(VKT_SYSEXVOLUMESETTING_GETNOW_UP, &docA, 0, 0), 0);
}

TEST_F(Router, DestroyingARouterRemovesAllItsRecordsAndKeepsTheOthersInOrder) {
    auto r1 = std::make_unique<TestRouter>(1, &log);
    auto r2 = std::make_unique<TestRouter>(2, &log);
    auto r3 = std::make_unique<TestRouter>(3, &log);
    r1->VKT_RegisterForMessage(VKT_PLAY_DN, &docA);
    r2->VKT_RegisterForMessage(VKT_PLAY_DN, &docA);
    r3->VKT_RegisterForMessage(VKT_PLAY_DN, &docA);
    // r2 now has three records for two messages, spread among those of the others. Its destruction
    // has to remove all three and leave r1 before r3.
    r2->VKT_RegisterForMessage(VKT_STOPPLAYING_DN, &docA);
    r2->VKT_RegisterForMessage(VKT_PLAY_DN, &docA);
    r2.reset();
    EXPECT_EQ(VKT_MessageRouter::VKT_RegistrationCount(), 2);
    EXPECT_EQ(VKT_MessageRouter::VKT_PostToRegistered(VKT_PLAY_DN, &docA, 0, 0), 2);
    EXPECT_EQ(VKT_MessageRouter::VKT_PostToRegistered(VKT_STOPPLAYING_DN, &docA, 0, 0), 0);
    ProcessPostedMessages();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].receiver, 1);
    EXPECT_EQ(log[1].receiver, 3);
    // Explicit deregistration too keeps the router's window, and it may register again.
    r1->VKT_Deregister();
    // The records are now r3, r3 and r1: the first for r3 was kept, and r1 goes to the end because
    // it registers anew. The post therefore returns 3 and r1 is the last to receive it.
    r3->VKT_RegisterForMessage(VKT_PLAY_DN, &docA);
    r1->VKT_RegisterForMessage(VKT_PLAY_DN, &docA);
    log.clear();
    EXPECT_EQ(VKT_MessageRouter::VKT_PostToRegistered(VKT_PLAY_DN, &docA, 0, 0), 3);
    ProcessPostedMessages();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2].receiver, 1);
}

TEST_F(Router, RegistryAndSharedParentAreMadeAnewAfterTheLastRouter) {
    HWND firstParent = NullHWND;
    HWND routerWindow = NullHWND;
    {
        TestRouter r(1, &log);
        firstParent = VKT_MessageRouter::VKT_SharedParentHwnd();
        routerWindow = r.GetSafeHwnd();
        ASSERT_NE(firstParent, NullHWND);
        EXPECT_FALSE(r.isWidgetType()) << "a hidden window is a QObject, not a widget";
        EXPECT_EQ(r.GetParentHwnd(), firstParent);
        r.VKT_RegisterForMessage(VKT_PLAY_DN, &docA);
        // This post is still queued when the router is destroyed at the end of the block. It must
        // not reach the dead router, yet it still counts as one message taken from the queue
        // below.
        EXPECT_EQ(VKT_MessageRouter::VKT_PostToRegistered(VKT_PLAY_DN, &docA, 0, 0), 1);
    }
    EXPECT_EQ(VKT_MessageRouter::VKT_SharedParentHwnd(), NullHWND);
    EXPECT_FALSE(IsWindow(firstParent));
    EXPECT_FALSE(IsWindow(routerWindow));
    EXPECT_EQ(VKT_MessageRouter::VKT_RegistrationCount(), 0);
    EXPECT_EQ(ProcessPostedMessages(), 1) << "taken from the queue and dropped";
    EXPECT_TRUE(log.empty());

    TestRouter again(2, &log);
    const HWND secondParent = VKT_MessageRouter::VKT_SharedParentHwnd();
    EXPECT_NE(secondParent, NullHWND);
    // The new parent gets a different handle, so a handle kept from before can't be taken for the
    // new window.
    EXPECT_NE(secondParent, firstParent);
    again.VKT_RegisterForMessage(VKT_PLAY_DN, &docA);
    EXPECT_EQ(VKT_MessageRouter::VKT_PostToRegistered(VKT_PLAY_DN, &docA, 3, 0), 1);
    ProcessPostedMessages();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].receiver, 2);
}

// The registry empties while another router exists unregistered: that router keeps its window
// and the shared parent, and receives posts once it registers.
TEST_F(Router, AnUnregisteredRouterKeepsItsWindowWhenTheRegistryEmpties) {
    // Never registers before the registry empties, so its existence alone must keep the shared
    // parent alive.
    TestRouter waiting(2, &log);
    const HWND parent = VKT_MessageRouter::VKT_SharedParentHwnd();
    {
        TestRouter registered(1, &log);
        registered.VKT_RegisterForMessage(VKT_PLAY_DN, &docA);
    }
    EXPECT_EQ(VKT_MessageRouter::VKT_RegistrationCount(), 0);
    EXPECT_EQ(VKT_MessageRouter::VKT_SharedParentHwnd(), parent);
    EXPECT_TRUE(IsWindow(waiting.GetSafeHwnd()));
    waiting.VKT_RegisterForMessage(VKT_PLAY_DN, &docA);
    EXPECT_EQ(VKT_MessageRouter::VKT_PostToRegistered(VKT_PLAY_DN, &docA, 9, 0), 1);
    ProcessPostedMessages();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].receiver, 2);
}

TEST_F(Router, ARecordWhoseWindowIsGoneIsSkipped) {
    TestRouter r1(1, &log), r2(2, &log);
    r1.VKT_RegisterForMessage(VKT_PLAY_DN, &docA);
    r2.VKT_RegisterForMessage(VKT_PLAY_DN, &docA);
    // Destroys the window but not the router, whose record stays in the registry. Posting must
    // skip that record without counting it, and sending must go on to the next match instead of
    // stopping with 0.
    r1.Destroy();
    EXPECT_EQ(VKT_MessageRouter::VKT_PostToRegistered(VKT_PLAY_DN, &docA, 0, 0), 1);
    r2.onMessage = [](UINT, WPARAM, LPARAM) { return LRESULT{5}; };
    EXPECT_EQ(VKT_MessageRouter::VKT_SendToFirstRegistered(VKT_PLAY_DN, &docA, 0, 0), 5);
    ProcessPostedMessages();
    // One entry comes from the send, which ran at once, and one from the post handled afterwards.
    // Both belong to r2.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].receiver, 2);
}

TEST_F(Router, AHandlerOfASendMayRegisterDeregisterAndPost) {
    TestRouter answering(1, &log), other(2, &log);
    // Declared outside the handler, so that the router it makes is still alive when the post made
    // in there is handled.
    std::unique_ptr<TestRouter> made;
    // The registry changes while a send is in progress. The send must not rely on its place in the
    // list once the handler has been called.
    answering.onMessage = [&](UINT, WPARAM, LPARAM) {
        made = std::make_unique<TestRouter>(3, &log);
        made->VKT_RegisterForMessage(VKT_PLAY_DN, &docA);
        other.VKT_Deregister();
        answering.VKT_RegisterForMessage(VKT_STOPPLAYING_DN, &docA);
        // By now the only record for this message is the one of the new router, as the other has
        // just deregistered. The count of 1 also becomes the result of the send.
        return LRESULT{VKT_MessageRouter::VKT_PostToRegistered(VKT_PLAY_DN, &docA, 1, 0)};
    };
    answering.VKT_RegisterForMessage(VKT_RELATIVETEMPOSETTING_GETNOW_UP, &docA);
    other.VKT_RegisterForMessage(VKT_PLAY_DN, &docA);
    EXPECT_EQ(VKT_MessageRouter::VKT_SendToFirstRegistered(VKT_RELATIVETEMPOSETTING_GETNOW_UP, &docA, 0, 0),
              1);
    // Two records of the answering router and one of the router made in the handler.
    EXPECT_EQ(VKT_MessageRouter::VKT_RegistrationCount(), 3);
    ProcessPostedMessages();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].receiver, 3);
}

TEST_F(Router, AnExceptionInAHandlerIsReportedAndTheNextMessageHandled) {
    // Has to exist before the first message is handled: it records the error box and its text,
    // which the end of the test reads.
    ScriptedMessageBoxes boxes;
    TestRouter r(1, &log);
    r.onMessage = [](UINT, WPARAM wParam, LPARAM) -> LRESULT {
        if (wParam == 1) {
            throw std::runtime_error("bad setting");
        }
        return 0;
    };
    r.VKT_RegisterForMessage(VKT_TRACKVOLUMECHANGED_DN, &docA);
    VKT_MessageRouter::VKT_PostToRegistered(VKT_TRACKVOLUMECHANGED_DN, &docA, 1, 0);
    VKT_MessageRouter::VKT_PostToRegistered(VKT_TRACKVOLUMECHANGED_DN, &docA, 2, 0);
    // The throwing message is logged too, so a size of 2 means that the loop went on after the
    // exception and delivered the second one.
    ASSERT_TRUE(RunEventsUntil([&] { return log.size() == 2; }));
    EXPECT_EQ(log[1].wParam, 2u);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "bad setting");
}

// A poster on another thread (as the timer thread's one broadcast) while the GUI thread makes,
// registers, deregisters and destroys routers: every post reaches the target on the GUI thread,
// complete and in order.
TEST(RouterThreads, PostsFromAnotherThreadArriveInOrderWhileTheGuiThreadChangesTheRegistry) {
    std::vector<Delivery> log;
    TestRouter target(1, &log);
    target.VKT_RegisterForMessage(VKT_SYSEXVOLUMESETTING_INFILE_UP, nullptr);
    constexpr int kPosts = 3000;
    std::atomic<bool> posterDone{false};
    // Adds up the return values of the posts. The target is registered throughout, so each post
    // counts at least one, and more while the changing routers are registered. The check at the
    // end therefore asks for a minimum.
    std::atomic<int> counted{0};
    std::atomic<bool> churning{false};
    std::thread poster([&] {
        // Holds the posts back until the first round of routers is registered. Otherwise the
        // poster could finish before the registry starts to change.
        while (!churning) {
            std::this_thread::yield();
        }
        for (int i = 0; i < kPosts; ++i) {
            counted +=
                VKT_MessageRouter::VKT_PostToRegistered(VKT_SYSEXVOLUMESETTING_INFILE_UP, nullptr, i, -i);
        }
        posterDone = true;
    });
    std::vector<Delivery> churnLog;
    int rounds = 0;
    // Runs for at least 20 rounds and until the poster is done, so the registry keeps changing
    // during the whole run of posts.
    while (!posterDone || rounds < 20) {
        std::vector<std::unique_ptr<TestRouter>> churn;
        for (int k = 0; k < 4; ++k) {
            churn.push_back(std::make_unique<TestRouter>(100 + k, &churnLog));
            churn.back()->VKT_RegisterForMessage(VKT_SYSEXVOLUMESETTING_INFILE_UP, &docA);
            // The record for null matches the posts, while the one for docA above does not and
            // just makes the registry longer.
            churn.back()->VKT_RegisterForMessage(VKT_SYSEXVOLUMESETTING_INFILE_UP, nullptr);
        }
        churn[1]->VKT_Deregister();
        churning = true;
        // Handles events for about a millisecond at most, then the round ends and its routers are
        // destroyed. Posts to them may still be waiting at that moment.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        ++rounds;
    }
    poster.join();
    // The poster has finished, but some of its posts may still be in the queue. Only the GUI
    // thread writes to the log, so it needs no lock.
    ASSERT_TRUE(RunEventsUntil([&] { return log.size() == kPosts; }));
    for (int i = 0; i < kPosts; ++i) {
        // The two values of a post are i and -i, so a lost, repeated, reordered or mixed-up
        // message shows at its index.
        ASSERT_EQ(log[i], (Delivery{1, VKT_SYSEXVOLUMESETTING_INFILE_UP, static_cast<WPARAM>(i), -i, {}}));
        ASSERT_EQ(log[i].thread, std::this_thread::get_id());
    }
    EXPECT_GE(counted.load(), kPosts);
    for (const Delivery& d : churnLog) {
        EXPECT_EQ(d.thread, std::this_thread::get_id());
    }
}

} // namespace

namespace {

// A regular expression matched against the error output of the child process, so the parentheses
// of the real text are escaped.
constexpr const char* kOffTheGuiThread = "vktcheck:\n\\(called on the GUI thread\\)\nis not true at\n";

TEST(RouterDeathTest, ARouterMadeOffTheGuiThreadFailsTheCheck) {
    EXPECT_DEATH(
        {
            std::thread t([] { VKT_MessageRouter router; });
            t.join();
        },
        kOffTheGuiThread);
}

// Each call on the registry that belongs to the GUI thread, made from another thread on a router
// the GUI thread made and registered.
TEST(RouterDeathTest, TheRegistryCalledOffTheGuiThreadFailsTheCheck) {
    struct Call {
        const char* name;
        // A plain function pointer, which a lambda converts to only if it captures nothing. That
        // is why the router comes in as an argument.
        void (*call)(VKT_MessageRouter* router);
    };
    // Static, so the lambdas in the table can use its address without capturing it.
    static int doc;
    const Call calls[] = {
        {"VKT_RegisterForMessage",
         [](VKT_MessageRouter* r) { r->VKT_RegisterForMessage(VKT_SYSEXVOLUMESETTING_INFILE_UP, &doc); }},
        {"VKT_Deregister", [](VKT_MessageRouter* r) { r->VKT_Deregister(); }},
        {"VKT_SendToFirstRegistered",
         [](VKT_MessageRouter*) {
             VKT_MessageRouter::VKT_SendToFirstRegistered(VKT_SYSEXVOLUMESETTING_INFILE_UP, &doc, 0, 0);
         }},
        {"VKT_SharedParentHwnd", [](VKT_MessageRouter*) { VKT_MessageRouter::VKT_SharedParentHwnd(); }},
        {"VKT_RegistrationCount", [](VKT_MessageRouter*) { VKT_MessageRouter::VKT_RegistrationCount(); }},
        {"~VKT_MessageRouter", [](VKT_MessageRouter* r) { delete r; }},
    };
    for (const Call& c : calls) {
        EXPECT_DEATH(
            {
                auto* router = new VKT_MessageRouter;
                router->VKT_RegisterForMessage(VKT_SYSEXVOLUMESETTING_INFILE_UP, &doc);
                std::thread t([&] { c.call(router); });
                t.join();
            },
            kOffTheGuiThread)
            << c.name;
    }
    // The one call for any thread stays open to every thread.
    std::vector<Delivery> log;
    TestRouter router(1, &log);
    router.VKT_RegisterForMessage(VKT_SYSEXVOLUMESETTING_INFILE_UP, &doc);
    int posts = 0;
    // The thread is joined in the same statement, so the result is written before it is read
    // below.
    std::thread([&] {
        posts = VKT_MessageRouter::VKT_PostToRegistered(VKT_SYSEXVOLUMESETTING_INFILE_UP, &doc, 1, 2);
    }).join();
    EXPECT_EQ(posts, 1);
    router.VKT_Deregister();
}

} // namespace
