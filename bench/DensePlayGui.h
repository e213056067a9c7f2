// What the benchmarks of a window's cost to the GUI thread share: the live mixer's dense fixture (16
// tracks of 32nd notes at 300 crotchets a minute, 1280 note messages a second) played through the
// whole engine (document, play thread, output ring, the real 5 ms timer) into the recording
// back-end, with the GUI thread running its event loop as the program does, and the GUI thread's
// CPU time per second of playback measured around it. Each benchmark opens its windows before the
// play and compares with a run that opens none.
#pragma once

#include "TimerWatch.h"
#include "app/VKTVeltrinoApp.h"
#include "document/VKTVeltrinoDoc.h"
#include "platform/core/TestMessageBoxes.h"
#include "platform/core/TestProfile.h"
#include "platform/drawing/SystemMetrics.h"
#include "platform/messages/Messages.h"
#include "platform/sound/TestMidiOut.h"
#include "playback/MidiInOut.h"
#include "resources/VKTBitmaps.h"
#include "resources/VKTDialogTemplates.h"
#include "resources/VKTIcons.h"
#include "resources/VKTStringTable.h"
#include "support/MixerFixtures.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

namespace densegui {

inline constexpr int kTracks = 16;

// The calling thread's CPU time, user and system.
inline double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Counts the paints of the widgets it watches.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
    long paints = 0;
};

// Runs the GUI thread's event loop for `ms` milliseconds.
inline void RunEventLoopFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// One benchmark's world: the fixture written for the play's length (--play_seconds, 30 s unless
// told), a settings folder, scripted boxes, the recording back-end, a 1920 x 1080 work area and
// output device 1 selected; undone at its end. A fixture that cannot be written skips the benchmark.
class DensePlay {
public:
    explicit DensePlay(benchmark::State& state) {
        path_ = dir_.path().toStdString() + "/dense.MID";
        if (!vkt_test::WriteFile(path_, vkt_test::DenseMixerPiece(kTracks, timerwatch::g_playSeconds + 2))) {
            state.SkipWithError("the fixture could not be written");
            return;
        }
        plat::SetWorkAreaForTesting(&area_);
        VKT_MidiInOut::init(plat::NullHWND);
        VKT_MidiInOut::SelectSingleMidiOutDevice(1);
        ready_ = true;
    }
    ~DensePlay() {
        if (ready_) {
            VKT_MidiInOut::VKTExitMidiOutDevices();
            plat::SetWorkAreaForTesting(nullptr);
        }
    }
    DensePlay(const DensePlay&) = delete;
    DensePlay& operator=(const DensePlay&) = delete;

    bool Ready() const { return ready_; }

    // The piece as a document of its own, or null when it does not open.
    std::unique_ptr<VKTVeltrinoDoc> Open() const {
        auto doc = std::make_unique<VKTVeltrinoDoc>();
        doc->SetAutoDelete(false);
        return doc->OnOpenDocument(path_) ? std::move(doc) : nullptr;
    }

    struct Result {
        const char* error = nullptr;  // why the play could not be measured, or null
        double cpuMsPerSecond = 0;    // the GUI thread's CPU time per second of playback
        double messagesPerSecond = 0; // messages the back-end received per second
    };

    // Lets the windows settle for 200 ms, calls `beforeStart` (counters are reset there), plays
    // the document for the play's length with the event loop running and the recording drained
    // every 100 ms, calls `atEnd` while it still plays (what the windows counted is read there),
    // and stops it. The caller then closes its windows.
    template <class BeforeStart, class AtEnd>
    Result Play(VKTVeltrinoDoc& doc, BeforeStart beforeStart, AtEnd atEnd) {
        Result result;
        RunEventLoopFor(200);
        recording_.Clear();
        long messages = 0;
        QTimer drain;
        QObject::connect(&drain, &QTimer::timeout,
                         [&] { messages += static_cast<long>(recording_.Take().size()); });
        drain.start(100);
        beforeStart();
        const double cpuBefore = ThreadCpuSeconds();
        if (!doc.VKT_StartPlaying()) {
            result.error = "the play did not start";
            return result;
        }
        RunEventLoopFor(timerwatch::g_playSeconds * 1000);
        const bool played = doc.VKT_IsDocumentBeingPlayedNow();
        const double cpu = ThreadCpuSeconds() - cpuBefore;
        atEnd();
        doc.VKT_StopPlaying(false);
        drain.stop();
        messages += static_cast<long>(recording_.Take().size());
        if (!played) {
            result.error = "the play ended before its time";
        }
        result.cpuMsPerSecond = cpu * 1000.0 / timerwatch::g_playSeconds;
        result.messagesPerSecond = static_cast<double>(messages) / timerwatch::g_playSeconds;
        return result;
    }

private:
    plat::TestProfileFolder profile_;
    plat::ScriptedMessageBoxes boxes_;
    plat::RecordingMidiOut recording_;
    QTemporaryDir dir_;
    std::string path_;
    const plat::Rect area_{0, 0, 1920, 1080};
    bool ready_ = false;
};

// The benchmark program: --play_seconds taken, Qt on the offscreen platform, the program's strings,
// templates, bitmaps and icons registered and its application object made, then each run of
// `bench` with its argument, once, timed in real seconds.
template <class Arg>
int Main(int argc, char** argv, void (*bench)(benchmark::State&, Arg),
         std::initializer_list<std::pair<const char*, Arg>> runs) {
    timerwatch::g_playSeconds = 30;
    if (!timerwatch::TakePlaySeconds(&argc, argv)) {
        std::fprintf(stderr, "--play_seconds takes a whole number of seconds from 1 to 3600\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    QApplication qt(qtArgc, argv);
    VKT_FillStringTable();
    VKTRegisterDialogTemplates();
    VKTRegisterBitmaps();
    VKTRegisterIcons();
    VKTVeltrinoApp app;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    for (const auto& [name, arg] : runs) {
        benchmark::RegisterBenchmark(name, bench, arg)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kSecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace densegui
