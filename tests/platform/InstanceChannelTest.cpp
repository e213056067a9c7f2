// The instance lock and the channel to the running instance, with a second thread standing for
// the other instance.
#include "support/GuiTestKit.h"

#include "platform/messages/HiddenWindow.h"
#include "platform/messages/InstanceChannel.h"
#include "platform/messages/RegisteredMessages.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace guitest;

// A runtime folder of the test's own for the channel, mode 0700.
class RuntimeFolder {
public:
    RuntimeFolder() {
        // The old value is copied because setenv may invalidate the pointer from getenv. The flag
        // keeps an unset variable apart from one set to an empty string.
        if (const char* previous = std::getenv("XDG_RUNTIME_DIR")) {
            previous_ = previous;
            hadPrevious_ = true;
        }
        setenv("XDG_RUNTIME_DIR", QFile::encodeName(dir_.path()).constData(), 1);
        // The mode matters: with 0755 the channel refuses the folder, and CreateInstanceLock gives
        // NoCheck instead of Acquired.
        chmod(QFile::encodeName(dir_.path()).constData(), 0700);
    }
    ~RuntimeFolder() {
        // This body runs before dir_ is destroyed, so the variable no longer names the folder by
        // the time the folder is deleted.
        if (hadPrevious_) {
            setenv("XDG_RUNTIME_DIR", previous_.c_str(), 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
    }
    QString Path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    std::string previous_;
    bool hadPrevious_ = false;
};

// Each test its own name: locks are held until the process ends.
String UniqueName() {
    // The process id separates test programs running at the same time, the counter the calls
    // within one.
    static int n = 0;
    return "Veltrino-TEST-" + std::to_string(getpid()) + "-" + std::to_string(++n);
}

// The running instance's main frame: answers the probe with the probe's number, records blocks.
class MainFrameStandIn : public HiddenWindow {
public:
    explicit MainFrameStandIn(UINT probe) : probe_(probe) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == probe_) {
            return probe_;
        }
        if (message == WM_COPYDATA) {
            const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            // Built from pointer and length, so zero bytes inside a block are kept.
            blocks.emplace_back(static_cast<const char*>(data->lpData), data->cbData);
            dwData.push_back(data->dwData);
            // The block is recorded before onBlock and counted after it. While onBlock runs a
            // nested loop, `blocks` already holds the block but `handled` does not count it yet.
            if (onBlock) {
                onBlock();
            }
            ++handled;
            return 0;
        }
        return Window::WindowProc(message, wParam, lParam);
    }
    std::vector<std::string> blocks;
    std::vector<std::uintptr_t> dwData;
    std::function<void()> onBlock;
    std::atomic<int> handled{0};

private:
    UINT probe_;
};

// Runs `work` on another thread while the GUI thread's loop runs; returns when it has finished.
void OnOtherInstance(const std::function<void()>& work, int ms = 10000) {
    // The GUI thread must keep processing events while `work` runs, since the listener and the
    // frame live there and could not answer otherwise. `done` is set last, after everything `work`
    // writes.
    std::atomic<bool> done{false};
    std::thread other([&] {
        work();
        done = true;
    });
    RunUntil([&] { return done.load(); }, ms);
    // After the join the caller may read plain variables that `work` wrote. If the time ran out
    // first, this waits for `work` without running the loop.
    other.join();
}

COPYDATASTRUCT Block(const std::string& bytes) {
    COPYDATASTRUCT data;
    data.dwData = 0;
    data.cbData = static_cast<DWORD>(bytes.size());
    // Only the pointer is stored, so the string must outlive the struct; passing a temporary and
    // keeping the result would leave it dangling.
    data.lpData = bytes.data();
    return data;
}

TEST(InstanceChannelThreads, ASecondLockSeesAnInstance) {
    RuntimeFolder folder;
    const String name = UniqueName();
    ASSERT_EQ(CreateInstanceLock(name), InstanceLock::Acquired);
    InstanceLock seen = InstanceLock::Acquired;
    // Both calls come from one process, so the lock has to conflict between two threads of it,
    // which a POSIX record lock, owned by the process, would not do.
    OnOtherInstance([&] { seen = CreateInstanceLock(name); });
    EXPECT_EQ(seen, InstanceLock::HeldByAnother);
    const int flags = [&] {
        // The lock's descriptor does not reach programs the instance starts.
        for (int fd = 3; fd < 1024; ++fd) {
            char link[64];
            char target[4096];
            snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
            const ssize_t n = readlink(link, target, sizeof target - 1);
            if (n > 0 && std::string(target, n).find(name + ".lock") != std::string::npos) {
                return fcntl(fd, F_GETFD);
            }
        }
        return -1;
    }();
    // -1 means that no descriptor points to the lock file; it has to be ruled out first, because
    // -1 has all bits set and would pass the FD_CLOEXEC check.
    ASSERT_GE(flags, 0) << "the lock's descriptor stays open";
    EXPECT_TRUE(flags & FD_CLOEXEC);
}

TEST(InstanceChannelThreads, TheHolderRemovesAStaleSocketListensAndAnswersTheProbeInTime) {
    RuntimeFolder folder;
    const String name = UniqueName();
    const UINT probe = RegisterWindowMessage("VKT_TEST_PROBE");
    // A socket file that an ended instance left behind.
    {
        const std::string path = folder.Path().toStdString() + "/" + name + ".sock";
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        memcpy(address.sun_path, path.c_str(), path.size());
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        // Closing a bound Unix socket leaves its file behind, and a later bind to that path fails
        // until the file is removed.
        close(fd);
    }
    MainFrameStandIn frame(probe);
    ASSERT_TRUE(frame.Create());
    InstanceListener notHolder;
    // This has to come before the lock is taken: once this process holds it, the same call
    // succeeds, as the second listener shows.
    EXPECT_FALSE(notHolder.Listen(name, frame.GetSafeHwnd())) << "only the lock's holder listens";

    ASSERT_EQ(CreateInstanceLock(name), InstanceLock::Acquired);
    InstanceListener listener;
    ASSERT_TRUE(listener.Listen(name, frame.GetSafeHwnd()));
    struct stat info {};
    ASSERT_EQ(stat((folder.Path().toStdString() + "/" + name + ".sock").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0077, 0u) << "user-only socket";

    bool answered = false;
    LRESULT answer = 0;
    OnOtherInstance([&] { answered = ProbeInstance(name, probe, 200, &answer); });
    EXPECT_TRUE(answered);
    EXPECT_EQ(answer, static_cast<LRESULT>(probe));
}

TEST(InstanceChannelThreads, AGuiThreadBusyLongerThanTheProbesTimeOutIsNotFound) {
    RuntimeFolder folder;
    const String name = UniqueName();
    const UINT probe = RegisterWindowMessage("VKT_TEST_PROBE");
    MainFrameStandIn frame(probe);
    ASSERT_TRUE(frame.Create());
    ASSERT_EQ(CreateInstanceLock(name), InstanceLock::Acquired);
    InstanceListener listener;
    ASSERT_TRUE(listener.Listen(name, frame.GetSafeHwnd()));

    // -1 while the probe is under way, then 0 or 1, so the wait below ends on either result.
    std::atomic<int> answered{-1};
    std::thread other([&] {
        LRESULT answer = 0;
        answered = ProbeInstance(name, probe, 200, &answer) ? 1 : 0;
    });
    // OnOtherInstance would run the loop at once, so the thread is started by hand here. The sleep
    // handles no events and, at 300 ms, outlasts the probe's 200 ms.
    QThread::msleep(300); // the GUI thread is busy
    RunUntil([&] { return answered.load() >= 0; });
    other.join();
    EXPECT_EQ(answered.load(), 0);
    RunFor(50); // the late probe is read and its answer goes nowhere
}

TEST(InstanceChannelThreads, ABlockIsAcknowledgedWhileAnEarlierOnesHandlerShowsABox) {
    RuntimeFolder folder;
    const String name = UniqueName();
    const UINT probe = RegisterWindowMessage("VKT_TEST_PROBE");
    MainFrameStandIn frame(probe);
    ASSERT_TRUE(frame.Create());
    ASSERT_EQ(CreateInstanceLock(name), InstanceLock::Acquired);
    InstanceListener listener;
    ASSERT_TRUE(listener.Listen(name, frame.GetSafeHwnd()));
    std::atomic<bool> boxUp{false};
    frame.onBlock = [&] {
        // Only the first block opens the box: for the second the size is 2, whether it is handled
        // inside the nested loop or after it.
        if (frame.blocks.size() == 1) {
            // A box that the user answers after 2 s: a modal loop on the GUI thread.
            boxUp = true;
            QEventLoop box;
            QTimer::singleShot(2000, &box, &QEventLoop::quit);
            box.exec();
            boxUp = false;
        }
    };
    // The explicit length keeps the zero byte (5 + 1 + 5 = 11); without it the string would end at
    // "first".
    const std::string first("first\0block", 11);
    const std::string second = "second";
    bool firstAcknowledged = false;
    bool secondAcknowledged = false;
    bool secondWhileBoxUp = false;
    OnOtherInstance([&] {
        firstAcknowledged = SendCopyDataToInstance(name, Block(first), 1000);
        // The first acknowledgement may come before its handler has started, so the second block
        // waits until the box is up.
        while (!boxUp) {
            QThread::msleep(5);
        }
        secondAcknowledged = SendCopyDataToInstance(name, Block(second), 1000);
        // Read right after the acknowledgement. The 1000 ms limit is shorter than the box's 2000
        // ms, so an answer held back until the box closes comes too late.
        secondWhileBoxUp = boxUp;
    });
    EXPECT_TRUE(firstAcknowledged);
    EXPECT_TRUE(secondAcknowledged);
    EXPECT_TRUE(secondWhileBoxUp) << "acknowledged before the box was answered";
    RunUntil([&] { return frame.handled.load() == 2 && !boxUp; }, 4000);
    // Leaves time for a block delivered twice to show up as a third entry.
    RunFor(50);
    EXPECT_EQ(frame.blocks, (std::vector<std::string>{first, second})) << "each block handled once, in order";
}

TEST(InstanceChannelThreads, AFrameLongerThanTheLimitIsClosedUnanswered) {
    RuntimeFolder folder;
    const String name = UniqueName();
    const UINT probe = RegisterWindowMessage("VKT_TEST_PROBE");
    MainFrameStandIn frame(probe);
    ASSERT_TRUE(frame.Create());
    ASSERT_EQ(CreateInstanceLock(name), InstanceLock::Acquired);
    InstanceListener listener;
    ASSERT_TRUE(listener.Listen(name, frame.GetSafeHwnd()));

    const std::string path = folder.Path().toStdString() + "/" + name + ".sock";
    // recv returns -1 or more, so -2 still standing at the end means that connecting or sending
    // failed.
    ssize_t received = -2;
    OnOtherInstance([&] {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        memcpy(address.sun_path, path.c_str(), path.size());
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(fd);
            return;
        }
        // A block frame claiming 2^31 bytes, and the start of its payload.
        const unsigned char header[16] = {2, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0};
        // Read as little-endian, bytes 4 to 7 (0, 0, 0, 0x80) make 0x80000000, the claimed length.
        // MSG_NOSIGNAL turns a connection closed early into an error instead of a SIGPIPE that
        // would end the test program.
        if (send(fd, header, sizeof header, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof header)) {
            close(fd);
            return;
        }
        // If the listener neither answers nor closes, recv gives -1 after 5 s, well within
        // OnOtherInstance's 10 s; an orderly close gives 0.
        timeval wait{5, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        char answer[8];
        received = recv(fd, answer, sizeof answer, 0);
        close(fd);
    });
    EXPECT_EQ(received, 0) << "closed without an answer";
    EXPECT_TRUE(frame.blocks.empty());
    EXPECT_TRUE(listener.IsListening()) << "the listener goes on";
}

TEST(InstanceChannel, WithoutTheUsersOwnPrivateRuntimeFolderThereIsNoCheck) {
    RuntimeFolder folder;
    const QByteArray path = QFile::encodeName(folder.Path());
    ASSERT_EQ(chmod(path.constData(), 0755), 0);
    EXPECT_TRUE(InstanceChannelFolder("Veltrino-X").empty());
    // NoCheck is a result of its own, so a caller can tell "cannot check" from "another instance
    // runs".
    EXPECT_EQ(CreateInstanceLock(UniqueName()), InstanceLock::NoCheck);
    LRESULT answer = 0;
    EXPECT_FALSE(ProbeInstance(UniqueName(), 0xC001, 200, &answer));

    ASSERT_EQ(chmod(path.constData(), 0700), 0);
    EXPECT_EQ(InstanceChannelFolder("Veltrino-X"), String(path.constData()));
    // A socket path past 107 bytes cannot be bound: no check either.
    const String longName(107 - path.size() - 5, 'n'); // "<folder>/<name>.sock" of 108 bytes
    // With a folder path of 20 bytes the name has 82: 20 + 1 for the slash + 82 + 5 for ".sock" =
    // 108, which leaves no room for the terminator in the 108 bytes of sun_path.
    EXPECT_TRUE(InstanceChannelFolder(longName).empty());
    // One character less makes 107 bytes, the longest path that fits.
    EXPECT_FALSE(InstanceChannelFolder(longName.substr(1)).empty());
    // RuntimeFolder's destructor still puts the earlier value back.
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_TRUE(InstanceChannelFolder("Veltrino-X").empty());
}

} // namespace
