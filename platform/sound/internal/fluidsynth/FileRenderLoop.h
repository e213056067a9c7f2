// The software synthesizer's "file" output. FluidSynth's own file driver renders from the
// synthesizer on a thread of its own and takes no callback, so the back-end renders the file
// itself: a thread writes one block (audio.period-size frames) through FluidSynth's file renderer
// at each block's time on the wall clock, and before each block hands the synthesizer every message
// sent before the block's start. So the file's timeline is the wall clock's from the start, a
// message sounds at the start of the first block after it was sent, and a thread that falls
// behind catches up without moving a message.
#pragma once

#include "platform/core/String.h"

#include <fluidsynth.h>

#include <atomic>
#include <cstdint>
#include <thread>

namespace plat::internal::fluidsynth {

class FileRenderLoop {
public:
    // Called on the loop's thread before each block, with the block's start (CLOCK_MONOTONIC, ns).
    using BeforeBlock = void (*)(void* context, std::int64_t blockStartNs);

    FileRenderLoop() = default;
    ~FileRenderLoop();
    FileRenderLoop(const FileRenderLoop&) = delete;
    FileRenderLoop& operator=(const FileRenderLoop&) = delete;

    // GUI thread. Opens the file that `settings` name (audio.file.*) and starts the thread at the
    // real-time priority `priority` when the system grants it. False, with *detail, when the file
    // cannot be opened. From then on only the loop's thread touches `synth`, until Stop.
    bool Start(fluid_settings_t* settings, fluid_synth_t* synth, int priority, BeforeBlock beforeBlock,
               void* context, String* detail);
    // GUI thread. Ends the thread and completes the file.
    void Stop();

private:
    void Run();

    fluid_file_renderer_t* renderer_ = nullptr;
    BeforeBlock beforeBlock_ = nullptr;
    void* context_ = nullptr;
    int framesPerBlock_ = 64;
    double sampleRate_ = 44100;
    std::int64_t startNs_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace plat::internal::fluidsynth
