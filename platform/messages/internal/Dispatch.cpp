/*
 * Connects window handles to queues and handlers. Posts go through the WindowTable, while sends
 * run the handler at once on the calling thread. SendMessage and DispatchMessage both end in
 * GuardedWindowProc, which looks the handle up and turns a std::exception from the handler into a
 * message box. The functions that ask about waiting messages or process them act on the calling
 * thread's queue, as chosen by CurrentQueue.
 */
#include "platform/core/Exception.h"
#include "platform/core/MessageBox.h"
#include "platform/messages/MessageQueue.h"
#include "platform/messages/Thread.h"
#include "platform/messages/Window.h"
#include "platform/messages/internal/GuiMessageQueue.h"
#include "platform/messages/internal/WindowTable.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <string>

namespace plat::internal {

namespace {
thread_local MessageQueue* t_threadQueue = nullptr;
}

// A queue set by SetThreadQueue comes first, then the GUI queue on the GUI thread. Other threads
// get nullptr, on which Window::Create aborts and the query functions below answer false or 0.
MessageQueue* CurrentQueue() {
    if (t_threadQueue != nullptr) {
        return t_threadQueue;
    }
    if (IsGuiThread()) {
        return &GuiMessageQueue::Instance();
    }
    return nullptr;
}

// Affects the calling thread only. The pointer is not owned here.
void SetThreadQueue(MessageQueue* queue) {
    t_threadQueue = queue;
}

void FatalMisuse(const char* text) {
    std::fprintf(stderr, "%s\n", text);
    std::fflush(stderr);
    std::abort();
}

namespace {

std::string ReportText(const std::exception& e) {
    const auto* own = dynamic_cast<const Exception*>(&e);
    return own != nullptr ? std::string(own->ErrorMessage()) : std::string(e.what());
}

void ShowReport(const std::string& text) {
    const QCoreApplication* app = QCoreApplication::instance();
    const std::string caption = app != nullptr ? QCoreApplication::applicationName().toStdString() : "";
    MessageBox(NullHWND, text.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION | MB_SYSTEMMODAL);
}

// The GUI thread's window that shows the reports posted to it, one box per post, in order.
class PostedReports final : public Window {
public:
    static constexpr UINT kShowReport = WM_APP + 0x3FF0;

    // Makes the window on the first report. The text is stored before the post, so that the
    // handler finds it when the message arrives.
    void Add(std::string text) {
        if (GetSafeHwnd() == NullHWND) {
            Create();
        }
        texts_.push_back(std::move(text));
        PostMessage(kShowReport);
    }
    LRESULT WindowProc(UINT message, WPARAM, LPARAM) override {
        if (message != kShowReport || texts_.empty()) {
            return 0;
        }
        // The text leaves the deque before the box opens: should the box run a nested event loop,
        // the next kShowReport must find the next text, not this one again.
        const std::string text = std::move(texts_.front());
        texts_.pop_front();
        ShowReport(text);
        return 0;
    }

private:
    std::deque<std::string> texts_;
};

} // namespace

void ReportHandlerException(const std::exception& e) {
    ShowReport(ReportText(e));
}

// On the GUI thread the box waits for the message loop, so the caller returns before it opens. On
// any other thread the box is shown directly.
void ReportHandlerExceptionByPost(const std::exception& e) {
    if (!IsGuiThread()) {
        ReportHandlerException(e);
        return;
    }
    // Made on first use and kept for the process: its window outlives every widget that reports.
    static PostedReports* reports = new PostedReports;
    reports->Add(ReportText(e));
}

// The handle is resolved at dispatch, not at post, so a message whose window has been destroyed
// meanwhile ends here with 0. A handler that throws a std::exception also yields 0; other
// exception types pass on to the caller.
LRESULT GuardedWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* window = WindowTable::Instance().FindOnThisThread(hwnd);
    if (window == nullptr) {
        return 0;
    }
    try {
        return window->WindowProc(message, wParam, lParam);
    } catch (const std::exception& e) {
        ReportHandlerException(e);
    }
    return 0;
}

} // namespace plat::internal

namespace plat {

using internal::WindowTable;

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd == NullHWND) {
        return 0;
    }
    return WindowTable::Instance().Post(MSG{hwnd, message, wParam, lParam}) == internal::PostResult::Posted;
}

// The handler runs before this returns, ahead of messages still queued for the window. A handle
// missing from the table gives 0; a window of another thread aborts the process.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    std::thread::id thread;
    if (!WindowTable::Instance().ThreadOf(hwnd, thread)) {
        return 0;
    }
    if (thread != std::this_thread::get_id()) {
        internal::FatalMisuse("plat::SendMessage: the window belongs to another thread");
    }
    return internal::GuardedWindowProc(hwnd, message, wParam, lParam);
}

bool IsWindow(HWND hwnd) {
    return hwnd != NullHWND && WindowTable::Instance().Contains(hwnd);
}

bool IsMessageWaiting(HWND hwnd, UINT message) {
    const internal::MessageQueue* queue = internal::CurrentQueue();
    return queue != nullptr && queue->IsWaiting(hwnd, message);
}

bool HasPostedMessages() {
    const internal::MessageQueue* queue = internal::CurrentQueue();
    return queue != nullptr && queue->HasMessages();
}

int ProcessPostedMessages() {
    internal::MessageQueue* queue = internal::CurrentQueue();
    return queue != nullptr ? queue->ProcessAll() : 0;
}

// A message without a window has no handler, so it ends here.
void DispatchMessage(const MSG& msg) {
    if (msg.hwnd != NullHWND) {
        internal::GuardedWindowProc(msg.hwnd, msg.message, msg.wParam, msg.lParam);
    }
}

// The hook is used without a lock while the GUI thread drains its queue, which is why no other
// thread may set it.
void SetPreDispatchHook(PreDispatchHook hook) {
    if (!IsGuiThread()) {
        internal::FatalMisuse("plat::SetPreDispatchHook: GUI thread only");
    }
    internal::GuiMessageQueue::Instance().SetPreDispatchHook(std::move(hook));
}

void SetQueueEmptyHook(QueueEmptyHook hook) {
    if (!IsGuiThread()) {
        internal::FatalMisuse("plat::SetQueueEmptyHook: GUI thread only");
    }
    internal::GuiMessageQueue::Instance().SetQueueEmptyHook(std::move(hook));
}

} // namespace plat
