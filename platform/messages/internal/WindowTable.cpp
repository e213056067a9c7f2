/*
 * Keeps the process-wide register that maps window handles to their objects, queues and threads.
 * Add and Remove keep two maps in step: one entry per window, and a set of child handles per
 * parent. The lookups return copies or snapshots, so the lock is free again before the caller acts
 * on a result and may call back into the table.
 */
#include "platform/messages/internal/WindowTable.h"

namespace plat::internal {

WindowTable& WindowTable::Instance() {
    // Never destroyed: posts from other threads may still arrive while static objects go away.
    static WindowTable* const table = new WindowTable;
    return *table;
}

HWND WindowTable::Add(Window* window, MessageQueue* queue, HWND parent) {
    std::lock_guard lock(mutex_);
    // One more increment past the largest value would wrap round and give out old handles again.
    if (lastHandle_ == ~HWND{0}) {
        FatalMisuse("plat::Window: window handles used up");
    }
    const HWND hwnd = ++lastHandle_;
    entries_.emplace(hwnd, Entry{window, queue, std::this_thread::get_id(), parent});
    // Windows without a parent are not listed here; WindowsOfQueue finds them by their null
    // parent.
    if (parent != NullHWND) {
        children_[parent].insert(hwnd);
    }
    return hwnd;
}

void WindowTable::Remove(HWND hwnd) {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(hwnd);
    if (it == entries_.end()) {
        return;
    }
    // Empty sets are dropped, so children_ holds only parents that have children. A parent removed
    // first leaves its set behind until its last child is removed.
    if (const auto siblings = children_.find(it->second.parent); siblings != children_.end()) {
        siblings->second.erase(hwnd);
        if (siblings->second.empty()) {
            children_.erase(siblings);
        }
    }
    entries_.erase(it);
}

PostResult WindowTable::Post(const MSG& msg) {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(msg.hwnd);
    if (it == entries_.end()) {
        return PostResult::NoWindow;
    }
    return it->second.queue->Post(msg) ? PostResult::Posted : PostResult::QueueFull;
}

bool WindowTable::Contains(HWND hwnd) const {
    std::lock_guard lock(mutex_);
    return entries_.count(hwnd) != 0;
}

Window* WindowTable::FindOnThisThread(HWND hwnd) const {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(hwnd);
    // A window of another thread is treated like a missing one, so callers get only objects that
    // belong to their own thread.
    if (it == entries_.end() || it->second.thread != std::this_thread::get_id()) {
        return nullptr;
    }
    return it->second.window;
}

bool WindowTable::ThreadOf(HWND hwnd, std::thread::id& thread) const {
    std::lock_guard lock(mutex_);
    const auto it = entries_.find(hwnd);
    if (it == entries_.end()) {
        return false;
    }
    thread = it->second.thread;
    return true;
}

std::vector<Window*> WindowTable::ChildrenOf(HWND parent) const {
    std::lock_guard lock(mutex_);
    std::vector<Window*> children;
    const auto found = children_.find(parent);
    if (found == children_.end()) {
        return children;
    }
    children.reserve(found->second.size());
    for (const HWND child : found->second) {
        if (const auto it = entries_.find(child); it != entries_.end()) {
            children.push_back(it->second.window);
        }
    }
    return children;
}

std::vector<Window*> WindowTable::WindowsOfQueue(const MessageQueue* queue) const {
    std::lock_guard lock(mutex_);
    std::vector<Window*> windows;
    for (const auto& [hwnd, entry] : entries_) {
        // Only top-level windows are returned; their children are reached through ChildrenOf.
        if (entry.queue == queue && entry.parent == NullHWND) {
            windows.push_back(entry.window);
        }
    }
    return windows;
}

} // namespace plat::internal
