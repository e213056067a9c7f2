// The real 5 ms timer under a dense piece: 16 channels of 32nd notes at 300 crotchets a minute
// (1280 messages a second), played through the whole engine (document, play thread, output ring,
// plat::MultimediaTimer, timer callback), once into the recording back-end and once into the
// software synthesizer rendering through ALSA's null PCM. Reported per run, in microseconds:
// the timer's lateness (the time a callback starts minus its deadline) and the callback's duration,
// each as median, 99th percentile and maximum, with the ring's underflows and the dropped posts.
// A first run gives the machine's floor: the same timer with an empty callback and no engine.
//
// The engine is not changed for this. The timer's thread sleeps to each absolute deadline with
// clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME) and calls the callback as soon as it wakes; this
// program defines clock_nanosleep itself (the executable's definition takes the place of libc's)
// and forwards to libc's. On the timer thread a return gives the wake time, so the lateness is
// the wake time minus the requested deadline, and the next call marks the callback's end, so
// the duration is the time between the two. Both include the timer loop's own few tens of
// nanoseconds around the callback (a clock read, two flag checks) and this program's two clock
// reads (the empty callback's "duration" shows what they cost here). The last wake before a stop
// runs no callback; it adds one lateness sample.
//
//   build-rel/bench/bench_timer_lateness [--play_seconds=60] [benchmark flags]
//
// Run it on an idle machine. Without the right to SCHED_FIFO the timer runs at normal priority
// (counter "realtime" 0). When ALSA's null PCM cannot be opened, the synthesizer's run falls back
// to FluidSynth's "file" driver writing into /dev/null and says so in its label.
#include "app/VKTVeltrinoApp.h"
#include "document/VKTVeltrinoDoc.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/messages/Messages.h"
#include "platform/messages/MultimediaTimer.h"
#include "platform/sound/SoftwareSynth.h"
#include "platform/sound/TestMidiOut.h"
#include "playback/MidiInOut.h"
#include "playback/TimerCallback.h"
#include "resources/VKTStringTable.h"
#include "support/SmfBuilder.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include <dlfcn.h>
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kChannels = 16;
constexpr int kDivision = 480;
constexpr int kThirtySecondDt = kDivision / 8;
constexpr std::uint32_t kUsPerQn = 200000; // 300 crotchets a minute
constexpr double kThirtySecondsPerSecond = 1e6 / kUsPerQn * 8;
constexpr std::int64_t kNsPerSecond = 1000000000;
constexpr int kTicksPerSecond = 200;

int g_playSeconds = 60;

std::int64_t ToNs(const timespec& t) {
    return std::int64_t{t.tv_sec} * kNsPerSecond + t.tv_nsec;
}

std::int64_t NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return ToNs(now);
}

// ---- the samples, written by the timer thread only while a play is watched ----

// Set by the GUI thread before the start and cleared after the stop has returned (the timer
// thread has been joined by then, so reading the samples afterwards is ordered after every write).
std::atomic<bool> g_watching{false};
std::vector<std::int64_t> g_lateness; // ns; sized before the play, never grown by the timer thread
std::vector<std::int64_t> g_duration;
std::atomic<std::size_t> g_nLateness{0};
std::atomic<std::size_t> g_nDuration{0};
std::atomic<int> g_realTime{-1}; // whether the sleeping thread had SCHED_FIFO at its first wake

thread_local std::int64_t t_wokeAt = 0; // 0: not inside a callback of this thread

void Record(std::vector<std::int64_t>& samples, std::atomic<std::size_t>& n, std::int64_t value) {
    const std::size_t i = n.load(std::memory_order_relaxed);
    if (i < samples.size()) {
        samples[i] = value;
        n.store(i + 1, std::memory_order_relaxed);
    }
}

using ClockNanosleep = int (*)(clockid_t, int, const timespec*, timespec*);

ClockNanosleep RealClockNanosleep() {
    static const auto real = reinterpret_cast<ClockNanosleep>(dlsym(RTLD_NEXT, "clock_nanosleep"));
    return real;
}

} // namespace

// The timer's sleep, observed (see the top of the file). Any thread; only absolute sleeps on
// CLOCK_MONOTONIC during a watched play are recorded, which in this process is the timer thread.
extern "C" int clock_nanosleep(clockid_t clock, int flags, const timespec* request, timespec* remain) {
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

namespace {

// Seconds of music: one track per channel, each a run of 32nd notes (on, then off a 32nd later
// together with the next on), and a conductor track with the tempo.
vkt_test::Bytes DenseFixture(int seconds) {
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

struct Figures {
    double p50 = 0;
    double p99 = 0;
    double max = 0;
};

// Nearest-rank percentiles, in microseconds.
Figures Summarise(std::vector<std::int64_t> ns) {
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

enum class Output { Recording, Synth };

void SetFigures(benchmark::State& state) {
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

void StartWatching() {
    const std::size_t capacity = static_cast<std::size_t>(g_playSeconds + 5) * kTicksPerSecond * 2;
    g_lateness.assign(capacity, 0);
    g_duration.assign(capacity, 0);
    g_nLateness.store(0, std::memory_order_relaxed);
    g_nDuration.store(0, std::memory_order_relaxed);
    g_realTime.store(-1, std::memory_order_relaxed);
    g_watching.store(true, std::memory_order_release);
}

void Nothing(void* /*user*/) {}

// The floor the machine gives: the same timer with a callback that does nothing, no engine.
void BM_TimerAlone(benchmark::State& state) {
    for (auto _ : state) {
        plat::MultimediaTimer timer;
        StartWatching();
        if (!timer.Start(5, &Nothing, nullptr)) {
            g_watching.store(false, std::memory_order_release);
            state.SkipWithError("the timer did not start");
            return;
        }
        std::this_thread::sleep_for(std::chrono::seconds(g_playSeconds));
        timer.Kill();
        g_watching.store(false, std::memory_order_release);
    }
    state.SetLabel("empty callback, no engine");
    SetFigures(state);
}

// Whether the synthesizer (device 1, selected) opens with the current settings.
bool SynthOpens() {
    VKT_MidiInOut::SelectSingleMidiOutDevice(1);
    VKT_UserOf_MidiInOut user;
    return VKT_MidiInOut::IsMidiOutDeviceOpen(1);
}

void BM_TimerLateness(benchmark::State& state, Output output) {
    plat::TestProfileFolder profile;
    plat::ScriptedMessageBoxes boxes;
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/dense.MID";
    if (!vkt_test::WriteFile(path, DenseFixture(g_playSeconds + 1))) {
        state.SkipWithError("the fixture could not be written");
        return;
    }
    std::optional<plat::RecordingMidiOut> recording;
    if (output == Output::Recording) {
        recording.emplace();
        state.SetLabel("recording back-end");
    } else {
        if (plat::FindSoundFont().empty()) {
            state.SkipWithError("no General MIDI SoundFont");
            return;
        }
        plat::SoftwareSynthSettings settings = plat::SoftwareSynthSettingsFromEnvironment();
        settings.audioDriver = "alsa"; // the default PCM is the null PCM (see main)
        plat::ConfigureSoftwareSynth(settings);
        VKT_MidiInOut::init(plat::NullHWND);
        if (SynthOpens()) {
            state.SetLabel("FluidSynth, ALSA null PCM");
        } else {
            std::fprintf(stderr,
                         "ALSA's null PCM could not be opened; FluidSynth's file driver into /dev/null\n");
            settings.audioDriver = "file";
            settings.audioFile = "/dev/null";
            plat::ConfigureSoftwareSynth(settings);
            if (!SynthOpens()) {
                VKT_MidiInOut::VKTExitMidiOutDevices();
                state.SkipWithError("the software synthesizer does not open");
                return;
            }
            state.SetLabel("FluidSynth, file driver into /dev/null");
        }
        VKT_MidiInOut::VKTExitMidiOutDevices();
    }
    VKT_MidiInOut::init(plat::NullHWND);
    VKT_MidiInOut::SelectSingleMidiOutDevice(1); // the first system device

    std::int64_t messages = 0;
    std::int32_t underflows = 0;
    std::int32_t droppedPosts = 0;
    bool played = false;
    for (auto _ : state) {
        auto doc = std::make_unique<VKTVeltrinoDoc>();
        doc->SetAutoDelete(false);
        if (!doc->OnOpenDocument(path)) {
            state.SkipWithError("the fixture did not open");
            break;
        }
        plat::ProcessPostedMessages();
        StartWatching();
        if (!doc->VKT_StartPlaying()) {
            g_watching.store(false, std::memory_order_release);
            state.SkipWithError("the play did not start");
            break;
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(g_playSeconds);
        while (std::chrono::steady_clock::now() < until && doc->VKT_IsDocumentBeingPlayedNow()) {
            plat::ProcessPostedMessages();
            if (recording) {
                // Kept short, so the recording never grows (and reallocates) inside a callback.
                messages += static_cast<std::int64_t>(recording->Take().size());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        played = doc->VKT_IsDocumentBeingPlayedNow();
        underflows = VKTTimerCallback::VKTGetNUnderflows();
        droppedPosts = VKTTimerCallback::VKTGetNDroppedPosts();
        doc->VKT_StopPlaying(false);
        g_watching.store(false, std::memory_order_release);
        plat::ProcessPostedMessages();
        if (recording) {
            messages += static_cast<std::int64_t>(recording->Take().size());
        }
    }
    VKT_MidiInOut::VKTExitMidiOutDevices();
    if (!played) {
        state.SkipWithError("the play ended before its time");
        return;
    }
    SetFigures(state);
    state.counters["underflows"] = underflows;
    state.counters["dropped_posts"] = droppedPosts;
    if (recording) {
        state.counters["messages"] = static_cast<double>(messages);
    }
}

// Takes --play_seconds=N out of the arguments (N >= 1); false for a bad value.
bool TakePlaySeconds(int* argc, char** argv) {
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

} // namespace

int main(int argc, char** argv) {
    if (!TakePlaySeconds(&argc, argv)) {
        std::fprintf(stderr, "--play_seconds takes a whole number of seconds from 1 to 3600\n");
        return 2;
    }
    // ALSA's default PCM becomes the null PCM: ALSA reads ~/.asoundrc at its first use, and HOME
    // points at a folder of this run before anything uses ALSA.
    QTemporaryDir home;
    { std::ofstream(home.path().toStdString() + "/.asoundrc") << "pcm.!default { type null }\n"; }
    setenv("HOME", home.path().toLocal8Bit().constData(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    QApplication qt(qtArgc, argv);
    VKT_FillStringTable();
    VKTVeltrinoApp app;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    benchmark::RegisterBenchmark("BM_TimerLateness/timer_alone", BM_TimerAlone)
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kSecond);
    for (const auto& [name, output] : {std::pair{"BM_TimerLateness/recording", Output::Recording},
                                       std::pair{"BM_TimerLateness/synth_null_pcm", Output::Synth}}) {
        benchmark::RegisterBenchmark(name, BM_TimerLateness, output)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kSecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
