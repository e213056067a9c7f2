// Every window that exists: its handle, object, thread, queue and parent. One lock guards it; a
// post looks the handle up and queues the message under that lock, so a queue cannot go away
// under a poster (a queue's windows leave the table before the queue ends).
#pragma once

#include "platform/messages/MessageQueue.h"
#include "platform/messages/Messages.h"

#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace plat {
class Window;
}

namespace plat::internal {

enum class PostResult { Posted, NoWindow, QueueFull };

class WindowTable {
public:
    static WindowTable& Instance();

    // A new handle (never handed out before) for `window` on the calling thread.
    HWND Add(Window* window, MessageQueue* queue, HWND parent);
    void Remove(HWND hwnd);
    PostResult Post(const MSG& msg);
    bool Contains(HWND hwnd) const;
    // The object of a window of the calling thread, else nullptr.
    Window* FindOnThisThread(HWND hwnd) const;
    // The thread a window belongs to; false when there is no such window.
    bool ThreadOf(HWND hwnd, std::thread::id& thread) const;
    std::vector<Window*> ChildrenOf(HWND parent) const;
    std::vector<Window*> WindowsOfQueue(const MessageQueue* queue) const;

private:
    struct Entry {
        Window* window;
        MessageQueue* queue;
        std::thread::id thread;
        HWND parent;
    };
    mutable std::mutex mutex_;
    std::unordered_map<HWND, Entry> entries_;
    // The children of each window that has some, so that a window's children are found without
    // a walk over every window.
    std::unordered_map<HWND, std::unordered_set<HWND>> children_;
    HWND lastHandle_ = NullHWND;
};

} // namespace plat::internal
