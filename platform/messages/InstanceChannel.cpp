/*
 * Lets one process per name hold a file lock and answer later starts over a local socket. The
 * sending side builds a frame and passes it to Exchange, which connects, sends, and waits for an
 * eight-byte answer under a single deadline. On the listening side each accepted socket carries
 * one frame: Read waits until it is complete, then either sends the probe to the target window or
 * queues the block for BlockDelivery, and replies. CreateInstanceLock must have succeeded in this
 * process before Listen, which checks the recorded names. Both sides derive their paths from
 * InstanceChannelFolder, so they agree on whether a channel exists.
 */
#include "platform/messages/InstanceChannel.h"

#include "platform/messages/HiddenWindow.h"
#include "platform/messages/Messages.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QVariant>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <set>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace plat {

namespace {

// Frames: kind and payload length as little-endian 32-bit words, then the payload. A probe's
// payload is the message number (4 bytes); a block's is dwData (8 bytes) and the data. The answer
// to either is one little-endian 64-bit word: the window's result, or 1 for a received block.
constexpr std::uint32_t kProbeFrame = 1;
constexpr std::uint32_t kCopyDataFrame = 2;
constexpr std::size_t kHeaderBytes = 8;
constexpr std::size_t kAnswerBytes = 8;
// The longest path a local socket address holds (its 108 bytes less the NUL).
constexpr std::size_t kMaxSocketPath = sizeof(sockaddr_un::sun_path) - 1;

// Shifting out the low byte first makes the result independent of the machine's byte order: 0x0111
// in 4 bytes becomes 11 01 00 00.
void PutLittleEndian(std::vector<unsigned char>& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
}

std::uint64_t GetLittleEndian(const unsigned char* in, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        // Each byte is widened before the shift, because a plain int could not hold shifts of up
        // to 56 bits.
        value |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    }
    return value;
}

String SocketPath(const String& folder, const String& name) {
    return folder + "/" + name + ".sock";
}

String LockPath(const String& folder, const String& name) {
    return folder + "/" + name + ".lock";
}

// Names this process holds the lock of (the descriptors stay open until the process ends).
struct HeldLocks {
    std::mutex mutex;
    std::set<std::string> names;
};

HeldLocks& Held() {
    static HeldLocks held;
    return held;
}

bool HoldsLock(const String& name) {
    std::lock_guard<std::mutex> lock(Held().mutex);
    return Held().names.count(name) != 0;
}

using Clock = std::chrono::steady_clock;

// Clamped at 0, since poll takes a negative timeout as "wait without limit". Past the deadline
// poll therefore only checks the present state.
int MillisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// An interrupted poll is repeated with the time still left, so signals cannot stretch the wait. A
// descriptor that reports only an error or hang-up, without the wanted event, counts as failure.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd p{fd, events, 0};
        const int ready = poll(&p, 1, MillisecondsLeft(deadline));
        if (ready > 0) {
            return (p.revents & events) != 0;
        }
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

// One exchange with the listener: the frame out, the answer back, all before the deadline.
bool Exchange(const String& name, const std::vector<unsigned char>& frame, DWORD timeoutMs,
              std::uint64_t* answer) {
    // One deadline covers connecting, sending and receiving together: if connecting takes 300 ms
    // of 1000, about 700 ms remain for the rest.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    const String folder = InstanceChannelFolder(name);
    if (folder.empty()) {
        return false;
    }
    const String path = SocketPath(folder, name);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path fits because InstanceChannelFolder refuses longer ones, and the zeroed structure
    // supplies the ending NUL.
    std::memcpy(address.sun_path, path.data(), path.size());

    // Non-blocking, so that waiting happens in WaitFor, where the deadline applies, and not inside
    // send or recv.
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return false;
    }
    bool ok = false;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 ||
        ((errno == EINPROGRESS || errno == EAGAIN) && WaitFor(fd, POLLOUT, deadline))) {
        ok = true;
        std::size_t sent = 0;
        while (ok && sent < frame.size()) {
            // Without MSG_NOSIGNAL, a listener that closed its end would raise SIGPIPE and could
            // end this process; with it, send just fails. A short write is normal for large
            // blocks, so the loop goes on from what was sent.
            const ssize_t n = send(fd, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
            if (n > 0) {
                sent += static_cast<std::size_t>(n);
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else if (n < 0 && errno == EAGAIN) {
                ok = WaitFor(fd, POLLOUT, deadline);
            } else {
                ok = false;
            }
        }
        unsigned char reply[kAnswerBytes];
        std::size_t got = 0;
        while (ok && got < kAnswerBytes) {
            const ssize_t n = recv(fd, reply + got, kAnswerBytes - got, 0);
            if (n > 0) {
                got += static_cast<std::size_t>(n);
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else if (n < 0 && errno == EAGAIN) {
                ok = WaitFor(fd, POLLIN, deadline);
            } else {
                ok = false; // closed unanswered
            }
        }
        // The caller's answer is written only after all eight bytes have come; on failure it keeps
        // its old value.
        if (ok) {
            *answer = GetLittleEndian(reply, 8);
        }
    }
    close(fd);
    return ok;
}

// The kernel supplies the peer's user id for the connection, so it does not depend on anything the
// peer sends.
bool PeerIsThisUser(qintptr descriptor) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == geteuid();
}

} // namespace

String InstanceChannelFolder(const String& name) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // A slash in the name would move the lock and socket out of the folder, and a relative runtime
    // path would depend on the current directory.
    if (runtime == nullptr || runtime[0] != '/' || name.empty() || name.find('/') != std::string::npos) {
        return String();
    }
    struct stat info {};
    // lstat does not follow a link, so a symbolic link in place of the folder is refused. The mask
    // 07777 takes in the special bits too: mode 01700 fails just as 0755 does.
    if (lstat(runtime, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid() ||
        (info.st_mode & 07777) != 0700) {
        return String();
    }
    String folder(runtime);
    // Trailing slashes go before the length check, so "/run/user/1000/" and "/run/user/1000" give
    // the same paths. A lone "/" is kept.
    while (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    // The lock uses this check as well, so a name whose socket path is too long gets no lock
    // either, and no start finds a lock without a channel to reach its holder.
    if (SocketPath(folder, name).size() > kMaxSocketPath) {
        return String();
    }
    return folder;
}

InstanceLock CreateInstanceLock(const String& name) {
    const String folder = InstanceChannelFolder(name);
    if (folder.empty()) {
        return InstanceLock::NoCheck;
    }
    const String path = LockPath(folder, name);
    // O_CLOEXEC matters to the lock itself: a program started from here would otherwise inherit
    // the descriptor and could keep the lock after this process ended.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        return InstanceLock::NoCheck;
    }
    struct stat info {};
    // The opened file is examined, not the path, so the answer concerns the very file that is
    // locked next.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
        close(fd);
        return InstanceLock::NoCheck;
    }
    int locked = 0;
    do {
        // LOCK_NB makes a second start learn at once that the lock is taken. A repeated call in
        // this process opens a new description, so it too gets HeldByAnother.
        locked = flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // errno is read before close, which may change it.
        const bool held = errno == EWOULDBLOCK;
        close(fd);
        return held ? InstanceLock::HeldByAnother : InstanceLock::NoCheck;
    }
    // The descriptor is never closed: the lock lasts as long as the process.
    std::lock_guard<std::mutex> lock(Held().mutex);
    // Listen looks the name up here.
    Held().names.insert(name);
    return InstanceLock::Acquired;
}

bool ProbeInstance(const String& name, UINT message, DWORD timeoutMs, LRESULT* answer) {
    std::vector<unsigned char> frame;
    PutLittleEndian(frame, kProbeFrame, 4);
    // The payload length, so a whole probe is 8 + 4 = 12 bytes.
    PutLittleEndian(frame, 4, 4);
    PutLittleEndian(frame, message, 4);
    std::uint64_t reply = 0;
    if (!Exchange(name, frame, timeoutMs, &reply)) {
        return false;
    }
    if (answer != nullptr) {
        *answer = static_cast<LRESULT>(reply);
    }
    return true;
}

bool SendCopyDataToInstance(const String& name, const COPYDATASTRUCT& data, DWORD timeoutMs) {
    // The 8 bytes of dwData count towards the limit, leaving 16777208 for the data. Subtracting
    // from the constant avoids the overflow that adding to cbData could cause.
    if (data.cbData > kMaxInstanceFrameBytes - 8 || (data.cbData > 0 && data.lpData == nullptr)) {
        return false;
    }
    std::vector<unsigned char> frame;
    frame.reserve(kHeaderBytes + 8 + data.cbData);
    PutLittleEndian(frame, kCopyDataFrame, 4);
    // For 5 bytes of data the length is 13 and the whole frame 21 bytes.
    PutLittleEndian(frame, 8 + static_cast<std::uint64_t>(data.cbData), 4);
    PutLittleEndian(frame, data.dwData, 8);
    const auto* bytes = static_cast<const unsigned char*>(data.lpData);
    frame.insert(frame.end(), bytes, bytes + data.cbData);
    std::uint64_t reply = 0;
    return Exchange(name, frame, timeoutMs, &reply) && reply == 1;
}

// Hands received blocks to the target one by one from the GUI thread's queue.
class BlockDelivery : public HiddenWindow {
public:
    static constexpr UINT kDeliver = WM_USER + 1;

    struct Block {
        std::uintptr_t dwData = 0;
        QByteArray bytes;
    };

    HWND target = NullHWND;
    std::deque<Block> blocks;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != kDeliver || blocks.empty()) {
            return Window::WindowProc(message, wParam, lParam);
        }
        // The block leaves the queue before its handler runs, as the handler may run a modal
        // loop in which the next block is delivered.
        const Block block = std::move(blocks.front());
        blocks.pop_front();
        COPYDATASTRUCT data;
        data.dwData = block.dwData;
        data.cbData = static_cast<DWORD>(block.bytes.size());
        // Points into the local block, which lives until this method returns; the receiver must
        // copy what it wants to keep.
        data.lpData = block.bytes.constData();
        ::plat::SendMessage(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
        return 0;
    }
};

struct InstanceListener::Impl {
    std::unique_ptr<QLocalServer> server;
    BlockDelivery delivery;

    void Accept(QLocalSocket* socket) {
        if (!PeerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            return;
        }
        // Qt buffers no more than one frame's worth before the length has been checked.
        socket->setReadBufferSize(static_cast<qint64>(kHeaderBytes + kMaxInstanceFrameBytes));
        // Becomes null when the socket is destroyed, so the handler below does not use a dead
        // pointer.
        QPointer<QLocalSocket> guarded(socket);
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, guarded] {
            if (guarded) {
                Read(guarded.data());
            }
        });
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Bytes may have arrived before readyRead was connected, and no further signal need come
        // for them.
        Read(socket);
    }

    void Close(QLocalSocket* socket) {
        // Signals are cut off first, so that abort does not set off the handlers connected in
        // Accept.
        socket->disconnect();
        socket->abort();
        socket->deleteLater();
    }

    void Read(QLocalSocket* socket) {
        if (socket->property("answered").toBool() ||
            socket->bytesAvailable() < static_cast<qint64>(kHeaderBytes)) {
            return;
        }
        unsigned char header[kHeaderBytes];
        // Peeked, not read: an incomplete frame leaves its header in the buffer, and the next
        // readyRead parses it again from the start.
        socket->peek(reinterpret_cast<char*>(header), kHeaderBytes);
        const std::uint64_t kind = GetLittleEndian(header, 4);
        const std::uint64_t length = GetLittleEndian(header + 4, 4);
        // A block needs at least the 8 bytes of dwData; length 8 exactly is a block with no data.
        const bool valid = (kind == kProbeFrame && length == 4) ||
                           (kind == kCopyDataFrame && length >= 8 && length <= kMaxInstanceFrameBytes);
        if (!valid) {
            Close(socket);
            return;
        }
        if (socket->bytesAvailable() < static_cast<qint64>(kHeaderBytes + length)) {
            return; // the rest is still coming
        }
        socket->skip(kHeaderBytes);
        const QByteArray payload = socket->read(static_cast<qint64>(length));
        const auto* bytes = reinterpret_cast<const unsigned char*>(payload.constData());
        // Marked before the probe is sent, so that a readyRead arriving while the target's handler
        // runs does not process the socket again. It also limits a connection to one frame.
        socket->setProperty("answered", true);
        std::uint64_t answer = 1;
        if (kind == kProbeFrame) {
            const UINT message = static_cast<UINT>(GetLittleEndian(bytes, 4));
            // The cast to unsigned and ProbeInstance's cast back preserve a negative result such
            // as -1.
            answer = static_cast<std::uint64_t>(SendMessage(delivery.target, message, 0, 0));
        } else {
            BlockDelivery::Block block;
            block.dwData = static_cast<std::uintptr_t>(GetLittleEndian(bytes, 8));
            block.bytes = payload.mid(8);
            // Queued before the message is posted, so that kDeliver finds its block; one message
            // goes out per block, and taking from the front keeps the order of arrival.
            delivery.blocks.push_back(std::move(block));
            delivery.PostMessage(BlockDelivery::kDeliver);
        }
        std::vector<unsigned char> reply;
        PutLittleEndian(reply, answer, 8);
        socket->write(reinterpret_cast<const char*>(reply.data()), static_cast<qint64>(reply.size()));
        socket->flush();
        // Closes once pending output is written; the disconnected signal then deletes the socket.
        socket->disconnectFromServer();
    }
};

InstanceListener::InstanceListener() : impl_(std::make_unique<Impl>()) {}

InstanceListener::~InstanceListener() {
    if (impl_->server) {
        impl_->server->close();
    }
}

bool InstanceListener::Listen(const String& name, HWND target) {
    if (impl_->server || !HoldsLock(name)) {
        return false;
    }
    const String folder = InstanceChannelFolder(name);
    if (folder.empty() || !impl_->delivery.Create()) {
        return false;
    }
    // Set before listening starts, as the first connection may already carry a probe for it.
    impl_->delivery.target = target;
    const QString path = QFile::decodeName(QByteArray::fromStdString(SocketPath(folder, name)));
    // Only the lock's holder gets here, so the socket file can only be one that an ended instance
    // left behind.
    QLocalServer::removeServer(path);
    auto server = std::make_unique<QLocalServer>();
    // Has to precede listen, which creates the socket file with these access rights.
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server->listen(path)) {
        return false;
    }
    QLocalServer* raw = server.get();
    QObject::connect(raw, &QLocalServer::newConnection, raw, [this, raw] {
        // Takes all waiting connections, since several may be pending by the time the signal is
        // handled.
        while (QLocalSocket* socket = raw->nextPendingConnection()) {
            impl_->Accept(socket);
        }
    });
    // Stored only after listen succeeded, so a failed attempt leaves IsListening false. The raw
    // pointer captured above stays valid across the move.
    impl_->server = std::move(server);
    return true;
}

bool InstanceListener::IsListening() const {
    return impl_->server && impl_->server->isListening();
}

} // namespace plat
