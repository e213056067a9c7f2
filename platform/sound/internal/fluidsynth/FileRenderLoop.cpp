/*
 * Writes the synthesizer's sound to a file at the pace of the clock. Start prepares the renderer
 * and the timing values and launches the thread; Run then waits for each block's time, lets the
 * callback feed the synthesizer and writes the block. Stop joins the thread before it frees the
 * renderer. The other members are set before the thread starts, so only stop_ has to be atomic.
 */
#include "platform/sound/internal/fluidsynth/FileRenderLoop.h"

#include "platform/sound/internal/fluidsynth/SynthInbox.h"

#include <pthread.h>
#include <sched.h>
#include <time.h>

#include <system_error>

namespace plat::internal::fluidsynth {

namespace {

constexpr std::int64_t kNsPerSecond = 1000000000;

// Relative sleeps: the loop reads the clock against each block's own time, so nothing drifts, and
// the absolute sleeps on the monotonic clock stay the multimedia timer's alone.
void SleepNs(std::int64_t ns) {
    timespec wait{};
    wait.tv_sec = static_cast<time_t>(ns / kNsPerSecond);
    wait.tv_nsec = static_cast<long>(ns % kNsPerSecond);
    nanosleep(&wait, nullptr);
}

} // namespace

FileRenderLoop::~FileRenderLoop() {
    Stop();
}

bool FileRenderLoop::Start(fluid_settings_t* settings, fluid_synth_t* synth, int priority,
                           BeforeBlock beforeBlock, void* context, String* detail) {
    // Assigning to a thread that is still joinable would end the process, so an earlier run is
    // finished first.
    Stop();
    int frames = 0;
    // A missing or non-positive setting leaves the value already held, 64 frames at first.
    if (fluid_settings_getint(settings, "audio.period-size", &frames) == FLUID_OK && frames > 0) {
        framesPerBlock_ = frames;
    }
    double rate = 0;
    if (fluid_settings_getnum(settings, "synth.sample-rate", &rate) == FLUID_OK && rate > 0) {
        sampleRate_ = rate;
    }
    renderer_ = new_fluid_file_renderer(synth);
    if (renderer_ == nullptr) {
        *detail = "the audio file could not be opened";
        return false;
    }
    beforeBlock_ = beforeBlock;
    context_ = context;
    // Stop leaves the flag set; without this a restarted Run would end before its first block.
    stop_.store(false, std::memory_order_relaxed);
    startNs_ = SynthInbox::NowNs();
    try {
        thread_ = std::thread([this, priority] {
            sched_param param{};
            param.sched_priority = priority;
            pthread_setschedparam(pthread_self(), SCHED_FIFO, &param); // normal priority when refused
            Run();
        });
    } catch (const std::system_error& e) {
        delete_fluid_file_renderer(renderer_);
        renderer_ = nullptr;
        *detail = String("the audio thread could not start: ") + e.what();
        return false;
    }
    return true;
}

void FileRenderLoop::Stop() {
    if (thread_.joinable()) {
        stop_.store(true, std::memory_order_relaxed);
        // The thread may be inside a block, so the renderer must outlive it.
        thread_.join();
    }
    if (renderer_ != nullptr) {
        delete_fluid_file_renderer(renderer_); // completes the file
        renderer_ = nullptr;
    }
}

void FileRenderLoop::Run() {
    // 64 frames at 44100 Hz last about 1451247 ns.
    const double nsPerBlock = static_cast<double>(framesPerBlock_) * kNsPerSecond / sampleRate_;
    for (std::int64_t block = 0; !stop_.load(std::memory_order_relaxed); ++block) {
        // Multiplying by the block number keeps rounding errors from adding up. When the thread is
        // late, this time is already past and the wait below is skipped.
        const std::int64_t at = startNs_ + static_cast<std::int64_t>(static_cast<double>(block) * nsPerBlock);
        // nanosleep can return early on a signal, so the clock decides when the wait is over.
        for (std::int64_t now = SynthInbox::NowNs(); now < at; now = SynthInbox::NowNs()) {
            if (stop_.load(std::memory_order_relaxed)) {
                return;
            }
            SleepNs(at - now);
        }
        beforeBlock_(context_, at);
        if (fluid_file_renderer_process_block(renderer_) != FLUID_OK) {
            return; // the file takes no more; the synthesizer stays silent until the stop
        }
    }
}

} // namespace plat::internal::fluidsynth
