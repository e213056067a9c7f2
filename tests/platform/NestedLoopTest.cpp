// Posts are handled inside a nested event loop that a message handler runs.
#include "platform/messages/HiddenWindow.h"
#include "platform/messages/Messages.h"
#include "support/GuiTestKit.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

using namespace plat;

namespace {

constexpr UINT kOuter = WM_APP + 0x300;
constexpr UINT kInner = WM_APP + 0x301;

// A handler that runs a nested event loop (as a modal box does) still sees later posts handled
// inside that loop, in order, as the old framework's modal loops did.
class NestingWindow : public HiddenWindow {
public:
    std::vector<UINT> order;
    bool innerSeenInside = false;
    LRESULT WindowProc(UINT message, WPARAM, LPARAM) override {
        order.push_back(message);
        if (message == kOuter) {
            PostMessage(kInner);
            QEventLoop loop;
            QTimer::singleShot(2000, &loop, &QEventLoop::quit);
            QTimer poll;
            QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
                if (order.size() >= 2) {
                    loop.quit();
                }
            });
            poll.start(1);
            loop.exec();
            innerSeenInside = order.size() >= 2;
            order.push_back(kOuter + 0x10);
        }
        return 0;
    }
};

TEST(WindowNestedLoop, PostsAreHandledInsideAHandlersNestedLoop) {
    NestingWindow w;
    ASSERT_TRUE(w.Create());
    w.PostMessage(kOuter);
    guitest::RunUntil([&] { return w.order.size() >= 3; }, 5000);
    EXPECT_TRUE(w.innerSeenInside);
    EXPECT_EQ(w.order, (std::vector<UINT>{kOuter, kInner, kOuter + 0x10}));
}

} // namespace
