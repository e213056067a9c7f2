// One running instance of the program per name, and the way a second start reaches it.
//
// The instance lock is an exclusive flock on "<name>.lock" in the user's runtime folder
// (XDG_RUNTIME_DIR), taken on a close-on-exec descriptor that is kept for the process's life, so
// the system drops it when the process ends, even by a crash. The lock's holder listens on
// "<name>.sock" in the same folder (a user-only local socket) once its main frame exists; a second
// start probes it and hands it a block of bytes there.
//
// The runtime folder is used only when it is a directory of this user with mode 0700 and the
// socket's path fits 107 bytes; otherwise there is no lock and no channel, and each start runs on
// its own.
//
// Data from the socket is outside input: a frame's length is checked before anything is
// allocated for it (more than 16 MiB: the connection is closed unanswered), and only a peer of
// this user is heard.
#pragma once

#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/messages/WindowMessages.h"

#include <memory>

namespace plat {

// The longest frame a listener accepts.
inline constexpr DWORD kMaxInstanceFrameBytes = 16u << 20;

// The folder of the lock and the socket for the name, or empty when there is none (above).
// Any thread.
String InstanceChannelFolder(const String& name);

enum class InstanceLock {
    // This process holds the lock now (and keeps it until it ends).
    Acquired,
    // Another process (or another descriptor of this one) holds it: an instance runs.
    HeldByAnother,
    // No usable runtime folder, or the lock file cannot be made: no instance can be known.
    NoCheck,
};

// Takes the lock of the name. GUI thread, or the thread that stands for another instance in a
// test; calls for one name must not race.
InstanceLock CreateInstanceLock(const String& name);

// Sends the listener of the name the message number (wParam and lParam 0) and waits up to
// timeoutMs for its window's answer. False when nobody listens or no answer came in time. Any
// thread; blocks the caller only.
bool ProbeInstance(const String& name, UINT message, DWORD timeoutMs, LRESULT* answer);

// Hands the block to the listener of the name. True when it acknowledged the block within
// timeoutMs (the listener acknowledges on receipt, before the block is handled). Any thread.
bool SendCopyDataToInstance(const String& name, const COPYDATASTRUCT& data, DWORD timeoutMs);

// The listening side, on the GUI thread. The target is a window of the GUI thread: a probe is
// sent to it (SendMessage) and its result is the answer; a block is acknowledged at once and then
// posted, so that the target receives WM_COPYDATA (wParam 0, lParam the address of a
// COPYDATASTRUCT valid until its handler returns) from the queue, in the order the blocks came,
// and its handler may run modal loops (boxes) meanwhile.
class InstanceListener {
public:
    InstanceListener();
    ~InstanceListener();
    InstanceListener(const InstanceListener&) = delete;
    InstanceListener& operator=(const InstanceListener&) = delete;

    // Only the process that holds the name's lock listens: it removes a socket that an ended
    // instance left, then listens. False when this process does not hold the lock, there is no
    // channel, or listening fails.
    bool Listen(const String& name, HWND target);
    bool IsListening() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace plat
