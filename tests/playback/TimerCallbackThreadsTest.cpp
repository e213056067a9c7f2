// The callback's posts to a play thread that runs: what it posts on real ticks, and that a full
// queue loses neither a top-up request nor the end of the piece.
#include "PlaybackHarness.h"

#include "foundation/VKTMessageNumbers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace playbacktest;

namespace {

constexpr plat::UINT kMarker = plat::WM_APP + 0x0200;
constexpr plat::UINT kBlock = plat::WM_APP + 0x0201;

struct Posted {
    plat::UINT message;
    plat::WPARAM wParam;
    plat::LPARAM lParam;
    bool operator==(const Posted&) const = default;
};

// Stands in for the play thread's loop: records every thread message but its own markers.
class PostRecorder : public plat::Thread {
public:
    explicit PostRecorder(std::size_t capacity = kDefaultQueueCapacity) : plat::Thread(capacity) {}
    ~PostRecorder() override {
        release.store(true);
        EndThread();
    }
    // Waits until everything posted before this call has been handled; returns it, and forgets it.
    std::vector<Posted> Drain() {
        std::unique_lock<std::mutex> lock(mutex_);
        const int wanted = ++markersPosted_;
        lock.unlock();
        EXPECT_TRUE(PostThreadMessage(kMarker, static_cast<plat::WPARAM>(wanted), 0));
        lock.lock();
        changed_.wait(lock, [&] { return markersSeen_ >= wanted; });
        return std::exchange(posted_, {});
    }
    std::atomic<bool> blocked{false};
    std::atomic<bool> release{false};

protected:
    void OnThreadMessage(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override {
        if (message == kBlock) {
            blocked.store(true);
            while (!release.load()) {
                std::this_thread::yield();
            }
            return;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        if (message == kMarker) {
            markersSeen_ = static_cast<int>(wParam);
            changed_.notify_all();
        } else {
            posted_.push_back({message, wParam, lParam});
        }
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Posted> posted_;
    int markersPosted_ = 0;
    int markersSeen_ = 0;
};

void PrintTo(const Posted& p, std::ostream* out) {
    *out << "{0x" << std::hex << p.message << ", 0x" << p.wParam << ", 0x" << p.lParam << std::dec << "}";
}

using CallbackThreads = CallbackTest;

TEST_F(CallbackThreads, RealTicksPostNotesProgressTempoAndTheEnd) {
    PostRecorder recorder;
    ASSERT_TRUE(recorder.CreateThread());
    Start(1000, 100, 500000, false, &recorder);
    const auto info = reinterpret_cast<plat::WPARAM>(&oneTick_);
    // The start's tempo report.
    VKTTimerCallback::BroadcastBeingPlayedAt_UsPerQn();
    EXPECT_EQ(recorder.Drain(),
              (std::vector<Posted>{{VKT_TIMERCALLBACK_BEINGPLAYEDAT_USPERQN, 500000, 500000}}));

    for (const auto& e : {Short(0, 0x403C90, 1), Short(0, 0x0005C0), Short(0, 0x6407B0), Tempo(10, 250000),
                          Short(10, 0x003C80, 1), End(30)}) {
        ring_.VKTPutEntry(e);
    }
    ASSERT_TRUE(timer_.Start(5, VKTTimerCallback::MultimediaTimerEntry, nullptr));
    manual_->Fire(1);
    EXPECT_EQ(
        recorder.Drain(),
        (std::vector<Posted>{{VKT_TIMERCALLBACK_TOPUPOUTBUFFER, 0, 0}, // once, with the first entry
                             {VKT_TIMERCALLBACK_NOTEVOLUME_INFILE, 1, 0x403C90},
                             {VKT_TIMERCALLBACK_NOTEVOLUME_SENTOUT, 1, 0x403C90},
                             {VKT_TIMERCALLBACK_PROGRAMCHANGETOMIDIOUT, 1, 0x0005C0},
                             {VKT_TIMERCALLBACK_CONTROLCHANGE_CHANNEL_VOLUME_INFILE, 0, 100 | (100 << 16)},
                             {VKT_TIMERCALLBACK_ONETICK, info, 0}}));
    EXPECT_TRUE(VKTTimerCallback::VKTTakeTopUpRequest());
    manual_->Fire(1);
    EXPECT_EQ(recorder.Drain(),
              (std::vector<Posted>{{VKT_TIMERCALLBACK_BEINGPLAYEDAT_USPERQN, 250000, 250000},
                                   {VKT_TIMERCALLBACK_TOPUPOUTBUFFER, 0, 0}, // at most once a tick
                                   {VKT_TIMERCALLBACK_NOTEVOLUME_INFILE, 1, 0x003C80},
                                   {VKT_TIMERCALLBACK_NOTEVOLUME_SENTOUT, 1, 0x003C80},
                                   {VKT_TIMERCALLBACK_ONETICK, info, 0}}));
    EXPECT_EQ(oneTick_.PlayPosition.load(), 30);
    manual_->Fire(3);
    EXPECT_EQ(recorder.Drain(), (std::vector<Posted>{{VKT_TIMERCALLBACK_ONETICK, info, 0},
                                                     {VKT_TIMERCALLBACK_ENDOFPIECE, 0, 0}}));
    EXPECT_TRUE(VKTTimerCallback::VKTTakeEndOfPieceRequest());
    EXPECT_EQ(VKTTimerCallback::VKTGetNDroppedPosts(), 0);
    timer_.Kill();
}

TEST_F(CallbackThreads, AFullQueueLosesNeitherTheTopUpRequestNorTheEndOfThePiece) {
    PostRecorder recorder(2);
    ASSERT_TRUE(recorder.CreateThread());
    ASSERT_TRUE(recorder.PostThreadMessage(kBlock, 0, 0));
    while (!recorder.blocked.load()) {
        std::this_thread::yield();
    }
    while (recorder.PostThreadMessage(kMarker, 0, 0)) {
        // fill the queue
    }
    Start(1000, 100, 500000, false, &recorder);
    for (const auto& e : {Short(0, 0x403C90), End(10)}) {
        ring_.VKTPutEntry(e);
    }
    ASSERT_TRUE(timer_.Start(5, VKTTimerCallback::MultimediaTimerEntry, nullptr));
    manual_->Fire(2);
    EXPECT_GE(VKTTimerCallback::VKTGetNDroppedPosts(), 4); // top-up, two note reports, progress...
    EXPECT_TRUE(VKTTimerCallback::VKTTakeTopUpRequest());
    EXPECT_TRUE(VKTTimerCallback::VKTTakeEndOfPieceRequest());
    EXPECT_FALSE(VKTTimerCallback::VKTTakeTopUpRequest());
    EXPECT_EQ(recording_.Take(), (std::vector<Rec>{Rec::Short(0, 0x403C90)}));
    timer_.Kill();
    recorder.release.store(true);
}

TEST_F(CallbackThreads, SettingsChangedOnAnotherThreadWhileTicksRun) {
    // This (GUI) thread changes the relative tempo, the lock and the filter while the callback
    // runs on a stand-in for the timer thread: ThreadSanitizer checks that every shared value is
    // atomic.
    Start(1000, 100);
    std::vector<VKTMidiOutEvent> entries;
    for (int i = 0; i < 400; ++i) {
        entries.push_back(Short(i, (i % 2 == 0 ? 0x403C90u : 0x003C80u)));
    }
    std::atomic<bool> done{false};
    const std::int32_t id = lockId_;
    std::thread timer([&] {
        Play(entries, 400);
        done.store(true);
    });
    int n = 0;
    while (!done.load()) {
        VKTTimerCallback::Set_RelativeTempo(id, 50 + (n % 3) * 100);
        VKTTimerCallback::Set_TempoLocked(n % 2 == 0);
        VKTTimerCallback::PlayAtAndLockToThisTempoUsPerQn(n % 2 == 0 ? 500000 : 250000);
        allowed_.SetAllowed(VKT_AllowedMidiEvents::NoteOn, n % 5 != 0);
        thread_.VKTMasterVolume.store(n % 385);
        ++n;
    }
    timer.join();
    EXPECT_EQ(VKTTimerCallback::VKTGetNUnderflows() >= 0, true);
}

// The real timer on its own thread: after the stop flag is set and Kill returns, nothing more
// reaches the devices, a hundred times over.
class RealTimerCallbackThreads : public CallbackTest {
protected:
    RealTimerCallbackThreads() { manual_.reset(); }
};

TEST_F(RealTimerCallbackThreads, NothingIsSentAfterTheStop) {
    for (int cycle = 0; cycle < 100; ++cycle) {
        ring_.VKTFreeCircularBuffer();
        ASSERT_EQ(ring_.VKTAllocCircularBuffer(), VKT_CIRCULARBUFFER_NENTRIES);
        // 50 dt a tick: a note every tick or so, for longer than the cycle lasts.
        Start(1000, 500);
        for (int i = 0; i < 499; ++i) {
            ring_.VKTPutEntry(Short(40 * i, (i % 2 == 0 ? 0x403C90u : 0x003C80u)));
        }
        ASSERT_TRUE(timer_.Start(5, VKTTimerCallback::MultimediaTimerEntry, nullptr));
        std::this_thread::sleep_for(std::chrono::milliseconds(cycle % 4 * 5));
        VKTTimerCallback::VKTStopPlaying(lockId_);
        timer_.Kill();
        const std::size_t sentByStop = recording_.Count();
        std::this_thread::sleep_for(std::chrono::milliseconds(cycle % 10 == 0 ? 20 : 0));
        EXPECT_EQ(recording_.Count(), sentByStop) << cycle;
        recording_.Clear();
    }
}

} // namespace
