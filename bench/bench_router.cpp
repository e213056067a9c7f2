// VKT_MessageRouter::VKT_PostToRegistered to 12 registered routers (the play position's fan-out),
// posted from the GUI thread and from a second thread (as the timer thread's broadcast), in bursts
// of 100 posts. Reports the poster's nanoseconds per post (one call, 12 messages queued) and the GUI
// thread's nanoseconds per delivery (one message taken from the queue and handled by its router),
// and the wake-up latency of a single post from another thread until the 12th router has it.
//
//   build-rel/bench/bench_router [benchmark flags]
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKT_MessageRouter.h"
#include "platform/messages/Messages.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRouters = 12;
constexpr int kBurst = 100;
// Other listeners' registrations in the registry, as a few open windows make (walked past on each post).
constexpr int kOtherRecords = 200;

int g_document;
int g_otherDocument;

// Counts deliveries. Only the wake-up latency stamps the time, and only at the last delivery it
// waits for: a clock read in every handler would be a quarter of the delivery figure.
class CountingRouter : public VKT_MessageRouter {
public:
    std::atomic<int>* delivered = nullptr;
    Clock::time_point* lastDelivery = nullptr; // null: no stamp
    plat::LRESULT WindowProc(plat::UINT, plat::WPARAM, plat::LPARAM) override {
        const int before = delivered->fetch_add(1, std::memory_order_relaxed);
        if (lastDelivery != nullptr && before + 1 == kRouters) {
            *lastDelivery = Clock::now();
        }
        return 0;
    }
};

enum class Stamp { None, TwelfthDelivery };

struct Routers {
    std::atomic<int> delivered{0};
    Clock::time_point lastDelivery;
    std::vector<std::unique_ptr<CountingRouter>> routers;
    explicit Routers(Stamp stamp) {
        for (int i = 0; i < kRouters; ++i) {
            auto r = std::make_unique<CountingRouter>();
            r->delivered = &delivered;
            r->lastDelivery = stamp == Stamp::TwelfthDelivery ? &lastDelivery : nullptr;
            for (int k = 0; k < kOtherRecords / kRouters; ++k) {
                r->VKT_RegisterForMessage(VKT_TIMERCALLBACK_ONETICK_DN + k % 3, &g_otherDocument);
            }
            r->VKT_RegisterForMessage(VKT_SETPLAYPOSITION_DN, &g_document);
            routers.push_back(std::move(r));
        }
    }
};

// Runs Qt's loop (woken by the queue's eventfd) until `count` messages have been delivered.
void RunUntilDelivered(Routers& r, int count) {
    while (r.delivered.load(std::memory_order_relaxed) < count) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

void Report(benchmark::State& state, double postNs, double deliverNs, long posts, long deliveries) {
    state.counters["ns_per_post"] = postNs / static_cast<double>(posts);
    state.counters["ns_per_delivery"] = deliverNs / static_cast<double>(deliveries);
    state.counters["deliveries"] = static_cast<double>(deliveries);
}

double Ns(Clock::duration d) {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count());
}

void BM_PostToRegistered_FromGuiThread(benchmark::State& state) {
    Routers r(Stamp::None);
    double postNs = 0, deliverNs = 0;
    long posts = 0;
    for (auto _ : state) {
        r.delivered = 0;
        const auto t0 = Clock::now();
        for (int i = 0; i < kBurst; ++i) {
            benchmark::DoNotOptimize(
                VKT_MessageRouter::VKT_PostToRegistered(VKT_SETPLAYPOSITION_DN, &g_document, i, 0));
        }
        const auto t1 = Clock::now();
        RunUntilDelivered(r, kBurst * kRouters);
        const auto t2 = Clock::now();
        postNs += Ns(t1 - t0);
        deliverNs += Ns(t2 - t1);
        posts += kBurst;
    }
    Report(state, postNs, deliverNs, posts, posts * kRouters);
}

void BM_PostToRegistered_FromSecondThread(benchmark::State& state) {
    Routers r(Stamp::None);
    std::atomic<int> go{0};       // burst number the poster may run
    std::atomic<int> finished{0}; // bursts the poster has posted
    std::atomic<long> posterNs{0};
    std::atomic<bool> stop{false};
    std::thread poster([&] {
        int burst = 0;
        for (;;) {
            while (go.load(std::memory_order_acquire) == burst) {
                if (stop.load(std::memory_order_acquire)) {
                    return;
                }
                std::this_thread::yield();
            }
            ++burst;
            const auto t0 = Clock::now();
            for (int i = 0; i < kBurst; ++i) {
                VKT_MessageRouter::VKT_PostToRegistered(VKT_SETPLAYPOSITION_DN, &g_document, i, 0);
            }
            posterNs.fetch_add(static_cast<long>(Ns(Clock::now() - t0)), std::memory_order_relaxed);
            finished.store(burst, std::memory_order_release);
        }
    });
    double deliverNs = 0;
    long posts = 0;
    int burst = 0;
    for (auto _ : state) {
        r.delivered = 0;
        go.store(++burst, std::memory_order_release);
        while (finished.load(std::memory_order_acquire) != burst) {
            std::this_thread::yield();
        }
        const auto t1 = Clock::now();
        RunUntilDelivered(r, kBurst * kRouters);
        deliverNs += Ns(Clock::now() - t1);
        posts += kBurst;
    }
    stop.store(true, std::memory_order_release);
    poster.join();
    Report(state, static_cast<double>(posterNs.load()), deliverNs, posts, posts * kRouters);
}

// One post from another thread while the GUI thread waits in Qt's loop: time until the 12th
// router has handled it (eventfd write, Qt's wake-up, 12 deliveries).
void BM_PostToRegistered_WakeUpLatency(benchmark::State& state) {
    Routers r(Stamp::TwelfthDelivery);
    std::atomic<Clock::time_point::rep> postedAt{0};
    std::atomic<int> go{0};
    std::atomic<bool> stop{false};
    std::thread poster([&] {
        int seen = 0;
        while (!stop.load(std::memory_order_acquire)) {
            if (go.load(std::memory_order_acquire) == seen) {
                std::this_thread::yield();
                continue;
            }
            ++seen;
            std::this_thread::sleep_for(std::chrono::microseconds(200)); // let the GUI thread block
            postedAt.store(Clock::now().time_since_epoch().count(), std::memory_order_release);
            VKT_MessageRouter::VKT_PostToRegistered(VKT_SETPLAYPOSITION_DN, &g_document, 0, 0);
        }
    });
    double totalNs = 0;
    int n = 0;
    for (auto _ : state) {
        r.delivered = 0;
        go.fetch_add(1, std::memory_order_release);
        while (r.delivered.load(std::memory_order_relaxed) < kRouters) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        const Clock::time_point posted{Clock::duration{postedAt.load(std::memory_order_acquire)}};
        totalNs += Ns(r.lastDelivery - posted);
        ++n;
    }
    stop.store(true, std::memory_order_release);
    poster.join();
    state.counters["ns_post_to_12th_delivery"] = totalNs / n;
}

BENCHMARK(BM_PostToRegistered_FromGuiThread);
BENCHMARK(BM_PostToRegistered_FromSecondThread);
BENCHMARK(BM_PostToRegistered_WakeUpLatency)->Iterations(2000);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
