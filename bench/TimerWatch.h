// What the two timer benchmarks (bench_timer_callback, bench_timer_lateness) share: the watch on
// the real timer's sleeps, the dense fixture and the --play_seconds flag. Include it in one source
// file of a benchmark program only: it defines clock_nanosleep for the whole executable.
//
// The watch. The timer's thread sleeps to each absolute deadline with
// clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME) and calls the callback as soon as it wakes; this
// header defines clock_nanosleep itself (the executable's definition takes the place of libc's)
// and forwards to libc's. On the timer thread a return gives the wake time, so the lateness is the
// wake time minus the requested deadline, and the next call marks the callback's end, so the
// duration is the time between the two. Both include the timer loop's own few tens of nanoseconds
// around the callback (a clock read, two flag checks) and the watch's two clock reads. The last
// wake before a stop runs no callback; it adds one lateness sample. The engine is not changed.
#pragma once

#include "document/VKTVeltrinoDoc.h"
#include "platform/messages/Messages.h"
#include "platform/sound/TestMidiOut.h"
#include "playback/MidiInOut.h"
#include "playback/TimerCallback.h"
#include "support/SmfBuilder.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace timerwatch {

inline constexpr std::int64_t kNsPerSecond = 1000000000;
inline constexpr int kTicksPerSecond = 200;

// Seconds of music the plays last; --play_seconds=N (1 to 3600) sets it.
inline int g_playSeconds = 60;

inline std::int64_t ToNs(const timespec& t) {
    return std::int64_t{t.tv_sec} * kNsPerSecond + t.tv_nsec;
}

inline std::int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return ToNs(now);
}

// ---- the samples, written by the timer thread only while a play is watched ----

// Set by the GUI thread before the start and cleared after the stop has returned (the timer
// thread has been joined by then, so reading the samples afterwards is ordered after every write).
inline std::atomic<bool> g_watching{false};
inline std::vector<std::int64_t> g_lateness; // ns; sized before the play, never grown by the timer thread
inline std::vector<std::int64_t> g_duration;
inline std::atomic<std::size_t> g_nLateness{0};
inline std::atomic<std::size_t> g_nDuration{0};
inline std::atomic<int> g_realTime{-1}; // whether the sleeping thread had SCHED_FIFO at its first wake

inline thread_local std::int64_t t_wokeAt = 0; // 0: not inside a callback of this thread

inline void Record(std::vector<std::int64_t>& samples, std::atomic<std::size_t>& n, std::int64_t value) {
    const std::size_t i = n.load(std::memory_order_relaxed);
    if (i < samples.size()) {
        samples[i] = value;
        n.store(i + 1, std::memory_order_relaxed);
    }
}

using ClockNanosleep = int (*)(clockid_t, int, const timespec*, timespec*);

inline ClockNanosleep RealClockNanosleep() {
    static const auto real = reinterpret_cast<ClockNanosleep>(dlsym(RTLD_NEXT, "clock_nanosleep"));
    return real;
}

// Sizes the sample stores for a play of g_playSeconds and starts recording.
inline void StartWatching() {
    const std::size_t capacity = static_cast<std::size_t>(g_playSeconds + 5) * kTicksPerSecond * 2;
    g_lateness.assign(capacity, 0);
    g_duration.assign(capacity, 0);
    g_nLateness.store(0, std::memory_order_relaxed);
    g_nDuration.store(0, std::memory_order_relaxed);
    g_realTime.store(-1, std::memory_order_relaxed);
    g_watching.store(true, std::memory_order_release);
}

inline void StopWatching() {
    g_watching.store(false, std::memory_order_release);
}

struct Figures {
    double p50 = 0;
    double p99 = 0;
    double max = 0;
};

// Nearest-rank percentiles, in microseconds.
inline Figures Summarise(std::vector<std::int64_t> ns) {
    Figures f;
    if (ns.empty()) {
        return f;
    }
    std::sort(ns.begin(), ns.end());
    auto at = [&](double q) {
        const auto rank = static_cast<std::size_t>(q * static_cast<double>(ns.size() - 1) + 0.5);
        return static_cast<double>(ns[rank]) / 1e3;
    };
    f.p50 = at(0.5);
    f.p99 = at(0.99);
    f.max = static_cast<double>(ns.back()) / 1e3;
    return f;
}

// The watched play's figures as the benchmark's counters.
inline void SetFigures(benchmark::State& state) {
    const std::size_t nLate = g_nLateness.load(std::memory_order_relaxed);
    const std::size_t nDur = g_nDuration.load(std::memory_order_relaxed);
    const Figures late =
        Summarise({g_lateness.begin(), g_lateness.begin() + static_cast<std::ptrdiff_t>(nLate)});
    const Figures dur =
        Summarise({g_duration.begin(), g_duration.begin() + static_cast<std::ptrdiff_t>(nDur)});
    state.counters["play_s"] = g_playSeconds;
    state.counters["callbacks"] = static_cast<double>(nDur);
    state.counters["late_p50_us"] = late.p50;
    state.counters["late_p99_us"] = late.p99;
    state.counters["late_max_us"] = late.max;
    state.counters["dur_p50_us"] = dur.p50;
    state.counters["dur_p99_us"] = dur.p99;
    state.counters["dur_max_us"] = dur.max;
    state.counters["realtime"] = g_realTime.load(std::memory_order_relaxed);
}

// ---- the dense piece ----

inline constexpr int kChannels = 16;
inline constexpr int kDivision = 480;
inline constexpr int kThirtySecondDt = kDivision / 8;
inline constexpr std::uint32_t kUsPerQn = 200000; // 300 crotchets a minute
inline constexpr double kThirtySecondsPerSecond = 1e6 / kUsPerQn * 8;

// Seconds of music: 16 channels of 32nd notes at 300 crotchets a minute (1280 messages a second,
// 6.4 a tick: with each note's two reports and the tick's progress report about 13 posts a tick).
// One track per channel, each a run of notes (on, then off a 32nd later together with the next
// on), and a conductor track with the tempo.
inline vkt_test::Bytes DenseFixture(int seconds) {
    const int notes = static_cast<int>(seconds * kThirtySecondsPerSecond);
    vkt_test::SmfBuilder file(1, kDivision);
    file.Track(vkt_test::TrackBuilder().Tempo(0, kUsPerQn).EndOfTrack(0));
    for (int ch = 0; ch < kChannels; ++ch) {
        vkt_test::TrackBuilder track;
        for (int n = 0; n < notes; ++n) {
            const int key = 36 + (n * 5 + ch * 3) % 60;
            track.NoteOn(0, ch, key, 90).NoteOff(kThirtySecondDt, ch, key);
        }
        track.EndOfTrack(0);
        file.Track(track);
    }
    return file.Build();
}

// ---- a watched play ----

struct PlayOutcome {
    const char* error = nullptr; // null: the piece played for g_playSeconds
    std::int64_t messages = 0;   // sent to the recording back-end, when there is one
    std::int32_t underflows = 0;
    std::int32_t droppedPosts = 0;
};

// Opens the file at `path` as a document and plays it through the whole engine (document, play
// thread, output ring, plat::MultimediaTimer, timer callback) to device 1, the first system device,
// for g_playSeconds while the watch records; then stops. GUI thread, with the devices initialised.
// `recording` (or null) is emptied as the play goes, so it never grows inside a callback.
inline PlayOutcome PlayWatched(const std::string& path, plat::RecordingMidiOut* recording) {
    PlayOutcome outcome;
    VKT_MidiInOut::SelectSingleMidiOutDevice(1);
    auto doc = std::make_unique<VKTVeltrinoDoc>();
    doc->SetAutoDelete(false);
    if (!doc->OnOpenDocument(path)) {
        outcome.error = "the fixture did not open";
        return outcome;
    }
    plat::ProcessPostedMessages();
    StartWatching();
    if (!doc->VKT_StartPlaying()) {
        StopWatching();
        outcome.error = "the play did not start";
        return outcome;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(g_playSeconds);
    while (std::chrono::steady_clock::now() < until && doc->VKT_IsDocumentBeingPlayedNow()) {
        plat::ProcessPostedMessages();
        if (recording != nullptr) {
            outcome.messages += static_cast<std::int64_t>(recording->Take().size());
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const bool played = doc->VKT_IsDocumentBeingPlayedNow();
    outcome.underflows = VKTTimerCallback::VKTGetNUnderflows();
    outcome.droppedPosts = VKTTimerCallback::VKTGetNDroppedPosts();
    doc->VKT_StopPlaying(false);
    StopWatching();
    plat::ProcessPostedMessages();
    if (recording != nullptr) {
        outcome.messages += static_cast<std::int64_t>(recording->Take().size());
    }
    if (!played) {
        outcome.error = "the play ended before its time";
    }
    return outcome;
}

// Takes --play_seconds=N out of the arguments (N from 1 to 3600); false for a bad value.
inline bool TakePlaySeconds(int* argc, char** argv) {
    constexpr const char* kFlag = "--play_seconds=";
    int kept = 1;
    for (int i = 1; i < *argc; ++i) {
        if (std::strncmp(argv[i], kFlag, std::strlen(kFlag)) == 0) {
            char* end = nullptr;
            const long v = std::strtol(argv[i] + std::strlen(kFlag), &end, 10);
            if (*end != '\0' || v < 1 || v > 3600) {
                return false;
            }
            g_playSeconds = static_cast<int>(v);
        } else {
            argv[kept++] = argv[i];
        }
    }
    *argc = kept;
    return true;
}

} // namespace timerwatch

// The timer's sleep, watched (see the top of the file). Any thread; only absolute sleeps on
// CLOCK_MONOTONIC during a watched play are recorded, which in this process is the timer thread.
extern "C" int clock_nanosleep(clockid_t clock, int flags, const timespec* request, timespec* remain) {
    using namespace timerwatch;
    const bool watched =
        clock == CLOCK_MONOTONIC && flags == TIMER_ABSTIME && g_watching.load(std::memory_order_acquire);
    if (watched && t_wokeAt != 0) {
        Record(g_duration, g_nDuration, NowNs() - t_wokeAt);
    }
    t_wokeAt = 0;
    const int rc = RealClockNanosleep()(clock, flags, request, remain);
    if (watched && rc == 0) {
        t_wokeAt = NowNs();
        Record(g_lateness, g_nLateness, t_wokeAt - ToNs(*request));
        if (g_realTime.load(std::memory_order_relaxed) < 0) {
            g_realTime.store(sched_getscheduler(0) == SCHED_FIFO ? 1 : 0, std::memory_order_relaxed);
        }
    }
    return rc;
}
